// The transform sheet's numbers: the one scale read from two, the scale and rotation edits, and
// the fine and coarse slider ranges around a transform.
#include "ui/palettes/transform/TransformSheetRanges.h"

#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// An absolute tolerance, used for percentages, degrees and lengths as well as for plain scale
// factors.
constexpr double kNear = 1e-9;

void expectRange(const TransformSliderRange &range, double minimum, double maximum)
{
    EXPECT_NEAR(range.minimum, minimum, kNear);
    EXPECT_NEAR(range.maximum, maximum, kNear);
}

TEST(TransformSheetRanges, theDefinedScaleOfTwoScales)
{
    struct Row {
        const char *name;
        double a, b, expected;
    };
    // The rows cover both ways to a result. Values close together or in the same band give their
    // mean; 1.0 and 1.05 qualify by closeness alone, as 1.0 is not above 1. Otherwise the larger
    // magnitude wins with its sign, and a tie such as -2 and 2 goes to the second argument.
    const Row rows[] = {
        {"close together: the mean", 1.0, 1.05, 1.025},
        {"both above 1: the mean", 2, 4, 3},
        {"both inside (0, 1): the mean", 0.2, 0.6, 0.4},
        {"both below -1: the mean", -2, -4, -3},
        {"both inside (-1, 0): the mean", -0.2, -0.6, -0.4},
        {"across 1: the larger", 0.5, 3, 3},
        {"across 1, the other way: the larger", 3, 0.5, 3},
        {"across 0: the larger magnitude", -2, 0.5, -2},
        {"equal magnitudes far apart: the second", -2, 2, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(definedScaleWithXScale(row.a, row.b), row.expected, kNear);
    }
}

TEST(TransformSheetRanges, aScaleRequestScalesTheLinearPartOnlyAndNeverGoesBelowOnePercent)
{
    // Twice the size, turned by 30 degrees.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const AffineTransform start{2 * c, 2 * s, -2 * s, 2 * c, 7, -3};
    // The start has scale 2, so a request for 400 % multiplies the linear entries by 2: m12 goes
    // from 1 to 2 and m21 from -1 to -2, while the translation stays.
    const AffineTransform doubled = transformWithScalePercent(start, 400);
    EXPECT_NEAR(derivedTransformScale(doubled), 4, kNear);
    EXPECT_NEAR(doubled.m21, -2, kNear) << "the whole linear part is scaled";
    EXPECT_NEAR(doubled.m12, 2, kNear);
    EXPECT_EQ(doubled.tX, 7);
    EXPECT_EQ(doubled.tY, -3);

    // The request loses its sign before the floor applies: 0 is raised to 1 %, while -50 counts as
    // 50 %.
    EXPECT_NEAR(derivedTransformScale(transformWithScalePercent(AffineTransform::identity(), 0)), 0.01, kNear);
    EXPECT_NEAR(derivedTransformScale(transformWithScalePercent(AffineTransform::identity(), -50)), 0.5, kNear)
        << "the size of the entry counts";

    // A transform below 1 % is not divided by: it grows in 5 % steps towards any request,
    // since every request is at least 1 %. One at 1 % takes the request as it is.
    const AffineTransform tiny = AffineTransform::scaling(0.005, 0.005);
    EXPECT_NEAR(transformWithScalePercent(tiny, 100).m11, 0.005 * 1.05, kNear);
    // Even a request of 0 makes this transform grow, because the floor turns it into 1 %, which is
    // still more than the 0.5 % it has.
    EXPECT_NEAR(transformWithScalePercent(tiny, 0).m11, 0.005 * 1.05, kNear);
    EXPECT_NEAR(transformWithScalePercent(AffineTransform::scaling(0.01, 0.01), 300).m11, 3, kNear);
    const AffineTransform collapsed{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(transformWithScalePercent(collapsed, 100).m11, 0) << "a zero transform stays finite";
}

TEST(TransformSheetRanges, aRotationSetsTheAxisDirectionAndKeepsTheTranslation)
{
    // The x axis twice as long and turned by 30 degrees, the y axis as it was.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const AffineTransform start{2 * c, 2 * s, -s, c, 12, -4};
    // The angle is absolute: the transform turns by the missing 90 degrees to reach 120, not by
    // 120 to reach 150. Both axis lengths, 2 and 1, must come through unchanged.
    const AffineTransform turned = transformWithRotationDegrees(start, 120);
    const TransformScales scales = transformScalesAndRotation(turned);
    EXPECT_NEAR(scales.rotationDegrees, 120, 1e-7);
    EXPECT_NEAR(scales.xScale, 2, 1e-9);
    EXPECT_NEAR(scales.yScale, 1, 1e-9);
    EXPECT_EQ(turned.tX, 12);
    EXPECT_EQ(turned.tY, -4);
}

TEST(TransformSheetRanges, theSkewBandsMeetAtTheirEdges)
{
    struct Row {
        double m, minimum, maximum;
    };
    // Pairs of rows sit on either side of the edges 0.4, 1.1 and 1.65, and an edge value belongs
    // to the flatter band. The bands overlap in degrees: 1.11 is about 48°, well inside 30 to 60.
    // The steepest two are not mirror images, ending at 85 and -80.
    const Row rows[] = {{0, -30, 30},    {0.4, -30, 30},   {-0.4, -30, 30},  {0.41, 0, 50},    {1.1, 0, 50},
                        {1.11, 30, 60},  {1.65, 30, 60},   {1.66, 45, 85},   {-0.41, -50, 0},  {-1.1, -50, 0},
                        {-1.11, -60, -30}, {-1.65, -60, -30}, {-1.66, -80, -45}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.m);
        expectRange(skewSliderBand(row.m), row.minimum, row.maximum);
        // The entry's own angle lies inside its band.
        const double degrees = std::atan(row.m) * 180 / M_PI;
        EXPECT_GE(degrees, row.minimum);
        EXPECT_LE(degrees, row.maximum);
    }
}

TEST(TransformSheetRanges, theIdentityGetsTheCoarseRangesThatClearShows)
{
    const TransformSheetRanges ranges = coarseTransformRanges(AffineTransform::identity());
    // The sheet test for Clear expects these same eight ranges on its sliders, so a change here
    // has to be made there too.
    expectRange(ranges.scale, 1, 150);
    expectRange(ranges.rotation, -90, 90);
    expectRange(ranges.along, -30, 30);
    expectRange(ranges.offset, -30, 30);
    expectRange(ranges.m11, -300, 300);
    expectRange(ranges.m22, -300, 300);
    expectRange(ranges.m12, -30, 30);
    expectRange(ranges.m21, -30, 30);
}

TEST(TransformSheetRanges, aScaleOfTwoGetsNarrowAndWideScaleRanges)
{
    AffineTransform twice = AffineTransform::scaling(2, 2);
    twice.rotateByDegrees(40);
    // Scale 2 is 200 %, with 10 % of that on either side for the fine range. The rotation ranges
    // are centred on 40, with 15 degrees each way for fine and 90 for coarse.
    expectRange(fineTransformRanges(twice).scale, 180, 220);
    expectRange(coarseTransformRanges(twice).scale, 50, 500);
    expectRange(fineTransformRanges(twice).rotation, 25, 55);
    expectRange(coarseTransformRanges(twice).rotation, -50, 130);
    // At scale 1 and below the ranges do not follow the scale.
    expectRange(fineTransformRanges(AffineTransform::scaling(0.5, 0.5)).scale, 90, 110);
}

TEST(TransformSheetRanges, theFineAlongRangeHoldsEveryAlongValue)
{
    struct Row {
        const char *name;
        double tX, minimum, maximum;
    };
    // The range is normally 5 each way. For small positive values the minimum stays just below
    // zero instead: 3 gives -0.15 times 3, or -0.45, and from 1 down to 0 it rests at -0.15.
    // Negative values return to 5 each way.
    const Row rows[] = {
        {"far along", 10, 5, 15},
        {"between 1 and 5", 3, -0.45, 8},
        {"up to 1", 0.5, -0.15, 5.5},
        {"zero", 0, -0.15, 5},
        {"slightly back", -0.1, -5.1, 4.9},
        {"well back", -10, -15, -5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TransformSliderRange along = fineTransformRanges(AffineTransform::translation(row.tX, 0)).along;
        expectRange(along, row.minimum, row.maximum);
        EXPECT_LE(along.minimum, row.tX);
        EXPECT_GE(along.maximum, row.tX);
    }
}

TEST(TransformSheetRanges, theDiagonalRangesHoldNegativeEntries)
{
    const AffineTransform flipped{-2, 0, 0, 0.1, 0, 0};
    const TransformSheetRanges fine = fineTransformRanges(flipped);
    // The margin is 20 % of the entry's size, 40 around -200. Multiplying a negative entry by 0.8
    // and 1.2 would swap the ends, so the minimum has to be the -240.
    expectRange(fine.m11, -240, -160);
    expectRange(fine.m22, -20, 20);
    // A flipped shape twice as large stays inside its wide range.
    const TransformSheetRanges coarse = coarseTransformRanges(flipped);
    // The wide range grows with the magnitude, 300 for each unit of m11, and spans zero so that
    // the slider can reach either sign.
    expectRange(coarse.m11, -600, 600);
    expectRange(coarse.m22, -150, 150);
}

} // namespace
} // namespace velloran
