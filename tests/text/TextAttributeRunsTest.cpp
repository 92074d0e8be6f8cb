/*
 * Exercises the functions that read and change text attributes over a range of characters, and the
 * conversions of single fonts. Most tests build styled runs, put them in a TextStorage, call one
 * function with a location and a length, and read the attributes back by character index. Queries
 * take the attributed text, while the functions that change it take the storage and split runs
 * where the range cuts them. The family change also takes the text services, through which it
 * gives its warning. Many expected values follow from the faces of the installed DejaVu families.
 */
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/layout/TextStorage.h"

#include "TextAttributeFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::dejaVuSans;
using test::textAttributesAt;

// Reading and writing over the same range, characters 2 to 5, which covers the end of one run and
// the start of the next.
TEST(TextAttributeRuns, runListIsCutToTheRangeAndWritersLeaveOutsideRunsAlone)
{
    TextStorage storage(dejaVuRuns({{"abcd", 12, {}}, {"efgh", 14, {}}, {"ijkl", 16, {}}}));
    // The runs cover 0-3, 4-7 and 8-11. Cut to 2-5 they give {2, 2} and {4, 2}, and the third run
    // drops out.
    const std::vector<TextAttributeRun> runs = attributeRunsInRange(storage.attributedText(), 2, 4);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].range, (CLVRange{2, 2}));
    EXPECT_EQ(runs[1].range, (CLVRange{4, 2}));

    setKernInRange(2, 4, storage, -0.25);
    const AttributedText &text = storage.attributedText();
    // Characters 1 and 6 are the nearest neighbours outside the range, in the same runs as
    // characters that do change, so both runs must have been split.
    EXPECT_FALSE(textKern(textAttributesAt(text, 1)));
    EXPECT_EQ(textKern(textAttributesAt(text, 2)), -0.25);
    EXPECT_EQ(textKern(textAttributesAt(text, 5)), -0.25);
    EXPECT_FALSE(textKern(textAttributesAt(text, 6)));
    // Each run keeps its own font under the new kern.
    EXPECT_EQ(textAttributesAt(text, 5).font->pointSizeF(), 14);

    // A location of kNotFound and a length of 0 both mean nothing to do and give an empty list,
    // not an error.
    EXPECT_TRUE(attributeRunsInRange(text, kNotFound, 3).empty());
    EXPECT_TRUE(attributeRunsInRange(text, 0, 0).empty());
}

TEST(TextAttributeRuns, runsAreSplitAtTheEdgesOfRanges)
{
    const AttributedText text = dejaVuRuns({{"abcd", 12, {}}, {"efgh", 14, {}}});
    CLVRangeArray ranges;
    ranges.addRange({1, 2});
    // Reaches from 5 to 10, past the end of the eight characters.
    ranges.addRange({5, 5});
    // Drops the attributes so that the ranges can be compared alone.
    const auto locations = [](const std::vector<TextAttributeRun> &runs) {
        std::vector<CLVRange> found;
        for (const TextAttributeRun &run : runs)
            found.push_back(run.range);
        return found;
    };
    // The ranges cut at 1, 3 and 5 and the change of font cuts at 4. The edge at 10 lies past the
    // text and adds nothing, so the last piece is {5, 3}.
    EXPECT_EQ(locations(attributeRunsSplitAtRanges({0, 8}, text, ranges)),
              (std::vector<CLVRange>{{0, 1}, {1, 2}, {3, 1}, {4, 1}, {5, 3}}));
    // Edges outside the range asked for cut nothing; the runs keep their attributes.
    const std::vector<TextAttributeRun> inner = attributeRunsSplitAtRanges({4, 4}, text, ranges);
    // Characters 4 to 7 hold one edge, at 5, so the edges at 1 and 3 play no part.
    EXPECT_EQ(locations(inner), (std::vector<CLVRange>{{4, 1}, {5, 3}}));
    EXPECT_EQ(inner[1].attributes->font->pointSizeF(), 14);
    // With no ranges to cut at, the result is the plain list of runs.
    EXPECT_EQ(locations(attributeRunsSplitAtRanges({0, 8}, text, CLVRangeArray())),
              locations(rangesForAttributedString({0, 8}, text)));
}

