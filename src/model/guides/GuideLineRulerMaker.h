// The rulers' maker of guides: a horizontal ruler pulls out a horizontal guide, a vertical ruler a
// vertical one, each spanning the canvas, and the guide follows the mouse through setPosition.
// Every window's rulers use it unless their maker hands them another.
#pragma once

#include "model/ruler/RulerGuideMaker.h"

namespace velloran {

class GuideLineRulerMaker final : public RulerGuideMaker {
public:
    [[nodiscard]] std::shared_ptr<CLVGraphic> nuGuideLineWithPosition(RulerAxis axis, Point position,
                                                                      const Rect &canvasBounds) override;
    // Moves an axis guide across its direction to the point; any other graphic is left alone.
    void setGuidePosition(CLVGraphic &guide, Point position) override;
};

// The one maker the guide lines offer the rulers.
[[nodiscard]] RulerGuideMaker &guideLineRulerMaker();

} // namespace velloran
