/*
 * The tests cover classifying, dropping, deleting, merging, halving, swapping, promoting and
 * splitting the elements of a path. A path is written as a short builder chain, put through one
 * call and compared as element text, while curve geometry is checked by evaluating segments at
 * matching parameters. Most of the edits change the path in place, whereas promoteToCurved and
 * splitAtVertex return new paths. Element indices count move-tos and close-paths too, including
 * the move-to that closing a path appends, and segment n runs from element n to element n + 1.
 */
#include "geometry/PathEditing.h"

#include "geometry/CLVBezSegment.h"

#include "PathEditingTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using namespace pathedit;

// --- segment types ---------------------------------------------------------------------------------

TEST(PathSegmentTypes, ClassifiesEveryKind)
{
    // A frame point far away makes the path 1000 x 1000, so "near" means within 5.
    const auto big = [] { return build().m(1000, 1000).m(0, 0); };
    // The big() prefix takes up elements 0 and 1, so the segment under test there has index 2. The
    // same 0.3 line is a zero line in the 1000-unit path but an ordinary line in the 10-unit one,
    // because nearness scales with the path. An index outside the path gives Join rather than an
    // error.
    struct Row {
        const char *name;
        BezierPath path;
        Index index;
        BezSegType expected;
    } rows[] = {
        {"start", build().m(0, 0).l(10, 0), 0, BezSegType::Start},
        {"later move is a join", big().l(5, 5), 1, BezSegType::Join},
        {"outside the path", build().m(0, 0).l(10, 0), 2, BezSegType::Join},
        {"negative index", build().m(0, 0).l(10, 0), -1, BezSegType::Join},
        {"line", build().m(0, 0).l(10, 0), 1, BezSegType::Line},
        {"close", build().m(0, 0).l(10, 0).l(0, 10).z(), 3, BezSegType::Close},
        {"curve", build().m(0, 0).c(0, 10, 10, 10, 10, 0), 1, BezSegType::Curve},
        {"quadratic", build().m(0, 0).q(5, 10, 10, 0), 1, BezSegType::Quadratic},
        {"straight cubic", build().m(0, 0).c(3, 0, 7, 0, 10, 0), 1, BezSegType::Linear},
        {"straight quadratic", build().m(0, 0).q(5, 5, 10, 10), 1, BezSegType::Linear},
        {"stutter", build().m(0, 0).c(0, 50, 10, 10, 10, 10), 1, BezSegType::Stutter},
        {"stutter quadratic", build().m(0, 0).q(20, 20, 20, 20), 1, BezSegType::StutterQuadratic},
        {"zero line in a big path", big().l(0.3, 0), 2, BezSegType::ZeroLine},
        {"short line in a small path", build().m(0, 0).l(0.3, 0).l(10, 10), 1, BezSegType::Line},
        {"zero curve", big().c(0.2, 0.1, 0.3, 0.3, 0.3, 0.2), 2, BezSegType::ZeroCurve},
        {"zero quadratic", big().q(0.2, 0.2, 0.1, 0.3), 2, BezSegType::ZeroQuadratic},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bezSegTypeAtIndex(row.path, row.index), row.expected);
    }
}

TEST(PathSegmentTypes, DropOnlyAtEndsAndSubpathStarts)
{
    // The elements are M, L, L, M, L. Index 1 has a drawn neighbour on both sides within its
    // subpath, so more than a drop is possible there.
    const BezierPath path = build().m(0, 0).l(10, 0).l(10, 10).m(20, 0).l(30, 0);
    EXPECT_TRUE(dropOnlyAtIndex(path, 0));
    EXPECT_FALSE(dropOnlyAtIndex(path, 1));
    EXPECT_TRUE(dropOnlyAtIndex(path, 3)) << "a move-to";
    EXPECT_TRUE(dropOnlyAtIndex(path, 4)) << "the last element";
}

