/*
 * Lays the square, saw-tooth, triangle and pulse waves as chains of straight lines. A rebuild
 * empties the shared path, settles period and phase against the frame, and hands them to the
 * layWave of the wave at hand, which walks from u = -h/2 to u = h/2 through a WaveLayer. The
 * period is a fraction of the height, so period * h is the length of one cycle. Each wave's class
 * record also carries an element estimate worked out from a stored property list alone, before an
 * object has to exist.
 */
#include "model/math/waves/CLVStraightWaves.h"

#include "geometry/PathQueries.h"
#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The callback is a plain function pointer, so the lambdas passed in must capture nothing.
template <class Kind>
CLVGraphicClass straightWaveClass(const char *name, const char *menuNameKey,
                                  std::uint64_t (*elements)(const PlistDictionary &))
{
    CLVGraphicClass graphicClass = mathCurveGraphicClass<Kind>(name, CLVCyclicMath::staticGraphicClass(), menuNameKey);
    graphicClass.storedPathElements = elements;
    return graphicClass;
}

// The corners of a wave in the function frame (u along the height, v across the width), laid
// with lineTo; the own point of (u, v) is (-v, u).
class WaveLayer {
public:
    // Keeps a reference to the path, so the path must outlive the layer. The tolerance scales with
    // the height: for h = 100 the end is 50 and an abscissa within 1e-7 of it counts as 50.
    WaveLayer(BezierPath &path, double h) : path_(path), end_(h / 2), snap_(std::abs(h) * 1e-9) {}
    void move(double u, double v) { path_.moveTo({-v, u}); }
    void line(double u, double v) { path_.lineTo({-v, u}); }
    // The frame's end, and an abscissa within rounding of it taken as on it.
    [[nodiscard]] double end() const { return end_; }
    // Without this, a corner that rounding puts just short of the end would be followed by a
    // sliver of another run, and one just past it would lose its closing edge.
    [[nodiscard]] double snapped(double u) const { return std::abs(u - end_) <= snap_ ? end_ : u; }

private:
    BezierPath &path_;
    double end_;
    double snap_;
};

} // namespace

// --- common to the four ----------------------------------------------------------------------------

Rect CLVStraightWave::preciseBounds() const
{
    return path().isEmpty() ? Rect{} : path().bounds();
}

// Rebuilds in place and returns the graphic's own path, so the earlier elements are gone after the
// call.
BezierPath &CLVStraightWave::masterRotatedRectPath()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // A stored period too short for the bound draws at the bound; one of no length, or a frame
    // of no height, draws the middle line.
    const double period = std::max(std::abs(periodCyclicMath()), elementsPerCycle() / double(kMaxWaveSegments));
    // The tests are written as !(x > 0) so that NaN lands here too, as does a product that
    // underflows to zero.
    if (!(h > 0) || !std::isfinite(w) || !std::isfinite(h) || !(period * h > 0)) {
        const auto [start, end] = fallbackLineEnds();
        p.moveTo(ownOfFunction(start.x, start.y));
        p.lineTo(ownOfFunction(end.x, end.y));
        return p;
    }
    // The raised period keeps this near kMaxWaveSegments at most. The 4 leaves room for the
    // opening point and the pieces cut at the frame's ends.
    p.reserveElements(Index(elementsPerCycle() / period) + 4, Index(elementsPerCycle() / period) + 4);
    // Every phase the controls and the flips give lies within a cycle of [0, 1]; a stored one far
    // outside would lay its first piece, and count its runs, from far beyond the frame.
    layWave(p, period, std::clamp(phaseCyclicMath(), -1.0, 2.0), w, h);
    return p;
}

std::uint64_t CLVStraightWave::storedStraightElements(const PlistDictionary &propertyList, double elementsPerCycle)
{
    // Takes the stored period as it is, without the lower bound used for drawing. The count per
    // cycle is a parameter because a static function has no wave to ask for elementsPerCycle().
    const double period = std::abs(storedPeriod(propertyList));
    return budgetCount(period > 0 ? elementsPerCycle / period + 4 : 4);
}

// --- the square wave -----------------------------------------------------------------------------------

const CLVGraphicClass &CLVSquareWave::staticGraphicClass()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const CLVGraphicClass graphicClass = straightWaveClass<CLVSquareWave>(
        "CLVSquareWave", "Square Wave", [](const PlistDictionary &propertyList) {
            return storedStraightElements(propertyList, 4);
        });
    return graphicClass;
}

const CLVGraphicClass &CLVSquareWave::graphicClass() const
{
    return staticGraphicClass();
}

