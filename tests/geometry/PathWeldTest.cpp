/*
 * Checks free functions that match, weld, join, reverse, open, blend, copy, split and compare
 * Bezier paths. Inputs come from the build() chain, and results are mostly compared as text from
 * describe(), so a failure shows the whole element list instead of one wrong coordinate. In that
 * text a closed subpath reads Z, followed by a move-to back to its start unless another subpath
 * begins there; this extra move-to is a real element and counts in comparisons. The blending and
 * copying functions write into a receiver that the tests reuse from call to call, so the order of
 * those calls matters.
 */
#include "geometry/PathWeld.h"

#include "PathEditingTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using namespace pathedit;

// --- ends, welds and joins -----------------------------------------------------------------------

TEST(PathWeld, MatchEndsNamesTheNearestPair)
{
    const BezierPath path = build().m(0, 0).l(10, 0);
    // The enumerator names the end of the receiver first and the end of the other path second:
    // LastFirst pairs the end at 10 0 with a start at 11 0. In the tie row both pairs are at
    // distance 0 and LastLast wins, a choice that decides whether a weld reverses the other path.
    struct Row {
        const char *name;
        BezierPath other;
        PathEndMatch expected;
    } rows[] = {
        {"first to first", build().m(-1, 0).l(-20, 0), PathEndMatch::FirstFirst},
        {"last to first", build().m(11, 0).l(30, 0), PathEndMatch::LastFirst},
        {"first to last", build().m(-20, 0).l(-1, 0), PathEndMatch::FirstLast},
        {"last to last", build().m(30, 0).l(11, 0), PathEndMatch::LastLast},
        {"both pairs coincide: the higher code", build().m(0, 0).l(10, 0), PathEndMatch::LastLast},
        {"a lone move-to", build().m(0, 0), PathEndMatch::TooShort},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchEnds(path, row.other), row.expected);
    }
    // An empty receiver is answered like a lone move-to in the other path: neither has two ends to
    // compare.
    EXPECT_EQ(matchEnds(BezierPath(), path), PathEndMatch::TooShort);
}

