/*
 * Checks how colours turn into text and how two colours mix, comparing results with literal
 * strings and component values. The text tests cover hex strings, longer descriptions and the
 * black and white checks. The blend tests follow the choice of a common colour space and then the
 * mixing of components in it. The name tests turn colour spaces into names or keys and back, with
 * None as the answer for text that is not recognised.
 */
#include "attributes/ColorBlending.h"
#include "attributes/ColorText.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

TEST(ColorText, HexStringsRoundAndClamp)
{
    // Half of 255 is 127.5, which rounds up to 80 here. colorDescription cuts the same value to
    // 7F, so the two texts differ by one step for this colour.
    EXPECT_EQ(hexStringFromColor(Color::srgb(1, 0.5, 0)), QStringLiteral("#FF8000"));
    // 1.2 ends at FF and -0.3 at 00, while 0.2 × 255 = 51 gives 33. The alpha of 0 leaves no trace
    // in the text.
    EXPECT_EQ(hexStringFromColor(Color::srgb(1.2, -0.3, 0.2, 0)), QStringLiteral("#FF0033"));
    // Grey and CMYK go to the default RGB space first (sRGB here), CMYK as its inks show.
    EXPECT_EQ(hexStringFromColor(Color::gray(0.5)), QStringLiteral("#808080"));
    // Full black ink alone gives a dark grey; with all four inks full, the next case reaches
    // 000000.
    EXPECT_EQ(hexStringFromColor(Color::cmyk(0, 0, 0, 1)), QStringLiteral("#231F20"));
    EXPECT_EQ(hexStringFromColor(Color::cmyk(1, 1, 1, 1)), QStringLiteral("#000000"));
    // A colour without a space gives a null string. The check is isNull, so an empty but non-null
    // string would fail it.
    EXPECT_TRUE(hexStringFromColor(Color{CLVSupportedColorSpace::None, {1, 1, 1, 0}, 1}).isNull());
}

TEST(ColorText, DescriptionLabelsCutTheirDigits)
{
    // The expected labels are English literals, so translation has to be off before the first
    // description is made.
    setLocalizationEnabled(false);
    const QString opaque = colorDescription(Color::srgb(1, 0.5, 0));
    EXPECT_TRUE(opaque.startsWith(QStringLiteral("sRGB RGB\n RGB_FF7F00 "))) << opaque.toStdString();
    EXPECT_TRUE(opaque.contains(QStringLiteral("Green: 0.500")));
    // An alpha of 0.5 adds a fourth pair, again cut to 7F. The opaque colour above has three
    // pairs.
    EXPECT_TRUE(colorDescription(Color::srgb(1, 0.5, 0, 0.5)).contains(QStringLiteral("RGB_FF7F007F ")));
    EXPECT_TRUE(colorDescription(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0)).startsWith(QStringLiteral("P3 RGB")));
    // No space name comes before a CMYK label, so the text begins with a blank.
    EXPECT_TRUE(colorDescription(Color::cmyk(1, 0, 0, 0)).startsWith(QStringLiteral(" CMYK_FF000000 ")));
    EXPECT_TRUE(colorDescription(Color::cmyk(1, 0, 0, 0, 0.5)).startsWith(QStringLiteral(" CMYK_FF0000007F ")));
    EXPECT_TRUE(colorDescription(Color::gray(0.25, 1)).startsWith(QStringLiteral("White Color\n    Gray: 0.250")));
    EXPECT_EQ(colorDescription(std::nullopt), QStringLiteral("No Color"));
    EXPECT_EQ(colorDescription(Color{CLVSupportedColorSpace::Various, {}, 1}), QStringLiteral("???"));
}

TEST(ColorText, BlackAndWhiteTests)
{
    // The limits have some slack: 0.01 still counts as black and 0.995 as white. Alpha plays no
    // part, since a grey of 0.995 with alpha 0 is white.
    struct Case {
        Color color;
        bool black;
        bool white;
    };
    const Case cases[] = {
        {Color::cmyk(1, 1, 1, 1), true, false},  {Color::cmyk(0, 0, 0, 0.5), false, false},
        {Color::cmyk(0, 0, 0, 0), false, true},  {Color::gray(0.005), true, false},
        {Color::gray(0.995, 0), false, true},    {Color::srgb(0.01, 0, 0.01), true, false},
        {Color::srgb(0.995, 1, 1), false, true}, {Color::srgb(0.5, 0.5, 0.5), false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colorIsBlack(c.color), c.black) << c.color.components[0];
        EXPECT_EQ(colorIsWhite(c.color), c.white) << c.color.components[0];
    }
    // Full cyan, magenta and yellow do not stop this match: the black ink of 0.05 lies within the
    // 0.1 allowed.
    EXPECT_TRUE(colorIsNearWhite(Color::cmyk(1, 1, 1, 0.05), 0.1));
    EXPECT_FALSE(colorIsBlack(std::nullopt));
}