// With h = 100, period 0.5 and phase 0.25, a run is 25 long. The path starts low at -50, goes to
// -37.5, rises, and then changes level at -12.5, 12.5 and 37.5 before a last piece is cut at 50.
void CLVSquareWave::layWave(BezierPath &path, double period, double phase, double w, double h) const
{
    WaveLayer wave(path, h);
    const double u0 = -h / 2;
    const double high = w / 2;
    const double low = -w / 2;
    const double run = period * h / 2;
    double u = u0;
    double level = high;
    if (phase == 0 || phase == 0.5) {
        wave.move(u0, high);
    } else if (phase < 0.5) {
        wave.move(u0, low);
        u = u0 + phase * period * h;
        level = low;
        if (u > wave.end()) {
            wave.line(wave.end(), low);
            return;
        }
        wave.line(u, low);
    } else if (phase < 1) {
        wave.move(u0, high);
        u = u0 + (phase - 0.5) * period * h;
        if (u > wave.end()) {
            wave.line(wave.end(), high);
            return;
        }
        wave.line(u, high);
    } else {
        wave.move(u0, low);
        level = low;
    }
    // An edge, then runs and edges to the end.
    level = -level;
    wave.line(u, level);
    // Corners are computed as multiples from this fixed start, not by repeated addition, so
    // rounding does not build up over many cycles.
    const double from = u;
    for (Index k = 1; u < wave.end(); ++k) {
        u = wave.snapped(from + double(k) * run);
        if (u > wave.end()) {
            wave.line(wave.end(), level);
            break;
        }
        wave.line(u, level);
        // The edge is laid after the run even when the run ends exactly on the frame's end, so
        // such a wave closes with a vertical line.
        level = -level;
        wave.line(u, level);
    }
}

// --- the saw-tooth wave -----------------------------------------------------------------------------------

const CLVGraphicClass &CLVSawToothWave::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = straightWaveClass<CLVSawToothWave>(
        "CLVSawToothWave", "Saw Tooth Wave", [](const PlistDictionary &propertyList) {
            return storedStraightElements(propertyList, 2);
        });
    return graphicClass;
}

const CLVGraphicClass &CLVSawToothWave::graphicClass() const
{
    return staticGraphicClass();
}

// Each cycle is a ramp from low to high and a vertical drop. With w = 40, h = 100, period 0.5 and
// phase 0.25, the start is at v = -10, the crests are at -12.5 and 37.5, and the last ramp is cut
// at v = -10.
void CLVSawToothWave::layWave(BezierPath &path, double period, double phase, double w, double h) const
{
    WaveLayer wave(path, h);
    const double u0 = -h / 2;
    const double high = w / 2;
    const double low = -w / 2;
    const double cycle = period * h;
    double u = u0;
    if (phase > 0 && phase < 1) {
        wave.move(u0, phase * w - w / 2);
        u = wave.snapped(u0 + (1 - phase) * cycle);
        if (u > wave.end()) {
            // Less than the first ramp fits: it is cut at the frame's end.
            wave.line(wave.end(), high - ((u - wave.end()) / cycle) * w);
            return;
        }
        wave.line(u, high);
        wave.line(u, low);
    } else if (phase >= 1) {
        wave.move(u0, high);
        wave.line(u0, low);
    } else {
        wave.move(u0, low);
    }
    const double from = u;
    for (Index k = 1; u < wave.end(); ++k) {
        u = wave.snapped(from + double(k) * cycle);
        if (u <= wave.end()) {
            wave.line(u, high);
            wave.line(u, low);
        } else {
            // Goes back down the slope from the crest that would lie beyond the frame: a crest at
            // 87.5 overshoots by 37.5 of a 50 cycle, so v = 20 - 0.75 * 40 = -10.
            wave.line(wave.end(), high - ((u - wave.end()) / cycle) * w);
            break;
        }
    }
}

// For a phase below 1, elements 2 and 3 are a foot and the crest after it. Five elements guarantee
// that this ramp is whole; a shorter path gives its first piece instead.
void CLVSawToothWave::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const BezierPath &drawn = path();
    if (index == 1) {
        *a = ownKnobPoint(4), *b = ownKnobPoint(5);
    } else if (index == 2 && drawn.elementCount() >= 5) {
        *a = pointAtBezierIndex(drawn, 2), *b = pointAtBezierIndex(drawn, 3);
    } else if (index == 2 && drawn.elementCount() >= 2) {
        *a = pointAtBezierIndex(drawn, 0), *b = pointAtBezierIndex(drawn, 1);
    } else {
        *a = ownKnobPoint(2), *b = ownKnobPoint(7);
    }
}

// --- the triangle wave -------------------------------------------------------------------------------------

const CLVGraphicClass &CLVTriangleWave::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = straightWaveClass<CLVTriangleWave>(
        "CLVTriangleWave", "Triangle Wave", [](const PlistDictionary &propertyList) {
            return storedStraightElements(propertyList, 2);
        });
    return graphicClass;
}

const CLVGraphicClass &CLVTriangleWave::graphicClass() const
{
    return staticGraphicClass();
}

