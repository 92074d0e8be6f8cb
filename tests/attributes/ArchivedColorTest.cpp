// Colours that older files kept as legacy typedstream archives, read through every attribute
// reader that meets them, and bad archived bytes that each reader must shrug off.
#include "AttributeFixture.h"
#include "attributes/ArchivedColor.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/NSRColor.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace velloran;
using velloran::test::archivedCMYKColor;
using velloran::test::archivedGrayColor;
using velloran::test::archivedRGBColor;
using velloran::test::badArchivedColorBlobs;
using velloran::test::stringDictionary;

namespace {

// The dictionary comes in by value and goes out again, so calls can be nested to build up entries
// while the caller's own copy stays as it was.
PlistDictionary withData(PlistDictionary dictionary, const char *key, const QByteArray &bytes)
{
    dictionary.insert(QString::fromLatin1(key), PlistValue::data(bytes));
    return dictionary;
}

// The conversion result is dereferenced unchecked, so the colour must be one that has a
// property-list form.
PlistDictionary withColor(PlistDictionary dictionary, const char *key, const Color &color)
{
    dictionary.insert(QString::fromLatin1(key), *propertyListFromColor(color));
    return dictionary;
}

// The legacy form of the colour dictionary: an unknown space name and the bytes under "Code".
PlistDictionary legacyColorDictionary(const QByteArray &bytes)
{
    // The space name alone yields no colour, so a reader that returns one must have decoded the
    // bytes.
    return withData(stringDictionary({{"ColorSpace", "NSNamedColorSpace"}}), "Code", bytes);
}

// A colour none of the archived cases holds, stored beside them in the current form.
constexpr Color kCurrentFormColor = Color::srgb(0, 0.125, 0, 1);

// Pairs the archived bytes with the colour that each reader must make of them, space included.
struct ArchivedColorCase {
    const char *name;
    QByteArray bytes;
    Color expected;
};

// Every component is a sum of a few powers of two, such as 0.0625 or 0.75, so it is exact both as
// the float passed to the archive and as the double in the expected colour. That is why the tests
// can compare with plain equality and need no tolerance.
std::array<ArchivedColorCase, 3> archivedColorCases()
{
    return {{
        {"RGB", archivedRGBColor(0.25f, 0.5f, 0.75f, 1), Color::srgb(0.25, 0.5, 0.75, 1)},
        {"grey", archivedGrayColor(0.5f, 0.25f), Color::gray(0.5, 0.25)},
        {"CMYK", archivedCMYKColor(0.125f, 0.25f, 0.5f, 0.0625f, 0.75f), Color::cmyk(0.125, 0.25, 0.5, 0.0625, 0.75)},
    }};
}

} // namespace

// Each space demands its exact component count: four for RGB, two for grey, five for CMYK. A wrong
// count gives no colour; nothing is padded or cut to fit.
TEST(ArchivedColor, RecordsOfEachSpaceAndWhatTheyCannotHold)
{
    // Shared by several rows, each reading as many values as its count says: grey with two
    // components takes 0.25 as white and 0.5 as alpha.
    const double four[] = {0.25, 0.5, 0.75, 1};
    const double five[] = {0.125, 0.25, 0.5, 0.0625, 1};
    // The bad value comes first and the rest are valid, so one component that is not finite is
    // enough to refuse the whole record.
    const double infinite[] = {std::numeric_limits<double>::infinity(), 0, 0, 1};
    const struct {
        const char *name;
        NSRColor record;
        std::optional<Color> expected;
    } cases[] = {
        {"RGB is sRGB", NSRColor(1, 4, four), Color::srgb(0.25, 0.5, 0.75, 1)},
        {"grey", NSRColor(3, 2, four), Color::gray(0.25, 0.5)},
        {"CMYK with alpha", NSRColor(5, 5, five), Color::cmyk(0.125, 0.25, 0.5, 0.0625, 1)},
        {"RGB with three components", NSRColor(1, 3, four), std::nullopt},
        {"grey with four components", NSRColor(3, 4, four), std::nullopt},
        {"CMYK with four components", NSRColor(5, 4, five), std::nullopt},
        {"an unknown space", NSRColor(2, 2, four), std::nullopt},
        {"a component that is not finite", NSRColor(1, 4, infinite), std::nullopt},
        {"a catalog colour", NSRColor(6, "System", "controlColor"), std::nullopt},
    };
    // The comparison is between optionals: an empty expectation matches nothing but an empty
    // result, so a fallback such as black would fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorFromArchivedColor(c.record), c.expected);
    }
    // The same decoding reached through a property-list value. Data is decoded, while a string is
    // refused even when its text reads like a colour.
    EXPECT_EQ(colorFromArchivedData(PlistValue::data(archivedGrayColor(1, 1))), Color::gray(1, 1));
    EXPECT_FALSE(colorFromArchivedData(PlistValue::string(QStringLiteral("white 1,1"))));
}

