/*
 * Runs the kerning commands of a text area inside an editing session and checks the kern they
 * store, the on and default queries, the undo steps with their names, and the laid out width. The
 * kern is an optional number with three meanings: missing is the font's own kerning, 0 is kerning
 * off, and another value is an offset that the tighten and loosen commands move by 0.125.
 * Whole-text tests act without starting editing; the others start it first and then work on the
 * selection or the typing attributes. Closing the undo manager's event group between commands
 * makes each one a step of its own.
 */
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

// A stored 0 is still a value, so EXPECT_FALSE on the result passes for a missing kern only, not
// for kerning turned off.
std::optional<double> kernAt(const CLVTextArea &area, Index index)
{
    return textKern(textAttributesAt(area.clvAttributedContents(), index));
}

// The session starts with an empty string and the runs are set afterwards, because the base takes
// plain text while these tests need attributes for each run.
struct KerningFixture : test::EditingSessionFixture {
    explicit KerningFixture(const std::vector<test::TextRunSpec> &runs)
        : EditingSessionFixture(QString(), {{100, 100}, {300, 60}})
    {
        area->setCLVContents(dejaVuRuns(runs));
    }
    UndoManager &undo() { return document.undoManager(); }
};

// Passing no value asks for standard kerning, so a table row can describe all three states with
// one optional.
std::function<void(TextRunAttributes &)> withKern(std::optional<double> kern)
{
    return [kern](TextRunAttributes &attributes) { setTextKern(attributes, kern); };
}

TEST(CLVTextAreaKerning, commandsOverTheWholeText)
{
    // The two flags differ at the ends: standard kerning is on and default, 0 is off and not
    // default, and any other kern is on and not default.
    struct KernRow {
        const char *name;
        std::optional<double> oldKern;
        std::function<void(CLVTextArea &)> command;
        std::optional<double> expected;
        bool kerningOn, kerningNotDefault;
    };
    // A result of zero from a step or the drawer must become a missing kern, since a stored 0
    // would turn kerning off. Thus 0.125 - 0.125 removes the kern, and so does the drawer's 0.004,
    // which is close enough to zero. Only the off command stores 0.
    const KernRow rows[] = {
        {"tighten 0.125 returns to standard kerning", 0.125, [](CLVTextArea &a) { a.tightenKerningWithUndo(); },
         std::nullopt, true, false},
        {"tighten standard stores -0.125", std::nullopt, [](CLVTextArea &a) { a.tightenKerningWithUndo(); }, -0.125,
         true, true},
        {"loosen twice stores 0.25", std::nullopt,
         [](CLVTextArea &a) {
             a.loosenKerningWithUndo();
             a.loosenKerningWithUndo();
         },
         0.25, true, true},
        {"kerning off stores 0", 0.5, [](CLVTextArea &a) { a.turnKerningOffWithUndo(); }, 0.0, false, true},
        {"standard removes the kern", 0.0, [](CLVTextArea &a) { a.useStandardKerningWithUndo(); }, std::nullopt, true,
         false},
        {"the drawer's 0.004 removes the kern", 1.0, [](CLVTextArea &a) { a.changeWithUndoKernToValue(0.004, {0, 5}); },
         std::nullopt, true, false},
        {"the drawer's -0.5 is stored", std::nullopt,
         [](CLVTextArea &a) { a.changeWithUndoKernToValue(-0.5, {0, 5}); }, -0.5, true, true},
    };
    for (const KernRow &row : rows) {
        SCOPED_TRACE(row.name);
        KerningFixture fixture({{"Kerns", 12, withKern(row.oldKern)}});
        row.command(*fixture.area);
        // The first and last of the five characters are checked, so a command that reached only
        // part of the text would fail.
        EXPECT_EQ(kernAt(*fixture.area, 0), row.expected);
        EXPECT_EQ(kernAt(*fixture.area, 4), row.expected);
        EXPECT_EQ(fixture.area->anyTextWithKerningOn(), row.kerningOn);
        EXPECT_EQ(fixture.area->anyTextWithKerningNotDefault(), row.kerningNotDefault);
    }
}

TEST(CLVTextAreaKerning, stepsAreNamedAndUndoneInOneStep)
{
    KerningFixture fixture({{"Kerns", 12, {}}});
    fixture.area->loosenKerningWithUndo();
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Loosen Kerning"));
    // Ends the loosening step here; otherwise the tightening could share its group and one undo
    // would take back both.
    fixture.undo().closeEventGroup();
    fixture.area->tightenKerningWithUndo();
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Tighten Kerning"));
    fixture.undo().closeEventGroup();
    EXPECT_FALSE(kernAt(*fixture.area, 0));
    // One undo takes back the tightening alone: 0.125, then none, then 0.125 again.
    ASSERT_TRUE(fixture.undo().undo());
    EXPECT_EQ(kernAt(*fixture.area, 0), 0.125);
}