TEST(TextAttributeRuns, kernBelowTheFieldThresholdIsRemoved)
{
    TextStorage storage(dejaVuRuns({{"abcd", 12, [](TextRunAttributes &a) { setTextKern(a, 1.0); }}}));
    // A kern this small counts as none: the attribute is taken away, so neither 0.004 nor the
    // earlier 1.0 is left. The -0.25 set in the first test is large enough to be kept.
    setKernInRange(0, 4, storage, 0.004);
    EXPECT_FALSE(textKern(textAttributesAt(storage.attributedText(), 0)));
}

TEST(TextAttributeRuns, styleMaskKeepsTheBitsOutsideTheMask)
{
    // The bits under the mask are replaced by those of the value and the others stay. With 0x0201
    // and a value of 0, the line bit goes and 0x0200 remains. In 9 set to 1 the old bits must be
    // cleared first, since joining them would give 9 again.
    struct MaskRow {
        const char *name;
        std::int64_t old, value, mask, expected;
    };
    const MaskRow rows[] = {
        {"line removed, dash pattern kept", 0x0201, 0, kTextLineStyleMask, 0x0200},
        {"single over double", 9, 1, kTextLineStyleMask, 1},
        {"pattern set under a line", 1, 0x0300, kTextLinePatternMask, 0x0301},
        {"by word independent of the line", 2, kTextLineByWordBit, kTextLineByWordBit, 2 | kTextLineByWordBit},
        {"no line and nothing to set stays none", 0, 0, kTextLineStyleMask, 0},
    };
    for (const MaskRow &row : rows) {
        SCOPED_TRACE(row.name);
        TextStorage storage(dejaVuRuns({{"abc", 12, [&](TextRunAttributes &a) { a.underline = row.old; }}}));
        // Kept so the pointers can be compared afterwards, which shows that a run was not replaced
        // by an equal copy.
        const std::shared_ptr<const TextRunAttributes> before = storage.attributesAtIndex(0);
        applyStyleMaskInRange(row.value, row.mask, 0, 3, storage, QString::fromLatin1(kUnderlineStyleAttributeName));
        EXPECT_EQ(storage.attributesAtIndex(0)->underline, row.expected);
        if (row.old == 0 && row.expected == 0) {
            EXPECT_EQ(storage.attributesAtIndex(0), before) << "a run without the attribute is left untouched";
        }
    }
}

// Each run turns on its own state: 0.35 becomes 0 and the upright run becomes slanted, so a mixed
// range stays mixed.
TEST(TextAttributeRuns, obliqueToggleWorksRunByRun)
{
    TextStorage storage(dejaVuRuns({{"ab", 12, [](TextRunAttributes &a) { a.obliqueness = 0.35; }}, {"cd", 12, {}}}));
    toggleObliqueInRange(0, 4, storage);
    EXPECT_EQ(storage.attributesAtIndex(0)->obliqueness, 0);
    EXPECT_EQ(storage.attributesAtIndex(2)->obliqueness, kToggledObliqueness);
}

// Unlike the oblique toggle, the state of the first run sets the direction for the whole range, so
// mixed runs end up alike.
TEST(TextAttributeRuns, theFirstRunDecidesTheTraitToggle)
{
    {
        SCOPED_TRACE("bold then plain: bold removed from both");
        TextStorage storage(dejaVuRuns({{"ab", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}, {"cd", 12, {}}}));
        toggleFontTraitInRange(kTextFontTraitBold, 0, 4, storage);
        EXPECT_FALSE(textFontTraits(*storage.attributesAtIndex(0)->font) & kTextFontTraitBold);
        EXPECT_FALSE(textFontTraits(*storage.attributesAtIndex(2)->font) & kTextFontTraitBold);
    }
    {
        SCOPED_TRACE("plain then bold: bold added to both");
        TextStorage storage(dejaVuRuns({{"ab", 12, {}}, {"cd", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}}));
        toggleFontTraitInRange(kTextFontTraitBold, 0, 4, storage);
        EXPECT_TRUE(textFontTraits(*storage.attributesAtIndex(0)->font) & kTextFontTraitBold);
        EXPECT_TRUE(textFontTraits(*storage.attributesAtIndex(2)->font) & kTextFontTraitBold);
    }
}

