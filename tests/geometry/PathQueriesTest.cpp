/*
 * Exercises queries and clean-up edits on Bezier paths: whether and where a subpath closes, how
 * far a point lies from the outline, how wide a path is, and which elements can go without
 * changing its shape. Each case builds its paths from literal points or, for distances, from a
 * seeded generator whose answers are compared with a sampled reference. Clean-up results are
 * flattened into rows of kind and points and compared exactly, so one extra move-to or a point off
 * by rounding fails. Closing a path appends both a close element and a move-to back to the start,
 * and many of the expected indexes and counts rest on that.
 */
#include "geometry/PathQueries.h"

#include "geometry/CLVBezSegment.h"

#include "PathTestSupport.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velloran {
namespace {

using test::kNaN;

using namespace pathtest;

// Points are held in a vector because their number varies with the kind, so comparing two rows
// also catches a differing point count.
struct ElementRow {
    PathElement kind;
    std::vector<Point> points;
};

std::vector<ElementRow> elementsOf(const BezierPath &path)
{
    std::vector<ElementRow> rows;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        rows.push_back({path.elementAt(i), {points.begin(), points.end()}});
    }
    return rows;
}

void expectSameElements(const BezierPath &actual, const BezierPath &expected)
{
    const auto a = elementsOf(actual);
    const auto e = elementsOf(expected);
    // Stops here on a length mismatch, since the loop indexes both lists by the size of the first.
    // The assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(a.size(), e.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, e[i].kind);
        EXPECT_EQ(a[i].points, e[i].points);
    }
}

TEST(PathClosure, ClosedByCloseElementOrByReturningNearTheStart)
{
    // The last vertex lies 0.3 from the start: outside an allowed distance of 0.1, inside 0.5, and
    // near enough for pathIsClosed, which takes no distance.
    BezierPath almost = polyline({{0, 0}, {100, 0}, {50, 80}, {0.3, 0}});
    BezierPath quadReturn;
    quadReturn.moveTo({0, 0});
    quadReturn.lineTo({100, 0});
    // The end point comes first and the control second, so this curve ends exactly on the start
    // and bulges towards (300, 400).
    quadReturn.quadraticCurveTo({0, 0}, {300, 400});
    // The rows fill these fields by position, and the five flags share one type, so reordering
    // them would change what each row expects without a compile error.
    struct Row {
        const char *name;
        BezierPath path;
        bool closed, actually, explicitly, within01, within05;
    } rows[] = {
        {"returns within 0.3", almost, true, false, false, false, true},
        {"explicit close", polyline({{0, 0}, {100, 0}, {50, 80}}, true), true, true, true, true, true},
        {"open", polyline({{0, 0}, {100, 0}, {50, 80}}), false, false, false, false, false},
        {"quadratic back to the start", quadReturn, true, false, false, true, true},
        {"empty", BezierPath(), false, false, false, false, false},
        {"lone move-to", polyline({{5, 5}}), false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pathIsClosed(row.path), row.closed);
        EXPECT_EQ(pathIsActuallyClosed(row.path), row.actually);
        EXPECT_EQ(pathIsExplicitlyClosed(row.path), row.explicitly);
        EXPECT_EQ(pathIsClosedWithAllowedDistance(row.path, 0.1), row.within01);
        EXPECT_EQ(pathIsClosedWithAllowedDistance(row.path, 0.5), row.within05);
        // The quadratic row is the telling one: its end is 0 away from its start, yet an allowed
        // distance of 0 answers false while 0.1 answers true.
        EXPECT_EQ(pathIsClosedWithAllowedDistance(row.path, 0), row.actually) << "no distance: only close-paths";
    }
    EXPECT_TRUE(pathIsCurved(quadReturn));
    EXPECT_FALSE(pathIsCurved(almost));
}

TEST(PathClosure, FormalCloseOnlyForPiecesEndingAtTheStart)
{
    // The last vertex is about 0.022 from the start. It stays as a vertex: four elements become
    // six, with the close at index 4 and the move-to that comes with it at index 5.
    BezierPath path = polyline({{0, 0}, {100, 0}, {100, 100}, {0.01, 0.02}});
    formallyCloseIfVirtuallyClosed(path);
    ASSERT_EQ(path.elementCount(), 6);
    EXPECT_EQ(path.elementAt(4), PathElement::ClosePath);
    EXPECT_EQ(path.elementPoints(5)[0], (Point{0, 0}));

    BezierPath curved;
    curved.moveTo({0, 0});
    curved.lineTo({100, 0});
    curved.curveTo({100, 100}, {120, 20}, {120, 80});
    curved.quadraticCurveTo({0, 0.03}, {50, 150});
    formallyCloseIfVirtuallyClosed(curved);
    EXPECT_TRUE(pathIsActuallyClosed(curved)) << "a quadratic ending at the start closes too";

    // A second subpath that ends at the first one's start: closing it would draw a line to (50, 50).
    BezierPath second = polyline({{0, 0}, {100, 0}});
    second.moveTo({50, 50});
    second.lineTo({50, 80});
    second.lineTo({0, 0});
    // Left alone are an end 0.1 away, a path of just three elements even though it returns
    // exactly, and the second subpath above. The loop variable is a copy because elements of a
    // braced list are const and the call edits its argument in place.
    for (BezierPath unchanged :
         {polyline({{0, 0}, {100, 0}, {100, 100}, {0.1, 0}}), polyline({{0, 0}, {100, 0}, {0, 0}}), second}) {
        const Index before = unchanged.elementCount();
        formallyCloseIfVirtuallyClosed(unchanged);
        EXPECT_EQ(unchanged.elementCount(), before);
    }
}

