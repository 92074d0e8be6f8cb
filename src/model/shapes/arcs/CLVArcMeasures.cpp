// What the details drawer reads of an arc besides its parameters: the sweep and its middle, the
// length along the stretched arc and the chord between its ends; and the two solvers that move
// the end angle until the length or the chord is a given one.
#include "model/shapes/arcs/CLVArc.h"

#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Simpson's rule over this many intervals a whole turn: the integrand is smooth and periodic, so
// an ellipse of axis ratio 1:33 (the smallest ratio an arc takes) is still measured to well under
// a millionth of its length.
constexpr int kArcLengthIntervals = 512;

// x into [0, period), the way the outline builder takes the sweep.
double positiveRemainder(double x, double period)
{
    const double remainder = std::fmod(x, period);
    return remainder < 0 ? remainder + period : remainder;
}

// Steps and limits of the end-angle search: a coarse walk, then false position inside a bracket
// or fine steps back from a walk that overshot the best it could reach.
constexpr double kLengthSolveStep = kTwoPi / 100;
constexpr int kLengthSolveWalkLimit = 100;
constexpr double kChordSolveStep = kTwoPi / 360;
constexpr int kChordSolveWalkLimit = 180;
constexpr int kSolveRefineLimit = 50;
// The widest sweep a trial takes: normalizeAngle takes an angle this close below a whole turn
// as 0.
constexpr double kArcSolveTurnMargin = 1e-4;
constexpr double kSolveFineStepDivisor = 25;

