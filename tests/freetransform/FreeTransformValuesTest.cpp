// The free transform palette's numbers: the defined scale, the rotation slider's snapping, the
// shear and size ranges, the typed size's factor, and the factory labels' kinds and names.
#include "ui/palettes/transform/FreeTransformValues.h"
#include "ui/palettes/transform/NamedFreeTransforms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Compares the palette's pure calculations with hand-worked numbers. Most tests hold a table of
// rows, pass every row through one function and stream the input into the failure message, so a
// failing row names itself. The transform test works both ways, reading values out of a matrix and
// building the matrix again from them. The last two tests leave the sliders for the labels and
// stored records of named transforms. No test shares state with another, so they can run in any
// order.
TEST(FreeTransformValues, theDefinedScaleAveragesLikeScalesAndElseTakesTheLarger)
{
    // Closeness is not a plain difference: 0.5 and 2 lie 1.5 apart and give the larger, 2, while
    // -1.5 and -3 also lie 1.5 apart and give their average, -2.25. Opposite signs are not
    // averaged, and for 2 and -2, equal in magnitude, the second argument is expected.
    const struct {
        double x, y, defined;
    } rows[] = {{1.2, 1.25, 1.225}, {0.5, 2, 2}, {-0.5, 2, 2}, {0.3, 0.6, 0.45}, {2, -2, -2}, {-1.5, -3, -2.25}};
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(definedScaleWithXScale(row.x, row.y), row.defined) << row.x << ", " << row.y;
}

TEST(FreeTransformValues, theRotationSliderSnapsInItsTestOrderAndNotAtExactlyEightDegrees)
{
    // The ties fix the order of the tests: 52.5 is 7.5 from both 45 and 60 and must give 60, and
    // 37.5 is 7.5 from both 30 and 45 and must give 45. The limit itself is excluded: -97 is 7
    // from -90 and snaps, -98 is 8 away and stays.
    const std::pair<double, double> rows[] = {{52.5, 60}, {37.5, 45}, {-37.5, -45}, {50, 45},   {5, 0},
                                              {22, 22},   {-22, -22}, {83, 90},     {-97, -90}, {-98, -98}};
    for (const auto &[dragged, snapped] : rows)
        EXPECT_DOUBLE_EQ(snappedFreeTransformRotation(dragged), snapped) << dragged;
}

TEST(FreeTransformValues, shearRangesFollowTheCoefficientFirstRowWinning)
{
    // The sign turns over, a negative coefficient giving a positive range. The outermost ranges
    // are not mirror images: -2 gives 45 to 85, but 1.7 gives -80 to -45, so one side cannot be
    // derived by negating the other.
    const struct {
        double v;
        FreeTransformRange range;
    } rows[] = {{0, {-30, 30}},    {0.4, {-30, 30}},   {-0.4, {-30, 30}}, {-0.8, {0, 50}},   {-1.1, {0, 50}},
                {-1.2, {30, 60}},  {-1.65, {30, 60}},  {-2, {45, 85}},    {0.8, {-50, 0}},   {1.1, {-50, 0}},
                {1.65, {-60, -30}}, {1.7, {-80, -45}}};
    for (const auto &row : rows)
        EXPECT_EQ(freeTransformShearRange(row.v), row.range) << row.v;
}

TEST(FreeTransformValues, sliderRangesWidenWithTheTransform)
{
    const FreeTransformSliderRanges identity = freeTransformSliderRanges(AffineTransform());
    EXPECT_EQ(identity.size, (FreeTransformRange{1, 150}));
    EXPECT_EQ(identity.rotation, (FreeTransformRange{-90, 90}));
    EXPECT_EQ(identity.across, (FreeTransformRange{-150, 150}));
    EXPECT_EQ(identity.down, (FreeTransformRange{-150, 150}));
    // The across maximum is 150 times the coefficient, 2 * 150 = 300. The -0.8 and the 0 are the
    // shear coefficients, and their ranges match the rows of the shear test.
    const FreeTransformSliderRanges grown = freeTransformSliderRanges(AffineTransform{2, -0.8, 0, 0.1, 0, 0});
    EXPECT_DOUBLE_EQ(grown.across.maximum, 300);
    EXPECT_DOUBLE_EQ(grown.down.maximum, 130) << "a coefficient of 0.2 or less takes the fixed range";
    EXPECT_EQ(grown.pitch, (FreeTransformRange{0, 50}));
    EXPECT_EQ(grown.tilt, (FreeTransformRange{-30, 30}));
    // The size range does not grow in proportion: a scale of 3 expects 50 to 750, where 3 times
    // the identity's maximum would be 450.
    EXPECT_DOUBLE_EQ(freeTransformSliderRanges(AffineTransform::scaling(3, 3)).size.maximum, 750);
    EXPECT_DOUBLE_EQ(freeTransformSliderRanges(AffineTransform::scaling(3, 3)).size.minimum, 50);
}

TEST(FreeTransformValues, aTypedSizeScalesByItsRatioOrStepsFromANearZeroScale)
{
    // Normally the factor is the typed percentage over the current scale: 50 typed at scale 2
    // gives 0.5 / 2 = 0.25. The sign of the typed number is dropped, and a typed 0 counts as 1
    // percent, so the factor never collapses the object to nothing. At a scale of 0 or 0.01 the
    // ratio would be undefined or huge, so a step of 5 percent up or down replaces it.
    const struct {
        double typed, defined, factor;
    } rows[] = {{150, 1, 1.5}, {50, 2, 0.25}, {-150, 1, 1.5}, {0, 1, 0.01}, {150, 0, 1.05}, {0, 0.01, 0.95},
                {150, 0.01, 1.05}};
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(freeTransformSizeFactor(row.typed, row.defined), row.factor) << row.typed << " " << row.defined;
}

