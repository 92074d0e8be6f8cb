/*
 * Applies a grid reference position to the selected graphics as one named step and lists the
 * positions for the menus. New references are swapped in for all graphics first, then the
 * selection is snapped by them if a grid snaps, and the step is named last. If no graphic needed a
 * change, the function returns before snapping or naming.
 */
#include "ui/attributebar/AttributeGridReference.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/snapping/SnapCommands.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "ui/panels/CLVGraphicPanel.h"

namespace velloran {

bool applyGridReferencePosition(CLVDocumentView &canvas, GridRefPosition position)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return false;
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.selection()) {
        if (!graphic)
            continue;
        const std::shared_ptr<const CLVGridRef> &old = graphic->gridRef();
        if (old && old->gridRefPosition() == position)
            continue;
        // References are immutable, so a new one is made instead of editing the old. The old point
        // is read before the swap; a graphic without a reference starts from a default point.
        auto chosen = std::make_shared<const CLVGridRef>(position, old ? old->gridRefPoint() : Point{});
        CLVGraphicPanel::swapImmutableObject<CLVGridRef>(chosen, graphic, &CLVGraphic::gridRef, &CLVGraphic::setGridRef);
        changed = true;
    }
    if (!changed)
        return false;
    DocumentGridPair *grids = frame.document().gridPair();
    // Null when the document has no grid pair; the position is then still changed, but nothing is
    // snapped.
    GridPairHost *snapping = grids ? grids->gridPairHost() : nullptr;
    // Snapping by the new reference is part of choosing it.
    if (snapping && snapping->snapsToGrid())
        snapGraphics(canvasContextOf(canvas));
    frame.nameStep("Change Grid Reference");
    return true;
}

const QStringList &gridRefPositionsAttributeView()
{
    static const QStringList names = [] {
        QStringList list;
        // Both ends are included, and the loop relies on the position codes being consecutive.
        // Entry 0 of the list is Top Left.
        for (int code = int(GridRefPosition::TopLeft); code <= int(GridRefPosition::LastPoint); ++code)
            list << nameFromGridRefPosition(GridRefPosition(code), true);
        return list;
    }();
    return names;
}

} // namespace velloran
