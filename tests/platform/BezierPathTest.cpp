/*
 * Builds small paths by hand and checks what BezierPath reports about them (elements, bounds, hit
 * tests, flattened lines, Qt conversions) against values worked out apart from it. The helpers in
 * the unnamed namespace evaluate curves straight from the stored points with the Bézier formulas,
 * so arcs and flattened lines are not judged by the class's own geometry. An element's points
 * leave out where it starts, so the helpers look back through earlier elements for that. Several
 * tests change a path after copying it, because a copy must keep its value. The default miter
 * limit is shared by all paths, so the test that changes it puts it back.
 */
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <latch>
#include <limits>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

using test::kNaN;

// The start point of element `index`: the end of the element before it.
Point segmentStart(const BezierPath &path, Index index)
{
    // The caller must pass an index of 1 or more, as the element before it is read here.
    const auto pts = path.elementPoints(index - 1);
    // A close holds no points, so `pts` is empty and its end is the start of the subpath it
    // closes: the nearest move-to going back. In a rectangle path, the start for element 5 is
    // found by walking from the close at 4 to the move at 0.
    if (path.elementAt(index - 1) == PathElement::ClosePath) {
        for (Index i = index - 1; i >= 0; --i) {
            if (path.elementAt(i) == PathElement::MoveTo)
                return path.elementPoints(i)[0];
        }
    }
    return pts.back();
}

// Point at t on the curve or line that ends at element `index`.
Point pointOnElement(const BezierPath &path, Index index, double t)
{
    // The index must name a line or a curve: a close has no points for the cases below to read.
    const Point p0 = segmentStart(path, index);
    const auto pts = path.elementPoints(index);
    const double s = 1 - t;
    // Stored points hold the controls first and the end last; the weights of each case add up to
    // 1. At t = 0.5 a cubic weighs its four points 1/8, 3/8, 3/8, 1/8 and a quadratic its three
    // 1/4, 1/2, 1/4.
    switch (path.elementAt(index)) {
    case PathElement::CurveTo:
        return p0 * (s * s * s) + pts[0] * (3 * s * s * t) + pts[1] * (3 * s * t * t) + pts[2] * (t * t * t);
    case PathElement::QuadraticCurveTo:
        return p0 * (s * s) + pts[0] * (2 * s * t) + pts[1] * (t * t);
    default:
        return p0 * s + pts.back() * t;
    }
}

// Largest distance from `center` minus `radius` over samples of every curve of the path.
double worstRadialError(const BezierPath &path, Point center, double radius)
{
    // A path without cubics gives 0, so callers that need curves to be there check the element
    // kinds or counts as well.
    double worst = 0;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) != PathElement::CurveTo)
            continue;
        // Steps of 1/32 are exact in binary, so both ends and the middle of the curve are hit
        // exactly.
        for (int k = 0; k <= 32; ++k)
            worst = std::max(worst, std::fabs(pointDistance(pointOnElement(path, i, k / 32.0), center) - radius));
    }
    return worst;
}

Index countKind(const BezierPath &path, PathElement kind)
{
    Index n = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i) == kind ? 1 : 0;
    return n;
}

// Projects p onto the line through a and b and keeps the foot between the two ends. For a = (0, 0)
// and b = (10, 0), p = (5, 3) gives t = 0.5 and distance 3, while p = (14, 3) gives t = 1.4, cut
// to 1, and distance 5 from b.
double distanceToSegment(Point p, Point a, Point b)
{
    const Point ab = b - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y;
    // With a equal to b there is no direction to project on; t = 0 then measures the distance to a
    // and avoids 0 / 0.
    double t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return pointDistance(p, a + ab * t);
}

