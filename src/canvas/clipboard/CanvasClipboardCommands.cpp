// Copy and Cut: the selection onto the desktop's clipboard as one item. Paste of the program's own
// graphics: fresh tags, the active layer, the cascade of repeated pastes of one copy, and the
// paste point; Paste and Paste in Place from the clipboard.
#include "canvas/clipboard/CanvasClipboardCommands.h"

#include "attributes/GridRefPositions.h"
#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/guides/GuideLineRole.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "platform/NotificationCenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <optional>

namespace velloran {

void copyAction(CLVDocumentView &view)
{
    CanvasContext &canvas = canvasContextOf(view);
    CanvasCommandServices &services = canvas.commandServices();
    const CanvasContext::GraphicList graphics = canvas.orderedSelectedGraphics();
    CLVDocument *document = canvas.document();
    if (!graphics.empty() && document && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const CanvasContext::GraphicList copied = expandToIncludeContainedTextForCopy(graphics);
        auto item = std::make_unique<CanvasCopyMimeData>(canvas);
        item->loadGraphics(copied);
        (void)clipboardChangeCount();
        CanvasCopyMimeData *placed = item.get();
        QGuiApplication::clipboard()->setMimeData(item.release());
        // The canvas's event widget lives exactly as long as the canvas: the watch ends with it.
        canvas.clipboardState().pendingPasteboards().watchClipboard(*canvas.eventWidget());
        canvas.clipboardState().pendingPasteboards().registerPendingPasteboard(QClipboard::Clipboard, placed);
        if (CLVPasteMemory *memory = canvas.clipboardState().pasteMemory(); memory && !copied.empty()) {
            memory->resetPasteMemoryForChangeCount(clipboardChangeCount());
            memory->rememberMasterGraphic(*copied.front());
        }
    }
    // The next paste is not placed at a click made before the copy.
    services.forgetLastFocusClick();
}

void cutAction(CLVDocumentView &view)
{
    CanvasContext &canvas = canvasContextOf(view);
    if (canvas.orderedSelectedGraphics().empty())
        return;
    copyAction(view);
    // Delete beeps and changes nothing when every graphic is locked: the step is then not named.
    const bool deletes = anyGraphicsCanDelete(canvas);
    deleteGraphicsAction(canvas);
    if (deletes) {
        const CanvasCommandFrame frame(canvas);
        frame.nameStep("Cut");
    }
}

void providePasteboardPendingData(CanvasContext &canvas)
{
    if (canvas.document())
        canvas.clipboardState().pendingPasteboards().providePasteboardPendingData();
}


namespace {

// From this many graphics on, the palettes resynchronise once, after the paste.
constexpr std::size_t kPasteHoldOffCount = 6;

// The point a paste places on the target: a single graphic's grid reference point, else the
// centre of the graphics' hidden bounds.
Point pastedGraphicsAnchor(CLVDocument &document, const CanvasContext::GraphicList &graphics)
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

void movePastedGraphic(CanvasContext &canvas, CLVGraphic &graphic, Point by)
{
    canvas.invalidateGraphic(graphic);
    graphic.moveBy(by.x, by.y);
    graphic.didMoveWithVector(by.x, by.y);
    canvas.invalidateGraphic(graphic);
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
void movePastedGraphicsOnto(CanvasContext &canvas, CLVDocument &document, const CanvasContext::GraphicList &pasted, Point target)
{
    const Point anchor = pastedGraphicsAnchor(document, pasted);
    const Point by{target.x - anchor.x, target.y - anchor.y};
    const bool locked = setMoveConnectionLocksWithGraphics(pasted);
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (!graphic->role<GuideLineRole>())
            movePastedGraphic(canvas, *graphic, by);
    }
    canvas.commandServices().queueUpdateOnScreenGraphics();
    if (locked)
        clearMoveConnectionLocksWithGraphics(pasted);
}

// A pasted wall is placed free of its original's joins, so that moving it onto the paste point
// frees no wall where the original stands.
void freePastedWallJoins(CLVGraphic &graphic)
{
    if (auto *wall = graphic.role<WallPathRole>())
        wall->freeJoinsOfCopy();
}

// Attaches connector ends and pasted walls' ends, redraws, tells the palettes and names the step
// "Paste ".
void finishPaste(CanvasContext &canvas, CLVDocument &document, const CanvasContext::GraphicList &pasted, CanvasCommandFrame &frame)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (graphic->isConnector())
            graphic->role<ConnectionUpkeepRole>()->snapConnectorEnds();
    }
    // Walls whose ends meet where they landed join as dropped ones do, with each other and with
    // the walls already there.
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted) {
        if (auto *wall = graphic->role<WallPathRole>())
            wall->establishWallConnections();
    }
    canvas.setNeedsDisplayInRect(document.selectedBoundsForGraphics(pasted));
    // Under the hold the palettes hear nothing now; its release resynchronises them once.
    if (!canvas.commandServices().syncsHeldOff()) {
        frame.postGraphicDidChange(&document);
        frame.postSelectionDidChange();
    }
    frame.nameStep("Paste ");
    frame.releaseSyncs();
}

} // namespace

Point pasteTargetPoint(CanvasContext &canvas)
{
    CanvasCommandServices &services = canvas.commandServices();
    if (const std::optional<Point> click = services.lastFocusClick()) {
        if (rectContainsPoint(canvas.visibleDocumentRect(), *click))
            return *click;
        services.forgetLastFocusClick();
    }
    return services.visibleCentre();
}

