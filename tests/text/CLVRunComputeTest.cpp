/*
 * Checks how one line of text is divided into open and closed spans where shapes cross it. A run
 * is a list of transitions at fractions of the line's width, and merging two runs keeps what is
 * open in both. Loading a proposed rectangle comes first, since the minimum distances derive from
 * its size. For a shape, a transition set is then pushed, a compute call fills it from a segment
 * and its crossings, and a merge folds it into the line's run. The helpers build runs, segments
 * and crossings by hand, so no layout container is needed.
 */
#include "text/area/CLVRunCompute.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr auto kOpen = CLVRunTransitionOpen;
constexpr auto kClosed = CLVRunTransitionClosed;

// The pairs name the kind first and the fraction second, the reverse of the order in which the
// transition itself is filled.
CLVRun runOf(std::initializer_list<std::pair<std::int32_t, double>> transitions)
{
    CLVRun run;
    for (const auto &[kind, fraction] : transitions)
        run.push_back({fraction, kind, false});
    return run;
}

// The run as text, "o0.4 c0.6", so that a failing row shows the whole run.
std::string runText(const CLVRun &run)
{
    std::string text;
    for (const CLVRunTransition &t : run) {
        if (!text.empty())
            text += ' ';
        // Any kind that is neither open nor closed shows as "n", so an unexpected one stands out
        // in a failing row.
        text += (t.runTransition == kOpen ? "o" : t.runTransition == kClosed ? "c" : "n");
        // Prints at most six significant digits, so tiny floating-point differences do not upset
        // the comparisons with expected text.
        text += QString::number(t.fractionTransition).toStdString();
    }
    return text;
}

// A straight test segment across a line, as the container makes them.
CLVBezSegment runTestSegment(Point from, Point to)
{
    CLVBezSegment segment;
    segment.setStart(from);
    segment.setEnd(to);
    // Takes no arguments and works from the segment itself, so it comes after both end points are
    // set.
    segment.setLinearControls();
    segment.setLineSeg(true);
    segment.setSegValid(true);
    return segment;
}

CLVIntersectionSpec crossingsAt(std::initializer_list<Point> points)
{
    CLVIntersectionSpec spec;
    for (Point p : points)
        spec.addIntersection(p);
    return spec;
}

TEST(CLVRunCompute, derivedMinimumsFollowTheLineSize)
{
    struct Row {
        const char *name;
        Rect line;
        double distance, fraction;
    };
    const Row rows[] = {
        {"line 100 by 12", {0, 0, 100, 12}, 2.4, 0.024},
        {"line 100 by 3", {0, 0, 100, 3}, 1.0, 0.01},
        {"line 0.5 wide", {0, 0, 0.5, 12}, 2.4, 0.01},
        {"line 1 high", {0, 0, 100, 1}, 1.0, 0.01},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVRunCompute compute;
        compute.loadRunComputeWithProposedRect(row.line);
        EXPECT_DOUBLE_EQ(compute.minimumTransitionDistance(), row.distance);
        EXPECT_DOUBLE_EQ(compute.minimumTransitionFraction(), row.fraction);
    }
}

