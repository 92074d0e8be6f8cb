// The application's text style in the user defaults and the older entry folded into it, the
// style's trait toggles through the font database, the range edits added for the text
// commands, a family the system lacks written back as read, and a text area's styled text.
#include "attributes/CLVShadow.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/TextCommandTraits.h"
#include "platform/UserDefaults.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/fonts/TextFontCoverage.h"
#include "text/layout/TextStorage.h"

#include "TextAttributeFixtures.h"
#include "support/FakeTextServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::dejaVuSans;
using test::textAttributesAt;

// Checks how text styles are stored, toggled, edited by range and archived. The application style
// cases record a style through a scope with defaults of its own and read it back, also from a
// second defaults object on the same domain. The range cases share a text of three runs and look
// up attributes at single positions on both sides of a range's ends, to show that edits stop
// there. The last cases follow a font the system lacks from a stored run through editing to the
// written run, and take a copy of a text area's contents.
QString statesKey()
{
    return QStringLiteral("ApplicationStates.Calvorn");
}

// This name is used at two levels. Inside the application states dictionary it holds the current
// style; at the top level of the defaults it is the older entry, which is folded into the style
// and then removed.
QString styleKey()
{
    return QStringLiteral("DefaultTextStyle.Calvorn");
}

// Each case starts from defaults of its own with nothing stored.
struct ApplicationStyleScope : test::FakeApplicationTextStyle {
    ApplicationStyleScope() : FakeApplicationTextStyle(QStringLiteral("NewTextStyleTest")) {}
};

TEST(ApplicationTextStyle, isKeptInTheApplicationStatesAcrossARestart)
{
    ApplicationStyleScope scope;
    CLVMutableTextStyle style;
    // The point size and the font for new text are separate values: setting a 14 point font
    // afterwards leaves the 18 alone, and both must come back.
    style.setFontPointSize(18);
    style.applyUnderlineOrStrike(0x0201, 0xFFFF, QStringLiteral("NSUnderline"));
    QFont font = dejaVuSans(14);
    style.setFontForNew(font);
    scope.textStyle.record(style.immutableCopy());

    // Another process reading the same settings file.
    UserDefaults restarted(scope.defaults.domain());
    // The style has to be found one level down, inside the states dictionary, and as a plain
    // dictionary from which a style can be built.
    const PlistValue stored = restarted.dictionaryValue(statesKey()).value(styleKey());
    ASSERT_TRUE(stored.isDictionary());
    const CLVTextStyle read(stored.toDictionary());
    EXPECT_EQ(read.fontPointSize(), 18);
    EXPECT_EQ(read.underlineBits(), 0x0201u);
    EXPECT_EQ(read.fontForNu()->family(), "DejaVu Sans");
    EXPECT_EQ(read.fontForNu()->pointSizeF(), 14);
    // Nothing may be left at the top level, because an entry there would be taken for an older one
    // and folded in at a later read.
    EXPECT_TRUE(restarted.value(styleKey()).isNone());
    EXPECT_TRUE(*scope.textStyle.style() == read);
    // A new style object on the second defaults stands for the next start of the program and must
    // arrive at the same style.
    EXPECT_TRUE(*ApplicationTextStyle(restarted).style() == read);
    // A program without an application style sees the factory one.
    EXPECT_TRUE(*applicationTextStyleOf(nullptr) == CLVTextStyle());
}

