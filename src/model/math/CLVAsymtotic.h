// The limit curves: a function drawn over a stretch of its argument, from X Min at the upper edge
// (u = -h/2) to X Max at the lower edge, scaled so that it fills the frame: x^5, x^3, tan x,
// sinh x and tanh x, each with a mirrored twin that turns the curve over, and 1/(1 - x^2). Knobs
// 10 (X Min) and 11 (X Max) slide on the frame's middle line along the abscissa, and the details
// drawer types both limits. The stored limits are kept as read; a limit beyond the member's
// largest is drawn at it, so that a value outside the function's domain (the tangent at pi/2)
// never reaches the path.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

class CLVAsymtotic : public CLVMathRotRect {
public:
    static constexpr Index kXMinKnob = 10;
    static constexpr Index kXMaxKnob = 11;

    CLVAsymtotic();
    explicit CLVAsymtotic(const CLVGraphic &source) : CLVMathRotRect(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // X Min and X Max, stored unchecked and without a rebuild.
    [[nodiscard]] double leftLimitAsmytotic() const { return left_; }
    void setLeftLimitAsmytotic(double value) { left_ = value; }
    [[nodiscard]] double rightLimitAsmytotic() const { return right_; }
    void setRightLimitAsmytotic(double value) { right_ = value; }
    void storeLimits(double left, double right);

    // The member's function and constants.
    [[nodiscard]] virtual double asymtoticFunction(double x) const { return x; }
    [[nodiscard]] virtual double maxAsymtoticLimit() const { return 3; }
    [[nodiscard]] double minAsymtoticLimit() const { return 0; }
    [[nodiscard]] virtual double quantUnitAsymtotic() const { return 4; }
    // The mirrored twins exchange the values drawn on the two edges.
    [[nodiscard]] virtual bool mirroredAsymtotic() const { return false; }
    // The function's values drawn on the left edge (v = w/2) and the right edge (v = -w/2).
    [[nodiscard]] virtual std::pair<double, double> asymtoticValueEnds(double xMin, double xMax) const;
    // The limits the curve is drawn with: each within the member's largest.
    [[nodiscard]] double drawnLeftLimit() const;
    [[nodiscard]] double drawnRightLimit() const;
    // The value v drawn at abscissa u.
    [[nodiscard]] double asymtoticCurveValue(double u) const;
    // |max - min|, at least 0.1.
    [[nodiscard]] double limitControlRangeAsymtoticMath() const;
    [[nodiscard]] double refDistanceAsymtotic() const { return 0.45 * heightRotatedRect(); }

    // X Min (variable 1, "X Min:") within [-max, 0] and X Max (variable 2, "X Max:") within
    // [0, max], neither leaving both limits within 0.1 of zero; no rebuild.
    [[nodiscard]] double mathVariable1() const override { return left_; }
    void setMathVariable1(double value) override;
    [[nodiscard]] double mathVariable2() const override { return right_; }
    void setMathVariable2(double value) override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    [[nodiscard]] std::optional<QString> titleVariable2() const override;

    BezierPath &masterRotatedRectPath() override;

    // The handles: X Min from the middle of the upper edge, X Max from the middle of the lower.
    [[nodiscard]] Point leftLimitRefPoint() const;
    [[nodiscard]] Point rightLimitRefPoint() const;
    [[nodiscard]] Point leftLimitHandlePoint() const;
    [[nodiscard]] Point rightLimitHandlePoint() const;
    [[nodiscard]] Index nKnobs() const override { return 11; }
    [[nodiscard]] Index maxKnobIndex() const override { return 11; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    // The length of the drawn curve is its content.
    [[nodiscard]] bool hasContent(std::int32_t metric) override { return metric == 0; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 0; }
    [[nodiscard]] double metricForContent(std::int32_t metric) override;

    // The tape measures amplitudes from the right edge (knobs 3 to 8); the handles read both limits.
    [[nodiscard]] Point tapeMarkBaseLineStart() const override;
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;

private:
    Index resizeWithRightLimitKnob(Point &vector, std::uint64_t modifierFlags);
    Index resizeWithLeftLimitKnob(Point &vector, std::uint64_t modifierFlags);

    double left_ = -3;
    double right_ = 3;
};

// x^5 over [-2, 2], its limits up to 4.
class CLVXToFifthAsymtotic : public CLVAsymtotic {
public:
    CLVXToFifthAsymtotic();
    explicit CLVXToFifthAsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] double asymtoticFunction(double x) const override { return x * x * x * x * x; }
    [[nodiscard]] double maxAsymtoticLimit() const override { return 4; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
};

class CLVMirrorXToFifthAsymtotic : public CLVXToFifthAsymtotic {
public:
    CLVMirrorXToFifthAsymtotic() = default;
    explicit CLVMirrorXToFifthAsymtotic(const CLVGraphic &source) : CLVXToFifthAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirroredAsymtotic() const override { return true; }
};

// x^3 over [-2, 2] in five segments, its limits up to 6; a frame of almost no height takes a
// slope of 1,000,000.
class CLVXCubedsymtotic : public CLVAsymtotic {
public:
    CLVXCubedsymtotic();
    explicit CLVXCubedsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] double asymtoticFunction(double x) const override { return x * x * x; }
    [[nodiscard]] double maxAsymtoticLimit() const override { return 6; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    BezierPath &masterRotatedRectPath() override;
};

class CLVMirrorXCubedsymtotic : public CLVXCubedsymtotic {
public:
    CLVMirrorXCubedsymtotic() = default;
    explicit CLVMirrorXCubedsymtotic(const CLVGraphic &source) : CLVXCubedsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirroredAsymtotic() const override { return true; }
};

// tan x over [-arctan 3, arctan 3], its limits up to arctan 20, Shift steps of 1/(4 pi). The
// names read the other way round: this one is "Mirror Tangent".
class CLVTangentAsymtotic : public CLVAsymtotic {
public:
    CLVTangentAsymtotic();
    explicit CLVTangentAsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] double asymtoticFunction(double x) const override;
    [[nodiscard]] double maxAsymtoticLimit() const override;
    [[nodiscard]] double quantUnitAsymtotic() const override;
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
};

class CLVMirrorTangentAsymtotic : public CLVTangentAsymtotic {
public:
    CLVMirrorTangentAsymtotic() = default;
    explicit CLVMirrorTangentAsymtotic(const CLVGraphic &source) : CLVTangentAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirroredAsymtotic() const override { return true; }
};

// sinh x over [-2, 2], its limits up to 5.
class CLVSinHyperbolicAsymtotic : public CLVAsymtotic {
public:
    CLVSinHyperbolicAsymtotic();
    explicit CLVSinHyperbolicAsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] double asymtoticFunction(double x) const override;
    [[nodiscard]] double maxAsymtoticLimit() const override { return 5; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
};

class CLVMirrorSinHyperbolicAsymtotic : public CLVSinHyperbolicAsymtotic {
public:
    CLVMirrorSinHyperbolicAsymtotic() = default;
    explicit CLVMirrorSinHyperbolicAsymtotic(const CLVGraphic &source) : CLVSinHyperbolicAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirroredAsymtotic() const override { return true; }
};

// tanh x over [-2, 2], its limits up to 7; a flip keeps the drawn curve in place.
class CLVTanHyperbolicAsymtotic : public CLVAsymtotic {
public:
    CLVTanHyperbolicAsymtotic();
    explicit CLVTanHyperbolicAsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] double asymtoticFunction(double x) const override;
    [[nodiscard]] double maxAsymtoticLimit() const override { return 7; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
};

class CLVMirrorTanHyperbolicAsymtotic : public CLVTanHyperbolicAsymtotic {
public:
    CLVMirrorTanHyperbolicAsymtotic() = default;
    explicit CLVMirrorTanHyperbolicAsymtotic(const CLVGraphic &source) : CLVTanHyperbolicAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] const CLVGraphicClass &mirrorClassMathRotRect() const override;
    [[nodiscard]] bool mirroredAsymtotic() const override { return true; }
};

// 1/(1 - x^2) over [-0.8, 0.8], its limits up to 0.98: its lowest value 1 (x = 0) on the right
// edge, the limit of larger size reaching the left edge. A flip reads it backwards in its own
// class, the limits negated and exchanged.
class CLVOneOverOneMinusXSquaredAsymtotic : public CLVAsymtotic {
public:
    CLVOneOverOneMinusXSquaredAsymtotic();
    explicit CLVOneOverOneMinusXSquaredAsymtotic(const CLVGraphic &source) : CLVAsymtotic(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] double asymtoticFunction(double x) const override { return 1 / (1 - x * x); }
    [[nodiscard]] double maxAsymtoticLimit() const override { return 0.98; }
    [[nodiscard]] std::pair<double, double> asymtoticValueEnds(double xMin, double xMax) const override;
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    // Like the parabola's: the lowest point (knob 5), then knobs 1 and 6.
    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

protected:
    void prepareMirroredTwin(CLVMathRotRect &twin) const override;
};

} // namespace velloran
