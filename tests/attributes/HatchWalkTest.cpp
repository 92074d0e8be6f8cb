/*
 * Checks the walk that turns a hatch into strokes: which line indices cross the bounds, where
 * lines and dashes begin, and when a hatch is too dense to draw. Index ranges come first, then the
 * strokes gathered by a recorder, then the spacing test with its automatic correction. The last
 * two tests cover the list of failed hatch and family pairs, which is reached through free
 * functions and so outlives a single test, and the per-family and DXF import helpers.
 */
#include "support/HatchFailuresSetAside.h"
#include "support/RecordingStrokes.h"

#include "attributes/CLVHatch.h"
#include "attributes/HatchFailureList.h"
#include "attributes/HatchWalk.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;
using velloran::test::RecordingStrokes;

namespace {

// Width plus height is 150, the figure that the line limits further down are computed from.
constexpr Rect kWalkBounds{{0, 0}, {100, 50}};

// The flag, the count and the lengths are set separately, and all three are needed to describe an
// on and off pair.
CLVDashPattern walkDashes(double on, double off)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(2);
    pattern.setPatternDash({on, off});
    return CLVDashPattern(pattern);
}

std::shared_ptr<const CLVHatchPath> walkFamily(Point offset, double angle, double width)
{
    CLVMutableHatchPath family;
    family.setOffsetVectorHatchPath(offset);
    family.setAngleHatchPath(angle);
    family.setLinewidthHatchPath(width);
    return std::make_shared<const CLVHatchPath>(family);
}

// The families are taken by value and moved into the hatch, so a braced list can be passed
// directly.
CLVMutableHatch walkHatch(double angle, HatchPaths families)
{
    CLVMutableHatch hatch;
    hatch.setAngleHatch(angle);
    hatch.setPathsHatch(std::move(families));
    return hatch;
}

} // namespace

TEST(HatchWalk, IndexRangeOfTheSevenLineExample)
{
    // Lines at angle 0, 10 points apart, seeded at the top-left corner of 100 x 50 bounds.
    const auto range = hatchLineIndexRange({0, 0}, 0, {0, 10}, kWalkBounds);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, -1);
    EXPECT_EQ(range->last, 6);

    RecordingStrokes recorder;
    BezierPath path;
    // The walk starts at the seed moved by first offsets, here (0, 0) - (0, 10) = (0, -10). A
    // range from -1 to 6 yields seven strokes, at y -10 to 50, so the last index is not drawn
    // itself.
    strokeHatchLines(range->count(), path, nullptr, Point{0, 0} + Point{0, 10} * double(range->first), 0, {0, 10},
                     kWalkBounds, recorder.sink());
    ASSERT_EQ(recorder.strokes.size(), 7u);
    for (std::size_t j = 0; j < 7; ++j) {
        SCOPED_TRACE(j);
        const double y = -10.0 + 10.0 * double(j);
        EXPECT_EQ(recorder.strokes[j].from, (Point{0, y}));
        EXPECT_EQ(recorder.strokes[j].to, (Point{100, y}));
    }
}

TEST(HatchWalk, IndexRounding)
{
    struct Row {
        const char *name;
        Point seed;
        std::int64_t first;
        std::int64_t last;
    };
    // With offset (0, 10) on 100 x 50 bounds, lo = -seed.y / 10 and hi = lo + 5.
    const Row rows[] = {
        {"lo 0 gives -1, hi 5 gives 6", {0, 0}, -1, 6},
        {"lo -2 gives -3, hi 3 gives 4", {0, 20}, -3, 4},
        {"lo 2.5 gives 2", {0, -25}, 2, 8},
        {"hi -1.5 gives -1", {0, 65}, -7, -1},
    };
    // Both ends are widened so that a line exactly on an edge is included: a whole lo goes down by
    // one and a whole hi goes up by one, while fractions round outward. In the last row lo is
    // -6.5, which gives -7.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto range = hatchLineIndexRange(row.seed, 0, {0, 10}, kWalkBounds);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->first, row.first);
        EXPECT_EQ(range->last, row.last);
    }
}

