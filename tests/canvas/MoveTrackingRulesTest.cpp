// The plain rules of a move: edge codes, the autoscroll schedule, the Shift constraint, the
// cancelled move, and the class a freshly drawn path becomes.
#include "canvas/tracking/CreationConversions.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace velloran {
namespace {

// Checks the pure functions behind a move without a canvas: plain points, rectangles, times and
// counters go in, and codes, timer steps or classes come out. The edge code is the link between
// two of them, since autoscrollEdgeCode produces the number that advanceAutoscrollTimer takes to
// start, speed up or stop the ticks. AutoscrollTimer is the one piece of state carried between
// calls, and its counter is also what autoscrollMoveFraction reads. Most cases are table rows
// placed on both sides of a threshold, so a shifted limit shows up as a named row.
TEST(MoveTrackingRules, edgeCodesByBandAndSide)
{
    const Rect visible{{0, 0}, {400, 300}};
    // The canvas reaches beyond the visible area on every side, on none, or only to the right.
    const Rect everywhere{{-500, -500}, {2000, 2000}};
    // Spans 8 to 392 across and 8 to 292 down, wholly within the visible area, so there is nothing
    // further to scroll to on any side.
    const Rect nowhere{{8, 8}, {384, 284}};
    // Spans 8 to 908 across: past the visible right edge at 400, but short of the other three
    // edges.
    const Rect rightOnly{{8, 8}, {900, 284}};
    struct Row {
        const char *name;
        Point pointer;
        Rect frame;
        int code;
    };
    // Codes from 3 up follow 3 + 4 * band + side, with bands outer 0, middle 1, edge 2 and sides
    // left 0, top 1, bottom 2, right 3. The pointer (390, 150) is 10 from the right edge, in the
    // middle band, so 3 + 4 + 3 = 10. Code 0 means no scrolling and 1 means the pointer is
    // outside, which is decided before asking whether a side can scroll.
    const Row rows[] = {
        {"outside", {-1, 150}, everywhere, 1},
        {"outside even when nothing scrolls", {401, 150}, nowhere, 1},
        {"well inside", {200, 150}, everywhere, 0},
        {"left outer band", {20, 150}, everywhere, 3},
        {"top outer band", {200, 20}, everywhere, 4},
        {"bottom outer band", {200, 280}, everywhere, 5},
        {"right outer band", {380, 150}, everywhere, 6},
        {"left middle band", {10, 150}, everywhere, 7},
        {"top middle band", {200, 10}, everywhere, 8},
        {"bottom middle band", {200, 290}, everywhere, 9},
        {"right middle band", {390, 150}, everywhere, 10},
        {"left edge band", {2, 150}, everywhere, 11},
        {"top edge band", {200, 2}, everywhere, 12},
        {"bottom edge band", {200, 298}, everywhere, 13},
        {"right edge band", {398, 150}, everywhere, 14},
        {"left first in a corner", {2, 2}, everywhere, 11},
        {"a side that cannot scroll", {2, 150}, rightOnly, 0},
        {"the side that can", {398, 150}, rightOnly, 14},
        {"no side scrolls", {2, 150}, nowhere, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(autoscrollEdgeCode(row.pointer, visible, row.frame), row.code);
    }
}

TEST(MoveTrackingRules, autoscrollScheduleSpeedsUpNearTheEdgeOnly)
{
    using Action = AutoscrollTimerStep::Action;
    // Near the edge (code 11) the ticks start slow, speed up at counter 12 and again at 22.
    AutoscrollTimer timer;
    // The first call near the edge just starts the ticks: it gives a delay, and the counter stays
    // at 0 until the next event.
    AutoscrollTimerStep step = advanceAutoscrollTimer(timer, 11, false);
    EXPECT_EQ(step.action, Action::Start);
    EXPECT_DOUBLE_EQ(step.delaySeconds, 0.12);
    EXPECT_EQ(timer.counter, 0);
    std::vector<std::pair<int, double>> restarts;
    // The counter is read before the call because the period is chosen from the old value, and the
    // call then adds one. Thirty events run past both thresholds, which also shows that no restart
    // is asked for at the counts between or after them.
    for (int event = 0; event < 30; ++event) {
        const int before = timer.counter;
        step = advanceAutoscrollTimer(timer, 11, false);
        if (step.action == Action::Restart)
            restarts.emplace_back(before, step.periodSeconds);
        EXPECT_EQ(timer.counter, before + 1);
    }
    EXPECT_EQ(restarts, (std::vector<std::pair<int, double>>{{12, 0.065}, {22, 0.03}}));

    // In the outer band (code 3) the counter falls back to 0 at 13, with the slow period.
    AutoscrollTimer outer{true, 13};
    // The counter ends at 1 and not 0 because the fall back to 0 happens first and the usual
    // increment follows in the same call.
    step = advanceAutoscrollTimer(outer, 3, false);
    EXPECT_EQ(step.action, Action::Restart);
    EXPECT_DOUBLE_EQ(step.periodSeconds, 0.12);
    EXPECT_EQ(outer.counter, 1);
    // At 22 the speed-up is overridden at once in the outer band.
    AutoscrollTimer outerFast{true, 22};
    // Code 4 is the top outer band. Near the edge a counter of 22 would give 0.03; here the slow
    // 0.12 wins within the same call.
    step = advanceAutoscrollTimer(outerFast, 4, false);
    EXPECT_DOUBLE_EQ(step.periodSeconds, 0.12);
    EXPECT_EQ(outerFast.counter, 1);

    // Away from the edge, or for a guide line, the ticks stop and the counter clears.
    AutoscrollTimer running{true, 7};
    step = advanceAutoscrollTimer(running, 0, false);
    EXPECT_EQ(step.action, Action::Stop);
    EXPECT_EQ(running.counter, 0);
    AutoscrollTimer guide;
    // A timer that never ran has nothing to stop, so the guide line gets None rather than Stop,
    // even with an edge code that would otherwise start it.
    EXPECT_EQ(advanceAutoscrollTimer(guide, 11, true).action, Action::None);
    EXPECT_FALSE(guide.running);
}

TEST(MoveTrackingRules, autoscrollFractionByCounter)
{
    // The rows pair the last counter of one step with the first of the next: 3 still moves nothing
    // while 4 gives 0.01, 8 and 9 part 0.01 from 0.04, and 17 and 18 part 0.04 from 0.08.
    const std::pair<int, double> rows[] = {{0, 0}, {3, 0}, {4, 0.01}, {8, 0.01}, {9, 0.04}, {17, 0.04}, {18, 0.08}};
    for (const auto &[counter, fraction] : rows)
        EXPECT_DOUBLE_EQ(autoscrollMoveFraction(counter), fraction) << counter;
}

TEST(MoveTrackingRules, shiftKeepsLengthAndTurnsToRightAnglesNearThenToFortyFiveFarther)
{
    const double h = 3;
    const double angle = 60 * std::numbers::pi / 180;
    // The vector is 30 long at 60 degrees. At 10 * h only right angles are offered, and 90 is
    // nearer than 0, so the result is (0, 30) with the length kept.
    const Point near = constrainMoveVector({10 * h * std::cos(angle), 10 * h * std::sin(angle)}, h);
    EXPECT_NEAR(near.x, 0, 1e-9);
    EXPECT_NEAR(near.y, 10 * h, 1e-9);
    // At 20 * h the 45 degree directions count too. 60 is 15 away from 45 but 30 away from 90, so
    // the length of 60 splits into about 42.43 on both axes.
    const Point far = constrainMoveVector({20 * h * std::cos(angle), 20 * h * std::sin(angle)}, h);
    EXPECT_NEAR(far.x, 20 * h * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(far.y, 20 * h * std::sqrt(0.5), 1e-9);
    // A zero vector has no direction to turn, and must come back as exact zeros rather than as the
    // result of a division by its length.
    EXPECT_EQ(constrainMoveVector({0, 0}, h), (Point{0, 0}));
}

TEST(MoveTrackingRules, cancelledMoves)
{
    const double h = 3;
    const Point start{100, 100};
    struct Row {
        const char *name;
        std::uint64_t elapsed;
        Point end;
        bool cancelled;
    };
    // Elapsed times are in milliseconds and h is 3. The same 2 unit move is cancelled after 500
    // but kept after 1000, while a 10 unit move already counts at 500. Ending exactly at the start
    // cancels whatever the time.
    const Row rows[] = {
        {"released within 0.12 s, however far", 100, {300, 300}, true},
        {"short hold, shorter than h", 500, {102, 100}, true},
        {"short hold, farther than h", 500, {110, 100}, false},
        {"long hold, shorter than h", 1000, {102, 100}, false},
        {"back at the start", 5000, start, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(moveIsCancelled(row.elapsed, start, row.end, h), row.cancelled);
    }
}

TEST(CreationConversions, classByExactClassAndElementCount)
{
    using Kind = const CLVGraphicClass &(*)();
    struct Row {
        Kind kind;
        Index elements;
        Kind becomes;
    };
    // A null last column means the drawn class stays as it is. The count includes the opening
    // move, so 2 elements are a single segment: a path of 2 becomes a line, and a line that grew
    // to 3 becomes a path.
    const Row rows[] = {
        {&CLVPath::staticGraphicClass, 2, &CLVLine::staticGraphicClass},
        {&CLVPath::staticGraphicClass, 3, nullptr},
        {&CLVLine::staticGraphicClass, 2, nullptr},
        {&CLVLine::staticGraphicClass, 3, &CLVPath::staticGraphicClass},
        {&CLVContinuousBezier::staticGraphicClass, 2, &CLVBezier::staticGraphicClass},
        {&CLVContinuousBezier::staticGraphicClass, 3, nullptr},
        {&CLVPencilBez::staticGraphicClass, 1, &CLVBezier::staticGraphicClass},
        {&CLVPencilBez::staticGraphicClass, 9, &CLVBezier::staticGraphicClass},
        {&CLVBrushBez::staticGraphicClass, 2, &CLVBezier::staticGraphicClass},
        {&CLVBrushBez::staticGraphicClass, 3, &CLVContinuousBezier::staticGraphicClass},
        {&CLVBezier::staticGraphicClass, 2, nullptr},
        {&CLVRectangle::staticGraphicClass, 5, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.kind().name) + " " + std::to_string(row.elements));
        // Classes are compared by address, so the conversion has to return the shared class object
        // itself, or null for no change.
        EXPECT_EQ(creationConversionClass(row.kind(), row.elements), row.becomes ? &row.becomes() : nullptr);
    }
}

} // namespace
} // namespace velloran