TEST(ColorBlend, Table)
{
    // The fraction is the share of the second colour: 0 + 0.25 × (1 - 0) = 0.25.
    const auto blended = blendColors(Color::gray(0), Color::gray(1), 0.25);
    ASSERT_TRUE(blended);
    EXPECT_EQ(*blended, Color::gray(0.25, 1));
    // Same space: plain blend in it, alpha too, the fraction not clamped.
    EXPECT_EQ(*blendColors(Color::cmyk(0, 0, 0, 0, 0), Color::cmyk(1, 1, 1, 1, 1), 0.5), Color::cmyk(0.5, 0.5, 0.5, 0.5, 0.5));
    EXPECT_EQ(*blendColors(Color::srgb(0, 0, 0), Color::srgb(1, 1, 1), 2), Color::srgb(2, 2, 2));
    // sRGB red and Display P3 blue meet in Display P3.
    const auto p3 = blendColors(Color::srgb(1, 0, 0), Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 1), 0.5);
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->space, CLVSupportedColorSpace::DisplayP3);
    // sRGB red is about (0.9175, 0.2003, 0.1386) in Display P3, so halfway to blue its red halves
    // and its blue becomes about 0.569.
    EXPECT_NEAR(p3->components[0], 0.9175 / 2, 0.001);
    EXPECT_NEAR(p3->components[2], (0.1386 + 1) / 2, 0.001);
    // Generic RGB and Adobe RGB meet in Adobe RGB.
    EXPECT_EQ(blendColors(Color::rgb(CLVSupportedColorSpace::GenericRGB, 0, 0, 0),
                          Color::rgb(CLVSupportedColorSpace::AdobeRGB1998, 0, 0, 0), 0.5)->space,
              CLVSupportedColorSpace::AdobeRGB1998);
    // Across models: the RGB side's space.
    const auto mixed = blendColors(Color::gray(1), Color::srgb(1, 0, 0), 0.5);
    ASSERT_TRUE(mixed);
    EXPECT_EQ(*mixed, Color::srgb(1, 0.5, 0.5));
    // Neither end is RGB, so the default RGB space is used instead of one taken from the
    // arguments.
    EXPECT_EQ(blendColors(Color::gray(0), Color::cmyk(0, 0, 0, 0), 0.5)->space, defaultRGBColorSpace());
    // Missing ends.
    EXPECT_EQ(blendColors(std::nullopt, Color::gray(0.3), 0.9), Color::gray(0.3));
    // A missing second colour still gives the first at 0.5 but nothing at 0.6, whereas a missing
    // first colour gives the second even at 0.9.
    EXPECT_EQ(blendColors(Color::gray(0.3), std::nullopt, 0.5), Color::gray(0.3));
    EXPECT_FALSE(blendColors(Color::gray(0.3), std::nullopt, 0.6));
}

TEST(ColorSpaceNames, TitlesKeysAndDisplayNames)
{
    using S = CLVSupportedColorSpace;
    EXPECT_EQ(supportedColorSpaceShortName(S::AdobeRGB1998), QStringLiteral("1998"));
    // The text colorDescription shows for a Various colour is not read back as Various.
    EXPECT_EQ(supportedColorSpaceFromShortName(u"???"), S::None);
    EXPECT_EQ(supportedColorSpaceFromShortName(u"P3"), S::DisplayP3);
    EXPECT_TRUE(supportedColorSpaceShortName(S::None).isNull());
    EXPECT_EQ(supportedColorSpaceKey(S::GenericRGB), QStringLiteral("Cal_RGB_ColorSpace"));
    EXPECT_EQ(supportedColorSpaceFromKey(u"sRGB_ColorSpace"), S::SRGB);
    EXPECT_EQ(supportedColorSpaceFromKey(u"Lab_ColorSpace"), S::None);
    EXPECT_EQ(allSupportedColorSpaceDisplayNames().size(), 7);
    // The cast relies on the spaces having the consecutive values 1 to 7; each must survive the
    // trip through its display name.
    for (int code = 1; code <= 7; ++code)
        EXPECT_EQ(supportedColorSpaceForDisplayName(supportedColorSpaceDisplayName(static_cast<S>(code))), static_cast<S>(code));
    EXPECT_TRUE(supportedColorSpaceDisplayName(S::None).isNull());
}
