#include "model/group/ModelGraphicClasses.h"

#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"

#include <array>

namespace velloran {

std::span<const CLVGraphicClass *const> modelGraphicClasses()
{
    static const std::array<const CLVGraphicClass *, 3> classes = {
        &CLVGroup::staticGraphicClass(),
        &CLVCrop::staticGraphicClass(),
        &CLVFrame::staticGraphicClass(),
    };
    return classes;
}

} // namespace velloran
