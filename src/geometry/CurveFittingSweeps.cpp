/*
 * Tunes one control point, or the two around a joint, by trying evenly spaced positions and
 * keeping the one with the lowest mean distance to the trail. The four single-control functions
 * work out the arm's length and direction once, then hand sweepControl a callback that turns a
 * step number into a point. Candidates are written straight into the CLVFitError's own segment,
 * because fitError scores whatever that segment holds at the time. The trail samples must
 * therefore be constructed before the first score, and the winner written back after the last.
 */
#include "geometry/CurveFittingSweeps.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CurveFittingError.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Where on the trail each parameter is judged: the stretch its control shapes most.
struct FitSweepWindow {
    // Fractions of the covered length; samples begin at start and stay below end, so a window
    // yields none unless start is below end.
    double start;
    double end;
};
constexpr FitSweepWindow kLength1Samples{0.2, 0.6};
constexpr FitSweepWindow kLength2Samples{0.3, 0.7};
constexpr FitSweepWindow kAngle1Samples{0.1, 0.4};
constexpr FitSweepWindow kAngle2Samples{0.6, 0.9};
constexpr FitSweepWindow kSharedBackSamples{0.65, 0.925};
constexpr FitSweepWindow kSharedUpSamples{0.08, 0.45};

Point sweepPolarPoint(Point origin, double length, double angle)
{
    return {origin.x + length * std::cos(angle), origin.y + length * std::sin(angle)};
}

void markSwept(CLVBezSegment &segment)
{
    segment.clearSegment();
    segment.setCurved(true);
    segment.setSegValid(true);
}

// The candidate value of step i: the low end of the window plus i steps of range / steps.
double sweepOffset(double range, int steps, int i)
{
    // With range 0.65 and 20 steps, i = 0 gives -0.325, i = 10 gives 0 and i = 20 gives 0.325. An
    // odd step count never lands on 0, so the current value is then not among the candidates.
    return -range / 2 + double(i) * range / double(steps);
}

// The sweep of one control point: `place(i)` puts candidate i into the segment.
template <typename Place>
void sweepControl(CLVFitError &fitError, FitSweepWindow window, int steps, bool control1, Place place)
{
    CLVBezSegment &segment = fitError.bezSeg();
    const Point before = control1 ? segment.control1() : segment.control2();
    const auto restore = [&](Point p) { control1 ? segment.setControl1(p) : segment.setControl2(p); };
    // Zero or negative counts become one step, which avoids dividing by zero and still scores both
    // ends of the window.
    steps = std::max(steps, 1);
    fitError.constructTrailPointsStartRange(window.start, window.end);
    Point best = before;
    double bestError = 0;
    for (int i = 0; i <= steps; ++i) {
        restore(place(i));
        const double error = fitError.fitError();
        if (i == 0) {
            // The negated test also catches not a number, which fitError returns without samples.
            // The low end of the window is judged here, not the control as it stood before the
            // sweep.
            if (!(error > 0)) {
                restore(before);
                return;
            }
            bestError = error;
            best = control1 ? segment.control1() : segment.control2();
        } else if (error < bestError) {
            bestError = error;
            best = control1 ? segment.control1() : segment.control2();
        }
    }
    // The loop leaves the high-end candidate in the segment, so the winner has to be written
    // again.
    restore(best);
    markSwept(segment);
}

} // namespace

void sweepLengthControl1(double range, int steps, CLVFitError &fitError)
{
    const CLVBezSegment &segment = fitError.bezSeg();
    const Point start = segment.start();
    // Measured before the sweep: reading the arm inside the callback would start from the previous
    // candidate and let the offsets pile up.
    const double length = distanceBetweenPoints(start, segment.control1());
    const double direction = angleBetweenPoints(start, segment.control1());
    sweepControl(fitError, kLength1Samples, steps, true, [&](int i) {
        // The callback sees the caller's step count, not the copy sweepControl raises to one, so
        // it applies the same minimum. Range 0.65 scales the arm from 0.675 to 1.325 times its
        // length; a range below 2 keeps the factor positive.
        return sweepPolarPoint(start, length * (1 + sweepOffset(range, std::max(steps, 1), i)), direction);
    });
}

