// The sin(x)/x curve: a central peak on the left edge with decaying side lobes, its first troughs
// on the right edge. The sigma maximum S is the argument reached at the frame's ends (how many
// lobes show), the shift s slides the peak along the abscissa; knobs 10 and 11 sit 2h/S either
// side of the peak, knob 12 on it. The segment count is 3 S, at least 9 and at most 10,000. The
// tape measures heights from the curve's zero level.
#pragma once

#include "model/math/CLVSigmaShiftMath.h"

namespace velloran {

class CLVSinXOverXMath : public CLVSigmaShiftMath {
public:
    // Where sinc is 0, as a fraction of the width from the right edge, and the peak's height above it.
    static constexpr double kZeroLevel = 0.17505;
    static constexpr double kPeakAboveZero = 0.82495;

    CLVSinXOverXMath();
    explicit CLVSinXOverXMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // Stored unchecked and without a rebuild.
    [[nodiscard]] double sigmaMaxSinXOverXMath() const { return sigma_; }
    void setSigmaMaxSinXOverXMath(double sigma) { sigma_ = sigma; }
    [[nodiscard]] double shiftSinXOverXMath() const { return shift_; }
    void setShiftSinXOverXMath(double shift) { shift_ = shift; }

    // Variable 1, "Sigma:", unclamped; both variables "###0.0".
    void setMathVariable1(double value) override;
    [[nodiscard]] NumberFormatter variable1Formatter() const override;
    [[nodiscard]] NumberFormatter variable2Formatter() const override { return variable1Formatter(); }

    // sin(x)/x, by its series near 0.
    [[nodiscard]] static double sinc(double x);
    [[nodiscard]] double sincCurveValue(double u) const;
    [[nodiscard]] static Index segmentsForSigma(double sigma);
    // 2h/S: from the peak to either sigma knob along the abscissa.
    [[nodiscard]] double fullWidthHalfMax() const;

    BezierPath &masterRotatedRectPath() override;

    // The zero level's ends on the start and end edges.
    void tapeMarkBaselineReference(Point *start, Point *end) const;

    // The apex, its foot on the zero level, and the zero level's ends.
    [[nodiscard]] Index nSnappingPoints() const override { return 4; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    [[nodiscard]] static std::uint64_t storedSincElements(const PlistDictionary &propertyList);

protected:
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;
    void prepareMirroredTwin(CLVMathRotRect &twin) const override;
    // 2h/S either side of the peak: the frame's end when S leaves it unbounded.
    [[nodiscard]] double sigmaKnobAbscissa(double side) const override;
    [[nodiscard]] double sigmaKnobCoefficient() const override;
};

} // namespace velloran
