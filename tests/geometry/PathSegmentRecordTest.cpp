/*
 * Checks the conversion of Bezier paths into arrays of segment records and back, then the
 * evaluation of single records and the bounds on curve extrema. The builder writes into a caller's
 * buffer and returns a count, which recordsOf uses to trim the buffer before records are compared.
 * Flags carry what the points alone can't tell, such as whether a closing line was drawn or made
 * by the close, and the round trips through expectSamePath depend on them.
 */
#include "geometry/PathSegmentRecord.h"

#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using namespace pathtest;

// The first line of a subpath and any later line. Flag words are compared whole, so a stray bit
// fails a test as surely as a missing one.
constexpr std::uint32_t kStartLine = kPathSegmentStartsSubpath | kPathSegmentLine | kPathSegmentValid;
constexpr std::uint32_t kLine = kPathSegmentLine | kPathSegmentValid;

std::vector<PathSegmentRecord> recordsOf(const BezierPath &path)
{
    std::vector<PathSegmentRecord> buffer;
    // The builder may leave the buffer longer than the result, so the returned count, not the
    // size, marks the end of the records.
    buffer.resize(static_cast<std::size_t>(pathSegmentsFromBezierPath(buffer, path)));
    return buffer;
}

void expectSamePath(const BezierPath &a, const BezierPath &b)
{
    // A failed assertion returns from this helper only; it keeps the loop from reading past the
    // shorter path, while the calling test goes on.
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (Index i = 0; i < a.elementCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(a.elementAt(i), b.elementAt(i));
        const auto pa = a.elementPoints(i), pb = b.elementPoints(i);
        EXPECT_TRUE(std::equal(pa.begin(), pa.end(), pb.begin(), pb.end()));
    }
}

TEST(PathSegmentRecords, ClosedTriangles)
{
    const Point a{0, 0}, b{100, 0}, c{50, 80};
    // The last line already returns to the start: the close only marks it.
    auto records = recordsOf(polyline({a, b, c, a}, true));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (PathSegmentRecord{a, {}, {}, b, kStartLine}));
    EXPECT_EQ(records[1], (PathSegmentRecord{b, {}, {}, c, kLine}));
    EXPECT_EQ(records[2], (PathSegmentRecord{c, {}, {}, a, kLine | kPathSegmentCloses}));

    // Without it, the close makes the closing line.
    records = recordsOf(polyline({a, b, c}, true));
    ASSERT_EQ(records.size(), 3u);
    // Only the missing line flag sets this record apart from the drawn return line above. It is
    // what allows a writer to give back a bare close instead of a line and a close.
    EXPECT_EQ(records[2], (PathSegmentRecord{c, {}, {}, a, kPathSegmentCloses | kPathSegmentValid}));
}

TEST(PathSegmentRecords, MoveTosAndCloses)
{
    // A path that ends with a move-to ends with a lone move-to record.
    BezierPath trailing = polyline({{0, 0}, {10, 0}});
    trailing.moveTo({20, 20});
    auto records = recordsOf(trailing);
    ASSERT_EQ(records.size(), 2u);
    // The lone move-to has start and end at the same point and no valid flag, since it draws
    // nothing.
    EXPECT_EQ(records[1], (PathSegmentRecord{{20, 20}, {}, {}, {20, 20}, kPathSegmentStartsSubpath}));

    // A line after a close continues from the subpath start without starting a record.
    BezierPath again = polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    again.lineTo({-10, 5});
    records = recordsOf(again);
    ASSERT_EQ(records.size(), 4u);
    // The record begins at (0,0), where the close left the pen, and lacks the subpath flag. With
    // that flag, reading it back would add a move-to.
    EXPECT_EQ(records[3], (PathSegmentRecord{{0, 0}, {}, {}, {-10, 5}, kLine}));
    BezierPath back;
    appendPathSegmentsToBezierPath(back, records);
    expectSamePath(back, again);

    // A move back to the start of an open subpath begins a subpath of its own: nothing closes.
    BezierPath reopened = polyline({{0, 0}, {10, 0}});
    reopened.moveTo({0, 0});
    reopened.lineTo({0, 10});
    records = recordsOf(reopened);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].flags, kStartLine);
    EXPECT_EQ(records[1], (PathSegmentRecord{{0, 0}, {}, {}, {0, 10}, kStartLine}));

    std::vector<PathSegmentRecord> buffer;
    EXPECT_EQ(pathSegmentsFromBezierPath(buffer, BezierPath()), 0);
    records = recordsOf(polyline({{3, 4}}, true));
    ASSERT_EQ(records.size(), 1u);
    // A single closed point still gives a record: it starts, closes and is valid, but has no line
    // flag because no line was drawn.
    EXPECT_EQ(records[0].flags, kPathSegmentStartsSubpath | kPathSegmentCloses | kPathSegmentValid);
}

