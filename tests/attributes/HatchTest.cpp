/*
 * Checks how a hatch and its families of lines are read from dictionaries, written back, compared,
 * scaled, turned and mapped between colour spaces. A hatch holds its families through shared
 * pointers to immutable objects, so changing a family means putting a new one in the list, and
 * untouched families can be shared between hatches. Several tests compare those pointers to show
 * whether a family was kept or rebuilt.
 */
#include "AttributeFixture.h"

#include "attributes/CLVHatch.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloran;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

namespace {

// Passing std::nullopt gives a family without a colour of its own. The other settings stay those
// of a new mutable family.
std::shared_ptr<const CLVHatchPath> family(std::optional<Color> color)
{
    CLVMutableHatchPath path;
    path.setColorHatchPath(color);
    return std::make_shared<const CLVHatchPath>(path);
}

} // namespace

TEST(Hatch, FactoryValues)
{
    const CLVHatch &hatch = *CLVHatch::sharedDefaultDefault();
    EXPECT_FALSE(hatch.onHatch());
    EXPECT_EQ(hatch.seedHatch(), HatchSeed::Bounds);
    EXPECT_EQ(hatch.snapAngleHatch(), HatchSnapAngle::A15);
    // The shared default has been through its own dictionary: 12 decimals.
    EXPECT_NEAR(hatch.angleHatch(), kPi / 4, 1e-12);
    // The size is asserted because front() on an empty list is undefined, and the lines after it
    // all depend on that family.
    ASSERT_EQ(hatch.pathsHatch().size(), 1u);
    const CLVHatchPath &path = *hatch.pathsHatch().front();
    EXPECT_EQ(path.offsetVectorHatchPath(), (Point{12, 12}));
    EXPECT_NEAR(path.angleHatchPath(), 3 * kPi / 4, 1e-12);
    EXPECT_EQ(path.colorHatchPath(), Color::gray(0, 1));
    EXPECT_EQ(path.lineCapStyleHatchPath(), LineCap::Square);
    EXPECT_TRUE(path.dashPatternHatchPath()->dash());
    EXPECT_EQ(path.dashPatternHatchPath()->nameDash(), QStringLiteral("Dotted"));
    // A hatch without a name leaves the key out.
    EXPECT_FALSE(hatch.propertyListRepresentation().contains(u"NameHatch"));
    // Written and read back, it is the same archive-store target.
    EXPECT_TRUE(CLVHatch(CLVHatch().propertyListRepresentation()).targetMatches(hatch));
}

TEST(Hatch, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("GraphicHatch");
    const CLVHatch hatch(stored);
    EXPECT_TRUE(hatch.onHatch());
    EXPECT_EQ(hatch.nameHatch(), QStringLiteral("Brick"));
    EXPECT_EQ(hatch.seedHatch(), HatchSeed::Page);
    EXPECT_EQ(hatch.gridRefPositionHatch(), GridRefPosition::Center);
    EXPECT_EQ(hatch.snapAngleHatch(), HatchSnapAngle::A45);
    EXPECT_EQ(hatch.scaleHatch(), 2.0);
    ASSERT_EQ(hatch.pathsHatch().size(), 2u);
    const CLVHatchPath &undashed = *hatch.pathsHatch()[1];
    // Turning dashes off does not discard the pattern, so {4, 4} is still there when they are
    // turned on again.
    EXPECT_FALSE(undashed.dashPatternHatchPath()->dash());
    EXPECT_EQ(undashed.dashPatternHatchPath()->patternDash(), (std::vector<double>{4, 4}));
    EXPECT_FALSE(undashed.colorHatchPath().has_value());
    EXPECT_EQ(undashed.seedVectorHatchPath(), (Point{2.5, 0}));
    EXPECT_EQ(hatch.propertyListRepresentation(), stored);
    EXPECT_EQ(hatch.immutablePropertyList(), stored);
    // The second family has no colour and does not count, so the hatch reports a single space and
    // not Various.
    EXPECT_EQ(hatch.clvSupportedColorSpace(), CLVSupportedColorSpace::DisplayP3);
    EXPECT_EQ(hatch.hashIndex(), 1 + 4 + 8);
}

