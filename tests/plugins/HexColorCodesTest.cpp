/*
 * Checks the plug-in's conversions between typed text, colour values and the 8-bit components of a
 * CLVHexColorSpec. Most tests walk a table of rows, each under a SCOPED_TRACE so that a failure
 * names its row, and then add single cases the table has no column for. Typed text goes through
 * validHexString, readHex or readComponent into numbers; a spec takes such numbers or a Color and
 * gives back strings, packed integers or a Color in its own space. The spec tests reuse one object
 * through a series of setters, so their expected values depend on the order of the calls.
 */
#include "plugins/hexcolors/CLVHexColorSpec.h"
#include "plugins/hexcolors/HexColorCodes.h"
#include "plugins/hexcolors/HexEntryText.h"

#include <gtest/gtest.h>

using namespace velloran;

TEST(HexColorCodes, ValidHexStringNormalisesOrRefuses)
{
    // A row asks for a length of 6 for a whole colour or 2 for a single component. The length
    // changes the verdict on the same kind of text: three digits are doubled for 6 but pass
    // unchanged for 2.
    struct Row {
        const char *name;
        const char *typed;
        int digits;
        const char *expected; // null: refused
    };
    // With 6, "#abc" doubles each digit to "#aabbcc" and "#1" repeats its digit six times. A
    // leading # and the case of the letters survive, and the # is not counted as a digit.
    const Row rows[] = {
        {"three digits doubled, # kept", "#abc", 6, "#aabbcc"},
        {"one digit repeated", "#1", 6, "#111111"},
        {"one digit without #", "7", 6, "777777"},
        {"six digits as typed", "#AABBCC", 6, "#AABBCC"},
        {"two digits refused", "ab", 6, nullptr},
        {"four digits refused", "abcd", 6, nullptr},
        {"five digits refused", "abcde", 6, nullptr},
        {"seven digits refused", "abcdef1", 6, nullptr},
        {"lone # refused", "#", 6, nullptr},
        {"a letter that is no digit", "abcdeg", 6, nullptr},
        {"# inside", "ab#cde", 6, nullptr},
        {"empty", "", 6, nullptr},
        {"component: three digits as typed", "ABC", 2, "ABC"},
        {"component: one digit doubled", "#A", 2, "#AA"},
        {"component: four digits too long", "ABCD", 2, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString result = validHexString(QString::fromLatin1(row.typed), row.digits);
        if (row.expected) {
            EXPECT_EQ(result, QString::fromLatin1(row.expected));
        } else {
            // isNull is asked for because a null QString compares equal to an empty one, so
            // EXPECT_EQ could not tell a refusal from an empty result.
            EXPECT_TRUE(result.isNull()) << result.toStdString();
        }
    }
    // "ABC" passes the check with all three digits, but the number read is that of the first two:
    // 0xAB = 171.
    EXPECT_EQ(readHex(validHexString(QStringLiteral("ABC"), 2)), 171u);
    // The single digit was doubled to "#AA" before reading, hence 170. The component reader in the
    // next test treats a lone digit differently.
    EXPECT_EQ(readHex(validHexString(QStringLiteral("#A"), 2)), 170u);
    CLVHexColorSpec spec;
    spec.setWithString(validHexString(QStringLiteral("#1"), 6));
    EXPECT_EQ(spec.description(), QStringLiteral("HexColorSpec:  red 0x11  green 0x11  blue 0x11\n"));
}

TEST(HexColorCodes, ComponentReaders)
{
    struct Row {
        const char *text;
        HexComponentDisplay display;
        std::uint64_t expected;
    };
    // Fractions scale to 255 and mostly drop the rest: 0.05 gives 12.75 and so 12, 0.5 gives 127.5
    // and so 127. The exception is 0.999, which reaches 255 although 0.999 * 255 is 254.745.
    // Integers stop at the first character that is no digit, read three digits at most ("1234" is
    // 123), lose a minus sign and are capped at 255. A lone hex digit counts as the high one, so
    // "#F" is 0xF0 = 240.
    const Row rows[] = {
        {"0.05", HexComponentDisplay::Fraction, 12},  {"0.10", HexComponentDisplay::Fraction, 25},
        {"0.5", HexComponentDisplay::Fraction, 127},  {".25", HexComponentDisplay::Fraction, 63},
        {"0.999", HexComponentDisplay::Fraction, 255}, {"1", HexComponentDisplay::Fraction, 255},
        {"2.5", HexComponentDisplay::Fraction, 255},  {"abc", HexComponentDisplay::Fraction, 0},
        {".", HexComponentDisplay::Fraction, 0},      {"0.00001", HexComponentDisplay::Fraction, 0},
        {"12a5", HexComponentDisplay::Integer, 12},   {"abc", HexComponentDisplay::Integer, 0},
        {"-7", HexComponentDisplay::Integer, 7},      {"1234", HexComponentDisplay::Integer, 123},
        {"300", HexComponentDisplay::Integer, 255},   {"#F", HexComponentDisplay::Hex, 240},
        {"ff", HexComponentDisplay::Hex, 255},        {"zz", HexComponentDisplay::Hex, 0},
        {"ff", HexComponentDisplay::CodeSnippet, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readComponent(QString::fromLatin1(row.text), row.display), row.expected);
    }
    EXPECT_EQ(compStringHexColorSpec(255, HexEntryForm::Lowercase, HexComponentDisplay::Hex), QStringLiteral("ff"));
    EXPECT_EQ(compStringHexColorSpec(255, HexEntryForm::Lowercase, HexComponentDisplay::Fraction), QStringLiteral("1.000"));
    EXPECT_EQ(compStringHexColorSpec(255, HexEntryForm::Lowercase, HexComponentDisplay::Integer), QStringLiteral("255"));
    // 5 stands for a display code outside the known ones; the answer is a null string, not some
    // default format.
    EXPECT_TRUE(compStringHexColorSpec(255, HexEntryForm::Lowercase, HexComponentDisplay(5)).isNull());
    // A single digit holds 0 to 15. For 16 the text is "0", not the two digits "10".
    EXPECT_EQ(hexFromInt(16, HexEntryForm::Uppercase), QStringLiteral("0"));
}

TEST(HexColorCodes, ColoursRoundAndKeepTheirRemainders)
{
    CLVHexColorSpec spec(HexManagedColorSpace::SRGB);
    const Color orange = Color::srgb(1.0, 0.5, 0.0);
    spec.setColorHexColorSpec(orange);
    EXPECT_EQ(spec.redHexComp(), 255u);
    EXPECT_EQ(spec.greenHexComp(), 127u);
    EXPECT_EQ(spec.blueHexComp(), 0u);
    // The part lost by going from 127.5 to 127 is kept as a fraction of the full range, here 0.5 /
    // 255 or about 0.00196. It is what makes the spec inexact, while the colour built from the
    // rounded components is exact.
    EXPECT_NEAR(spec.greenRemainder(), 0.5 - 127.0 / 255, 1e-9);
    EXPECT_FALSE(spec.isExact());
    EXPECT_FALSE(exactHexColor(orange, HexManagedColorSpace::SRGB));
    const Color back = spec.colorHexColorSpec();
    EXPECT_EQ(back.space, CLVSupportedColorSpace::SRGB);
    EXPECT_DOUBLE_EQ(back.components[1], 127.0 / 255);
    EXPECT_TRUE(spec.isEqualToColor(back));
    EXPECT_TRUE(exactHexColor(back, HexManagedColorSpace::SRGB));
    // Closeness allows some steps of 255 per component. Green stands at 127 here; 16 steps more
    // still counts as close and 18 steps does not.
    EXPECT_TRUE(spec.isCloseToColor(Color::srgb(1.0, 0.5 + 16.0 / 255, 0.0)));
    EXPECT_FALSE(spec.isCloseToColor(Color::srgb(1.0, 0.5 + 18.0 / 255, 0.0)));

    // The same numbers in Display P3 are another colour: converted, they no longer match.
    CLVHexColorSpec p3;
    // A spec built without a space works in Display P3. The sRGB orange is converted into that
    // wider space, where full sRGB red needs less than the full red component.
    p3.setColorHexColorSpec(orange);
    EXPECT_LT(p3.redHexComp(), 255u);
    EXPECT_FALSE(p3.isEqualToColor(back));
    EXPECT_EQ(p3.colorHexColorSpec().space, CLVSupportedColorSpace::DisplayP3);

    // Grey, CMYK and pattern colours read as black and are never exact.
    for (const Color &other : {Color::gray(0.5), Color::cmyk(0, 1, 1, 0)}) {
        // Non-zero components go in first, so that the 0 expected below proves the call replaced
        // them.
        spec.setHexRed(9, 9, 9);
        spec.setColorHexColorSpec(other);
        EXPECT_EQ(spec.javaRGBInt(), 0u);
        EXPECT_FALSE(exactHexColor(other, HexManagedColorSpace::SRGB));
        // Even against the very colour it was just set from, the spec reports no match.
        EXPECT_FALSE(spec.isEqualToColor(other));
    }
}

TEST(HexColorCodes, DigitsTextsAndPackedIntegers)
{
    CLVHexColorSpec spec;
    spec.setHexRed(255, 128, 0);
    EXPECT_EQ(spec.fullStringHexColorSpec(HexEntryForm::Uppercase), QStringLiteral("FF8000"));
    EXPECT_EQ(spec.fullSpacedStringHexColorSpec(HexEntryForm::Lowercase), QStringLiteral("ff 80 00"));
    EXPECT_EQ(spec.rgbDecimalString(HexEntryForm::Lowercase), QStringLiteral("rgb(255, 128, 0);"));
    EXPECT_EQ(spec.rgbDecimalString(HexEntryForm::Uppercase), QStringLiteral("RGB(255, 128, 0);"));
    spec.setAlphaComp(0.5);
    // Alpha takes the top byte: 0.5 * 255 is 127.5, cut to 0x7F, followed by FF, 80 and 00 for
    // red, green and blue.
    EXPECT_EQ(spec.javaRGBAInt(), 0x7FFF8000u);

    spec.setGreenHexComp(0x3C);
    // The arguments are the digit's value, the component and the place of the digit, 1 being the
    // high one. Green goes from 0x3C to 0xAC and keeps its low digit.
    spec.setColorSubComponent(10, 1, 1);
    EXPECT_EQ(spec.greenHexComp(), 0xACu);
    // With the shift flag the value goes into both digits, so green becomes 0xAA = 170. The next
    // call changes only the low digit and leaves 0xA3.
    spec.setColorSubComponent(10, 1, 1, kHexShiftModifierFlag);
    EXPECT_EQ(spec.greenHexComp(), 170u);
    spec.setColorSubComponent(3, 1, 0);
    EXPECT_EQ(spec.greenHexComp(), 0xA3u);
    EXPECT_EQ(spec.colorSubComponentWithComponentIndex(1, 1), 10);
    // Components are numbered 0 to 2. Reading index 3 gives 0, whatever was passed before.
    spec.setComponent(7, 3);
    EXPECT_EQ(spec.componentWithIndex(3), 0u);

    CLVHexColorSpec copy;
    copy.loadWithHexColorSpec(&spec);
    EXPECT_TRUE(copy.isMatchToColorSpec(spec, 1));
    // Loading from null is allowed and resets the spec to opaque black instead of leaving the
    // values copied above.
    copy.loadWithHexColorSpec(nullptr);
    EXPECT_EQ(copy.alphaComp(), 1.0);
    EXPECT_EQ(copy.javaRGBInt(), 0u);
}

TEST(HexColorCodes, CssEntriesAndReadouts)
{
    struct Row {
        const char *text;
        CssEntryKind kind;
        std::array<std::uint64_t, 3> components;
    };
    // Text before "rgb" is passed over, commas may be spaces, and the closing bracket may be
    // absent. Once a bracket is open, a wrong count, a fraction, a sign or a value above 255 is an
    // Error; text without one is Ignored.
    const Row rows[] = {
        {"rgb(255, 128, 0)", CssEntryKind::Taken, {255, 128, 0}},
        {"RGB(255,128,0);", CssEntryKind::Taken, {255, 128, 0}},
        {"navy: rgb(0, 0, 128);", CssEntryKind::Taken, {0, 0, 128}},
        {"rgb( 1 2 3", CssEntryKind::Taken, {1, 2, 3}},
        {"rgb(256,0,0)", CssEntryKind::Error, {}},
        {"rgb(1.5,2,3)", CssEntryKind::Error, {}},
        {"rgb(-1,2,3)", CssEntryKind::Error, {}},
        {"rgb(1,2)", CssEntryKind::Error, {}},
        {"rgb(1,2", CssEntryKind::Error, {}},
        {"rgb(1000,2,3)", CssEntryKind::Error, {}},
        {"rgb", CssEntryKind::Ignored, {}},
        {"navy", CssEntryKind::Ignored, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const CssEntry entry = readCssEntry(QString::fromLatin1(row.text));
        EXPECT_EQ(entry.kind, row.kind);
        // Only a Taken entry promises components, so the other rows leave theirs empty and
        // unchecked.
        if (row.kind == CssEntryKind::Taken) {
            EXPECT_EQ(entry.components, row.components);
        }
    }
    EXPECT_EQ(hexEntryReadout(QStringLiteral("F0"), HexManagedColorSpace::DisplayP3), QStringLiteral("2: R:240 G:--- B:---"));
    // The number in front counts the digits without the #. The star marks a component with only
    // one digit typed, shown as if a 0 followed: F reads as 240.
    EXPECT_EQ(hexEntryReadout(QStringLiteral("#F"), HexManagedColorSpace::DisplayP3), QStringLiteral("1: R:240* G:--- B:---"));
    EXPECT_EQ(hexEntryReadout(QStringLiteral("FF00AA1"), HexManagedColorSpace::DisplayP3), QStringLiteral("7: Error"));
    EXPECT_EQ(hexEntryReadout(QString(), HexManagedColorSpace::DisplayP3), QStringLiteral("R:---  G:---  B:---"));

    const QStringList keys{QStringLiteral("blue"), QStringLiteral("Navy"), QStringLiteral("blueviolet")};
    // Letter case is ignored, and the matches keep the order and the spelling they have in the
    // keys.
    EXPECT_EQ(colorNamesMatching(keys, QStringLiteral("BLU")), (QStringList{QStringLiteral("blue"), QStringLiteral("blueviolet")}));
    EXPECT_TRUE(textAsksForColorName(QStringLiteral("nav")));
    EXPECT_FALSE(textAsksForColorName(QStringLiteral("rgb(1")));
}