TEST(HatchWalk, VerticalFamiliesUseTheHorizontalEdges)
{
    // Vertical lines do not cross the vertical edges, so the y intercept is reported as 0 and the
    // x spacing is used. Across 100 points at 10 each, lo 0 and hi 10 become -1 and 11.
    const auto spacing = hatchLineIntercepts({10, 0}, kPi / 2);
    EXPECT_NEAR(spacing.x, 10, 1e-12);
    EXPECT_EQ(spacing.y, 0);
    const auto range = hatchLineIndexRange({0, 0}, kPi / 2, {10, 0}, kWalkBounds);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, -1);
    EXPECT_EQ(range->last, 11);
}

TEST(HatchWalk, RunsThatCannotBeCountedFail)
{
    // An offset along the lines: both intercepts are 0, and the range divides by them.
    EXPECT_FALSE(hatchLineIndexRange({0, 0}, 0, {10, 0}, kWalkBounds));
    EXPECT_FALSE(walkFamily({10, 0}, 0, 1)->verifyWalkHatchPath({10, 0}, 0));
    // Dividing 1e300 by 1e-300 overflows to infinity, which no integer index can hold, so there is
    // no range.
    EXPECT_FALSE(hatchLineIndexRange({0, 1e300}, 0, {0, 1e-300}, kWalkBounds));
    // A width of 0 is limited as a width of 0.05.
    EXPECT_EQ(hatchMaxLines(kWalkBounds, 0), std::floor(150 / (0.8 * 0.05)));
    // 150 / 0.8 = 187.5, rounded down to 187 lines.
    EXPECT_EQ(hatchMaxLines(kWalkBounds, 1), std::floor(150 / 0.8));
}

TEST(HatchWalk, DashesStayOnTheSeedWhateverTheBounds)
{
    const CLVDashPattern dashes = walkDashes(4, 4);
    // The seed lies before the first bounds and inside the second.
    for (const Rect bounds : {Rect{{37, 0}, {100, 50}}, Rect{{-213, 5}, {517, 50}}}) {
        SCOPED_TRACE(bounds.minX());
        RecordingStrokes recorder;
        BezierPath path;
        strokeHatchLines(3, path, &dashes, {0, 0}, 0, {0, 10}, bounds, recorder.sink());
        ASSERT_FALSE(recorder.strokes.empty());
        for (const auto &stroke : recorder.strokes) {
            // Dashes have to start at a multiple of the period, 4 + 4 = 8. The added 8000 is
            // itself such a multiple and keeps the argument positive, since fmod takes the sign of
            // its first operand.
            EXPECT_NEAR(std::fmod(stroke.from.x + 8000, 8), 0, 1e-9);
            // Dashes keep their full length of 4 and are not cut off at the bounds.
            EXPECT_NEAR(stroke.to.x - stroke.from.x, 4, 1e-9);
        }
        // The lines cover the bounds; a base inside the near edge is moved back by whole periods.
        EXPECT_LE(recorder.strokes.front().from.x, bounds.minX());
        // The far edge may fall in a gap, and a gap is 4 long. The second bounds end at 304, where
        // the dash from 296 to 300 is followed by a gap up to that edge.
        EXPECT_GE(recorder.strokes.back().to.x, bounds.maxX() - 4);
    }
}

TEST(HatchWalk, SpacingTestAndDoubleHatch)
{
    // Lines 10 apart pass at width 1 and fail at width 13.
    EXPECT_TRUE(walkHatch(0, {walkFamily({0, 10}, 0, 1)}).verifyWalkHatch());
    EXPECT_FALSE(walkHatch(0, {walkFamily({0, 10}, 0, 13)}).verifyWalkHatch());
    // A hatch without families has nothing to walk and does not pass.
    EXPECT_FALSE(walkHatch(0, {}).verifyWalkHatch());
    // Only the last family's answer counts.
    EXPECT_TRUE(walkHatch(0, {walkFamily({0, 0.3}, 0, 1), walkFamily({0, 10}, 0, 1)}).verifyWalkHatch());

    const CLVHatch passing(walkHatch(0, {walkFamily({0, 10}, 0, 1)}));
    EXPECT_TRUE(passing.allowDouble());
    // Asking again on the same hatch has to give the same answer.
    EXPECT_TRUE(passing.allowDouble());
    EXPECT_FALSE(CLVHatch(walkHatch(0, {walkFamily({0, 10}, 0, 13)})).allowDouble());
}

