/*
 * Checks colour values along their way through files: written to a property list dictionary, read
 * back from it or from a compact text, compared, and converted between colour spaces. Results are
 * optional, and a missing one stands for input that holds no usable colour. Dictionary round trips
 * are judged by the tolerant comparison, since writing shortens the numbers. Conversions between
 * models are plain arithmetic that can be followed by hand, while those between RGB spaces are
 * compared with reference values at a wider tolerance.
 */
#include "AttributeFixture.h"

#include "attributes/Color.h"
#include "attributes/ColorPropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;
using velloran::test::stringDictionary;

namespace {

// Takes all four component slots, so the unused ones have to be 0 as well. The ASSERT ends only
// this helper and not the calling test, so a test that goes on to use the colour needs its own
// check.
void expectComponents(const std::optional<Color> &color, CLVSupportedColorSpace space, std::array<double, 4> components,
                      double alpha)
{
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->space, space);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(color->components[i], components[i], 1e-12) << "component " << i;
    EXPECT_NEAR(color->alpha, alpha, 1e-12);
}

} // namespace

// Grey, generic RGB and CMYK use the plain keys; sRGB, Display P3 and Adobe RGB use keys ending in
// Plus, with their own space names. Every row is then read back and has to give the same colour.
TEST(ColorDictionary, WritesEachSpaceInItsOwnForm)
{
    struct Row {
        const char *name;
        Color color;
        PlistDictionary expected;
    };
    const Row rows[] = {
        {"sRGB red", Color::srgb(1, 0, 0, 1),
         stringDictionary({{"RedPlus", "1"}, {"GreenPlus", "0"}, {"BluePlus", "0"}, {"OpacityPlus", "1"},
                           {"ColorSpacePlus", "CLVsRgbColorSpace"}})},
        {"grey", Color::gray(0.5, 0.25),
         stringDictionary({{"White", "0.5"}, {"Opacity", "0.25"}, {"ColorSpace", "NSCalibratedWhiteColorSpace"}})},
        {"generic RGB", Color::rgb(CLVSupportedColorSpace::GenericRGB, 0.123456789, 1, 0.5, 1),
         stringDictionary({{"Red", "0.123457"}, {"Green", "1"}, {"Blue", "0.5"}, {"Opacity", "1"},
                           {"ColorSpace", "NSCalibratedRGBColorSpace"}})},
        {"CMYK", Color::cmyk(0.1, 0.2, 0.3, 0.4, 1),
         stringDictionary({{"Cyan", "0.1"}, {"Magenta", "0.2"}, {"Yellow", "0.3"}, {"Black", "0.4"}, {"Opacity", "1"},
                           {"ColorSpace", "NSDeviceCMYKColorSpace"}})},
        {"Display P3", Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0.25, 1, 0.5),
         stringDictionary({{"RedPlus", "0"}, {"GreenPlus", "0.25"}, {"BluePlus", "1"}, {"OpacityPlus", "0.5"},
                           {"ColorSpacePlus", "CLVP3ColorSpace"}})},
        {"Adobe RGB", Color::rgb(CLVSupportedColorSpace::AdobeRGB1998, 1, 1, 1, 1),
         stringDictionary({{"RedPlus", "1"}, {"GreenPlus", "1"}, {"BluePlus", "1"}, {"OpacityPlus", "1"},
                           {"ColorSpacePlus", "CLVAdobe1998ColorSpace"}})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto written = propertyListFromColor(row.color);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, row.expected);
        const auto read = colorFromPropertyList(*written);
        // Numbers are written with six significant digits, so 0.123456789 comes back as 0.123457.
        // That is about 2e-7 off, which the tolerant comparison accepts and an exact one would
        // not.
        EXPECT_TRUE(colorsAreEqual(read, row.color));
    }
    EXPECT_FALSE(propertyListFromColor(std::nullopt).has_value());
}

