// Trim and extend of open path ends, with a canvas double that answers every graphic it holds
// (the operations must pick the right one themselves) and counts the beeps.
#include "model/path/ends/PathEnds.h"
#include "model/path/ends/PathEndsHost.h"

#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

class PathEndsCanvas : public PathEndsHost {
public:
    // The rectangle is ignored and the list appended to, so the path being worked on is among the
    // candidates as well, and so are graphics far away from it.
    void loadOnScreenGraphics(CLVGraphic::GraphicList &found, const Rect &) override
    {
        found.insert(found.end(), graphics.begin(), graphics.end());
    }
    Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, CLVGraphic::GraphicList &found) override
    {
        found.insert(found.end(), graphics.begin(), graphics.end());
        // As far as 400 along the ray: flat for an axis-parallel one.
        const Point d = toPoint - fromPoint;
        // The two points have to differ, as the length is a divisor. From (0, 0) to (100, 0) the
        // factor is 4, and the rectangle runs from (100, 0) to (500, 0) with no height.
        const double length = std::hypot(d.x, d.y);
        return rectFromPoints(toPoint, toPoint + d * (400 / length));
    }
    void beep() override { ++beeps; }

    CLVGraphic::GraphicList graphics;
    int beeps = 0;
};

// The document stands before the canvas so that it is destroyed after it: the graphics the canvas
// holds were given the document's address.
struct PathEndsFixture : ::testing::Test {
    CLVDocument document;
    PathEndsCanvas canvas;

    // Puts the graphic on the canvas as well as returning it, so each added path is a possible
    // crossing for the later calls. The order of the calls is the order in which the canvas offers
    // them.
    std::shared_ptr<CLVBezier> add(std::initializer_list<Point> points)
    {
        auto graphic = std::make_shared<CLVBezier>();
        for (const Point &point : points)
            graphic->bezPath().isEmpty() ? graphic->bezPath().moveTo(point) : graphic->bezPath().lineTo(point);
        graphic->setGraphicDocument(&document);
        canvas.graphics.push_back(graphic);
        return graphic;
    }
    bool trim(CLVBezier &path, Point point, BezierEnd end)
    {
        // The explicit group makes one undo() take back the whole operation. It is closed after a
        // refusal too, and such an empty group must leave canUndo() false, which the refusal tests
        // check.
        document.undoManager().beginUndoGrouping();
        const bool changed = trimKnobAtPoint(path, point, end, canvas);
        document.undoManager().endUndoGrouping();
        return changed;
    }
    bool extend(CLVBezier &path, Point point, BezierEnd end)
    {
        document.undoManager().beginUndoGrouping();
        const bool changed = extendKnobAtPoint(path, point, end, canvas);
        document.undoManager().endUndoGrouping();
        return changed;
    }
};

// The last point of an element is where it ends: the only point of a line, the third of a cubic,
// after its controls. The path must not be empty.
Point pathEndsLastPoint(const CLVBezier &path)
{
    return path.path().elementPoints(path.path().elementCount() - 1).back();
}

// Crossings lie at x 60 and x 80. Trimming the end stops at 80 and so removes as little as
// possible; trimming the start stops at 60 for the same reason.
TEST_F(PathEndsFixture, trimCutsAtTheCrossingNearestTheEndAndUndoes)
{
    auto line = add({{0, 0}, {100, 0}});
    add({{60, -10}, {60, 10}});
    add({{80, -10}, {80, 10}});
    ASSERT_TRUE(trim(*line, {100, 0}, BezierEnd::End));
    EXPECT_NEAR(pathEndsLastPoint(*line).x, 80, 1e-6);
    EXPECT_NEAR(pathEndsLastPoint(*line).y, 0, 1e-6);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Trim"));
    // Also brings the line back to its full length, so the trim of the start below works on 0 to
    // 100 again.
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(pathEndsLastPoint(*line), (Point{100, 0}));
    // The start: the crossing nearest the start is at 60.
    ASSERT_TRUE(trim(*line, {0, 0}, BezierEnd::Start));
    EXPECT_NEAR(line->path().elementPoints(0)[0].x, 60, 1e-6);
    EXPECT_EQ(canvas.beeps, 0);
}