bool pasteGraphicsWithDict(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount)
{
    CanvasContext &canvas = canvasContextOf(view);
    CanvasCommandServices &services = canvas.commandServices();
    CLVPasteMemory *pasteMemory = canvas.clipboardState().pasteMemory();
    CLVDocument *document = canvas.document();
    if (!document || !document->activeLayer())
        return false;
    CanvasContext::GraphicList graphics = pastedGraphicsFromMimeData(*document, data);
    if (graphics.empty())
        return false;
    // A graphic that carries only properties gives them to the selection and goes in nowhere.
    if (carriesPropertiesOnlyTransfer(*graphics.front()))
        return applyTransferFromGraphic(view, *graphics.front());

    CanvasCommandFrame frame(canvas);
    startPaste(frame, graphics.size());
    // Graphics with transfer rules were sized and placed by them: no cascade, no re-centring.
    const bool transferred = applyActiveTransfers(graphics, view, true, true);
    const Point target = pasteTargetPoint(canvas);
    const bool sameCopy = !transferred && pasteMemory && pasteMemory->pasteboardChangeCount() == changeCount;
    if (pasteMemory && !sameCopy)
        pasteMemory->resetPasteMemoryForChangeCount(changeCount);
    if (pasteMemory)
        pasteMemory->setPasteCascadeNumber(pasteMemory->pasteCascadeNumber() + 1);
    const Point delta = pasteMemory ? pasteMemory->delta() : kZeroPoint;
    canvas.clearSelection();

    const bool locked = sameCopy && setMoveConnectionLocksWithGraphics(graphics);
    bool anyVisible = false;
    CanvasContext::GraphicList pasted;
    pasted.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        graphic->unlockForDuplicate();
        const std::shared_ptr<CLVGraphic> placed = addPastedGraphic(*document, graphic);
        if (!placed)
            continue;
        freePastedWallJoins(*placed);
        if (sameCopy && (delta.x != 0 || delta.y != 0)) {
            placed->moveBy(delta.x, delta.y);
            placed->didMoveWithVector(delta.x, delta.y);
        }
        anyVisible = anyVisible || document->graphicVisible(*placed);
        if (pasteMemory)
            pasteMemory->rememberReferenceGraphic(*placed);
        placed->didChange();
        pasted.push_back(placed);
    }
    // One pass for the whole paste: selecting each alone would rework the selection every time.
    services.selectEveryGraphic(pasted);
    if (locked)
        clearMoveConnectionLocksWithGraphics(graphics);
    if (pasted.empty())
        return false;

    // A click in the canvas, or copies that would land out of sight, put the paste on the target.
    if (transferred)
        services.snapSelection();
    else if (services.lastFocusClick() || !anyVisible)
        movePastedGraphicsOnto(canvas, *document, pasted, target);
    finishPaste(canvas, *document, pasted, frame);
    return true;
}

bool addGraphicsWithArrayOfPropertyLists(CLVDocumentView &view, const PlistDictionary &dictionary)
{
    CanvasContext &canvas = canvasContextOf(view);
    CanvasCommandServices &services = canvas.commandServices();
    CLVPasteMemory *pasteMemory = canvas.clipboardState().pasteMemory();
    CLVDocument *document = canvas.document();
    if (!document || !document->activeLayer())
        return false;
    // An arrange tool of a library runs on the selection, as its drop does.
    if (dictionary.contains(u"CLVActionTool"))
        return runArrangeToolOfCopy(view, dictionary);
    const CanvasContext::GraphicList graphics = document->graphicsFromDocumentDictionary(dictionary);
    if (graphics.empty())
        return false;
    newPasteIDsWithArray(graphics);
    if (carriesPropertiesOnlyTransfer(*graphics.front()))
        return applyTransferFromGraphic(view, *graphics.front());
    CanvasCommandFrame frame(canvas);
    startPaste(frame, graphics.size());
    CanvasContext::GraphicList inserting = graphics;
    const bool transferred = applyActiveTransfers(inserting, view, true, true);
    Point target = pasteTargetPoint(canvas);
    // Placed again and again on the visible centre, each lands one cascade step further.
    if (pasteMemory && !transferred) {
        if (!services.lastFocusClick())
            target = target + pasteMemory->delta();
        pasteMemory->setPasteCascadeNumber(pasteMemory->pasteCascadeNumber() + 1);
    }
    canvas.clearSelection();
    CanvasContext::GraphicList placed;
    placed.reserve(inserting.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : inserting) {
        if (std::shared_ptr<CLVGraphic> added = addPastedGraphic(*document, graphic)) {
            freePastedWallJoins(*added);
            if (pasteMemory)
                pasteMemory->rememberReferenceGraphic(*added);
            added->didChange();
            placed.push_back(std::move(added));
        }
    }
    if (placed.empty())
        return false;
    services.selectEveryGraphic(placed);
    if (!transferred)
        movePastedGraphicsOnto(canvas, *document, placed, target);
    services.snapSelection();
    finishPaste(canvas, *document, placed, frame);
    return true;
}

namespace {

const QMimeData *clipboardMimeData()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()->mimeData()
                                                                         : nullptr;
}

} // namespace

bool pasteAction(CLVDocumentView &view)
{
    const QMimeData *data = clipboardMimeData();
    if (!data) {
        canvasBeep();
        return false;
    }
    return pasteMimeDataOnCanvas(view, *data, clipboardChangeCount());
}

bool pasteInPlaceAction(CLVDocumentView &view)
{
    const QMimeData *data = clipboardMimeData();
    if (!data) {
        canvasBeep();
        return false;
    }
    return pasteMimeDataInPlace(view, *data, clipboardChangeCount());
}

} // namespace velloran
