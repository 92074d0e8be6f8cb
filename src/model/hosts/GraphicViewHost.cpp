#include "model/hosts/GraphicViewHost.h"

namespace velloran {

const std::vector<std::shared_ptr<CLVGraphic>> &GraphicViewHost::onScreenCrossOverGraphics()
{
    static const std::vector<std::shared_ptr<CLVGraphic>> none;
    return none;
}

} // namespace velloran
