/*
 * Places graphics carried by a drag into the active layer and selects them. The data is read
 * first, and two cases leave early without inserting: a copy holding an arrange tool, and a lone
 * graphic that only hands over its properties. Otherwise transfer rules are applied, the graphics
 * are added, and the group is moved by one common vector to the drop point, then by a second one
 * to the grid. Both moves come after insertion, since they are worked out from the graphics as
 * they stand in the document.
 */
#include "canvas/clipboard/CanvasGraphicsDrops.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/drag/CanvasDragOut.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "platform/UndoManager.h"

#include <QMimeData>

#include <cmath>


namespace velloran {

namespace {

constexpr char kDropGraphicsActionName[] = "Drop from another drawing";

// Snap vectors this short move nothing.
constexpr double kDropSnapLeast = 1e-4;

// Invalidates before and after the move so that both the old and the new place are redrawn.
void moveDroppedGraphic(CLVDocumentView &view, CLVGraphic &graphic, double dx, double dy)
{
    canvasContextOf(view).invalidateGraphic(graphic);
    graphic.moveBy(dx, dy);
    graphic.didMoveWithVector(dx, dy);
    canvasContextOf(view).invalidateGraphic(graphic);
    graphic.didChange();
}

} // namespace

// One vector serves the whole group, so the graphics keep their places relative to each other;
// only the first is sure to meet the grid.
void snapDroppedGraphicsToGrid(CLVDocumentView &view, const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    CLVDocument *document = canvasContextOf(view).document();
    GridPairHost *grid = document && documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairHost() : nullptr;
    if (!grid || !grid->snapsToGrid() || graphics.empty())
        return;
    const Point from = graphics.front()->referencePointGraphic();
    // If the first reference point is (103, 48) and snaps to (100, 50), the vector is (-3, 2), and
    // a second graphic at (153, 61) goes to (150, 63).
    const Point to = grid->pointSnap(from, *graphics.front());
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (std::abs(dx) <= kDropSnapLeast && std::abs(dy) <= kDropSnapLeast)
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        moveDroppedGraphic(view, *graphic, dx, dy);
    // A separate pass, because connector ends must settle against graphics that have all reached
    // their final places.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->isConnector())
            graphic->role<ConnectionUpkeepRole>()->snapConnectorEnds();
    }
}

bool dropGraphicsOnCanvas(CLVDocumentView &view, const QMimeData &data, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || !editContextOf(document)->activeLayer())
        return false;
    // Reading comes before any change to the selection or the drawing, so data without graphics
    // leaves both as they were.
    ClipboardGraphics graphics = pastedGraphicsFromMimeData(*document, data);
    if (graphics.empty()) {
        // A library's arrange tool runs where it was let go and inserts nothing.
        const std::optional<int> tool = arrangeToolTagOfMimeData(*document, data);
        return tool && dropArrangeToolOnCanvas(view, *tool, point);
    }
    // One graphic that carries only properties gives them to the graphic under the drop.
    if (graphics.size() == 1 && carriesPropertiesOnlyTransfer(*graphics.front()))
        return dropTransferFromGraphic(view, *graphics.front(), point);
    // Transfer rules size the graphics (which keep their rules); the drop point places them.
    applyActiveTransfers(graphics, view, false, false);

    // Cleared only now, when the graphics are about to go in; the early returns above keep the
    // user's selection.
    canvasContextOf(view).selection().clearSelection();
    ClipboardGraphics inserted;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // From here on the returned graphic is used, not the one that was read; a graphic the
        // document does not take is skipped.
        const std::shared_ptr<CLVGraphic> placed = addPastedGraphic(*document, graphic);
        if (!placed)
            continue;
        canvasContextOf(view).invalidateGraphic(*placed);
        placed->didChange();
        inserted.push_back(placed);
    }
    if (inserted.empty())
        return false;

    // The dragged graphics' visible bottom-left corner lands at the drop point less the vector
    // the drag carries from that corner to where the drag began.
    const Point offset = offsetVectorOfBytes(data.data(QString::fromLatin1(kOffsetVectorPasteboardType))).value_or(Point{});
    // Measured over the whole group after the transfer rules have changed sizes, so the corner is
    // that of what was really inserted.
    const Rect bounds = viewSettingsOf(document)->visibleBoundsForGraphics(inserted);
    const Point corner{point.x - offset.x, point.y - offset.y};
    const double dx = corner.x - bounds.minX();
    // The y axis points down, so the bottom edge is maxY. A drop at (200, 300) with offset (30,
    // -20) puts the corner at (170, 320); bounds with minX 50 and maxY 120 then move by (120,
    // 200).
    const double dy = corner.y - bounds.maxY();
    for (const std::shared_ptr<CLVGraphic> &graphic : inserted) {
        moveDroppedGraphic(view, *graphic, dx, dy);
        canvasContextOf(view).selection().selectGraphic(graphic);
    }
    // Snapping follows the placement because the grid vector depends on where the first graphic
    // has landed.
    snapDroppedGraphicsToGrid(view, inserted);
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kDropGraphicsActionName)));
    return true;
}

} // namespace velloran
