// Colour spaces of foreign files: ICC spaces from profile bytes (their model from the profile,
// none for bytes that are no profile), indexed spaces only with a table of exactly the base's
// size, colours made in each space, the Pattern space, and the colour each model starts with.
#include "attributes/Color.h"
#include "attributes/ExportColorProfiles.h"

#include <gtest/gtest.h>

#include <array>

namespace velloran {
namespace {

// The model and component count are read from the profile bytes, and bytes that are no profile
// give a null space. The space also hands back the profile it was made from.
TEST(ColorSpaceObjects, iccSpacesTakeTheirModelFromTheProfile)
{
    const auto rgb = CLVColorSpace::fromICCProfile(exportIccProfile(ExportProfile::SRGB));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->model(), ColorSpaceModel::RGB);
    EXPECT_EQ(rgb->componentCount(), 3);
    EXPECT_EQ(rgb->iccProfile(), exportIccProfile(ExportProfile::SRGB));
    const auto gray = CLVColorSpace::fromICCProfile(exportIccProfile(ExportProfile::GenericGray));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->componentCount(), 1);
    const auto cmyk = CLVColorSpace::fromICCProfile(exportIccProfile(ExportProfile::GenericCMYK));
    ASSERT_TRUE(cmyk);
    EXPECT_EQ(cmyk->model(), ColorSpaceModel::CMYK);
    EXPECT_FALSE(CLVColorSpace::fromICCProfile("not a profile at all, only text"));
    EXPECT_FALSE(CLVColorSpace::fromICCProfile({}));
    // Out-of-range components are held to 0-1, so 2.0 becomes 1 and -1.0 becomes 0, but a wrong
    // number of components gives no colour at all.
    const std::array<double, 3> half{0.5, 2.0, -1.0};
    EXPECT_EQ(rgb->colorWithComponents(half), Color::srgb(0.5, 1, 0));  // clamped
    EXPECT_FALSE(rgb->colorWithComponents(std::span<const double>(half.data(), 2)));
}

TEST(ColorSpaceObjects, indexedSpacesNeedATableOfExactlyTheBasesSize)
{
    // Two RGB entries of three bytes. The length is given because the bytes contain zeros, at
    // which a plain C string would end.
    const QByteArray six("\xff\x00\x00\x00\x00\xff", 6);
    // The second argument is the highest index, not the count: 1 means two entries and so 2 * 3 =
    // 6 bytes.
    const auto indexed = CLVColorSpace::indexed(CLVColorSpace::sRGB(), 1, six);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->model(), ColorSpaceModel::Indexed);
    EXPECT_EQ(indexed->componentCount(), 1);
    EXPECT_EQ(indexed->tableEntryCount(), 2);
    const std::array<double, 1> one{1}, past{7};
    // Index 1 picks bytes 3 to 5, which are 00 00 FF.
    EXPECT_EQ(indexed->colorWithComponents(one), Color::srgb(0, 0, 1));
    EXPECT_EQ(indexed->colorWithComponents(past), Color::srgb(0, 0, 1));  // the last entry
    EXPECT_FALSE(CLVColorSpace::indexed(CLVColorSpace::sRGB(), 1, six.left(5)));
    // The table fits its 257 entries exactly, so the refusal comes from the highest index being
    // above 255.
    EXPECT_FALSE(CLVColorSpace::indexed(CLVColorSpace::sRGB(), 256, QByteArray(257 * 3, 'x')));
    EXPECT_FALSE(CLVColorSpace::indexed(nullptr, 0, "abc"));
    // Indexed and Pattern spaces have one component, so one byte would be the right table size;
    // they are refused as bases for their kind.
    EXPECT_FALSE(CLVColorSpace::indexed(indexed, 0, "a"));
    EXPECT_FALSE(CLVColorSpace::indexed(std::make_shared<CLVPatternFlagColorSpace>(), 0, "a"));
}

TEST(ColorSpaceObjects, eachModelStartsWithItsInitialColour)
{
    const CLVPatternFlagColorSpace pattern;
    EXPECT_EQ(pattern.model(), ColorSpaceModel::Pattern);
    EXPECT_EQ(pattern.componentCount(), 1);
    EXPECT_EQ(pattern.name(), QStringLiteral("Pattern"));
    // The component count of 1 does not mean that a number makes a colour here: a pattern space
    // makes none from components.
    EXPECT_FALSE(pattern.colorWithComponents(std::array<double, 1>{0}));
    EXPECT_EQ(initialColorForColorSpace(pattern), Color::gray(0, 1));
    EXPECT_EQ(initialColorForColorSpace(*CLVColorSpace::genericRGB()), Color::srgb(0, 0, 0, 1));
    // CMYK starts with all four inks at 0, unlike the black of the other models.
    EXPECT_EQ(initialColorForColorSpace(*CLVColorSpace::deviceCMYK()), Color::cmyk(0, 0, 0, 0, 1));
    EXPECT_EQ(initialColorForColorSpace(*CLVColorSpace::deviceGray()), Color::gray(0, 1));
    EXPECT_EQ(CLVColorSpace::genericRGB()->colorWithComponents(std::array<double, 3>{1, 0, 0}),
              Color::rgb(CLVSupportedColorSpace::GenericRGB, 1, 0, 0));
}

} // namespace
} // namespace velloran