TEST(TextAttributeRuns, sizeFunctionsComputeSizesAndReportGrowth)
{
    // The change returns whether the text grew, which a caller can tell apart from merely having
    // changed.
    struct SizeRow {
        const char *name;
        double oldSize;
        std::function<bool(TextStorage &)> change;
        double expectedSize;
        bool expectedGrew;
    };
    // Steps drop the fraction and scaling rounds: 12.5 + 1 gives 13, but 9 x 1.5 = 13.5 gives 14.
    // Both stop at 1, so 3 - 5 and 12 x 0.03 = 0.36 end there. Setting a size keeps its fraction,
    // and 12.2 to 12.4 counts as growth although both are 12 in whole points.
    const SizeRow rows[] = {
        {"step +1 from 12.5", 12.5, [](TextStorage &s) { return stepFontSizeInRange(1, 0, 3, s); }, 13, true},
        {"step -1 from 12.5", 12.5, [](TextStorage &s) { return stepFontSizeInRange(-1, 0, 3, s); }, 11, false},
        {"step -1 from 1 stays at 1", 1, [](TextStorage &s) { return stepFontSizeInRange(-1, 0, 3, s); }, 1, false},
        {"step -5 from 3 stops at 1", 3, [](TextStorage &s) { return stepFontSizeInRange(-5, 0, 3, s); }, 1, false},
        {"scale 1.5 rounded from 9", 9, [](TextStorage &s) { return scaleFontSizeInRange(0, 3, s, true, 1.5); }, 14, true},
        {"scale 0.03 of 12 stops at 1", 12, [](TextStorage &s) { return scaleFontSizeInRange(0, 3, s, true, 0.03); }, 1, false},
        {"set 12.4 over 12.2 grows past the whole points", 12.2, [](TextStorage &s) { return setFontSizeInRange(0, 3, s, 12.4); }, 12.4, true},
        {"set 11 over 12", 12, [](TextStorage &s) { return setFontSizeInRange(0, 3, s, 11); }, 11, false},
    };
    for (const SizeRow &row : rows) {
        SCOPED_TRACE(row.name);
        TextStorage storage(dejaVuRuns({{"abc", row.oldSize, {}}}));
        // The change runs inside this check, so the size has to be read after it.
        EXPECT_EQ(row.change(storage), row.expectedGrew);
        EXPECT_DOUBLE_EQ(storage.attributesAtIndex(0)->font->pointSizeF(), row.expectedSize);
    }
}

TEST(TextAttributeRuns, aRunWithoutAFontTakesTheFallBack)
{
    // Built by hand because dejaVuRuns gives every run a font.
    AttributedText text{QStringLiteral("ab"), {TextRun{0, 2, std::make_shared<TextRunAttributes>()}}};
    TextStorage storage(text);
    // The step starts from the fallback size, and growth is measured against it as well, so the
    // result is true.
    EXPECT_TRUE(stepFontSizeInRange(2, 0, 2, storage));
    ASSERT_TRUE(storage.attributesAtIndex(0)->font);
    EXPECT_EQ(storage.attributesAtIndex(0)->font->pointSizeF(), kTextFallbackFontSize + 2);
}

TEST(TextAttributeRuns, queriesReadTheFirstRunAndTheFontDatabase)
{
    const AttributedText text = dejaVuRuns({
        {"ab", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); a.underline = 9; a.strike = 1; }},
        {"cd", 12, [](TextRunAttributes &a) { a.obliqueness = 0.2; }},
    });
    // Characters 1 and 2 lie in different runs. The styles come from the first, 9 and 1, though
    // the second has neither.
    const UnderlineStrikeStyles styles = underlineStrikeStylesInRange(text, 1, 2);
    EXPECT_TRUE(styles.found);
    EXPECT_EQ(styles.underline, 9);
    EXPECT_EQ(styles.strike, 1);
    // The found flag tells an empty range from text that has no underline or strike.
    EXPECT_FALSE(underlineStrikeStylesInRange(text, 1, 0).found);

    const FontTraits states = fontTraitStatesInRange(text, 0, 4);
    EXPECT_TRUE(states.acceptsBold);
    EXPECT_TRUE(states.acceptsItalic);
    EXPECT_TRUE(states.isBold);
    EXPECT_FALSE(states.isItalic);
    // The second run is slanted by 0.2, but the bold DejaVu Sans of the first can already change
    // both traits, so the second is not looked at.
    EXPECT_FALSE(states.isOblique) << "the walk stops once both traits can change, at the first run";

    const FontTraits none = fontTraitStatesInRange(text, kNotFound, 4);
    EXPECT_FALSE(none.acceptsBold || none.isBold);
}

