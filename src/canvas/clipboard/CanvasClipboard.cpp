#include "canvas/clipboard/CanvasClipboard.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/BezierPasteboardData.h"
#include "model/document/CLVDocument.h"

#include <QMimeData>

namespace velloran {

bool writeGraphicsToMimeData(CLVDocument &document, const ClipboardGraphics &graphics, QMimeData &data)
{
    if (graphics.empty())
        return false;
    const std::optional<QByteArray> copy = document.documentCopeePasteDataForGraphics(graphics);
    if (!copy)
        return false;
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), *copy);
    if (const std::optional<QByteArray> bezier = bezierPasteboardDataForGraphics(graphics))
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType)), *bezier);
    if (const std::optional<QByteArray> pdf = document.pdfDataWithGraphics(graphics))
        data.setData(QString::fromLatin1(kPdfMimeType), *pdf);
    return true;
}

bool mimeDataOffersGraphics(const QMimeData &data)
{
    return hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType);
}

ClipboardGraphics graphicsFromMimeData(CLVDocument &document, const QMimeData &data)
{
    std::optional<PlistDictionary> dictionary;
    if (hasPasteboardData(data, kCopyPasteboardType))
        dictionary = document.copeePasteDictionaryFromData(pasteboardData(data, kCopyPasteboardType));
    if (!dictionary && hasPasteboardData(data, kCopyJSONPasteboardType))
        dictionary = document.copeePasteDictionaryFromJSONData(pasteboardData(data, kCopyJSONPasteboardType));
    if (!dictionary)
        return {};
    return document.graphicsFromDocumentDictionary(*dictionary);
}

} // namespace velloran