TEST(ColorDictionary, ReaderTakesTheFirstFormItKnows)
{
    // "ColorSpacePlus" wins over "ColorSpace"; an unknown plus name gives nothing at once.
    PlistDictionary both = stringDictionary({{"RedPlus", "1"}, {"ColorSpacePlus", "CLVP3ColorSpace"},
                                             {"White", "0.5"}, {"ColorSpace", "NSCalibratedWhiteColorSpace"}});
    // Green, blue and opacity have no Plus key here and read as 0; the White value of the other
    // form is not mixed in.
    expectComponents(colorFromPropertyList(both), CLVSupportedColorSpace::DisplayP3, {1, 0, 0, 0}, 0);
    // insert replaces the name. The grey form is still complete in the dictionary, so the missing
    // result shows that the reader does not fall back to it.
    both.insert(QStringLiteral("ColorSpacePlus"), PlistValue::string(QStringLiteral("CLVLabColorSpace")));
    EXPECT_FALSE(colorFromPropertyList(both).has_value());

    // Device names of older files; numbers instead of number text.
    PlistDictionary device = stringDictionary({{"ColorSpace", "NSDeviceRGBColorSpace"}});
    // The reader accepts real and integer values next to number text. The device RGB name gives a
    // generic RGB colour, and the missing green and blue read as 0.
    device.insert(QStringLiteral("Red"), PlistValue::real(0.5));
    device.insert(QStringLiteral("Opacity"), PlistValue::integer(1));
    expectComponents(colorFromPropertyList(device), CLVSupportedColorSpace::GenericRGB, {0.5, 0, 0, 0}, 1);
    expectComponents(colorFromPropertyList(stringDictionary({{"ColorSpace", "NSDeviceWhiteColorSpace"},
                                                             {"White", "0.3"}, {"Opacity", "1"}})),
                     CLVSupportedColorSpace::Gray, {0.3, 0, 0, 0}, 1);
}

// Each dictionary here fails for a reason of its own, and the result is no colour rather than a
// substitute such as black.
TEST(ColorDictionary, ReaderRefusesWhatItCannotHold)
{
    PlistDictionary keyed;
    keyed.insert(QStringLiteral("CLVKeyedArchivedData"), PlistValue::data("bplist00"));
    // A usable space name stands beside the archived data, so the archive key alone is enough to
    // refuse the dictionary.
    keyed.insert(QStringLiteral("ColorSpace"), PlistValue::string(QStringLiteral("NSCalibratedWhiteColorSpace")));
    PlistDictionary legacy = stringDictionary({{"ColorSpace", "NSNamedColorSpace"}});
    legacy.insert(QStringLiteral("Code"), PlistValue::data("\x04\x0bstreamtyped"));
    PlistDictionary nanComponent = stringDictionary({{"ColorSpacePlus", "CLVsRgbColorSpace"}});
    // A number that is not finite spoils the whole colour; it is not read as 0 the way a missing
    // component is.
    nanComponent.insert(QStringLiteral("RedPlus"), PlistValue::real(std::nan("")));
    PlistDictionary arrayComponent = stringDictionary({{"ColorSpace", "NSCalibratedWhiteColorSpace"}});
    // A component of the wrong type is refused too, so only an absent key counts as 0.
    arrayComponent.insert(QStringLiteral("White"), PlistArray());

    EXPECT_FALSE(colorFromPropertyList(keyed).has_value());
    EXPECT_FALSE(colorFromPropertyList(legacy).has_value());
    EXPECT_FALSE(colorFromPropertyList(stringDictionary({{"Catalog", "Nowhere"}, {"Catalog-Color", "Red"}})));
    EXPECT_FALSE(colorFromPropertyList(nanComponent).has_value());
    EXPECT_FALSE(colorFromPropertyList(arrayComponent).has_value());
    EXPECT_FALSE(colorFromPropertyList(PlistValue::integer(3)).has_value());
    EXPECT_FALSE(colorFromPropertyList(PlistDictionary()).has_value());
    // A missing opacity is a transparent colour, not a missing one.
    expectComponents(colorFromPropertyList(stringDictionary({{"ColorSpacePlus", "CLVP3ColorSpace"}, {"RedPlus", "1"}})),
                     CLVSupportedColorSpace::DisplayP3, {1, 0, 0, 0}, 0);
}