// The conversions return an empty optional when there is nothing to change or no face to change
// to, so a caller must test the result before using it.
TEST(TextFontManager, conversionsFollowTheStylesTheFamilyHas)
{
    const QFont regular = dejaVuSans(12);
    const std::optional<QFont> bold = convertFontToHaveTrait(regular, kTextFontTraitBold);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->weight(), QFont::Bold);
    const std::optional<QFont> oblique = convertFontToHaveTrait(regular, kTextFontTraitItalic);
    ASSERT_TRUE(oblique);
    EXPECT_TRUE(oblique->italic());
    EXPECT_FALSE(convertFontToHaveTrait(*bold, kTextFontTraitBold)) << "already bold";

    // DejaVu Sans runs ExtraLight, Book, Bold: Bold is the heaviest.
    EXPECT_FALSE(convertWeightOfFont(*bold, true));
    // With no face between Book and Bold, one step up lands on Bold, and one step down lands on
    // ExtraLight.
    EXPECT_EQ(convertWeightOfFont(regular, true)->weight(), QFont::Bold);
    EXPECT_EQ(convertWeightOfFont(regular, false)->weight(), QFont::ExtraLight);
    // These numbers are on the font manager's own scale and are not QFont weights.
    EXPECT_EQ(weightOfFont(regular), 5);
    EXPECT_EQ(weightOfFont(*bold), 9);

    // The weight and the size are carried over to the new family.
    const std::optional<QFont> serif = convertFontToFamily(*bold, QStringLiteral("DejaVu Serif"));
    ASSERT_TRUE(serif);
    EXPECT_EQ(serif->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(serif->weight(), QFont::Bold);
    EXPECT_EQ(serif->pointSizeF(), 12);
    // An unknown family gives no font, where a QFont made from the name would be matched to a
    // substitute.
    EXPECT_FALSE(convertFontToFamily(regular, QStringLiteral("No Such Family Anywhere")));
    // A size of 0 is refused, and 12 is the size the font already has; both come back empty.
    EXPECT_FALSE(convertFontToSize(regular, 0));
    EXPECT_FALSE(convertFontToSize(regular, 12));
}

TEST(TextAttributeRuns, familyChangeLeavesCharactersTheNewFontLacks)
{
    test::FakeTextServices fakes;
    const TextServices services = fakes.services();
    // Refers to the recorder inside fakes, so it shows what the functions report through the
    // services.
    test::RecordingTextAlerts &alerts = fakes.alerts;
    // DejaVu Sans Mono has no glyph for this CJK character; DejaVu Sans Mono covers the letters.
    TextStorage storage(dejaVuRuns({{QStringLiteral("a\u4E00b"), 12, {}}}));
    // The text is three UTF-16 units, so the CJK character is index 1 and the run has to split
    // into three, with the middle one keeping its old font.
    setFontFamilyInRange(QStringLiteral("DejaVu Sans Mono"), 0, 3, storage, services);
    EXPECT_EQ(storage.attributesAtIndex(0)->font->family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(storage.attributesAtIndex(1)->font->family(), test::dejaVuSansFamily());
    EXPECT_EQ(storage.attributesAtIndex(2)->font->family(), QStringLiteral("DejaVu Sans Mono"));
    // One warning for the whole call.
    EXPECT_EQ(alerts.warnings, QStringList{QString::fromLatin1(kSomeCharactersUnchangedTitle)});

    // Cleared so that the last check sees only what the second change reports.
    alerts.warnings.clear();
    TextStorage covered(dejaVuRuns({{"ab", 12, {}}, {"cd", 14, {}}}));
    setFontFamilyInRange(QStringLiteral("DejaVu Serif"), 0, 4, covered, services);
    EXPECT_EQ(covered.attributesAtIndex(3)->font->family(), QStringLiteral("DejaVu Serif"));
    // The second run keeps its 14 points, so the family is changed run by run and the first run's
    // font is not spread over the range.
    EXPECT_EQ(covered.attributesAtIndex(3)->font->pointSizeF(), 14);
    EXPECT_TRUE(alerts.warnings.isEmpty());
}

} // namespace
} // namespace velloran
