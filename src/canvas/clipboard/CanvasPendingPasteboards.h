// The clipboard items a canvas still owes promised data to, at most one per clipboard (the
// clipboard proper and the X11 selection), the latest copy replacing the earlier. An item
// leaves when another copy, from any program, takes its clipboard. Before the drawing closes
// and when the program quits, every item still on its clipboard renders what it promised.
#pragma once

#include <QClipboard>
#include <QPointer>

#include <vector>

namespace velloran {

class CanvasCopyMimeData;

class CanvasPendingPasteboards {
public:
    CanvasPendingPasteboards() = default;
    CanvasPendingPasteboards(const CanvasPendingPasteboards &) = delete;
    CanvasPendingPasteboards &operator=(const CanvasPendingPasteboards &) = delete;

    // The item now on the clipboard of that mode.
    void registerPendingPasteboard(QClipboard::Mode mode, CanvasCopyMimeData *item);
    // From now on, another program's copy ends the promise on its clipboard; the watch lasts as
    // long as the context object (the canvas).
    void watchClipboard(QObject &context);
    // Forgets the item of a clipboard this program no longer owns.
    void pasteboardFinishedWithDataProvider(QClipboard::Mode mode);
    // Renders everything still owed; the list stays as it is.
    void providePasteboardPendingData();
    // The item still owed data on that clipboard; none when there is none.
    [[nodiscard]] CanvasCopyMimeData *pendingItem(QClipboard::Mode mode) const;

private:
    struct Pending {
        QClipboard::Mode mode;
        QPointer<CanvasCopyMimeData> item;
    };
    std::vector<Pending> pending_;
    bool watching_ = false;
};

} // namespace velloran
