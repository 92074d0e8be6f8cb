#include "canvas/clipboard/CanvasClipboard.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"

#include <QMimeData>

namespace velloran {

bool mimeDataOffersGraphics(const QMimeData &data)
{
    return hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType);
}

ClipboardGraphics graphicsFromMimeData(CLVDocument &document, const QMimeData &data, CLVError *error)
{
    std::optional<PlistDictionary> dictionary;
    qsizetype dataBytes = 0;
    if (hasPasteboardData(data, kCopyPasteboardType)) {
        const QByteArray bytes = pasteboardData(data, kCopyPasteboardType);
        dataBytes = bytes.size();
        dictionary = document.copeePasteDictionaryFromData(bytes);
    }
    if (!dictionary && hasPasteboardData(data, kCopyJSONPasteboardType)) {
        const QByteArray bytes = pasteboardData(data, kCopyJSONPasteboardType);
        dataBytes = bytes.size();
        dictionary = document.copeePasteDictionaryFromJSONData(bytes);
    }
    if (!dictionary)
        return {};
    // What the pasted graphics may build is bounded by the size of the data they came in.
    return document.graphicsFromDocumentDictionary(*dictionary, error, std::uint64_t(dataBytes));
}

} // namespace velloran