TEST(PathClosure, CloseIndexesAndClosePoints)
{
    // move a, line b, close, move c, line d, close (each close adds its move back to the start).
    const Point a{0, 0}, b{10, 0}, c{50, 50}, d{60, 50};
    // Closing leaves a trailing move-to at a, which moveTo(c) replaces rather than follows. The
    // indexes are therefore 0 move a, 1 line b, 2 close, 3 move c, 4 line d, 5 close, 6 move c; an
    // added move-to would make eight elements.
    BezierPath path = polyline({a, b}, true);
    path.moveTo(c);
    path.lineTo(d);
    path.closePath();
    ASSERT_EQ(path.elementCount(), 7);

    EXPECT_EQ(closePointFromIndex(path, 5), c);
    EXPECT_EQ(closePointFromIndex(path, 2), a);
    EXPECT_EQ(closePointFromIndex(path, 1), kZeroPoint) << "not a close-path";
    EXPECT_EQ(pointAtBezierIndex(path, 5), c);
    EXPECT_EQ(pointAtBezierIndex(path, 4), d);
    EXPECT_EQ(pointAtBezierIndex(path, -1), kZeroPoint);
    EXPECT_EQ(pointAtBezierIndex(path, 7), kZeroPoint);
    EXPECT_EQ(endPoint(path), c);
    EXPECT_EQ(endPoint(BezierPath()), kZeroPoint);

    // Neither starting value occurs in the path, so the checks below prove that both outputs were
    // written. The closure is d, the last point before the close, not the start that the close
    // returns to.
    Point beginning{-1, -1}, closure{-1, -1};
    EXPECT_EQ(closeIndexFromIndex(path, 3, &beginning, &closure), 5);
    EXPECT_EQ(beginning, c);
    EXPECT_EQ(closure, d);
    EXPECT_EQ(closeIndexFromIndex(path, 1), kNotFound) << "not a move-to";
    EXPECT_EQ(closeIndexFromIndex(polyline({a, b, c}), 0), kNotFound) << "no close follows";

    // The search looks strictly before the given index for the nearest move-to or close: from 5 it
    // passes the line at 4 and stops at 3, from 3 it finds the close at 2, and from 0 nothing is
    // left.
    EXPECT_EQ(closeIndexBackFromIndex(path, 5), 3);
    EXPECT_EQ(closeIndexBackFromIndex(path, 3), 2);
    EXPECT_EQ(closeIndexBackFromIndex(path, 1), 0);
    EXPECT_EQ(closeIndexBackFromIndex(path, 0), kNotFound);
    EXPECT_EQ(closeIndexBackFromIndex(path, 100), 6) << "an index past the end looks back from the end";
}

TEST(PathPointQueries, ContainmentRejectsPointsThatAreNotNumbers)
{
    const BezierPath square = BezierPath::withRect({0, 0, 100, 100});
    EXPECT_TRUE(clvPathContainsPoint(square, {50, 50}));
    EXPECT_FALSE(clvPathContainsPoint(square, {150, 50}));
    // Comparisons with NaN are false, so a containment test made of comparisons could end up with
    // either answer. Each coordinate is tried alone.
    EXPECT_FALSE(clvPathContainsPoint(square, {kNaN, 50}));
    EXPECT_FALSE(clvPathContainsPoint(square, {50, kNaN}));
}

