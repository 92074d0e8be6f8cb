// The insertion core's typing rules: an accented letter replaces the accent or letter typed
// before it, two spaces after a word end the sentence while typing goes on, input-method commit
// strings take the same way, and the timers of a session stop when it ends.
#include "TextEditingFixtures.h"

#include "attributes/CLVLock.h"

#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr int kTypingRulesHoldOff = 60;

TEST(CLVEditTextViewTypingRules, anAccentedLetterReplacesItsAccentOrItsLetter)
{
    const struct {
        const char *before;
        CLVRange selection;
        const char *typed;
        const char *after;
    } rows[] = {
        {"caf\u00b4", {4, 0}, "\u00e9", "caf\u00e9"},
        {"cafe", {4, 0}, "\u00e9", "caf\u00e9"},
        {"cafx", {4, 0}, "\u00e9", "cafx\u00e9"},
        {"cafe", {3, 1}, "\u00e9", "caf\u00e9"},
        {"e", {0, 0}, "\u00e9", "\u00e9e"},
        {"Dn", {2, 0}, "\u00f1", "D\u00f1"},
        {"b", {1, 0}, "\u00e9", "b\u00e9"},
    };
    for (const auto &row : rows) {
        EditingSessionFixture fixture(QString::fromUtf8(row.before), {{0, 0}, {300, 60}});
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        fixture.view.editor.setSelectedRange(row.selection);
        fixture.type(QString::fromUtf8(row.typed));
        EXPECT_EQ(fixture.area->clvAttributedContents().text, QString::fromUtf8(row.after)) << row.before;
    }
}

TEST(CLVEditTextViewTypingRules, twoQuickSpacesAfterAWordEndTheSentence)
{
    EditingSessionFixture fixture(QStringLiteral("Done"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    editor.setTypingHoldOffInterval(kTypingRulesHoldOff);
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({4, 0});
    fixture.type(QStringLiteral("  "));
    EXPECT_EQ(editor.string(), QStringLiteral("Done.  "));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{7, 0}));
    // Each keystroke is its own step: undo takes the full stop back to the first space.
    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("Done "));

    // The same keys further apart than the hold-off stay two spaces.
    EditingSessionFixture slow(QStringLiteral("Done"), {{0, 0}, {300, 60}});
    slow.view.editor.setTypingHoldOffInterval(kTypingRulesHoldOff);
    slow.area->startEditingAtPoint(std::nullopt, &slow.view);
    slow.view.editor.setSelectedRange({4, 0});
    slow.type(QStringLiteral(" "));
    ASSERT_TRUE(QTest::qWaitFor([&slow] { return !slow.view.editor.holdOffUpdatesWhileTyping(); }, 2000));
    slow.type(QStringLiteral(" "));
    EXPECT_EQ(slow.view.editor.string(), QStringLiteral("Done  "));
}

TEST(CLVEditTextViewTypingRules, inputMethodCommitStringsTakeTheInsertionCore)
{
    EditingSessionFixture fixture(QStringLiteral("cafe"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({4, 0});
    QInputMethodEvent composing(QStringLiteral("\u00b4"), {});
    editor.inputMethodEvent(composing);
    EXPECT_TRUE(editor.hasMarkedText());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00e9"));
    editor.inputMethodEvent(commit);
    fixture.document.undoManager().closeEventGroup();
    EXPECT_FALSE(editor.hasMarkedText());
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("caf\u00e9"));
    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("cafe"));
}