TEST(PathWeld, WeldJoinsTheNearestEnds)
{
    const BezierPath path = build().m(0, 0).l(10, 0);
    // Coinciding ends share one point, while ends apart get a straight bridge: 10 0 to 15 0 adds L
    // 15 0. The closed other starts and ends at 10 0, so last-last and last-first tie; the
    // expected text shows it reversed, with its closing edge drawn as L 20 10. A receiver of one
    // point has no ends to match, so 3 3 is reached by a line from the end of the other path,
    // although the other's start is nearer.
    struct Row {
        const char *name;
        BezierPath path;
        BezierPath other;
        const char *expected;
    } rows[] = {
        {"last to last: the other reversed, no bridge", path, build().m(20, 0).l(10, 0), "M 0 0 L 10 0 L 20 0"},
        {"last to first across a gap", path, build().m(15, 0).l(20, 0), "M 0 0 L 10 0 L 15 0 L 20 0"},
        {"first to last: the other comes first", build().m(10, 0).l(20, 0), build().m(-5, 0).l(9, 0),
         "M -5 0 L 9 0 L 10 0 L 20 0"},
        {"first to first: the other reversed comes first", build().m(10, 0).l(20, 0), build().m(9, 0).l(0, 0),
         "M 0 0 L 9 0 L 10 0 L 20 0"},
        {"curves keep their shape reversed", path, build().m(30, 0).c(30, 5, 20, 5, 20, 0).q(15, 5, 10, 0),
         "M 0 0 L 10 0 Q 15 5 20 0 C 20 5 30 5 30 0"},
        {"a closed other keeps its closing edge", path, build().m(10, 0).l(20, 0).l(20, 10).z(),
         "M 0 0 L 10 0 L 20 10 L 20 0 L 10 0"},
        {"the other without elements", path, BezierPath(), "M 0 0 L 10 0"},
        {"the receiver without elements", BezierPath(), path, "M 0 0 L 10 0"},
        {"a receiver of one point", build().m(3, 3), path, "M 0 0 L 10 0 L 3 3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describe(weldPath(row.path, row.other)), row.expected);
    }
}

TEST(PathWeld, JoinAppendsSubpaths)
{
    // Closing leaves a move-to at 0 0 after the Z. The expected join has no trace of it, because
    // the next subpath's own move-to takes its place.
    const BezierPath path = build().m(0, 0).l(10, 0).z();
    EXPECT_EQ(describe(joinPath(path, build().m(20, 0).q(25, 5, 30, 0))), "M 0 0 L 10 0 Z M 20 0 Q 25 5 30 0");
    EXPECT_EQ(describe(joinPath(build().m(0, 0).l(1, 1), build().m(5, 5).l(6, 6))), "M 0 0 L 1 1 M 5 5 L 6 6");
    EXPECT_EQ(describe(joinPath(path, BezierPath())), describe(path));
    // The lone move-to at 9 9 disappears instead of staying in front as an empty subpath.
    EXPECT_EQ(describe(joinPath(build().m(9, 9), path)), describe(path)) << "a receiver of one element";
}

TEST(PathWeld, ReverseRunsBackwards)
{
    // The result is one continuous run without a Z. A closed path therefore starts with its former
    // closing edge, here 0 0 to 10 10, and the gap between two subpaths becomes a drawn line, here
    // 5 5 to 1 0.
    struct Row {
        const char *name;
        BezierPath path;
        const char *expected;
    } rows[] = {
        {"a cubic swaps its controls", build().m(0, 0).c(1, 2, 3, 4, 5, 0), "M 5 0 C 3 4 1 2 0 0"},
        {"a quadratic keeps its control", build().m(0, 0).q(1, 2, 5, 0).l(9, 9), "M 9 9 L 5 0 Q 1 2 0 0"},
        {"the close becomes the first line", build().m(0, 0).l(10, 0).l(10, 10).z(),
         "M 0 0 L 10 10 L 10 0 L 0 0"},
        {"a later subpath start becomes a line", build().m(0, 0).l(1, 0).m(5, 5).l(6, 5),
         "M 6 5 L 5 5 L 1 0 L 0 0"},
        {"a lone move-to", build().m(4, 4), "M 4 4"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describe(reversePath(row.path)), row.expected);
    }
    // The round trip holds only for a single open subpath: a Z comes back as a line, and so does a
    // later move-to.
    const BezierPath curvy = build().m(0, 0).c(1, 2, 3, 4, 5, 0).q(7, 7, 9, 1).l(12, 3);
    EXPECT_EQ(describe(reversePath(reversePath(curvy))), describe(curvy)) << "reversing twice restores an open path";
}

TEST(PathWeld, ReverseBySubpathsKeepsThemClosed)
{
    // Unlike the plain reversal, this one keeps the Z and the gaps. The closed triangle starts at
    // 10 10, its last drawn point, so that the Z again supplies the one edge that had no line of
    // its own, now from 0 0 to 10 10.
    struct Row {
        const char *name;
        BezierPath path;
        const char *expected;
    } rows[] = {
        {"a closed path starts where it last drew", build().m(0, 0).l(10, 0).l(10, 10).z(), "M 10 10 L 10 0 L 0 0 Z M 10 10"},
        {"a cubic swaps its controls", build().m(0, 0).c(1, 2, 3, 4, 5, 0), "M 5 0 C 3 4 1 2 0 0"},
        {"subpaths come last first", build().m(0, 0).l(1, 0).m(5, 5).q(6, 6, 7, 5).z(),
         "M 7 5 Q 6 6 5 5 Z M 1 0 L 0 0"},
        {"a lone move-to", build().m(4, 4), "M 4 4"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describe(reversePathBySubpaths(row.path)), row.expected);
    }
}

TEST(PathWeld, OpenClosedPaths)
{
    EXPECT_EQ(describe(openBezierPath(build().m(0, 0).l(10, 0).l(10, 10).z())), "M 0 0 L 10 0 L 10 10 L 0 0");
    // The last point 0.3 0.3 is about 0.42 from the start, so the opened path ends there and not
    // exactly on its start.
    EXPECT_EQ(describe(openBezierPath(build().m(0, 0).l(10, 0).l(0.3, 0.3).z())), "M 0 0 L 10 0 L 0.3 0.3")
        << "within 0.5 of the start no line is added";
    EXPECT_EQ(describe(openBezierPath(build().m(0, 0).l(10, 0).z().m(20, 20).l(30, 20))), "M 0 0 L 10 0 L 0 0")
        << "everything from the first close-path on is left out";
    EXPECT_EQ(describe(openBezierPath(build().m(0, 0).l(1, 0).m(5, 5).l(6, 5).l(6, 6).z())),
              "M 0 0 L 1 0 M 5 5 L 6 5 L 6 6 L 5 5")
        << "the line goes back to the start of its own subpath";
    const BezierPath open = build().m(0, 0).q(5, 5, 10, 0);
    EXPECT_EQ(describe(openBezierPath(open)), describe(open));

    // Flattening replaces the curves with lines and opening removes the close-path, so everything
    // after the first element has to be a line-to. The radius may be off by 0.7 because only the
    // flattened points are checked, against a circle of radius 10.
    const BezierPath flat = openFlattenedPath(circlePath({0, 0}, 10));
    EXPECT_FALSE(flat.hasCurves());
    EXPECT_GT(flat.elementCount(), 8);
    for (Index j = 1; j < flat.elementCount(); ++j) {
        // A fatal check, because the next line reads the first point of the element and a
        // close-path has none.
        ASSERT_EQ(flat.elementAt(j), PathElement::LineTo);
        EXPECT_NEAR(pointDistance(flat.elementPoints(j)[0], {0, 0}), 10.0, 0.7);
    }
    const BezierPath polyline = build().m(0, 0).l(1, 1);
    EXPECT_EQ(describe(openFlattenedPath(polyline)), describe(polyline));
}

// --- blends and copies ---------------------------------------------------------------------------

TEST(PathWeldCopies, BlendPointByPoint)
{
    // The two paths have the same kinds of elements in the same order, which blending requires.
    // Halfway, controls blend like end points: 0 10 and 10 30 give 5 20.
    const BezierPath a = build().m(0, 0).c(0, 10, 10, 10, 10, 0).q(15, 5, 20, 0).z();
    const BezierPath b = build().m(10, 10).c(10, 30, 30, 30, 30, 10).q(35, 15, 40, 10).z();
    BezierPath blend;
    blendPath(blend, a, b, 0.5);
    EXPECT_EQ(describe(blend), "M 5 5 C 5 20 20 20 20 5 Q 25 10 30 5 Z M 5 5");
    // Fractions are limited to the range 0 to 1, so 1.5 gives b itself and does not extrapolate.
    // NaN counts as 0 and gives a.
    blendPath(blend, a, b, 1.5);
    EXPECT_EQ(describe(blend), describe(b));
    blendPath(blend, a, b, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(describe(blend), describe(a));
    // The receiver holds a copy of a at this point, so this is a blend of a into b that overwrites
    // its own source while reading it.
    blendPath(blend, blend, b, 1.0);
    EXPECT_EQ(describe(blend), describe(b)) << "the receiver as a source";

    // On a mismatch the receiver is emptied, not left with the previous blend, so an empty result
    // is the sign of failure. The second case has five elements like a, counting the move-to after
    // the close, and differs only in kind.
    blendPath(blend, a, build().m(0, 0).l(1, 1), 0.5);
    EXPECT_TRUE(blend.isEmpty()) << "different element counts";
    blendPath(blend, a, build().m(0, 0).l(1, 1).q(1, 1, 2, 2).z(), 0.5);
    EXPECT_TRUE(blend.isEmpty()) << "different kinds";

    BezierPath unchanged = a;
    // The receiver still reads as a after the call, whereas a blend at 0.5 would have started with
    // M 5 5.
    crossPath(unchanged, a, b, 0.5);
    EXPECT_EQ(describe(unchanged), describe(a));
}

TEST(PathWeldCopies, TranslatedAndClosedCopies)
{
    const BezierPath source = build().m(0, 0).l(10, 0).q(10, 10, 0, 10).z();
    BezierPath copy;
    // Set before the copy to show that only elements are taken over, not the settings of the
    // source.
    copy.setLineWidth(3);
    copeeFromPathAndMove(copy, source, {5, -5});
    EXPECT_EQ(describe(copy), "M 5 -5 L 15 -5 Q 15 5 5 5 Z M 5 -5");
    EXPECT_EQ(copy.lineWidth(), 3.0) << "the receiver keeps its own settings";
    // Source and receiver are the same object, and the opposite offset brings the points back to
    // the source exactly.
    copeeFromPathAndMove(copy, copy, {-5, 5});
    EXPECT_EQ(describe(copy), describe(source));

    movePathWithVector(copy, {1, 2});
    EXPECT_EQ(describe(copy), "M 1 2 L 11 2 Q 11 12 1 12 Z M 1 2");

    // With false the call is a plain copy. With true an open path gets a line to its start and
    // then a close, so 1 1 is followed by L 0 0 Z.
    copeeFromPathAndExplicitlyClose(copy, source, false);
    EXPECT_EQ(describe(copy), describe(source));
    copeeFromPathAndExplicitlyClose(copy, build().m(0, 0).l(1, 0).l(1, 1).z().m(5, 5).l(6, 6), true);
    EXPECT_EQ(describe(copy), "M 0 0 L 1 0 L 1 1 Z M 0 0 L 0 0 Z M 0 0");
    copeeFromPathAndExplicitlyClose(copy, build().m(0, 0).l(1, 0).l(1, 1), true);
    EXPECT_EQ(describe(copy), "M 0 0 L 1 0 L 1 1 L 0 0 Z M 0 0");
    // The receiver held a closed triangle until here; copying an empty path clears it and adds no
    // closing elements.
    copeeFromPathAndExplicitlyClose(copy, BezierPath(), true);
    EXPECT_TRUE(copy.isEmpty());
}

TEST(PathWeldCopies, BreakApartIntoSubpaths)
{
    const std::vector<BezierPath> pieces =
        breakAppartMoveTos(build().m(0, 0).l(1, 0).l(1, 1).z().m(5, 5).l(6, 5).m(8, 8).q(9, 9, 10, 8).z());
    // A piece that was closed keeps the move-to after its Z, but that move-to does not count as a
    // piece of its own, so there are three pieces and not five.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(describe(pieces[0]), "M 0 0 L 1 0 L 1 1 Z M 0 0");
    EXPECT_EQ(describe(pieces[1]), "M 5 5 L 6 5");
    EXPECT_EQ(describe(pieces[2]), "M 8 8 Q 9 9 10 8 Z M 8 8");

    const std::vector<BezierPath> short_ = breakAppartMoveTos(build().m(0, 0).l(1, 0).m(4, 4));
    ASSERT_EQ(short_.size(), 1u);
    // These three elements come back whole, trailing move-to included, without a split at 4 4.
    EXPECT_EQ(describe(short_[0]), "M 0 0 L 1 0 M 4 4");
    // An empty path also gives one piece, so a list that is not empty does not prove that there is
    // something to draw.
    ASSERT_EQ(breakAppartMoveTos(BezierPath()).size(), 1u);
}

TEST(PathWeldCopies, EqualityWithinTheTolerance)
{
    const BezierPath open = build().m(0, 0).l(10, 0).c(12, 2, 12, 8, 10, 10).q(5, 12, 0, 10);
    // Closing the copy leaves the open path as it was. The two then differ by the close-path and
    // the move-to after it.
    BezierPath closed = open;
    closed.closePath();
    // The comparison is not symmetric: the first path may have a close that the second lacks, but
    // not the reverse, and anything drawn after that close makes them unequal. An offset of
    // 0.00005 passes and one of 0.001 does not, so the tolerance lies between them.
    struct Row {
        const char *name;
        BezierPath a;
        BezierPath b;
        bool equal;
    } rows[] = {
        {"the same path", open, open, true},
        {"within the tolerance", open, build().m(0.00005, 0).l(10, 0).c(12, 2, 12, 8, 10, 10).q(5, 12, 0, 10), true},
        {"beyond the tolerance", open, build().m(0, 0).l(10, 0).c(12, 2, 12, 8.001, 10, 10).q(5, 12, 0, 10), false},
        {"a different kind", build().m(0, 0).l(1, 1), build().m(0, 0).q(1, 1, 1, 1), false},
        {"closed equals open", closed, open, true},
        {"but not the other way round", open, closed, false},
        {"two closed copies", build().m(0, 0).l(5, 5).l(5, 0).z(), build().m(0, 0).l(5, 5).l(5, 0).z(), true},
        {"more than the close", BezierPath(build().m(0, 0).l(10, 0).l(0, 10).z().l(1, 1)),
         build().m(0, 0).l(10, 0).l(0, 10), false},
        {"two empty paths", BezierPath(), BezierPath(), true},
        {"empty and not", open, BezierPath(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isEqualToPath(row.a, row.b), row.equal);
    }
}

} // namespace
} // namespace velloran
