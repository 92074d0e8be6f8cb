// Makes the blend group of a Blend command: the graphics to blend in, a new blend group (not yet
// in the drawing; the grouping command fills it with the graphics that accept a blend) or none
// out. Implemented by BlendGroupMaker (BlendGroupMaker.h); a canvas reaches it through its services
// (CanvasServices::blendGroups), which the window program fills. Without one Blend stays disabled.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVGroup;

class BlendGroupBuilder {
public:
    virtual ~BlendGroupBuilder() = default;
    [[nodiscard]] virtual std::shared_ptr<CLVGroup> makeBlendGroup(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) = 0;
    // After the build: where each member's outline begins, chosen so that the steps neither
    // twist nor pinch, and the member the blend's palette edits first.
    virtual void finishBlendGroup(CLVGroup &blend, int member) = 0;
};

} // namespace velloran
