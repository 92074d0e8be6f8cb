// From what we are told about a file to its code: leading bytes, type names, extensions, file
// names and MIME types.
#include "model/archive/FileTypes.h"

#include "model/archive/FileTypeTable_p.h"

#include <array>
#include <cstring>
#include <string_view>

namespace velloran {

namespace {

using filetypes::sameName;

// The tests look at no more than the first eight bytes, and ask for all eight before any test,
// so that a truncated file is never mistaken for a short signature.
constexpr qsizetype kFileTypeMagicLength = 8;

struct FileTypeSignature {
    qsizetype offset;
    std::string_view bytes;
    FileTypeCode code;
};

using namespace std::string_view_literals;

// In the order of the tests: the first that holds decides.
constexpr std::array kFileTypeSignatures{
    FileTypeSignature{0, "\xFF\xD8\xFF"sv, FileTypeCode::JPEG},
    FileTypeSignature{0, "\x89PNG\r\n\x1A\n"sv, FileTypeCode::PNG},
    FileTypeSignature{0, "BM"sv, FileTypeCode::BMP},
    FileTypeSignature{0, "%PDF"sv, FileTypeCode::PDF},
    FileTypeSignature{0, "%!PS"sv, FileTypeCode::PostScript},
    FileTypeSignature{0, "II*\0"sv, FileTypeCode::TIFF},
    FileTypeSignature{0, "MM\0*"sv, FileTypeCode::TIFF},
    FileTypeSignature{0, "GIF87a"sv, FileTypeCode::GIF},
    FileTypeSignature{0, "GIF89a"sv, FileTypeCode::GIF},
    // The start of a typedstream header ("\x04\x0bstreamtyped").
    FileTypeSignature{0, "\x04\x0bstre"sv, FileTypeCode::Typedstream},
    // Any ISO media file box ("....ftyp") counts as HEIC.
    FileTypeSignature{4, "ftyp"sv, FileTypeCode::HEIC},
    FileTypeSignature{0, "\x1F\x8B"sv, FileTypeCode::Gzip},
};

static_assert([] {
    for (const auto &signature : kFileTypeSignatures)
        if (signature.offset + qsizetype(signature.bytes.size()) > kFileTypeMagicLength)
            return false;
    return true;
}());

} // namespace

FileTypeCode imageDataType(QByteArrayView data)
{
    if (data.size() < kFileTypeMagicLength)
        return FileTypeCode::Unrecognized;
    for (const auto &signature : kFileTypeSignatures) {
        if (std::memcmp(data.data() + signature.offset, signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.code;
    }
    return FileTypeCode::Unrecognized;
}

FileTypeCode fileTypeForTypeName(QStringView typeName, QStringView extension)
{
    if (typeName.isEmpty())
        return FileTypeCode::Unrecognized;
    const auto &table = filetypes::fileTypeTable();
    // SVG and DXF names also cover files whose extension says otherwise.
    if (sameName(typeName, table.svg.identifier))
        return sameName(extension, table.svgz.preferredExtension) ? FileTypeCode::CompressedSVG : FileTypeCode::SVG;
    if (sameName(typeName, table.dxf.identifier))
        return sameName(extension, u"dwg") ? FileTypeCode::Unrecognized : FileTypeCode::DXF;
    for (const auto &[name, code] : table.typeNames) {
        if (sameName(typeName, name))
            return code;
    }
    return fileTypeForExtension(extension);
}

FileTypeCode fileTypeForExtension(QStringView extension)
{
    if (extension.isEmpty())
        return FileTypeCode::Unrecognized;
    for (const auto &[preferred, code] : filetypes::fileTypeTable().extensions) {
        if (sameName(extension, preferred))
            return code;
    }
    return FileTypeCode::Unrecognized;
}

QStringView filetypes::pathExtension(QStringView fileName)
{
    const QStringView component = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = component.lastIndexOf(u'.');
    return dot <= 0 ? QStringView() : component.mid(dot + 1);
}

FileTypeCode fileTypeForFileName(QStringView fileName)
{
    return fileTypeForExtension(filetypes::pathExtension(fileName));
}

FileTypeCode fileTypeForMimeType(QStringView mimeType)
{
    if (mimeType.isEmpty())
        return FileTypeCode::Unrecognized;
    const auto &table = filetypes::fileTypeTable();
    for (const auto &row : table.rows) {
        if (row.object && sameName(mimeType, row.object->mimeType))
            return row.code;
    }
    for (const auto &[alias, code] : table.mimeAliases) {
        if (sameName(mimeType, alias))
            return code;
    }
    return FileTypeCode::Unrecognized;
}

} // namespace velloran
