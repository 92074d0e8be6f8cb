// A group member whose geometry is its rectangle, as the simplest shapes keep it: the benchmarks
// of group resizing measure the group's work over such members.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

class BoxMemberGraphic : public CLVGraphic {
public:
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(hiddenBounds());
        setVisibleBoundsValid(true);
        return hiddenBounds();
    }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        const Rect r = hiddenBounds();
        setHiddenBounds(rectFromPoints(transform.transformPoint(r.origin), transform.transformPoint({r.maxX(), r.maxY()})));
        setHiddenBoundsValid(true);
        setVisibleBoundsValid(false);
    }
    bool acceptsScalingTransform() const override { return true; }
};

} // namespace velloran
