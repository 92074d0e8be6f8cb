// The bell curves: a normal distribution (Gaussian) and a Lorentzian whose peak touches the left
// edge at abscissa -s h/2 and whose tails run towards the right edge. Sigma sets the bell's width,
// the shift s slides the peak; knobs 10 and 11 sit on the half-height points (the full width at
// half maximum between them), knob 12 on the peak. The segment count follows sigma at every
// rebuild, up to 10,000; a stored sigma below the least the controls give is drawn at that least.
#pragma once

#include "model/math/CLVSigmaShiftMath.h"

namespace velloran {

class CLVGaussianMath : public CLVSigmaShiftMath {
public:
    CLVGaussianMath();
    explicit CLVGaussianMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // Stored unchecked and without a rebuild.
    [[nodiscard]] double sigmaMaxGaussianMath() const { return sigma_; }
    void setSigmaMaxGaussianMath(double sigma) { sigma_ = sigma; }
    [[nodiscard]] double shiftGaussianMath() const { return shift_; }
    void setShiftGaussianMath(double shift) { shift_ = shift; }
    // The sigma the curve is drawn with: at least 0.1.
    [[nodiscard]] double drawnSigma() const;

    // Variable 1, "Sigma:", within [0.1, 20].
    void setMathVariable1(double value) override;

    // The bell's value at abscissa u, and its full width at half maximum's coefficient.
    [[nodiscard]] virtual double bellValue(double u) const;
    [[nodiscard]] virtual double fwhmCoef() const;
    // The segment count a sigma asks for, before the bound.
    [[nodiscard]] virtual double segmentsForSigma(double sigma) const;
    // The abscissa distance from the peak to either half-height point.
    [[nodiscard]] double fullWidthHalfMax() const;

    BezierPath &masterRotatedRectPath() override;

    // The tape: X from the right edge, Y from the line across the frame through the peak, X as a
    // percentage of the full width at half maximum.
    [[nodiscard]] Point tapeMarkBaseLineStart() const override;
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override;
    [[nodiscard]] Point tapeMarkCenterLineStart() const override;
    [[nodiscard]] Point tapeMarkCenterLineEnd() const override;
    [[nodiscard]] double referenceBaseWidth() const override;

    // The curve's ends, the peak and the two half-height points.
    [[nodiscard]] Index nSnappingPoints() const override { return 5; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    // The segments a stored bell asks to build, from its sigma.
    [[nodiscard]] static std::uint64_t storedGaussianElements(const PlistDictionary &propertyList);
    [[nodiscard]] static std::uint64_t storedLorentzianElements(const PlistDictionary &propertyList);

protected:
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;
    void prepareMirroredTwin(CLVMathRotRect &twin) const override;
    // The half-height points: the full width at half maximum either side of the peak.
    [[nodiscard]] double sigmaKnobAbscissa(double side) const override;
    [[nodiscard]] double sigmaKnobCoefficient() const override { return fwhmCoef(); }

private:
    [[nodiscard]] Point ownKnob(Index knob) const;
};

class CLVLorentzianMath : public CLVGaussianMath {
public:
    CLVLorentzianMath() = default;
    explicit CLVLorentzianMath(const CLVGraphic &source) : CLVGaussianMath(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] double bellValue(double u) const override;
    [[nodiscard]] double fwhmCoef() const override;
    [[nodiscard]] double segmentsForSigma(double sigma) const override;
    // Offered, though every rebuild sets it from sigma again.
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
};

} // namespace velloran
