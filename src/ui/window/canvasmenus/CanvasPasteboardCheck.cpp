/*
 * Keeps the paste bits in step with the clipboard. checkPasteboard compares the clipboard's change
 * count with the one remembered for the view and, when they differ, hands the data to
 * setPasteboardFlagsFromData, which rewrites the bits of kPasteboardFlags. Data that offers
 * graphics but none of the listed types is decoded, and its first graphic sets the bits instead.
 * The remembered counts sit in one table shared by the canvases and keyed by view address.
 */
#include "ui/window/canvasmenus/CanvasPasteboardCheck.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "ui/window/canvasmenus/PastedAttributeKinds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace velloran {

namespace {

// The change count each canvas last looked at; a canvas leaves the table when it goes.
std::unordered_map<const CLVDocumentView *, std::int64_t> &pasteboardLastSeenCounts()
{
    static std::unordered_map<const CLVDocumentView *, std::int64_t> seen;
    return seen;
}

} // namespace

const PasteboardFlag *pasteboardFlagOfType(const char *type)
{
    for (const PasteboardFlag &flag : kPasteboardFlags) {
        if (type && std::strcmp(flag.type, type) == 0)
            return &flag;
    }
    return nullptr;
}

void setPasteboardFlagsFromData(CLVDocumentView &view, const QMimeData *data)
{
    bool any = false;
    // Writes all 14 bits, set or cleared, so nothing stays from the previous clipboard; null data
    // clears them all.
    for (const PasteboardFlag &flag : kPasteboardFlags) {
        const bool offered = data && hasPasteboardData(*data, flag.type);
        canvasContextOf(view).setDocViewFlag(flag.bit, offered);
        any = any || offered;
    }
    // A copy of several graphics offers no single attribute: the first graphic tells instead.
    CLVDocument *document = canvasContextOf(view).document();
    // Decoding the graphics is left for the case where no listed type was offered.
    if (any || !data || !document || !mimeDataOffersGraphics(*data))
        return;
    const ClipboardGraphics graphics = graphicsFromMimeData(*document, *data);
    if (graphics.empty())
        return;
    const auto set = [&view](const char *type) {
        if (const PasteboardFlag *flag = pasteboardFlagOfType(type))
            canvasContextOf(view).setDocViewFlag(flag->bit, true);
    };
    for (const char *type : pasteboardTypesOfGraphic(*graphics.front()))
        set(type);
}

void checkPasteboard(CLVDocumentView &view)
{
    const std::int64_t now = clipboardChangeCount();
    auto &seen = pasteboardLastSeenCounts();
    const auto found = seen.find(&view);
    if (found != seen.end() && found->second == now)
        return;
    // The entry is missing on a canvas's first check, so the cleanup is connected once. Without
    // it, a later view at the same address would inherit the old count and could skip its first
    // check. The lambda uses the pointer as a key and never dereferences it.
    if (found == seen.end())
        QObject::connect(canvasContextOf(view).canvasWidget(), &QObject::destroyed, [key = &view] { pasteboardLastSeenCounts().erase(key); });
    seen[&view] = now;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    setPasteboardFlagsFromData(view, clipboard ? clipboard->mimeData() : nullptr);
}

QStringList typesWeCanPaste()
{
    return canvasPasteTypes();
}

bool clipboardOffersAnyType(const QStringList &types)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && mimeDataOffersAnyType(*data, types);
}

} // namespace velloran
