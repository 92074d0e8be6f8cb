/*
 * Checks two ways of turning a path into segments: loading one by its element index, and walking
 * the whole path into a list. Most cases build a small path by hand, load it and compare ends and
 * state bits; others write segments back into a path and compare its elements. The two ways mark
 * segments differently: loading by index sets the move bit on a subpath's first segment and leaves
 * the line bit off a closing one, while the walk does the reverse.
 */
#include "geometry/CLVBezSegment.h"

#include "SegmentTestSupport.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace segtest;

// A, B, D form a right triangle with legs of 10; E, F, G are the same triangle moved 30 to the
// right.
const Point A{0, 0}, B{10, 0}, D{10, 10}, E{30, 0}, F{40, 0}, G{40, 10};

// Move A, line B, line D, close (the path adds the move-to A after the close).
BezierPath triangle()
{
    BezierPath path;
    path.moveTo(A);
    path.lineTo(B);
    path.lineTo(D);
    path.closePath();
    return path;
}

// The state word is compared whole, so a surplus bit fails just as a missing one does.
void expectSegment(const CLVBezSegment &s, Point from, Point to, std::uint32_t state)
{
    EXPECT_EQ(s.start(), from);
    EXPECT_EQ(s.end(), to);
    EXPECT_EQ(s.stateSeg(), state);
}

TEST(SegmentPathLoading, PerIndexSegmentsOfAClosedPath)
{
    const BezierPath path = triangle();
    // Move, two lines, close and the added move-to make five elements, but only three of them
    // draw: A to B, B to D and the closing line D to A.
    ASSERT_EQ(path.elementCount(), 5);
    EXPECT_EQ(bezSegmentCount(path), 3);
    using S = CLVBezSegment;
    expectSegment(CLVBezSegment(path, 0), A, B, S::kSegValid | S::kSegLine | S::kSegMove);
    expectSegment(CLVBezSegment(path, 1), B, D, S::kSegValid | S::kSegLine);
    // The close-path has no point of its own, so the segment takes its end from the subpath's
    // start.
    expectSegment(CLVBezSegment(path, 2), D, A, S::kSegValid | S::kSegClose);

    // Segment 0 carries the move bit and so writes the move-to; the other two only continue from
    // the current point.
    BezierPath rebuilt;
    for (Index i = 0; i < 3; ++i)
        CLVBezSegment(path, i).appendToPath(rebuilt);
    BezierPath expected;
    expected.moveTo(A);
    expected.lineTo(B);
    expected.lineTo(D);
    expected.lineTo(A);
    EXPECT_TRUE(rebuilt == expected) << "the closing line is written as a line";

    // Reloading per index: the move bit of segment 0 only from the constructor.
    CLVBezSegment reloaded(path, 1);
    reloaded.loadFromPath(path, 0);
    EXPECT_FALSE(reloaded.moveSeg());
    EXPECT_TRUE(reloaded.lineSeg());
    // The segment held a valid line before this call, so an index past the end must clear the
    // valid bit rather than leave the old state standing.
    reloaded.loadFromPath(path, 9);
    EXPECT_FALSE(reloaded.segValid());
    EXPECT_FALSE(CLVBezSegment(path, -1).segValid());
}

TEST(SegmentPathLoading, TwoClosedSubpaths)
{
    BezierPath path = triangle();
    // This move-to takes the place of the one the close left at A, so the second subpath starts at
    // element 4 and not at 5.
    path.moveTo(E);
    path.lineTo(F);
    path.lineTo(G);
    path.closePath();
    using S = CLVBezSegment;
    // The segment at the first close-path jumps to the second subpath.
    expectSegment(CLVBezSegment(path, 3), A, E, S::kSegValid | S::kSegMove | S::kSegClose);
    // Segment k ends at element k + 1: index 4 is the line E to F, and index 6 ends at the
    // close-path, element 7.
    EXPECT_TRUE(CLVBezSegment(path, 4).moveSeg());
    expectSegment(CLVBezSegment(path, 6), G, E, S::kSegValid | S::kSegClose);
    // The close-path at the end wraps round to element 0.
    const CLVBezSegment wrap(path, 7);
    EXPECT_EQ(wrap.start(), E);
}

