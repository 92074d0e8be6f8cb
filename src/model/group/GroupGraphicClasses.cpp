/*
 * Gathers the class descriptors of the group kinds into one fixed table, which callers read
 * through a span.
 */
#include "model/graphic/GroupGraphicClasses.h"

#include "model/group/CLVBindGroup.h"
#include "model/group/CLVBlend.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/group/CLVWeld.h"

#include <array>

namespace velloran {

std::span<const CLVGraphicClass *const> groupGraphicClasses()
{
    // Built once, on the first call, which also runs each listed staticGraphicClass(). The size is
    // written out and must match the list: an entry too many does not compile, while one too few
    // leaves a null pointer at the end.
    static const std::array<const CLVGraphicClass *, 16> classes = {
        &CLVGroup::staticGraphicClass(),
        &CLVCrop::staticGraphicClass(),
        &CLVFrame::staticGraphicClass(),
        &CLVInteractive::staticGraphicClass(),
        &CLVScaleEditInteractive::staticGraphicClass(),
        &CLVScaleInteractive::staticGraphicClass(),
        &CLVUniformScaleInteractive::staticGraphicClass(),
        &CLVFreezeInteractive::staticGraphicClass(),
        &CLVFreeTransformInteractive::staticGraphicClass(),
        &CLVPivotInteractive::staticGraphicClass(),
        &CLVLibCreateGraphic::staticGraphicClass(),
        &CLVLibCreateUniformGraphic::staticGraphicClass(),
        &CLVJoin::staticGraphicClass(),
        &CLVWeld::staticGraphicClass(),
        &CLVBindGroup::staticGraphicClass(),
        &CLVBlend::staticGraphicClass(),
    };
    // The span owns nothing; it stays valid after the return because the array is static.
    return classes;
}

} // namespace velloran
