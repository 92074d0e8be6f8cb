// The knee knob the bending curves share: one value, the knee, that sets where the curve bends,
// on knob 10, with a control line from the knob to the curve and one along the knob's track. The
// tape reads the knob as half the knee and measures amplitudes from the right edge (knobs 3 to
// 8). A kind names its stored key and answers where the knob and its lines sit and what knee a
// drag to a point sets. Not a kind of its own: it has no class table entry.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

// What sets one bending kind's knee knob apart.
struct KneeKnob {
    const char *key;
    // A new curve's knee.
    double defaultKnee;
    Index themeColor;
    // Whether the knob is drawn before its control lines (and so under them).
    bool knobUnderLines;
};

class CLVKneeMath : public CLVMathRotRect {
public:
    static constexpr Index kKneeKnob = 10;

    // Variable 1, "Knee:".
    [[nodiscard]] double mathVariable1() const override { return knee_; }
    [[nodiscard]] std::optional<QString> titleVariable1() const override;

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
    explicit CLVKneeMath(const KneeKnob &knob);
    CLVKneeMath(const CLVGraphic &source, const KneeKnob &knob);

    // Where knob 10 sits for the current knee.
    [[nodiscard]] virtual Point kneeHandlePoint() const = 0;
    // The far end of the control line from the knob: where the curve bends.
    [[nodiscard]] virtual Point kneeCurvePoint() const = 0;
    // The ends of the line the knob slides along.
    [[nodiscard]] virtual std::pair<Point, Point> kneeTrack() const = 0;
    // The knee a drag of the knob to a point sets.
    [[nodiscard]] virtual double kneeForDragTo(Point point) const = 0;
    // Takes a stored knee: as read unless a kind keeps it within limits.
    virtual void loadKnee(double knee) { knee_ = knee; }

    // How far a point lies from the centre, as a fraction of the half height within [0, reach].
    [[nodiscard]] double radialKneeDrag(Point point, double reach) const;
    void takeKnee(const CLVKneeMath &source) { knee_ = source.knee_; }

    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;

    double knee_;

private:
    Index resizeWithKneeKnob(Point &vector);

    const KneeKnob *knob_;
};

} // namespace velloran
