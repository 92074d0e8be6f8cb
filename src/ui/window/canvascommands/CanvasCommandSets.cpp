#include "ui/window/canvascommands/CanvasCommandSets.h"

namespace velloran {

const std::vector<CanvasCommandSet> &canvasCommandSets()
{
    static const std::vector<CanvasCommandSet> sets{
        deletionCommands(),
        paintingOrderCommands(),
        groupingCommands(),
        lockCommands(),
        conversionCommands(),
        stampCommands(),
        // Arranging: alignment, distribution, rotation and flips.
        arrangingCommands(),
        distributeAlongCommands(),

        // Styles.
        styleCommands(),

    };
    return sets;
}

} // namespace velloran
