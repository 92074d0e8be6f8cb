// The exponential curves: from one corner of the frame the curve runs nearly straight along an
// asymptote beyond the left edge and then bends, at the knee, towards the opposite corner. The
// knee s (a fraction of the width, within [0.5001, 1.1]) sets how far the asymptote lies; knob
// 10 slides it along the middle line from the centre (least) to knob 2 (most). The mirror draws
// the curve turned over across the base line.
#pragma once

#include "model/math/CLVKneeMath.h"

namespace velloran {

struct ExpVars {
    double a = 0;
    double u0 = 0;
    double c = 0;
    double k = 0;
    bool mirror = false;
};

class CLVExponentMath : public CLVKneeMath {
public:
    CLVExponentMath();
    explicit CLVExponentMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    [[nodiscard]] virtual double minYShift() const { return 0.5001; }
    [[nodiscard]] virtual double maxYShift() const { return 1.1; }
    // The knee, clamped into [minYShift, maxYShift]; no rebuild.
    [[nodiscard]] double yShiftExpMath() const { return knee_; }
    void setYShiftExpMath(double knee);
    [[nodiscard]] virtual bool mirrorExp() const { return false; }
    [[nodiscard]] ExpVars loadExpVars(double width, double height) const;

    void setMathVariable1(double value) override { setYShiftExpMath(value); }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }

    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // The knee handle on the middle line, and where the curve crosses that line.
    [[nodiscard]] virtual Point yShiftHandlePoint() const;
    [[nodiscard]] virtual Point yShiftCurveIntersectPoint() const;

protected:
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
    [[nodiscard]] Point kneeHandlePoint() const override { return yShiftHandlePoint(); }
    [[nodiscard]] Point kneeCurvePoint() const override { return yShiftCurveIntersectPoint(); }
    // From the centre to the middle of the upper edge.
    [[nodiscard]] std::pair<Point, Point> kneeTrack() const override;
    [[nodiscard]] double kneeForDragTo(Point point) const override;
    // Through the setter, which keeps the knee within its limits.
    void loadKnee(double knee) override { setYShiftExpMath(knee); }
};

class CLVMirrorExponentMath : public CLVExponentMath {
public:
    CLVMirrorExponentMath() = default;
    explicit CLVMirrorExponentMath(const CLVGraphic &source) : CLVExponentMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirrorExp() const override { return true; }
};

} // namespace velloran