BezierPath pentagram()
{
    // Vertices of a regular pentagon taken every second one: a self-intersecting star whose
    // centre has winding number 2.
    BezierPath star;
    for (int k = 0; k < 5; ++k) {
        // A fifth of a turn is 72 degrees, so 144 skips one vertex. Starting at 90 puts the first
        // tip at (0, 100).
        const double angle = (90 + 144 * k) * M_PI / 180;
        const Point p{100 * std::cos(angle), 100 * std::sin(angle)};
        if (k == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closePath();
    return star;
}

} // namespace

// --- elements ---------------------------------------------------------------------------------

TEST(BezierPath, ElementsKeepKindsAndPointsInOrder)
{
    BezierPath path;
    path.moveTo({1, 2});
    path.lineTo({3, 4});
    // The call takes the end point first and then the controls, whereas the element stores the
    // controls first. The different numbers make a mix-up of the two orders visible.
    path.curveTo({9, 9}, {5, 6}, {7, 8});
    path.quadraticCurveTo({12, 0}, {10, 11});
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(path.elementAt(2), PathElement::CurveTo);
    EXPECT_EQ(path.elementAt(3), PathElement::QuadraticCurveTo);
    const auto cubic = path.elementPoints(2);
    ASSERT_EQ(cubic.size(), 3u);
    EXPECT_EQ(cubic[0], Point(5, 6)); // control 1, control 2, end
    EXPECT_EQ(cubic[2], Point(9, 9));
    // Three slots are enough for a cubic, the kind with the most points; the quadratic read here
    // fills two of them.
    Point pts[3];
    EXPECT_EQ(path.elementAt(3, pts), PathElement::QuadraticCurveTo);
    EXPECT_EQ(pts[0], Point(10, 11)); // control, end
    EXPECT_EQ(pts[1], Point(12, 0));
    EXPECT_EQ(path.currentPoint(), Point(12, 0));
    EXPECT_TRUE(path.hasCurves());
    EXPECT_TRUE(path.hasQuadratics());
}

TEST(BezierPath, StraightAndCurvedRunsReadEachElementsOwnPoints)
{
    // A path of moves and lines alone keeps no list of where each element's points begin; the
    // first element of another point count starts one. Both read the same.
    struct Step {
        // Points are listed in stored order, controls before the end, to compare directly with
        // what elementPoints returns.
        PathElement kind;
        std::vector<Point> points;
    };
    const std::vector<std::vector<Step>> paths = {
        {{PathElement::MoveTo, {{0, 0}}}, {PathElement::LineTo, {{1, 1}}}, {PathElement::LineTo, {{2, 2}}}},
        {{PathElement::MoveTo, {{0, 0}}}, {PathElement::LineTo, {{1, 1}}}, {PathElement::CurveTo, {{2, 2}, {3, 3}, {4, 4}}},
         {PathElement::LineTo, {{5, 5}}}},
        {{PathElement::MoveTo, {{0, 0}}}, {PathElement::LineTo, {{1, 1}}}, {PathElement::ClosePath, {}},
         {PathElement::MoveTo, {{6, 6}}}, {PathElement::QuadraticCurveTo, {{7, 7}, {8, 8}}}},
    };
    for (const std::vector<Step> &steps : paths) {
        BezierPath path;
        // Reserving must add no elements: the count checked after the loop equals the number of
        // steps.
        path.reserveElements(Index(steps.size()), 8);
        for (const Step &step : steps) {
            switch (step.kind) {
            case PathElement::MoveTo: path.moveTo(step.points[0]); break;
            case PathElement::LineTo: path.lineTo(step.points[0]); break;
            // Index 2 comes first because the end point is the first argument but the last stored
            // point.
            case PathElement::CurveTo: path.curveTo(step.points[2], step.points[0], step.points[1]); break;
            case PathElement::QuadraticCurveTo: path.quadraticCurveTo(step.points[1], step.points[0]); break;
            case PathElement::ClosePath: path.closePath(); break;
            }
        }
        // (The move after a close takes the place of the one the close adds.)
        ASSERT_EQ(path.elementCount(), Index(steps.size()));
        for (Index at = 0; at < Index(steps.size()); ++at) {
            SCOPED_TRACE(at);
            const Step &step = steps[std::size_t(at)];
            EXPECT_EQ(path.elementAt(at), step.kind);
            const auto points = path.elementPoints(at);
            // Comparing whole vectors checks the number of points too, so a close has to give an
            // empty list.
            EXPECT_EQ(std::vector<Point>(points.begin(), points.end()), step.points);
        }
        // A straight path's points change in place too.
        BezierPath copy = path;
        const Point moved[] = {{9, 9}};
        // Element 1 is a line to (1, 1) in all three paths, so the same one-point write fits each
        // of them, whatever follows it.
        copy.setElementPoints(1, moved);
        EXPECT_EQ(copy.elementPoints(1)[0], Point(9, 9));
        EXPECT_EQ(path.elementPoints(1)[0], Point(1, 1));
        EXPECT_EQ(copy.elementPoints(0)[0], Point(0, 0));
    }
}

TEST(BezierPath, OutOfRangeIndexesAnswerCloseWithoutPoints)
{
    BezierPath path = BezierPath::withRect({0, 0, 10, 10});
    // The rectangle has six elements, so the valid indexes are 0 to 5 and elementCount() is the
    // first one past them. An index cut to 32 bits would turn 2^40 into 0 and wrongly answer with
    // the first move-to.
    for (Index index : {Index(-1), path.elementCount(), Index(1) << 40, std::numeric_limits<Index>::min()}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(path.elementAt(index), PathElement::ClosePath);
        EXPECT_TRUE(path.elementPoints(index).empty());
        // The buffer starts with a known value so that any write to its first slot shows up below.
        Point pts[3] = {{7, 7}, {7, 7}, {7, 7}};
        EXPECT_EQ(path.elementAt(index, pts), PathElement::ClosePath);
        EXPECT_EQ(pts[0], Point(7, 7));
        // A write outside the path has to do nothing; the comparison after the loop covers all
        // four indexes at once.
        path.setElementPoints(index, std::vector<Point>{{1, 1}});
    }
    EXPECT_EQ(path, BezierPath::withRect({0, 0, 10, 10}));
    // In an empty path even index 0 is out of range.
    EXPECT_EQ(BezierPath().elementAt(0), PathElement::ClosePath);
}

TEST(BezierPath, SetElementPointsTakesOnlyWhatTheElementHolds)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({3, 0}, {1, 1}, {2, 1});
    const std::vector<Point> one{{5, 5}};
    path.setElementPoints(1, one); // only control 1 changes
    EXPECT_EQ(path.elementPoints(1)[0], Point(5, 5));
    EXPECT_EQ(path.elementPoints(1)[1], Point(2, 1));
    const std::vector<Point> four{{9, 9}, {8, 8}, {7, 7}, {6, 6}};
    path.setElementPoints(0, four); // a move-to takes the first only
    EXPECT_EQ(path.elementCount(), 2);
    EXPECT_EQ(path.elementPoints(0)[0], Point(9, 9));
    // The points are now (9, 9), (5, 5), (2, 1) and (3, 0), so x runs from 2 to 9 and y from 0 to
    // 9. The replaced points (0, 0) and (1, 1) would have pulled the left edge further out.
    EXPECT_EQ(path.controlPointBounds(), Rect(2, 0, 7, 9));
    // The cubic takes three of the four points and ends at (7, 7). The spare (6, 6) must not reach
    // the bounds, which stay at 7 to 9 on both axes.
    path.setElementPoints(1, four);
    EXPECT_EQ(path.currentPoint(), Point(7, 7));
    EXPECT_EQ(path.controlPointBounds(), Rect(7, 7, 2, 2));
}

TEST(BezierPath, CloseAddsTheMoveToTheSubpathStart)
{
    BezierPath path;
    path.moveTo({1, 1});
    path.lineTo({5, 1});
    path.lineTo({5, 5});
    // Two elements are added: the close at index 3 and a move back to (1, 1) at index 4, so
    // drawing can go on from there.
    path.closePath();
    ASSERT_EQ(path.elementCount(), 5);
    EXPECT_EQ(path.elementAt(3), PathElement::ClosePath);
    EXPECT_TRUE(path.elementPoints(3).empty());
    EXPECT_EQ(path.elementAt(4), PathElement::MoveTo);
    EXPECT_EQ(path.currentPoint(), Point(1, 1));

    path.closePath(); // already closed: nothing
    EXPECT_EQ(path.elementCount(), 5);
    path.lineTo({0, 9}); // continues from the start
    EXPECT_EQ(path.elementCount(), 6);
    // The close and its move-to bring the count from 6 to 8. The moveTo below overwrites element 7
    // and leaves the count at 8.
    path.closePath();
    path.moveTo({20, 20}); // replaces the move-to after the close
    ASSERT_EQ(path.elementCount(), 8);
    EXPECT_EQ(path.elementAt(6), PathElement::ClosePath);
    EXPECT_EQ(path.elementPoints(7)[0], Point(20, 20));

    // With no subpath begun there is nothing to close, and no move-to may appear either.
    BezierPath empty;
    empty.closePath();
    EXPECT_TRUE(empty.isEmpty());
}

