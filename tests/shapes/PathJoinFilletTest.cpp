// Unjoining paths into graphics, join lines at pen jumps, and the fillets: two paths in every
// end arrangement, one segment against several, start to end, closed and open outlines.
#include "model/fillet/PathFillet.h"
#include "model/fillet/PathJoin.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "ConversionTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

std::shared_ptr<CLVBezier> filletPath(const BezierPath &path)
{
    auto bezier = std::make_shared<CLVBezier>();
    bezier->setBezPath(path);
    bezier->invalidateBounds();
    return bezier;
}

BezierPath filletPolyline(std::initializer_list<Point> points, bool closed = false)
{
    BezierPath path;
    bool first = true;
    for (const Point &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closePath();
    return path;
}

bool pathPassesNear(const BezierPath &path, Point target, double tolerance = 1e-6)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point &p : path.elementPoints(i))
            if (pointDistance(p, target) < tolerance)
                return true;
    return false;
}

TEST(PathUnjoin, piecesBecomeTheGraphicsThatFitThem)
{
    test::ensureLineClassForConversions();
    // A square of three lines and a close, then a zigzag.
    BezierPath squareAndZigzag = filletPolyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true);
    squareAndZigzag.moveTo({50, 0});
    squareAndZigzag.lineTo({60, 10});
    squareAndZigzag.lineTo({70, 0});
    squareAndZigzag.lineTo({80, 10});
    auto first = filletPath(squareAndZigzag);
    EXPECT_TRUE(pathCanUnjoin(*first));
    const CLVGraphic::GraphicList pieces = unjoinGraphicPath(*first);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(&pieces[0]->graphicClass(), &CLVSquare::staticGraphicClass());
    EXPECT_EQ(pieces[0]->hiddenBounds(), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(&pieces[1]->graphicClass(), &CLVPath::staticGraphicClass());
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(pieces[1])->path().elementCount(), 4);

    // A figure eight comes back through its start: two pieces, each ending where it began.
    auto eight = filletPath(filletPolyline({{0, 0}, {10, -10}, {20, 0}, {10, 10}, {0, 0}, {-10, -10}, {-20, 0}, {-10, 10}, {0, 0}}));
    const CLVGraphic::GraphicList loops = unjoinGraphicPath(*eight);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_TRUE(pathPassesNear(std::dynamic_pointer_cast<CLVBezier>(loops[0])->path(), {20, 0}));
    EXPECT_TRUE(pathPassesNear(std::dynamic_pointer_cast<CLVBezier>(loops[1])->path(), {-20, 0}));

    // A move that stays within 0.002 of the pen joins its two pieces: one line pair, one path.
    BezierPath near = filletPolyline({{0, 0}, {10, 0}, {10, 10}});
    near.moveTo({10.001, 10});
    near.lineTo({30, 10});
    const CLVGraphic::GraphicList joined = unjoinGraphicPath(*filletPath(near));
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(joined[0])->path().elementCount(), 4);

    // One subpath, or too few elements: nothing to unjoin.
    EXPECT_FALSE(pathCanUnjoin(*filletPath(filletPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}))));
    EXPECT_FALSE(pathCanUnjoin(*filletPath(filletPolyline({{0, 0}, {10, 0}}))));
}

TEST(PathJoinLines, oneDashedLinePerPenJump)
{
    test::ensureLineClassForConversions();
    BezierPath jumps = filletPolyline({{0, 0}, {10, 0}});
    jumps.moveTo({20, 0});
    jumps.lineTo({30, 0});
    auto jumping = filletPath(jumps);
    const CLVGraphic::GraphicList lines = joinLinesOfPath(*jumping, Color::srgb(0, 0, 1));
    ASSERT_EQ(lines.size(), 1u);
    auto line = std::dynamic_pointer_cast<CLVBezier>(lines[0]);
    EXPECT_EQ(line->path().elementPoints(0)[0], (Point{10, 0}));
    EXPECT_EQ(line->path().elementPoints(1)[0], (Point{20, 0}));
    ASSERT_NE(line->dashPattern(), nullptr);
    EXPECT_TRUE(line->dashPattern()->dash());
    EXPECT_EQ(line->dashPattern()->countDash(), 4);
    const double w = line->graphicStyle()->lineWidth();
    EXPECT_EQ(line->dashPattern()->patternDash(), (std::vector<double>{8 * w, 4 * w, 8 * w, 4 * w}));

    // The move that a close leaves behind is no jump; neither is one path without moves.
    BezierPath closedThenOn = filletPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    closedThenOn.lineTo({-10, 0});
    EXPECT_TRUE(joinLinesOfPath(*filletPath(closedThenOn), std::nullopt).empty());
    EXPECT_TRUE(joinLinesOfPath(*filletPath(filletPolyline({{0, 0}, {10, 0}, {10, 10}})), std::nullopt).empty());
}