TEST(ApplicationTextStyle, anOlderEntryIsReadIntoItOnceAndRemoved)
{
    ApplicationStyleScope scope;
    CLVMutableTextStyle base;
    base.setFontForNew(dejaVuSans(12));
    // A style is recorded first, so that the older entry is folded into an existing one. The font
    // family checked further down shows that the fold changes traits and keeps the rest.
    scope.textStyle.record(base.immutableCopy());
    PlistDictionary older;
    older.insert(QStringLiteral("Bold"), PlistValue::boolean(true));
    older.insert(QStringLiteral("Oblique"), PlistValue::boolean(true));
    older.insert(QStringLiteral("UnderlineStyle"), PlistValue::integer(2));
    older.insert(QStringLiteral("StrikethroughStyle"), PlistValue::integer(0x201));
    scope.defaults.setValue(styleKey(), PlistValue(older));

    // Asking for the traits is what triggers the fold; the removal of the older entry is checked
    // just after.
    const NewTextStyle folded = scope.textStyle.traits();
    EXPECT_TRUE(folded.bold);
    // Oblique and italic are held apart: the older entry's oblique does not turn italic on.
    EXPECT_FALSE(folded.italic);
    EXPECT_TRUE(folded.oblique);
    EXPECT_EQ(folded.underline, 2);
    EXPECT_EQ(folded.strike, 0x201);
    EXPECT_TRUE(scope.defaults.value(styleKey()).isNone());
    EXPECT_EQ(scope.textStyle.style()->fontForNu()->family(), "DejaVu Sans");

    // Once only: a change made afterwards stays.
    NewTextStyle plain = folded;
    plain.bold = false;
    plain.underline = 0;
    // If the older entry were still there, the next read would bring back its bold and its
    // underline of 2. The oblique trait, left alone in the change, has to stay.
    scope.textStyle.changeTraits(plain);
    EXPECT_FALSE(scope.textStyle.traits().bold);
    EXPECT_EQ(scope.textStyle.traits().underline, 0);
    EXPECT_TRUE(scope.textStyle.traits().oblique);
}

TEST(ApplicationTextStyle, traitsComeFromTheFontDatabase)
{
    CLVMutableTextStyle style;
    style.setFontForNew(dejaVuSans(12));
    FontTraits traits = checkTextStyleTraits(style);
    EXPECT_TRUE(traits.acceptsBold);
    EXPECT_FALSE(traits.isBold);
    EXPECT_FALSE(traits.isOblique);
    EXPECT_FALSE(traits.acceptsOverline);
    // The call is a toggle, so the second one below returns to the regular face. The family must
    // hold through it.
    boldTextFont(style);
    EXPECT_TRUE(checkTextStyleTraits(style).isBold);
    EXPECT_EQ(style.fontForNu()->family(), "DejaVu Sans");
    boldTextFont(style);
    EXPECT_FALSE(checkTextStyleTraits(style).isBold);
    style.obliqueTextFont();
    EXPECT_TRUE(checkTextStyleTraits(style).isOblique);
    // The factory family, drawn through a substitute, takes the trait as a request.
    CLVMutableTextStyle factory;
    italicTextFont(factory);
    // The font object answers with the family that was asked for, not with the substitute it is
    // drawn in, so the name stays although bold and italic faces of it may not be installed.
    EXPECT_EQ(factory.fontForNu()->family(), "Avenir");
    EXPECT_TRUE(checkTextStyleTraits(factory).isItalic);
}

// Three runs: "abcd" 12 pt, "efgh" 14 pt with a grey background, "ijkl" 16 pt.
TextStorage threeRuns()
{
    // The runs cover positions 0 to 3, 4 to 7 and 8 to 11, so the grey lies on 4 to 7. The range
    // cases count on these edges.
    return TextStorage(dejaVuRuns({{"abcd", 12, {}},
                                   {"efgh", 14, [](TextRunAttributes &a) { a.backColor = Color::gray(0.5); }},
                                   {"ijkl", 16, {}}}));
}

