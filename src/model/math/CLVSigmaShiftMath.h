// The knobs the peaked curves share: a sigma that sets the peak's width and a shift s that slides
// the peak along the abscissa to -s h/2. Knobs 10 and 11 sit either side of the peak on the
// frame's centre line, joined by a control line; knob 12 sits on the peak at the left edge. A
// kind names its stored keys and the drag's limits, and answers where its sigma knobs sit and
// what sigma a gap between them sets. Not a kind of its own: it has no class table entry.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

// What sets one peaked kind's knobs apart.
struct SigmaShiftKnobs {
    const char *shiftKey;
    const char *sigmaKey;
    // A new curve's sigma.
    double defaultSigma;
    // The sigma drag keeps the knobs this far apart, as fractions of the height.
    double leastKnobGap;
    double mostKnobGap;
    Index themeColor;
};

class CLVSigmaShiftMath : public CLVMathRotRect {
public:
    static constexpr Index kRightSigmaKnob = 10;
    static constexpr Index kLeftSigmaKnob = 11;
    static constexpr Index kShiftKnob = 12;
    static constexpr Index kMostSegments = 10000;

    // Variable 2, "Shift:", within [-1, 1].
    [[nodiscard]] double mathVariable1() const override { return sigma_; }
    [[nodiscard]] double mathVariable2() const override { return shift_; }
    void setMathVariable2(double value) override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    [[nodiscard]] std::optional<QString> titleVariable2() const override;

    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    [[nodiscard]] Point rightSigmaHandlePoint() const;
    [[nodiscard]] Point leftSigmaHandlePoint() const;
    [[nodiscard]] Point shiftHandlePoint() const;
    [[nodiscard]] Point shiftRefPoint() const;
    [[nodiscard]] Index nKnobs() const override { return 12; }
    [[nodiscard]] Index maxKnobIndex() const override { return 12; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // A narrow peak puts its sigma knobs far outside the frame.
    Rect generateSelectedBounds() override;

    // The base's guide points and the peak.
    [[nodiscard]] Index guidelinePoints() const override { return 7; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    explicit CLVSigmaShiftMath(const SigmaShiftKnobs &knobs);
    CLVSigmaShiftMath(const CLVGraphic &source, const SigmaShiftKnobs &knobs);

    // The abscissa of a sigma knob, side -1 for the right one and 1 for the left.
    [[nodiscard]] virtual double sigmaKnobAbscissa(double side) const = 0;
    // The sigma a gap g between the sigma knobs sets is this coefficient times h/2g.
    [[nodiscard]] virtual double sigmaKnobCoefficient() const = 0;

    // Takes the source's sigma and shift (copies and kind changes within one kind).
    void takeSigmaShift(const CLVSigmaShiftMath &source);
    // The twin's peak where this one's reads backwards.
    void mirrorShiftInto(CLVSigmaShiftMath &twin) const { twin.shift_ = -shift_; }
    // The tape's hit on the left sigma knob, the right one or the peak, in that order.
    bool sigmaShiftTapeHandleAt(Point point, double radius, Point *at, TapeMarkInfo *markInfo,
                                std::int64_t *found) const;
    // Across the frame at the peak.
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;

    // Stored unchecked and without a rebuild.
    double sigma_;
    double shift_ = 0;

private:
    Index resizeWithSigmaKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    Index resizeWithShiftKnob(Point &vector, std::uint64_t modifierFlags);

    const SigmaShiftKnobs *knobs_;
};

} // namespace velloran
