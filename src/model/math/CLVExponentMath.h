// The exponential curves: from one corner of the frame the curve runs nearly straight along an
// asymptote beyond the left edge and then bends, at the knee, towards the opposite corner. The
// knee s (a fraction of the width, within [0.5001, 1.1]) sets how far the asymptote lies; knob
// 10 slides it along the middle line from the centre (least) to knob 2 (most). The mirror draws
// the curve turned over across the base line.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

struct ExpVars {
    double a = 0;
    double u0 = 0;
    double c = 0;
    double k = 0;
    bool mirror = false;
};

class CLVExponentMath : public CLVMathRotRect {
public:
    static constexpr Index kKneeKnob = 10;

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
    [[nodiscard]] double yShiftExpMath() const { return yShift_; }
    void setYShiftExpMath(double knee);
    [[nodiscard]] virtual bool mirrorExp() const { return false; }
    [[nodiscard]] ExpVars loadExpVars(double width, double height) const;

    // Variable 1, "Knee:".
    [[nodiscard]] double mathVariable1() const override { return yShift_; }
    void setMathVariable1(double value) override { setYShiftExpMath(value); }
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }

    BezierPath &masterRotatedRectPath() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // The knee handle on the middle line, and where the curve crosses that line.
    [[nodiscard]] virtual Point yShiftHandlePoint() const;
    [[nodiscard]] virtual Point yShiftCurveIntersectPoint() const;
    [[nodiscard]] Index nKnobs() const override { return 10; }
    [[nodiscard]] Index maxKnobIndex() const override { return 10; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    // Amplitudes are measured from the right edge (knobs 3 to 8).
    [[nodiscard]] Point tapeMarkBaseLineStart() const override;
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;

private:
    Index resizeWithYShiftKnob(Point &vector);

    double yShift_ = 0.55;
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
