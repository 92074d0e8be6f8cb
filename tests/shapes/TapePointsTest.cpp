// The measuring tape's points of the graphics that answer without a path search of their own:
// the bounding box of any graphic, the line (its ends and the points on it, and the line as a
// vector while it is edited) and the oval (the middles of its box before its curve).
#include "model/line/CLVLine.h"
#include "model/shapes/ovals/CLVOval.h"

#include "model/graphic/TapeFoundCodes.h"
#include "model/roles/TapeRole.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "support/FakeDocumentServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Puts pointers near graphics of known geometry and checks which point the tape reports, its found
// code and the measurements beside it. Most cases go through askGraphicTape, which hands
// tapePointOf a fresh answer, so no result can leak from one query into the next. Boxes get their
// bounds directly, while lines and ovals get a path first and have their bounds invalidated before
// they are asked. The editing and creation cursors are checked apart from that route, the latter
// with settings that change from row to row. Expected points are worked out by hand, mostly as the
// foot of a perpendicular.
constexpr double kTapePointsRadius = 8;
constexpr double kTapePointsTolerance = 1e-6;
constexpr std::uint64_t kTapePointsOption = 0x80000;

// Both members start out empty, so a search that writes nothing reads as kTapeFoundNothing at the
// zero point. The tests of misses rely on this.
struct TapePointsAnswer {
    std::int64_t found = kTapeFoundNothing;
    TapeMarkInfo mark;
    [[nodiscard]] Point point() const { return {mark.xPoint, mark.yPoint}; }
};

TapePointsAnswer askGraphicTape(CLVGraphic &graphic, Point pointer, double radius = kTapePointsRadius,
                                std::uint64_t flags = 0)
{
    TapePointsAnswer answer;
    tapePointOf(graphic, pointer, &answer.mark, radius, &answer.found, flags);
    return answer;
}

// The bounds are invalidated only after the path is in place, so that they follow the new path
// rather than the empty one.
std::shared_ptr<CLVLine> tapeLine(Point a, Point b)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    return line;
}

TEST(BoundsTape, edgeByEdgeTheirPointsBeforeTheEdgeUnlessCommandIsHeld)
{
    CLVGraphic box;
    // The values are origin and size, so the box runs from (10, 20) to (110, 80) with its centre
    // at (60, 50), a top edge of 100 and a side of 60.
    box.setHiddenBounds({10, 20, 100, 60});
    box.setHiddenBoundsValid(true);
    struct Row {
        const char *name;
        Point pointer;
        std::uint64_t flags;
        std::int64_t found;
        Point point;
        double edgeLength;
    };
    const Row rows[] = {
        {"top-left corner", {12, 21}, 0, kTapeFoundPoint, {10, 20}, 0},
        {"bottom-right corner", {107, 83}, 0, kTapeFoundPoint, {110, 80}, 0},
        {"centre", {63, 47}, 0, kTapeFoundPoint, {60, 50}, 0},
        {"across the top edge", {40, 17}, 0, kTapeFoundHorizontalEdge, {40, 20}, 100},
        {"across the right edge", {114, 40}, 0, kTapeFoundVerticalEdge, {110, 40}, 60},
        {"Command takes the edge before the corner", {12, 21}, kTapeCommandFlag, kTapeFoundHorizontalEdge, {12, 20}, 100},
        {"Command still finds the centre", {63, 47}, kTapeCommandFlag, kTapeFoundPoint, {60, 50}, 0},
        {"inside, away from everything", {40, 40}, 0, kTapeFoundNothing, {}, 0},
        {"beyond the grown box", {10, 5}, 0, kTapeFoundNothing, {}, 0},
        {"the top edge's midpoint", {58, 23}, 0, kTapeFoundPoint, {60, 20}, 0},
        {"the left edge's midpoint", {13, 52}, 0, kTapeFoundPoint, {10, 50}, 0},
        {"along the left edge", {13, 30}, 0, kTapeFoundVerticalEdge, {10, 30}, 60},
        {"near a corner the top edge comes before the left", {16, 26}, 0, kTapeFoundHorizontalEdge, {16, 20}, 100},
        {"an edge's point may lie beyond the corner", {2, 12.5}, 0, kTapeFoundHorizontalEdge, {2, 20}, 100},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TapePointsAnswer answer = askGraphicTape(box, row.pointer, kTapePointsRadius, row.flags);
        EXPECT_EQ(answer.found, row.found);
        if (row.found == kTapeFoundNothing) {
            // A miss must leave the mark untouched; the row's own point is not used here.
            EXPECT_EQ(answer.point(), kZeroPoint);
            continue;
        }
        EXPECT_EQ(answer.point(), row.point);
        // A horizontal edge's length is a width, a vertical one's a height.
        EXPECT_EQ(row.found == kTapeFoundVerticalEdge ? answer.mark.height : answer.mark.width, row.edgeLength);
    }
}

