/*
 * Accepts the data at the first kind it finds, from the program's own graphics and pictures down
 * to rich and plain text.
 */
#include "canvas/clipboard/CanvasPasteKinds.h"

#include "canvas/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasImagePaste.h"

#include <QMimeData>
#include <QUrl>

namespace velloran {

bool canvasPastesMimeData(const QMimeData &data)
{
    if (mimeDataOffersGraphics(data) || mimeDataOffersImage(data))
        return true;
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        // Several files or a web address are not enough here; such data can still pass by its text
        // below.
        if (urls.size() == 1 && urls.front().isLocalFile())
            return true;
    }
    if (data.hasFormat(QString::fromLatin1(kRichTextMimeType)) || data.hasFormat(QString::fromLatin1(kApplicationRtfMimeType)))
        return true;
    return data.hasText() && !data.text().isEmpty();
}

} // namespace velloran