TEST(PathSegmentTypes, PopUpTitles)
{
    // The number is the type's value and not its position in bSegTypeNames(): 9 gives "Zero Line",
    // which sits at position 8 because the list has no "Stutter Quadratic".
    EXPECT_EQ(bSegTypeName(9, false), QStringLiteral("Zero Line"));
    EXPECT_EQ(bSegTypeName(7, true), QStringLiteral("Stutter Quadratic")) << "untranslated titles answer themselves";
    // Numbers past either end give a null string.
    EXPECT_TRUE(bSegTypeName(12, false).isNull());
    EXPECT_TRUE(bSegTypeName(-1, false).isNull());
    EXPECT_EQ(bSegTypeFromName(QStringLiteral("Zero Line"), false), BezSegType::ZeroLine);
    EXPECT_EQ(bSegTypeFromName(QStringLiteral("Curve"), true), BezSegType::Curve);
    // Names must match a menu entry exactly, including case. A failed lookup gives Join, which is
    // also a real type, so the result alone can't tell the two apart.
    EXPECT_EQ(bSegTypeFromName(QStringLiteral("Stutter Quadratic"), false), BezSegType::Join) << "no menu entry";
    EXPECT_EQ(bSegTypeFromName(QStringLiteral("zero line"), false), BezSegType::Join);
    EXPECT_EQ(bSegTypeNames(), (QStringList{"Start", "Join", "Line", "Quadratic", "Curve", "Close", "Linear", "Stutter",
                                            "Zero Line", "Zero Quadratic", "Zero Curve"}));
    // Both calls must return a reference to the same list, not a fresh one.
    EXPECT_EQ(&bSegTypeNames(), &bSegTypeNames());
}

// --- drop, delete, remove, halve --------------------------------------------------------------------

TEST(PathElementEdits, Drop)
{
    // Dropping an element lets its neighbours meet: when a move-to goes, the next element's end
    // point becomes the new start, as M 0 0 L 5 0 turns into M 5 0. A move-to written straight
    // after a close replaces the appended one, so in the row with index 4 that index is M 9 9.
    struct Row {
        const char *name;
        BezierPath path;
        Index index;
        const char *expected;
    } rows[] = {
        {"a line", build().m(0, 0).l(5, 0).l(5, 5), 1, "M 0 0 L 5 5"},
        {"the start", build().m(0, 0).l(5, 0).l(5, 5), 0, "M 5 0 L 5 5"},
        {"a curve", build().m(0, 0).q(1, 1, 5, 0).l(5, 5), 1, "M 0 0 L 5 5"},
        {"the close of the last subpath goes with its move-to", build().m(0, 0).l(5, 0).l(5, 5).z(), 3,
         "M 0 0 L 5 0 L 5 5"},
        {"a close in the middle", build().m(0, 0).l(5, 0).z().m(9, 9).l(9, 0), 2, "M 0 0 L 5 0 M 9 9 L 9 0"},
        {"a move-to after a close", build().m(0, 0).l(5, 0).l(5, 5).z().m(9, 9).l(9, 0).l(0, 9), 4,
         "M 0 0 L 5 0 L 5 5 Z M 9 0 L 0 9"},
        {"a trailing move-to", build().m(0, 0).l(5, 0).m(7, 7), 2, "M 0 0 L 5 0"},
        {"outside", build().m(0, 0).l(5, 0), 2, "M 0 0 L 5 0"},
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        dropElementAtIndex(row.path, row.index);
        EXPECT_EQ(describe(row.path), row.expected);
    }
}

TEST(PathElementEdits, DeleteJoinsTwoCurves)
{
    // Two adjoining curves merge into one cubic that keeps the first curve's first control and the
    // second's last. In the first row (0, 5) and (20, 5) survive, while (5, 10), (15, 10) and the
    // vertex (10, 10) go. A quadratic gives its single control unchanged, so two quadratics also
    // become a cubic.
    struct Row {
        const char *name;
        BezierPath path;
        Index index;
        const char *expected;
    } rows[] = {
        {"cubic and cubic", build().m(0, 0).c(0, 5, 5, 10, 10, 10).c(15, 10, 20, 5, 20, 0), 1,
         "M 0 0 C 0 5 20 5 20 0"},
        {"quadratic and cubic", build().m(0, 0).q(0, 10, 10, 10).c(15, 10, 20, 5, 20, 0), 1,
         "M 0 0 C 0 10 20 5 20 0"},
        {"quadratic and quadratic", build().m(0, 0).q(0, 10, 10, 10).q(20, 10, 20, 0), 1,
         "M 0 0 C 0 10 20 10 20 0"},
        {"a line is left out", build().m(0, 0).l(5, 0).l(5, 5), 1, "M 0 0 L 5 5"},
        {"a curve before a line stays", build().m(0, 0).q(0, 10, 10, 10).l(20, 0), 1, "M 0 0 Q 0 10 10 10 L 20 0"},
        {"the last curve stays", build().m(0, 0).q(0, 10, 10, 10), 1, "M 0 0 Q 0 10 10 10"},
        {"a move-to stays", build().m(0, 0).l(5, 0).m(9, 9).l(9, 0), 2, "M 0 0 L 5 0 M 9 9 L 9 0"},
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        deleteElementAtIndex(row.path, row.index);
        EXPECT_EQ(describe(row.path), row.expected);
    }
}

