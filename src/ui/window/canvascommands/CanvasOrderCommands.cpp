#include "ui/window/canvascommands/CanvasCommandSets.h"

namespace velloran {

CanvasCommandSet paintingOrderCommands()
{
    return {};
}

} // namespace velloran
