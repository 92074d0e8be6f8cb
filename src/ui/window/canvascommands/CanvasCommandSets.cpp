#include "ui/window/canvascommands/CanvasCommandSets.h"

namespace velloran {

const std::vector<CanvasCommandSet> &canvasCommandSets()
{
    static const std::vector<CanvasCommandSet> sets{
        deletionCommands(),
        paintingOrderCommands(),
        groupingCommands(),
    };
    return sets;
}

} // namespace velloran