TEST(CLVTextAreaKerning, looseningAtAnInsertionPointChangesTheTypingKernUndoably)
{
    KerningFixture fixture({{"Kerns", 12, {}}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.view.editor.setSelectedRange({5, 0});
    // The current typing attributes are copied and the copy is changed, so that the font and the
    // other values stay as the editor had them.
    auto typing = std::make_shared<TextRunAttributes>(*fixture.view.editor.typingAttributes());
    setTextKern(*typing, 0.5);
    fixture.view.editor.setTypingAttributes(typing);
    // Keeps the preparation out of the step that is undone below.
    fixture.undo().closeEventGroup();

    fixture.area->loosenKerningWithUndo();
    // 0.5 + 0.125 is exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(textKern(*fixture.view.editor.typingAttributes()), 0.625);
    EXPECT_FALSE(kernAt(*fixture.area, 0)) << "the text is not touched";
    fixture.undo().closeEventGroup();
    ASSERT_TRUE(fixture.undo().undo());
    EXPECT_EQ(textKern(*fixture.view.editor.typingAttributes()), 0.5);
}

TEST(CLVTextAreaKerning, defaultKerningBeepsWhenThereIsNothingToReset)
{
    KerningFixture fixture({{"Kerns", 12, {}}});
    fixture.undo().closeEventGroup();
    // The state is compared before and after the command, not expected to be false, so the check
    // does not depend on what the setup recorded.
    const bool couldUndo = fixture.undo().canUndo();
    fixture.area->kernDefaultTextFontAction(nullptr);
    EXPECT_EQ(fixture.alerts.beeps, 1);
    EXPECT_EQ(fixture.undo().canUndo(), couldUndo);

    KerningFixture kerned({{"Kerns", 12, withKern(0.3)}});
    kerned.area->kernDefaultTextFontAction(nullptr);
    EXPECT_EQ(kerned.alerts.beeps, 0);
    EXPECT_FALSE(kernAt(*kerned.area, 2));
    EXPECT_EQ(kerned.undo().undoActionName(), QStringLiteral("Default Kerning"));
}

TEST(CLVTextAreaKerning, kerningNoneOverRunsOfTwoFontsKeepsEachRunsFont)
{
    // "Sans " takes indexes 0 to 4 and "Mono" 5 to 8. Assigning a new QFont replaces the whole
    // font, so its size has to be set again.
    KerningFixture fixture({{"Sans ", 12, {}}, {"Mono", 14, [](TextRunAttributes &a) {
                                 a.font = QFont(QStringLiteral("DejaVu Sans Mono"));
                                 a.font->setPointSizeF(14);
                             }}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // Covers indexes 2 to 7, across the boundary at 5. The checks take both ends and the start of
    // the second run, then 1 and 8 just outside.
    fixture.view.editor.setSelectedRange({2, 6});
    fixture.area->kernOffTextFontAction(nullptr);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Kerning None"));
    for (Index index : {2, 5, 7}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(kernAt(*fixture.area, index), 0.0);
    }
    // Only the kerning changes: the second run keeps its font and size.
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 2).font->family(), test::dejaVuSansFamily());
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 6).font->family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 6).font->pointSizeF(), 14);
    EXPECT_FALSE(kernAt(*fixture.area, 1));
    EXPECT_EQ(textAttributesAt(fixture.area->clvAttributedContents(), 8).font->pointSizeF(), 14);
}

// Kerning acts between two characters, so a single one counts as neither kerned nor changed, even
// with a kern of 2 stored.
TEST(CLVTextAreaKerning, queriesNeedTwoCharacters)
{
    KerningFixture fixture({{"K", 12, withKern(2.0)}});
    EXPECT_FALSE(fixture.area->anyTextWithKerningOn());
    EXPECT_FALSE(fixture.area->anyTextWithKerningNotDefault());
}

TEST(CLVTextAreaKerning, kerningOffReachesTheLayout)
{
    // "AV" kerns in DejaVu Sans: with kerning off the pair lays out wider than with the font's own.
    KerningFixture standard({{"AVAVAVAV", 40, {}}});
    KerningFixture off({{"AVAVAVAV", 40, withKern(0.0)}});
    // The margin of 1 keeps a tiny rounding difference from passing as the effect of kerning.
    EXPECT_GT(off.area->requiredSize(10000).width, standard.area->requiredSize(10000).width + 1);
}

} // namespace
} // namespace velloran
