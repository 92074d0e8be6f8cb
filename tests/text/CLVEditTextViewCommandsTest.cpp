// The editor's attribute commands on a real area in a document: script levels with their one
// shrink, baseline steps, the typing attributes when nothing is selected, and the undo steps
// with their names.
#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "text/attributes/TextAttributeAlerts.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextStorage.h"

#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Every test built on this starts the same way: the area's text is "E = mc2", seven characters at
// indexes 0 to 6, editing has begun, and only the "2" at index 6 is selected. A test that needs
// another range or a bare caret sets it itself.
struct CommandsFixture : EditingSessionFixture {
    CommandsFixture() : EditingSessionFixture(QStringLiteral("E = mc2"), {{0, 0}, {300, 60}})
    {
        area->startEditingAtPoint(std::nullopt, &view);
        // Set after editing starts, so the tests begin from this range whatever selection the
        // start leaves. A range is a location and a length: {6, 1} is the one character at index
        // 6, and {7, 0} would be a caret after it.
        view.editor.setSelectedRange({6, 1});
    }
    // Dereferences what the storage returns with no check, so the index must be that of an
    // existing character. Index 7 can be asked for only once something has been typed at the end.
    // The tests call this again after each command and never hold the reference across one.
    [[nodiscard]] const TextRunAttributes &attributesAt(Index index) const
    {
        return *view.editor.editTextStorage()->attributesAtIndex(index);
    }
    [[nodiscard]] double sizeAt(Index index) const { return attributesAt(index).font->pointSizeF(); }
    // Not a plain getter: it closes the open undo group before it reads the name. Whatever was
    // done so far becomes a finished step and the next command starts a new one. Tests that undo
    // afterwards rely on this call, or on closing the group by hand, to know how much one undo
    // takes back.
    [[nodiscard]] QString undoName()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().undoActionName();
    }
};

TEST(CLVEditTextViewCommands, scriptingShrinksOnceAndUnscriptRestores)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    ASSERT_EQ(fixture.sizeAt(6), 12);
    editor.superscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Superscript"));
    EXPECT_EQ(fixture.attributesAt(6).superscript, 1);
    EXPECT_EQ(fixture.sizeAt(6), 10);
    // The "c" just before the selection keeps its size, so the shrink stays inside the selected
    // range.
    EXPECT_EQ(fixture.sizeAt(5), 12);
    editor.subscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Subscript"));
    // From level 1 the command goes straight to -1, not back to 0. The size stays at 10 because
    // the text was already shrunk; a second shrink here would go below it.
    EXPECT_EQ(fixture.attributesAt(6).superscript, -1);
    EXPECT_EQ(fixture.sizeAt(6), 10);
    editor.unscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Unscript"));
    EXPECT_EQ(fixture.attributesAt(6).superscript, 0);
    EXPECT_EQ(fixture.sizeAt(6), 12);

    // Undo while still editing shows the text as it was at once, in the editor and the area.
    fixture.document.undoManager().undo();
    // Each undoName() above ended a step, so there are three. The first undo takes back the
    // unscript and this one the subscript, which leaves the state after superscript(): level 1.
    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.attributesAt(6).superscript, 1);
    // The "2" is the last character, so its attributes are in the area's last run.
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.back().attributes->superscript, 1);
    EXPECT_EQ(editor.selectedRange(), (CLVRange{6, 1}));
}

TEST(CLVEditTextViewCommands, baselineStepsCancelOutToNoOffset)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.stepBaseline(1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Raise Text Baseline"));
    EXPECT_EQ(fixture.attributesAt(6).baseline, 1);
    editor.stepBaseline(1);
    editor.stepBaseline(-1);
    // With the step above, the offsets run 1, 2, 1, 0: two raises and two lowers meet at no
    // offset.
    editor.stepBaseline(-1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Lower Text Baseline"));
    EXPECT_EQ(fixture.attributesAt(6).baseline, 0);
    // Read before the call with 0, because a step of 0 must leave the last undo name as it was.
    const QString before = fixture.undoName();
    editor.stepBaseline(0);
    EXPECT_EQ(fixture.undoName(), before);
}

TEST(CLVEditTextViewCommands, withoutASelectionOnlyTheTypingAttributesChange)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    // A caret after the last character: there is nothing selected whose attributes could change.
    editor.setSelectedRange({7, 0});
    const AttributedText before = fixture.area->clvAttributedContents();
    editor.superscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Typing Font"));
    ASSERT_TRUE(editor.typingAttributes());
    EXPECT_EQ(editor.typingAttributes()->superscript, 1);
    // Had the command touched the stored text, the level would have split off a run, so the same
    // number of runs as before is expected.
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.size(), before.runs.size());
    // The typed "4" becomes the character at index 7 and takes the level that was waiting in the
    // typing attributes.
    fixture.type(QStringLiteral("4"));
    EXPECT_EQ(fixture.attributesAt(7).superscript, 1);
}

