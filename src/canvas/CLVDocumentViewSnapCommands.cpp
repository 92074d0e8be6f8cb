// The snap toggles of Format > Grid and the snapping of the selection onto a grid. The toggles
// change settings, not graphics: no undo, no step name. Snapping the selection moves graphics
// with undo; move-locked graphics stay.
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"

#include "canvas/CLVGridPair.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/NotificationCenter.h"

namespace velloran {

namespace {

constexpr char kGridDidChangeNotification[] = "GridDidChange";

// Null when there is no document, when the document has no grid pair, or when that pair has no
// window pair. The getters below then answer false and the commands return without changing
// anything.
CLVGridPair *gridPairOf(const CLVDocument *document)
{
    return document && document->gridPair() ? document->gridPair()->windowGridPair() : nullptr;
}

void postGridDidChange(CLVDocument &document)
{
    // The document goes along as the notification's object, so an observer can tell which
    // drawing's grid changed.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), &document);
}

} // namespace

bool CLVDocumentView::snapSwitchOn(SnapSwitch which) const
{
    const CLVGridPair *pair = gridPairOf(document_);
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

bool CLVDocumentView::gridSnapsOn(GridPairGrid grid) const
{
    const CLVGridPair *pair = gridPairOf(document_);
    return pair && pair->snapsToGrid(grid);
}

bool CLVDocumentView::gridShowsOn(GridPairGrid grid) const
{
    const CLVGridPair *pair = gridPairOf(document_);
    return pair && pair->grid(grid).shows;
}

// The getter and this setter must map each switch to the same property of the pair, because the
// new value is the inverse of what snapSwitchOn reads. Vertices, for example, stands for snapEnds
// in both.
void CLVDocumentView::toggleSnapSwitch(SnapSwitch which)
{
    CanvasCommandFrame frame(*this);
    CLVGridPair *pair = gridPairOf(document_);
    if (!frame.hasDocument() || !pair)
        return;
    const bool value = !snapSwitchOn(which);
    switch (which) {
    case SnapSwitch::Drawing: pair->setSnapDrawing(value); break;
    case SnapSwitch::Guidelines: pair->setSnapGuidelines(value); break;
    case SnapSwitch::Vertices: pair->setSnapEnds(value); break;
    case SnapSwitch::Soft: pair->setSoftSnap(value); break;
    }
    // Soft snap records before it posts; the others after.
    if (which == SnapSwitch::Soft && snapMemory_)
        snapMemory_->rememberSnapSwitch(which, value);
    // The frame's document is used only after hasDocument() has passed above.
    postGridDidChange(frame.document());
    if (which != SnapSwitch::Soft && snapMemory_)
        snapMemory_->rememberSnapSwitch(which, value);
    // The bar shows the snapping switches; soft snap is not among them.
    if (which != SnapSwitch::Soft && controller_ && controller_->attributesBarVisible()) {
        controller_->syncAttributesBar();
        if (which == SnapSwitch::Vertices)
            controller_->redisplayAttributeView();
    }
}

// Unlike the snap switches, a grid's own setting is neither recorded in the snap memory nor synced
// to the attributes bar; observers learn of it through the notification alone.
void CLVDocumentView::toggleGridSnaps(GridPairGrid grid)
{
    CanvasCommandFrame frame(*this);
    CLVGridPair *pair = gridPairOf(document_);
    if (!frame.hasDocument() || !pair)
        return;
    pair->setSnapsToGrid(grid, !pair->snapsToGrid(grid));
    postGridDidChange(frame.document());
}

void CLVDocumentView::toggleGridShows(GridPairGrid grid)
{
    CanvasCommandFrame frame(*this);
    CLVGridPair *pair = gridPairOf(document_);
    if (!frame.hasDocument() || !pair)
        return;
    pair->setShowsGrid(grid, !pair->grid(grid).shows);
    postGridDidChange(frame.document());
    // Showing or hiding a grid changes what the canvas paints, so this toggle also asks for a
    // repaint; the snapping toggle has nothing to redraw.
    setNeedsDisplay();
}

// Snaps to whichever grids the pair has switched on at the time of the call, so
// snapSelectionToGrid sets those switches first. It opens no command frame and names no step; that
// is left to the caller.
void CLVDocumentView::snapGraphics()
{
    CLVGridPair *pair = gridPairOf(document_);
    if (!pair)
        return;
    // Soft snap is suspended for the whole loop and put back at the end, so pointSnap answers
    // without it. A return added in between would leave the user's setting off.
    const bool soft = pair->softSnap();
    pair->setSoftSnap(false);
    const std::span<const std::shared_ptr<CLVGraphic>> selected = selectedGraphics();
    // The span only views the selection's storage. The copy holds its own shared pointers, so the
    // loop does not depend on the selection staying unchanged while graphics move.
    const GraphicList graphics(selected.begin(), selected.end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const Point from = CLVGridPair::gridReferencePoint(graphic->hiddenBounds(), *graphic, Point{});
        const Point to = pair->pointSnap(from, *graphic);
        // A graphic already on the grid is left alone. One coordinate differing is enough: from
        // (13, 20) to (10, 20) moves it, although y stays.
        if (from.x != to.x || from.y != to.y)
            moveGraphic(&context_, graphic, from, to);
    }
    pair->setSoftSnap(soft);
}

void CLVDocumentView::snapSelectionToGrid(GridPairGrid grid)
{
    CanvasCommandFrame frame(*this);
    CLVGridPair *pair = gridPairOf(document_);
    if (!frame.hasDocument() || !pair)
        return;
    const GridPairGrid other = grid == GridPairGrid::Major ? GridPairGrid::Minor : GridPairGrid::Major;
    // Both switches are read before either is changed, since the pair itself is altered for the
    // duration of the snap. With major off and minor on, a snap to the major grid runs with major
    // on and minor off, then returns to off and on. The settings end as they began, so no grid
    // notification is posted.
    const bool gridSnapped = pair->snapsToGrid(grid);
    const bool otherSnapped = pair->snapsToGrid(other);
    pair->setSnapsToGrid(grid, true);
    pair->setSnapsToGrid(other, false);
    snapGraphics();
    pair->setSnapsToGrid(grid, gridSnapped);
    pair->setSnapsToGrid(other, otherSnapped);
    frame.nameStep(grid == GridPairGrid::Major ? "Snap To Major Grid" : "Snap To Minor Grid");
}

} // namespace velloran
