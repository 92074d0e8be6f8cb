// Copy and Cut: the selection onto the desktop's clipboard as one item.
#include "canvas/CLVDocumentView.h"

#include "canvas/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velloran {

void CLVDocumentView::copyAction()
{
    const GraphicList graphics = selection_.orderedSelectedGraphics();
    CLVDocument *document = graphicDocument();
    if (!graphics.empty() && document && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const GraphicList copied = expandToIncludeContainedTextForCopy(graphics);
        auto item = std::make_unique<CanvasCopyMimeData>(*this);
        item->loadGraphics(copied);
        (void)clipboardChangeCount();
        CanvasCopyMimeData *placed = item.get();
        QGuiApplication::clipboard()->setMimeData(item.release());
        pendingPasteboards_->watchClipboard(*this);
        pendingPasteboards_->registerPendingPasteboard(QClipboard::Clipboard, placed);
        if (pasteMemory_ && !copied.empty()) {
            pasteMemory_->resetPasteMemoryForChangeCount(clipboardChangeCount());
            pasteMemory_->rememberMasterGraphic(*copied.front());
        }
    }
    // The next paste is not placed at a click made before the copy.
    setLastFocusClickValid(false);
}

void CLVDocumentView::cutAction()
{
    if (selection_.orderedSelectedGraphics().empty())
        return;
    copyAction();
    // Delete beeps and changes nothing when every graphic is locked: the step is then not named.
    const bool deletes = anyGraphicsCanDelete();
    deleteGraphicsAction();
    if (deletes) {
        const CanvasCommandFrame frame(*this);
        frame.nameStep("Cut");
    }
}

void CLVDocumentView::providePasteboardPendingData()
{
    if (graphicDocument())
        pendingPasteboards_->providePasteboardPendingData();
}

} // namespace velloran