// With w = 40, h = 100, period 0.5 and phase 0.25, the path starts at v = 0 on the way up, peaks
// at -37.5 and turns every 25 after that, ending at v = 0 when the flank from 37.5 is cut at 50.
void CLVTriangleWave::layWave(BezierPath &path, double period, double phase, double w, double h) const
{
    WaveLayer wave(path, h);
    const double u0 = -h / 2;
    const double high = w / 2;
    const double low = -w / 2;
    const double flank = period * h / 2;
    double u = u0;
    double level = low;
    if (phase == 0 || phase == 1) {
        wave.move(u0, low);
    } else if (phase < 0.5) {
        // On a rising flank (a negative phase, which a flip can give, too).
        wave.move(u0, 2 * phase * w - w / 2);
        u = u0 + (0.5 - phase) * period * h;
        level = high;
    } else {
        // On a falling flank (a phase above 1 too).
        wave.move(u0, w / 2 - 2 * (phase - 0.5) * w);
        u = u0 + (1 - phase) * period * h;
    }
    if (u != u0) {
        u = wave.snapped(u);
        if (u > wave.end()) {
            // Here level is the corner being approached, so the overshoot is taken back from that
            // corner.
            const double o = ((u - wave.end()) / flank) * w;
            wave.line(wave.end(), level == high ? w / 2 - o : o - w / 2);
            return;
        }
        wave.line(u, level);
    }
    const double from = u;
    for (Index k = 1; u < wave.end(); ++k) {
        u = wave.snapped(from + double(k) * flank);
        if (u <= wave.end()) {
            level = -level;
            wave.line(u, level);
        } else {
            // Here level is still the corner just left, because it changes sign only when a corner
            // is laid. The two formulas are therefore swapped against the first flank's.
            const double o = ((u - wave.end()) / flank) * w;
            wave.line(wave.end(), level == high ? o - w / 2 : w / 2 - o);
            break;
        }
    }
}

// The wave spans 1 / period cycles, so the mirrored start is the negated phase at the far end,
// brought into [0, 1). Period 0.4 and phase 0.25 give -(0.25 + 2.5) = -2.75, which wraps to 0.25.
double CLVTriangleWave::flipPhase() const
{
    const double period = periodCyclicMath();
    const double flipped = -(phaseCyclicMath() + (period != 0 ? 1 / period : 0));
    if (!std::isfinite(flipped))
        return phaseCyclicMath();
    // A tiny negative value can round up to exactly 1 when its floor of -1 is subtracted, hence
    // the check that follows.
    const double wrapped = flipped - std::floor(flipped);
    return wrapped >= 1 ? 0 : wrapped;
}

void CLVTriangleWave::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const BezierPath &drawn = path();
    const Index n = drawn.elementCount();
    if (index == 1) {
        *a = ownKnobPoint(4), *b = ownKnobPoint(5);
    } else if (index == 2 && n >= 4) {
        *a = pointAtBezierIndex(drawn, 2), *b = pointAtBezierIndex(drawn, 3);
    } else if (index == 2 && n >= 2) {
        *a = pointAtBezierIndex(drawn, 0), *b = pointAtBezierIndex(drawn, 1);
    } else if (index == 3 && n >= 5) {
        *a = pointAtBezierIndex(drawn, 3), *b = pointAtBezierIndex(drawn, 4);
    } else if (index == 3 && n >= 3) {
        *a = pointAtBezierIndex(drawn, 1), *b = pointAtBezierIndex(drawn, 2);
    } else {
        *a = ownKnobPoint(2), *b = ownKnobPoint(7);
    }
}

// --- the pulse wave ------------------------------------------------------------------------------------------

CLVPulseWave::CLVPulseWave()
{
    setPhaseCyclicMath(kDefaultPulsePhase);
}

CLVPulseWave::CLVPulseWave(const CLVGraphic &source) : CLVStraightWave(source)
{
    // Overrides whatever phase the base constructor left, since here the phase sets the pulse's
    // width and not a shift.
    setPhaseCyclicMath(kDefaultPulsePhase);
}

const CLVGraphicClass &CLVPulseWave::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = straightWaveClass<CLVPulseWave>(
        "CLVPulseWave", "Pulse Wave", [](const PlistDictionary &propertyList) {
            return storedStraightElements(propertyList, 8);
        });
    return graphicClass;
}

const CLVGraphicClass &CLVPulseWave::graphicClass() const
{
    return staticGraphicClass();
}

// One period holds two pulses, each with four lines, which is why the estimate above uses 8. With
// h = 100, period 0.5 and phase 0.2, pulses start every 25 from -50 and stay high for 5.
void CLVPulseWave::layWave(BezierPath &path, double period, double phase, double w, double h) const
{
    WaveLayer wave(path, h);
    const double u0 = -h / 2;
    const double high = w / 2;
    const double low = -w / 2;
    const double repeat = period * h / 2;
    const double pulse = phase * repeat;
    wave.move(u0, low);
    double u = u0;
    for (Index k = 1; u < wave.end(); ++k) {
        wave.line(u, high);
        const double u2 = wave.snapped(u + pulse);
        if (u2 > wave.end()) {
            wave.line(wave.end(), high);
            return;
        }
        wave.line(u2, high);
        wave.line(u2, low);
        // The next rise is measured from the frame's start, not from the pulse's end, so the
        // spacing does not depend on the pulse's width. A rise that falls exactly on the end stops
        // the loop with the path low.
        const double u3 = wave.snapped(u0 + double(k) * repeat);
        if (u3 > wave.end()) {
            wave.line(wave.end(), low);
            return;
        }
        wave.line(u3, low);
        u = u3;
    }
}

} // namespace velloran
