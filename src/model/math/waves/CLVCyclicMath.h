// CLVCyclicMath: the base of the periodic waves (the sine waves in CLVSineWave.h, the square,
// saw-tooth, triangle and pulse waves in CLVStraightWaves.h). A wave is a function curve whose
// curve repeats along the abscissa; this adds its period and phase, offers them to the details
// drawer as the shape's two variables ("Cycles:" and "Phase:"), drags them with two knobs (10 the
// phase, 11 the period), reports them to the tape, flips by giving a copy another phase instead of
// changing class, offers every point and segment of its path for snapping, and reports its length.
// It draws nothing itself: each wave builds its own path.
//
// The period p is the length of one cycle as a fraction of the frame's height (the frame holds
// 1/p cycles); the phase is in cycles and each wave says how it places the wave. Both are stored
// as read, unclamped; only the variables and the knobs clamp. A wave never draws more than
// kMaxWaveSegments segments, whatever its stored values ask: past that it draws at the bound.
#pragma once

#include "model/math/CLVMathRotRect.h"

namespace velloran {

class CLVCyclicMath : public CLVMathRotRect {
public:
    static constexpr Index kPhaseKnob = 10;
    static constexpr Index kPeriodKnob = 11;
    static constexpr double kDefaultPeriod = 0.2;
    static constexpr double kDefaultPhase = 0.5;
    // A cap of ours against hostile stored values, far above anything the controls give.
    static constexpr Index kMaxWaveSegments = 10000;

    CLVCyclicMath();
    explicit CLVCyclicMath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    // Plain stores: no clamp, no rebuild.
    [[nodiscard]] double periodCyclicMath() const { return period_; }
    void setPeriodCyclicMath(double period) { period_ = period; }
    [[nodiscard]] double phaseCyclicMath() const { return phase_; }
    void setPhaseCyclicMath(double phase) { phase_ = phase; }

    [[nodiscard]] virtual double minPeriod() const { return 0.002; }
    [[nodiscard]] virtual double maxPeriod() const { return 8; }
    [[nodiscard]] virtual double minPhase() const { return 0; }
    [[nodiscard]] virtual double maxPhase() const { return 1; }

    // Variable 1 is the cycle count 1/p, set by its absolute value within [1/maxPeriod,
    // 1/minPeriod]; variable 2 the phase within [minPhase, maxPhase].
    [[nodiscard]] double mathVariable1() const override;
    void setMathVariable1(double cycles) override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    [[nodiscard]] double mathVariable2() const override { return phase_; }
    void setMathVariable2(double phase) override;
    [[nodiscard]] std::optional<QString> titleVariable2() const override;
    // "###0.00" for the cycles, "###0.000" for the phase.
    [[nodiscard]] NumberFormatter variable1Formatter() const override;
    [[nodiscard]] NumberFormatter variable2Formatter() const override;

    // The phase a flipped copy takes so that it draws the mirror image: fmod(1/p - phase + 0.5, 1),
    // cut towards zero (negative only for less than half a cycle and a phase above 0.5 + 1/p).
    [[nodiscard]] virtual double flipPhase() const;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    // --- the knobs: the phase handle moves from knob 2 towards the centre as the phase grows;
    // the period handle from knob 7 (the shortest period) to the centre (the longest) ---------------
    [[nodiscard]] Point phaseHandlePoint() const;
    [[nodiscard]] Point periodHandlePoint() const;
    [[nodiscard]] Index nKnobs() const override { return CLVMathRotRect::nKnobs() + 2; }
    [[nodiscard]] Index maxKnobIndex() const override { return kPeriodKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;

    // The wave's path corners and segments, with the path's own fillet.
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    // A length, never an area.
    [[nodiscard]] bool hasContent(std::int32_t metric) override;
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 0; }
    [[nodiscard]] double metricForContent(std::int32_t metric) override;

    // --- the tape: the frame's knobs, then the period handle (cycles, 99332) and the phase handle
    // (99333), then the path, first hit in path order ------------------------------------------------
    void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags) override;
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;

    // --- snapping: the frame's guide points then every path point; every segment a line; the
    // path's vertices and midpoints -----------------------------------------------------------------
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    [[nodiscard]] Index nSnappingLines() const override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingPoints() const override { return midPointOpenNSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointOpenSnappingPointAtIndex(index);
    }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
    // The stored period and phase of a dictionary, the defaults where a key is missing.
    [[nodiscard]] static double storedPeriod(const PlistDictionary &propertyList);
    [[nodiscard]] static double storedPhase(const PlistDictionary &propertyList);
    // A count of path elements as a read's budget takes it, saturating.
    [[nodiscard]] static std::uint64_t budgetCount(double count);

protected:
    // The frame's middle line along the abscissa, where a wave that cannot be drawn lies.
    [[nodiscard]] std::pair<Point, Point> fallbackLineEnds() const override;
    void prepareMirroredTwin(CLVMathRotRect &twin) const override;
    // The cyclic tape query; the sine waves measure a point on the path as an amplitude instead
    // of leaving it as the path test found it.
    [[nodiscard]] std::optional<Point> cyclicTapeQuery(Point point, TapeMarkInfo *markInfo, double radius,
                                                       std::int64_t *found, std::uint64_t flags);
    [[nodiscard]] Point ownKnobPoint(Index knob) const;
    // The knife cut the sine and triangle waves share: two copies split where the knife's cut
    // point falls on the middle line, each keeping the wavelength, with phases that continue
    // each other: about each piece's centre, or from each piece's start (phaseFromStart). A piece
    // under half a cycle is replaced by the path's own cut when that answers two pieces; a cut the
    // frame cannot take is the path's own.
    [[nodiscard]] GraphicList waveKnifeCut(CLVGraphic &knife, bool phaseFromStart);

private:
    Index resizeWithPeriodKnob(Point &vector, std::uint64_t modifierFlags);
    Index resizeWithPhaseKnob(Point &vector, std::uint64_t modifierFlags);
    [[nodiscard]] bool handleTapePoint(Point point, double radius, Point *at, TapeMarkInfo *markInfo,
                                       std::int64_t *found) const;

    double period_ = kDefaultPeriod;
    double phase_ = kDefaultPhase;
};

} // namespace velloran