// The form is a lower-case space name followed by numbers, separated by a comma, colon or space.
// Opacity comes last and is 0 when left out, so "white 0.5" is transparent. Four numbers after
// cmyk are the inks alone. Trailing letters, too many numbers and other names give no colour.
TEST(ColorDictionary, CompactTextForm)
{
    struct Row {
        const char *text;
        std::optional<Color> expected;
    };
    const Row rows[] = {
        {"rgb 1,0.5,0,1", Color::srgb(1, 0.5, 0, 1)},
        {"rgb:1 0.5 0 1", Color::srgb(1, 0.5, 0, 1)},
        {"white,0.5,1", Color::gray(0.5, 1)},
        {"white 0.5", Color::gray(0.5, 0)},
        {"cmyk 0,0,0,1", Color::cmyk(0, 0, 0, 1, 0)},
        {"cmyk 0.1,0.2,0.3,0.4,0.5", Color::cmyk(0.1, 0.2, 0.3, 0.4, 0.5)},
        {"RGB 1,0,0,1", std::nullopt},
        {"rgb 1,0,0,1x", std::nullopt},
        {"rgb 1,2,3,4,5,6,7", std::nullopt},
        {"hsb 1,0,0", std::nullopt},
        {"", std::nullopt},
    };
    // One buffer serves all rows, so text left over from an earlier row must not change the result
    // of a later one.
    QByteArray scratch;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(colorFromComponentString(QString::fromLatin1(row.text), scratch), row.expected);
        // A property list string takes the same path as the direct call, so both readers have to
        // agree on every row, the refused ones included.
        EXPECT_EQ(colorFromPropertyList(PlistValue::string(QString::fromLatin1(row.text))), row.expected);
    }
}

// A component may be off by 0.0004 but not by 0.0006. Space and opacity count as well, so equal
// numbers in sRGB and Display P3 are different colours.
TEST(ColorValue, TolerantEquality)
{
    const Color a = Color::srgb(0.5, 0.5, 0.5, 1);
    EXPECT_TRUE(colorsAreEqual(a, Color::srgb(0.5004, 0.5, 0.5, 1)));
    EXPECT_FALSE(colorsAreEqual(a, Color::srgb(0.5, 0.5, 0.5006, 1)));
    EXPECT_FALSE(colorsAreEqual(a, Color::srgb(0.5, 0.5, 0.5, 0.9)));
    EXPECT_FALSE(colorsAreEqual(a, Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.5, 0.5, 0.5, 1)));
    EXPECT_FALSE(colorsAreEqual(a, Color::gray(0.5, 1)));
    // Two missing colours do not count as equal. Code that looks for a change by this comparison
    // has to handle the missing case itself.
    EXPECT_FALSE(colorsAreEqual(std::nullopt, std::nullopt));
    EXPECT_FALSE(colorsAreEqual(a, std::nullopt));
    // Unused slots do not take part.
    Color grey = Color::gray(0.2, 1);
    Color sameGrey = grey;
    // Grey uses only the first component, so a stray value in the third slot must not make two
    // greys differ.
    sameGrey.components[2] = 0.9;
    EXPECT_TRUE(colorsAreEqual(grey, sameGrey));
}

TEST(ColorValue, ConversionAcrossModels)
{
    const auto cmyk = [](const Color &c) { return colorConvertedToSupportedColorSpace(c, CLVSupportedColorSpace::CMYK); };
    expectComponents(cmyk(Color::srgb(1, 1, 1, 1)), CLVSupportedColorSpace::CMYK, {0, 0, 0, 0}, 1);
    // Black is 1 - 0.6 = 0.4, with 0.6 the largest channel, and each ink is that channel minus its
    // own: 0.6 - 0.2 = 0.4, 0.6 - 0.4 = 0.2 and 0. The inks are not divided by 1 - black, which
    // would make cyan 0.667.
    const auto fromRGB = cmyk(Color::srgb(0.2, 0.4, 0.6, 0.5));
    ASSERT_TRUE(fromRGB);
    EXPECT_NEAR(fromRGB->components[0], 0.4, 1e-12);
    EXPECT_NEAR(fromRGB->components[1], 0.2, 1e-12);
    EXPECT_NEAR(fromRGB->components[2], 0.0, 1e-12);
    EXPECT_NEAR(fromRGB->components[3], 0.4, 1e-12);
    EXPECT_EQ(fromRGB->alpha, 0.5);
    // CMYK as the inks show (black ink alone a very dark grey), grey the luminance of that.
    expectComponents(colorConvertedToSupportedColorSpace(Color::cmyk(0, 0, 0, 1), CLVSupportedColorSpace::Gray),
                     CLVSupportedColorSpace::Gray, {0.3 * 0.1373 + 0.59 * 0.1216 + 0.11 * 0.1255, 0, 0, 0}, 1);
    // The red fits a blend of inks by area: bare paper covers 0.5 * 0.4 = 0.2 and counts fully,
    // black alone covers 0.5 * 0.6 = 0.3 at 0.1373, which adds 0.04119, and the areas with cyan
    // add no red. The simple product (1 - 0.5) * (1 - 0.6) would give only 0.2.
    expectComponents(colorConvertedToSupportedColorSpace(Color::cmyk(0.5, 0, 0, 0.6), CLVSupportedColorSpace::SRGB),
                     CLVSupportedColorSpace::SRGB, {0.24119, 0.3898, 0.46747, 0}, 1);
    // Grey becomes black ink alone, 1 - 0.25 = 0.75, with the coloured inks at 0.
    expectComponents(colorConvertedToSupportedColorSpace(Color::gray(0.25, 1), CLVSupportedColorSpace::CMYK),
                     CLVSupportedColorSpace::CMYK, {0, 0, 0, 0.75}, 1);
    // Codes outside 2-7 give nothing.
    EXPECT_FALSE(colorConvertedToSupportedColorSpace(Color::srgb(0, 0, 0), CLVSupportedColorSpace::Various));
}