TEST(PathSegmentRecords, RoundTripThroughTheWriter)
{
    std::mt19937 engine(5);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        // One to seven pieces; every fifth path gets an extra move-to at its end, so the lone
        // move-to record makes the round trip too.
        BezierPath path = randomPath(engine, 1 + trial % 7, 100);
        if (trial % 5 == 0)
            path.moveTo({-1, -1});
        BezierPath back;
        appendPathSegmentsToBezierPath(back, recordsOf(path));
        expectSamePath(back, path);
    }
}

TEST(PathSegmentRecords, BuffersAreReusedAndRecordsStartClean)
{
    // Filled with sevens and stray flag bits, so a field the builder fails to overwrite shows up
    // in the comparisons below.
    std::vector<PathSegmentRecord> buffer(50, PathSegmentRecord{{7, 7}, {7, 7}, {7, 7}, {7, 7}, 0xFF0000FF});
    BezierPath path;
    path.moveTo({0, 0});
    path.quadraticCurveTo({10, 0}, {5, 5});
    path.curveTo({20, 0}, {12, 3}, {18, 3});
    EXPECT_EQ(pathSegmentsFromBezierPath(buffer, path), 2);
    EXPECT_EQ(buffer.size(), 50u) << "never shrunk";
    // A quadratic keeps its one control in control1; control2 must be reset to zero rather than
    // keep the old sevens.
    EXPECT_EQ(buffer[0], (PathSegmentRecord{{0, 0}, {5, 5}, {}, {10, 0},
                                            kPathSegmentStartsSubpath | kPathSegmentQuadratic | kPathSegmentValid}));
    EXPECT_EQ(buffer[1],
              (PathSegmentRecord{{10, 0}, {12, 3}, {18, 3}, {20, 0}, kPathSegmentCubic | kPathSegmentValid}));

    std::vector<PathSegmentRecord> small;
    const BezierPath many = BezierPath::withOval({0, 0, 10, 10});
    EXPECT_EQ(pathSegmentsFromBezierPath(small, many), 4);
    // An undersized buffer grows to at least one slot more than the path has elements, although
    // only four records are used here.
    EXPECT_GE(small.size(), static_cast<std::size_t>(many.elementCount() + 1));
}

TEST(PathSegmentRecords, QuartzBuilderClosesWithinItsOwnTolerance)
{
    // The last line ends 0.008 from the start: beyond the Bezier builder's 0.005, within 0.01.
    const BezierPath path = polyline({{0, 0}, {100, 0}, {50, 80}, {0.008, 0}}, true);
    std::vector<PathSegmentRecord> buffer(10);
    EXPECT_EQ(pathSegmentsFromCGPath(buffer, path), 3);
    EXPECT_EQ(buffer.size(), 3u) << "cut to the count";
    EXPECT_TRUE(buffer[2].flags & kPathSegmentCloses);
    // The same path through the Bezier builder gets a fourth record, since the 0.008 gap is too
    // wide for its tolerance and needs a closing line.
    EXPECT_EQ(recordsOf(path).size(), 4u);

    // Unlike the Bezier builder, which returns 0 here, this one gives one default record for an
    // empty path.
    EXPECT_EQ(pathSegmentsFromCGPath(buffer, BezierPath()), 1);
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0], PathSegmentRecord{});

    const auto copy = cgPathFromBezierPath(path);
    ASSERT_TRUE(copy);
    expectSamePath(*copy, path);
    EXPECT_FALSE(cgPathFromBezierPath(BezierPath()));
}

