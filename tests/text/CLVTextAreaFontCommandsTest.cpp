/*
 * Runs a text area's font commands and checks what they leave in the runs' attributes, the undo
 * manager, the editor and the box. Each test builds an area from run specifications, calls a
 * command on it and reads the result back by character index. One command can take three paths:
 * the whole text when nothing is being edited, the selected characters while editing, or only the
 * typing attributes at an insertion point. The path depends on the editor's state, so editing and
 * selection are set up before the command. The copied font is shared by all areas, and the test
 * that sets it also clears it.
 */
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QObject>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::dejaVuSans;
using test::textAttributesAt;

// The index counts characters across all runs, so index 6 of "Bold" plus " plain" lies in the
// second run. A run without a font counts as not bold, so a false result alone does not prove that
// a font is there.
bool isBoldAt(const CLVTextArea &area, Index index)
{
    const std::optional<QFont> &font = textAttributesAt(area.clvAttributedContents(), index).font;
    return font && (textFontTraits(*font) & kTextFontTraitBold);
}

// An area in a document whose view edits in place, with DejaVu Sans runs.
struct FontCommandsFixture : test::EditingSessionFixture {
    // The base starts with an empty string and the runs are put in afterwards, so the area has its
    // attributed contents before a test calls a command or starts editing.
    explicit FontCommandsFixture(const std::vector<test::TextRunSpec> &runs, Rect bounds = {{100, 100}, {300, 60}})
        : EditingSessionFixture(QString(), bounds)
    {
        area->setCLVContents(dejaVuRuns(runs));
    }
    // Editing has to start first, because the selection belongs to the view's editor. A selection
    // of length 0 is an insertion point, which sends the commands down the typing-attributes path.
    void editWithSelection(CLVRange selection)
    {
        area->startEditingAtPoint(std::nullopt, &view);
        view.editor.setSelectedRange(selection);
    }
};

TEST(CLVTextAreaFontCommands, boldAcrossRunsFollowsTheFirstRunOnEveryPath)
{
    {
        SCOPED_TRACE("not editing: the whole text, one undo step");
        FontCommandsFixture fixture({{"Bold", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}, {" plain", 12, {}}});
        // The first run is bold, so the toggle means "remove bold" for the whole text. The second
        // run was plain already and must not be toggled the other way.
        fixture.area->boldTextFont();
        EXPECT_FALSE(isBoldAt(*fixture.area, 0));
        EXPECT_FALSE(isBoldAt(*fixture.area, 6));
        // Closing the event group completes the step that the command opened, so the single undo
        // below takes back the whole change.
        fixture.document.undoManager().closeEventGroup();
        ASSERT_TRUE(fixture.document.undoManager().undo());
        EXPECT_TRUE(isBoldAt(*fixture.area, 0));
    }
    {
        SCOPED_TRACE("editing a selection: only the selection, selected again");
        FontCommandsFixture fixture({{"plain", 12, {}}, {" bold", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}});
        // Covers characters 2 to 6, "ain b", which crosses from the plain run into the bold one.
        // The first selected character is plain, so the command adds bold, and the "b" that was
        // bold already stays so.
        fixture.editWithSelection({2, 5});
        fixture.area->boldTextFont();
        // Index 1 lies just before the selection and shows that the first run was split rather
        // than changed as a whole.
        EXPECT_FALSE(isBoldAt(*fixture.area, 1));
        EXPECT_TRUE(isBoldAt(*fixture.area, 2));
        EXPECT_TRUE(isBoldAt(*fixture.area, 6));
        EXPECT_TRUE(isBoldAt(*fixture.area, 9));
        // A change of attributes must leave both the editor's text and its selection as they were,
        // so that a second command would act on the same characters.
        EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{2, 5}));
        EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("plain bold"));
    }
}

