/*
 * Lists the graphic classes of the groups and the bezier path in one fixed table.
 */
#include "model/group/ModelGraphicClasses.h"

#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/path/CLVBezier.h"

#include <array>

namespace velloran {

std::span<const CLVGraphicClass *const> modelGraphicClasses()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // An entry taken out without lowering 11 leaves a null pointer at the end.
    static const std::array<const CLVGraphicClass *, 11> classes = {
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
        &CLVBezier::staticGraphicClass(),
    };
    return classes;
}

} // namespace velloran