TEST(Hatch, MissingAndBadValues)
{
    // The known name "Drawing" is read next to an unknown one: only "Nowhere" falls back, to
    // TopLeft, and the seed is not affected.
    const CLVHatch names(stringDictionary({{"SeedHatch", "Drawing"}, {"GridRefPositionHatch", "Nowhere"}}));
    EXPECT_EQ(names.seedHatch(), HatchSeed::Drawing);
    EXPECT_EQ(names.gridRefPositionHatch(), GridRefPosition::TopLeft);
    EXPECT_EQ(CLVHatch(stringDictionary({{"SeedHatch", "Sky"}})).seedHatch(), HatchSeed::Bounds);
    // No "PathsHatch": the default family; an empty one: no family at all.
    EXPECT_TRUE(names.pathsHatch().front()->targetMatches(*CLVHatchPath::sharedDefaultDefault()));
    PlistDictionary empty;
    empty.insert(QStringLiteral("PathsHatch"), PlistArray());
    EXPECT_TRUE(CLVHatch(empty).pathsHatch().empty());
    // A mutable hatch made from the same empty array gets one family, while the immutable one
    // stays without any.
    EXPECT_EQ(CLVMutableHatch(empty).pathsHatch().size(), 1u);

    PlistDictionary bad = stringDictionary({{"ScaleHatch", "-1"}});
    bad.insert(QStringLiteral("AngleHatchRadians"), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    PlistArray paths;
    // An entry that is not a dictionary is dropped, so two entries leave one family.
    paths.append(PlistValue::string(QStringLiteral("not a family")));
    // Inside a family a bad value does not bring back the factory one: the offset given as a plain
    // number reads as {0, 0}, not {12, 12}, and the width of -2 becomes 0. The valid cap beside
    // them is still read.
    PlistDictionary badFamily = stringDictionary({{"LineWidthHatchPath", "-2"}, {"LineCapStyleHatchPath", "Round"}});
    badFamily.insert(QStringLiteral("OffsetVectorHatchPath"), PlistValue::real(3));
    paths.append(badFamily);
    bad.insert(QStringLiteral("PathsHatch"), paths);
    const CLVHatch read(bad);
    EXPECT_EQ(read.scaleHatch(), 1.0);
    EXPECT_DOUBLE_EQ(read.angleHatch(), kPi / 4);
    ASSERT_EQ(read.pathsHatch().size(), 1u);
    EXPECT_EQ(read.pathsHatch().front()->linewidthHatchPath(), 0.0);
    EXPECT_EQ(read.pathsHatch().front()->lineCapStyleHatchPath(), LineCap::Round);
    EXPECT_EQ(read.pathsHatch().front()->offsetVectorHatchPath(), (Point{0, 0}));
}

TEST(Hatch, EqualitiesAndColours)
{
    CLVMutableHatch a;
    a.setPathsHatch({family(Color::srgb(1, 0, 0)), family(Color::srgb(0, 0, 1))});
    CLVMutableHatch b(a);
    // Only the second family differs, blue against green. matchesHatch overlooks that, while
    // targetMatches tells the two apart.
    b.setPathsHatch({family(Color::srgb(1, 0, 0)), family(Color::srgb(0, 1, 0))});
    EXPECT_TRUE(a.matchesHatch(b));
    EXPECT_FALSE(CLVHatch(a).targetMatches(CLVHatch(b)));
    // The name and the snap angle do not count for targetMatches, so sharing the families again is
    // enough for a match.
    b.setNameHatch(QStringLiteral("Named"));
    b.setSnapAngleHatch(HatchSnapAngle::A1);
    b.setPathsHatch(a.pathsHatch());
    EXPECT_TRUE(CLVHatch(a).targetMatches(CLVHatch(b)));
    // A scale 0.0015 away from 1 is still within the tolerance of targetMatches, but matchesHatch
    // does not take the two as equal.
    b.setScaleHatch(1.0015);
    EXPECT_TRUE(CLVHatch(a).targetMatches(CLVHatch(b)));
    EXPECT_FALSE(a.matchesHatch(b));

    EXPECT_EQ(a.clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    a.setPathsHatch({family(Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0)), family(Color::srgb(1, 0, 0)),
                     family(std::nullopt)});
    EXPECT_EQ(a.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    const auto mapped = a.mapToColorSpace(CLVSupportedColorSpace::SRGB);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    // Equal pointers show that the family already in sRGB was reused and not copied.
    EXPECT_EQ(mapped->pathsHatch()[1], a.pathsHatch()[1]); // families already there are shared
    // Mapping a hatch that is already in the target space still returns a hatch with all three
    // families, where a graphic style returns null.
    EXPECT_EQ(CLVHatch(*mapped).mapToColorSpace(CLVSupportedColorSpace::SRGB)->pathsHatch().size(), 3u);
}

TEST(Hatch, ScalingAndAngles)
{
    CLVMutableHatch hatch;
    // Scales very close to 1 or to 0 are not applied: for 1.005 and 0.001 the families to draw are
    // the very same objects.
    hatch.setScaleHatch(1.005);
    EXPECT_EQ(hatch.scaleHatchToDraw(), hatch.pathsHatch());
    hatch.setScaleHatch(0.001);
    EXPECT_EQ(hatch.scaleHatchToDraw(), hatch.pathsHatch());
    hatch.setScaleHatch(2);
    // Scaling by 2 takes the offset from 12 to 24 and the dashes from 4 to 8 in new families. The
    // hatch's own stay at 12, so drawing twice does not scale twice.
    const HatchPaths scaled = hatch.scaleHatchToDraw();
    EXPECT_EQ(scaled.front()->offsetVectorHatchPath(), (Point{24, 24}));
    EXPECT_EQ(scaled.front()->dashPatternHatchPath()->patternDash(), (std::vector<double>{8, 8}));
    EXPECT_EQ(hatch.pathsHatch().front()->offsetVectorHatchPath(), (Point{12, 12}));

    CLVMutableHatchPath turned;
    turned.setAngleHatchPath(3 * kPi / 2);
    hatch.setPathsHatch({std::make_shared<const CLVHatchPath>(turned)});
    hatch.setAngleHatch(kPi / 2);
    // The hatch's angle is moved into its families: 270 + 90 = 360 degrees, which wraps to 0, and
    // the hatch itself is left at 0.
    hatch.normalizeAngleForExport();
    EXPECT_EQ(hatch.angleHatch(), 0.0);
    EXPECT_NEAR(hatch.pathsHatch().front()->angleHatchPath(), 0, 1e-12);

    hatch.setAngleHatch(3 * kPi / 2);
    // 270 + 180 = 450 degrees wraps to 90.
    hatch.rollForDouble(kPi);
    EXPECT_NEAR(hatch.angleHatch(), kPi / 2, 1e-12);
}

TEST(Hatch, MutableCopiesLeaveTheOriginal)
{
    const auto original = CLVHatch::sharedDefaultDefault();
    CLVMutableHatch edit(*original);
    edit.setOnHatch(true);
    // The copy starts out sharing its families with the original, so scaling has to replace them.
    // Editing them in place would turn the original's offset into 36.
    edit.applyScale(3);
    EXPECT_FALSE(original->onHatch());
    EXPECT_EQ(original->pathsHatch().front()->offsetVectorHatchPath(), (Point{12, 12}));
    PlistDictionary off = CLVHatch(edit).propertyListRepresentation();
    setHatchOffInPropertyList(off);
    EXPECT_FALSE(CLVHatch(off).onHatch());
}
