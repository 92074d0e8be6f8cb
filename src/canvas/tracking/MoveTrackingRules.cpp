/*
 * Holds the arithmetic of dragging graphics: how autoscrolling speeds up, how a constrained move
 * snaps, and when a move counts as no move at all. autoscrollEdgeCode turns the pointer's place
 * into a code, and advanceAutoscrollTimer uses such a code to start, speed up, slow or stop the
 * timer. The functions keep no state of their own; the timer's state belongs to the caller.
 */
#include "canvas/tracking/MoveTrackingRules.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The bands inside the visible area's edges that scroll a drag, in points.
constexpr double kAutoscrollOuterBand = 8;
constexpr double kAutoscrollMiddleBand = 17;
constexpr double kAutoscrollInnerBand = 27;
constexpr std::uint64_t kQuickReleaseMilliseconds = 120;
constexpr std::uint64_t kShortHoldMilliseconds = 900;

AutoscrollTimerStep restartAutoscroll(double period)
{
    return {AutoscrollTimerStep::Action::Restart, period, period};
}

} // namespace

AutoscrollTimerStep advanceAutoscrollTimer(AutoscrollTimer &timer, int edgeCode, bool keyIsGuideLine)
{
    // Stop is answered once: the reset clears the running state, so further calls away from the
    // edges answer None.
    if (edgeCode == 0 || keyIsGuideLine) {
        const bool wasRunning = timer.running;
        timer = {};
        return {wasRunning ? AutoscrollTimerStep::Action::Stop : AutoscrollTimerStep::Action::None, 0, 0};
    }
    if (!timer.running) {
        timer.running = true;
        return {AutoscrollTimerStep::Action::Start, kAutoscrollSlowPeriodSeconds, kAutoscrollSlowPeriodSeconds};
    }
    AutoscrollTimerStep step{AutoscrollTimerStep::Action::None, 0, 0};
    // The counter rises by one per call after the start, so the middle rate begins at 12 and the
    // fast one at 22, unless the test below overrides it.
    if (timer.counter == 22)
        step = restartAutoscroll(kAutoscrollFastPeriodSeconds);
    else if (timer.counter == 12)
        step = restartAutoscroll(kAutoscrollMiddlePeriodSeconds);
    // The outer band keeps the slow rate: only nearer the edge do the ticks speed up.
    if (timer.counter != 12 && edgeCode >= 3 && edgeCode <= 6 && timer.counter >= 13) {
        // Codes 3 to 6 are the band farthest from the edge, 17 to 27 points in. The counter goes
        // to 0 and leaves this call as 1, so the climb to the faster rates begins again.
        step = restartAutoscroll(kAutoscrollSlowPeriodSeconds);
        timer.counter = 0;
    }
    ++timer.counter;
    return step;
}

double autoscrollMoveFraction(int counter)
{
    // Counters up to 3 give no movement, 4 to 8 give 0.01, 9 to 17 give 0.04 and higher ones 0.08.
    if (counter > 17)
        return 0.08;
    if (counter > 8)
        return 0.04;
    if (counter >= 4)
        return 0.01;
    return 0;
}

Point constrainMoveVector(Point vector, double halfHandleWidth)
{
    const double length = std::hypot(vector.x, vector.y);
    // Written as a negation so that a NaN length also returns the vector unchanged, as a zero one
    // does.
    if (!(length > 0))
        return vector;
    // Short vectors snap to quarter turns, longer ones to eighths. The length is kept, not
    // projected: (30, 20) has length 36.06 and angle 33.7 degrees, giving (36.06, 0) with quarter
    // turns and about (25.5, 25.5) with eighths.
    const double step = length < kShiftRightAngleReachHalfHandles * halfHandleWidth ? std::numbers::pi / 2
                                                                                    : std::numbers::pi / 4;
    const double angle = std::round(std::atan2(vector.y, vector.x) / step) * step;
    return {length * std::cos(angle), length * std::sin(angle)};
}

bool moveIsCancelled(std::uint64_t elapsedMilliseconds, Point referencePoint, Point currentReferencePoint,
                     double halfHandleWidth)
{
    if (elapsedMilliseconds < kQuickReleaseMilliseconds || currentReferencePoint == referencePoint)
        return true;
    const Point travel = currentReferencePoint - referencePoint;
    // From 120 to 899 milliseconds the travel must reach half a handle; from 900 on any travel
    // counts. With a half width of 4, a travel of 3 is cancelled at 500 milliseconds but kept at
    // 900.
    return elapsedMilliseconds < kShortHoldMilliseconds && std::hypot(travel.x, travel.y) < halfHandleWidth;
}

int autoscrollEdgeCode(Point pointer, const Rect &visible, const Rect &frameInset)
{
    if (!rectContainsPoint(visible, pointer))
        return 1;
    // A side can scroll only where the frame reaches beyond the visible area.
    const bool left = frameInset.minX() < visible.minX();
    const bool right = visible.maxX() < frameInset.maxX();
    const bool top = frameInset.minY() < visible.minY();
    const bool bottom = visible.maxY() < frameInset.maxY();
    if (!left && !right && !top && !bottom)
        return 0;
    if (rectContainsPoint(rectInset(visible, kAutoscrollInnerBand, kAutoscrollInnerBand), pointer))
        return 0;
    int band = 1;
    double inset = kAutoscrollInnerBand;
    if (!rectContainsPoint(rectInset(visible, kAutoscrollOuterBand, kAutoscrollOuterBand), pointer)) {
        band = 3;
        inset = kAutoscrollOuterBand;
    } else if (!rectContainsPoint(rectInset(visible, kAutoscrollMiddleBand, kAutoscrollMiddleBand), pointer)) {
        band = 2;
        inset = kAutoscrollMiddleBand;
    }
    const Rect inner = rectInset(visible, inset, inset);
    // Each band nearer the edge adds 4 to the side's code. A pointer 5 points inside a scrollable
    // right edge is in band 3 and gets 6 + 8 = 14. In a corner the horizontal side wins if it can
    // scroll.
    const int base = 4 * (band - 1);
    if (pointer.x < inner.minX() && left)
        return 3 + base;
    if (pointer.x > inner.maxX() && right)
        return 6 + base;
    if (pointer.y < inner.minY() && top)
        return 4 + base;
    if (pointer.y > inner.maxY() && bottom)
        return 5 + base;
    return 0;
}

} // namespace velloran
