// File types: the one small integer by which every reader, writer, export, open panel and
// plug-in chooses what to do with a file, and the module that turns what we are told about a
// file (a type name, a file-name extension, its leading bytes, a MIME type) into that code and
// back.
//
// Linux has no uniform type objects, so the program keeps its own table of them: an identifier in
// the reverse-DNS style that documents, settings and pasteboards already use, the preferred
// file-name extension, and the MIME type under which the desktop knows the format (the standard
// name for foreign formats, "application/x-velloran-..." for our own, registered by
// resources/mime/velloran.xml).
//
// The table is built once per process and never changes afterwards, so every function here may be
// called from any thread. Names, extensions and MIME types are compared without regard to case.
// Functions that may have nothing to answer give a null QString (or nullptr) for "none".
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace velloran {

// The codes are passed between every part of the program and must keep these numbers; they are
// never stored in files (stored settings name a file type by its extension).
enum class FileTypeCode : std::int32_t {
    Unrecognized = 78546,
    NativeXML = 78547,       // drawing as an XML property list
    NativeBinary = 78548,    // drawing as a binary property list or legacy archive
    NativeJSON = 78549,      // drawing as JSON
    PDF = 78550,
    PostScript = 78551,
    TIFF = 78552,
    JPEG = 78553,
    PNG = 78554,
    GIF = 78555,
    BMP = 78556,
    SVG = 78557,
    CompressedSVG = 78558,
    DXF = 78559,
    CSV = 78560,
    Keynote = 78561,
    LibraryBinary = 78562,
    LibraryText = 78563,     // library as an XML property list
    LibraryJSON = 78564,
    IntaglioPackage = 78565,
    HEIC = 78566,
    Gzip = 78567,
    Typedstream = 78568,     // legacy typedstream archive
};

inline constexpr FileTypeCode kFirstFileTypeCode = FileTypeCode::Unrecognized;
inline constexpr FileTypeCode kLastFileTypeCode = FileTypeCode::Typedstream;

// A type object: what the program knows of one kind of file. Instances live in the process-wide
// table and are compared by address.
struct FileTypeObject {
    QString identifier;
    QString preferredExtension;
    QString mimeType;
};

// The type objects and content-type lists shared by open and save panels, made once for the run.
struct FileTypeObjects {
    // The application's own types.
    const FileTypeObject *nativeXML;
    const FileTypeObject *nativeBinary;
    const FileTypeObject *nativeJSON;
    const FileTypeObject *libraryBinary;
    const FileTypeObject *libraryText;
    const FileTypeObject *libraryJSON;
    // Types by extension.
    const FileTypeObject *keynote;       // "key"
    const FileTypeObject *svgz;          // "svgz"
    const FileTypeObject *jpg;           // "jpg"; the JPEG type, whose preferred extension is "jpeg"
    const FileTypeObject *pdf;           // "pdf"
    const FileTypeObject *json;          // "json"
    const FileTypeObject *dxf;           // "dxf", a kind of plain text
    const FileTypeObject *intaglio;      // "intaglio", a kind of plain text
    const FileTypeObject *colorList;     // "clr", a kind of XML property list
    // Lists offered by open and save panels. Entries repeat where the lists were drawn up that way.
    std::vector<const FileTypeObject *> jsonTextTypes;
    std::vector<const FileTypeObject *> propertyListTypes;
    std::vector<const FileTypeObject *> colorListTypes;
    std::vector<const FileTypeObject *> imageTypes;
};

// Builds the shared type objects and lists. Start-up and the command-line converter call it
// before anything else uses them; calling it again, or using the functions below first, is
// harmless (the table is built on first use, exactly once).
void loadFileTypeUTTypes();
[[nodiscard]] const FileTypeObjects &fileTypeObjects();

// The code of data from its leading bytes (JPEG, PNG, BMP, PDF, PostScript, TIFF, GIF, legacy
// typedstream, HEIC, gzip, in that order of tests). Only data.size() bytes are read; fewer than 8
// bytes answer Unrecognized.
[[nodiscard]] FileTypeCode imageDataType(QByteArrayView data);

// The code of a document type name, with the file-name extension deciding between SVG and
// compressed SVG, and ruling out DWG files; an unknown name falls back on the extension.
[[nodiscard]] FileTypeCode fileTypeForTypeName(QStringView typeName, QStringView extension = {});
// The code of a file-name extension (without the dot); "jpg" and "tif" are accepted besides the
// preferred "jpeg" and "tiff".
[[nodiscard]] FileTypeCode fileTypeForExtension(QStringView extension);
// The code of a file name or path by its extension: the text after the last dot of the last path
// component ("plan.v2.vlodoc" is a drawing, "plan.svg.gz" gzip data); a leading dot alone (a
// hidden file's name) starts no extension.
[[nodiscard]] FileTypeCode fileTypeForFileName(QStringView fileName);
// The code of a MIME type (the one mimeTypeForFileType gives, or a common alias of it).
[[nodiscard]] FileTypeCode fileTypeForMimeType(QStringView mimeType);

// Plain text for Unrecognized and Typedstream; nullptr for PostScript and numbers that are no code.
[[nodiscard]] const FileTypeObject *utTypeForFileType(FileTypeCode code);
// The type object's preferred extension; the localised "???" for Unrecognized and Typedstream;
// none for PostScript and numbers that are no code.
[[nodiscard]] QString extensionForFileType(FileTypeCode code);
// The document type name; none for PostScript and numbers that are no code.
[[nodiscard]] QString typeNameForFileType(FileTypeCode code);
// The type object's MIME type; none where utTypeForFileType gives none.
[[nodiscard]] QString mimeTypeForFileType(FileTypeCode code);
// The name shown to the user, localised where the program names its own formats; none for
// PostScript, Typedstream and numbers that are no code.
[[nodiscard]] QString displayNameForFileType(FileTypeCode code);
// displayNameForFileType of fileTypeForTypeName(typeName).
[[nodiscard]] QString displayNameForTypeName(QStringView typeName);

// Whether the type name is one of the three drawing forms (libraries are not drawings).
[[nodiscard]] bool isNativeType(QStringView typeName);

} // namespace velloran
