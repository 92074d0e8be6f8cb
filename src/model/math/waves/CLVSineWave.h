// The four smooth waves: the sine wave, the absolute sine wave (a train of arches), the cubed sine
// and the absolute sine to the fifth power ("Absolute Sine Cubed", as its menu has always said).
// With the period p, phase φ, width w and height h, the angle at abscissa u is
// θ(u) = 2π (u / (h p) - φ), measured from the frame's centre; θ is 1 where h or p is too small to
// make one.
//
// The sine and cubed sine swing about the middle line and are sampled evenly, their segment count
// per cycle (at least 8, 16 new); the absolute forms rest their cusps on the right edge (v = -w/2)
// and end a segment exactly on every cusp, their count per arch (at least 6). A smaller stored
// count is raised to the least when the path is built. A knife cut splits a wave into two of the
// same kind that continue each other; the tape reads a point on the curve as its amplitude.
#pragma once

#include "model/math/waves/CLVCyclicMath.h"

namespace velloran {

// What the curve functions read: the phase, the period (raised to 0.0002 when smaller), the
// width and the height.
struct SineVars {
    double phase = 0;
    double period = 0;
    double width = 0;
    double height = 0;
};

// The value of each wave at the abscissa; 0 without a record.
[[nodiscard]] double sineCurveValue(double u, const SineVars *vars);
[[nodiscard]] double absSineCurveValue(double u, const SineVars *vars);
[[nodiscard]] double sineCubedCurveValue(double u, const SineVars *vars);
[[nodiscard]] double absSineCubedCurveValue(double u, const SineVars *vars);

class CLVSineWave : public CLVCyclicMath {
public:
    enum class SineForm { Sine, AbsSine, SineCubed, AbsSineCubed };
    // The arches laid after the first cusp, at most.
    static constexpr Index kMaxArches = 5001;

    CLVSineWave();
    explicit CLVSineWave(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] virtual SineForm sineForm() const { return SineForm::Sine; }
    // The least segment count: per cycle for the sines, per arch for the absolute forms.
    [[nodiscard]] Index leastCubicSegments() const { return isArchForm() ? 6 : 8; }
    [[nodiscard]] bool isArchForm() const
    {
        return sineForm() == SineForm::AbsSine || sineForm() == SineForm::AbsSineCubed;
    }
    [[nodiscard]] SineVars loadSineVars(double width, double height) const;

    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    // 0.5 - φ, plus 1 when that is negative: the mirror image of the curve.
    [[nodiscard]] double flipPhase() const override;
    BezierPath &masterRotatedRectPath() override;

    // Two waves of the kind that draw the receiver's curve between them, split where the knife
    // crosses the middle line; a piece under half a cycle comes from the path's own cut.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;

    // The tape: the cyclic query, with the nearest point of the curve, and a point on the curve
    // farther from the base line than the pointer read as an amplitude (99334).
    void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags) override;
    [[nodiscard]] std::optional<Point> curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags) override;

    // Snapping: the ends, the centre and the ends of the base line; the frame's six lines; guide
    // points at every quarter cycle (the zeros, peaks and troughs).
    [[nodiscard]] Index nSnappingPoints() const override { return 5; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;

    // The segments a stored wave asks to build, for the read's budget.
    [[nodiscard]] static std::uint64_t storedSineElements(const PlistDictionary &propertyList, Index defaultSegments,
                                                          bool arches);

protected:
    // The knobs of the tape's base line: 2 and 7, or 3 and 8 for the absolute forms.
    [[nodiscard]] Index baseLineStartKnob() const { return isArchForm() ? 3 : 2; }
    [[nodiscard]] Index baseLineEndKnob() const { return isArchForm() ? 8 : 7; }

private:
    [[nodiscard]] double curveValue(double u, const SineVars &vars) const;
    // n segments evenly along the abscissa; the arches, each ending on a cusp.
    BezierPath &evenPath(Index n);
    BezierPath &archPath(Index perArch);
    // The first and fraction of the quarter-cycle guide points.
    [[nodiscard]] std::pair<double, double> quarterCycleStart() const;
};

class CLVAbsSineWave : public CLVSineWave {
public:
    CLVAbsSineWave();
    explicit CLVAbsSineWave(const CLVGraphic &source);
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] SineForm sineForm() const override { return SineForm::AbsSine; }
    [[nodiscard]] Point tapeMarkBaseLineStart() const override { return ownKnobPoint(3); }
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override { return ownKnobPoint(8); }
};

class CLVSineCubedWave : public CLVSineWave {
public:
    CLVSineCubedWave() = default;
    explicit CLVSineCubedWave(const CLVGraphic &source) : CLVSineWave(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] SineForm sineForm() const override { return SineForm::SineCubed; }
};

class CLVAbsSineCubedWave : public CLVSineWave {
public:
    CLVAbsSineCubedWave();
    explicit CLVAbsSineCubedWave(const CLVGraphic &source);
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] SineForm sineForm() const override { return SineForm::AbsSineCubed; }
    [[nodiscard]] Point tapeMarkBaseLineStart() const override { return ownKnobPoint(3); }
    [[nodiscard]] Point tapeMarkBaseLineEnd() const override { return ownKnobPoint(8); }
};

} // namespace velloran