TEST(TextAttributeRangeEdits, writersChangeTheRangeAndLeaveTheRunsOutsideAlone)
{
    TextStorage storage = threeRuns();
    // The arguments are a start and a length. Positions 2 to 5 begin without a background and give
    // false, although 4 and 5 are grey; positions 5 to 8 begin on grey and give true, although 8
    // is not. An empty range gives false even on a grey character.
    EXPECT_FALSE(hasBackgroundColorInRange(storage.attributedText(), 2, 4));
    EXPECT_TRUE(hasBackgroundColorInRange(storage.attributedText(), 5, 4));
    EXPECT_FALSE(hasBackgroundColorInRange(storage.attributedText(), 5, 0));
    EXPECT_FALSE(hasShadowAttribute(storage.attributedText()));

    // Positions 2 to 5 straddle the first two runs, so the edit has to split both and keep what
    // else each part carries, such as the 14 points at position 5.
    setAttributeInRange(Color::gray(0.1), u"NSColor", 2, 4, storage);
    setAttributeInRange(0.75, u"NSKern", 2, 4, storage);
    // An empty value removes the attribute: the grey goes from 4 and 5 and stays on 6 and 7.
    setAttributeInRange(std::monostate(), u"NSBackgroundColor", 2, 4, storage);
    // A value of the wrong kind only removes; an unknown name changes nothing.
    setAttributeInRange(Color::gray(0.2), u"NSObliqueness", 0, 12, storage);
    setAttributeInRange(3.0, u"NSNoSuchAttribute", 0, 12, storage);
    const AttributedText &text = storage.attributedText();
    EXPECT_FALSE(textAttributesAt(text, 1).foreColor);
    EXPECT_TRUE(colorsAreEqual(textAttributesAt(text, 2).foreColor, Color::gray(0.1)));
    EXPECT_TRUE(colorsAreEqual(textAttributesAt(text, 5).foreColor, Color::gray(0.1)));
    EXPECT_EQ(textKern(textAttributesAt(text, 5)), 0.75);
    EXPECT_FALSE(textAttributesAt(text, 5).backColor);
    EXPECT_TRUE(textAttributesAt(text, 6).backColor);
    EXPECT_FALSE(textAttributesAt(text, 6).foreColor);
    // Position 8 is in the third run, which the range did not touch.
    EXPECT_FALSE(textKern(textAttributesAt(text, 8)));
    EXPECT_EQ(textAttributesAt(text, 5).font->pointSizeF(), 14);

    setStrokeWidthOfText(storage, -3.0);
    EXPECT_EQ(textAttributesAt(storage.attributedText(), 0).strokeWidth, -3.0);
    EXPECT_EQ(textAttributesAt(storage.attributedText(), 11).strokeWidth, -3.0);
    // No width resets the text to 0, at its last character too.
    setStrokeWidthOfText(storage, std::nullopt);
    EXPECT_EQ(textAttributesAt(storage.attributedText(), 11).strokeWidth, 0);
    TextStorage empty;
    // An empty text must not gain a run, as there is no character for it to cover.
    setStrokeWidthOfText(empty, 3.0);
    EXPECT_TRUE(empty.attributedText().runs.empty());
}

TEST(TextAttributeRangeEdits, theFontPanelsConversionTakesItsFontAndLines)
{
    TextStorage storage = threeRuns();
    QFont chosen = dejaVuSans(20);
    // The underline is set on the font itself, but a run keeps its lines as attributes. The
    // conversion moves it over: the run's font comes out without an underline and the run's
    // underline becomes 1.
    chosen.setUnderline(true);
    // Positions 6 to 9 take in the end of the second run and the start of the third. Their
    // neighbours 5 and 10 keep 14 and 16 points.
    convertAttributesInRange(fontPanelAttributeConversion(chosen), 6, 4, storage);
    const AttributedText &text = storage.attributedText();
    EXPECT_EQ(textAttributesAt(text, 5).font->pointSizeF(), 14);
    EXPECT_EQ(textAttributesAt(text, 5).underline, 0);
    EXPECT_EQ(textAttributesAt(text, 6).font->pointSizeF(), 20);
    EXPECT_FALSE(textAttributesAt(text, 6).font->underline());
    EXPECT_EQ(textAttributesAt(text, 6).underline, 1);
    EXPECT_EQ(textAttributesAt(text, 6).strike, 0);
    // The conversion replaces font and lines but leaves other attributes, here the grey
    // background.
    EXPECT_TRUE(textAttributesAt(text, 7).backColor);
    EXPECT_EQ(textAttributesAt(text, 9).underline, 1);
    EXPECT_EQ(textAttributesAt(text, 10).font->pointSizeF(), 16);
}

