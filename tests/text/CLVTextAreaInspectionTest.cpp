/*
 * Checks the part of a text area that an inspector works on: one run, one character or a marked
 * range, and the commands that change only that part. The area keeps the inspected run number,
 * character index and mark as state, and queries bring numbers outside the text back into it.
 * Tests therefore set that state first, then run a command and read back the attributes, the undo
 * manager and the recorded alerts. While the text is being edited, the editor's selection takes
 * part as well and narrows the answers.
 */
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

struct InspectionFixture : test::EditingSessionFixture {
    explicit InspectionFixture(const std::vector<test::TextRunSpec> &runs)
        : EditingSessionFixture(QString(), {{100, 100}, {300, 60}})
    {
        area->setCLVContents(dejaVuRuns(runs));
    }
    UndoManager &undo() { return document.undoManager(); }
    // Returns 0 for a run without a font, which no test here expects, so a lost font shows up as a
    // failed comparison.
    double sizeAt(Index index) const
    {
        const auto &font = textAttributesAt(area->clvAttributedContents(), index).font;
        return font ? font->pointSizeF() : 0;
    }
    // The selection is set on the editor, so editing has to be started before it.
    void editWithSelection(CLVRange selection)
    {
        area->startEditingAtPoint(std::nullopt, &view);
        view.editor.setSelectedRange(selection);
    }
};

// The runs cover characters 0 to 2, 3 to 5 and 6 to 8. The different sizes tell which run a
// command has reached.
const std::vector<test::TextRunSpec> kThreeRuns = {{"One", 12, {}}, {"Two", 14, {}}, {"Six", 18, {}}};

TEST(CLVTextAreaInspection, runAndCharacterQueriesComeBackIntoTheText)
{
    InspectionFixture fixture(kThreeRuns);
    CLVTextArea &area = *fixture.area;
    // A run number beyond the runs inspects the last run and keeps its number.
    area.setInspectingRangeIndex(5);
    // Starts out as "not found", so a query that returned success without filling in the range
    // would be noticed.
    CLVRange range{kNotFound, 0};
    ASSERT_TRUE(area.inspectingRange(&range));
    EXPECT_EQ(range, (CLVRange{6, 3}));
    EXPECT_EQ(area.inspectingRangeIndex(), 2);
    EXPECT_DOUBLE_EQ(area.inspectingFontPointSize(), 18);

    // No inspected character is the first; one beyond the text is the last.
    area.setInspectingCharIndex(kNotFound);
    ASSERT_TRUE(area.inspectingCharRange(&range));
    EXPECT_EQ(range, (CLVRange{0, 1}));
    EXPECT_EQ(area.inspectingCharIndex(), 0);
    area.setInspectingCharIndex(40);
    ASSERT_TRUE(area.inspectingCharRange(&range));
    // The text has nine characters, so index 40 comes back to 8, the last one.
    EXPECT_EQ(range, (CLVRange{8, 1}));
    EXPECT_EQ(area.inspectingCharIndex(), 8);
    EXPECT_DOUBLE_EQ(area.inspectingCharFont()->pointSizeF(), 18);

    EXPECT_EQ(area.numberCharactersCLVText(), 9);
    EXPECT_EQ(area.nRangesCLVText(), 3);
    // All three runs use the same family, so the list has an entry for each run and keeps
    // duplicates.
    EXPECT_EQ(area.fontFamiliesContained().size(), 3);

    TextRunAttributes fontless;
    // Attributes without a font count as 12 points, but no attributes at all give 0.
    EXPECT_DOUBLE_EQ(CLVTextArea::pointSizeWithAttributeDictionary(&fontless), 12);
    EXPECT_DOUBLE_EQ(CLVTextArea::pointSizeWithAttributeDictionary(nullptr), 0);
    EXPECT_DOUBLE_EQ(CLVTextArea::kernValueWithAttributeDictionary(&fontless), 0);

    InspectionFixture empty({});
    // Empty text has no first or last character to fall back on, so the query fails instead of
    // correcting the index.
    EXPECT_FALSE(empty.area->inspectingCharRange(&range));
    EXPECT_EQ(empty.area->nRangesCLVText(), 0);
    EXPECT_TRUE(empty.area->fontFamiliesContained().isEmpty());
}

TEST(CLVTextAreaInspection, charAllowedRangeAroundOneSelectedCharacter)
{
    // A single selected character is widened by its neighbours: 3 gives 2 to 4, and 0 has none
    // before it and gives 0 to 1. At 4 only the neighbour before it is added. A longer selection
    // is kept, and an insertion point allows the whole text.
    const struct {
        CLVRange selection;
        CLVRange allowed;
    } rows[] = {
        {{3, 1}, {2, 3}}, {{4, 1}, {3, 2}}, {{0, 1}, {0, 2}}, {{1, 3}, {1, 3}}, {{2, 0}, {0, 6}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.selection.location);
        InspectionFixture fixture({{"abcdef", 12, {}}});
        // Before editing starts there is no selection to go by, so the whole text is allowed.
        EXPECT_EQ(fixture.area->charAllowedRange(), (CLVRange{0, 6}));
        fixture.editWithSelection(row.selection);
        EXPECT_EQ(fixture.area->charAllowedRange(), row.allowed);
    }
}