TEST(SegmentPathLoading, CurvesAndQuadratics)
{
    BezierPath path;
    path.moveTo({0, 0});
    // The end point comes first in the argument list, then the controls.
    path.curveTo({30, 0}, {10, 10}, {20, 10});
    path.quadraticCurveTo({50, 0}, {40, -10});
    const CLVBezSegment c(path, 0), q(path, 1);
    EXPECT_TRUE(c.cubicSeg() && c.moveSeg());
    EXPECT_EQ(c.control2(), Point(20, 10));
    EXPECT_TRUE(q.quadSeg());
    EXPECT_EQ(q.start(), Point(30, 0));
    EXPECT_EQ(q.control1(), Point(40, -10));
    // A quadratic has a single control, so the second one stays at zero.
    EXPECT_EQ(q.control2(), kZeroPoint);

    BezierPath rebuilt;
    c.appendToPath(rebuilt);
    q.appendToPath(rebuilt);
    EXPECT_TRUE(rebuilt == path);

    // Writing points back into an element.
    auto moved = quad({30, 0}, {45, -20}, {60, 5});
    // Only the control and the end are written; the start is the end of the element before and has
    // no place in element 2.
    moved->loadBezier(rebuilt, 2);
    EXPECT_EQ(rebuilt.elementPoints(2)[0], Point(45, -20));
    EXPECT_EQ(rebuilt.elementPoints(2)[1], Point(60, 5));
    moved->loadBezier(rebuilt, 3); // outside: nothing
    EXPECT_EQ(rebuilt.elementCount(), 3);
}

TEST(SegmentPathLoading, AppendingBookkeepingSegments)
{
    BezierPath path;
    // The closing line is 0.005 long, too short to be written. Moving its end to (9, 5) makes it 4
    // long, and the second append then adds a line without another move-to.
    auto closing = line({5, 5}, {5.005, 5});
    closing->setLineSeg(false);
    closing->setCloseSeg(true);
    closing->appendToPath(path);
    EXPECT_EQ(path.elementCount(), 1) << "only the move-to its start";
    closing->setEnd({9, 5});
    closing->appendToPath(path);
    EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
    auto jump = line({9, 5}, {20, 20});
    jump->setLineSeg(false);
    jump->setMoveSeg(true);
    // With the move bit but no line bit, the segment is written as a bare move-to its end.
    jump->appendToPath(path);
    EXPECT_EQ(path.elementAt(2), PathElement::MoveTo);
    line({0, 0}, {1, 1})->skipPath(path);
    EXPECT_EQ(path.currentPoint(), Point(1, 1));
}

TEST(SegmentLists, WalkClosesEverySubpath)
{
    const std::optional<CLVBezSegmentList> one = CLVBezSegment::segmentsForPath(triangle());
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 3u);
    using S = CLVBezSegment;
    // No move bit here, although the same segment loaded by index has one.
    expectSegment(*(*one)[0], A, B, S::kSegValid | S::kSegLine);
    expectSegment(*(*one)[2], D, A, S::kSegValid | S::kSegLine | S::kSegClose);

    BezierPath two;
    two.moveTo(A);
    two.lineTo(B);
    two.closePath();
    two.moveTo(D);
    two.lineTo(E);
    two.closePath();
    // Two lines out and two closing lines back make four; the jump from the first subpath to the
    // second yields no segment.
    const auto segments = CLVBezSegment::segmentsForPath(two);
    ASSERT_EQ(segments->size(), 4u);
    expectSegment(*(*segments)[1], B, A, S::kSegValid | S::kSegLine | S::kSegClose);
    expectSegment(*(*segments)[2], D, E, S::kSegValid | S::kSegLine);
    expectSegment(*(*segments)[3], E, D, S::kSegValid | S::kSegLine | S::kSegClose);

    // An open path is not closed by the walk.
    BezierPath open;
    open.moveTo(A);
    open.quadraticCurveTo(D, B);
    const auto openSegments = CLVBezSegment::segmentsForPath(open);
    ASSERT_EQ(openSegments->size(), 1u);
    EXPECT_TRUE((*openSegments)[0]->quadSeg());
}

TEST(SegmentLists, EmptyAndSingleElementPaths)
{
    // An empty path gives no list at all, whereas a lone move-to gives a list with nothing in it.
    // Callers must tell the two apart before dereferencing.
    EXPECT_FALSE(CLVBezSegment::segmentsForPath(BezierPath()));
    BezierPath lone;
    lone.moveTo(A);
    const auto walked = CLVBezSegment::segmentsForPath(lone);
    ASSERT_TRUE(walked);
    EXPECT_TRUE(walked->empty());
    EXPECT_EQ(bezSegmentCount(lone), 0);
    EXPECT_FALSE(bezSegmentsOfPath(lone));
    EXPECT_EQ(CLVBezSegment::numSegmentsForPath(BezierPath()), 0);
}