TEST_F(PathEndsFixture, trimRefusesACrossingWithinOnePercentOfTheEnd)
{
    auto line = add({{0, 0}, {100, 0}});
    add({{0.5, -10}, {0.5, 10}});
    EXPECT_FALSE(trim(*line, {0, 0}, BezierEnd::Start));
    EXPECT_EQ(canvas.beeps, 1);
    EXPECT_EQ(line->path().elementPoints(0)[0], (Point{0, 0}));
    EXPECT_FALSE(document.undoManager().canUndo());
    // Alone on the canvas: beep.
    canvas.graphics = {line};
    EXPECT_FALSE(trim(*line, {100, 0}, BezierEnd::End));
    EXPECT_EQ(canvas.beeps, 2);
    EXPECT_FALSE(document.undoManager().canUndo());
}

// The path at x 200 is added before the one at x 150, so taking the first candidate found would
// give the wrong answer; the nearest one ahead has to win. The one at x -50 lies behind the end
// and is no target.
TEST_F(PathEndsFixture, extensionStopsAtTheFirstPathAheadAlongAnAxis)
{
    auto line = add({{0, 0}, {100, 0}});
    add({{-50, -10}, {-50, 10}});  // behind the start
    add({{200, -10}, {200, 10}});
    add({{150, -10}, {150, 10}});
    ASSERT_TRUE(extend(*line, {100, 0}, BezierEnd::End));
    EXPECT_NEAR(pathEndsLastPoint(*line).x, 150, 1e-6);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Extend"));
    // Vertical, at the start: upwards from (0, 0) along the y axis.
    auto riser = add({{300, 100}, {300, 50}});
    add({{290, 20}, {310, 20}});
    ASSERT_TRUE(extend(*riser, {300, 50}, BezierEnd::End));
    EXPECT_NEAR(pathEndsLastPoint(*riser).y, 20, 1e-6);
    EXPECT_EQ(canvas.beeps, 0);
}

// The point (50, 10) is equally far, about 51, from both ends. Each end also has a path 30 ahead
// of it, so nothing but the rule for ties can decide, and it picks the end over the start.
TEST_F(PathEndsFixture, endCodeTwoAtEqualDistancesWorksOnTheEnd)
{
    auto line = add({{0, 0}, {100, 0}});
    add({{-30, -10}, {-30, 10}});
    add({{130, -10}, {130, 10}});
    ASSERT_TRUE(extend(*line, {50, 10}, BezierEnd::Nearer));
    EXPECT_NEAR(pathEndsLastPoint(*line).x, 130, 1e-6);
    EXPECT_EQ(line->path().elementPoints(0)[0], (Point{0, 0}));
}

// The curve leaves its second control (70, 0) for (100, 0) along the x axis, so the extension
// follows that axis to x 140. Only the end point moves; both controls keep their places.
TEST_F(PathEndsFixture, aCubicEndMovesWithItsControlsLeftInPlace)
{
    auto curve = std::make_shared<CLVBezier>();
    curve->bezPath().moveTo({0, 0});
    curve->bezPath().curveTo({100, 0}, {30, 40}, {70, 0});
    curve->setGraphicDocument(&document);
    canvas.graphics.push_back(curve);
    add({{140, -10}, {140, 10}});
    ASSERT_TRUE(extend(*curve, {100, 0}, BezierEnd::End));
    const std::span<const Point> points = curve->path().elementPoints(1);
    EXPECT_EQ(points[0], (Point{30, 40}));
    EXPECT_EQ(points[1], (Point{70, 0}));
    EXPECT_NEAR(points[2].x, 140, 1e-6);
}

TEST_F(PathEndsFixture, refusalsBeepAndLeaveTheUndoStackAlone)
{
    auto line = add({{0, 0}, {100, 0}});
    // The extension runs along y 0 from x 100, while this path stands at x 50 and starts at y 10,
    // so the two have no common point.
    add({{50, 10}, {50, 40}});  // beside, never crossed
    EXPECT_FALSE(extend(*line, {100, 0}, BezierEnd::End));
    EXPECT_EQ(canvas.beeps, 1);
    EXPECT_EQ(pathEndsLastPoint(*line), (Point{100, 0}));
    EXPECT_FALSE(document.undoManager().canUndo());

    // A closed path has no open end.
    auto closed = add({{0, 0}, {10, 0}, {10, 10}});
    closed->bezPath().closePath();
    // The path is selected so that an answer of 0 cannot be put down to a missing selection.
    closed->setGraphicFlag(closed->graphicFlag() | kGraphicFlagSelected);
    EXPECT_EQ(openEndKnobAtPoint(*closed, {0, 0}), 0);
}

} // namespace
} // namespace velloran
