// Writing a drawing by file type: the native forms serialise the document dictionary as an XML
// property list, a binary property list or JSON; the foreign forms (SVG, bitmaps, PDF, DXF, CSV,
// Keynote) are handed to export writers that the formats library provides through
// DocumentExportWriter. The result is a file wrapper (bytes, or a folder of them for a package),
// which writeFileWrapperAtomically puts on disk so that a failed save never harms the old file.
//
// Also here: the version stamps at the top of every document dictionary, which tell a reader
// which release wrote the file and which document format it holds.
#pragma once

#include "model/archive/FileTypes.h"
#include "platform/PlistStream.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace velloran {

class ByteSink;
class CLVDocument;
class CLVError;
class CLVExport;

// --- version stamps ---------------------------------------------------------------------------

inline constexpr char kDocumentVersionKey[] = "AAAA_CLVDocumentVersion";
inline constexpr char kVelloranVersionKey[] = "AAAA_VelloranVersion";
inline constexpr char kBuildVersionKey[] = "AAAB_Build";
inline constexpr char kCurrentOSVersionKey[] = "AAAA_CurrentOSVersion";
// Written by early releases only; still read.
inline constexpr char kOldVelloranVersionKey[] = "CLVVelloranVersion";

// The document properties' serialization: shared attribute objects written once through the
// archive store, or every one in place so that the file stands alone.
inline constexpr int kDocumentSerializationOptimized = 0;
inline constexpr int kDocumentSerializationFlat = 1;

inline constexpr char kDocumentVersionFlat[] = "11.1.0 : Flat";
inline constexpr char kDocumentVersionOptimized[] = "11.1.0 : Optimized";
inline constexpr char kDocumentVersionMobileFriendly[] = "9.0.0 : Mobile Friendly";
// The release of the document format we write: readers treat drawings stamped with an older
// release by that release's rules.
inline constexpr char kDocumentFormatRelease[] = "11.1.0";
// Stands for a version the program does not know.
inline constexpr char kUnknownVersionText[] = "???";

// The document format text for a file of that type.
[[nodiscard]] QString documentVersionStamp(FileTypeCode outputType, int serialization);

// The application version as stamped into a drawing. Readers apply the image rules of old
// releases (flipped bitmaps, honoured image bounds) to drawings whose stamped version reads as one
// of those releases; our own numbering starts again from 0, so a version that reads as older than
// the document format we write is stamped after that format's release, with our version in
// brackets: "11.1.0 (Velloran 0.1.0)". "???" when there is no version.
[[nodiscard]] QString velloranVersionStamp(const QString &applicationVersion);

// "<system name>: <framework version>": the running system's name ("Unknown" when it has none)
// and the version of the framework we run on (Qt, as major.minor) with six decimals.
[[nodiscard]] QString operatingSystemVersionText(const QString &releaseName, double frameworkVersion);

struct ProcessVersionStamps {
    QString operatingSystem;
    QString velloranVersion;
    QString buildVersion;
};
// Computed on the first call from the running system and the application's version, then kept
// for the run.
[[nodiscard]] const ProcessVersionStamps &processVersionStamps();

// Stores the four version stamps.
void insertVersionStamps(PlistDictionary &dictionary, FileTypeCode outputType, int serialization);

// --- file wrappers ----------------------------------------------------------------------------

// The contents of one file, or of a package folder (Keynote) as named children.
struct FileWrapper {
    enum class Kind { RegularFile, Directory };

    [[nodiscard]] static FileWrapper regularFile(QByteArray contents);
    [[nodiscard]] static FileWrapper directory(std::map<QString, FileWrapper> children);

    Kind kind = Kind::RegularFile;
    QByteArray contents;
    std::map<QString, FileWrapper> children;
};

// Writes the wrapper at path without ever leaving a half-written file there: a regular file goes
// to a temporary file in the same folder, is flushed to disk and renamed over the old one; a
// package is built in a temporary folder beside it and swapped in. On failure the old file or
// package stays as it was, the temporary is removed and *error (first error wins) holds the save
// error. Children names must be plain file names.
bool writeFileWrapperAtomically(const FileWrapper &wrapper, const QString &path, CLVError *error);

// --- writing by type --------------------------------------------------------------------------