TEST(CLVEditTextViewCommands, theBackgroundCommandSetsKeepsOrRemovesTheColour)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.changeBackground(true, Color::srgb(1, 1, 0, 1));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Text Background Color"));
    EXPECT_EQ(fixture.attributesAt(6).backColor, Color::srgb(1, 1, 0, 1));
    // The flag says whether there is a background at all, the second argument which one. True
    // without a colour keeps the yellow already there; false, below, removes it.
    editor.changeBackground(true, std::nullopt);
    EXPECT_EQ(fixture.attributesAt(6).backColor, Color::srgb(1, 1, 0, 1));
    editor.changeBackground(false, std::nullopt);
    EXPECT_FALSE(fixture.attributesAt(6).backColor);
}

TEST(CLVEditTextViewCommands, aSymbolFontFromThePanelRecodesTheSelectionAndUndoBringsTheLettersBack)
{
    // The last character, a control of the 8-bit codes, has no glyph in any font: the symbol
    // font cannot show the selection whichever fonts the machine has.
    EditingSessionFixture fixture(QStringLiteral("E = mc\u0090"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // Covers "m", "c" and the control character at indexes 4 to 6.
    editor.setSelectedRange({4, 3});
    QFont symbol(QStringLiteral("Symbol"));
    symbol.setPointSizeF(12);
    editor.changeFont(symbol);
    // This test has its own text and so not the helper that closes the group; it is closed here so
    // that the font change is a finished step before its name is read.
    fixture.document.undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document.undoManager().undoActionName(), QStringLiteral("Change Selected Text Font"));
    EXPECT_EQ(fixture.alerts.warnings, QStringList{QString::fromLatin1(kAutomaticCharacterMapTitle)});
    // The letters are replaced by the Greek ones at their places in the symbol font, "m" by mu and
    // "c" by chi. The control character stays as it is, so three characters replace three and the
    // selected range still fits.
    EXPECT_EQ(editor.string(), QStringLiteral("E = \u03bc\u03c7\u0090"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, editor.string());
    // One recoded letter and the control character. QFont::family() gives the family asked for,
    // not the one found, so this holds on a machine without the font too.
    for (const Index at : {4, 6})
        EXPECT_EQ(editor.editTextStorage()->attributesAtIndex(at)->font->family(), QStringLiteral("Symbol"));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{4, 3}));

    // A single undo brings back both the letters and their font, so the recoding and the font
    // change must be one step.
    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("E = mc\u0090"));
    EXPECT_NE(editor.editTextStorage()->attributesAtIndex(4)->font->family(), QStringLiteral("Symbol"));
}

TEST(CLVEditTextViewCommands, thePanelsChangeOnlyTheTypingAttributesWithoutASelection)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSelectedRange({7, 0});
    const AttributedText before = fixture.area->clvAttributedContents();
    QFont serif = dejaVuSans(20);
    editor.changeFont(serif);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Typing Font"));
    EXPECT_EQ(editor.typingAttributes()->font->pointSizeF(), 20);
    editor.changeColor(Color::srgb(1, 0, 0, 1));
    EXPECT_EQ(editor.typingAttributes()->foreColor, Color::srgb(1, 0, 0, 1));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, before.text);
    EXPECT_TRUE(fixture.alerts.warnings.isEmpty());
    // The new character at index 7 takes both waiting changes, the 20 point font and the red.
    fixture.type(QStringLiteral("!"));
    EXPECT_EQ(fixture.sizeAt(7), 20);
    EXPECT_EQ(fixture.attributesAt(7).foreColor, Color::srgb(1, 0, 0, 1));

    // With a selection the colour is one step on the selected characters only.
    editor.setSelectedRange({0, 1});
    editor.changeColor(Color::srgb(0, 0, 1, 1));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Text"));
    EXPECT_EQ(fixture.attributesAt(0).foreColor, Color::srgb(0, 0, 1, 1));
    EXPECT_NE(fixture.attributesAt(1).foreColor, Color::srgb(0, 0, 1, 1));
    // Takes back the blue alone, because undoName() above has ended its step.
    fixture.document.undoManager().undo();
    EXPECT_NE(fixture.attributesAt(0).foreColor, Color::srgb(0, 0, 1, 1));
}

