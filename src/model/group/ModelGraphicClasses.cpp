#include "model/group/ModelGraphicClasses.h"

#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"

#include <array>

namespace velloran {

std::span<const CLVGraphicClass *const> modelGraphicClasses()
{
    static const std::array<const CLVGraphicClass *, 4> classes = {
        &CLVGroup::staticGraphicClass(),
        &CLVCrop::staticGraphicClass(),
        &CLVFrame::staticGraphicClass(),
        &CLVBezier::staticGraphicClass(),
    };
    return classes;
}

} // namespace velloran