// Folds the codes of a group into one. None is skipped, equal codes stay as they are, and two
// different codes or a single Various make the whole group Various. A group with nothing but None,
// or with no members, is None.
TEST(ColorValue, CodesOfGroups)
{
    using S = CLVSupportedColorSpace;
    // The list is passed on as a view of pointer and length, which is valid because the
    // initializer list lives until the call is over.
    const auto group = [](std::initializer_list<S> codes) { return supportedColorSpaceOfCodes({codes.begin(), codes.size()}); };
    EXPECT_EQ(group({S::None, S::GenericRGB, S::None, S::GenericRGB}), S::GenericRGB);
    EXPECT_EQ(group({S::GenericRGB, S::DisplayP3}), S::Various);
    EXPECT_EQ(group({S::None, S::None}), S::None);
    EXPECT_EQ(group({S::Various, S::GenericRGB}), S::Various);
    EXPECT_EQ(group({}), S::None);
    // A missing colour counts as None and so leaves the other colour's space to decide.
    EXPECT_EQ(supportedColorSpaceOfColors(std::nullopt, Color::gray(0)), S::Gray);
    EXPECT_EQ(supportedColorSpaceOfColors(Color::srgb(0, 0, 0), Color::cmyk(0, 0, 0, 0)), S::Various);
}

// Between RGB spaces colours go through colour management: reference values of the published
// sRGB and Display P3 definitions (D65 white, sRGB curve).
TEST(ColorValue, ConversionBetweenRGBSpaces)
{
    // Full sRGB red lies inside Display P3, so it needs less than full red and a little green and
    // blue there. Opacity is no part of colour management and comes through exactly.
    const auto p3Red = colorConvertedToSupportedColorSpace(Color::srgb(1, 0, 0, 0.5), CLVSupportedColorSpace::DisplayP3);
    ASSERT_TRUE(p3Red);
    EXPECT_EQ(p3Red->space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_NEAR(p3Red->components[0], 0.9175, 0.001);
    EXPECT_NEAR(p3Red->components[1], 0.2003, 0.001);
    EXPECT_NEAR(p3Red->components[2], 0.1386, 0.001);
    EXPECT_EQ(p3Red->alpha, 0.5);
    // Back again, and greys stay grey in every space.
    const auto back = colorConvertedToSupportedColorSpace(*p3Red, CLVSupportedColorSpace::SRGB);
    // The way back starts from the converted colour, so the errors of both conversions together
    // have to stay within 0.001.
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->components[0], 1, 0.001);
    EXPECT_NEAR(back->components[1], 0, 0.001);
    EXPECT_NEAR(back->components[2], 0, 0.001);
    for (const auto space : {CLVSupportedColorSpace::GenericRGB, CLVSupportedColorSpace::AdobeRGB1998}) {
        const auto white = colorConvertedToSupportedColorSpace(Color::srgb(1, 1, 1), space);
        ASSERT_TRUE(white);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(white->components[i], 1, 0.001) << static_cast<int>(space);
    }
    // Display P3 green lies outside sRGB: it is clamped, never below 0.
    const auto green = graphicsColorFromColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 1, 0));
    // Compared exactly, because a clamped component is 0 itself and not merely close to it.
    EXPECT_EQ(green.red, 0.0);
    EXPECT_NEAR(green.green, 1, 0.001);
    // Colour management has no answer for a component that is not a number, so the conversion
    // gives no colour.
    EXPECT_FALSE(colorConvertedToSupportedColorSpace(Color::srgb(std::nan(""), 0, 0), CLVSupportedColorSpace::DisplayP3));
}