void sweepLengthControl2(double range, int steps, CLVFitError &fitError)
{
    const CLVBezSegment &segment = fitError.bezSeg();
    const Point end = segment.end();
    const double length = distanceBetweenPoints(end, segment.control2());
    const double direction = angleBetweenPoints(end, segment.control2());
    sweepControl(fitError, kLength2Samples, steps, false, [&](int i) {
        return sweepPolarPoint(end, length * (1 + sweepOffset(range, std::max(steps, 1), i)), direction);
    });
}

void sweepAngleControl1(double range, int steps, CLVFitError &fitError)
{
    const CLVBezSegment &segment = fitError.bezSeg();
    const Point start = segment.start();
    const double length = distanceBetweenPoints(start, segment.control1());
    const double direction = angleBetweenPoints(start, segment.control1());
    sweepControl(fitError, kAngle1Samples, steps, true, [&](int i) {
        // The offset is added in radians: range pi with 20 steps swings the arm from a quarter
        // turn below its direction to a quarter turn above, 9 degrees at a time.
        return sweepPolarPoint(start, length, normalizeAngle(direction + sweepOffset(range, std::max(steps, 1), i)));
    });
}

void sweepAngleControl2(double range, int steps, CLVFitError &fitError)
{
    const CLVBezSegment &segment = fitError.bezSeg();
    const Point end = segment.end();
    const double length = distanceBetweenPoints(end, segment.control2());
    const double direction = angleBetweenPoints(end, segment.control2());
    sweepControl(fitError, kAngle2Samples, steps, false, [&](int i) {
        return sweepPolarPoint(end, length, normalizeAngle(direction + sweepOffset(range, std::max(steps, 1), i)));
    });
}

void sweepSharedAngle(double range, int steps, CLVFitError &back, CLVFitError &up)
{
    CLVBezSegment &backSegment = back.bezSeg();
    CLVBezSegment &upSegment = up.bezSeg();
    const Point backBefore = backSegment.control2();
    const Point upBefore = upSegment.control1();
    const Point joint = backSegment.end();
    const double backLength = distanceBetweenPoints(joint, backBefore);
    const double upLength = distanceBetweenPoints(upSegment.start(), upBefore);
    const double phi = angleBetweenPoints(joint, backBefore);
    steps = std::max(steps, 1);
    back.constructTrailPointsStartRange(kSharedBackSamples.start, kSharedBackSamples.end);
    up.constructTrailPointsStartRange(kSharedUpSamples.start, kSharedUpSamples.end);
    double bestAngle = phi;
    double bestError = 0;
    for (int i = 0; i <= steps; ++i) {
        const double angle = normalizeAngle(phi + sweepOffset(range, steps, i));
        backSegment.setControl2(sweepPolarPoint(joint, backLength, angle));
        // A back arm at 30 degrees puts the up arm at 210. The up arm's earlier direction plays no
        // part; only its length is kept.
        upSegment.setControl1(sweepPolarPoint(upSegment.start(), upLength, normalizeAngle(angle + kPi)));
        const double backError = back.fitError();
        const double upError = up.fitError();
        if (i == 0) {
            if (!(backError > 0) || !(upError > 0)) {
                backSegment.setControl2(backBefore);
                upSegment.setControl1(upBefore);
                return;
            }
            bestError = backError + upError;
            bestAngle = angle;
        } else if (backError + upError < bestError) {
            bestError = backError + upError;
            bestAngle = angle;
        }
    }
    // Both controls are rebuilt from the one winning angle, since the segments still hold the last
    // candidate tried.
    backSegment.setControl2(sweepPolarPoint(joint, backLength, bestAngle));
    upSegment.setControl1(sweepPolarPoint(upSegment.start(), upLength, normalizeAngle(bestAngle + kPi)));
    markSwept(backSegment);
    markSwept(upSegment);
}

} // namespace velloran