TEST(CLVTextAreaInspection, kernMovesByEighthsFromTheNearestEighth)
{
    // The kern is rounded to the nearest eighth before the step: 0.3 becomes 0.25, then 0.125 or
    // 0.375. The tie at 0.0625 rounds up to 0.125 and loosens to 0.25. A missing kern counts as 0,
    // and a result of 0 is stored as no kern.
    const struct {
        std::optional<double> kern;
        bool tighten;
        std::optional<double> expected;
    } rows[] = {
        {0.3, true, 0.125}, {0.3, false, 0.375}, {0.05, true, -0.125}, {0.0625, false, 0.25},
        {std::nullopt, true, -0.125}, {std::nullopt, false, 0.125}, {0.125, true, std::nullopt},
    };
    for (const auto &row : rows) {
        // The -99 only labels the rows without a kern in a failure message.
        SCOPED_TRACE(row.kern.value_or(-99));
        const auto kerned = [&](TextRunAttributes &a) { setTextKern(a, row.kern); };
        // The drawer's command on the inspected run only; the menu's over the whole text.
        InspectionFixture drawer({{"ab", 12, kerned}, {"cd", 12, [](TextRunAttributes &a) { setTextKern(a, 2.0); }}});
        row.tighten ? drawer.area->tightenTextFontAction() : drawer.area->loosenTextFontAction();
        EXPECT_EQ(textKern(textAttributesAt(drawer.area->clvAttributedContents(), 0)), row.expected);
        // The second run's kern of 2.0 must survive, since the first run is the inspected one.
        EXPECT_EQ(textKern(textAttributesAt(drawer.area->clvAttributedContents(), 2)), 2.0);
        EXPECT_EQ(drawer.undo().undoActionName(), row.tighten ? QStringLiteral("Tighten Kerning") : QStringLiteral("Loosen Kerning"));

        InspectionFixture menu({{"ab", 12, kerned}});
        row.tighten ? menu.area->tightenKerningWithUndo() : menu.area->loosenKerningWithUndo();
        EXPECT_EQ(textKern(textAttributesAt(menu.area->clvAttributedContents(), 1)), row.expected);
    }
}

TEST(CLVTextAreaInspection, biggerStepsTheInspectedRunAndOneUndoRestoresIt)
{
    InspectionFixture fixture(kThreeRuns);
    fixture.area->biggerTextFontAction();
    EXPECT_DOUBLE_EQ(fixture.sizeAt(0), 13);
    EXPECT_DOUBLE_EQ(fixture.sizeAt(3), 14);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Bigger Font"));
    // Ends the step so that the undo below reverts exactly this command.
    fixture.undo().closeEventGroup();
    fixture.undo().undo();
    EXPECT_DOUBLE_EQ(fixture.sizeAt(0), 12);

    // A mark on the second run steps that run; a mark past the end changes nothing.
    fixture.area->highlightInspectingRange({3, 3}, true);
    // The mark covers the second run, which goes from 14 to 13 points, while the first keeps the
    // 12 that the undo restored.
    fixture.area->smallerTextFontAction();
    EXPECT_DOUBLE_EQ(fixture.sizeAt(3), 13);
    EXPECT_DOUBLE_EQ(fixture.sizeAt(0), 12);
    fixture.area->highlightInspectingRange({30, 3}, false);
    const AttributedText before = fixture.area->clvAttributedContents();
    fixture.area->changeInspectingTextSize(4);
    EXPECT_DOUBLE_EQ(fixture.sizeAt(6), 18);
    // The mark over the whole text is no mark.
    fixture.area->highlightInspectingRange({0, 9}, false);
    // The record of the mark still exists here, but its range has no location.
    EXPECT_EQ(fixture.area->inspectingHighlightRange()->range.location, kNotFound);
    fixture.area->clearInspectingRangeHighlight();
    EXPECT_FALSE(fixture.area->rangeInspected());
}

