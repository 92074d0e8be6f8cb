// The football: a lens of two circular arcs of one radius that meet in tips at the ends of the
// frame's longer axis and touch the middles of its longer sides. It is a function curve for its
// frame, knobs and flips, but drawn of true arcs: no segment count, no variables. A square frame
// draws a circle; a frame with a side of no length draws the straight line between the tips.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

class CLVFootball : public CLVMathRotRect {
public:
    CLVFootball() = default;
    explicit CLVFootball(const CLVGraphic &source) : CLVMathRotRect(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The half angle alpha of each arc for the shorter side s and the longer side l:
    // sin(alpha) / (1 - cos(alpha)) = l / s, by bracket halving then bisection; 0 when no bracket
    // is found.
    [[nodiscard]] static double alphaForWidth(double shorter, double longer);

    BezierPath &masterRotatedRectPath() override;
    [[nodiscard]] bool acceptsCombine() const override { return true; }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return false; }
    [[nodiscard]] bool isGraphicClosedBezier() const override { return true; }
    // The bounds' corners, the centre and the middles of the frame's right and left sides.
    [[nodiscard]] Index guidelinePoints() const override { return 7; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
};

} // namespace velloran
