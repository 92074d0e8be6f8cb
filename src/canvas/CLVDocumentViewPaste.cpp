// Paste of the program's own graphics: fresh tags, the active layer, the cascade of repeated
// pastes of one copy, and the paste point; Paste and Paste in Place from the clipboard.
#include "canvas/CLVDocumentView.h"

#include "attributes/GridRefPositions.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "platform/NotificationCenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velloran {

namespace {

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

// Ends text editing; many graphics hold the palettes' resynchronisation until the paste is done.
void startPaste(CanvasCommandFrame &frame, std::size_t count)
{
    frame.endEditing();
    if (count >= kPasteHoldOffCount)
        frame.holdSyncs(CanvasSyncHold::WithUndo);
}

// Moves the pasted graphics (guide lines excepted) so that their anchor lies on the point,
// their connections following.
void movePastedGraphicsOnto(CLVDocumentView &view, CLVDocument &document, const CLVDocumentView::GraphicList &pasted, Point target)
{
    const Point anchor = pastedGraphicsAnchor(document, pasted);
    const Point by{target.x - anchor.x, target.y - anchor.y};
    const bool locked = setMoveConnectionLocksWithGraphics(pasted);
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (!graphic->isKindOfClassNamed(kCLVGuideLineClassName))
            movePastedGraphic(view, *graphic, by);
    }
    view.queueUpdateOnScreenGraphics();
    if (locked)
        clearMoveConnectionLocksWithGraphics(pasted);
}

// Attaches connector ends, redraws, tells the palettes and names the step "Paste ".
void finishPaste(CLVDocumentView &view, CLVDocument &document, const CLVDocumentView::GraphicList &pasted, CanvasCommandFrame &frame)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (graphic->isConnector())
            graphic->role<ConnectionUpkeepRole>()->snapConnectorEnds();
    }
    view.setNeedsDisplayInRect(document.selectedBoundsForGraphics(pasted));
    // Under the hold the palettes hear nothing now; its release resynchronises them once.
    const CLVDocumentController *controller = view.graphicController();
    if (!controller || !controller->anyHoldOffSync()) {
        frame.postGraphicDidChange(&document);
        frame.postSelectionDidChange();
    }
    frame.nameStep("Paste ");
    frame.releaseSyncs();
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
    GraphicList graphics = pastedGraphicsFromMimeData(*document, data);
    if (graphics.empty())
        return false;
    // A graphic that carries only properties gives them to the selection and goes in nowhere.
    if (carriesPropertiesOnlyTransfer(*graphics.front()))
        return applyTransferFromGraphic(*this, *graphics.front());

    CanvasCommandFrame frame(*this);
    startPaste(frame, graphics.size());
    // Graphics with transfer rules were sized and placed by them: no cascade, no re-centring.
    const bool transferred = applyActiveTransfers(graphics, *this, true, true);
    const Point target = pasteTargetPoint();
    const bool sameCopy = !transferred && pasteMemory_ && pasteMemory_->pasteboardChangeCount() == changeCount;
    if (pasteMemory_ && !sameCopy)
        pasteMemory_->resetPasteMemoryForChangeCount(changeCount);
    if (pasteMemory_)
        pasteMemory_->setPasteCascadeNumber(pasteMemory_->pasteCascadeNumber() + 1);
    const Point delta = pasteMemory_ ? pasteMemory_->delta() : kZeroPoint;
    selection_.clearSelection();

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
        pasted.push_back(placed);
    }
    // One pass for the whole paste: selecting each alone would rework the selection every time.
    selection_.selectEveryGraphic(pasted);
    if (locked)
        clearMoveConnectionLocksWithGraphics(graphics);
    if (pasted.empty())
        return false;

    // A click in the canvas, or copies that would land out of sight, put the paste on the target.
    if (transferred)
        snapGraphics();
    else if (lastFocusClickValid() || !anyVisible)
        movePastedGraphicsOnto(*this, *document, pasted, target);
    finishPaste(*this, *document, pasted, frame);
    return true;
}

bool CLVDocumentView::addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary)
{
    CLVDocument *document = graphicDocument();
    if (!document || !document->activeLayer())
        return false;
    const GraphicList graphics = document->graphicsFromDocumentDictionary(dictionary);
    if (graphics.empty())
        return false;
    velloran::newPasteIDsWithArray(graphics);
    if (carriesPropertiesOnlyTransfer(*graphics.front()))
        return applyTransferFromGraphic(*this, *graphics.front());
    CanvasCommandFrame frame(*this);
    startPaste(frame, graphics.size());
    GraphicList inserting = graphics;
    const bool transferred = applyActiveTransfers(inserting, *this, true, true);
    Point target = pasteTargetPoint();
    // Placed again and again on the visible centre, each lands one cascade step further.
    if (pasteMemory_ && !transferred) {
        if (!lastFocusClickValid())
            target = target + pasteMemory_->delta();
        pasteMemory_->setPasteCascadeNumber(pasteMemory_->pasteCascadeNumber() + 1);
    }
    selection_.clearSelection();
    GraphicList placed;
    placed.reserve(inserting.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : inserting) {
        if (std::shared_ptr<CLVGraphic> added = addPastedGraphic(*document, graphic)) {
            if (pasteMemory_)
                pasteMemory_->rememberReferenceGraphic(*added);
            added->didChange();
            placed.push_back(std::move(added));
        }
    }
    if (placed.empty())
        return false;
    selection_.selectEveryGraphic(placed);
    if (!transferred)
        movePastedGraphicsOnto(*this, *document, placed, target);
    snapGraphics();
    finishPaste(*this, *document, placed, frame);
    return true;
}

namespace {

const QMimeData *clipboardMimeData()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()->mimeData()
                                                                         : nullptr;
}

} // namespace

bool CLVDocumentView::pasteAction()
{
    const QMimeData *data = clipboardMimeData();
    if (!data) {
        canvasBeep();
        return false;
    }
    return pasteMimeDataOnCanvas(*this, *data, clipboardChangeCount());
}

bool CLVDocumentView::pasteInPlaceAction()
{
    const QMimeData *data = clipboardMimeData();
    if (!data) {
        canvasBeep();
        return false;
    }
    return pasteMimeDataInPlace(*this, *data, clipboardChangeCount());
}

} // namespace velloran