TEST(CLVTextAreaInspection, boldOfTheInspectedRunIsNamedAndAFontlessRunBeeps)
{
    InspectionFixture fixture(kThreeRuns);
    fixture.area->boldTextFontAction();
    EXPECT_TRUE(textFontTraits(*textAttributesAt(fixture.area->clvAttributedContents(), 0).font) & kTextFontTraitBold);
    EXPECT_FALSE(textFontTraits(*textAttributesAt(fixture.area->clvAttributedContents(), 3).font) & kTextFontTraitBold);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Bold Font"));
    // Closing the group between commands gives each its own undo step and name. The name follows
    // the state before the command, so a second call on the bold run is an "Unbold".
    fixture.undo().closeEventGroup();
    fixture.area->boldTextFontAction();
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Unbold Font"));
    fixture.undo().closeEventGroup();
    fixture.area->underlineTextFontAction();
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 1).underline, 1);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Underline"));

    InspectionFixture fontless({{"ab", 12, [](TextRunAttributes &a) { a.font.reset(); }}});
    fontless.area->boldTextFontAction();
    // Each fixture records its own alerts, so the beep has to show up only with the area whose run
    // has no font.
    EXPECT_EQ(fixture.alerts.beeps, 0);
    EXPECT_EQ(fontless.alerts.beeps, 1);
    // A refused command must not leave an undo step that would do nothing.
    EXPECT_FALSE(fontless.undo().canUndo());
}

TEST(CLVTextAreaInspection, kernValueAndAttributesOverARange)
{
    InspectionFixture fixture(kThreeRuns);
    // Taken as a copy, because the commands below replace the attributes it was read from.
    const TextRunAttributes second = textAttributesAt(fixture.area->clvAttributedContents(), 3);
    // A kern as small as 0.004 counts as none and is not stored, while 1.5 below reaches
    // characters 3 to 5 and stops before 6.
    fixture.area->setKernValue(0.004, second, {3, 3});
    EXPECT_FALSE(textKern(textAttributesAt(fixture.area->clvAttributedContents(), 3)));
    fixture.area->setKernValue(1.5, second, {3, 3});
    EXPECT_EQ(textKern(textAttributesAt(fixture.area->clvAttributedContents(), 4)), 1.5);
    EXPECT_FALSE(textKern(textAttributesAt(fixture.area->clvAttributedContents(), 6)));

    auto red = std::make_shared<TextRunAttributes>(second);
    red->foreColor = Color::srgb(1, 0, 0);
    const AttributedText before = fixture.area->clvAttributedContents();
    // The range begins right at the end of the nine characters, so it touches nothing and must not
    // add a run.
    fixture.area->changeWithUndoTextStor(before, red, {9, 2});
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.size(), before.runs.size());
    fixture.area->changeWithUndoTextStor(before, red, {0, 2});
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 1).foreColor, Color::srgb(1, 0, 0));
    fixture.undo().closeEventGroup();
    fixture.undo().undo();
    EXPECT_FALSE(textAttributesAt(fixture.area->clvAttributedContents(), 1).foreColor);
}

TEST(CLVTextAreaInspection, familyChangeThatCannotCoverACharacterKeepsItAndWarns)
{
    const QString ideograph(QChar(0x4E2D));
    // Both characters start in a font that can draw them. DejaVu Sans can draw the "a" but not the
    // ideograph, so the outcome depends on the inspected index.
    InspectionFixture fixture({{QStringLiteral("a") + ideograph, 12, [](TextRunAttributes &a) {
                                    a.font = QFont(QStringLiteral("Droid Sans Fallback"), 12);
                                }}});
    fixture.area->setInspectingCharIndex(1);
    fixture.area->changeInspectingCharFontFamily(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(resolvedFontFamily(*textAttributesAt(fixture.area->clvAttributedContents(), 1).font),
              QStringLiteral("Droid Sans Fallback"));
    EXPECT_EQ(fixture.alerts.warnings, QStringList{QStringLiteral("Caution: Some Characters Unchanged.")});
    // The drawer registers its own step: the change itself makes none.
    EXPECT_FALSE(fixture.undo().canUndo());

    fixture.area->setInspectingCharIndex(0);
    fixture.area->changeInspectingCharFontFamily(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(resolvedFontFamily(*textAttributesAt(fixture.area->clvAttributedContents(), 0).font),
              QStringLiteral("DejaVu Sans"));
}

TEST(CLVTextAreaInspection, selectionChangeWhileEditingMovesTheInspectedCharacter)
{
    InspectionFixture fixture(kThreeRuns);
    // Characters 4 and 5 lie inside the second run, so the run count below is 1 instead of 3.
    fixture.editWithSelection({4, 2});
    fixture.area->editingTextViewSelectionChanged();
    EXPECT_EQ(fixture.area->inspectingCharIndex(), 4);
    EXPECT_EQ(fixture.area->nRangesCLVText(), 1);
    fixture.view.editor.setSelectedRange({5, 0});
    // With an insertion point, choosing a character moves the insertion point itself. The
    // inspected range then has length 0, not the length 1 it has outside editing.
    fixture.area->updateInspectingCharIndex(7);
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{7, 0}));
    CLVRange range{kNotFound, 0};
    ASSERT_TRUE(fixture.area->inspectingCharRange(&range));
    EXPECT_EQ(range, (CLVRange{7, 0}));
}

} // namespace
} // namespace velloran