TEST(CLVEditTextViewCommands, kerningCommandsReachTheSelectionThroughTheArea)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSelectedRange({4, 3});
    editor.tightenKerning();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Tighten Kerning"));
    // The kerning is optional and the next line dereferences it, so the test stops here if there
    // is none.
    ASSERT_TRUE(textKern(fixture.attributesAt(5)));
    EXPECT_LT(*textKern(fixture.attributesAt(5)), 0);
    EXPECT_FALSE(textKern(fixture.attributesAt(0)));
    editor.useStandardKerning();
    // Standard kerning is the absence of a value, while kerning turned off is a stored 0.0. The
    // checks below keep the two apart.
    EXPECT_FALSE(textKern(fixture.attributesAt(5)));
    // No undoName() follows the standard kerning, so its group is closed by hand. Otherwise the
    // undo below could take back more than turnOffKerning().
    fixture.document.undoManager().closeEventGroup();
    editor.turnOffKerning();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Kerning None"));
    EXPECT_EQ(textKern(fixture.attributesAt(5)), std::optional<double>(0.0));
    fixture.document.undoManager().undo();
    EXPECT_FALSE(textKern(fixture.attributesAt(5)));

    // Over runs of different sizes each run keeps its own: only the kerning changes.
    editor.setSelectedRange({6, 1});
    editor.superscript();
    fixture.document.undoManager().closeEventGroup();
    editor.setSelectedRange({4, 3});
    // Off comes first so that the second pass has a stored 0.0 to remove. The selection now spans
    // "mc" at 12 points and the raised "2" at 10, and both sizes must survive each pass.
    for (const bool off : {true, false}) {
        off ? editor.turnOffKerning() : editor.useStandardKerning();
        fixture.document.undoManager().closeEventGroup();
        EXPECT_EQ(textKern(fixture.attributesAt(6)), off ? std::optional<double>(0.0) : std::nullopt);
        EXPECT_EQ(fixture.sizeAt(4), 12);
        EXPECT_EQ(fixture.sizeAt(6), 10);
        EXPECT_EQ(fixture.attributesAt(6).superscript, 1);
    }
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// Return, the deletions and the keys that move by paragraph, on a real area in a document.
TEST(CLVEditTextViewDeletions, returnAtTheBottomOfABoxThatCannotGrowMakesItTallerAsOneUndoStep)
{
    // The same results are expected whether or not the editor may grow by itself.
    for (const bool boxGrowsByItself : {false, true}) {
        SCOPED_TRACE(boxGrowsByItself);
        EditingSessionFixture fixture(QStringLiteral("One"), {{0, 0}, {200, 20}});
        CLVEditTextView &editor = fixture.view.editor;
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        if (!boxGrowsByItself)
            editor.setMaxSize({200, 20});
        editor.setSelectedRange({3, 0});
        const Rect before = fixture.area->hiddenBounds();
        fixture.key(13);
        EXPECT_EQ(editor.string(), QStringLiteral("One\n"));
        const Rect after = fixture.area->hiddenBounds();
        EXPECT_GT(after.size.height, before.size.height + 5);
        // Only the height changes; the box stays where it was.
        EXPECT_EQ(after.origin, before.origin);
        EXPECT_EQ(fixture.document.undoManager().undoActionName(), QStringLiteral("Delete Text"));
        // The text fits the taller box: no tint.
        EXPECT_FALSE(editor.restoreBackgroundColor());

        // One undo must take back the new line and the added height together, and the redo below
        // must bring back exactly the same bounds.
        fixture.document.undoManager().undo();
        EXPECT_EQ(editor.string(), QStringLiteral("One"));
        EXPECT_EQ(fixture.area->hiddenBounds(), before);
        EXPECT_EQ(editor.frame().size.height, fixture.area->layoutBounds().size.height);
        fixture.document.undoManager().redo();
        EXPECT_EQ(fixture.area->hiddenBounds(), after);
    }
}