bool arcSolveSameSign(double a, double b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The offset from the starting end angle that brings the error (target minus measure, taken at
// an offset) within the tolerance, or the best the search reached; none when the arc already
// measures the target.
template <class Error>
std::optional<double> solvedEndOffset(const Error &errorAt, double step, int walkLimit, double tolerance)
{
    const double d0 = errorAt(0.0);
    if (!std::isfinite(d0) || std::abs(d0) <= tolerance)
        return std::nullopt;
    int trials = 1;
    double o = step;
    double d = errorAt(o);
    if (std::abs(d) <= tolerance)
        return o;
    if (arcSolveSameSign(d, d0) && std::abs(d) > std::abs(d0)) {
        // The wrong way: the measure grows away from the target as the end moves on.
        step = -step;
        o = step;
        d = errorAt(o);
        ++trials;
        if (std::abs(d) <= tolerance)
            return o;
    }
    double oPrev = 0;
    double dPrev = d0;
    while (arcSolveSameSign(d, dPrev) && std::abs(d) < std::abs(dPrev)) {
        if (trials > walkLimit)
            return o;
        oPrev = o;
        dPrev = d;
        o += step;
        d = errorAt(o);
        ++trials;
        if (std::abs(d) <= tolerance)
            return o;
    }
    if (trials >= walkLimit)
        return o;
    if ((d > 0 && dPrev < 0) || (d < 0 && dPrev > 0)) {
        // A bracket: false position, each new trial replacing the end of its own sign.
        double oA = oPrev, dA = dPrev, oB = o, dB = d;
        double last = o;
        for (int i = 0; i < kSolveRefineLimit; ++i) {
            if (dB == dA)
                break;
            const double next = oB - (oB - oA) / (dB - dA) * dB;
            const double dNext = errorAt(next);
            last = next;
            if (std::abs(dNext) <= tolerance)
                return next;
            if (arcSolveSameSign(dNext, dA)) {
                oA = next;
                dA = dNext;
            } else {
                oB = next;
                dB = dNext;
            }
        }
        return last;
    }
    if (d > 0 && dPrev > 0) {
        // The target lies beyond the walk's reach: step back finely towards the best angle.
        double best = o;
        double bestError = std::abs(d);
        for (int i = 1; i <= kSolveRefineLimit; ++i) {
            const double trial = o - i * step / kSolveFineStepDivisor;
            const double error = std::abs(errorAt(trial));
            if (!(error < bestError))
                break;
            best = trial;
            bestError = error;
        }
        return best;
    }
    return o;
}

} // namespace

double CLVArc::measureTolerance() const
{
    const double halfHandle = halfHandleWidth();
    return halfHandle > 1e-5 ? halfHandle * 1e-5 : 0.001;
}

template <class Measure>
void CLVArc::solveEndAngle(double requested, double step, int walkLimit, const Measure &measure)
{
    if (!arcNumbersFinite() || !std::isfinite(requested))
        return;
    const double tolerance = measureTolerance();
    const double target = std::max(tolerance, requested);
    const double startEnd = endAngle_;
    // Trials move the end by an offset but keep the sweep between nothing and just short of a
    // whole turn: wrapping through the start would make the measure jump from a full circle to
    // nothing, and a bracket across that jump would solve for neither.
    const double sweep = sweepAngleArc();
    const double direction = clockwise_ ? 1 : -1;
    const auto endAt = [&](double offset) {
        const double trialSweep = std::clamp(sweep + direction * offset, 0.0, kTwoPi - kArcSolveTurnMargin);
        return normalizeAngle(startAngle_ + direction * trialSweep);
    };
    const auto errorAt = [&](double offset) {
        endAngle_ = endAt(offset);
        return target - measure();
    };
    const std::optional<double> offset = solvedEndOffset(errorAt, step, walkLimit, tolerance);
    endAngle_ = offset ? endAt(*offset) : startEnd;
    bezCreate();
}

void CLVArc::setArcLength(double length)
{
    solveEndAngle(length, kLengthSolveStep, kLengthSolveWalkLimit, [this] { return arcLength(); });
}

void CLVArc::setChord(double chordLength)
{
    solveEndAngle(chordLength, kChordSolveStep, kChordSolveWalkLimit, [this] { return chord(); });
}

double CLVArc::sweepAngleArc() const
{
    // As the outline builder sweeps: a whole turn or more from start to end is one whole turn.
    const double difference = endAngle_ - startAngle_;
    if (!std::isfinite(difference))
        return 0;
    if (clockwise_)
        return difference >= kTwoPi ? kTwoPi : positiveRemainder(difference, kTwoPi);
    return difference <= -kTwoPi ? kTwoPi : positiveRemainder(-difference, kTwoPi);
}

double CLVArc::middleAngleArc() const
{
    const double half = sweepAngleArc() / 2;
    return normalizeAngle(clockwise_ ? startAngle_ + half : startAngle_ - half);
}

double CLVArc::arcLength() const
{
    const double sweep = sweepAngleArc();
    if (!std::isfinite(radius_) || sweep == 0)
        return 0;
    if (orientationTransform().isIdentity())
        return std::abs(radius_) * sweep;
    // The speed along the stretched circle at angle a is r * |(-ax sin a, ay cos a)|; the turn by
    // the orientation changes no length.
    const double direction = clockwise_ ? 1 : -1;
    const auto speed = [this, direction](double t) {
        const double angle = startAngle_ + direction * t;
        return std::hypot(axes_.x * std::sin(angle), axes_.y * std::cos(angle));
    };
    // As many intervals a turn for any sweep: a shorter arc needs fewer for the same precision.
    const int intervals = std::max(16, 2 * int(std::ceil(kArcLengthIntervals / 2 * sweep / kTwoPi)));
    const double step = sweep / intervals;
    double sum = speed(0) + speed(sweep);
    for (int i = 1; i < intervals; ++i)
        sum += (i % 2 ? 4 : 2) * speed(i * step);
    return std::abs(radius_) * sum * step / 3;
}

double CLVArc::chord() const
{
    const AffineTransform map = orientationTransform();
    const auto end = [this, &map](double angle) {
        return map.transformPoint({center_.x + radius_ * std::cos(angle), center_.y + radius_ * std::sin(angle)});
    };
    // A whole turn ends where it starts.
    if (sweepAngleArc() == kTwoPi)
        return 0;
    const Point from = end(startAngle_);
    const Point to = end(endAngle_);
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    return std::isfinite(distance) ? distance : 0;
}

} // namespace velloran
