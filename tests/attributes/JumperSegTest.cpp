// The jumpers each crossover style draws: their control points and side, what they append to the
// stroke, their quick bounds and overlay marks; and the line rebuilt around crossings along it.
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVJumperSeg.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velloran {
namespace {

// A fresh crossover for one test. It keeps the alternate turn as its own state, so tests that
// share no object cannot disturb one another. The default width of 8 matters to the stroke tests
// below, whose gaps reach 4 to either side of a crossing.
CLVMutableCrossOver crossOverOf(std::uint32_t style, Size size = {8, 8}, std::uint32_t direction = kCrossOverDirectionRight)
{
    CLVMutableCrossOver crossOver;
    crossOver.setActiveCrossOver(true);
    crossOver.setStyleCrossOver(style);
    crossOver.setSizeCrossOver(size);
    crossOver.setDirectionCrossOver(direction);
    return crossOver;
}

// One path element with just the points its kind uses. A close has none, so its list is empty and
// must be checked before `front()` or `back()`.
struct Element {
    PathElement kind;
    std::vector<Point> points;
};

std::vector<Element> elementsOf(const BezierPath &path)
{
    std::vector<Element> elements;
    for (Index i = 0; i < path.elementCount(); ++i) {
        // Three is the largest number an element needs: a curve's two controls, then its end
        // point. A move or a line fills the first slot alone, and the count below keeps the unused
        // slots out of the copy.
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        const int count = kind == PathElement::CurveTo ? 3 : (kind == PathElement::ClosePath ? 0 : 1);
        elements.push_back({kind, std::vector<Point>(points, points + count)});
    }
    return elements;
}

// The default tolerance also covers the rounded thirds used for control points: 2.99997 and 3 pass
// as the same value. The streamed text shows the whole point when one coordinate is off.
void expectNear(Point actual, Point expected, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "(" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "(" << actual.x << ", " << actual.y << ")";
}

void expectRect(const Rect &actual, const Rect &expected, double tolerance = 1e-4)
{
    expectNear(actual.origin, expected.origin, tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// The on-path points of the lines drawn (move-to breaks them), as (from, to) pairs.
std::vector<std::pair<Point, Point>> strokesOf(const BezierPath &path)
{
    // Curves are reduced to their end points here, so a pair tells where a stroke starts and stops
    // but not its shape. The line a close would draw is not reported.
    std::vector<std::pair<Point, Point>> strokes;
    Point current;
    for (const Element &element : elementsOf(path)) {
        if (element.kind == PathElement::LineTo || element.kind == PathElement::CurveTo)
            strokes.push_back({current, element.points.back()});
        // Runs for moves as well as for drawn elements, so the next stroke starts where the pen
        // was put down. Without it, the gap between two separate marks would be read as part of a
        // stroke.
        if (!element.points.empty())
            current = element.points.back();
    }
    return strokes;
}

TEST(JumperSeg, humpsRiseToTheSideAskedAndBoundTheirControls)
{
    CLVMutableCrossOver right = crossOverOf(kCrossOverStyleJumper, {8, 4});
    // The controls sit at about a third and two thirds of the chord, 9 * 0.33333 = 2.99997 and
    // twice that, lifted by the height 4. The quick bounds enclose the controls rather than the
    // curve, which with both controls at 4 rises only to 3.
    const auto hump = right.crossOverWithPoint({0, 0}, {9, 0});
    expectNear(hump->control1(), {2.99997, 4});
    expectNear(hump->control2(), {5.99994, 4});
    expectRect(hump->quickSegBounds(), {0, 0, 9, 4});

    CLVMutableCrossOver left = crossOverOf(kCrossOverStyleJumper, {8, 4}, kCrossOverDirectionLeft);
    // The same chord mirrored: the controls lie at -4, so the bounds must start at y = -4 and keep
    // a positive height of 4 instead of turning it negative.
    const auto under = left.crossOverWithPoint({0, 0}, {9, 0});
    EXPECT_NEAR(under->control1().y, -4, 1e-9);
    EXPECT_NEAR(under->control2().y, -4, 1e-9);
    expectRect(under->quickSegBounds(), {0, -4, 9, 4});

    // On the y-down canvas, a path travelling down the screen has its right towards -x.
    const auto downward = right.crossOverWithPoint({0, 0}, {0, 9});
    EXPECT_NEAR(downward->control1().x, -4, 1e-9);

    // A hop is square-cornered: up by the height 5, across, and down again. The first of the five
    // elements is not compared; the loop starts at the second, whose point is still the start (0,
    // 0).
    CLVMutableCrossOver hop = crossOverOf(kCrossOverStyleHop, {8, 5});
    BezierPath drawn;
    hop.crossOverWithPoint({0, 0}, {8, 0})->appendToPath(drawn);
    const std::vector<Element> elements = elementsOf(drawn);
    ASSERT_EQ(elements.size(), 5u);
    const Point polyline[] = {{0, 0}, {0, 5}, {8, 5}, {8, 0}};
    for (int i = 0; i < 4; ++i)
        expectNear(elements[std::size_t(i + 1)].points.back(), polyline[i]);
}

TEST(JumperSeg, alternateTakesTurnsOverHumpedAndBrokenStylesOnly)
{
    // The turn advances with each jumper asked for, so all three must come from the same
    // crossover. The reset beforehand makes the first one rise to the right, giving the signs
    // plus, minus, plus.
    CLVMutableCrossOver humps = crossOverOf(kCrossOverStyleJumper, {8, 4}, kCrossOverDirectionAlternate);
    humps.resetAlternateDirection();
    double sides[3];
    for (double &side : sides)
        side = humps.crossOverWithPoint({0, 0}, {9, 0})->perpendicularDistance();
    EXPECT_GT(sides[0], 0);
    EXPECT_LT(sides[1], 0);
    EXPECT_GT(sides[2], 0);

    // A broken style shows its side in the sign of its height, not in a perpendicular distance. No
    // reset is made here: a new crossover already starts on the right.
    CLVMutableCrossOver breaks = crossOverOf(kCrossOverStyleZBreak, {8, 6}, kCrossOverDirectionAlternate);
    EXPECT_GT(breaks.crossOverWithPoint({0, 0}, {9, 0})->heightJumperSeg(), 0);
    EXPECT_LT(breaks.crossOverWithPoint({0, 0}, {9, 0})->heightJumperSeg(), 0);

    // Styles without a side never ask, so the next humped jumper still rises to the right.
    for (std::uint32_t style : {kCrossOverStyleBar, kCrossOverStyleEye, kCrossOverStyleBlock, kCrossOverStyleBreak,
                                kCrossOverStyleOpen, kCrossOverStyleDash}) {
        CLVMutableCrossOver sideless = crossOverOf(style, {8, 6}, kCrossOverDirectionAlternate);
        sideless.resetAlternateDirection();
        (void)sideless.crossOverWithPoint({0, 0}, {9, 0});
        (void)sideless.crossOverWithPoint({0, 0}, {9, 0});
        sideless.setStyleCrossOver(kCrossOverStyleJumper);
        EXPECT_GT(sideless.crossOverWithPoint({0, 0}, {9, 0})->perpendicularDistance(), 0) << style;
    }
}

TEST(JumperSeg, eachStyleDrawsItsMarks)
{
    {
        // The gap of 12 is divided into sixths of 2. The dashes cover the second and fifth sixths,
        // 2 to 4 and 8 to 10, which leaves 4 to 8 open in the middle.
        CLVMutableCrossOver dash = crossOverOf(kCrossOverStyleDash);
        BezierPath drawn;
        dash.crossOverWithPoint({0, 0}, {12, 0})->appendToPath(drawn);
        const auto strokes = strokesOf(drawn);
        ASSERT_EQ(strokes.size(), 2u);
        expectNear(strokes[0].first, {2, 0}, 1e-3);
        expectNear(strokes[0].second, {4, 0}, 1e-3);
        expectNear(strokes[1].first, {8, 0}, 1e-3);
        expectNear(strokes[1].second, {10, 0}, 1e-3);
        // Although the last dash stops at 10, the pen must be left at the end of the gap, or the
        // line that follows would start from the wrong place.
        expectNear(drawn.currentPoint(), {12, 0});
    }
    {
        // Each bar stands across the line at one end of the gap, reaching half the height 6 to
        // either side. They are drawn in opposite senses, the first from 3 to -3 and the second
        // from -3 to 3, with nothing drawn between them.
        CLVMutableCrossOver bar = crossOverOf(kCrossOverStyleBar, {8, 6});
        BezierPath drawn;
        bar.crossOverWithPoint({0, 0}, {8, 0})->appendToPath(drawn);
        const auto strokes = strokesOf(drawn);
        ASSERT_EQ(strokes.size(), 2u);
        expectNear(strokes[0].first, {0, 3});
        expectNear(strokes[0].second, {0, -3});
        expectNear(strokes[1].first, {8, -3});
        expectNear(strokes[1].second, {8, 3});
    }
    {
        // A negative height turns the Z's corners by -60 degrees, as long.
        CLVMutableCrossOver z = crossOverOf(kCrossOverStyleZBreak, {8, 5}, kCrossOverDirectionLeft);
        BezierPath drawn;
        z.crossOverWithPoint({0, 0}, {10, 0})->appendToPath(drawn);
        const std::vector<Element> elements = elementsOf(drawn);
        ASSERT_EQ(elements.size(), 5u);
        // The first corner is 4 from the start at -60 degrees, about (2, -3.464). The second is 4
        // from the end at 120 degrees, about (8, 3.464), so the Z is symmetric about the middle of
        // the gap. The height of 5 does not enter these lengths.
        expectNear(elements[2].points[0], {4 * std::cos(-M_PI / 3), 4 * std::sin(-M_PI / 3)});
        expectNear(elements[3].points[0], {10 + 4 * std::cos(M_PI - M_PI / 3), 4 * std::sin(M_PI - M_PI / 3)});
    }
    for (std::uint32_t style : {kCrossOverStyleEye, kCrossOverStyleBlock}) {
        // The ring and the square make no move to the start of an empty path.
        CLVMutableCrossOver closed = crossOverOf(style, {8, 6});
        // Half the side 6 around the middle of the gap gives x from 1 to 7. The closing move to
        // (8, 0) counts towards the path's bounds too, hence an expected width of 7 and not 6.
        BezierPath drawn;
        const auto jumper = closed.crossOverWithPoint({0, 0}, {8, 0});
        jumper->appendToPath(drawn);
        // A fatal check, because `front()` below needs at least one element.
        ASSERT_NE(drawn.elementCount(), 0);
        const Point first = elementsOf(drawn).front().points[0];
        EXPECT_GT(pointDistance(first, {0, 0}), 0.5) << style;
        // The shape of side 6 about (4, 0), then the move on to the end.
        expectRect(drawn.bounds(), {1, -3, 7, 6}, 1e-3);
        expectNear(drawn.currentPoint(), {8, 0});
    }
}

TEST(JumperSeg, overlayMarksFillAroundTheCrossing)
{
    // An overlay mark sits on a single point, so start and end are the same and the code must cope
    // with a gap of no length. The width 8 sets the size, 4 to each side of 10, giving 6 to 14;
    // the height 3 has no influence.
    CLVMutableCrossOver dot = crossOverOf(kCrossOverStyleDot, {8, 3});
    const auto mark = dot.crossOverWithPoint({10, 10}, {10, 10});
    expectRect(mark->overlayFill().bounds(), {6, 6, 8, 8}, 1e-3);
    expectRect(mark->quickSegBounds(), {6, 6, 8, 8});
    CLVMutableCrossOver square = crossOverOf(kCrossOverStyleSquare, {8, 3});
    expectRect(square.crossOverWithPoint({10, 10}, {10, 10})->overlayFill().bounds(), {6, 6, 8, 8});
    // No other style has a mark.
    EXPECT_TRUE(crossOverOf(kCrossOverStyleJumper).crossOverWithPoint({0, 0}, {8, 0})->overlayFill().isEmpty());
}

// --- the line rebuilt around its crossings ---------------------------------------------------------

// A horizontal line from x0 to x1 at y = 0, crossed at the given x values.
CLVBezSegmentList crossedLine(double x0, double x1, std::vector<double> crossings)
{
    // Splits are given as fractions of the segment, not as distances: on a line from 0 to 120 a
    // crossing at 40 is added as 1/3. The path has one line, so `front()` is the whole of it, and
    // x0 and x1 must differ.
    BezierPath path;
    path.moveTo({x0, 0});
    path.lineTo({x1, 0});
    CLVBezSegmentList segments = *CLVBezSegment::segmentsForPath(path);
    for (double x : crossings)
        segments.front()->addSplit((x - x0) / (x1 - x0));
    return segments;
}

// The x ranges the rebuilt stroke draws as straight line along y = 0, and the jumper count.
struct Rebuilt {
    // Both lists hold (from, to) pairs of x in drawing order. A gap left by a move appears in
    // neither, so it shows as a jump between the end of one range and the start of the next.
    std::vector<std::pair<double, double>> lines;
    std::vector<std::pair<double, double>> jumps;
};

// The order matters: the segments are handed over and the stroke path is loaded before the rebuilt
// stroke is asked for. Curves are counted as jumpers, which suits the Jumper style that the rows
// below use.
Rebuilt rebuild(CLVMutableCrossOver &crossOver, CLVBezSegmentList segments)
{
    BezierPath drawing;
    drawing.setLineWidth(1);
    crossOver.setCrossOverBezSegs(std::move(segments));
    crossOver.loadStrokePathWithPath(drawing);
    const BezierPath &stroke = crossOver.strokeCrossOvers();
    Rebuilt rebuilt;
    Point current;
    for (const Element &element : elementsOf(stroke)) {
        if (element.kind == PathElement::LineTo)
            rebuilt.lines.push_back({current.x, element.points.back().x});
        else if (element.kind == PathElement::CurveTo)
            rebuilt.jumps.push_back({current.x, element.points.back().x});
        if (!element.points.empty())
            current = element.points.back();
    }
    return rebuilt;
}

TEST(CrossOverStroke, gapsAreCutAroundEachCrossingAndMergedWhenTooNear)
{
    struct Row {
        const char *name;
        std::vector<double> crossings;
        std::vector<std::pair<double, double>> lines;
        std::vector<std::pair<double, double>> jumps;
    };
    // With the default width 8, a crossing at x is cut from x - 4 to x + 4, so 40 gives 36 to 44.
    // In the second row the crossing at 50 is absorbed by the jumper from 36 to 54, yet 60 still
    // gets its own and leaves a line of just 2 between 54 and 56. In the third, 117 + 4 would pass
    // the end at 120.
    const Row rows[] = {
        {"three lines 20 apart", {40, 60, 80}, {{0, 36}, {44, 56}, {64, 76}, {84, 120}}, {{36, 44}, {56, 64}, {76, 84}}},
        // Only 6 remain between the first two: one jumper spans both.
        {"three lines 10 apart", {40, 50, 60}, {{0, 36}, {54, 56}, {64, 120}}, {{36, 54}, {56, 64}}},
        // Nearer than half the gap to the open end: cut back, no jumper, the rest drawn whole.
        {"near the open end", {117}, {{0, 113}, {117, 120}}, {}},
        // Nearer than half the gap to the start: nothing is cut.
        {"near the start", {3}, {{0, 3}, {3, 120}}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableCrossOver crossOver = crossOverOf(kCrossOverStyleJumper);
        const Rebuilt rebuilt = rebuild(crossOver, crossedLine(0, 120, row.crossings));
        // The sizes are fatal checks because the loops index both lists by the expected length. A
        // failure here ends the whole test, so later rows do not run.
        ASSERT_EQ(rebuilt.lines.size(), row.lines.size());
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_NEAR(rebuilt.lines[i].first, row.lines[i].first, 1e-3) << i;
            EXPECT_NEAR(rebuilt.lines[i].second, row.lines[i].second, 1e-3) << i;
        }
        ASSERT_EQ(rebuilt.jumps.size(), row.jumps.size());
        for (std::size_t i = 0; i < row.jumps.size(); ++i) {
            EXPECT_NEAR(rebuilt.jumps[i].first, row.jumps[i].first, 1e-3) << i;
            EXPECT_NEAR(rebuilt.jumps[i].second, row.jumps[i].second, 1e-3) << i;
        }
    }
}

TEST(CrossOverStroke, aClosedRectangleCrossedJustAfterItsStartJumpsAcrossTheStart)
{
    BezierPath rectangle;
    rectangle.appendRect({0, 0, 100, 50});
    CLVBezSegmentList segments = *CLVBezSegment::segmentsForPath(rectangle);
    // The first side runs from (0, 0) along y = 0; crossed 2 after the start.
    ASSERT_GE(segments.size(), 4u);
    expectNear(segments.front()->start(), {0, 0});
    // A split is a fraction of its segment, so the distance 2 is divided by the side's length: 2 /
    // 100 = 0.02.
    const double length = pointDistance(segments.front()->start(), segments.front()->end());
    segments.front()->addSplit(2 / length);
    CLVMutableCrossOver crossOver = crossOverOf(kCrossOverStyleJumper);
    crossOver.setCrossOverBezSegs(std::move(segments));
    BezierPath drawing;
    crossOver.loadStrokePathWithPath(drawing);
    const BezierPath &stroke = crossOver.strokeCrossOvers();
    const std::vector<Element> elements = elementsOf(stroke);
    ASSERT_FALSE(elements.empty());
    // The line starts half the gap beyond the crossing and ends with the one jumper, which
    // starts on the closing side half the gap before the crossing.
    EXPECT_EQ(elements.front().kind, PathElement::MoveTo);
    const Point start = elements.front().points[0];
    // The crossing is at 2 and half the gap is 4, so the line resumes at 6. On the other side the
    // cut would begin at -2, before the start, and therefore has to be taken from the closing
    // side.
    EXPECT_NEAR(start.x, 6, 1e-3);
    EXPECT_NEAR(start.y, 0, 1e-3);
    EXPECT_EQ(elements.back().kind, PathElement::CurveTo);
    expectNear(elements.back().points.back(), start, 1e-3);
    const Element &beforeJump = elements[elements.size() - 2];
    // The 4 is measured straight from the crossing, not along the outline. With 2 of it used up in
    // x, the jumper leaves the closing side about sqrt(16 - 4) = 3.46 from the corner.
    EXPECT_NEAR(pointDistance(beforeJump.points.back(), {2, 0}), 4, 1e-2);
    // The cut spans two sides of the rectangle but must still yield one jumper, not one for each
    // side.
    int jumps = 0;
    for (const Element &element : elements)
        jumps += element.kind == PathElement::CurveTo;
    EXPECT_EQ(jumps, 1);
}

TEST(CrossOverStroke, jumperBoundsTakeInTheHumpsAndTheLineWidth)
{
    CLVMutableCrossOver crossOver = crossOverOf(kCrossOverStyleJumper, {8, 5});
    CLVBezSegmentList segments = crossedLine(0, 100, {50});
    crossOver.setCrossOverBezSegs(std::move(segments));
    BezierPath drawing;
    drawing.setLineWidth(2);
    crossOver.loadStrokePathWithPath(drawing);
    (void)crossOver.strokeCrossOvers();
    EXPECT_FALSE(crossOver.crossOverBoundsClear());
    // The hump spans 46 to 54 and rises from 0 to 5. The bounds grow by the full line width of 2
    // on every side, not half of it: x from 44 to 56 and y from -2 to 7.
    expectRect(crossOver.crossOverVisibleBounds(), {44, -2, 12, 9});

    CLVMutableCrossOver dots = crossOverOf(kCrossOverStyleDot, {10, 5});
    // The overlay needs just the segments; no stroke path is loaded here. Dots of width 10 at 30
    // and 70 cover 25 to 35 and 65 to 75, together 50 wide. Being filled marks, they add no line
    // width to the visible bounds.
    dots.setCrossOverBezSegs(crossedLine(0, 100, {30, 70}));
    const BezierPath marks = dots.overlayCrossOvers();
    expectRect(marks.bounds(), {25, -5, 50, 10}, 1e-3);
    expectRect(dots.crossOverVisibleBounds(), {25, -5, 50, 10});
}

} // namespace
} // namespace velloran