TEST(CLVTextAreaFontCommands, anInsertionPointChangesOnlyTheTypingAttributes)
{
    FontCommandsFixture fixture({{"Hello", 12, {}}});
    // Position 5 is behind the last letter of "Hello", so a character typed there gets index 5.
    fixture.editWithSelection({5, 0});
    fixture.document.undoManager().closeEventGroup();
    // Starting to edit may already have left something to undo, so the state is noted here and
    // compared later instead of being expected to be false.
    const bool couldUndo = fixture.document.undoManager().canUndo();
    const AttributedText before = fixture.area->clvAttributedContents();

    fixture.area->boldTextFont();
    // Each call replaces only the bits under its mask. Style 9 and then pattern 0x0300 therefore
    // add up to 0x0309, the value found on the typed character below.
    fixture.area->applyUnderlineOrStrike(9, kTextLineStyleMask, QString::fromLatin1(kUnderlineStyleAttributeName));
    fixture.area->applyUnderlineOrStrike(0x0300, kTextLinePatternMask, QString::fromLatin1(kUnderlineStyleAttributeName));
    fixture.area->changeTextSize(2);
    EXPECT_EQ(fixture.document.undoManager().canUndo(), couldUndo);
    EXPECT_EQ(fixture.area->clvAttributedContents().text, before.text);
    EXPECT_FALSE(isBoldAt(*fixture.area, 4));

    // The typed character is the first to show the collected typing attributes: bold, 12 + 2 = 14
    // points, and both parts of the underline.
    fixture.type(QStringLiteral("!"));
    const TextRunAttributes &typed = textAttributesAt(fixture.area->clvAttributedContents(), 5);
    ASSERT_TRUE(typed.font);
    EXPECT_TRUE(textFontTraits(*typed.font) & kTextFontTraitBold);
    EXPECT_EQ(typed.font->pointSizeF(), 14);
    EXPECT_EQ(typed.underline, 0x0309);

    // Style none clears the line bits and leaves the pattern; clearing the pattern too leaves none.
    fixture.area->applyUnderlineOrStrike(0, kTextLineStyleMask, QString::fromLatin1(kUnderlineStyleAttributeName));
    EXPECT_EQ(fixture.view.editor.typingAttributes()->underline, 0x0300);
    fixture.area->applyUnderlineOrStrike(0, kTextLinePatternMask, QString::fromLatin1(kUnderlineStyleAttributeName));
    EXPECT_EQ(fixture.view.editor.typingAttributes()->underline, 0);

    UnderlineTraits traits;
    // The attribute name chooses between underline and strikethrough. The same mask now fills the
    // strike bits and must leave the underline at the 0 it was just cleared to.
    fixture.area->applyUnderlineOrStrike(1, kTextLineStyleMask, QString::fromLatin1(kStrikethroughStyleAttributeName));
    // At an insertion point the query answers from the typing attributes: the strike it reports
    // was set there and on no character of the text.
    fixture.area->checkTraitsAcceptsUnderline(traits);
    EXPECT_FALSE(traits.acceptsUnderline);
    EXPECT_EQ(traits.underlineBits, 0);
    EXPECT_EQ(traits.strikeBits, 1);
}

TEST(CLVTextAreaFontCommands, sizeStepsTruncateFirstAndNeverReachZero)
{
    // The fraction is cut off before the step is added: 12.7 becomes 12, then 11 or 13. From 1.5
    // the size becomes 1, and a step to 0 is refused, so 1 remains although the fraction is gone.
    struct StepRow {
        const char *name;
        double oldSize, step, expected;
    };
    const StepRow rows[] = {
        {"smaller from 12.7", 12.7, -1, 11},
        {"bigger from 12.7", 12.7, 1, 13},
        {"smaller from 1 keeps 1", 1, -1, 1},
        {"smaller from 1.5 keeps 1", 1.5, -1, 1},
    };
    for (const StepRow &row : rows) {
        SCOPED_TRACE(row.name);
        // A new area for each row keeps one step from starting at the size the previous one left.
        FontCommandsFixture fixture({{"Text", row.oldSize, {}}});
        fixture.area->changeTextSize(row.step);
        EXPECT_DOUBLE_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 0).font->pointSizeF(), row.expected);
    }
}