TEST(BoundsTape, aMissingAnswerSlotOrABadRadiusFindsNothing)
{
    CLVGraphic box;
    box.setHiddenBounds({0, 0, 10, 10});
    box.setHiddenBoundsValid(true);
    // There is no result to check: the call only has to return with both slots null.
    tapePointOf(box, {0, 0}, nullptr, kTapePointsRadius, nullptr, 0);
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // radius <= 0 would let it through.
    for (double radius : {0.0, -1.0, std::nan("")}) {
        std::int64_t found = kTapeFoundNothing;
        tapePointOf(box, {0, 0}, nullptr, radius, &found, 0);
        EXPECT_EQ(found, kTapeFoundNothing);
    }
    // The same pointer with a usable radius does find the corner, so the misses above come from
    // the radius and not from the null mark.
    std::int64_t found = kTapeFoundNothing;
    tapePointOf(box, {0, 0}, nullptr, kTapePointsRadius, &found, 0);
    EXPECT_EQ(found, kTapeFoundPoint);
}

TEST(LineTape, endsBeforeThePointsOnTheLineUnlessCommandIsHeld)
{
    auto line = tapeLine({0, 0}, {100, 50});
    // Near the start but nearer still to a point of the line: the end wins without Command.
    const TapePointsAnswer end = askGraphicTape(*line, {5, 1});
    EXPECT_EQ(end.found, kTapeFoundPoint);
    EXPECT_EQ(end.point(), Point(0, 0));
    // The foot on the line is at t = (5·100 + 1·50) / 12500 = 0.044, which gives (4.4, 2.2), about
    // 1.3 from the pointer against 5.1 for the end.
    const TapePointsAnswer onLine = askGraphicTape(*line, {5, 1}, kTapePointsRadius, kTapeCommandFlag);
    EXPECT_EQ(onLine.found, kTapeFoundStraightSegment);
    EXPECT_NEAR(onLine.point().x, 4.4, kTapePointsTolerance);
    EXPECT_NEAR(onLine.point().y, 2.2, kTapePointsTolerance);
    // For a slanted segment the mark holds the whole line as a vector, not the distance to the
    // point found.
    EXPECT_EQ(onLine.mark.width, 100);
    EXPECT_EQ(onLine.mark.height, 50);
    const TapePointsAnswer middle = askGraphicTape(*line, {50, 27});
    EXPECT_EQ(middle.found, kTapeFoundStraightSegment);
    EXPECT_NEAR(middle.point().x, 50.8, kTapePointsTolerance);
    EXPECT_NEAR(middle.point().y, 25.4, kTapePointsTolerance);
    // Inside the bounds but too far from the line; outside the bounds grown by the radius.
    EXPECT_EQ(askGraphicTape(*line, {90, 10}).found, kTapeFoundNothing);
    EXPECT_EQ(askGraphicTape(*line, {-10, -10}).found, kTapeFoundNothing);
}

TEST(LineTape, aHorizontalLineReadsItsLengthAndAMalformedLineFindsNothing)
{
    auto flat = tapeLine({10, 40}, {70, 40});
    const TapePointsAnswer across = askGraphicTape(*flat, {30, 43});
    EXPECT_EQ(across.found, kTapeFoundHorizontalEdge);
    EXPECT_EQ(across.point(), Point(30, 40));
    EXPECT_EQ(across.mark.width, 60);

    // The pointer is only about 1.4 from the curve's start, so distance cannot explain the miss: a
    // path that is not one straight segment offers not even its ends.
    CLVLine bent;
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({40, 0}, {10, 10}, {30, 10});
    bent.setBezPath(std::move(curve));
    bent.invalidateBounds();
    EXPECT_EQ(askGraphicTape(bent, {1, 1}).found, kTapeFoundNothing);
}

TEST(LineTape, theEditingCursorShowsTheLineAsAVector)
{
    auto line = tapeLine({10, 20}, {40, 60});
    TapeMarkInfo mark;
    // Stale values are planted here to show that the call clears the fields it does not fill.
    mark.angleDegrees = 33;
    mark.xPoint2 = 7;
    // The pointer is over 22 away from the line, yet the vector (40 - 10, 60 - 20) is still given:
    // nearness plays no part here.
    EXPECT_EQ(prepareEditingCursorTapePointOf(*line, {0, 0}, &mark), kTapeFoundStraightSegment);
    EXPECT_EQ(mark.width, 30);
    EXPECT_EQ(mark.height, 40);
    EXPECT_EQ(mark.angleDegrees, 0);
    EXPECT_EQ(mark.xPoint2, 0);
    EXPECT_TRUE(line->useLengthAndAngleForTapeCreate());

    CLVLine empty;
    EXPECT_EQ(prepareEditingCursorTapePointOf(empty, {0, 0}, &mark), kTapeCursorStateNone);
}

// The mode is a plain member so that one settings object, reached by pointer through the services,
// can serve all rows.
class TapePointsCreateSettings : public ShapeApplicationSettings {
public:
    std::int32_t circleAndSquareCreate() const override { return mode; }
    std::int32_t mode = static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
};

