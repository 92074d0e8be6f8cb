// The plain rules of a move of the selection, apart from the drag session that applies them: the
// autoscroll timer's schedule, the scroll fraction of a tick, the Shift constraint and when a
// move counts as cancelled. Times are milliseconds of the events' clock; lengths are view points.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

// A press held this long without moving opens the context menu; the menu's ticks follow each
// other at the autoscroll's slowest period.
inline constexpr double kPressAndHoldDelaySeconds = 1.1;
inline constexpr double kAutoscrollSlowPeriodSeconds = 0.12;
inline constexpr double kAutoscrollMiddlePeriodSeconds = 0.065;
inline constexpr double kAutoscrollFastPeriodSeconds = 0.03;
// The move starts once the reference point has gone this many half handle widths.
inline constexpr double kMoveStartThresholdHalfHandles = 0.25;
// Shift keeps to right angles within this many half handle widths, to 45 degrees beyond.
inline constexpr double kShiftRightAngleReachHalfHandles = 15;

// The autoscroll timer between the events of a move.
struct AutoscrollTimer {
    bool running = false;
    int counter = 0;
};

// What the timer does after each event of the move.
struct AutoscrollTimerStep {
    enum class Action { None, Start, Restart, Stop };
    Action action = Action::None;
    double delaySeconds = 0;
    double periodSeconds = 0;
};

// Advances the timer for an edge code: ticks run while the pointer is near an edge that scrolls
// (never for a guide line), faster the longer they run, and fall back to the slow period in the
// outer band (codes 3 to 6) once the counter reaches 13.
[[nodiscard]] AutoscrollTimerStep advanceAutoscrollTimer(AutoscrollTimer &timer, int edgeCode, bool keyIsGuideLine);

// The fraction of the visible area that a tick scrolls at the counter; 0 below 4 (no scroll).
[[nodiscard]] double autoscrollMoveFraction(int counter);

// The Shift constraint: the vector turned to the nearest right angle within 15 half handle widths
// of the start, else to the nearest 45 degrees, its length kept.
[[nodiscard]] Point constrainMoveVector(Point vector, double halfHandleWidth);

// A move undone at its end: released within 0.12 s, within 0.9 s less than a half handle width
// from the start, or back exactly at the start.
[[nodiscard]] bool moveIsCancelled(std::uint64_t elapsedMilliseconds, Point referencePoint, Point currentReferencePoint,
                                   double halfHandleWidth);

// The edge code of a pointer (in the coordinates of the visible area): 0 none, 1 outside the
// visible area, 3 to 14 the side and band. frameInset is the canvas frame inset by 8 points; a
// side scrolls only where it extends beyond the visible area.
[[nodiscard]] int autoscrollEdgeCode(Point pointer, const Rect &visible, const Rect &frameInset);

} // namespace velloran
