/*
 * Keeps one entry for each clipboard mode and drops it when the clipboard reports a change that
 * left this program without ownership. Items are held by weak pointers, so one that was deleted
 * reads as null and is passed over when the promised data is written.
 */
#include "canvas/clipboard/CanvasPendingPasteboards.h"

#include "canvas/clipboard/CanvasCopyMimeData.h"

#include <QGuiApplication>

#include <algorithm>

namespace velloran {

void CanvasPendingPasteboards::registerPendingPasteboard(QClipboard::Mode mode, CanvasCopyMimeData *item)
{
    for (Pending &entry : pending_) {
        if (entry.mode == mode) {
            entry.item = item;
            return;
        }
    }
    pending_.push_back({mode, item});
}

void CanvasPendingPasteboards::watchClipboard(QObject &context)
{
    // Connects once only. Without a GUI application there is no clipboard to watch, and the flag
    // stays unset so that a later call can still connect.
    if (watching_ || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    watching_ = true;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The handler uses this object, which must therefore live as long as the context does.
    QObject::connect(clipboard, &QClipboard::changed, &context, [this, clipboard](QClipboard::Mode mode) {
        // The program's own copy also signals a change; the ownership test keeps the entry in that
        // case.
        const bool owned = mode == QClipboard::Clipboard   ? clipboard->ownsClipboard()
                           : mode == QClipboard::Selection ? clipboard->ownsSelection()
                                                           : clipboard->ownsFindBuffer();
        if (!owned)
            pasteboardFinishedWithDataProvider(mode);
    });
}

void CanvasPendingPasteboards::pasteboardFinishedWithDataProvider(QClipboard::Mode mode)
{
    std::erase_if(pending_, [mode](const Pending &entry) { return entry.mode == mode; });
}

void CanvasPendingPasteboards::providePasteboardPendingData()
{
    // Only an item still on its clipboard is written: one that changed hands is read no more.
    QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                           : nullptr;
    // Runs over a copy, so that a change to the list while an item renders cannot upset the loop.
    for (const Pending &entry : std::vector<Pending>(pending_)) {
        if (!entry.item || !clipboard || clipboard->mimeData(entry.mode) != entry.item.data())
            continue;
        entry.item->providePendingData();
    }
}

CanvasCopyMimeData *CanvasPendingPasteboards::pendingItem(QClipboard::Mode mode) const
{
    // The answer is also null when the entry remains but its item has been deleted.
    for (const Pending &entry : pending_) {
        if (entry.mode == mode)
            return entry.item.data();
    }
    return nullptr;
}

} // namespace velloran