TEST(PathElementEdits, RemoveRefitsTheTwoSegmentsThroughThirdsOfTheirLength)
{
    // Two collinear lines of total length 6: the cubic through (2,0) and (4,0) is the straight
    // cubic with those controls.
    BezierPath straight = build().m(0, 0).l(3, 0).l(6, 0);
    removeElementAtIndex(straight, 1);
    EXPECT_EQ(describe(straight), "M 0 0 C 2 0 4 0 6 0");

    // An L of legs 3 and 6: a third of the length (3) is the corner, two thirds is (3, 3).
    BezierPath corner = build().m(0, 0).l(3, 0).l(3, 6).l(9, 9);
    removeElementAtIndex(corner, 1);
    // Two lines became one curve, so four elements are now three.
    ASSERT_EQ(corner.elementCount(), 3);
    // Segment 0 ends at element 1, the merged curve. It must pass through the sampled points at t
    // = 1/3 and 2/3 and end where the second line did.
    const CLVBezSegment merged(corner, 0);
    for (auto [t, expected] : {std::pair{1.0 / 3, Point{3, 0}}, {2.0 / 3, Point{3, 3}}, {1.0, Point{3, 6}}})
        EXPECT_TRUE(pointsNear(merged.evalAtPercentAlong(t), expected, 1e-3)) << t;
    EXPECT_EQ(corner.elementAt(2), PathElement::LineTo);

    // Merging into the closing segment keeps the subpath closed.
    BezierPath closed = build().m(0, 0).l(10, 0).l(10, 10).z();
    removeElementAtIndex(closed, 2);
    // The count stays at 5: the cubic takes the place of the second line and absorbs the closing
    // edge, and the close-path and its appended move-to follow as before.
    EXPECT_EQ(closed.elementCount(), 5);
    EXPECT_EQ(closed.elementAt(2), PathElement::CurveTo);
    EXPECT_EQ(closed.elementAt(3), PathElement::ClosePath);
    EXPECT_EQ(closed.elementPoints(2)[2], Point(0, 0));

    // Without a second segment nothing changes.
    for (BezierPath path : {BezierPath(build().m(0, 0).l(3, 0)), BezierPath(build().m(0, 0).l(3, 0).m(5, 5))}) {
        const std::string before = describe(path);
        removeElementAtIndex(path, 1);
        EXPECT_EQ(describe(path), before);
    }
}

