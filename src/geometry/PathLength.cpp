#include "geometry/PathLength.h"

#include "geometry/CLVBezSegment.h"

#include <cmath>

namespace velloran {

double lengthBezier(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 2)
        return 0;
    // One segment object serves every index: loading resets its cached length.
    CLVBezSegment segment;
    double total = 0;
    for (Index index = 0; index + 1 < count; ++index) {
        segment.loadFromPath(path, index);
        if (!segment.segValid())
            continue;
        double length = 0;
        if (segment.lineSeg() || segment.curved())
            length = segment.segmentLength();
        else if (segment.closeSeg() && !segment.moveSeg())
            length = pointDistance(segment.start(), segment.end()); // back to the subpath start
        else
            continue; // the jump to the next subpath
        if (std::isfinite(length))
            total += length;
    }
    return total;
}

} // namespace velloran
