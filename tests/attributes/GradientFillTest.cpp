/*
 * Checks the gradient fill attribute mostly through its dictionary form: a dictionary is read into
 * an immutable CLVGradientFill, its getters are checked, and the dictionary it writes is compared
 * with the one expected. Where settings are changed, a CLVMutableGradientFill takes them through
 * setters and is then written out directly or copied into an immutable fill, which is the kind
 * that targetMatches is called on here. The tests also pin how reading differs from setting, which
 * keys each gradient kind writes, and how older or malformed entries are taken. Each test builds
 * its own fills, apart from the shared default that the first one only reads.
 */
#include "AttributeFixture.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

namespace {

// The dictionary is taken by value, so the caller's own copy keeps its keys. The colours are the
// factory ones, gray 0 to gray 1, which is why the result can serve as the expected output of an
// otherwise default fill.
PlistDictionary withStopColors(PlistDictionary dictionary)
{
    dictionary.insert(QStringLiteral("StartGradientColor"), *propertyListFromColor(Color::gray(0, 1)));
    dictionary.insert(QStringLiteral("EndGradientColor"), *propertyListFromColor(Color::gray(1, 1)));
    return dictionary;
}

CLVMutableGradientFill fillOfType(GradientFillType type)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    return fill;
}

} // namespace

TEST(GradientFill, FactoryValuesWriteThreeKeys)
{
    const CLVGradientFill &fill = *CLVGradientFill::sharedDefaultDefault();
    EXPECT_FALSE(fill.gradientFillIsOn());
    EXPECT_EQ(fill.levelsOfGradient(), 100);
    EXPECT_EQ(fill.overlap(), 1.0);
    EXPECT_EQ(fill.finishGradient(), 100.0);
    EXPECT_EQ(fill.startGradientColor(), Color::gray(0, 1));
    EXPECT_EQ(fill.endGradientColor(), Color::gray(1, 1));
    // Levels, overlap and finish have values in memory (100, 1.0 and 100.0) but are missing here,
    // so a fill that is off writes just its class name and two colours. Writing one more key would
    // break this equality.
    const PlistDictionary expected =
        withStopColors(stringDictionary({{"GradientFillClass", "CLVGradientFill"}}));
    EXPECT_EQ(fill.propertyListRepresentation(), expected);
    EXPECT_EQ(CLVGradientFill(PlistDictionary()).gradientFillType(), GradientFillType::None);
}

