// The logarithm curves: y = ln x from the knee x = c to the X at which the curve fills its frame
// with equal scales on both axes, so that the logarithm is not stretched. "Logarithmic" has its
// knee end on the end edge (u = h/2), its mirror on the start edge. Knob 10 slides the knee along
// the middle line; a frame too thin either way draws its diagonal instead.
#pragma once

#include "model/math/CLVKneeMath.h"

namespace velloran {

struct LogVars {
    double s = 0;
    double m = 0;
    double off = 0;
    bool mirror = false;
    double h = 0;
};

class CLVLogMath : public CLVKneeMath {
public:
    static constexpr double kMinXShift = 0.001;

    CLVLogMath();
    explicit CLVLogMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // The knee, stored unchecked and without a rebuild.
    [[nodiscard]] double xShiftLogMath() const { return knee_; }
    void setXShiftLogMath(double knee) { knee_ = knee; }
    [[nodiscard]] double minXShift() const { return kMinXShift; }
    // h/w, or 1 for a frame 0.1 wide or less.
    [[nodiscard]] double maxXShift() const;
    // Whether the curve reads backwards along the abscissa (this kind) or not (its mirror).
    [[nodiscard]] virtual bool mirrorLog() const { return true; }

    // Variable 1, "Knee:", within [0.01, 10].
    void setMathVariable1(double value) override;
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }

    // The X > c at which the curve's own ratio (x - c) / (ln x - ln c) meets h/w: the bracket grown
    // tenfold at most 15 times (1 when it never passes), then false position to 0.0005.
    [[nodiscard]] static double xForWidth(double knee, double width, double height);
    [[nodiscard]] LogVars loadLogVars(double width, double height) const;
    // The least side for the other's size: 3 above 10, 0.3 above 1, 0.03 above 0.1, else 0.001.
    [[nodiscard]] static double minSideAllowed(double other);

    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    [[nodiscard]] Point xShiftHandlePoint() const;
    [[nodiscard]] Point xShiftCurveIntersectPoint() const;
    [[nodiscard]] Point controlLineEndPoint() const;

protected:
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
    [[nodiscard]] Point kneeHandlePoint() const override { return xShiftHandlePoint(); }
    [[nodiscard]] Point kneeCurvePoint() const override { return xShiftCurveIntersectPoint(); }
    // From the centre to the middle of the edge the knob moves towards.
    [[nodiscard]] std::pair<Point, Point> kneeTrack() const override;
    [[nodiscard]] double kneeForDragTo(Point point) const override;

private:
    // The knee the curve is drawn with: at least minXShift.
    [[nodiscard]] double drawnKnee() const;
    [[nodiscard]] double logValue(const LogVars &vars, double u) const;
};

class CLVMirrorLogMath : public CLVLogMath {
public:
    CLVMirrorLogMath() = default;
    explicit CLVMirrorLogMath(const CLVGraphic &source) : CLVLogMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirrorLog() const override { return false; }
};

} // namespace velloran