TEST(TextAttributeRangeEdits, shadowsAreScaledForABitmap)
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowBlurRadius(1000);
    shadow->setShadowDrop(10);
    shadow->setShadowAngleDegrees(315);
    // This is a separate copy with the same drop and angle, so the two shadows differ in blur
    // alone.
    auto small = std::make_shared<CLVMutableShadow>(*shadow);
    small->setShadowBlurRadius(4);
    AttributedText text = dejaVuRuns({{"ab", 12, [&](TextRunAttributes &a) { a.shadow = shadow; }},
                                      {"cd", 12, {}},
                                      {"ef", 12, [&](TextRunAttributes &a) { a.shadow = small; }}});
    EXPECT_TRUE(hasShadowAttribute(text));
    const Point before = shadow->shadowShift();
    const std::optional<AttributedText> scaled = attributedStringWithScaledShadows(text, 0, 2);
    ASSERT_TRUE(scaled);
    ASSERT_EQ(scaled->runs.size(), 3u);
    EXPECT_EQ(scaled->text, text.text);
    // The blur grows by the scale to the power 0.8, about 1.74 for a scale of 2. A radius of 4
    // becomes about 6.96, while 1000 would pass 1700 and is held at 900.
    EXPECT_EQ(scaled->runs[0].attributes->shadow->shadowBlurRadius(), 900);
    EXPECT_NEAR(scaled->runs[2].attributes->shadow->shadowBlurRadius(), 4 * std::pow(2.0, 0.8), 1e-9);
    // The offset grows with the scale itself, so it doubles.
    EXPECT_NEAR(scaled->runs[0].attributes->shadow->shadowShift().x, before.x * 2, 1e-9);
    EXPECT_NEAR(scaled->runs[0].attributes->shadow->shadowShift().y, before.y * 2, 1e-9);
    // A run without a shadow keeps its attributes object instead of getting a copy.
    EXPECT_EQ(scaled->runs[1].attributes, text.runs[1].attributes);
    // The original keeps its shadows.
    EXPECT_EQ(text.runs[0].attributes->shadow->shadowBlurRadius(), 1000);

    // The flipped flag turns the sign of the vertical offset and leaves the horizontal one.
    const std::optional<AttributedText> flipped = attributedStringWithScaledShadows(text, kShadowRenderFlipped, 2);
    EXPECT_NEAR(flipped->runs[0].attributes->shadow->shadowShift().x, before.x * 2, 1e-9);
    EXPECT_NEAR(flipped->runs[0].attributes->shadow->shadowShift().y, -before.y * 2, 1e-9);
    // Empty text gives no result at all, not an empty one.
    EXPECT_FALSE(attributedStringWithScaledShadows(AttributedText(), 0, 2));
}