TEST(BezierPath, DrawingIntoAnEmptyPathStartsAtZero)
{
    BezierPath line;
    // Every later element needs a start point, so a move to zero is put in front: two elements
    // from one call.
    line.lineTo({4, 3});
    ASSERT_EQ(line.elementCount(), 2);
    EXPECT_EQ(line.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(line.elementPoints(0)[0], kZeroPoint);
    BezierPath curve;
    curve.quadraticCurveTo({4, 0}, {2, 2});
    EXPECT_EQ(curve.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(BezierPath().currentPoint(), kZeroPoint);
}

TEST(BezierPath, AppendPathJoinsAtTheImpliedMove)
{
    BezierPath a = BezierPath::withRect({0, 0, 1, 1});
    a.appendPath(BezierPath::withRect({5, 5, 1, 1}));
    // 6 elements each, minus the implied move-to replaced by the second rectangle's move-to.
    ASSERT_EQ(a.elementCount(), 11);
    // Index 5 held the first rectangle's implied move back to (0, 0); now it starts the second
    // rectangle.
    EXPECT_EQ(a.elementPoints(5)[0], Point(5, 5));

    BezierPath open;
    open.moveTo({0, 0});
    open.lineTo({1, 0});
    open.appendPath(open); // itself: the copy taken before appending
    // An open path has no implied move at its end, so nothing is replaced and 2 + 2 elements
    // remain.
    ASSERT_EQ(open.elementCount(), 4);
    EXPECT_EQ(open.elementAt(2), PathElement::MoveTo);
    EXPECT_EQ(open.currentPoint(), Point(1, 0));
}

TEST(BezierPath, CopiesAreUnaffectedByChangesToTheOriginal)
{
    const BezierPath original = BezierPath::withOval({0, 0, 10, 10});
    const Rect bounds = original.bounds();
    // The lambdas below capture nothing, so a plain function pointer can hold them.
    struct Change {
        const char *name;
        void (*apply)(BezierPath &);
    };
    // The list mixes changes to coordinates, to the element list and to stroke settings, because a
    // copy has to be separate in all of them. The moveTo replaces the oval's implied last move, so
    // that change keeps the element count.
    const Change changes[] = {
        {"moveTo", [](BezierPath &p) { p.moveTo({50, 50}); }},
        {"lineTo", [](BezierPath &p) { p.lineTo({50, 50}); }},
        {"setElementPoints", [](BezierPath &p) { p.setElementPoints(0, std::vector<Point>{{50, 50}}); }},
        {"transform", [](BezierPath &p) { p.transform(AffineTransform::scaling(3, 3)); }},
        {"removeAllPoints", [](BezierPath &p) { p.removeAllPoints(); }},
        {"appendPath", [](BezierPath &p) { p.appendPath(BezierPath::withRect({40, 40, 1, 1})); }},
        {"setLineWidth", [](BezierPath &p) { p.setLineWidth(7); }},
        {"setLineDash", [](BezierPath &p) { p.setLineDash({2, 1}, 0.5); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        BezierPath changed = original;
        const BezierPath copy = changed;
        change.apply(changed);
        // Proves that the change took effect; without it, a call that did nothing would pass the
        // checks on the copy.
        EXPECT_FALSE(changed == copy);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.bounds(), bounds);
        // An oval has a move-to, four curves, a close and the implied move-to.
        EXPECT_EQ(copy.elementCount(), 7);
        EXPECT_EQ(copy.lineWidth(), 1);
    }
}

TEST(BezierPath, ALineGrowsIntoALongPathWhileItsCopiesStayALine)
{
    // A line's two elements fit the path's block; the path then grows past that room, straight
    // and then curved, while copies taken before keep the line.
    BezierPath grown;
    // Room for the line alone, so the loop below has to outgrow it.
    grown.reserveElements(2, 2);
    grown.moveTo({0, 0});
    grown.lineTo({1, 2});
    const BezierPath line = grown;
    // Adds the points (2, 4) to (39, 78), which makes 40 elements, still without a curve.
    for (int i = 2; i < 40; ++i)
        grown.lineTo({double(i), double(2 * i)});
    const BezierPath straight = grown;
    grown.curveTo({50, 0}, {41, 1}, {45, 2});
    grown.lineTo({60, 0});

    // The 40 straight elements plus one curve at index 40 and one line at index 41.
    ASSERT_EQ(grown.elementCount(), 42);
    // The points added before the curve must still be found under their own indexes, although a
    // three-point element now follows them.
    for (Index i = 1; i < 40; ++i)
        EXPECT_EQ(grown.elementPoints(i)[0], Point(double(i), double(2 * i))) << i;
    ASSERT_EQ(grown.elementAt(40), PathElement::CurveTo);
    EXPECT_EQ(grown.elementPoints(40)[2], Point(50, 0));
    EXPECT_EQ(grown.elementPoints(41)[0], Point(60, 0));
    // The last straight point, (39, 78), sets the height and the final line to (60, 0) sets the
    // width.
    EXPECT_EQ(grown.controlPointBounds(), Rect(0, 0, 60, 78));

    ASSERT_EQ(line.elementCount(), 2);
    EXPECT_EQ(line.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(line.elementPoints(1)[0], Point(1, 2));
    EXPECT_EQ(line.controlPointBounds(), Rect(0, 0, 1, 2));
    EXPECT_EQ(straight.elementCount(), 40);
    EXPECT_FALSE(straight.hasCurves());
    EXPECT_TRUE(grown.hasCurves());

    // Emptied and filled again, the path is a line once more.
    grown.removeAllPoints();
    grown.moveTo({0, 0});
    grown.lineTo({1, 2});
    // Clearing must leave no trace of the earlier curve that equality could see.
    EXPECT_EQ(grown, line);
}

TEST(BezierPath, RemoveAllPointsKeepsTheStrokeSettings)
{
    BezierPath path = BezierPath::withRect({0, 0, 2, 2});
    // Width 3 and the even-odd rule differ from the defaults 1 and non-zero, so a reset by
    // removeAllPoints would be noticed.
    path.setLineWidth(3);
    path.setWindingRule(WindingRule::EvenOdd);
    const BezierPath shared = path;
    path.removeAllPoints();
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(path.lineWidth(), 3);
    EXPECT_EQ(path.windingRule(), WindingRule::EvenOdd);
    // Clearing one path must not empty the copy taken before it.
    EXPECT_EQ(shared.elementCount(), 6);
    EXPECT_FALSE(path.hasCurves());
}

TEST(BezierPath, StrokeSettingsDefaultsAndEquality)
{
    BezierPath path;
    EXPECT_EQ(path.lineWidth(), 1);
    EXPECT_EQ(path.lineCapStyle(), LineCap::Butt);
    EXPECT_EQ(path.lineJoinStyle(), LineJoin::Miter);
    EXPECT_EQ(path.miterLimit(), 10);
    // The same value that flattened() uses when it is called without an argument, as the
    // flattening test checks.
    EXPECT_EQ(path.flatness(), 0.6);
    EXPECT_EQ(path.windingRule(), WindingRule::NonZero);
    EXPECT_TRUE(path.dashPattern().empty());
    EXPECT_EQ(path.dashPhase(), 0);

    BezierPath other = path;
    other.setLineCapStyle(LineCap::Round);
    EXPECT_FALSE(other == path);
    // Setting the cap back restores equality, so paths compare by their present settings and not
    // by whether they were ever changed.
    other.setLineCapStyle(LineCap::Butt);
    EXPECT_EQ(other, path);
    other.setLineDash({}, 4); // no pattern: solid, the phase is dropped
    EXPECT_EQ(other, path);
    other.setLineDash({3, 1}, 2);
    EXPECT_EQ(other.dashPattern(), (std::vector<double>{3, 1}));
    EXPECT_EQ(other.dashPhase(), 2);
}

TEST(BezierPath, MiterLimitsStayWithTheirPaths)
{
    // The default applies to all paths made later, so it is kept here to be put back.
    const double before = BezierPath::defaultMiterLimit();
    const BezierPath madeBefore = BezierPath::withRect({0, 0, 2, 2});
    BezierPath::setDefaultMiterLimit(2);
    BezierPath madeAfter = BezierPath::withRect({0, 0, 2, 2});
    // Put back before the first check, so that the paths made below and in other tests start with
    // the usual limit.
    BezierPath::setDefaultMiterLimit(before);
    EXPECT_EQ(madeBefore.miterLimit(), before);
    // A path takes the default when it is made: this one keeps 2 although the default has changed
    // back since.
    EXPECT_EQ(madeAfter.miterLimit(), 2);
    // The elements are the same, so the limit alone makes the two differ.
    EXPECT_FALSE(madeAfter == madeBefore);
    madeAfter.setMiterLimit(before);
    EXPECT_EQ(madeAfter, madeBefore);

    // More distinct limits than a path's byte can name: each path still keeps its own exactly,
    // and copies compare by the limit, not by where it is kept.
    std::vector<BezierPath> paths;
    for (int i = 0; i < 600; ++i) {
        BezierPath path = BezierPath::withRect({0, 0, 2, 2});
        // The limits run from 1 to about 86.57. Most sevenths have no exact binary form, so the
        // exact comparison below fails if a limit is rounded or stored in a narrower type.
        path.setMiterLimit(1 + i / 7.0);
        paths.push_back(path);
    }
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paths[std::size_t(i)].miterLimit(), 1 + i / 7.0);
        // Made from scratch rather than copied, so its limit comes from a separate call to the
        // setter.
        BezierPath same = BezierPath::withRect({0, 0, 2, 2});
        same.setMiterLimit(1 + i / 7.0);
        EXPECT_EQ(same, paths[std::size_t(i)]);
    }
    BezierPath odd = BezierPath::withRect({0, 0, 2, 2});
    odd.setMiterLimit(std::numeric_limits<double>::infinity());
    EXPECT_EQ(odd.miterLimit(), std::numeric_limits<double>::infinity());
    // Setting limits on single paths, even 600 of them, must leave the default alone.
    EXPECT_EQ(BezierPath().miterLimit(), before);
}

// --- shapes -----------------------------------------------------------------------------------

TEST(BezierPath, RectAndOvalElementOrder)
{
    const BezierPath rect = BezierPath::withRect({1, 2, 10, 20});
    const PathElement rectKinds[] = {PathElement::MoveTo, PathElement::LineTo,    PathElement::LineTo,
                                     PathElement::LineTo, PathElement::ClosePath, PathElement::MoveTo};
    // The rectangle is given as origin and size, so the far corner is (1 + 10, 2 + 20) = (11, 22).
    // The fourth side has no line of its own: the close draws it.
    const Point rectPoints[] = {{1, 2}, {11, 2}, {11, 22}, {1, 22}};
    ASSERT_EQ(rect.elementCount(), 6);
    for (Index i = 0; i < 6; ++i)
        EXPECT_EQ(rect.elementAt(i), rectKinds[i]) << i;
    for (Index i = 0; i < 4; ++i)
        EXPECT_EQ(rect.elementPoints(i)[0], rectPoints[i]) << i;
    EXPECT_EQ(rect.elementPoints(5)[0], Point(1, 2));

    // The centre is (20, 10) with half axes 20 and 10, from which the four end points below
    // follow.
    const BezierPath oval = BezierPath::withOval({0, 0, 40, 20});
    ASSERT_EQ(oval.elementCount(), 7);
    EXPECT_EQ(oval.elementPoints(0)[0], Point(40, 10)); // right end of the horizontal axis
    const Point ends[] = {{20, 20}, {0, 10}, {20, 0}, {40, 10}}; // towards larger y first
    for (Index i = 1; i <= 4; ++i) {
        EXPECT_EQ(oval.elementAt(i), PathElement::CurveTo);
        EXPECT_EQ(oval.elementPoints(i)[2], ends[i - 1]) << i;
    }
    EXPECT_EQ(oval.elementAt(5), PathElement::ClosePath);
    EXPECT_EQ(oval.elementPoints(6)[0], Point(40, 10));
}

TEST(BezierPath, ArcSweeps)
{
    // The point `last` is scaled by the radius 5 and moved to the centre (10, 10) before it is
    // compared.
    struct Case {
        const char *name;
        double start;
        double end;
        bool clockwise;
        Index curves;
        Point last; // on the unit circle
    };
    // A counter-clockwise arc whose end lies below its start gains one turn: 0 to -90 sweeps 270
    // degrees. Sweeps past 360 stop at one circle, so 90 to 810 draws four curves. The number of
    // curves is the sweep over 90, rounded up: 90.5 degrees take two. Clockwise arcs mirror this,
    // so 0 to 90 sweeps 270 the other way.
    const Case cases[] = {
        {"equal angles draw nothing", 30, 30, false, 0, {std::cos(M_PI / 6), 0.5}},
        {"quarter", 0, 90, false, 1, {0, 1}},
        {"three quarters", 0, 270, false, 3, {0, -1}},
        {"full turn", 0, 360, false, 4, {1, 0}},
        {"beyond a turn is one circle", 0, 450, false, 4, {1, 0}},
        {"two turns is one circle", 90, 810, false, 4, {0, 1}},
        {"backwards counter-clockwise goes the long way", 0, -90, false, 3, {0, -1}},
        {"a whole turn back counter-clockwise is nothing", 0, -360, false, 0, {1, 0}},
        {"clockwise quarter", 90, 0, true, 1, {1, 0}},
        {"clockwise the long way", 0, 90, true, 3, {0, 1}},
        {"clockwise full turn", 0, -360, true, 4, {1, 0}},
        {"sliver past a quarter keeps its piece", 0, 90.5, false, 2,
         {std::cos(90.5 * M_PI / 180), std::sin(90.5 * M_PI / 180)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath path;
        path.appendArc({10, 10}, 5, c.start, c.end, c.clockwise);
        EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
        // The path was empty, so the arc begins with a move-to and no joining line. An arc of no
        // sweep still leaves that move-to, with a count of 1.
        EXPECT_EQ(path.elementCount(), c.curves + 1);
        EXPECT_EQ(countKind(path, PathElement::CurveTo), c.curves);
        EXPECT_TRUE(pointsNear(path.currentPoint(), Point(10, 10) + c.last * 5, 1e-12));
        // A cubic quarter circle strays from the true one by about 0.027 % of the radius, just
        // under the 0.03 % allowed here. A half turn drawn as one cubic would fail by far.
        EXPECT_LT(worstRadialError(path, {10, 10}, 5), 5 * 3e-4);
    }
}

TEST(BezierPath, ArcDirectionAndJoin)
{
    BezierPath ccw;
    ccw.appendArc({0, 0}, 10, 0, 90, false);
    // The middle of the quarter is near (7.07, 7.07).
    EXPECT_GT(pointOnElement(ccw, 1, 0.5).y, 7); // through 45 degrees
    BezierPath cw;
    cw.appendArc({0, 0}, 10, 0, 90, true);
    // Going clockwise, the first of the three pieces runs from 0 to -90 degrees, so its middle is
    // near (7.07, -7.07).
    EXPECT_LT(pointOnElement(cw, 1, 0.5).y, -7); // through 315 degrees first

    BezierPath wedge;
    wedge.moveTo({0, 0});
    // The current point (0, 0) is not the arc's start (10, 0), so a line joins them. The count of
    // 3 also shows that leaving out the direction means counter-clockwise: the other way round
    // would need three curves.
    wedge.appendArc({0, 0}, 10, 0, 90);
    ASSERT_EQ(wedge.elementCount(), 3);
    EXPECT_EQ(wedge.elementAt(1), PathElement::LineTo);
    EXPECT_EQ(wedge.elementPoints(1)[0], Point(10, 0));
    wedge.appendArc({0, 0}, 10, 90, 180); // already at its start: no line
    EXPECT_EQ(wedge.elementCount(), 4);
    EXPECT_EQ(wedge.elementAt(3), PathElement::CurveTo);
}

TEST(BezierPath, TangentArcs)
{
    // Both cases start at (0, 0) with the corner at (10, 0); `p2` gives the direction of the
    // second leg and `touchOut` the point where the arc meets it.
    struct Case {
        const char *name;
        Point p2;
        Point touchOut;
        bool left;
    };
    // At a right angle the arc touches each leg one radius away from the corner: radius 2 gives
    // (8, 0) on the first leg and (10, 2) or (10, -2) on the second.
    const Case cases[] = {
        {"left turn", {10, 10}, {10, 2}, true},
        {"right turn", {10, -10}, {10, -2}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath path;
        path.moveTo({0, 0});
        path.appendArcFromPoint({10, 0}, c.p2, 2);
        ASSERT_EQ(path.elementCount(), 3);
        EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
        EXPECT_TRUE(pointsNear(path.elementPoints(1)[0], {8, 0}, 1e-12));
        EXPECT_EQ(path.elementAt(2), PathElement::CurveTo);
        EXPECT_TRUE(pointsNear(path.currentPoint(), c.touchOut, 1e-12));
        // The centre lies one radius from both legs, on the side the path turns to.
        const Point center{8, c.left ? 2.0 : -2.0};
        EXPECT_LT(worstRadialError(path, center, 2), 2 * 3e-4);
        // Tangent to both legs: the first control leaves along +x, the second arrives along y.
        EXPECT_NEAR(path.elementPoints(2)[0].y, 0, 1e-12);
        EXPECT_NEAR(path.elementPoints(2)[1].x, 10, 1e-12);
    }

    // None of these has a corner that can be rounded, or a usable radius, so the call has to fall
    // back to a plain line to `p1`.
    const struct {
        const char *name;
        Point p1;
        Point p2;
        double radius;
    } degenerate[] = {
        {"straight on", {10, 0}, {20, 0}, 2},
        {"folding back", {10, 0}, {5, 0}, 2},
        {"zero radius", {10, 0}, {10, 10}, 0},
        {"NaN radius", {10, 0}, {10, 10}, kNaN},
        {"second leg of no length", {10, 0}, {10, 0}, 2},
    };
    for (const auto &d : degenerate) {
        SCOPED_TRACE(d.name);
        BezierPath path;
        path.moveTo({0, 0});
        path.appendArcFromPoint(d.p1, d.p2, d.radius);
        ASSERT_EQ(path.elementCount(), 2);
        EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
        EXPECT_EQ(path.currentPoint(), d.p1);
    }
}

// --- facts --------------------------------------------------------------------------------------

TEST(BezierPath, ExactBoundsFollowCurveExtrema)
{
    // A circle turned by 45 degrees: its control points stand out past the circle, while the
    // curve stays within the cubic approximation's 0.03 % of the radius.
    BezierPath circle = BezierPath::withOval({-10, -10, 20, 20});
    // Before the turn the extremes are the curves' own end points, so the comparison can be exact.
    EXPECT_EQ(circle.bounds(), Rect(-10, -10, 20, 20));
    circle.transform(AffineTransform::rotationDegrees(45));
    EXPECT_TRUE(rectsNear(circle.bounds(), Rect(-10, -10, 20, 20), 10 * 3e-4));
    // An unturned control point sits at (10, 5.5228). Turned by 45 degrees, one of its coordinates
    // becomes (10 + 5.5228) / sqrt(2), about 10.976, which is outside the circle's 10.
    const double reach = 10 * (1 + 0.552284749831) / std::sqrt(2.0);
    EXPECT_TRUE(rectsNear(circle.controlPointBounds(), Rect(-reach, -reach, 2 * reach, 2 * reach), 1e-9));

    BezierPath arch; // cubic peak at t = 1/2: y = 3/4 of the control height
    arch.moveTo({0, 0});
    arch.curveTo({10, 0}, {0, 10}, {10, 10});
    // At t = 1/2 both controls have weight 3/8, so the height is 3.75 + 3.75 = 7.5.
    EXPECT_TRUE(rectsNear(arch.bounds(), Rect(0, 0, 10, 7.5), 1e-12));
    EXPECT_EQ(arch.controlPointBounds(), Rect(0, 0, 10, 10));

    BezierPath hump; // quadratic peak: half the control height
    hump.moveTo({0, 0});
    hump.quadraticCurveTo({10, 0}, {5, 10});
    EXPECT_TRUE(rectsNear(hump.bounds(), Rect(0, 0, 10, 5), 1e-12));

    BezierPath lone;
    lone.moveTo({3, 4});
    // A single move-to counts as a point: the box has no size but keeps its place, unlike the zero
    // rectangle of an empty path.
    EXPECT_EQ(lone.bounds(), Rect(3, 4, 0, 0));
    EXPECT_EQ(lone.controlPointBounds(), Rect(3, 4, 0, 0));
    EXPECT_EQ(BezierPath().bounds(), kZeroRect);
}

TEST(BezierPath, CachedBoundsFollowChanges)
{
    BezierPath path = BezierPath::withOval({0, 0, 10, 10});
    // Asking for the bounds first gives the path something to cache, so that the changes below can
    // show up a stale value.
    EXPECT_EQ(path.bounds(), Rect(0, 0, 10, 10));
    path.transform(AffineTransform::translation(5, -2));
    EXPECT_EQ(path.bounds(), Rect(5, -2, 10, 10));
    EXPECT_EQ(path.bounds(), BezierPath::withOval({5, -2, 10, 10}).bounds());
    path.transform(AffineTransform::scaling(2, 1));
    // The left edge 5 and the width 10 both double, while y keeps its place and size.
    EXPECT_EQ(path.bounds(), Rect(10, -2, 20, 10));
    // Moves the start of the first curve far to the right, which the control box has to follow.
    path.setElementPoints(0, std::vector<Point>{{100, 3}});
    EXPECT_EQ(path.controlPointBounds().maxX(), 100);
    path.lineTo({-50, 0});
    EXPECT_EQ(path.bounds().minX(), -50);
}

TEST(BezierPath, ContainmentUnderBothRules)
{
    // A ring: two circles drawn the same way round. Non-zero fills the hole too (winding 2);
    // even-odd leaves it empty.
    BezierPath ring = BezierPath::withOval({-10, -10, 20, 20});
    ring.appendOval({-5, -5, 10, 10});
    const BezierPath star = pentagram();
    // The table holds pointers, so `ring` and `star` must outlive it.
    struct Case {
        const char *name;
        const BezierPath *path;
        Point p;
        bool nonZero;
        bool evenOdd;
    };
    // The ring's circles have radii 10 and 5. The point (5.3, 5.3) is 7.5 from the centre, in the
    // band; (7.2, 7.2) is 10.2 away, outside the circle yet inside its bounding box, so a box test
    // alone would get it wrong.
    const Case cases[] = {
        {"ring hole", &ring, {0, 0}, true, false},
        {"ring band", &ring, {7.5, 0}, true, true},
        {"ring band diagonal", &ring, {5.3, 5.3}, true, true},
        {"ring outside", &ring, {7.2, 7.2}, false, false},
        {"ring far away", &ring, {100, 0}, false, false},
        {"star centre", &star, {0, 0}, true, false},
        {"star tip", &star, {0, 90}, true, true},
        {"star notch", &star, {0, -90}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path->containsPointWithRule(c.p, WindingRule::NonZero), c.nonZero);
        EXPECT_EQ(c.path->containsPointWithRule(c.p, WindingRule::EvenOdd), c.evenOdd);
    }
    // The explicit rule above leaves the path's own setting out of play; containsPoint without a
    // rule has to use that setting, so the two rings disagree at the centre.
    BezierPath evenOddRing = ring;
    evenOddRing.setWindingRule(WindingRule::EvenOdd);
    EXPECT_TRUE(ring.containsPoint({0, 0}));
    EXPECT_FALSE(evenOddRing.containsPoint({0, 0}));
}

TEST(BezierPath, ContainmentAtTheBoundaryAndOfOpenPaths)
{
    const BezierPath square = BezierPath::withRect({0, 0, 10, 10});
    // The sides at x = 0 and y = 0 belong to the square and those at x = 10 and y = 10 do not. Two
    // squares that share a side therefore never both claim a point on it.
    const struct {
        Point p;
        bool inside;
    } edges[] = {
        {{0, 5}, true}, {{5, 0}, true}, {{0, 0}, true}, {{10, 5}, false},
        {{5, 10}, false}, {{10, 10}, false}, {{9.999, 9.999}, true}, {{-1e-9, 5}, false},
    };
    for (const auto &e : edges)
        EXPECT_EQ(square.containsPoint(e.p), e.inside) << e.p.x << ", " << e.p.y;

    BezierPath open; // filled as if closed
    open.moveTo({0, 0});
    open.lineTo({10, 0});
    open.lineTo({0, 10});
    // The implied closing side runs from (0, 10) to (0, 0), so the slanted side x + y = 10
    // decides: 4 is inside and 12 is outside.
    EXPECT_TRUE(open.containsPoint({2, 2}));
    EXPECT_FALSE(open.containsPoint({6, 6}));

    BezierPath hump;
    hump.moveTo({0, 0});
    // The curve peaks at (5, 5), half the control's height, so the two points below lie just under
    // and just over the curve itself.
    hump.quadraticCurveTo({10, 0}, {5, 10});
    EXPECT_TRUE(hump.containsPoint({5, 4.9}));
    EXPECT_FALSE(hump.containsPoint({5, 5.1}));

    // A NaN coordinate compares false with everything, and the answer has to be "outside" on
    // either axis.
    EXPECT_FALSE(square.containsPoint({kNaN, 5}));
    EXPECT_FALSE(square.containsPoint({5, kNaN}));
    EXPECT_FALSE(BezierPath().containsPoint({0, 0}));
}

// --- transforms and flattening ------------------------------------------------------------------

TEST(BezierPath, TransformsInPlaceAndAsCopies)
{
    const BezierPath rect = BezierPath::withRect({0, 0, 10, 5});
    AffineTransform t = AffineTransform::rotationDegrees(90);
    // The appended step acts after the rotation: (10, 0) turns to (0, 10) and then moves to (100,
    // 10). In the other order it would end up at (0, 110).
    t.append(AffineTransform::translation(100, 0));
    const BezierPath turned = rect.transformed(t);
    EXPECT_EQ(turned, t.transformPath(rect));
    EXPECT_EQ(rect.elementPoints(1)[0], Point(10, 0)); // the original stays
    EXPECT_EQ(turned.elementPoints(1)[0], Point(100, 10));
    // A quarter turn swaps the sides 10 and 5 and puts x between -5 and 0; the shift makes that 95
    // to 100.
    EXPECT_EQ(turned.bounds(), Rect(95, 0, 5, 10));
    EXPECT_EQ(turned.elementAt(4), PathElement::ClosePath);

    BezierPath inPlace = rect;
    inPlace.transform(t);
    EXPECT_EQ(inPlace, turned);
    BezierPath quad;
    quad.moveTo({0, 0});
    quad.quadraticCurveTo({2, 0}, {1, 1});
    // The negative factor mirrors y. The end point's y may come out as -0, which compares equal to
    // 0.
    quad.transform(AffineTransform::scaling(3, -1));
    EXPECT_EQ(quad.elementPoints(1)[0], Point(3, -1));
    EXPECT_EQ(quad.elementPoints(1)[1], Point(6, 0));
}

TEST(BezierPath, FlattenedLinesStayWithinTheFlatness)
{
    struct Case {
        const char *name;
        BezierPath path; // a move-to and one curve
    };
    std::vector<Case> cases;
    // Takes the four points in drawing order and hands the end to curveTo first, as that call
    // expects.
    const auto cubic = [](Point p0, Point c1, Point c2, Point p3) {
        BezierPath path;
        path.moveTo(p0);
        path.curveTo(p3, c1, c2);
        return path;
    };
    cases.push_back({"quarter circle", cubic({100, 0}, {100, 55.23}, {55.23, 100}, {0, 100})});
    cases.push_back({"S curve", cubic({0, 0}, {400, 300}, {-100, 300}, {300, 0})});
    // The speed of this curve drops to zero at t = 1/2, at the point (100, 150), where it turns
    // back sharply.
    cases.push_back({"cusp", cubic({0, 0}, {200, 200}, {0, 200}, {200, 0})});
    BezierPath quadratic;
    quadratic.moveTo({0, 0});
    quadratic.quadraticCurveTo({500, 50}, {400, -200});
    cases.push_back({"quadratic", quadratic});

    for (const Case &c : cases) {
        for (double flatness : {2.0, 0.6, 0.05}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << flatness);
            const BezierPath flat = c.path.flattened(flatness);
            EXPECT_FALSE(flat.hasCurves());
            // The end must be kept exactly, or a following element would start in the wrong place.
            EXPECT_EQ(flat.currentPoint(), c.path.currentPoint());
            // These paths have no close, so each element of the flat path has a point at index 0
            // to read.
            std::vector<Point> polyline;
            for (Index i = 0; i < flat.elementCount(); ++i)
                polyline.push_back(flat.elementPoints(i)[0]);
            double worst = 0;
            for (int k = 0; k <= 1000; ++k) {
                const Point q = pointOnElement(c.path, 1, k / 1000.0);
                // Infinity loses against the first segment, so no segment needs special treatment.
                double nearest = std::numeric_limits<double>::infinity();
                for (std::size_t j = 1; j < polyline.size(); ++j)
                    nearest = std::min(nearest, distanceToSegment(q, polyline[j - 1], polyline[j]));
                worst = std::max(worst, nearest);
            }
            // The largest gap between the curve's samples and the nearest line must stay within
            // the flatness. At 0.6 the next check also wants a gap over 0.0375, which fails if far
            // more lines are made than needed.
            EXPECT_LE(worst, flatness);
            EXPECT_GT(worst, flatness / 16); // and not wastefully fine
        }
    }

    const BezierPath oval = BezierPath::withOval({0, 0, 200, 100});
    const BezierPath flatOval = oval.flattened();
    EXPECT_EQ(flatOval.elementCount(), oval.flattened(0.6).elementCount());
    EXPECT_LT(oval.flattened(2).elementCount(), flatOval.elementCount());
    // Flattening replaces curves only: the close and its implied move-to are still the last two
    // elements, which makes two move-tos in all.
    EXPECT_EQ(flatOval.elementAt(flatOval.elementCount() - 2), PathElement::ClosePath);
    EXPECT_EQ(flatOval.currentPoint(), Point(200, 50));
    EXPECT_EQ(countKind(flatOval, PathElement::MoveTo), 2);
}

TEST(BezierPath, FlatteningIsCappedForDegenerateInput)
{
    BezierPath huge;
    huge.moveTo({0, 0});
    huge.curveTo({1e12, 0}, {0, 1e12}, {1e12, 1e12});
    // No run of lines meets a flatness of 0 on a real curve, so the cap alone ends the splitting:
    // at most 1024 lines after the move-to. A NaN flatness must give the same count.
    const Index capped = huge.flattened(0).elementCount();
    EXPECT_GT(capped, 2);
    EXPECT_LE(capped, 1 + 1024);
    EXPECT_EQ(huge.flattened(kNaN).elementCount(), capped);

    BezierPath broken;
    broken.moveTo({0, 0});
    broken.curveTo({1, 1}, {kNaN, 0}, {0, 1});
    // A control point that is not a number leaves no curve to follow, so one line to the end point
    // takes its place.
    const BezierPath flat = broken.flattened(0.1);
    ASSERT_EQ(flat.elementCount(), 2);
    EXPECT_EQ(flat.currentPoint(), Point(1, 1));

    const BezierPath lines = BezierPath::withRect({0, 0, 1, 1});
    // Without curves there is nothing to replace, and the result must be equal, close included.
    EXPECT_EQ(lines.flattened(0.1), lines);
}

// --- Qt -----------------------------------------------------------------------------------------

TEST(BezierPath, QPainterPathRoundTrip)
{
    BezierPath path = BezierPath::withRect({0, 0, 10, 10});
    // The first two subpaths are closed and the last is open, so the way back has to tell them
    // apart.
    path.appendOval({20, 0, 10, 6});
    path.moveTo({50, 50});
    path.lineTo({60, 50});
    path.curveTo({70, 70}, {62, 60}, {65, 70});
    path.setWindingRule(WindingRule::EvenOdd);

    const QPainterPath qt = path.toQPainterPath();
    EXPECT_EQ(qt.fillRule(), Qt::OddEvenFill);
    // QPainterPath has no close element, so equality here means the closes were recovered from
    // subpaths that end at their start.
    EXPECT_EQ(BezierPath::fromQPainterPath(qt), path);

    // A quadratic comes back as the cubic Qt stores for it: same curve.
    BezierPath quad;
    quad.moveTo({0, 0});
    quad.quadraticCurveTo({30, 0}, {15, 30});
    // Raising the degree puts the cubic's controls two thirds of the way from each end to the
    // quadratic's control: here (10, 20) and (20, 20).
    const BezierPath back = BezierPath::fromQPainterPath(quad.toQPainterPath());
    ASSERT_EQ(back.elementCount(), 2);
    ASSERT_EQ(back.elementAt(1), PathElement::CurveTo);
    // Both forms pass the same point at the same t, so they can be compared sample by sample; the
    // tolerance covers the rounding of the thirds.
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0})
        EXPECT_TRUE(pointsNear(pointOnElement(back, 1, t), pointOnElement(quad, 1, t), 1e-9)) << t;
    // A new QPainterPath fills odd-even, so the non-zero rule has to be set on it explicitly to
    // come back.
    EXPECT_EQ(back.windingRule(), WindingRule::NonZero);
}

TEST(BezierPath, FromQPainterPathRecoversCloses)
{
    QPainterPath qt;
    qt.addRect(0, 0, 4, 3);
    qt.moveTo(10, 10); // open: ends away from its start
    qt.lineTo(20, 10);
    const BezierPath path = BezierPath::fromQPainterPath(qt);
    // Qt draws the rectangle's last side as a line back to the start. That line turns into the
    // close, so three lines remain, and the move to (10, 10) follows directly.
    const PathElement kinds[] = {PathElement::MoveTo,    PathElement::LineTo, PathElement::LineTo,
                                 PathElement::LineTo,    PathElement::ClosePath, PathElement::MoveTo,
                                 PathElement::LineTo};
    ASSERT_EQ(path.elementCount(), 7);
    for (Index i = 0; i < 7; ++i)
        EXPECT_EQ(path.elementAt(i), kinds[i]) << i;
    EXPECT_EQ(path.elementPoints(5)[0], Point(10, 10));

    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 10, 10));
    const BezierPath oval = BezierPath::fromQPainterPath(ellipse);
    // The ellipse's last piece is a curve, so it has to stay and the close is added after it,
    // whereas a rectangle's last line is replaced.
    EXPECT_EQ(countKind(oval, PathElement::CurveTo), 4);
    EXPECT_EQ(countKind(oval, PathElement::ClosePath), 1);
    EXPECT_TRUE(oval.containsPoint({5, 5}));
}

