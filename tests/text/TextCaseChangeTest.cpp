// Case changes over attributed text and in the editor: each character keeps its run, forms of
// another length stay in their run, words follow the Unicode word boundaries, and the editor's
// change is one named undo step on the selection or the word at the caret.
#include "TextEditingFixtures.h"

#include "platform/UndoManager.h"
#include "text/editing/TextCaseChange.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Each call makes a new attributes object, so two runs never share one. The point size doubles as
// a marker: after a case change it tells which source run a character came from.
std::shared_ptr<const TextRunAttributes> sizedRun(double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(size);
    return attributes;
}

TEST(TextCaseChange, eachCharacterKeepsItsRunAndWordsFollowTheirBoundaries)
{
    const struct {
        const char *name;
        QString text;
        // Location and length count UTF-16 units, so {0, 4} covers "a", the two units of one
        // surrogate pair and "b".
        CLVRange range;
        TextCaseChange change;
        QString expected;
    } rows[] = {
        {"upper", QStringLiteral("hello world"), {0, 11}, TextCaseChange::Upper, QStringLiteral("HELLO WORLD")},
        {"lower over part", QStringLiteral("HELLO WORLD"), {6, 5}, TextCaseChange::Lower, QStringLiteral("world")},
        {"capitals start each word and lower the rest", QStringLiteral("hELLO wORLD"), {0, 11},
         TextCaseChange::Capitalize, QStringLiteral("Hello World")},
        {"an apostrophe keeps one word", QStringLiteral("don't stop"), {0, 10}, TextCaseChange::Capitalize,
         QStringLiteral("Don't Stop")},
        {"a sharp s grows to two letters", QStringLiteral("straße"), {0, 6}, TextCaseChange::Upper,
         QStringLiteral("STRASSE")},
        {"a character beyond the basic plane", QStringLiteral("a\U00010428b"), {0, 4}, TextCaseChange::Upper,
         QStringLiteral("A\U00010400B")},
        {"a range past the text is cut to it", QStringLiteral("ab"), {1, 9}, TextCaseChange::Upper, QStringLiteral("B")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const AttributedText text{row.text, {{0, row.text.size(), sizedRun(12)}}};
        // The result holds only the changed range, not the whole text: {6, 5} over "HELLO WORLD"
        // gives just "world".
        const AttributedText changed = textWithCaseChanged(text, row.range, row.change);
        EXPECT_EQ(changed.text, row.expected);
        ASSERT_EQ(changed.runs.size(), 1u);
        // The run has to be as long as the new text, not the old: "straße" has 6 units, "STRASSE"
        // has 7.
        EXPECT_EQ(changed.runs.front().length, row.expected.size());
    }

    // Two runs: the grown letters stay in the run they came from, and the second run follows on.
    const AttributedText twoRuns{QStringLiteral("ßx"), {{0, 1, sizedRun(10)}, {1, 1, sizedRun(20)}}};
    // The sharp s at 10 points becomes "SS", so its run grows from 1 to 2 and the run at 20 points
    // moves from location 1 to 2.
    const AttributedText upper = textWithCaseChanged(twoRuns, {0, 2}, TextCaseChange::Upper);
    EXPECT_EQ(upper.text, QStringLiteral("SSX"));
    ASSERT_EQ(upper.runs.size(), 2u);
    EXPECT_EQ(upper.runs[0].length, 2);
    EXPECT_EQ(upper.runs[0].attributes->font->pointSizeF(), 10);
    EXPECT_EQ(upper.runs[1].location, 2);
    EXPECT_EQ(upper.runs[1].attributes->font->pointSizeF(), 20);
}

TEST(TextCaseChange, theWordAroundTheCaret)
{
    const QString text = QStringLiteral("one two, three");
    const struct {
        Index caret;
        // A caret touching a word at either end belongs to it: 3 follows "one", 7 follows "two".
        // Caret 8 stands between the comma and the space with no word on either side, so the range
        // is empty and stays at the caret.
        CLVRange word;
    } rows[] = {{0, {0, 3}}, {1, {0, 3}}, {3, {0, 3}}, {5, {4, 3}}, {7, {4, 3}}, {8, {8, 0}}, {14, {9, 5}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caret);
        EXPECT_EQ(wordRangeAround(text, row.caret), row.word);
    }
    EXPECT_EQ(wordRangeAround(QString(), 0), (CLVRange{0, 0}));
}

TEST(TextCaseChange, theEditorChangesTheSelectionOrTheWordAtTheCaretInOneNamedStep)
{
    EditingSessionFixture fixture(QStringLiteral("make it loud"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    UndoManager &undo = fixture.document.undoManager();
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);

    editor.setSelectedRange({9, 0}); // inside "loud"
    editor.changeCase(TextCaseChange::Upper);
    EXPECT_EQ(editor.string(), QStringLiteral("make it LOUD"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, editor.string());
    // The caret at 9 grew to the word {8, 4}, and that word is left selected after the change.
    EXPECT_EQ(editor.selectedRange(), (CLVRange{8, 4}));
    // Ends the step here. The next change then gets a step and name of its own, which the two
    // separate undos at the end rely on.
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Make Upper Case"));

    editor.setSelectedRange({0, 7});
    editor.changeCase(TextCaseChange::Capitalize);
    EXPECT_EQ(editor.string(), QStringLiteral("Make It LOUD"));
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Capitalize"));

    // Text already in that case makes no step.
    editor.changeCase(TextCaseChange::Capitalize);
    // Had the repeated Capitalize registered a step, this undo would take that one back and leave
    // "Make It LOUD".
    undo.undo();
    EXPECT_EQ(editor.string(), QStringLiteral("make it LOUD"));
    undo.undo();
    EXPECT_EQ(editor.string(), QStringLiteral("make it loud"));
    EXPECT_FALSE(undo.canUndo());
}

} // namespace
} // namespace velloran::test