TEST(TextAttributeRangeEdits, runListsAndCompliantRangesAreCutToTheText)
{
    TextStorage storage = threeRuns();
    const AttributedText &text = storage.attributedText();
    struct Row {
        const char *name;
        CLVRange range;
        std::vector<CLVRange> expected;
    };
    // Each range is cut at the run edges and at the text's end, 12. Start 3 and length 6 reach
    // position 8, giving one character, the whole second run and one more. In the row with the
    // huge length, start plus length would overflow the index type, so the end must not be found
    // by a plain sum.
    const Row rows[] = {
        {"inside one run", {1, 2}, {{1, 2}}},
        {"across three runs", {3, 6}, {{3, 1}, {4, 4}, {8, 1}}},
        {"past the end", {10, 5}, {{10, 2}}},
        {"a length near the largest index", {6, std::numeric_limits<Index>::max() - 2}, {{6, 2}, {8, 4}}},
        {"starting past the text", {12, 1}, {}},
        {"not found", {kNotFound, 3}, {}},
        {"empty", {4, 0}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CLVRange> ranges;
        for (const TextAttributeRun &run : rangesForAttributedString(row.range, text))
            ranges.push_back(run.range);
        EXPECT_EQ(ranges, row.expected);
    }
    const QString mixed = QStringLiteral("ab\u4e00cd");
    const QFont latin = dejaVuSans(12);
    // Whether the installed font has this character is not fixed, so the split around position 2
    // is checked only where the font lacks it. The Latin ranges below hold either way.
    if (!fontCoversAllCharacters(latin, mixed, {2, 1})) {
        EXPECT_EQ(compliantRanges(latin, mixed, {0, 5}), (std::vector<CLVRange>{{0, 2}, {3, 2}}));
        EXPECT_TRUE(compliantRanges(latin, mixed, {2, 1}).empty());
    }
    EXPECT_EQ(compliantRanges(latin, mixed, {0, 2}), (std::vector<CLVRange>{{0, 2}}));
    // The length of 100 is cut to the two characters left after position 3.
    EXPECT_EQ(compliantRanges(latin, mixed, {3, 100}), (std::vector<CLVRange>{{3, 2}}));
    EXPECT_TRUE(compliantRanges(latin, mixed, {7, 1}).empty());
}

// A run read from a drawing whose font the system lacks.
PlistDictionary storedRunWithFont(const char *name, const char *family)
{
    CLVFont font;
    font.setFontNameCLVFont(QString::fromLatin1(name));
    font.setFontFamilyNameCLVFont(QString::fromLatin1(family));
    font.setFontPointSize(12);
    PlistDictionary run;
    // The font writes its own dictionary, so the test does not repeat the keys the archive uses.
    run.insert(QStringLiteral("Font"), PlistValue(font.propertyListDictionary()));
    return run;
}

PlistDictionary writtenFontOf(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    // A new writer is built from the attributes alone. Names it writes must therefore have
    // travelled with the attributes and not with the object that read them.
    CLVTextAttributes writer(attributes);
    return writer.propertyListRepresentation().toDictionary().value(QStringLiteral("Font")).toDictionary();
}

TEST(ArchivedTextFonts, aFamilyNotInstalledIsWrittenBackAsItWasRead)
{
    CLVTextAttributes read;
    read.loadPropertyListRepresentation(PlistValue(storedRunWithFont("FooSans-Bold", "Foo Sans")));
    const std::shared_ptr<const TextRunAttributes> &attributes = read.nsAttributes();
    ASSERT_TRUE(attributes->font);
    // Drawn in the font the system gave, written with the names the drawing had.
    EXPECT_NE(attributes->font->family(), "Foo Sans");
    const PlistDictionary written = writtenFontOf(attributes);
    EXPECT_EQ(written.value(QStringLiteral("Name")).toString(), "FooSans-Bold");
    EXPECT_EQ(written.value(QStringLiteral("Family")).toString(), "Foo Sans");

    // Through a text storage and a change that leaves the font alone, still the stored names.
    AttributedText text;
    text.text = QStringLiteral("Foo");
    text.runs.push_back({0, 3, attributes});
    TextStorage storage(text);
    // Changing the kern gives the run new attributes, and the stored font names have to be carried
    // into them.
    setKernInRange(0, 3, storage, 1.0);
    EXPECT_EQ(writtenFontOf(storage.attributedText().runs.front().attributes).value(QStringLiteral("Family")).toString(),
              "Foo Sans");
    // A new font is written as itself.
    setFontSizeInRange(0, 3, storage, 20);
    // The attributes are fetched again, since the size change has replaced the run's font and with
    // it the stored names.
    const PlistDictionary resized = writtenFontOf(storage.attributedText().runs.front().attributes);
    EXPECT_NE(resized.value(QStringLiteral("Family")).toString(), "Foo Sans");
}

TEST(CLVTextAreaContents, aCopyOfTheStyledTextAndNoneWithoutText)
{
    CLVTextArea area;
    // A text area that was never given a text answers with nothing, which differs from an empty
    // text.
    EXPECT_FALSE(area.textContents());
    area.setCLVContentsWithAttributedString(dejaVuRuns({{"ab", 12, {}}, {"cd", 14, {}}}));
    const std::optional<AttributedText> contents = area.textContents();
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->text, "abcd");
    EXPECT_EQ(textAttributesAt(*contents, 3).font->pointSizeF(), 14);
}

} // namespace
} // namespace velloran
