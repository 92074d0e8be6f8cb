/*
 * Gives the attribute bar one process-wide palette object that holds a target grid reference and
 * swaps new references into the selection. A position choice arrives at gridRefPositionAction,
 * which opens a command frame, builds a reference from the target's point and passes it to
 * applyGridRef. That either changes the selected graphics or, with none selected, sets the user
 * default, then refreshes the visible palettes.
 */
#include "ui/attributebar/GridReferencePalette.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/graphic/CLVGridRef.h"
#include "ui/palettes/gridref/CLVGridRefMini.h"
#include "ui/palettes/gridref/CLVGridRefPanel.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <vector>

namespace velloran {

namespace {

class DefaultGridReferencePalette final : public GridReferencePalette {
public:
    void setPanelTarget(std::shared_ptr<const CLVGridRef> target) override { target_ = std::move(target); }
    [[nodiscard]] std::shared_ptr<const CLVGridRef> panelTarget() const override
    {
        // Without a target the shared default stands in, so gridRefPositionAction can take a point
        // from it.
        return target_ ? target_ : CLVGridRef::sharedDefaultDefault();
    }

    void applyGridRef(CanvasContext &canvas, std::shared_ptr<const CLVGridRef> gridRef) override
    {
        if (!gridRef)
            return;
        const std::span<const std::shared_ptr<CLVGraphic>> selected = canvas.selectedGraphics();
        // The span only views the canvas's selection, so the shared pointers are copied to keep
        // the list and its graphics alive while the loop changes them.
        const std::vector<std::shared_ptr<CLVGraphic>> graphics(selected.begin(), selected.end());
        target_ = gridRef;
        if (graphics.empty()) {
            setUserDefaultGridRef(gridRef);
            syncShownPalettes();
            return;
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (!graphic || !graphic->acceptsGridRef())
                continue;
            // Read before the swap, because alignToNewGridRef needs the old reference and the
            // graphic no longer holds it afterwards.
            const std::shared_ptr<const CLVGridRef> before = graphic->gridRef();
            CLVGraphicPanel::swapImmutableObject<CLVGridRef>(gridRef, graphic, &CLVGraphic::gridRef,
                                                             &CLVGraphic::setGridRef);
            // The new reference point goes onto the grid within the same step.
            graphic->alignToNewGridRef(before.get(), [&canvas, &graphic](Point from, Point to) {
                moveGraphic(canvas, graphic, from, to);
            });
        }
        syncShownPalettes();
    }

    void gridRefPositionAction(CanvasContext &canvas, GridRefPosition position) override
    {
        CanvasCommandFrame frame(canvas);
        if (!frame.hasDocument())
            return;
        const std::shared_ptr<const CLVGridRef> target = panelTarget();
        // The palette shows None as Top Left, and so choosing it gives Top Left.
        if (position == GridRefPosition::None)
            position = GridRefPosition::TopLeft;
        // Only the position changes. applyGridRef names no step, so the name is given to the frame
        // afterwards.
        applyGridRef(canvas, std::make_shared<const CLVGridRef>(position, target->gridRefPoint()));
        frame.nameStep("Change Grid Reference");
    }

private:
    // The Align to Grid palette shows what the bar chose.
    static void syncShownPalettes()
    {
        for (CLVPanel *palette : {static_cast<CLVPanel *>(&CLVGridRefPanel::sharedPanelController()),
                                  static_cast<CLVPanel *>(&CLVGridRefMini::sharedPanelController())}) {
            // Hidden palettes are skipped.
            if (palette->isPanelVisible())
                palette->requestSync();
        }
    }

    std::shared_ptr<const CLVGridRef> target_;
};

} // namespace

GridReferencePalette &gridReferencePalette()
{
    // Built on first use and shared by every caller, so the target carries over from one canvas to
    // another.
    static DefaultGridReferencePalette palette;
    return palette;
}

} // namespace velloran