TEST(HatchWalk, CorrectionTrialOrder)
{
    // Width 1 (steps of 2), lines at angle 0: only the y component spaces them.
    CLVMutableHatch hatch = walkHatch(0, {walkFamily({0.3, 0.2}, 0, 1)});
    EXPECT_TRUE(hatch.verifyWalkHatchAllowCorrect(true));
    // (x0 + 2, y0) still fails; (x0, y0 - 2) passes.
    EXPECT_EQ(hatch.verifyWalkSafetyTrapCounter(), 2u);
    EXPECT_NEAR(hatch.pathsHatch()[0]->offsetVectorHatchPath().x, 0.3, 1e-12);
    // The accepted trial gives y = 0.2 - 2 = -1.8, a spacing of 1.8 for lines of width 1. The x
    // component is back at 0.3, so each trial starts from the original offset and not from the one
    // before.
    EXPECT_NEAR(hatch.pathsHatch()[0]->offsetVectorHatchPath().y, -1.8, 1e-12);

    // A width so thin that moving offsets never helps: three offset trials, three turns of
    // 15 degrees, then no.
    CLVMutableHatch hopeless = walkHatch(0, {walkFamily({0, 0}, 0, 0.001)});
    EXPECT_FALSE(hopeless.verifyWalkHatchAllowCorrect(true));
    EXPECT_EQ(hopeless.verifyWalkSafetyTrapCounter(), 6u);
    // Three turns of 15 degrees make 45. The angle keeps them even though the correction failed,
    // so a caller that needs the old angle must save it first.
    EXPECT_NEAR(hopeless.angleHatch(), radiansFromDegrees(45), 1e-12);
    // Without correction nothing changes.
    CLVMutableHatch untouched = walkHatch(0, {walkFamily({0, 0.2}, 0, 1)});
    EXPECT_FALSE(untouched.verifyWalkHatchAllowCorrect(false));
    EXPECT_EQ(untouched.pathsHatch()[0]->offsetVectorHatchPath(), (Point{0, 0.2}));
}

TEST(HatchFailureList, PairsEnterOnceLeaveOnceAndAgeOut)
{
    // Nothing else uses this object, so its work lies in its construction and destruction. Being
    // declared first, it is destroyed last, after the hatches below.
    const test::HatchFailuresSetAside failuresAsFound;
    const auto first = std::make_shared<const CLVHatch>();
    const auto equalButOther = std::make_shared<const CLVHatch>();
    // The result tells whether the list changed: adding a pair twice or removing one that is not
    // listed returns false.
    EXPECT_TRUE(noteHatchPathFailure(0, first, true));
    EXPECT_FALSE(noteHatchPathFailure(0, first, true));
    // Identity, not equality.
    EXPECT_FALSE(hatchPathFailureListed(*equalButOther, 0));
    EXPECT_FALSE(noteHatchPathFailure(0, equalButOther, false));
    EXPECT_TRUE(noteHatchPathFailure(0, first, false));
    EXPECT_FALSE(hatchPathFailureListed(*first, 0));

    // The list keeps its hatches alive and holds 15 pairs.
    std::weak_ptr<const CLVHatch> oldest;
    {
        // The inner scope drops the only other strong pointer, so the list alone decides whether
        // the hatch lives on.
        auto hatch = std::make_shared<const CLVHatch>();
        oldest = hatch;
        noteHatchPathFailure(3, hatch, true);
    }
    EXPECT_FALSE(oldest.expired());
    // Fifteen new pairs follow the one already listed, and the sixteenth entry pushes out the
    // oldest. Index 3 returns here with another hatch, which makes it a different pair.
    for (Index i = 0; i < 15; ++i)
        noteHatchPathFailure(i, first, true);
    EXPECT_EQ(hatchFailureList().size(), kHatchFailureListCapacity);
    EXPECT_TRUE(oldest.expired());
}