// Two paths meeting at a right angle at the origin: A along the x axis from the left, B down
// the y axis. With radius 10 the tangent points are (-10, 0) and (0, 10), the centre (-10, 10).
TEST(PathFillets, twoPathsInEveryEndArrangement)
{
    const BezierPath aToCorner = filletPolyline({{-40, 0}, {-20, 0}, {0, 0}});
    const BezierPath aFromCorner = filletPolyline({{0, 0}, {-20, 0}, {-40, 0}});
    const BezierPath bFromCorner = filletPolyline({{0, 0}, {0, 20}, {0, 40}});
    const BezierPath bToCorner = filletPolyline({{0, 40}, {0, 20}, {0, 0}});
    const struct {
        const char *name;
        const BezierPath *a;
        const BezierPath *b;
    } rows[] = {
        {"start-start", &aFromCorner, &bFromCorner},
        {"end-start", &aToCorner, &bFromCorner},
        {"start-end", &aFromCorner, &bToCorner},
        {"end-end", &aToCorner, &bToCorner},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto a = filletPath(*row.a);
        auto b = filletPath(*row.b);
        Point centre{999, 999};
        const std::shared_ptr<CLVBezier> rounded = filletWithGraphic(*a, *b, 10, 0, &centre);
        ASSERT_NE(rounded, nullptr);
        const BezierPath &path = rounded->path();
        EXPECT_TRUE(pathPassesNear(path, {-10, 0}));
        EXPECT_TRUE(pathPassesNear(path, {0, 10}));
        EXPECT_FALSE(pathPassesNear(path, {0, 0}, 1));
        // The centre lies 10 from both lines: the closed form of a right-angled corner.
        EXPECT_NEAR(centre.x, -10, 1e-9);
        EXPECT_NEAR(centre.y, 10, 1e-9);
        // It runs along A, through the corner, and on along B.
        EXPECT_NEAR(path.elementPoints(0)[0].x, -40, 1e-9);
        EXPECT_NEAR(path.currentPoint().y, 40, 1e-9);
    }

    // The chamfer cuts straight from (-10, 0) to (0, 10).
    auto a = filletPath(aToCorner);
    auto b = filletPath(bFromCorner);
    const std::shared_ptr<CLVBezier> cut = filletWithGraphic(*a, *b, 10, 1, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->path().hasCurves());
    EXPECT_TRUE(pathPassesNear(cut->path(), {-10, 0}));
    EXPECT_TRUE(pathPassesNear(cut->path(), {0, 10}));
}

TEST(PathFillets, oneSegmentAgainstSeveralTakesTheOthersAttributes)
{
    auto single = filletPath(filletPolyline({{-40, 0}, {0, 0}}));
    auto several = filletPath(filletPolyline({{0, 0}, {0, 20}, {0, 40}}));
    CLVMutableGraphicStyle red;
    red.setLineColor(Color::srgb(1, 0, 0));
    several->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(red));
    Point centre;
    const std::shared_ptr<CLVBezier> rounded = filletWithGraphic(*single, *several, 10, 0, &centre);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(&rounded->graphicClass(), &CLVBezier::staticGraphicClass());
    EXPECT_EQ(rounded->graphicStyle()->lineColor(), std::optional<Color>(Color::srgb(1, 0, 0)));
    EXPECT_TRUE(pathPassesNear(rounded->path(), {-10, 0}));
    EXPECT_TRUE(pathPassesNear(rounded->path(), {0, 10}));
    // Parallel ends make no corner.
    auto parallel = filletPath(filletPolyline({{0, 5}, {40, 5}}));
    EXPECT_EQ(filletWithGraphic(*single, *parallel, 10, 0, nullptr), nullptr);
}

TEST(PathFillets, startToEndClosedAndOpenOutlines)
{
    // Ends that nearly meet: the corner at the start is rounded and the path closed.
    auto nearlyClosed = filletPath(filletPolyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0.5}}));
    Point centre;
    filetStartToEndWithRadius(*nearlyClosed, 5, 0, &centre);
    EXPECT_NEAR(centre.x, 5, 1e-3);
    EXPECT_NEAR(centre.y, 5, 1e-3);
    EXPECT_TRUE(nearlyClosed->isGraphicClosedBezier());
    EXPECT_FALSE(pathPassesNear(nearlyClosed->path(), {0, 0}, 1));

    // A closed square: four marker circles before the path, every corner rounded.
    auto square = filletPath(filletPolyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true));
    const CLVGraphic::GraphicList closed = closedPathFilletWithRadius(*square, 5, 0, true);
    ASSERT_EQ(closed.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&closed[static_cast<std::size_t>(i)]->graphicClass(), &CLVCircle::staticGraphicClass());
        EXPECT_NEAR(closed[static_cast<std::size_t>(i)]->hiddenBounds().width(), 10, 1e-9);
    }
    // The corner at the end of the first segment first, the one at the first point last.
    EXPECT_LT(pointDistance(closed[0]->hiddenBounds().center(), {35, 5}), 1e-9);
    EXPECT_LT(pointDistance(closed[3]->hiddenBounds().center(), {5, 5}), 1e-9);
    auto outline = std::dynamic_pointer_cast<CLVBezier>(closed[4]);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(&outline->graphicClass(), &CLVPath::staticGraphicClass());
    for (const Point corner : {Point{0, 0}, Point{40, 0}, Point{40, 40}, Point{0, 40}})
        EXPECT_FALSE(pathPassesNear(outline->path(), corner, 1));
    EXPECT_TRUE(outline->isGraphicClosedBezier());

    // An open path keeps its ends and rounds its inner corners; a straight run stays sharp.
    auto open = filletPath(filletPolyline({{0, 0}, {40, 0}, {80, 0}, {80, 40}}));
    const CLVGraphic::GraphicList rounded = pathFilletWithRadius(*open, 5, 0, false);
    ASSERT_EQ(rounded.size(), 1u);
    const BezierPath &roundedPath = std::dynamic_pointer_cast<CLVBezier>(rounded[0])->path();
    EXPECT_EQ(roundedPath.elementPoints(0)[0], (Point{0, 0}));
    EXPECT_NEAR(roundedPath.currentPoint().x, 80, 1e-9);
    EXPECT_NEAR(roundedPath.currentPoint().y, 40, 1e-9);
    EXPECT_TRUE(pathPassesNear(roundedPath, {40, 0}));
    EXPECT_FALSE(pathPassesNear(roundedPath, {80, 0}, 1));
}

} // namespace
} // namespace velloran