TEST(PathPointQueries, MinimumDistanceAgreesWithBruteForce)
{
    // Paths and query points draw from the same engine, so adding or removing a draw changes every
    // later trial.
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> coordinate(-50.0, 350.0);
    // One segment serves all 200 queries, so an answer that depended on what an earlier query left
    // in it would show up as a mismatch.
    CLVBezSegment scratch;
    for (int trial = 0; trial < 40; ++trial) {
        const BezierPath path = randomPath(engine, 2 + trial % 6, 300);
        for (int k = 0; k < 5; ++k) {
            const Point q{coordinate(engine), coordinate(engine)};
            SCOPED_TRACE(testing::Message() << "trial " << trial << " point " << q.x << ", " << q.y);
            const double reference = bruteForceDistance(path, q);
            // The brute force samples every 1/20000 of a piece, at most a hundredth or two too
            // far; the search resolves to kPathDistanceResolution.
            const double distance = minimumDistanceToPoint(path, q, scratch);
            // A sampled distance can only be too large, so the lower bound allows for the sampling
            // error and the upper one for the search's resolution.
            EXPECT_LE(distance, reference + kPathDistanceResolution);
            EXPECT_GE(distance, reference - 0.02);
        }
    }
}

TEST(PathPointQueries, DistanceIgnoresJumpsBetweenSubpaths)
{
    BezierPath two = BezierPath::withRect({0, 0, 10, 10});
    two.appendRect({200, 0, 10, 10});
    CLVBezSegment scratch;
    // On the line from the first square's start to the second's: nothing is drawn there.
    EXPECT_NEAR(minimumDistanceToPoint(two, {100, 0}, scratch), 90, 1e-9);
    // The distance is to the outline, not the filled area: the centre of the square is 5 from each
    // side, not 0.
    EXPECT_NEAR(minimumDistanceToPoint(two, {5, 5}, scratch), 5, 1e-9);
}

TEST(PathPointQueries, DistanceWithoutAnythingToMeasure)
{
    CLVBezSegment scratch;
    EXPECT_EQ(minimumDistanceToPoint(BezierPath(), {0, 0}, scratch), kNoDistance);
    EXPECT_EQ(minimumDistanceToPoint(polyline({{3, 3}}), {0, 0}, scratch), kNoDistance);
    EXPECT_EQ(minimumDistanceToPoint(polyline({{0, 0}, {10, 0}}), {kNaN, 0}, scratch), kNoDistance);
    // A line of no length still has a position to measure from, unlike the lone move-to above: (3,
    // 4) is 5 from the origin.
    EXPECT_NEAR(minimumDistanceToPoint(polyline({{0, 0}, {0, 0}}), {3, 4}, scratch), 5, 1e-12);
    // A circle seen from its centre: every direction is equally near.
    const BezierPath circle = BezierPath::withOval({-100, -100, 200, 200});
    // Cubic curves only approximate a circle, so the expected value is sampled from the same path
    // instead of being written as 100.
    EXPECT_NEAR(minimumDistanceToPoint(circle, {0, 0}, scratch), bruteForceDistance(circle, {0, 0}), 0.002);
}

TEST(PathPointQueries, BoundsDimensionEstimatesTheDiameter)
{
    // A square of side s turned by an angle t has bounds s (cos t + sin t) wide. Here that gives
    // about 141.38, against a diagonal of 141.42.
    EXPECT_EQ(obtainBoundsDimension(BezierPath()), 0);
    // The widest turn of a square is 31 pi / 128, just short of the diagonal.
    const double turned = 31 * std::numbers::pi / 128;
    EXPECT_NEAR(obtainBoundsDimension(BezierPath::withRect({0, 0, 100, 100})),
                100 * (std::cos(turned) + std::sin(turned)), 1e-6);
    EXPECT_NEAR(obtainBoundsDimension(BezierPath::withOval({0, 0, 100, 100})), 100, 0.05);
    EXPECT_NEAR(obtainBoundsDimension(polyline({{0, 0}, {0, 50}})), 50 * std::cos(0.0), 1e-9);
}

// Takes the path by value, so the caller's original stays unchanged and can serve as the expected
// result.
BezierPath withTrailingMove(BezierPath path, Point p)
{
    path.moveTo(p);
    return path;
}

TEST(PathCleanUp, MoveToTail)
{
    const BezierPath open = polyline({{0, 0}, {10, 0}, {20, 5}});
    expectSameElements(cleanMoveToTail(withTrailingMove(open, {30, 30})), open);
    expectSameElements(cleanMoveToTail(open), open);
    const BezierPath closed = polyline({{0, 0}, {10, 0}, {20, 5}}, true);
    // The move-to after a close belongs to the close.
    expectSameElements(cleanMoveToTail(closed), closed);
    // With nothing drawn, the final move-to is not treated as a tail and the path comes back as it
    // was.
    const BezierPath two = withTrailingMove(polyline({{0, 0}}), {5, 5});
    expectSameElements(cleanMoveToTail(two), two);
}

