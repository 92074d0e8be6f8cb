// What a ruler needs of the guide lines it pulls out onto the canvas: a new horizontal guide
// through a point spanning the canvas's width, or a vertical one spanning its height, and moving
// that guide to follow the mouse. The guide-line graphics implement it (model/guides), and each
// window's rulers are handed the maker they use when they are made.
#pragma once

#include "model/ruler/RulerDragRules.h"
#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class CLVGraphic;

class RulerGuideMaker {
public:
    virtual ~RulerGuideMaker() = default;
    // A guide across the axis's direction through the position (canvas coordinates): a
    // horizontal ruler makes a horizontal guide at position.y from canvas min x to max x; a
    // vertical ruler a vertical guide at position.x from min y to max y.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> nuGuideLineWithPosition(RulerAxis axis, Point position,
                                                                              const Rect &canvasBounds) = 0;
    virtual void setGuidePosition(CLVGraphic &guide, Point position) = 0;
};

} // namespace velloran
