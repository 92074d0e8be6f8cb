// Paste of the program's own graphics: fresh tags, the active layer, the cascade of repeated
// pastes of one copy, and the paste point.
#include "canvas/CLVDocumentView.h"

#include "attributes/GridRefPositions.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVPasteMemory.h"
#include "canvas/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/CanvasPasteKinds.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/archive/ArchivedText.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace velloran {

namespace {

// Where a pasted file is centred.
constexpr Point kPastedFilePoint{50, 50};
// From this many graphics on, the palettes resynchronise once, after the paste.
constexpr std::size_t kPasteHoldOffCount = 6;

// The point a paste places on the target: a single graphic's grid reference point, else the
// centre of the graphics' hidden bounds.
Point pastedGraphicsAnchor(CLVDocument &document, const CLVDocumentView::GraphicList &graphics)
{
    if (graphics.size() == 1) {
        CLVGraphic &graphic = *graphics.front();
        const Rect bounds = graphic.hiddenBounds();
        if (const std::shared_ptr<const CLVGridRef> &gridRef = graphic.gridRef())
            return rectPointForPosition(gridRef->gridRefPosition(), bounds);
        return bounds.center();
    }
    return document.hiddenBoundsForGraphics(graphics, false).center();
}

void movePastedGraphic(CLVDocumentView &view, CLVGraphic &graphic, Point by)
{
    view.invalidateGraphic(graphic);
    graphic.moveBy(by.x, by.y);
    graphic.didMoveWithVector(by.x, by.y);
    view.invalidateGraphic(graphic);
    graphic.didChange();
}

} // namespace

Point CLVDocumentView::pasteTargetPoint()
{
    if (lastFocusClickValid()) {
        if (rectContainsPoint(documentVisibleRect(), lastFocusClickPoint()))
            return lastFocusClickPoint();
        setLastFocusClickValid(false);
    }
    return canvasGeometry().currentScreenCenter();
}

bool CLVDocumentView::pasteGraphicsWithDict(const QMimeData &data, std::int64_t changeCount)
{
    CLVDocument *document = graphicDocument();
    if (!document || !document->activeLayer())
        return false;
    const GraphicList graphics = pastedGraphicsFromMimeData(*document, data);
    if (graphics.empty())
        return false;

    CanvasCommandFrame frame(*this);
    frame.endEditing();
    if (graphics.size() >= kPasteHoldOffCount)
        frame.holdSyncs(CanvasSyncHold::WithUndo);
    const Point target = pasteTargetPoint();
    const bool sameCopy = pasteMemory_ && pasteMemory_->pasteboardChangeCount() == changeCount;
    if (pasteMemory_ && !sameCopy)
        pasteMemory_->resetPasteMemoryForChangeCount(changeCount);
    if (pasteMemory_)
        pasteMemory_->setPasteCascadeNumber(pasteMemory_->pasteCascadeNumber() + 1);
    const Point delta = pasteMemory_ ? pasteMemory_->delta() : kZeroPoint;
    clearSelection();

    const bool locked = sameCopy && setMoveConnectionLocksWithGraphics(graphics);
    bool anyVisible = false;
    GraphicList pasted;
    pasted.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        graphic->unlockForDuplicate();
        const std::shared_ptr<CLVGraphic> placed = addPastedGraphic(*document, graphic);
        if (!placed)
            continue;
        if (sameCopy && (delta.x != 0 || delta.y != 0)) {
            placed->moveBy(delta.x, delta.y);
            placed->didMoveWithVector(delta.x, delta.y);
        }
        anyVisible = anyVisible || document->graphicVisible(*placed);
        if (pasteMemory_)
            pasteMemory_->rememberReferenceGraphic(*placed);
        placed->didChange();
        selectGraphic(placed);
        pasted.push_back(placed);
    }
    if (locked)
        clearMoveConnectionLocksWithGraphics(graphics);
    if (pasted.empty())
        return false;

    // A click in the canvas, or copies that would land out of sight, put the paste on the target.
    if (lastFocusClickValid() || !anyVisible) {
        const Point anchor = pastedGraphicsAnchor(*document, pasted);
        const Point by{target.x - anchor.x, target.y - anchor.y};
        const bool recentreLocked = setMoveConnectionLocksWithGraphics(pasted);
        for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
            if (!graphic->isKindOfClassNamed(kCLVGuideLineClassName))
                movePastedGraphic(*this, *graphic, by);
        }
        queueUpdateOnScreenGraphics();
        if (recentreLocked)
            clearMoveConnectionLocksWithGraphics(pasted);
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (graphic->isConnector())
            graphic->snapConnectorEnds();
    }
    setNeedsDisplayInRect(document->selectedBoundsForGraphics(pasted));
    // Under the hold the palettes hear nothing now; its release resynchronises them once.
    const CLVDocumentController *controller = graphicController();
    if (!controller || !controller->anyHoldOffSync()) {
        frame.postGraphicDidChange(document);
        frame.postSelectionDidChange();
    }
    frame.nameStep("Paste ");
    frame.releaseSyncs();
    return true;
}

bool CLVDocumentView::pasteAction()
{
    const QMimeData *data = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()->mimeData()
                                : nullptr;
    if (!data || !graphicDocument() || !canvasPastesMimeData(*data)) {
        canvasBeep();
        return false;
    }
    // The program's own graphics first; unreadable ones fall through to the other kinds.
    if (mimeDataOffersGraphics(*data) && pasteGraphicsWithDict(*data, clipboardChangeCount()))
        return true;
    const Point point = pasteTargetPoint();
    const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl>();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        // One file is placed around a fixed point, as the designed paste of a file does.
        if (!makeNewImageFromContentsOfFile(*this, urls.front().toLocalFile(), kPastedFilePoint)) {
            canvasBeep();
            return false;
        }
        const CanvasCommandFrame frame(*this);
        frame.nameStep("Paste from file");
        return true;
    }
    // A picture that does not decode is nothing to paste, never an empty graphic.
    if (mimeDataOffersImage(*data) && makeNewImageFromPasteboard(*this, *data, point)) {
        const CanvasCommandFrame frame(*this);
        frame.nameStep("Paste");
        return true;
    }
    for (const char *rich : {kRichTextMimeType, kApplicationRtfMimeType}) {
        if (data->hasFormat(QString::fromLatin1(rich)) && addTextAreaFromRTFData(data->data(QString::fromLatin1(rich))))
            return true;
    }
    if (data->hasText() && addTextAreaFromString(stringRemovingNulls(data->text())))
        return true;
    canvasBeep();
    return false;
}

} // namespace velloran
