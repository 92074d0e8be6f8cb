/*
 * Turns offered MIME data into new graphics in two steps: the document first decodes a graphics
 * dictionary, then builds from it. The byte count of the decoded form passes from the first step
 * to the second, where it limits what may be built.
 */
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

std::optional<PlistDictionary> copyDictionaryFromMimeData(CLVDocument &document, const QMimeData &data, qsizetype *dataBytes)
{
    std::optional<PlistDictionary> dictionary;
    qsizetype bytesRead = 0;
    if (hasPasteboardData(data, kCopyPasteboardType)) {
        const QByteArray bytes = pasteboardData(data, kCopyPasteboardType);
        bytesRead = bytes.size();
        dictionary = document.copeePasteDictionaryFromData(bytes);
    }
    // Also reached when the binary form was offered but did not read. The count is then
    // overwritten, so it belongs to the form that gave the dictionary.
    if (!dictionary && hasPasteboardData(data, kCopyJSONPasteboardType)) {
        const QByteArray bytes = pasteboardData(data, kCopyJSONPasteboardType);
        bytesRead = bytes.size();
        dictionary = document.copeePasteDictionaryFromJSONData(bytes);
    }
    if (dataBytes)
        *dataBytes = bytesRead;
    return dictionary;
}

ClipboardGraphics graphicsFromMimeData(CLVDocument &document, const QMimeData &data, CLVError *error)
{
    qsizetype dataBytes = 0;
    const std::optional<PlistDictionary> dictionary = copyDictionaryFromMimeData(document, data, &dataBytes);
    // Nothing has been built yet here, and *error stays as the caller had it.
    if (!dictionary)
        return {};
    // What the pasted graphics may build is bounded by the size of the data they came in.
    return document.graphicsFromDocumentDictionary(*dictionary, error, std::uint64_t(dataBytes));
}

} // namespace velloran