// Where both runs are open the later open and the earlier closed win, so o0 c0.6 with o0.4 c1
// gives o0.4 c0.6. The line of 100 by 12 sets the minimum fraction to 0.024, and an inner span
// under four times that, 0.096, is dropped. The last two rows both have a span of 0.09: only the
// one that reaches the end of the line is kept.
TEST(CLVRunCompute, mergesSetsIntoTheSpansFreeInAll)
{
    struct Row {
        const char *name;
        CLVRun current, other;
        std::string merged;
    };
    const Row rows[] = {
        {"overlapping spans keep the common part", runOf({{kOpen, 0}, {kClosed, 0.6}}),
         runOf({{kOpen, 0.4}, {kClosed, 1}}), "o0.4 c0.6"},
        {"two closeds at one fraction keep one", runOf({{kOpen, 0}, {kClosed, 0.5}}),
         runOf({{kOpen, 0}, {kClosed, 0.5}}), "o0 c0.5"},
        {"a lone closed at 1 leaves the base fully open", runOf({{kOpen, 0}, {kClosed, 1}}), runOf({{kClosed, 1}}),
         "o0 c1"},
        {"repeated opens start as late as either", runOf({{kOpen, 0}, {kOpen, 0.2}, {kClosed, 0.7}, {kClosed, 1}}),
         runOf({{kOpen, 0}, {kClosed, 1}}), "o0.2 c0.7"},
        {"a narrow inner span goes (0.09 < 4 x 0.024)",
         runOf({{kOpen, 0}, {kClosed, 0.2}, {kOpen, 0.3}, {kClosed, 0.39}, {kOpen, 0.5}, {kClosed, 1}}),
         runOf({{kOpen, 0}, {kClosed, 1}}), "o0 c0.2 o0.5 c1"},
        {"a narrow span that ends the run stays", runOf({{kOpen, 0}, {kClosed, 0.5}, {kOpen, 0.91}, {kClosed, 1}}),
         runOf({{kOpen, 0}, {kClosed, 1}}), "o0 c0.5 o0.91 c1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVRunCompute compute;
        compute.loadRunComputeWithProposedRect({0, 0, 100, 12});
        compute.setRunTransitions(row.current);
        // The row is const, so the merge is given a copy it may change.
        CLVRun other = row.other;
        compute.mergeTransitionSet(other);
        EXPECT_EQ(runText(compute.runTransitions()), row.merged);
    }
}

// Fractions turn into positions as 10 + 100 times the fraction: open to 0.3 is x 10 to 40, and
// open from 0.7 is x 80 to 110. The first call returns the first span and hands out the second as
// the remainder.
TEST(CLVRunCompute, answersFragmentsAndRemaindersOfOneLine)
{
    CLVRunCompute compute;
    const Rect line{10, 50, 100, 12};
    compute.loadRunComputeWithProposedRect(line);
    // Starts as a non-zero rectangle so that the zero result below proves the call wrote to it.
    Rect remaining{1, 1, 1, 1};
    // A fresh line is fully open: the proposal comes back with no remainder.
    EXPECT_EQ(compute.lineFragmentRectForProposedRect(line, &remaining), line);
    EXPECT_EQ(remaining, kZeroRect);

    compute.setRunTransitions(runOf({{kOpen, 0}, {kClosed, 0.3}, {kOpen, 0.7}, {kClosed, 1}}));
    const Rect first = compute.lineFragmentRectForProposedRect(line, &remaining);
    EXPECT_EQ(first, (Rect{10, 50, 30, 12}));
    EXPECT_EQ(remaining, (Rect{80, 50, 30, 12}));
    // The remainder is the same line: asked again, the stored run answers its second span.
    ASSERT_TRUE(compute.matchesProposedRect(remaining));
    // A rectangle 3.1 lower counts as another line, so the stored run must not answer for it.
    EXPECT_FALSE(compute.matchesProposedRect({10, 53.1, 100, 12}));
    // The same variable is both the proposal and the remainder to be written, so the answer must
    // not depend on the proposal after the remainder is stored.
    EXPECT_EQ(compute.lineFragmentRectForProposedRect(remaining, &remaining), (Rect{80, 50, 30, 12}));
    EXPECT_EQ(remaining, kZeroRect);

    // At a transition's own fraction the span to its left decides.
    const CLVRun run = runOf({{kOpen, 0}, {kClosed, 0.5}, {kOpen, 0.7}, {kClosed, 1}});
    EXPECT_TRUE(CLVRunCompute::isOpenAtFraction(0.5, run));
    EXPECT_FALSE(CLVRunCompute::isOpenAtFraction(0.7, run));
    // Fractions outside 0 to 1 still give a usable position. Past the end of a run that closes at
    // 1 the position is 3, before that last closed; after a lone open it is 1, behind it.
    EXPECT_EQ(CLVRunCompute::findInsertPositionForFraction(-0.2, run), 0);
    EXPECT_EQ(CLVRunCompute::findInsertPositionForFraction(1.5, run), 3);
    EXPECT_EQ(CLVRunCompute::findInsertPositionForFraction(1.5, runOf({{kOpen, 0}})), 1);
}

TEST(CLVRunCompute, crossingsBecomeTransitions)
{
    // An open line of stroke width 2 across a line 200 wide at its middle blocks 0.5 ± 0.015.
    {
        CLVRunCompute compute;
        compute.loadRunComputeWithProposedRect({0, 0, 200, 10});
        compute.pushTransitionSet();
        compute.computeOpenRunBezSeg(runTestSegment({0, 5}, {200, 5}), crossingsAt({{100, 5}}), 2);
        compute.mergeTransitions();
        const CLVRun &run = compute.runTransitions();
        // Stops here on a wrong size, because the next checks index into the run.
        ASSERT_EQ(run.size(), 4u) << runText(run);
        EXPECT_NEAR(run[1].fractionTransition, 0.485, 1e-12);
        EXPECT_NEAR(run[2].fractionTransition, 0.515, 1e-12);
    }
    // A filled sliver 1 point wide on a line 20 high: probes 4 points away see outside on both
    // sides of both crossings, so the line stays free.
    {
        const BezierPath sliver = BezierPath::withRect({100, -50, 1, 100});
        CLVRunCompute compute;
        // A height of 20 gives the minimum distance of 4, far wider than the sliver, which is how
        // both probes at a crossing miss it.
        compute.loadRunComputeWithProposedRect({0, 0, 200, 20});
        compute.pushTransitionSet();
        compute.computeClosedRunBezSeg(runTestSegment({0, 0}, {200, 0}), crossingsAt({{100, 0}, {101, 0}}), sliver);
        compute.mergeTransitions();
        EXPECT_TRUE(compute.isFullyOpen()) << runText(compute.runTransitions());
    }
    // A filled square crossing a line 4 points wide: its transitions both land at fraction 0.
    {
        const BezierPath square = BezierPath::withRect({1, -10, 2, 20});
        CLVRunCompute compute;
        compute.loadRunComputeWithProposedRect({0, 0, 4, 4});
        compute.pushTransitionSet();
        compute.computeClosedRunBezSeg(runTestSegment({-5, 0}, {9, 0}), crossingsAt({{1, 0}, {3, 0}}), square);
        // Read before any merge, so this looks at the transitions as the compute call left them.
        // Each must sit exactly at an end of the line.
        for (const CLVRunTransition &t : compute.runTransitions())
            if (t.fractionTransition != 0 && t.fractionTransition != 1)
                ADD_FAILURE() << runText(compute.runTransitions());
        EXPECT_EQ(compute.runTransitions().size(), 4u) << runText(compute.runTransitions());
    }
    // Inside an oval with no crossings: free to the end; outside it: explicitly closed.
    {
        const BezierPath oval = BezierPath::withOval({0, 0, 200, 100});
        CLVRunCompute compute;
        compute.loadRunComputeWithProposedRect({0, 40, 50, 12});
        compute.pushTransitionSet();
        // Without crossings the whole segment lies on one side of the outline, so a single inside
        // test decides the line. This segment runs through the oval's centre at (100, 50); the one
        // below starts at x 300, beyond its right edge at 200.
        compute.computeInteriorRunBezSeg(runTestSegment({80, 50}, {120, 50}), oval, CLVIntersectionSpec(), 0);
        compute.mergeTransitions();
        EXPECT_TRUE(compute.isFullyOpen());
        compute.loadRunComputeWithProposedRect({0, 40, 50, 12});
        compute.pushTransitionSet();
        compute.computeInteriorRunBezSeg(runTestSegment({300, 50}, {400, 50}), oval, CLVIntersectionSpec(), 0);
        compute.mergeTransitions();
        // A line closed by an outside segment must say so explicitly, in addition to having no
        // open span, and its description shows the same state.
        EXPECT_TRUE(compute.explicitlyClosed());
        EXPECT_TRUE(compute.isFullyClosed());
        EXPECT_TRUE(compute.description().contains(QStringLiteral("EXPLICITLY CLOSED")));
    }
}

} // namespace
} // namespace velloran