// --- degenerate input ---------------------------------------------------------------------------

TEST(BezierPath, EmptyPathAnswersZeroes)
{
    const BezierPath empty;
    // There are no points to take extremes from, so the box must be the zero rectangle.
    EXPECT_EQ(empty.controlPointBounds(), kZeroRect);
    EXPECT_TRUE(empty.flattened(0.1).isEmpty());
    EXPECT_TRUE(empty.transformed(AffineTransform::scaling(2, 2)).isEmpty());
    EXPECT_TRUE(empty.toQPainterPath().isEmpty());
    EXPECT_TRUE(BezierPath::fromQPainterPath(QPainterPath()).isEmpty());
    EXPECT_FALSE(empty.hasCurves());
    EXPECT_EQ(empty, BezierPath());
    BezierPath moved = BezierPath::withRect({0, 0, 1, 1});
    BezierPath target = std::move(moved);
    EXPECT_EQ(target.elementCount(), 6);
    moved = BezierPath::withRect({0, 0, 2, 2}); // a moved-from path can be assigned again
    EXPECT_EQ(moved.elementCount(), 6);
}

TEST(BezierPath, NaNAndHugeCoordinates)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({kNaN, 5});
    path.lineTo({10, 10});
    // The point with the NaN must not spoil the extremes. Its y of 5 lies between the other two,
    // so the box is the same whether the whole point or just its x is left out.
    EXPECT_EQ(path.controlPointBounds(), Rect(0, 0, 10, 10));
    EXPECT_EQ(path.bounds(), Rect(0, 0, 10, 10));

    // The far corner is at 0. Multiplying two such coordinates would give 1e600, far beyond what a
    // double holds, so the hit test must manage without overflowing.
    const BezierPath giant = BezierPath::withRect({-1e300, -1e300, 1e300, 1e300});
    EXPECT_TRUE(giant.containsPoint({-5e299, -5e299}));
    EXPECT_FALSE(giant.containsPoint({1, 1}));
    EXPECT_EQ(giant.bounds(), Rect(-1e300, -1e300, 1e300, 1e300));

    BezierPath circle;
    circle.appendArc({0, 0}, 1e200, 0, 360);
    // The allowed error is a thousandth of the radius.
    EXPECT_TRUE(rectsNear(circle.bounds(), Rect(-1e200, -1e200, 2e200, 2e200), 1e197));
    BezierPath farTurned; // 1e17 + 90 rounds to 1e17 + 96: a quarter and a 6-degree piece
    farTurned.appendArc({0, 0}, 10, 1e17, 1e17 + 90);
    EXPECT_EQ(farTurned.elementCount(), 3);
    EXPECT_LT(worstRadialError(farTurned, {0, 0}, 10), 10 * 3e-4);
    BezierPath nanArc;
    nanArc.appendArc({0, 0}, 1, kNaN, 90);
    // What is drawn for a NaN angle is left open; the number of elements just has to stay small.
    EXPECT_LE(nanArc.elementCount(), 6);
}