// Each reader takes the older archived colour before the current form stored beside it.
TEST(ArchivedColor, EveryReaderTakesTheArchivedColourFirst)
{
    for (const ArchivedColorCase &c : archivedColorCases()) {
        SCOPED_TRACE(c.name);
        // Fill and line each carry both forms, and the current form holds a dark green that none
        // of the cases uses, so a reader that took the wrong entry would show it.
        const PlistDictionary style = withColor(withColor(withData(withData(stringDictionary({{"DrawsFill", "YES"}}),
                                                                            "FillColor", c.bytes),
                                                                   "LineColor", c.bytes),
                                                          "FillRGB", kCurrentFormColor),
                                                "LineRGB", kCurrentFormColor);
        EXPECT_EQ(CLVGraphicStyle(style).fillColor(), c.expected);
        EXPECT_EQ(CLVGraphicStyle(style).lineColor(), c.expected);
        // Loading into an existing mutable style is checked apart from construction, because the
        // two differ once the bytes are bad, as the next test shows.
        CLVMutableGraphicStyle loaded;
        loaded.loadPropertyListRepresentation(style);
        EXPECT_EQ(loaded.fillColor(), c.expected);
        EXPECT_EQ(loaded.lineColor(), c.expected);
        // A style read from the older form is stored again in the current form.
        const PlistDictionary kept = CLVGraphicStyle(style).immutablePropertyList();
        EXPECT_FALSE(kept.contains(u"LineColor"));
        EXPECT_EQ(colorFromPropertyList(kept.value(u"LineRGB")), c.expected);

        // A gradient has no separate key for the current form: the archived bytes stand under the
        // same names that are read back from the stored list below.
        const PlistDictionary gradient = withData(withData(stringDictionary({{"GradientFillClass", "CLVVerticalGradientFill"}}),
                                                           "StartGradientColor", c.bytes),
                                                  "EndGradientColor", c.bytes);
        const CLVGradientFill fill(gradient);
        EXPECT_EQ(fill.startGradientColor(), c.expected);
        EXPECT_EQ(fill.endGradientColor(), c.expected);
        EXPECT_EQ(colorFromPropertyList(fill.immutablePropertyList().value(u"StartGradientColor")), c.expected);

        EXPECT_EQ(colorFromPropertyList(legacyColorDictionary(c.bytes)), c.expected);

        // For a shadow the two forms do have separate keys, so both can be present and the order
        // of preference can be seen.
        const PlistDictionary both = withColor(withData({}, "ShadowColor", c.bytes), "ShadowColorString", kCurrentFormColor);
        EXPECT_EQ(CLVShadow(both).shadowColor(), c.expected);
        EXPECT_EQ(CLVMutableShadow(both).shadowColor(), c.expected);
        // Alone, the older entry is stored again in the current form.
        const PlistDictionary rewritten = CLVShadow(withData({}, "ShadowColor", c.bytes)).immutablePropertyList();
        EXPECT_FALSE(rewritten.contains(u"ShadowColor"));
        EXPECT_EQ(colorFromPropertyList(rewritten.value(u"ShadowColorString")), c.expected);
        // A further older shape: ShadowColor holds the legacy colour dictionary, with the bytes
        // one level down under "Code".
        PlistDictionary olderDictionary;
        olderDictionary.insert(QStringLiteral("ShadowColor"), legacyColorDictionary(c.bytes));
        EXPECT_EQ(CLVShadow(olderDictionary).shadowColor(), c.expected);
        CLVMutableShadow shadow;
        shadow.setShadowColor(c.expected);
        // The shadow's own list is given a different current colour, so it must not match. Adding
        // the archived entry makes it match again, which shows that the comparison prefers the
        // same entry as the readers do.
        const PlistDictionary written = withColor(shadow.propertyListRepresentation(), "ShadowColorString", kCurrentFormColor);
        EXPECT_FALSE(shadow.shadowMatches(written));
        EXPECT_TRUE(shadow.shadowMatches(withData(written, "ShadowColor", c.bytes)));
    }
}

