/*
 * Reads whole drawings out of files or offered data and loads the offered ones into a document.
 * drawingDictionaryOfFile and loadDrawingsFromMimeData both go through drawingDictionaryOfData,
 * which holds the checks on size, content and version, so a drawing is judged alike whichever way
 * it arrives.
 */
#include "canvas/clipboard/CanvasDrawingFileDrops.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace velloran {

namespace {

// Fewer bytes than this hold no drawing in any form.
constexpr qsizetype kSmallestDrawingBytes = 3;

} // namespace

bool isNativeDrawingType(FileTypeCode code)
{
    return code == FileTypeCode::NativeXML || code == FileTypeCode::NativeJSON || code == FileTypeCode::NativeBinary;
}

std::optional<PlistDictionary> drawingDictionaryOfData(FileTypeCode code, const QByteArray &data)
{
    // Size is tested before parsing: two bytes are refused, three go to the parser, and anything
    // above the document limit is not parsed.
    if (data.size() < kSmallestDrawingBytes || std::uint64_t(data.size()) > maximumDocumentFileBytes())
        return std::nullopt;
    CLVError error;
    std::optional<PlistDictionary> dictionary = parseNativeDictionary(code, data, &error);
    if (!dictionary || dictionary->isEmpty() || !isReadableDocumentVersion(*dictionary))
        return std::nullopt;
    return dictionary;
}

std::optional<PlistDictionary> drawingDictionaryOfFile(const QString &path)
{
    const QFileInfo info(path);
    // A folder or a missing path fails isFile. The size is tested here so that an oversized file
    // is not read into memory; the bytes read are measured again in drawingDictionaryOfData.
    if (!info.isFile() || std::uint64_t(info.size()) > maximumDocumentFileBytes())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return drawingDictionaryOfData(fileTypeForFileName(path), file.readAll());
}

QStringList droppedDrawingFiles(const QMimeData &data)
{
    QStringList files;
    for (const QUrl &url : data.urls()) {
        // Judged by name alone; no file is opened here.
        if (url.isLocalFile() && isNativeDrawingType(fileTypeForFileName(url.toLocalFile())))
            files << url.toLocalFile();
    }
    return files;
}

bool loadDrawingsFromMimeData(CLVDocument &document, const QMimeData &data)
{
    bool loaded = false;
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        const QString format = mimeTypeForFileType(code);
        if (!data.hasFormat(format))
            continue;
        // A drawing that does not read ends the scan, as one of a newer version does.
        const std::optional<PlistDictionary> dictionary = drawingDictionaryOfData(code, data.data(format));
        // If the XML loaded and the binary does not read, JSON is not looked at, yet the answer is
        // true because loaded was already set.
        if (!dictionary)
            break;
        document.loadFileGraphicsWithDict(*dictionary);
        loaded = true;
    }
    return loaded;
}

} // namespace velloran