TEST(CLVTextAreaFontCommands, biggerTextGrowsTheBoxOnlyWhenItNoLongerFits)
{
    {
        SCOPED_TRACE("room to spare: the box stays");
        // At 14 points the single line still fits in a height of 80, so the box must not be
        // touched.
        FontCommandsFixture fixture({{"Hi", 12, {}}}, {{100, 100}, {300, 80}});
        fixture.area->changeTextSize(2);
        EXPECT_EQ(fixture.area->hiddenBounds().size, (Size{300, 80}));
    }
    {
        SCOPED_TRACE("too big for the box: it grows, never narrower");
        FontCommandsFixture fixture({{"Hello there", 12, {}}}, {{100, 100}, {300, 20}});
        // The text has to fit before the change, otherwise the growth below could not be put down
        // to the new size.
        ASSERT_TRUE(fixture.area->doesTextFit());
        // This sets 40 points outright, whereas changeTextSize adds a step to each run's own size.
        fixture.area->changeTextToSize(40);
        EXPECT_EQ(fixture.area->hiddenBounds().size.width, 300);
        EXPECT_GT(fixture.area->hiddenBounds().size.height, 40);
        EXPECT_TRUE(fixture.area->doesTextFit());
    }
    {
        SCOPED_TRACE("smaller never shrinks");
        FontCommandsFixture fixture({{"Hello", 30, {}}}, {{100, 100}, {300, 200}});
        // The text goes from 30 to 20 points and leaves more room, yet the box keeps its size:
        // only text that no longer fits changes it.
        fixture.area->changeTextSize(-10);
        EXPECT_EQ(fixture.area->hiddenBounds().size, (Size{300, 200}));
    }
}

TEST(CLVTextAreaFontCommands, alignmentGivesEveryRunACentredStyle)
{
    // One run has a paragraph style and the other has none, so the alignment command must change
    // an existing style in the first and create one in the second. The second run starts at index
    // 7.
    FontCommandsFixture fixture({{"styled ", 12, [](TextRunAttributes &a) { a.paragraphStyle = ParagraphStyle{}; a.paragraphStyle->headIndent = 4; }},
                                 {"plain", 12, {}}});
    // Three states give three answers: a style left at its defaults reads as natural, text without
    // a style as 0 and an empty area as 5000. A caller can thus tell empty text from unstyled
    // text.
    EXPECT_EQ(fixture.area->paragraphAlignment(), kTextAlignmentNatural);
    FontCommandsFixture bare({{"plain", 12, {}}});
    EXPECT_EQ(bare.area->paragraphAlignment(), 0) << "no paragraph style";
    FontCommandsFixture empty({});
    EXPECT_EQ(empty.area->paragraphAlignment(), 5000);

    fixture.area->setParagraphAlignment(kTextAlignmentCenter);
    const AttributedText &text = fixture.area->clvAttributedContents();
    ASSERT_TRUE(textAttributesAt(text, 0).paragraphStyle);
    ASSERT_TRUE(textAttributesAt(text, 8).paragraphStyle);
    EXPECT_EQ(textAttributesAt(text, 0).paragraphStyle->alignment, kTextAlignmentCenter);
    EXPECT_EQ(textAttributesAt(text, 0).paragraphStyle->headIndent, 4) << "the rest of the style is kept";
    EXPECT_EQ(textAttributesAt(text, 8).paragraphStyle->alignment, kTextAlignmentCenter);
    EXPECT_EQ(fixture.area->paragraphAlignment(), kTextAlignmentCenter);
}