TEST(PathSegmentRecords, EvaluationAndCurvesThroughPoints)
{
    const Point p0{0, 0}, p1{10, 30}, p2{40, -10}, p3{60, 20};
    PathSegmentRecord cubic;
    cubic.flags = 0x5A000000; // a user's marks survive
    // p1 and p2 are points the curve must pass through at a third and two thirds, not its
    // controls.
    setCubicPathSegmentThroughPoints(cubic, p0, p1, p2, p3);
    EXPECT_EQ(cubic.flags, 0x5A000000u | kPathSegmentCubic | kPathSegmentValid);
    for (auto [t, expected] : {std::pair{1.0 / 3, p1}, std::pair{2.0 / 3, p2}}) {
        const Point at = pathSegmentPointAt(cubic, t);
        EXPECT_NEAR(at.x, expected.x, 1e-12);
        EXPECT_NEAR(at.y, expected.y, 1e-12);
    }
    PathSegmentRecord even;
    // Evenly spaced points on a line are the case where the controls fall on the inner points
    // themselves.
    setCubicPathSegmentThroughPoints(even, {0, 0}, {1, 2}, {2, 4}, {3, 6});
    EXPECT_NEAR(even.control1.x, 1, 1e-12);
    EXPECT_NEAR(even.control1.y, 2, 1e-12);
    EXPECT_NEAR(even.control2.x, 2, 1e-12);
    EXPECT_NEAR(even.control2.y, 4, 1e-12);

    PathSegmentRecord quad;
    setQuadPathSegmentThroughPoints(quad, p0, p1, p3);
    EXPECT_EQ(quad.flags, kPathSegmentQuadratic | kPathSegmentValid);
    // The curve must pass through p1 halfway. That takes the control (-10, 50): for x, 0.5 * -10 +
    // 0.25 * 60 = 10.
    EXPECT_EQ(pathSegmentPointAt(quad, 0.5), p1);

    const PathSegmentRecord line{{1, 2}, {}, {}, {5, 10}, kLine};
    for (const PathSegmentRecord &r : {cubic, quad, line}) {
        // Both ends must come back exactly for each of the three kinds, with no rounding from the
        // evaluation.
        EXPECT_EQ(pathSegmentPointAt(r, 0), r.start);
        EXPECT_EQ(pathSegmentPointAt(r, 1), r.end);
    }
    EXPECT_EQ(pathSegmentPointAt(line, 0.25), (Point{2, 4}));
}

TEST(PathSegmentRecords, ExtremumBounds)
{
    double bound = 0;
    // The curve's minimum is 0.75 * -3 = -2.25 at t = 0.5; the result lies the whole tolerance
    // below it.
    cubicLowerBound(bound, 0, -3, -3, 0, 0.05);
    EXPECT_NEAR(bound, -2.30, 1e-12);

    // Against dense sampling: never inside the true extremum, at most the tolerance beyond.
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    for (int trial = 0; trial < 200; ++trial) {
        const double a = value(engine), b = value(engine), c = value(engine), d = value(engine);
        // Odd trials test the quadratic pair, which leaves d unused; even ones test the cubic
        // pair.
        const bool quadratic = trial % 2;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (int k = 0; k <= 100000; ++k) {
            const double t = k / 100000.0, u = 1 - t;
            const double v = quadratic ? u * u * a + 2 * t * u * b + t * t * c
                                       : u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The bound is both input and output, so it starts from the curve's ends, and the calls
        // below move it outwards where the inside of the curve goes further.
        double lower = std::min(a, quadratic ? c : d), upper = std::max(a, quadratic ? c : d);
        if (quadratic) {
            quadraticLowerBound(lower, a, b, c, 0.05);
            quadraticUpperBound(upper, a, b, c, 0.05);
        } else {
            cubicLowerBound(lower, a, b, c, d, 0.05);
            cubicUpperBound(upper, a, b, c, d, 0.05);
        }
        SCOPED_TRACE(trial);
        EXPECT_LE(lower, low + 1e-9);
        EXPECT_GE(lower, low - 0.05 - 1e-9);
        EXPECT_GE(upper, high - 1e-9);
        EXPECT_LE(upper, high + 0.05 + 1e-9);
    }
}

TEST(PathSegmentRecords, ExtremumBoundsTerminateOnBadInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double bound = 0;
    // With a NaN control the check is that the call returns at all; no value is expected of it.
    cubicLowerBound(bound, 0, nan, -3, 0, 0.05);
    cubicLowerBound(bound, 0, -1e300, 1e300, 0, 0.05);
    // The second curve dips to about -2.9e299, so the bound must get past -1e299 without overflow
    // spoiling it.
    EXPECT_LE(bound, -1e299);
    bound = 0;
    cubicLowerBound(bound, 0, -3, -3, 0, 0); // no tolerance: the caps end it
    // The true minimum is -2.25 and no point of the curve can lie below its lowest control, -3, so
    // the result must fall between the two.
    EXPECT_LE(bound, -2.25);
    EXPECT_GE(bound, -3);
    bound = 0;
    quadraticUpperBound(bound, 0, 1e300, 0, 1e-300);
    // The peak is half the control value, 5e299. A tolerance of 1e-300 is far below what a double
    // resolves at that size.
    EXPECT_GE(bound, 5e299);
}

} // namespace
} // namespace velloran
