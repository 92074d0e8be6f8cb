// The reciprocal curves: a branch of v = A / D(u) + B - w/2 fitted into the frame, D the distance
// along the abscissa to an asymptote that lies the knee x0 beyond the lower edge ("One Over X",
// from knob 3 to knob 6) or before the upper one (its mirror, from knob 1 to knob 8). The knee
// sets how sharply the curve bends; knob 10 slides it on a track inside the frame, and the
// segment count follows it (24, 12, 6 or 3). A stored knee is kept as read; one below the least
// the controls give is drawn at that least, so that the asymptote never enters the frame.
#pragma once

#include "model/math/CLVKneeMath.h"

namespace velloran {

struct OneOverXVars {
    double a = 0;
    double b = 0;
};

class CLVOneOverXMath : public CLVKneeMath {
public:
    static constexpr double kMinKnee = 0.01;
    static constexpr double kMaxKnee = 90;
    static constexpr double kTrackMargin = 0.125;

    CLVOneOverXMath();
    explicit CLVOneOverXMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // The knee, stored unchecked and without a rebuild.
    [[nodiscard]] double x0OneOverX() const { return knee_; }
    void setX0OneOverX(double knee) { knee_ = knee; }
    // The knee the curve is drawn with: at least the least the controls give.
    [[nodiscard]] double drawnKnee() const;
    // Whether the asymptote lies beyond the lower edge (this kind) or before the upper (its mirror).
    [[nodiscard]] virtual bool mirrorOneOverX() const { return true; }
    [[nodiscard]] OneOverXVars loadOneOverXVars(double width, double height) const;
    // The segment count for a knee: 24 below 0.1, 12 below 1, 6 below 10, else 3.
    [[nodiscard]] static Index segmentsForKnee(double knee);

    // Variable 1, "Knee:", within [0.01, 90].
    void setMathVariable1(double value) override;

    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // The handle's place on its track for a knee, and the curve's knee point (where D = sqrt(A)).
    [[nodiscard]] Point x0HandlePointWithX0(double knee) const;
    [[nodiscard]] Point controlRefCurveIntersectPoint() const;

protected:
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
    [[nodiscard]] Point kneeHandlePoint() const override { return x0HandlePointWithX0(knee_); }
    [[nodiscard]] Point kneeCurvePoint() const override { return controlRefCurveIntersectPoint(); }
    // From the least knee's place to the most's.
    [[nodiscard]] std::pair<Point, Point> kneeTrack() const override;
    [[nodiscard]] double kneeForDragTo(Point point) const override;
};

class CLVMirrorOneOverXMath : public CLVOneOverXMath {
public:
    CLVMirrorOneOverXMath() = default;
    explicit CLVMirrorOneOverXMath(const CLVGraphic &source) : CLVOneOverXMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirrorOneOverX() const override { return false; }
};

} // namespace velloran