TEST(PathElementEdits, HalveInsertsTheMidpoint)
{
    BezierPath afterQuadratic = build().m(0, 0).q(5, 5, 10, 0).l(20, 10);
    halveElementAtIndex(afterQuadratic, 2);
    EXPECT_EQ(describe(afterQuadratic), "M 0 0 Q 5 5 10 0 L 15 5 L 20 10");

    BezierPath afterClose = build().m(0, 0).l(10, 0).z().l(0, 10);
    // Closing appended a move-to at index 3, so the line to (0, 10) is element 4 and starts at (0,
    // 0), which puts its midpoint at (0, 5).
    halveElementAtIndex(afterClose, 4);
    EXPECT_EQ(describe(afterClose), "M 0 0 L 10 0 Z M 0 0 L 0 5 L 0 10");

    const BezierPath cubic = build().m(0, 0).c(0, 10, 20, 10, 20, 0);
    BezierPath halved = cubic;
    halveElementAtIndex(halved, 1);
    ASSERT_EQ(halved.elementCount(), 3);
    const CLVBezSegment original(cubic, 0), left(halved, 0), right(halved, 1);
    EXPECT_TRUE(pointsNear(left.end(), original.evalAtPercentAlong(0.5), 1e-9));
    for (double t : {0.25, 0.5, 0.75}) {
        // Each half covers half of the original's parameter range, so t = 0.5 on the left matches
        // 0.25 on the original, and on the right 0.75.
        EXPECT_TRUE(pointsNear(left.evalAtPercentAlong(t), original.evalAtPercentAlong(t / 2), 1e-9));
        EXPECT_TRUE(pointsNear(right.evalAtPercentAlong(t), original.evalAtPercentAlong(0.5 + t / 2), 1e-9));
    }

    // A quadratic splits into two quadratics. The midpoints of its control legs, (5, 5) and (15,
    // 5), become the new controls, and the point halfway between them, (10, 5), is the new vertex.
    BezierPath quadratic = build().m(0, 0).q(10, 10, 20, 0);
    halveElementAtIndex(quadratic, 1);
    EXPECT_EQ(describe(quadratic), "M 0 0 Q 5 5 10 5 Q 15 5 20 0");
}

TEST(PathElementEdits, SwapReplacesOneSegment)
{
    BezierPath path = build().m(0, 0).l(10, 0).l(10, 10).z();
    CLVBezSegment curve;
    curve.setStart({10, 0});
    curve.setControl1({15, 5});
    curve.setEnd({10, 10});
    curve.setQuadSeg(true);
    curve.setSegValid(true);
    // Segment 1 ends at element 2, so the line to (10, 10) is the element replaced. As a
    // quadratic, the curve needs just its first control.
    swapBezSeg(path, curve, 1);
    EXPECT_EQ(describe(path), "M 0 0 L 10 0 Q 15 5 10 10 Z M 0 0");

    CLVBezSegment first;
    first.setStart({-5, 0});
    first.setEnd({10, 0});
    first.setLineSeg(true);
    // The first move-to changes to (-5, 0), but the one appended after the close keeps its old (0,
    // 0).
    swapBezSeg(path, first, 0);
    EXPECT_EQ(describe(path), "M -5 0 L 10 0 Q 15 5 10 10 Z M 0 0") << "segment 0 brings its own start";

    const std::string before = describe(path);
    // Indices beyond either end leave the path alone.
    swapBezSeg(path, first, 5);
    swapBezSeg(path, first, -1);
    EXPECT_EQ(describe(path), before);
}

// --- lines and curves ----------------------------------------------------------------------------

TEST(PathLinesAndCurves, PromoteToCurved)
{
    // A line becomes a cubic with its controls at one and two thirds of the way, here (1, 0) and
    // (2, 0).
    EXPECT_EQ(describe(promoteToCurved(build().m(0, 0).l(3, 0))), "M 0 0 C 1 0 2 0 3 0");
    // The closing edge from (3, 3) back to the start gets a cubic of its own ahead of the
    // close-path, while the quadratic passes through unchanged.
    EXPECT_EQ(describe(promoteToCurved(build().m(0, 0).l(3, 0).l(3, 3).z().m(9, 9).q(10, 10, 12, 9))),
              "M 0 0 C 1 0 2 0 3 0 C 3 1 3 2 3 3 C 2 2 1 1 0 0 Z M 9 9 Q 10 10 12 9");
    EXPECT_EQ(describe(promoteToCurved(build().m(0, 0).l(3, 0).l(0.05, 0).z())),
              "M 0 0 C 1 0 2 0 3 0 C 2.016667 0 1.033333 0 0.05 0 Z M 0 0")
        << "no closing cubic within 0.1 of the start";
}