// Bytes that hold no colour keep each reader's fallback, never a crash.
TEST(ArchivedColor, BadBytesKeepEachReadersFallback)
{
    // The expected colour at both gradient ends, in the grey space with full alpha.
    const Color black = Color::gray(0, 1);
    for (const auto &blob : badArchivedColorBlobs()) {
        SCOPED_TRACE(blob.name);
        EXPECT_FALSE(colorFromArchivedBytes(blob.bytes));

        // The fill has a valid current colour beside its bad bytes and the line has none. The fill
        // still ends at the default, so bad archived bytes do not make a style turn to FillRGB.
        const PlistDictionary style = withColor(withData(withData({}, "FillColor", blob.bytes), "LineColor", blob.bytes),
                                                "FillRGB", kCurrentFormColor);
        EXPECT_EQ(CLVGraphicStyle(style).fillColor(), CLVGraphicStyle::defaultFillColor());
        EXPECT_EQ(CLVGraphicStyle(style).lineColor(), CLVGraphicStyle::defaultLineColor());
        CLVMutableGraphicStyle loaded;
        // Set beforehand to something other than the default, so that keeping the old line colour
        // can be told from resetting it. The fill, in the same load, does go back to its default.
        loaded.setLineColor(kCurrentFormColor);
        loaded.loadPropertyListRepresentation(style);
        EXPECT_EQ(loaded.lineColor(), kCurrentFormColor) << "the line keeps its colour";
        EXPECT_EQ(loaded.fillColor(), CLVGraphicStyle::defaultFillColor());

        const CLVGradientFill fill(withData(withData({}, "StartGradientColor", blob.bytes), "EndGradientColor", blob.bytes));
        EXPECT_EQ(fill.startGradientColor(), black);
        EXPECT_EQ(fill.endGradientColor(), black);

        EXPECT_FALSE(colorFromPropertyList(legacyColorDictionary(blob.bytes)));

        const PlistDictionary older = withData({}, "ShadowColor", blob.bytes);
        // Unlike a style's fill, a shadow passes over the unreadable bytes and uses the current
        // entry beside them.
        EXPECT_EQ(CLVShadow(withColor(older, "ShadowColorString", kCurrentFormColor)).shadowColor(), kCurrentFormColor)
            << "the current colour applies";
        EXPECT_FALSE(CLVShadow(older).shadowColor()) << "alone, an unreadable entry gives no colour";
    }
}

