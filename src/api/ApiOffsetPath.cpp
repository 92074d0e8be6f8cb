#include "api/ApiOffsetPath.h"

#include "geometry/PathOffset.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

std::optional<BezierPath> apiOffsetBezierPathForGraphic(const CLVGraphic &graphic, bool left, double distance)
{
    const std::optional<BezierPath> source = graphic.bezPath();
    if (!source || source->elementCount() <= 1 || !(distance > 0))
        return std::nullopt;
    std::optional<BezierPath> offset = parallelPathOfPath(*source, distance, left);
    if (!offset || offset->elementCount() < 2)
        return std::nullopt;
    return offset;
}

} // namespace velloran
