/*
 * Round-trips text areas through property lists and compares what comes back: characters with
 * their attributes, the area's own settings, its ranges and its dash pattern. Some tests write one
 * area and load the dictionary into a fresh one; others start from a dictionary built by hand or
 * parsed from a test data file, to pin down how odd or missing input is read. Where an archive
 * store takes part, writer and reader must share it and have it set before they write or load,
 * since the dictionary can hold an index into the store in place of a value.
 */
#include "text/area/CLVTextArea.h"

#include "text/TextGraphicClasses.h"

#include "attributes/CLVDashPattern.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "platform/PropertyList.h"

#include "support/TestData.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// One run spans the whole string, so the run length follows the text: "abc" gives a run at 0 of
// length 3.
AttributedText archiveTestText(const QString &text)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    return {text, {{0, text.size(), attributes}}};
}

QString archiveKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The keys an area writes beyond those of every graphic.
QStringList textAreaKeys(CLVTextArea &area)
{
    // A plain graphic supplies the keys to leave out, so a key it also writes is dropped here even
    // when the area's value differs. The class key is filtered by name because it says nothing
    // about the area's settings.
    const PlistDictionary base = CLVGraphic().propertyListRepresentation();
    QStringList keys;
    // Keys are collected in the dictionary's own iteration order, and the threshold test compares
    // whole lists, so its expected keys must be listed in that order too.
    for (const auto &entry : area.propertyListRepresentation())
        if (!base.contains(entry.first) && entry.first != archiveKey(kGraphicClassKey))
            keys.append(entry.first);
    return keys;
}