TEST(CLVEditTextViewDeletions, wordAndLineDeletionsAreStepsThatPutTheSelectionBack)
{
    EditingSessionFixture fixture(QStringLiteral("one two's  three\nfour"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSneakBackInterval(0);
    // Clears the steps recorded so far, so that canUndo() below speaks only of the key press at
    // the start of the text, where there is nothing to delete.
    fixture.document.undoManager().removeAllActions();
    editor.setSelectedRange({0, 0});
    fixture.key(127);
    EXPECT_FALSE(fixture.document.undoManager().canUndo()) << "nothing deleted, no step";

    // Index 16 is the end of the first line, just after "three". The first deletion removes that
    // word and leaves the caret at 11; the second removes the seven characters from 4 to 10.
    editor.setSelectedRange({16, 0});
    fixture.key(127, kCommandKeyModifierFlag);
    EXPECT_EQ(editor.string(), QStringLiteral("one two's  \nfour"));
    fixture.key(127, kCommandKeyModifierFlag);
    EXPECT_EQ(editor.string(), QStringLiteral("one \nfour")) << "the word with its apostrophe and the spaces";
    EXPECT_EQ(fixture.document.undoManager().undoActionName(), QStringLiteral("Delete Text"));
    editor.setSelectedRange({1, 0});
    fixture.key(u'k', kCommandKeyModifierFlag);
    EXPECT_EQ(editor.string(), QStringLiteral("o\nfour"));
    fixture.key(u'k', kCommandKeyModifierFlag);
    EXPECT_EQ(editor.string(), QStringLiteral("ofour")) << "at the line's end its separator goes";

    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("o\nfour"));
    // The text is checked at once, but the selection may come back only while events are
    // processed, so the test waits up to five seconds. The comparison is repeated afterwards so
    // that a failure prints the actual range.
    EXPECT_TRUE(QTest::qWaitFor([&editor] { return editor.selectedRange() == CLVRange{1, 0}; }, 5000));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{1, 0}));
    fixture.document.undoManager().undo();
    // These two undos take back the deletion of "ne " and then that of "two's  ", which puts the
    // caret at 11, where it stood before the latter.
    fixture.document.undoManager().undo();
    EXPECT_TRUE(QTest::qWaitFor([&editor] { return editor.selectedRange() == CLVRange{11, 0}; }, 5000));
    EXPECT_EQ(editor.string(), QStringLiteral("one two's  \nfour"));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{11, 0}));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, editor.string());
}

TEST(CLVEditTextViewDeletions, paragraphMovesAndTranspose)
{
    EditingSessionFixture fixture(QStringLiteral("ab cd\nef"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({4, 0});
    fixture.key(0xF700, kCommandKeyModifierFlag);
    EXPECT_EQ(editor.selectedRange(), (CLVRange{0, 0}));
    fixture.key(0xF701, kCommandKeyModifierFlag | kShiftKeyModifierFlag);
    // The range ends at 5, before the line separator, so the paragraph's text is selected without
    // it.
    EXPECT_EQ(editor.selectedRange(), (CLVRange{0, 5}));
    editor.setSelectedRange({1, 0});
    fixture.key(u't', kCommandKeyModifierFlag | kShiftKeyModifierFlag);
    EXPECT_EQ(editor.string(), QStringLiteral("ba cd\nef"));
    // The caret stood between "a" and "b"; they swap and it moves past both.
    EXPECT_EQ(editor.selectedRange(), (CLVRange{2, 0}));
    // At a line's end the two characters before the caret.
    editor.setSelectedRange({5, 0});
    // The character after the caret is the separator. Swapping around the caret as before would
    // carry the "d" into the next line.
    editor.transpose();
    EXPECT_EQ(editor.string(), QStringLiteral("ba dc\nef"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, editor.string());
    // Only the second swap is undone: "ba" stays.
    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("ba cd\nef"));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(CLVEditTextViewServices, aServiceResultOfAnotherLengthReplacesTheSelection)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSelectedRange({4, 3});
    EXPECT_TRUE(editor.validRequestorForSendType(QStringLiteral("text/plain"), QString()));
    EXPECT_FALSE(editor.validRequestorForSendType(QStringLiteral("image/png"), QString()));
    QMimeData sent;
    ASSERT_TRUE(editor.writeSelectionToPasteboard(sent, {QStringLiteral("text/plain")}));
    EXPECT_EQ(sent.data(QStringLiteral("text/plain")), QByteArray("mc2"));

    QMimeData result;
    // The length is given because the bytes contain a zero, at which a plain C string would end
    // and lose the "!". All eight bytes are handed over; the zero is dropped on reading, so seven
    // characters replace the three selected.
    result.setData(QStringLiteral("text/plain"), QByteArray("energy\0!", 8));
    ASSERT_TRUE(editor.readSelectionFromPasteboard(result));
    EXPECT_EQ(editor.string(), QStringLiteral("E = energy!"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("E = energy!"));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Delete Text"));
    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("E = mc2"));

    QMimeData nothing;
    nothing.setData(QStringLiteral("image/png"), QByteArray("x"));
    // An image alone offers no text to read, so the call reports false.
    EXPECT_FALSE(editor.readSelectionFromPasteboard(nothing));
    // With only a caret there is nothing to send, even for a type accepted above.
    editor.setSelectedRange({0, 0});
    EXPECT_FALSE(editor.writeSelectionToPasteboard(sent, {QStringLiteral("text/plain")}));
}

} // namespace
} // namespace velloran::test