TEST(FreeTransformValues, theFiveValuesReadBackFromTheTransformTheyMake)
{
    // In the flip row, a half turn alone gives scales of -1 and -1, and the negative height turns
    // the second back to 1. The tilt row shows the sign convention: a coefficient of tan(-0.3)
    // reads as about +17.19 degrees.
    const struct {
        const char *name;
        AffineTransform transform;
        FreeTransformParameters values;
    } rows[] = {
        {"the identity", {}, {}},
        {"a pure turn", AffineTransform::rotationDegrees(20), {20, 1, 1, 0, 0}},
        {"scales", AffineTransform::scaling(2, 0.5), {0, 2, 0.5, 0, 0}},
        {"a horizontal flip reads as a half turn and a flipped height", AffineTransform::scaling(-1, 1), {180, 1, -1, 0, 0}},
        {"a tilt", {1, 0, std::tan(-0.3), 1, 0, 0}, {0, 1, 1, 0, 0.3 * 180 / 3.141592653589793}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const FreeTransformParameters read = freeTransformParameters(row.transform);
        EXPECT_NEAR(read.rotationDegrees, row.values.rotationDegrees, 1e-9);
        EXPECT_NEAR(read.across, row.values.across, 1e-12);
        EXPECT_NEAR(read.down, row.values.down, 1e-12);
        EXPECT_NEAR(read.pitchDegrees, row.values.pitchDegrees, 1e-9);
        EXPECT_NEAR(read.tiltDegrees, row.values.tiltDegrees, 1e-9);
        // Rebuilt with a translation of 0, 0, so only the linear parts are compared.
        EXPECT_TRUE(freeTransformLinearPartsAgree(freeTransformWithParameters(read, 0, 0), row.transform));
    }
    // A turned, sheared and scaled transform, with its translation, made and read again.
    const FreeTransformParameters mixed{-35, 1.5, 0.75, 0, 12};
    const AffineTransform made = freeTransformWithParameters(mixed, 7, -3);
    EXPECT_DOUBLE_EQ(made.tX, 7);
    EXPECT_DOUBLE_EQ(made.tY, -3);
    // A linear part has four numbers, too few to fix five free values; the pitch of 0 in the mixed
    // values is what lets the other four come back unchanged.
    const FreeTransformParameters read = freeTransformParameters(made);
    EXPECT_NEAR(read.rotationDegrees, -35, 1e-9);
    EXPECT_NEAR(read.across, 1.5, 1e-12);
    EXPECT_NEAR(read.down, 0.75, 1e-12);
    EXPECT_NEAR(read.tiltDegrees, 12, 1e-9);
}

TEST(FreeTransformValues, aFactoryLabelSkipsExactlyOneCharacterAfterItsKind)
{
    // The character after the kind is dropped without a look at what it is, so "DeltaXyz" loses
    // its X and "Delta  Two" keeps its second space. The kind matches in either case, but a label
    // that is only the kind word stays whole and is not a delta.
    const struct {
        const char *label;
        bool delta;
        const char *name;
    } rows[] = {{"Delta Turn", true, "Turn"},       {"delta:Turn", true, "Turn"},     {"Delta", false, "Delta"},
                {"DeltaXyz", true, "yz"},           {"Absolute Wide", false, "Wide"}, {"ABSOLUTE-Wide", false, "Wide"},
                {"Absolute", false, "Absolute"},    {"Wide", false, "Wide"},          {"Delta  Two", true, " Two"}};
    for (const auto &row : rows) {
        const NamedFreeTransformLabel label = namedFreeTransformLabel(QString::fromLatin1(row.label));
        EXPECT_EQ(label.delta, row.delta) << row.label;
        EXPECT_EQ(label.name, QString::fromLatin1(row.name)) << row.label;
    }
}

TEST(FreeTransformValues, aRecordKeepsItsTransformAndKind)
{
    const AffineTransform transform{0.5, 0.25, -0.25, 2, 10, -4};
    const PlistDictionary record = namedFreeTransformRecord(QStringLiteral("Lean"), transform, true);
    EXPECT_EQ(record.value(QStringLiteral("Directive")).toString(), QStringLiteral("Delta"));
    // The keys are checked as literal text because a round trip alone would still pass if writer
    // and reader changed a key together.
    EXPECT_TRUE(record.value(QStringLiteral("Transform")).toDictionary().contains(QStringLiteral("coefficientM21")));
    EXPECT_TRUE(namedFreeTransformIsDelta(record));
    EXPECT_TRUE(transformsNear(namedFreeTransformOf(record), transform, 1e-9));
    // A singular linear part reads as the identity's, the translation kept.
    const AffineTransform singular = namedFreeTransformOf(namedFreeTransformRecord({}, {0, 0, 0, 0, 3, 4}, false));
    EXPECT_EQ(singular, (AffineTransform{1, 0, 0, 1, 3, 4}));
}

} // namespace
} // namespace velloran
