// Private to the file-type module: the process-wide table behind FileTypes.h.
#pragma once

#include "model/archive/FileTypes.h"

#include <array>
#include <utility>

namespace velloran::filetypes {

// One row per code, indexed by code - kFirstFileTypeCode.
struct FileTypeRow {
    FileTypeCode code;
    QString typeName;              // null: none
    const FileTypeObject *object;  // nullptr: none
    QString displayName;           // null: none
    bool localizedDisplayName;
};

inline constexpr std::size_t kFileTypeCodeCount =
    std::size_t(kLastFileTypeCode) - std::size_t(kFirstFileTypeCode) + 1;

struct FileTypeTable {
    FileTypeTable();
    FileTypeTable(const FileTypeTable &) = delete;
    FileTypeTable &operator=(const FileTypeTable &) = delete;

    // Type objects of the platform that we stand in for, and of the application.
    FileTypeObject plainText, utf8PlainText, utf16PlainText;
    FileTypeObject xmlPropertyList, propertyList, binaryPropertyList, json;
    FileTypeObject nativeXML, nativeBinary, nativeJSON, libraryBinary, libraryText, libraryJSON;
    FileTypeObject pdf, tiff, jpeg, png, gif, bmp, svg, svgz, dxf, csv, keynote, intaglio, heic, gzip;
    FileTypeObject icns, ico, colorList;

    std::array<FileTypeRow, kFileTypeCodeCount> rows;
    FileTypeObjects shared;

    // What fileTypeForTypeName compares with, in its order (the two names that the extension can
    // overrule are handled before this list).
    std::vector<std::pair<QString, FileTypeCode>> typeNames;
    // What fileTypeForExtension compares with, in its order.
    std::vector<std::pair<QString, FileTypeCode>> extensions;
    // MIME types that other programs use for our formats besides the one we give.
    std::vector<std::pair<QString, FileTypeCode>> mimeAliases;
};

// Built on first use, exactly once, and immutable afterwards.
[[nodiscard]] const FileTypeTable &fileTypeTable();

// The row of a code, nullptr for a number that is no code.
[[nodiscard]] const FileTypeRow *fileTypeRow(FileTypeCode code);

// The extension of a file name or path: the text after the last dot of its last component; empty
// when there is none. A leading dot alone (a hidden file's name) starts no extension.
[[nodiscard]] QStringView pathExtension(QStringView fileName);

[[nodiscard]] inline bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace velloran::filetypes