// The flag inverts the setting, so centre-out results when exactly one of the two asks for it.
TEST(LineCreationCursor, centreOutExactlyWhenTheCreationWouldBe)
{
    TapePointsCreateSettings settings;
    test::FakeDocumentServices services;
    services.shapeSettings = &settings;
    struct Row {
        CircleAndSquareCreate mode;
        std::uint64_t flags;
        CursorKind cursor;
    };
    // Without centre-out creation the line shows the cursor of the paths it is made from.
    const Row rows[] = {
        {CircleAndSquareCreate::BoxCreate, 0, CursorKind::Tab},
        {CircleAndSquareCreate::BoxCreate, kTapePointsOption, CursorKind::LineCenterCreate},
        {CircleAndSquareCreate::CenterOutCreate, 0, CursorKind::LineCenterCreate},
        {CircleAndSquareCreate::CenterOutCreate, kTapePointsOption, CursorKind::Tab},
    };
    for (const Row &row : rows) {
        settings.mode = static_cast<std::int32_t>(row.mode);
        SCOPED_TRACE(settings.mode);
        SCOPED_TRACE(row.flags);
        EXPECT_EQ(CLVLine::staticGraphicClass().creationCursorWithModifierFlags(services, row.flags), row.cursor);
        // Cursor and creation are asked separately, so the two cannot drift apart unnoticed.
        EXPECT_EQ(CLVLine::createsFromCenterWithFlags(services, row.flags), row.cursor == CursorKind::LineCenterCreate);
    }
}

// Zero on the ellipse, -1 at its centre and positive outside. The error is relative to the half
// axes, not a distance: in a 100 by 50 box, (101, 25) gives 0.02. The box must have a width and a
// height, since both are divisors.
double ovalTapeEllipseError(Point p, const Rect &box)
{
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    const Point c = box.center();
    return std::hypot((p.x - c.x) / a, (p.y - c.y) / b) - 1;
}

TEST(OvalTape, theMiddleOfAnEdgeWinsOverTheCentreAndTheCurve)
{
    CLVOval flat;
    flat.bezCreateWithRect({0, 0, 100, 4});
    flat.invalidateBounds();
    // One unit from the top middle, and near the centre and the curve as well.
    const TapePointsAnswer top = askGraphicTape(flat, {51, 0}, 3);
    EXPECT_EQ(top.found, kTapeFoundPoint);
    EXPECT_EQ(top.point(), Point(50, 0));
    // Command: the curve first, with its tangent.
    const TapePointsAnswer curve = askGraphicTape(flat, {51, 0}, 3, kTapeCommandFlag);
    EXPECT_EQ(curve.found, kTapeFoundCurve);
    // The tangent is nearly level this close to the top, and its sign depends on the direction of
    // the path, hence the absolute value.
    EXPECT_NEAR(std::fabs(curve.mark.width), 1, 1e-3);
    EXPECT_NEAR(ovalTapeEllipseError(curve.point(), {0, 0, 100, 4}), 0, 1e-3);
}

TEST(OvalTape, awayFromTheBoxPointsTheCurveIsFoundWithItsTangent)
{
    const Rect box{0, 0, 100, 50};
    CLVOval oval;
    oval.bezCreateWithRect(box);
    oval.invalidateBounds();
    const double angle = std::numbers::pi / 4;
    const Point onEllipse{50 + 50 * std::cos(angle), 25 + 25 * std::sin(angle)};
    // The pointer is about 2.1 from the curve, while the nearest edge middle, (100, 25), is some
    // 23 away and cannot win.
    const TapePointsAnswer answer = askGraphicTape(oval, {onEllipse.x + 1.5, onEllipse.y + 1.5});
    EXPECT_EQ(answer.found, kTapeFoundCurve);
    EXPECT_NEAR(ovalTapeEllipseError(answer.point(), box), 0, 1e-3);
    // The tangent of the ellipse at the point found: perpendicular to the gradient there.
    const Point found = answer.point();
    // Half the true gradient, which is enough because only its direction matters for the
    // perpendicular check.
    const Point gradient{(found.x - 50) / (50 * 50), (found.y - 25) / (25 * 25)};
    EXPECT_NEAR(std::hypot(answer.mark.width, answer.mark.height), 1, 1e-9);
    EXPECT_NEAR(answer.mark.width * gradient.x + answer.mark.height * gradient.y, 0, 1e-4);
    // The right edge's middle; nothing in the empty corner of the box or outside it.
    EXPECT_EQ(askGraphicTape(oval, {98, 26}).point(), Point(100, 25));
    // The box corner is only about 4.2 away but is no point of an oval, and the curve itself is
    // nearly 10 away.
    EXPECT_EQ(askGraphicTape(oval, {3, 3}).found, kTapeFoundNothing);
    EXPECT_EQ(askGraphicTape(oval, {-20, 25}).found, kTapeFoundNothing);
}

} // namespace
} // namespace velloran