namespace {

// A keyed archive of one object, in the XML form keyed archivers write: the root object with the
// given entries, its class description last.
QByteArray keyedColorArchive(const QString &entries, const char *className = "NSColor")
{
    // Objects are referred to by position: 0 is the "$null" string, 1 the root with the entries, 2
    // the class description, so the order of the array must match the two CF$UID numbers. The
    // entries go in unescaped and must already be valid XML. Both texts are filled in by one arg()
    // call, so a percent sign inside the entries is not taken for a placeholder.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>$archiver</key><string>NSKeyedArchiver</string>
<key>$version</key><integer>100000</integer>
<key>$top</key><dict><key>root</key><dict><key>CF$UID</key><integer>1</integer></dict></dict>
<key>$objects</key><array>
<string>$null</string>
<dict>%1<key>$class</key><dict><key>CF$UID</key><integer>2</integer></dict></dict>
<dict><key>$classname</key><string>%2</string><key>$classes</key><array><string>%2</string><string>NSObject</string></array></dict>
</array></dict></plist>)")
        .arg(entries, QString::fromLatin1(className))
        .toUtf8();
}

// The components travel as text in base64, with the closing zero byte included through the + 1. "0
// 0 1" is five characters, so six bytes are encoded, giving "MCAwIDEA".
QString componentEntry(int space, const char *key, const char *text)
{
    return QStringLiteral("<key>NSColorSpace</key><integer>%1</integer><key>%2</key><data>%3</data>")
        .arg(space)
        .arg(QString::fromLatin1(key), QString::fromLatin1(QByteArray(text, qstrlen(text) + 1).toBase64()));
}

} // namespace

// Spaces 1 and 2 both read as sRGB, and an RGB text of three numbers gets alpha 1.
TEST(ArchivedColor, KeyedArchivesOfOlderFiles)
{
    struct Case {
        const char *what;
        QByteArray archive;
        std::optional<Color> expected;
    };
    // One word among the numbers refuses the whole colour and does not count as zero, and six
    // numbers are refused where CMYK takes five. The class name counts too: sound RGB components
    // under "NSFont" give nothing.
    const Case cases[] = {
        {"rgb", keyedColorArchive(componentEntry(1, "NSRGB", "1 0.5 0 0.25")), Color::srgb(1, 0.5, 0, 0.25)},
        {"rgb without alpha", keyedColorArchive(componentEntry(2, "NSRGB", "0 0 1")), Color::srgb(0, 0, 1, 1)},
        {"grey", keyedColorArchive(componentEntry(3, "NSWhite", "0.5 1")), Color::gray(0.5, 1)},
        {"cmyk", keyedColorArchive(componentEntry(5, "NSCMYK", "0 1 0 0 1")), Color::cmyk(0, 1, 0, 0, 1)},
        // A catalog colour without its two names reads as none.
        {"catalog", keyedColorArchive(QStringLiteral("<key>NSColorSpace</key><integer>6</integer>")), std::nullopt},
        {"other class", keyedColorArchive(componentEntry(1, "NSRGB", "1 0 0 1"), "NSFont"), std::nullopt},
        {"words", keyedColorArchive(componentEntry(1, "NSRGB", "1 zero 0 1")), std::nullopt},
        {"six numbers", keyedColorArchive(componentEntry(5, "NSCMYK", "0 0 0 0 1 1")), std::nullopt},
        {"not an archive", QByteArray("garbage"), std::nullopt},
    };
    for (const Case &c : cases) {
        PlistDictionary dictionary = withData({}, "CLVKeyedArchivedData", c.archive);
        // The keyed data decides even when component keys stand beside it.
        dictionary.insert(QStringLiteral("ColorSpace"), PlistValue::string(QStringLiteral("NSCalibratedWhiteColorSpace")));
        // Together with the space name this spells a valid white. A reader that fell back on it
        // would return white in the rows that expect no colour, so those rows also prove that an
        // unreadable archive ends the search.
        dictionary.insert(QStringLiteral("White"), PlistValue::string(QStringLiteral("1")));
        EXPECT_EQ(colorFromPropertyList(dictionary), c.expected) << c.what;
    }
}