TEST(SegmentLists, ZeroLengthClosingLineIsNotCounted)
{
    BezierPath path;
    path.moveTo(A);
    // The curve ends about 0.71 from A, and the closing line is left out of the count; in the
    // second path it is 3 long and counts.
    path.curveTo({0.5, 0.5}, {20, 20}, {-20, 20});
    path.closePath();
    EXPECT_EQ(bezSegmentCount(path), 1);
    BezierPath farther;
    farther.moveTo(A);
    farther.curveTo({3, 0}, {20, 20}, {-20, 20});
    farther.closePath();
    EXPECT_EQ(bezSegmentCount(farther), 2);
    const auto perIndex = bezSegmentsOfPath(farther);
    ASSERT_TRUE(perIndex);
    EXPECT_TRUE((*perIndex)[1]->closeSeg());
}

TEST(SegmentLists, WatchBox)
{
    // The box spans y from -2 to -0.2 and so misses the triangle itself by 0.2.
    const auto inside = CLVBezSegment::segmentsForPath(triangle(), Rect(4, -2, 2, 1.8));
    ASSERT_EQ(inside->size(), 1u) << "only the widened bounds of A to B reach below the triangle";
    EXPECT_EQ((*inside)[0]->end(), B);
    const auto nowhere = CLVBezSegment::segmentsForPath(triangle(), Rect(500, 500, 5, 5));
    ASSERT_TRUE(nowhere);
    EXPECT_TRUE(nowhere->empty());
}

TEST(SegmentLists, EffectivelyClosedPathsRotate)
{
    BezierPath almost;
    almost.moveTo(A);
    almost.lineTo(B);
    almost.lineTo(D);
    almost.lineTo({0.4, 0.3}); // 0.5 from A
    almost.setLineWidth(1.2);
    EXPECT_TRUE(CLVBezSegment::pathEffectivelyClosed(almost));
    // Starting at index 2 gives the order 2, 0, 1: D to the last point, A to B, B to D.
    const auto rotated = CLVBezSegment::segmentsForPath(almost, 2);
    ASSERT_EQ(rotated->size(), 3u);
    EXPECT_EQ((*rotated)[0]->start(), D);
    EXPECT_EQ((*rotated)[2]->end(), D);
    // The same gap of 0.5 counts as closed at a line width of 1.2 but as open at 0.8.
    almost.setLineWidth(0.8);
    EXPECT_FALSE(CLVBezSegment::pathEffectivelyClosed(almost));
    EXPECT_EQ((*CLVBezSegment::segmentsForPath(almost, 2))[0]->start(), A) << "open paths keep their order";
    EXPECT_TRUE(CLVBezSegment::pathEffectivelyClosed(triangle()));

    const CLVBezSegmentList list = {line(A, B), line(B, D), line(D, A)};
    const CLVBezSegmentList ordered = CLVBezSegment::orderSegments(list, 1);
    EXPECT_EQ(ordered[0], list[1]);
    EXPECT_EQ(ordered[2], list[0]);
    // An index past the end leaves the order as it was.
    EXPECT_EQ(CLVBezSegment::orderSegments(list, 7), list);
}

TEST(SegmentLists, CurvedSegmentsInABox)
{
    BezierPath path;
    path.appendOval(Rect(0, 0, 100, 100));
    path.appendOval(Rect(200, 0, 100, 100));
    path.moveTo({0, 200});
    path.lineTo({300, 200});
    // The list starts with a line to show that loading replaces the contents instead of adding to
    // them.
    CLVBezSegmentList curves{line(A, B)};
    // Every quarter of both ovals, the first quarter of the second one included.
    EXPECT_EQ(CLVBezSegment::loadCurvedSegments(curves, path, Rect(-10, -10, 400, 400)), 8);
    EXPECT_EQ(curves.size(), 8u);
    for (const auto &s : curves)
        EXPECT_TRUE(s->cubicSeg());
    // The two quarters of the second oval that meet at its bottom; the first of them starts
    // the subpath.
    EXPECT_EQ(CLVBezSegment::loadCurvedSegments(curves, path, Rect(240, 90, 100, 50)), 2);
    EXPECT_TRUE(curves[0]->moveSeg());
}

} // namespace
} // namespace velloran
