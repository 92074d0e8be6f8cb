#include "canvas/clipboard/CanvasDrawingFileDrops.h"

#include "canvas/CLVDocumentView.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypes.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace velloran {

namespace {

bool isNativeDrawingType(FileTypeCode code)
{
    return code == FileTypeCode::NativeXML || code == FileTypeCode::NativeJSON || code == FileTypeCode::NativeBinary;
}

// The document dictionary of a drawing file; none when it cannot be read, is too large to read,
// or is not a drawing of a version this program reads.
std::optional<PlistDictionary> drawingDictionaryOfFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || std::uint64_t(info.size()) > maximumDocumentFileBytes())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 3)
        return std::nullopt;
    CLVError error;
    std::optional<PlistDictionary> dictionary = parseNativeDictionary(fileTypeForFileName(path), data, &error);
    if (!dictionary || !isReadableDocumentVersion(*dictionary))
        return std::nullopt;
    return dictionary;
}

} // namespace

QStringList droppedDrawingFiles(const QMimeData &data)
{
    QStringList files;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile() && isNativeDrawingType(fileTypeForFileName(url.toLocalFile())))
            files << url.toLocalFile();
    }
    return files;
}

Qt::DropAction CanvasDrawingFileDropHandler::dragOperation(const QMimeData &data, Point point, Qt::DropActions possible)
{
    if (droppedDrawingFiles(data).isEmpty())
        return next_.dragOperation(data, point, possible);
    return (possible & Qt::CopyAction) && view_.graphicDocument() ? Qt::CopyAction : Qt::IgnoreAction;
}

bool CanvasDrawingFileDropHandler::performDrop(const QMimeData &data, Point point, Qt::DropAction action)
{
    const QStringList files = droppedDrawingFiles(data);
    if (files.isEmpty())
        return next_.performDrop(data, point, action);
    CLVDocument *document = view_.graphicDocument();
    if (!document)
        return false;
    bool read = false;
    for (const QString &path : files) {
        if (const std::optional<PlistDictionary> dictionary = drawingDictionaryOfFile(path)) {
            document->loadFileGraphicsWithDict(*dictionary);
            read = true;
        }
    }
    return read;
}

} // namespace velloran