TEST(CLVEditTextViewTypingRules, endingTheSessionStopsItsTimers)
{
    EditingSessionFixture fixture(QStringLiteral("one two"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({7, 0});
    fixture.type(QStringLiteral("x"));
    fixture.key(127);
    fixture.document.undoManager().undo();
    ASSERT_TRUE(editor.holdOffUpdatesWhileTyping());
    ASSERT_TRUE(editor.sneakBackPending());
    fixture.area->endEditingInView(&fixture.view);
    EXPECT_FALSE(editor.holdOffUpdatesWhileTyping());
    EXPECT_FALSE(editor.sneakBackPending());
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST(CLVEditTextViewOverflow, theBackgroundIsTintedWhileTheTextOverflowsItsBox)
{
    const GraphicsColor white{1, 1, 1, 1};
    EditingSessionFixture fixture(QStringLiteral("One"), {{0, 0}, {200, 20}});
    CLVEditTextView &editor = fixture.view.editor;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setBackgroundColor(white);
    // A box that may not grow past its size.
    editor.setMaxSize({200, 20});
    editor.setSelectedRange({3, 0});
    fixture.type(QStringLiteral("\nTwo"));
    ASSERT_TRUE(editor.restoreBackgroundColor());
    EXPECT_EQ(*editor.restoreBackgroundColor(), white);
    ASSERT_TRUE(editor.backgroundColor());
    // An eighth of the way towards the tint: no longer white, still nearly so.
    EXPECT_NE(*editor.backgroundColor(), white);
    EXPECT_GT(editor.backgroundColor()->red + editor.backgroundColor()->green + editor.backgroundColor()->blue, 2.5);
    for (int i = 0; i < 4; ++i)
        fixture.key(127);
    EXPECT_FALSE(editor.restoreBackgroundColor());
    EXPECT_EQ(editor.backgroundColor(), white);
}

// The tint follows the program's accent: the field editor asks its services for it as the
// overflow begins; a locked area tints red whatever the accent.
TEST(CLVEditTextViewOverflow, theTintIsTheOneTheProgramGivesForItsAccent)
{
    const GraphicsColor white{1, 1, 1, 1};
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        EditingSessionFixture fixture(QStringLiteral("One"), {{0, 0}, {200, 20}});
        fixture.view.services.overflowTintColor = [] { return GraphicsColor{0, 1, 0, 1}; };
        if (locked) {
            CLVMutableLock lock;
            lock.setMoveLock(true);
            fixture.area->setCLVLock(std::make_shared<const CLVLock>(lock));
        }
        CLVEditTextView &editor = fixture.view.editor;
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        editor.setBackgroundColor(white);
        editor.setMaxSize({200, 20});
        editor.setSelectedRange({3, 0});
        fixture.type(QStringLiteral("\nTwo"));
        ASSERT_TRUE(editor.backgroundColor());
        const GraphicsColor expected = locked ? GraphicsColor{1, 0.875, 0.875, 1} : GraphicsColor{0.875, 1, 0.875, 1};
        EXPECT_EQ(*editor.backgroundColor(), expected);
    }
}

// Correct Spelling Automatically: the misspelled word the user ends with a space or a mark takes
// the checker's first guess in the same step as the key, undone with it; off, or in a session
// started with it off, the word stays as typed.
TEST(CLVEditTextViewTypingRules, aMisspelledWordTakesTheFirstGuessAsTheUserEndsIt)
{
    const struct {
        const char *name;
        bool correcting;
        const char *typed;
        const char *after;
    } rows[] = {
        {"a space ends the word", true, "Say Helo there", "Say Hello there"},
        {"a full stop ends it too", true, "Helo.", "Hello."},
        {"a word not yet ended stays", true, "Helo", "Helo"},
        {"off: the word stays", false, "Helo there", "Helo there"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EditingSessionFixture fixture(QString(), {{0, 0}, {300, 60}});
        fixture.view.checker.guesses = {QStringLiteral("Hello"), QStringLiteral("Help")};
        fixture.view.services.spellChecker = &fixture.view.checker;
        fixture.view.correcting = row.correcting;
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        fixture.type(QString::fromUtf8(row.typed));
        EXPECT_EQ(fixture.view.editor.string(), QString::fromUtf8(row.after));
    }

    EditingSessionFixture fixture(QString(), {{0, 0}, {300, 60}});
    fixture.view.checker.guesses = {QStringLiteral("Hello")};
    fixture.view.services.spellChecker = &fixture.view.checker;
    fixture.view.correcting = true;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("Helo "));
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{6, 0}));
    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("Helo"));
}

} // namespace
} // namespace velloran::test