TEST(PathCleanUp, MoveTosBecomeVertices)
{
    BezierPath runs = polyline({{0, 0}, {10, 0}});
    runs.moveTo({10, 0});
    runs.lineTo({10, 10});
    runs.curveTo({0, 10}, {8, 12}, {2, 12});
    // The repeated (10, 0) gives one vertex, and the curve is reduced to its end point (0, 10),
    // losing both controls.
    expectSameElements(cleanMoveTos(runs), polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // A close-path leads back to its start.
    expectSameElements(cleanMoveTos(polyline({{0, 0}, {10, 0}, {10, 10}}, true)),
                       polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    const BezierPath shortPath = polyline({{0, 0}, {10, 0}});
    expectSameElements(cleanMoveTos(shortPath), shortPath);
}

TEST(PathCleanUp, StraightLegs)
{
    expectSameElements(cleanStraightLegs(polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}})),
                       polyline({{0, 0}, {10, 0}, {10, 10}}));
    // Runs of several collinear points lose every middle point, slanted ones too.
    expectSameElements(cleanStraightLegs(polyline({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 10}})),
                       polyline({{0, 0}, {3, 3}, {3, 10}}));
    // A closed square: the close leads back to the start, the move closePath() adds is no vertex.
    expectSameElements(cleanStraightLegs(polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true)),
                       polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
}

TEST(PathCleanUp, RedundantPoints)
{
    const BezierPath repeated = polyline({{0, 0}, {0.001, 0}, {10, 0}});
    EXPECT_TRUE(anyRedundantPoints(repeated));
    // Guards the dereference below, since the result is empty when too little of the path remains.
    ASSERT_TRUE(cleanRedundantPoints(repeated));
    expectSameElements(*cleanRedundantPoints(repeated), polyline({{0, 0}, {10, 0}}));

    BezierPath curves;
    curves.moveTo({0, 0});
    curves.lineTo({10, 0});
    curves.curveTo({10.002, 0}, {10.001, 0}, {10, 0.003});  // a cubic of no size
    curves.quadraticCurveTo({10, 0}, {10.004, 0});          // a quadratic of no size
    curves.curveTo({10, 0}, {20, 20}, {0, 20});             // a loop back to its start: kept
    curves.quadraticCurveTo({30, 0}, {20, 10});
    curves.closePath();
    EXPECT_TRUE(anyRedundantPoints(curves));
    // The loop survives although it ends where it starts, because its controls reach (20, 20); a
    // curve is dropped only when its controls are close by too. This path is also queried itself,
    // to show that a cleaned path has nothing more to remove.
    BezierPath expected;
    expected.moveTo({0, 0});
    expected.lineTo({10, 0});
    expected.curveTo({10, 0}, {20, 20}, {0, 20});
    expected.quadraticCurveTo({30, 0}, {20, 10});
    expected.closePath();
    expectSameElements(*cleanRedundantPoints(curves), expected);
    EXPECT_FALSE(anyRedundantPoints(expected));

    // A move-to that repeats the point before it starts a subpath of its own and stays.
    BezierPath moves = polyline({{0, 0}, {10, 0}});
    moves.moveTo({10, 0});
    moves.lineTo({10, 10});
    moves.lineTo({0, 10});
    moves.closePath();
    EXPECT_FALSE(anyRedundantPoints(moves));
    expectSameElements(*cleanRedundantPoints(moves), moves);

    // Dropping the repeated vertex would leave a bare move-to, so there is no path to return.
    EXPECT_FALSE(cleanRedundantPoints(polyline({{0, 0}, {0, 0}})));
    EXPECT_FALSE(anyRedundantPoints(polyline({{0, 0}})));
}

TEST(PathCleanUp, LinearPoints)
{
    // The points need not be in order along the line: in the vertical row b lies beyond c, and in
    // the horizontal row a lies between b and c. The near miss has slopes 0.101 and 0.1, and a b
    // that coincides with a counts as not linear.
    struct Row {
        const char *name;
        Point a, b, c;
        bool linear;
    } rows[] = {
        {"diagonal", {0, 0}, {1, 1}, {2, 2}, true},
        {"corner", {0, 0}, {0, 1}, {1, 0}, false},
        {"vertical", {5, 0}, {5, 7}, {5, 3}, true},
        {"vertical, b off", {5, 0}, {5.001, 7}, {5, 3}, false},
        {"horizontal", {0, 2}, {-4, 2}, {9, 2}, true},
        {"shallow slope", {0, 0}, {10, 1}, {20, 2}, true},
        {"steep slope", {0, 0}, {1, 10}, {2, 20}, true},
        {"slope off by 1e-3", {0, 0}, {10, 1.01}, {20, 2}, false},
        {"b at a", {0, 0}, {0, 0}, {20, 2}, false},
        {"not a number", {0, 0}, {kNaN, 1}, {2, 2}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(linearPoints(row.a, row.b, row.c), row.linear);
    }
}

} // namespace
} // namespace velloran
