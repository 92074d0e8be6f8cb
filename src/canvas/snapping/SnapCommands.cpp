/*
 * Each toggle finds the grid pair through the canvas's document, changes a setting on it and
 * announces the change. The questions read the same pair, and toggleSnapSwitch uses one of them to
 * work out the value it sets. Snapping the selection takes another path: snapSelectionToGrid sets
 * the grids' snapping for the length of one call, lets snapGraphics move the graphics, and puts
 * the settings back before it names the step. Code added between such a change and its restoring
 * must not return early.
 */
#include "canvas/snapping/SnapCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "model/grids/CLVGridPair.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/NotificationCenter.h"

namespace velloran {

namespace {

// Null at the first missing link: no document, no grid pair in its context, or no window form of
// the pair. Callers need to test just this one pointer.
CLVGridPair *gridPairOf(const CLVDocument *document)
{
    return document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->windowGridPair() : nullptr;
}

// The document goes along as the sender, so an observer can tell which drawing's grid changed.
void postGridDidChange(CLVDocument &document)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), &document);
}

} // namespace

bool snapSwitchOn(const CanvasContext &canvas, SnapSwitch which)
{
    const CLVGridPair *pair = gridPairOf(canvas.document());
    if (!pair)
        return false;
    switch (which) {
    case SnapSwitch::Drawing: return pair->snapDrawing();
    case SnapSwitch::Guidelines: return pair->snapGuidelines();
    case SnapSwitch::Vertices: return pair->snapEnds();
    case SnapSwitch::Soft: return pair->softSnap();
    }
    return false;
}

bool gridSnapsOn(const CanvasContext &canvas, GridPairGrid grid)
{
    const CLVGridPair *pair = gridPairOf(canvas.document());
    return pair && pair->snapsToGrid(grid);
}

bool gridShowsOn(const CanvasContext &canvas, GridPairGrid grid)
{
    const CLVGridPair *pair = gridPairOf(canvas.document());
    return pair && pair->grid(grid).showsGrid();
}

void toggleSnapSwitch(CanvasContext &canvas, SnapSwitch which)
{
    CanvasCommandFrame frame(canvas);
    CLVGridPair *pair = gridPairOf(canvas.document());
    if (!frame.hasDocument() || !pair)
        return;
    // Worked out once, so the pair and the snap memory get the same value even if an observer
    // flips the switch during the notification.
    const bool value = !snapSwitchOn(canvas, which);
    switch (which) {
    case SnapSwitch::Drawing: pair->setSnapDrawing(value); break;
    case SnapSwitch::Guidelines: pair->setSnapGuidelines(value); break;
    case SnapSwitch::Vertices: pair->setSnapEnds(value); break;
    case SnapSwitch::Soft: pair->setSoftSnap(value); break;
    }
    CanvasSnapMemory *memory = canvas.snaps().snapMemory();
    // Soft snap records before it posts; the others after.
    if (which == SnapSwitch::Soft && memory)
        memory->rememberSnapSwitch(which, value);
    postGridDidChange(frame.document());
    if (which != SnapSwitch::Soft && memory)
        memory->rememberSnapSwitch(which, value);
    // The bar shows the snapping switches; soft snap is not among them.
    const CanvasWindowControl *window = canvas.windowControl();
    DocumentWindowParts *parts = window ? window->windowParts() : nullptr;
    if (which != SnapSwitch::Soft && parts && parts->attributesBarVisible()) {
        parts->syncAttributesBar();
        if (which == SnapSwitch::Vertices)
            parts->redisplayAttributeView();
    }
}

void toggleGridSnaps(CanvasContext &canvas, GridPairGrid grid)
{
    CanvasCommandFrame frame(canvas);
    CLVGridPair *pair = gridPairOf(canvas.document());
    if (!frame.hasDocument() || !pair)
        return;
    // Unlike toggleSnapSwitch, this leaves the snap memory alone.
    pair->setSnapsToGrid(grid, !pair->snapsToGrid(grid));
    postGridDidChange(frame.document());
}

void toggleGridShows(CanvasContext &canvas, GridPairGrid grid)
{
    CanvasCommandFrame frame(canvas);
    CLVGridPair *pair = gridPairOf(canvas.document());
    if (!frame.hasDocument() || !pair)
        return;
    pair->setShowsGrid(grid, !pair->grid(grid).showsGrid());
    postGridDidChange(frame.document());
    canvas.setNeedsDisplay();
}

void snapGraphics(CanvasContext &canvas)
{
    CLVGridPair *pair = gridPairOf(canvas.document());
    if (!pair)
        return;
    const bool soft = pair->softSnap();
    pair->setSoftSnap(false);
    const std::span<const std::shared_ptr<CLVGraphic>> selected = canvas.selectedGraphics();
    // The span only views a list held elsewhere. The copy keeps the loop steady and the graphics
    // alive should a move alter the selection.
    const CanvasContext::GraphicList graphics(selected.begin(), selected.end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const Point from = CLVGridPair::gridReferencePoint(graphic->hiddenBounds(), *graphic, Point{});
        const Point to = pair->pointSnap(from, *graphic);
        // An exact comparison: a graphic already on its snap point is not moved at all.
        if (from.x != to.x || from.y != to.y)
            moveGraphic(&canvas, graphic, from, to);
    }
    pair->setSoftSnap(soft);
}

void snapSelectionToGrid(CanvasContext &canvas, GridPairGrid grid)
{
    CanvasCommandFrame frame(canvas);
    CLVGridPair *pair = gridPairOf(canvas.document());
    if (!frame.hasDocument() || !pair)
        return;
    const GridPairGrid other = grid == GridPairGrid::Major ? GridPairGrid::Minor : GridPairGrid::Major;
    // Both settings are read before either is changed. Asked for the major grid with major off and
    // minor on, this runs the snap with major on and minor off, then returns to off and on.
    const bool gridSnapped = pair->snapsToGrid(grid);
    const bool otherSnapped = pair->snapsToGrid(other);
    pair->setSnapsToGrid(grid, true);
    pair->setSnapsToGrid(other, false);
    snapGraphics(canvas);
    pair->setSnapsToGrid(grid, gridSnapped);
    pair->setSnapsToGrid(other, otherSnapped);
    frame.nameStep(grid == GridPairGrid::Major ? "Snap To Major Grid" : "Snap To Minor Grid");
}

} // namespace velloran