PlistDictionary fixtureDictionary(const char *name)
{
    // A file that can't be opened is recorded as a failure and the function carries on with empty
    // data. ASSERT_TRUE can't be used here, because it returns without a value.
    QFile file(test::testDataPath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return plistFromData(file.readAll()).toDictionary();
}

TEST(CLVTextAreaArchive, everyKeyComesBackThroughAnArchiveStore)
{
    CLVTextArea area;
    area.setCLVContents(archiveTestText(QStringLiteral("stored text")));
    area.setFlowAround(true);
    area.setAllowTextLink(true);
    area.setTextVerticalAlignment(kTextVerticalAlignmentBottom);
    area.setRotateRadiansText(0.5);
    // Widths close to 3 and paddings close to 5 are left out of the dictionary, so 4.5 and 7.25
    // are far enough away to be written.
    area.setTextFontStrokeWidth(4.5);
    area.setLineFragmentPadding(7.25);
    area.setTabsOnScreen(true);
    area.setCombinedTransforms(AffineTransform{1, 0.5, 0, 2, 3, 4});
    area.setContainingGraphicTagString(QStringLiteral("42"));
    CLVRangeArray highlights;
    // Ranges are a start and a length. {1, 3} ends at 4 and {0, 2} at 2, both inside the 11
    // characters, so clipping on reading leaves them alone.
    highlights.addRange({1, 3});
    area.setHighlightRanges(highlights);
    CLVRangeArray overlines;
    overlines.addRange({0, 2});
    area.setOverlines(overlines);
    auto dash = std::make_shared<CLVMutableDashPattern>();
    dash->setDash(true);
    dash->setCountDash(2);
    dash->setPatternDash({4, 2});
    area.setDashPattern(dash);

    CLVArchiveStore store;
    // The store has to be in place before writing: the dash pattern goes into it and the
    // dictionary keeps a string index. The reading area gets the same store, or that index would
    // lead nowhere.
    area.setArchiveStoreRef(&store);
    const PlistDictionary written = area.propertyListRepresentation();
    EXPECT_FALSE(written.contains(QStringLiteral("KeyedText")));

    CLVTextArea read;
    read.setArchiveStoreRef(&store);
    read.loadPropertyListRepresentation(written);
    EXPECT_EQ(read.clvContents(), QStringLiteral("stored text"));
    EXPECT_TRUE(read.flowAround());
    EXPECT_TRUE(read.allowTextLink());
    EXPECT_EQ(read.textVerticalAlignment(), kTextVerticalAlignmentBottom);
    EXPECT_NEAR(read.rotateRadiansText(), 0.5, 1e-12);
    EXPECT_EQ(read.textFontStrokeWidth(), 4.5);
    EXPECT_EQ(read.lineFragmentPadding(), 7.25);
    EXPECT_TRUE(read.tabsOnScreen());
    EXPECT_EQ(read.combinedTransforms(), (AffineTransform{1, 0.5, 0, 2, 3, 4}));
    EXPECT_EQ(read.containingGraphicTagString(), QStringLiteral("42"));
    EXPECT_EQ(read.highlightRanges(), highlights);
    EXPECT_EQ(read.overlines(), overlines);
    ASSERT_TRUE(read.dashPattern());
    EXPECT_TRUE(read.dashPattern()->dash());
    EXPECT_EQ(read.dashPattern()->countDash(), 2);
    EXPECT_TRUE(written.value(QStringLiteral("DashPatternText")).isString());  // the store's index
    EXPECT_EQ(written.value(QStringLiteral("Containing CLVGraphic")).toString(), QStringLiteral("42"));
}

// A highlight behind some characters and the ligature choices of the Text menu are stored with
// the characters and come back on reading, with and without an archive store.
TEST(CLVTextAreaArchive, highlightsAndLigaturesComeBackWithTheirCharacters)
{
    auto highlighted = std::make_shared<TextRunAttributes>();
    highlighted->font = test::dejaVuSans(12);
    highlighted->backColor = Color::srgb(1, 1, 0, 1);
    highlighted->ligature = 0;
    // Starts as a copy, so the two runs differ just in background and ligature, and the font can't
    // be what keeps them apart.
    auto all = std::make_shared<TextRunAttributes>(*highlighted);
    all->backColor.reset();
    all->ligature = 2;
    for (bool withStore : {false, true}) {
        SCOPED_TRACE(withStore ? "with a store" : "in place");
        CLVTextArea area;
        // Six characters cover "office" and five cover " file" with its leading space, 11 in all,
        // so the runs meet without a gap.
        area.setCLVContents({QStringLiteral("office file"), {{0, 6, highlighted}, {6, 5, all}}});
        CLVArchiveStore store;
        if (withStore)
            area.setArchiveStoreRef(&store);
        CLVTextArea read;
        if (withStore)
            read.setArchiveStoreRef(&store);
        read.loadPropertyListRepresentation(area.propertyListRepresentation());
        const AttributedText &text = read.clvAttributedContents();
        // Asserted before the runs are indexed, as runs[1] would be out of range had they come
        // back merged.
        ASSERT_EQ(text.runs.size(), 2u);
        EXPECT_EQ(text.runs[0].length, 6);
        EXPECT_EQ(text.runs[0].attributes->backColor, Color::srgb(1, 1, 0, 1));
        EXPECT_EQ(text.runs[0].attributes->ligature, 0);
        // A run without a background must come back without one, not with the colour of the run
        // before it.
        EXPECT_FALSE(text.runs[1].attributes->backColor);
        EXPECT_EQ(text.runs[1].attributes->ligature, 2);
    }
}

TEST(CLVTextAreaArchive, settingsAreWrittenOnlyBeyondTheirThresholds)
{
    struct Row {
        const char *name;
        // A plain function pointer is enough because the rows' lambdas capture nothing.
        void (*change)(CLVTextArea &);
        QStringList keys;
    };
    // The rows stand on both sides of each limit. Rotation is left out at 0.01 and written at
    // 0.02; padding is left out 0.04 away from 5 and written 0.06 away; stroke width is left out
    // at 3.04 and written at 2.9, so distance below 3 counts as well.
    const Row rows[] = {
        {"defaults", [](CLVTextArea &) {}, {"AttributedText"}},
        {"rotation 0.01", [](CLVTextArea &a) { a.setRotateRadiansText(0.01); }, {"AttributedText"}},
        {"rotation 0.02", [](CLVTextArea &a) { a.setRotateRadiansText(0.02); }, {"AttributedText", "RotateRadiansText"}},
        {"padding 5.04", [](CLVTextArea &a) { a.setLineFragmentPadding(5.04); }, {"AttributedText"}},
        {"padding 5.06", [](CLVTextArea &a) { a.setLineFragmentPadding(5.06); },
         {"AttributedText", "LineFragmentPadding"}},
        {"stroke width 3.04", [](CLVTextArea &a) { a.setTextFontStrokeWidth(3.04); }, {"AttributedText"}},
        {"stroke width 2.9", [](CLVTextArea &a) { a.setTextFontStrokeWidth(2.9); },
         {"AttributedText", "TextFontStrokeWidth"}},
        {"alignment center", [](CLVTextArea &a) { a.setTextVerticalAlignment(1); },
         {"AttributedText", "VerticalAlignment"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTextArea area;
        // Each row starts from a padding of exactly 5, set before the row's change so that the
        // padding rows can override it.
        area.setLineFragmentPadding(5);
        area.setCLVContents(archiveTestText(QStringLiteral("abc")));
        row.change(area);
        EXPECT_EQ(textAreaKeys(area), row.keys);
    }
    CLVTextArea padded;
    padded.setLineFragmentPadding(5.06);
    // The padding is stored as short decimal text, without the trailing digits a double such as
    // 5.06 could bring along.
    EXPECT_EQ(padded.propertyListRepresentation().value(QStringLiteral("LineFragmentPadding")).toString(),
              QStringLiteral("5.06"));
}

TEST(CLVTextAreaArchive, readingNamesAndMissingKeys)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("VerticalAlignment"), PlistValue::string(QStringLiteral("Middle")));
    stored.insert(QStringLiteral("FlowAround"), PlistValue::string(QStringLiteral("yes")));
    CLVTextArea area;
    // Switched on first, so that the later check can tell a missing key that leaves the value
    // alone from one that resets it.
    area.setTabsOnScreen(true);
    area.loadPropertyListRepresentation(stored);
    EXPECT_EQ(area.textVerticalAlignment(), kTextVerticalAlignmentCenter);
    EXPECT_FALSE(area.flowAround());  // only "YES" switches it on
    EXPECT_TRUE(area.tabsOnScreen());  // missing: unchanged
    // The same area reads the dictionary again, now with the key present, and "NO" switches the
    // setting off.
    stored.insert(QStringLiteral("TabsOnScreen"), PlistValue::string(QStringLiteral("NO")));
    area.loadPropertyListRepresentation(stored);
    EXPECT_FALSE(area.tabsOnScreen());
}

TEST(CLVTextAreaArchive, undecodableKeyedTextIsShownAsAWarningAndWrittenBackUnchanged)
{
    // The explicit length counts the 18 characters of the literal and its terminating zero. The
    // \x02 escape ends before the g, which is no hex digit.
    const QByteArray bytes("bplist00\xd4\x01\x02garbage", 19);
    PlistDictionary stored;
    stored.insert(QStringLiteral("KeyedText"), PlistValue::data(bytes));
    CLVTextArea area;
    area.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(area.clvContents().startsWith(QStringLiteral("Warning, text data from older technology archive")));
    // The warning is set slanted, which marks it as a notice and not the user's own text.
    EXPECT_NEAR(area.clvAttributedContents().runs.front().attributes->obliqueness, 0.3, 1e-12);
    const PlistDictionary written = area.propertyListRepresentation();
    // The warning is for display: writing must give back the original bytes and no AttributedText,
    // or saving would replace the stored text with the warning.
    EXPECT_EQ(written.value(QStringLiteral("KeyedText")).toData(), bytes);
    EXPECT_FALSE(written.contains(QStringLiteral("AttributedText")));
}

TEST(CLVTextAreaArchive, hostileNumbersReadAsTheirDefaults)
{
    CLVTextArea area;
    area.loadPropertyListRepresentation(fixtureDictionary("text-area-hostile-numbers.plist"));
    // The characters are still read, so a number that is refused does not stop the rest of the
    // dictionary from loading.
    EXPECT_EQ(area.clvContents(), QStringLiteral("abc"));
    EXPECT_EQ(area.rotateRadiansText(), 0);
    EXPECT_EQ(area.textFontStrokeWidth(), 3);
    EXPECT_EQ(area.lineFragmentPadding(), 5);
    EXPECT_EQ(area.hiddenBounds(), (Rect{10, 10, 100, 40}));
}

TEST(CLVTextAreaArchive, rangesPastTheTextAreClippedAndTheRotationNormalised)
{
    CLVTextArea area;
    area.loadPropertyListRepresentation(fixtureDictionary("text-area-ranges-past-text.plist"));
    // Checked before the arrow operators below, since an area may have no highlight ranges at all.
    ASSERT_TRUE(area.highlightRanges());
    ASSERT_EQ(area.highlightRanges()->count(), 1);
    EXPECT_EQ(area.highlightRanges()->rangeAtIndex(0), (CLVRange{3, 2}));
    ASSERT_TRUE(area.overlines());
    ASSERT_EQ(area.overlines()->count(), 1);
    EXPECT_EQ(area.overlines()->rangeAtIndex(0), (CLVRange{1, 2}));
    EXPECT_NEAR(area.rotateRadiansText(), 1.5 * std::numbers::pi, 1e-9);

    // Later contents clip them again.
    area.setCLVContents(archiveTestText(QStringLiteral("ab")));
    // With two characters left, the highlight {3, 2} starts past the end and is removed, leaving
    // an empty array. The overline {1, 2} ended at 3 and is cut at 2, which leaves {1, 1}.
    EXPECT_EQ(area.highlightRanges()->count(), 0);
    EXPECT_EQ(area.overlines()->rangeAtIndex(0), (CLVRange{1, 1}));
}

TEST(CLVTextAreaArchive, storedClassNamesMakeTextAreas)
{
    // The class names must be registered before a graphic is made from a stored name.
    registerTextGraphicClasses();
    for (const char *name : {kCLVTextAreaClassName, kCLVCenterTextClassName}) {
        SCOPED_TRACE(name);
        PlistDictionary stored;
        stored.insert(archiveKey(kGraphicClassKey), PlistValue::string(archiveKey(name)));
        PlistDictionary text;
        text.insert(QStringLiteral("String"), PlistValue::string(QStringLiteral("hi")));
        stored.insert(QStringLiteral("AttributedText"), PlistValue(text));
        const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
        // Both names yield the same C++ type; the cast gives null if the factory made another
        // graphic or none.
        const auto *area = dynamic_cast<CLVTextArea *>(graphic.get());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->clvContents(), QStringLiteral("hi"));
        // What the stored name decides is the centre text flag, expected on for the centre class
        // name and off for the other.
        EXPECT_EQ(area->isCenterText(), QString::fromLatin1(name) == QLatin1String(kCLVCenterTextClassName));
    }
}

} // namespace
} // namespace velloran