TEST(HatchForms, PerFamilyValuesAndDxfFixes)
{
    CLVMutableHatch hatch = walkHatch(0, {walkFamily({1, 1}, 0, 1), walkFamily({1, 1}, 0, 2), walkFamily({1, 1}, 0, 3)});
    // A list shorter than the families repeats its last value, so one width serves all three. In
    // the same way the caps below, Round and Butt, become Round, Butt, Butt.
    hatch.setWidthsHatch({PlistValue::real(0.5)});
    for (const PlistValue &width : hatch.widthsHatch())
        EXPECT_EQ(width.toReal(), 0.5);
    hatch.setCapStylesHatch({QStringLiteral("Round"), QStringLiteral("Butt")});
    EXPECT_EQ(hatch.capStylesHatch(), (QStringList{QStringLiteral("Round"), QStringLiteral("Butt"), QStringLiteral("Butt")}));
    // An empty list has no last value to repeat and changes nothing, so the width stays 0.5.
    hatch.setWidthsHatch({});
    EXPECT_EQ(hatch.pathsHatch()[2]->linewidthHatchPath(), 0.5);

    EXPECT_EQ(seedHatchNameStrings(), (QStringList{QStringLiteral("Bounds"), QStringLiteral("Drawing"), QStringLiteral("Page")}));
    hatch.setSeedHatchWithName(QStringLiteral("Page"));
    EXPECT_EQ(hatch.seedHatch(), HatchSeed::Page);
    hatch.setOnHatchNumber(PlistValue::integer(1));
    EXPECT_EQ(hatch.onHatchNumber(), PlistValue::integer(1));

    hatch.setGridRefPositionHatch(GridRefPosition::TopLeft);
    // Flipping the y axis swaps top for bottom. Center lies on the axis of the flip and stays
    // where it is.
    hatch.dxfYFlipFixRefPoint();
    EXPECT_EQ(hatch.gridRefPositionHatch(), GridRefPosition::BottomLeft);
    hatch.setGridRefPositionHatch(GridRefPosition::Center);
    hatch.dxfYFlipFixRefPoint();
    EXPECT_EQ(hatch.gridRefPositionHatch(), GridRefPosition::Center);
    // A point far outside the rectangle gives BottomLeft. The point (99, 1) lies near a corner and
    // gives TopRight, so a small y means the top here.
    hatch.setSeedRefWithRefPoint({500, 500}, {{0, 0}, {100, 100}});
    EXPECT_EQ(hatch.gridRefPositionHatch(), GridRefPosition::BottomLeft);
    hatch.setSeedRefWithRefPoint({99, 1}, {{0, 0}, {100, 100}});
    EXPECT_EQ(hatch.gridRefPositionHatch(), GridRefPosition::TopRight);

    hatch.setScaleHatch(2);
    hatch.setAngleHatch(kPi / 2);
    std::vector<CLVMutableHatchPath> imported{CLVMutableHatchPath(*walkFamily({4, 0}, 0, 1))};
    // Import divides by the hatch's scale: with scale 2 the offset 4 and the dash length 4 both
    // become 2.
    hatch.dxfImportHatchScale(imported);
    EXPECT_EQ(imported[0].offsetVectorHatchPath(), (Point{2, 0}));
    EXPECT_EQ(imported[0].dashPatternHatchPath()->patternDash()[0], 2);
    // The vectors are turned back by the hatch's angle: (2, 0) turned by -90 degrees is (0, -2).
    // The length of 2 shows that this works on the families already scaled above.
    hatch.dxfImportTransformVectors(imported);
    EXPECT_NEAR(imported[0].offsetVectorHatchPath().x, 0, 1e-12);
    EXPECT_NEAR(imported[0].offsetVectorHatchPath().y, -2, 1e-12);
}