TEST(PathLinesAndCurves, HybridQueriesAndStraightening)
{
    // Curves without a line-to are not hybrid; it takes both kinds in one path.
    const BezierPath curved = build().m(0, 0).c(0, 10, 10, 10, 10, 0).q(15, -5, 20, 0);
    EXPECT_FALSE(isHybrid(curved));
    EXPECT_FALSE(anyLineToElements(curved));

    BezierPath mixed = build().m(0, 0).c(1, 1, 2, 2, 3, 3).l(5, 5).q(6, 6, 7, 7).l(9, 9);
    EXPECT_TRUE(isHybrid(mixed));
    EXPECT_TRUE(anyLineToElements(mixed));
    EXPECT_FALSE(anyLineToElements(build().m(0, 0).c(1, 1, 2, 2, 3, 3).l(5, 5))) << "the last element is not looked at";
    // The cubic's controls (1, 1) and (2, 2) lie on the line to (3, 3), so it is reduced to a
    // line-to. The quadratic that remains keeps the path hybrid.
    makeHybrid(mixed);
    EXPECT_EQ(describe(mixed), "M 0 0 L 3 3 L 5 5 Q 6 6 7 7 L 9 9") << "straight quadratics stay";
    EXPECT_TRUE(isHybrid(mixed));
}

TEST(PathLinesAndCurves, SplitAtVertex)
{
    const BezierPath path = build().m(0, 0).l(10, 0).q(15, 5, 10, 10).l(0, 10).z();
    // Both start at 9, a value neither may end with, so an output left unwritten would show.
    unsigned a = 9, b = 9;
    const std::vector<BezierPath> halves = splitAtVertex(path, 1, &a, &b);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(describe(halves[0]), "M 0 0 L 10 0");
    // The second half begins with a move-to at the split vertex. Its close-path can't be kept, as
    // it would now lead back to (10, 0), so a move-to at the old start stands there instead.
    EXPECT_EQ(describe(halves[1]), "M 10 0 Q 15 5 10 10 L 0 10 M 0 0");
    // The outputs are the segments on either side of the vertex: splitting at element 1 gives 0
    // and 1.
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);

    const std::vector<BezierPath> atClose = splitAtVertex(build().m(0, 0).c(1, 1, 2, 2, 5, 0).l(5, 5).z(), 3, &a, &b);
    ASSERT_EQ(atClose.size(), 2u);
    EXPECT_EQ(describe(atClose[1]), "M 0 0 M 0 0") << "starts where the close-path leads back to";
    EXPECT_EQ(a, 2u);

    // The last element has nothing after it to form a second half, so the result is empty, as it
    // is for an index outside the path.
    EXPECT_TRUE(splitAtVertex(build().m(0, 0).l(1, 1), 1, &a, &b).empty());
    EXPECT_TRUE(splitAtVertex(path, 9, nullptr, nullptr).empty());
}

// --- degenerate paths ----------------------------------------------------------------------------

TEST(PathElementEdits, DegeneratePathsStayAsTheyAre)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty path, a lone move-to and one full of NaN coordinates stand for input with no usable
    // length or bounds.
    const BezierPath paths[] = {BezierPath(), build().m(1, 1), build().m(nan, 0).l(nan, nan).c(nan, 1, 2, nan, 3, 3)};
    for (const BezierPath &original : paths) {
        for (Index index : {Index(-1), Index(0), Index(1), Index(2), Index(7)}) {
            // Each index starts from a fresh copy, but the edits below run on it in turn, so a
            // later one sees what the earlier ones left. Nothing is compared in this loop: it
            // passes if each call returns normally.
            BezierPath path = original;
            (void)bezSegTypeAtIndex(path, index);
            (void)dropOnlyAtIndex(path, index);
            deleteElementAtIndex(path, index);
            removeElementAtIndex(path, index);
            halveElementAtIndex(path, index);
            (void)splitAtVertex(path, index, nullptr, nullptr);
            (void)isHybrid(path);
            (void)promoteToCurved(path);
        }
    }
    BezierPath empty;
    dropElementAtIndex(empty, 0);
    makeHybrid(empty);
    EXPECT_TRUE(empty.isEmpty());
    BezierPath lone = build().m(1, 1);
    // A lone move-to has no segment to halve or delete, so both calls must leave it as it is.
    halveElementAtIndex(lone, 0);
    deleteElementAtIndex(lone, 0);
    EXPECT_EQ(describe(lone), "M 1 1");
}

} // namespace
} // namespace velloran