TEST(CLVTextAreaFontCommands, weightsStepThroughTheFamilyAndStopAtItsEnds)
{
    FontCommandsFixture heaviest({{"Heavy", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}});
    // Bold is the heaviest step for this family here, so only the lighter direction is open. The
    // command below is called anyway and must keep the font as it is.
    EXPECT_FALSE(heaviest.area->canAnyTextChangeWeight(true));
    EXPECT_TRUE(heaviest.area->canAnyTextChangeWeight(false));
    heaviest.area->changeTextWeightHeavier(true);
    ASSERT_TRUE(textAttributesAt(heaviest.area->clvAttributedContents(), 0).font) << "the font is kept";
    EXPECT_EQ(textAttributesAt(heaviest.area->clvAttributedContents(), 0).font->weight(), QFont::Bold);

    // One run that can still get heavier is enough for a true answer, even though the second run
    // is already at the end.
    FontCommandsFixture regular({{"Mixed", 12, {}}, {" heavy", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); }}});
    EXPECT_TRUE(regular.area->canAnyTextChangeWeight(true));
    QObject heavier;
    // The command reads its direction from the sender's "integerValue" property: 1 makes the text
    // heavier, 0 lighter.
    heavier.setProperty("integerValue", 1);
    regular.area->changeTextWeight(&heavier);
    EXPECT_EQ(textAttributesAt(regular.area->clvAttributedContents(), 0).font->weight(), QFont::Bold);
    // Each run steps on its own. The run that was bold already stays there while the regular one
    // catches up.
    EXPECT_EQ(textAttributesAt(regular.area->clvAttributedContents(), 7).font->weight(), QFont::Bold);
    QObject lighter;
    lighter.setProperty("integerValue", 0);
    regular.area->changeTextWeight(&lighter);
    EXPECT_EQ(textAttributesAt(regular.area->clvAttributedContents(), 0).font->weight(), QFont::Normal);
}

// A face named by its style alone (as the font panel gives it) has that face's traits, and a
// conversion draws the face it asks for, not the style the font was named by.
TEST(CLVTextAreaFontCommands, conversionsOfAFaceNamedByItsStyleDrawTheFaceAsked)
{
    // Without that face installed, font matching would choose a substitute, and the style names
    // compared below would say nothing about the conversions.
    if (!QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Bold Oblique")))
        GTEST_SKIP() << "fonts-dejavu is needed";
    QFont named(QStringLiteral("DejaVu Sans"));
    // Qt matches by the style name when one is set and ignores weight and slant. The traits must
    // therefore come from the name, and a conversion that kept the name would still draw Bold
    // Oblique.
    named.setStyleName(QStringLiteral("Bold Oblique"));
    named.setPointSizeF(12);
    EXPECT_EQ(textFontTraits(named), kTextFontTraitBold | kTextFontTraitItalic);
    struct Row {
        // A conversion can come back without a font, so each row is checked before it is
        // dereferenced.
        std::optional<QFont> converted;
        const char *drawn;
    };
    const Row rows[] = {
        {convertFontToNotHaveTrait(named, kTextFontTraitBold), "Oblique"},
        {convertFontToNotHaveTrait(named, kTextFontTraitItalic), "Bold"},
        {convertWeightOfFont(named, false), "Oblique"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.drawn);
        ASSERT_TRUE(row.converted);
        // QFontInfo describes the face that was matched, not the one requested, so this checks
        // what would be drawn.
        EXPECT_EQ(QFontInfo(*row.converted).styleName().toStdString(), row.drawn);
    }
}

TEST(CLVTextAreaFontCommands, traitQueriesReportTheRangeAndTheOverlines)
{
    FontCommandsFixture fixture({{"Bold", 12, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(12); a.underline = 2; }},
                                 {" rest", 12, [](TextRunAttributes &a) { a.strike = 1; a.obliqueness = 0.2; }}});
    // Overlines are given to the area as character ranges, apart from the run attributes. This one
    // covers characters 6 and 7, inside " rest".
    CLVRangeArray overlines;
    overlines.addRange({6, 2});
    fixture.area->setOverlines(overlines);
    FontTraits traits;
    fixture.area->checkTraitsAcceptsBold(traits);
    // Bold is reported although only the first four characters are bold, and italic is not,
    // despite the second run's obliqueness.
    EXPECT_TRUE(traits.acceptsBold && traits.acceptsItalic && traits.isBold && traits.acceptsOverline);
    EXPECT_FALSE(traits.isItalic);
    EXPECT_TRUE(traits.isOverline);

    UnderlineTraits lines;
    fixture.area->checkTraitsAcceptsUnderline(lines);
    EXPECT_TRUE(lines.acceptsUnderline);
    EXPECT_EQ(lines.underlineBits, 2);
    EXPECT_TRUE(fixture.area->anyTextWithStrikethroughOn());
    EXPECT_TRUE(fixture.area->anyTextWithUnderlineOn());
    EXPECT_FALSE(fixture.area->anyTextWithStrokeOn());

    // Characters 0 to 2 lie in the first run, so the second run's strikethrough and the overline
    // both drop out of the answers.
    fixture.editWithSelection({0, 3});
    // The same traits object is passed again with isOverline still true from before, so the query
    // has to write false and not merely leave the field alone.
    fixture.area->checkTraitsAcceptsBold(traits);
    EXPECT_FALSE(traits.isOverline) << "the selection misses the overline";
    EXPECT_FALSE(fixture.area->anyTextWithStrikethroughOn());
}