TEST(BezierPath, CopiesReadOnSeveralThreadsAgree)
{
    BezierPath shared = BezierPath::withOval({0, 0, 30, 10});
    // The oval is closed and its current point is (30, 5), so a line leads from there to the start
    // of the arc.
    shared.appendArc({50, 50}, 20, 10, 300);
    const BezierPath reference = shared; // shares the block whose facts the threads compute
    // Sized before the threads start, so the vector never moves, and thread k writes to slot k
    // alone. No lock is needed.
    std::vector<Rect> seen(8);
    std::latch ready(static_cast<std::ptrdiff_t>(seen.size()));
    std::vector<std::thread> readers;
    for (std::size_t k = 0; k < seen.size(); ++k) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        readers.emplace_back([&shared, &seen, &ready, k] {
            const BezierPath copy = shared;
            ready.arrive_and_wait(); // all first reads race for the empty cache
            for (int round = 0; round < 50; ++round) {
                seen[k] = copy.bounds();
                if (!copy.containsPoint({15, 5}))
                    seen[k] = kZeroRect;
            }
        });
    }
    // The slots may be read only after the joins, which also make the threads' writes visible
    // here.
    for (std::thread &t : readers)
        t.join();
    // Built again from the same calls, so its bounds are computed on this thread and owe nothing
    // to what the readers cached.
    BezierPath fresh = BezierPath::withOval({0, 0, 30, 10});
    fresh.appendArc({50, 50}, 20, 10, 300);
    for (const Rect &r : seen)
        EXPECT_EQ(r, fresh.bounds());
    EXPECT_EQ(reference.bounds(), fresh.bounds());
}
