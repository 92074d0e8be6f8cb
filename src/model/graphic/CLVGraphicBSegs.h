// The segments of one graphic, cached with its tag, bounds and closed flag, so that the analysis
// of regions for the bucket fill intersects plain segment lists instead of asking every graphic
// for its path again.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

class CLVGraphic;

class CLVGraphicBSegs {
public:
    // The graphic's path segments; a graphic without a path gives the four edges of its bounds
    // (bottom, right, top, left with y up), closed, with their lengths set.
    explicit CLVGraphicBSegs(CLVGraphic &graphic);

    [[nodiscard]] const Rect &hiddenBounds() const { return hiddenBounds_; }
    [[nodiscard]] std::uint64_t graphicTag() const { return graphicTag_; }
    [[nodiscard]] const CLVBezSegmentList &bSegsForGraphic() const { return bSegsForGraphic_; }
    [[nodiscard]] CLVBezSegmentList &bSegsForGraphic() { return bSegsForGraphic_; }
    [[nodiscard]] bool graphicClosed() const { return graphicClosed_; }

private:
    Rect hiddenBounds_;
    std::uint64_t graphicTag_ = 0;
    CLVBezSegmentList bSegsForGraphic_;
    bool graphicClosed_ = false;
};

} // namespace velloran