TEST(CLVTextAreaFontCommands, fontFamilyAndCopiedFont)
{
    // The runs differ in size and weight, so the checks at index 7 show that a new family replaces
    // only the family and does not spread the first run's font.
    FontCommandsFixture fixture({{"Hello", 12, {}}, {" world", 16, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(16); }}});
    ASSERT_EQ(fixture.area->selectionFont()->family(), test::dejaVuSansFamily());
    fixture.area->setSelectionFontFamily(QStringLiteral("DejaVu Serif"));
    const AttributedText &text = fixture.area->clvAttributedContents();
    EXPECT_EQ(textAttributesAt(text, 0).font->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(textAttributesAt(text, 7).font->pointSizeF(), 16);
    EXPECT_EQ(textAttributesAt(text, 7).font->weight(), QFont::Bold);

    // Copy Font keeps the font in the application; Paste Font takes only its family.
    FontCommandsFixture target({{"Other", 20, [](TextRunAttributes &a) { a.font = test::boldDejaVuSans(20); }}});
    FontCommandsFixture source({{"Mono", 9, [](TextRunAttributes &a) { a.font = QFont(QStringLiteral("DejaVu Sans Mono")); a.font->setPointSizeF(9); }}});
    // Source and target sit in separate fixtures, so the font can reach the target only through
    // the application-wide copy. Neither action needs a sender.
    source.area->copeeFontTextFontAction(nullptr);
    target.area->pasteFontTextFontAction(nullptr);
    const TextRunAttributes &pasted = textAttributesAt(target.area->clvAttributedContents(), 0);
    EXPECT_EQ(pasted.font->family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(pasted.font->pointSizeF(), 20);
    EXPECT_EQ(pasted.font->weight(), QFont::Bold);
    // The copied font outlives the fixtures, so it is cleared to keep it out of later tests.
    setCopiedTextFont(std::nullopt);
}

TEST(CLVTextAreaFontCommands, inspectingRangeBringsABygoneRunNumberBack)
{
    FontCommandsFixture fixture({{"one", 12, {}}, {"two", 14, {}}, {"six", 16, {}}});
    // There are only the runs 0 to 2. Number 5 is brought back to 2, whose characters are 6 to 8,
    // and the corrected number can be read after the query.
    fixture.area->setInspectingRangeIndex(5);
    CLVRange range;
    const std::shared_ptr<const TextRunAttributes> attributes = fixture.area->inspectingRange(&range);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->font->pointSizeF(), 16);
    EXPECT_EQ(range, (CLVRange{6, 3}));
    EXPECT_EQ(fixture.area->inspectingRangeIndex(), 2);
}

} // namespace
} // namespace velloran
