#include "ui/window/canvascommands/CanvasCommandSets.h"

namespace velloran {

CanvasCommandSet groupingCommands()
{
    return {};
}

} // namespace velloran