TEST(GradientFill, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("GradinetFill");
    const CLVGradientFill fill(stored);
    EXPECT_EQ(fill.gradientFillType(), GradientFillType::Conical);
    EXPECT_FALSE(fill.onScreenAdjust());
    // Angles are radians in memory but degrees in the dictionary, so they are compared with a
    // tolerance, while plain numbers must match exactly.
    EXPECT_NEAR(fill.gradientAngle(), kPi / 4, 1e-12);
    EXPECT_NEAR(fill.symmetryAngle(), kPi / 6, 1e-12);
    EXPECT_EQ(fill.gradientRadius(), 25.0);
    EXPECT_EQ(fill.levelsOfGradient(), 64);
    EXPECT_EQ(fill.gradientConvergence(), GradientConvergence::Cosine);
    EXPECT_EQ(fill.startGradient(), 10.0);
    EXPECT_EQ(fill.finishGradient(), 90.0);
    ASSERT_EQ(fill.intermediateColors().size(), 1u);
    EXPECT_EQ(fill.intermediateColors().front(), Color::srgb(1, 0.5, 0, 1));
    EXPECT_EQ(fill.intermediateTransitions(), std::vector<double>{0.4});
    // Equality of whole dictionaries means that reading and writing may neither add, drop nor
    // reformat an entry.
    EXPECT_EQ(fill.propertyListRepresentation(), stored);
    EXPECT_EQ(fill.immutablePropertyList(), stored);
    EXPECT_EQ(fill.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    EXPECT_EQ(fill.hashIndex(), 1);
}

TEST(GradientFill, KindsWriteOnlyTheirSettings)
{
    CLVMutableGradientFill vertical = fillOfType(GradientFillType::Vertical);
    vertical.setOnScreenAdjust(false);
    vertical.setGradientAngle(1);
    vertical.setGradientRadius(30);
    const PlistDictionary verticalWritten = vertical.propertyListRepresentation();
    // The setters were called, yet the values don't reach the dictionary: the kind decides which
    // settings are written, and a vertical run uses none of these three.
    EXPECT_FALSE(verticalWritten.contains(u"OnScreenAdjust"));
    EXPECT_FALSE(verticalWritten.contains(u"GradientAngleV5"));
    EXPECT_FALSE(verticalWritten.contains(u"GradientRadius"));

    CLVMutableGradientFill radial = fillOfType(GradientFillType::BitmapRadial);
    radial.setGradientRadius(30);
    radial.setLevelsOfGradient(12);
    radial.setOverlap(2);
    radial.setGradientConvergence(GradientConvergence::Cubic);
    const PlistDictionary radialWritten = radial.propertyListRepresentation();
    EXPECT_TRUE(radialWritten.contains(u"GradientRadius"));
    // A bitmap radial fill keeps its radius but not these three, even though 12 levels and an
    // overlap of 2 differ from the factory 100 and 1.0.
    for (const char16_t *key : {u"LevelsOfGradient", u"GradientOverlap", u"GradientConvergence"})
        EXPECT_FALSE(radialWritten.contains(key));

    CLVMutableGradientFill shade = fillOfType(GradientFillType::Shade);
    // An angle this close to zero, 0.05 degrees, is left out as if it were zero, while a quarter
    // turn is written as the whole-number text 90.
    shade.setGradientAngle(radiansFromDegrees(0.05));
    EXPECT_FALSE(shade.propertyListRepresentation().contains(u"GradientAngleV5"));
    shade.setGradientAngle(kPi / 2);
    EXPECT_EQ(shade.propertyListRepresentation().value(u"GradientAngleV5").toString(), QStringLiteral("90"));
}

TEST(GradientFill, OlderKeys)
{
    // Both angle keys are present on purpose. The older one wins and turns the other way, so 30 is
    // read as 360 - 30 = 330 degrees and the 45 is ignored.
    PlistDictionary older = stringDictionary({{"GradientFillClass", "CLVShadeGradientFill"}, {"GradientAngle", "30"},
                                              {"GradientAngleV5", "45"}});
    older.insert(QStringLiteral("StartGradientRGB"), *propertyListFromColor(Color::srgb(1, 0, 0)));
    older.insert(QStringLiteral("EndGradientRGB"), *propertyListFromColor(Color::srgb(0, 0, 1)));
    // The older form nests the convergence name and the finish in a dictionary of their own; both
    // have to be lifted out of it.
    older.insert(QStringLiteral("GradientGradientConvergence"),
                 stringDictionary({{"GradientConvergence", "Quadratic"}, {"FinishGradient", "80"}}));
    const CLVGradientFill fill(older);
    EXPECT_NEAR(fill.gradientAngle(), radiansFromDegrees(330), 1e-12);
    EXPECT_EQ(fill.startGradientColor(), Color::srgb(1, 0, 0));
    EXPECT_EQ(fill.endGradientColor(), Color::srgb(0, 0, 1));
    EXPECT_EQ(fill.gradientConvergence(), GradientConvergence::Quadratic);
    EXPECT_EQ(fill.finishGradient(), 80.0);
    // Kept in the current form.
    const PlistDictionary kept = fill.immutablePropertyList();
    EXPECT_TRUE(kept.contains(u"StartGradientColor"));
    EXPECT_FALSE(kept.contains(u"GradientAngle"));
    EXPECT_FALSE(kept.contains(u"GradientGradientConvergence"));
}

TEST(GradientFill, OnScreenAdjustAndBadValues)
{
    const PlistDictionary spot = stringDictionary({{"GradientFillClass", "CLVSpotGradientFill"}});
    // With the key absent, the immutable kind reads on-screen adjustment as on and the mutable
    // kind as off, so the two can't share one default.
    EXPECT_TRUE(CLVGradientFill(spot).onScreenAdjust());
    EXPECT_FALSE(CLVMutableGradientFill(spot).onScreenAdjust());
    PlistDictionary lower = spot;
    lower.insert(QStringLiteral("OnScreenAdjust"), PlistValue::string(QStringLiteral("yes")));
    // A value that is present but not recognised counts as off; it doesn't fall back to the
    // default of a missing key.
    EXPECT_FALSE(CLVGradientFill(lower).onScreenAdjust());

    PlistDictionary bad = stringDictionary({{"GradientFillClass", "CLVSpotGradientFill"}, {"LevelsOfGradient", "-5"},
                                            {"StartGradientColor", "cmyk 1,2,3"}});
    bad.insert(QStringLiteral("GradientRadius"), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    bad.insert(QStringLiteral("GradientOverlap"), PlistArray());
    bad.insert(QStringLiteral("EndGradientColor"), PlistValue::integer(7));
    PlistArray colors;
    colors.append(PlistValue::string(QStringLiteral("rgb 1,0,0,1")));
    colors.append(PlistValue::integer(3));
    bad.insert(QStringLiteral("IntermediateColors"), colors);
    const CLVGradientFill fill(bad);
    // Levels are kept as stored (and written back so); drawing raises them to 3.
    EXPECT_EQ(fill.levelsOfGradient(), -5);
    EXPECT_EQ(fill.drawnLevels(), 3);
    // Entries of no use are replaced one by one and the rest of the fill is still read: NaN
    // becomes radius 0, and an array becomes overlap 1.
    EXPECT_EQ(fill.gradientRadius(), 0.0);
    EXPECT_EQ(fill.overlap(), 1.0);
    // The text gave three numbers, so the missing components are filled with 0, and 2 and 3 are
    // kept without being clamped to 1.
    EXPECT_EQ(fill.startGradientColor(), Color::cmyk(1, 2, 3, 0, 0));
    // An unreadable end colour becomes gray 0, not the factory end colour gray 1.
    EXPECT_EQ(fill.endGradientColor(), Color::gray(0, 1));
    // The integer in the array is skipped and the readable colour beside it is kept.
    EXPECT_EQ(fill.intermediateColors(), std::vector<Color>{Color::srgb(1, 0, 0, 1)});

    CLVMutableGradientFill levels;
    // Unlike reading, the setter itself applies the minimum, so 2 is stored as 3 and 4 passes
    // unchanged.
    levels.setLevelsOfGradient(2);
    EXPECT_EQ(levels.levelsOfGradient(), 3);
    levels.setLevelsOfGradient(4);
    EXPECT_EQ(levels.levelsOfGradient(), 4);
}

TEST(GradientFill, BurstShapes)
{
    const CLVGradientFill rect(withStopColors(stringDictionary({{"GradientFillClass", "CLVRectBurstGradientFill"}})));
    // With no BurstRect stored, the rectangle is the centred half of the unit square: origin 0.25,
    // size 0.5. The path has its own space, a unit square centred on the origin.
    EXPECT_EQ(rect.burstRect(), (Rect{0.25, 0.25, 0.5, 0.5}));
    EXPECT_EQ(rect.burstPath().bounds(), (Rect{-0.5, -0.5, 1, 1}));
    // The class name already implies this shape, so the path isn't written, but the defaulted
    // rectangle is.
    EXPECT_FALSE(rect.propertyListRepresentation().contains(u"BurstPath"));
    EXPECT_TRUE(rect.propertyListRepresentation().contains(u"BurstRect"));
    const CLVGradientFill oval(withStopColors(stringDictionary({{"GradientFillClass", "CLVOvalBurstGradientFill"}})));
    EXPECT_TRUE(oval.burstPath().hasCurves());

    // Path data of a Burst shape is carried unchanged, and tells two shapes apart.
    const PlistDictionary burst = withStopColors(stringDictionary(
        {{"GradientFillClass", "CLVBurstGradientFill"}, {"BurstRect", "{{0.1, 0.2}, {0.5, 0.6}}"},
         {"BurstPathSVG", "M0 0L1 1Z"}}));
    const CLVGradientFill fromText(burst);
    EXPECT_EQ(fromText.burstRect(), (Rect{0.1, 0.2, 0.5, 0.6}));
    EXPECT_EQ(fromText.propertyListRepresentation(), burst);
    PlistDictionary other = burst;
    other.insert(QStringLiteral("BurstPathSVG"), PlistValue::string(QStringLiteral("M0 0L2 1Z")));
    EXPECT_FALSE(fromText.targetMatches(CLVGradientFill(other)));

    // A shape set in memory is written in the element-array form and read back.
    CLVMutableGradientFill edited(fromText);
    BezierPath triangle;
    triangle.moveTo({0, -0.5});
    triangle.lineTo({0.5, 0.5});
    triangle.lineTo({-0.5, 0.5});
    triangle.closePath();
    edited.setBurstPath(triangle);
    const CLVGradientFill reread(edited.propertyListRepresentation());
    EXPECT_EQ(reread.burstPath().elementCount(), triangle.elementCount());
    EXPECT_TRUE(reread.targetMatches(CLVGradientFill(edited)));
}

TEST(GradientFill, ArchiveStoreEquality)
{
    CLVMutableGradientFill a = fillOfType(GradientFillType::RectBurst);
    a.setBurstRect({0.25, 0.25, 0.5, 0.5});
    CLVMutableGradientFill b(a);
    // Rectangles match within a small tolerance: a shift of 0.0001 still counts as equal, one of
    // 0.0003 doesn't.
    b.setBurstRect({0.2501, 0.25, 0.5, 0.5});
    EXPECT_TRUE(CLVGradientFill(a).targetMatches(CLVGradientFill(b)));
    b.setBurstRect({0.2503, 0.25, 0.5, 0.5});
    EXPECT_FALSE(CLVGradientFill(a).targetMatches(CLVGradientFill(b)));

    CLVMutableGradientFill bitmap = fillOfType(GradientFillType::BitmapLinear);
    CLVMutableGradientFill moreLevels(bitmap);
    // Bitmap kinds ignore the level count when compared, in step with not writing it, but a
    // changed end colour still tells them apart.
    moreLevels.setLevelsOfGradient(20);
    EXPECT_TRUE(CLVGradientFill(bitmap).targetMatches(CLVGradientFill(moreLevels)));
    moreLevels.setEndGradientColor(Color::gray(0.5, 1));
    EXPECT_FALSE(CLVGradientFill(bitmap).targetMatches(CLVGradientFill(moreLevels)));

    EXPECT_EQ(fillOfType(GradientFillType::Vertical).hashIndex(), 8);
    EXPECT_EQ(fillOfType(GradientFillType::Shade).hashIndex(), 12);
    EXPECT_EQ(fillOfType(GradientFillType::BitmapRadial).hashIndex(), 4);
}

TEST(GradientFill, ColourSpacesAndCopies)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Vertical);
    fill.setStartGradientColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0));
    fill.setEndGradientColor(Color::srgb(0, 0, 1));
    // One Display P3 and one sRGB colour have no space in common, so the fill reports Various
    // until both are mapped to CMYK.
    EXPECT_EQ(fill.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    const CLVGradientFill before(fill);
    const auto mapped = before.mapToColorSpace(CLVSupportedColorSpace::CMYK);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    // Mapping returns a new fill; the one it was called on keeps its colours.
    EXPECT_EQ(before.startGradientColor()->space, CLVSupportedColorSpace::DisplayP3);

    fill.setGradientFillType(GradientFillType::Spot);
    // The immutable copy was taken before the type changed, so later edits to the mutable fill
    // must not show in it.
    EXPECT_EQ(before.gradientFillType(), GradientFillType::Vertical);

    PlistDictionary off = before.propertyListRepresentation();
    // Edits the dictionary in place, so it is read again to see that the fill is now off.
    setGradientOffInPropertyList(off);
    EXPECT_FALSE(CLVGradientFill(off).gradientFillIsOn());
    EXPECT_EQ(gradientTypeFromClassName(u"CLVRoundedRectBurstGradientFill"), GradientFillType::RoundedRectBurst);
    EXPECT_EQ(gradientTypeCode(GradientFillType::BitmapLinear), QStringLiteral("BM_L"));
    EXPECT_EQ(gradientConvergenceNameForCode(static_cast<GradientConvergence>(12), false), QStringLiteral("Linear"));
}
