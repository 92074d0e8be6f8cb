#include "canvas/tracking/CreationConversions.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPath.h"

namespace velloran {

const CLVGraphicClass *creationConversionClass(const CLVGraphicClass &kind, Index elementCount)
{
    // A two-point polyline is a line, and a line that grew a third element a polyline; freehand
    // kinds with nothing to smooth become plain paths, a pencil stroke always does, and a brush
    // stroke keeps its continuity as a continuous path.
    if (&kind == &CLVPath::staticGraphicClass())
        return elementCount == 2 ? &CLVLine::staticGraphicClass() : nullptr;
    if (&kind == &CLVLine::staticGraphicClass())
        return elementCount >= 3 ? &CLVPath::staticGraphicClass() : nullptr;
    if (&kind == &CLVContinuousBezier::staticGraphicClass())
        return elementCount <= 2 ? &CLVBezier::staticGraphicClass() : nullptr;
    if (&kind == &CLVPencilBez::staticGraphicClass())
        return &CLVBezier::staticGraphicClass();
    if (&kind == &CLVBrushBez::staticGraphicClass())
        return elementCount <= 2 ? &CLVBezier::staticGraphicClass() : &CLVContinuousBezier::staticGraphicClass();
    return nullptr;
}

} // namespace velloran