// The writers of the foreign forms, provided by the formats library and the document window's
// export controller. Each answers none when it cannot make its data.
class DocumentExportWriter {
public:
    virtual ~DocumentExportWriter() = default;
    // SVG text of the drawing, for the file at destinationPath (linked pictures and pattern
    // tiles go beside it); an empty path for text that goes elsewhere, which links no files.
    [[nodiscard]] virtual std::optional<QByteArray> svgDataForDocument(CLVDocument &document,
                                                                      const QString &destinationPath) = 0;
    // PDF, TIFF, JPEG, PNG, GIF, BMP, DXF or CSV data of the drawing with the current export
    // settings. When the data cannot be made and the writer knows why, *error (when given and
    // still empty) holds the reason, so that the alert can name it.
    [[nodiscard]] virtual std::optional<QByteArray> exportDataWithType(CLVDocument &document, FileTypeCode type,
                                                                      CLVError *error) = 0;
    // Whether the writer writes the file of the type as it is made, through writeExportWithType,
    // rather than whole in memory: none by default; the export controller streams DXF.
    [[nodiscard]] virtual bool streamsExportType(FileTypeCode type) const
    {
        (void)type;
        return false;
    }
    // The data exportDataWithType would answer, written into the sink as it is made. False when
    // it cannot be made (the reason in *error as there) or the sink refused it; the sink may then
    // hold a part of the file, which its owner throws away.
    virtual bool writeExportWithType(CLVDocument &document, FileTypeCode type, ByteSink &sink, CLVError *error)
    {
        (void)document;
        (void)type;
        (void)sink;
        (void)error;
        return false;
    }
    // The Keynote presentation package.
    [[nodiscard]] virtual std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &document) = 0;
    // The export settings the writer keeps (the window's export controller keeps them); none for
    // a writer that keeps none.
    [[nodiscard]] virtual CLVExport *exportSettings() { return nullptr; }
};

// The codes handed to exportDataWithType: PDF, TIFF, JPEG, PNG, GIF, BMP, DXF and CSV (not
// PostScript).
[[nodiscard]] bool isExportDataFileType(FileTypeCode code);

// The room the JSON text is given before it is written: 2 MiB for a drawing read from a file of at
// most 2 MiB (or none), otherwise 1.2 times the file size, never more than kJSONBufferMaxBytes;
// the writer grows the buffer if the text needs more.
inline constexpr std::uint64_t kJSONBufferMinBytes = 0x200000;
inline constexpr std::uint64_t kJSONBufferMaxBytes = std::uint64_t{1} << 28;
[[nodiscard]] std::uint64_t jsonBufferSizeForFileSize(std::uint64_t docFileSize);

// What the writer needs of the document, so that it can be driven without a window.
struct DocumentWriteRequest {
    FileTypeCode code = FileTypeCode::Unrecognized;
    // Named in the error for a code that cannot be written.
    QString typeName;
    // Builds the document dictionary for the output type; asked only for the native forms.
    std::function<PlistDictionary(FileTypeCode)> documentDictionary;
    // When given, the native forms write this instead, made while it is written; the bytes are
    // those of documentDictionary.
    std::function<PlistStreamedValue(FileTypeCode)> streamedDocumentDictionary;
    std::uint64_t docFileSize = 0;
    // The file being written; empty when the contents go elsewhere.
    QString destinationPath;
    CLVDocument *document = nullptr;
    DocumentExportWriter *exportWriter = nullptr;
};

// Whether the code is one of the native forms: XML property list, binary property list, JSON.
[[nodiscard]] bool isNativeFileType(FileTypeCode code);

// Saves a drawing in a native form (the request's code must be one) without building the file
// in memory: the document dictionary is written chunk by chunk into the temporary file of an
// atomic save (AtomicFile), which is then renamed over the old file. The bytes are those of
// fileWrapperForRequest. When the dictionary cannot be written, *error holds the same error as
// there; when the file cannot be made, written or put in place (no such folder, a full disk, a
// package folder at path), the save error. Either way the old file stays as it was.
bool writeNativeDocumentAtomically(const DocumentWriteRequest &request, const QString &path, CLVError *error);

// Writes an export whose writer streams the request's code (streamsExportType) into the
// temporary file of an atomic save as it is made, then renames it over the old file. The bytes
// are those of fileWrapperForRequest. When the export cannot be made, *error holds the same
// error as there; when the file cannot be made, written or put in place, the save error.
// Either way the old file stays as it was.
bool writeStreamedExportAtomically(const DocumentWriteRequest &request, const QString &path, CLVError *error);

// The file's contents for the request's code, or none with *error set (first error wins). A
// Keynote package that cannot be built answers none and adds no error. An exception thrown while
// the contents are made answers none with the error made from it.
[[nodiscard]] std::optional<FileWrapper> fileWrapperForRequest(const DocumentWriteRequest &request, CLVError *error);

} // namespace velloran
