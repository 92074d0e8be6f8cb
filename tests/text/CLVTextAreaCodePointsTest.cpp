// Characters placed by their code: the hexadecimal reading, change, insert and delete each as one
// named undo step, characters beyond the Basic Multilingual Plane as one character, codes that
// are no character refused, and the in-place editor following.
#include "text/area/CLVTextArea.h"

#include "platform/UndoManager.h"
#include "text/layout/TextStorage.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

// Drives a text area through its commands for placing single characters, then checks the text, the
// font sizes and the undo stack. The fixture starts with two runs, "ab" at 12 points and "cd" at
// 20, so a size read back tells which run a character's attributes came from. Each undo helper
// closes the open event group before it asks the manager, so that a finished command stands as a
// step of its own. Offsets count UTF-16 units throughout, which matters once a character takes two
// of them. The last test opens the in-place editor as well and compares its text and selection
// with the area's.
struct CodePointsFixture : test::EditingSessionFixture {
    CodePointsFixture() : EditingSessionFixture(QString(), {{100, 100}, {300, 60}})
    {
        area->setCLVContents(dejaVuRuns({{QStringLiteral("ab"), 12, {}}, {QStringLiteral("cd"), 20, {}}}));
        document.undoManager().removeAllActions();
    }
    QString stepName()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().undoActionName();
    }
    bool undo()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().undo();
    }
    bool redo()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().redo();
    }
    bool canUndo()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().canUndo();
    }
    [[nodiscard]] QString text() const { return area->clvContents(); }
    // The index must lie on a character whose run has a font, because the font pointer is followed
    // without a check.
    [[nodiscard]] double sizeAt(Index index) const
    {
        return textAttributesAt(area->clvAttributedContents(), index).font->pointSizeF();
    }
};

TEST(CLVTextAreaCodePoints, hexadecimalTextsParse)
{
    struct Case {
        const char *text;
        std::uint32_t code;
    };
    // The prefix is optional, a lone X counts as one, and letter case does not matter. Text that
    // is not hexadecimal, empty text and plain zeros all read as 0, so 0 doubles as "no
    // character". Nine digits keep only the low 32 bits: 123456789 loses its leading 1 and gives
    // 0x23456789.
    for (const Case c : {Case{"0x00E9", 0xE9}, {"E9", 0xE9}, {"U+00E9", 0xE9}, {"xyz", 0}, {"", 0}, {"000", 0},
                         {"X1f600", 0x1F600}, {"10", 0x10}, {"123456789", 0x23456789}, {"fFfF", 0xFFFF}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CLVTextArea::parseNewUnicodeString(QString::fromUtf8(c.text)), c.code);
    }
}

TEST(CLVTextAreaCodePoints, changeInsertAndDeleteAreNamedUndoSteps)
{
    CodePointsFixture f;
    // These come from the 12-point run. The change below passes them for a 20-point character, so
    // a size of 12 there would mean that they had replaced the character's own.
    const auto attributes = f.area->clvAttributedContents().runs.front().attributes;

    // The changed character keeps its own attributes.
    ASSERT_TRUE(f.area->changeCharacterWithIndex(2, QStringLiteral("U+00E9"), attributes));
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9d"));
    EXPECT_DOUBLE_EQ(f.sizeAt(2), 20);
    EXPECT_EQ(f.stepName(), QStringLiteral("Change Unicode Character"));
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.text(), QStringLiteral("abcd"));
    ASSERT_TRUE(f.redo());
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9d"));

    // Inserted with the attributes given; undo removes it again.
    ASSERT_TRUE(f.area->insertCharacterWithIndex(0, 0x3A9, attributes));
    EXPECT_EQ(f.text(), QStringLiteral("\u03A9ab\u00E9d"));
    EXPECT_DOUBLE_EQ(f.sizeAt(0), 12);
    EXPECT_EQ(f.stepName(), QStringLiteral("Insert Unicode Character"));
    // Takes back the insertion alone. The change redone above is a separate step and stays, which
    // is why the é is still in the text.
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9d"));

    // Deleted, then put back with its old attributes.
    ASSERT_TRUE(f.area->deleteCharacterAtOffset(3));
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9"));
    EXPECT_EQ(f.stepName(), QStringLiteral("Delete Unicode Character"));
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9d"));
    EXPECT_DOUBLE_EQ(f.sizeAt(3), 20);

    // Outside the text, or without attributes, nothing happens and no step is made.
    f.document.undoManager().removeAllActions();
    // The text has four units, so 4 is the first index with no character to change or delete. The
    // insertion is tried at 5, since 4 is still the position just after the last character.
    EXPECT_FALSE(f.area->changeCharacterWithIndex(4, 0x41, attributes));
    EXPECT_FALSE(f.area->changeCharacterAtOffset(4, 0x41, 0x42));
    EXPECT_FALSE(f.area->changeCharacterWithIndex(0, 0x41, nullptr));
    EXPECT_FALSE(f.area->insertCharacterAtOffset(5, 0x41, attributes));
    EXPECT_FALSE(f.area->deleteCharacterAtOffset(4));
    EXPECT_FALSE(f.canUndo());
    EXPECT_EQ(f.text(), QStringLiteral("ab\u00E9d"));
    // These refusals are silent; the beep belongs to codes that are no character, which the next
    // test counts.
    EXPECT_EQ(f.alerts.beeps, 0);
}

TEST(CLVTextAreaCodePoints, codesBeyondTheBasicPlaneAreOneCharacterAndNonCharactersAreRefused)
{
    CodePointsFixture f;
    const auto attributes = f.area->clvAttributedContents().runs.front().attributes;
    // One character but two UTF-16 units: once it is inserted at 1, the "b" moves from index 1 to
    // 3.
    const QString grin = QString::fromUcs4(U"\U0001F600");

    ASSERT_TRUE(f.area->insertCharacterWithIndex(1, QStringLiteral("1F600"), attributes));
    EXPECT_EQ(f.text(), QStringLiteral("a") + grin + QStringLiteral("bcd"));
    // Reading the name also closes the insertion's undo group. Without that, the change below
    // could join the same group, and the first undo would take back both.
    EXPECT_EQ(f.stepName(), QStringLiteral("Insert Unicode Character"));
    // Changed and deleted as one character: both units go.
    ASSERT_TRUE(f.area->changeCharacterWithIndex(1, 0x1F601, attributes));
    EXPECT_EQ(f.text(), QStringLiteral("a") + QString::fromUcs4(U"\U0001F601") + QStringLiteral("bcd"));
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.text(), QStringLiteral("a") + grin + QStringLiteral("bcd"));
    ASSERT_TRUE(f.area->deleteCharacterAtOffset(1));
    EXPECT_EQ(f.text(), QStringLiteral("abcd"));
    EXPECT_EQ(f.stepName(), QStringLiteral("Delete Unicode Character"));
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.text(), QStringLiteral("a") + grin + QStringLiteral("bcd"));
    ASSERT_TRUE(f.undo()); // the insertion
    EXPECT_EQ(f.text(), QStringLiteral("abcd"));

    // A surrogate, a code above 10FFFF and 0 are no character: the beep, no change, no step.
    f.document.undoManager().removeAllActions();
    EXPECT_FALSE(f.area->insertCharacterWithIndex(0, QStringLiteral("D800"), attributes));
    EXPECT_FALSE(f.area->insertCharacterWithIndex(0, 0x110000, attributes));
    EXPECT_FALSE(f.area->changeCharacterWithIndex(0, QStringLiteral("DFFF"), attributes));
    EXPECT_FALSE(f.area->insertCharacterWithIndex(0, QStringLiteral("xyz"), attributes));
    // One beep for each refused call: D800, 110000, DFFF, and "xyz", which reads as 0.
    EXPECT_EQ(f.alerts.beeps, 4);
    EXPECT_EQ(f.text(), QStringLiteral("abcd"));
    EXPECT_FALSE(f.canUndo());
}

TEST(CLVTextAreaCodePoints, theEditorShowsTheTextWithTheCharacterSelected)
{
    CodePointsFixture f;
    const auto attributes = f.area->clvAttributedContents().runs.front().attributes;
    // Not being edited: no selection to keep.
    EXPECT_EQ(f.area->recordEditingSelectRange().location, kNotFound);

    f.area->startEditingAtPoint(std::nullopt, &f.view);
    f.view.editor.setSelectedRange({1, 0});
    ASSERT_TRUE(f.area->insertCharacterWithIndex(1, 0x1F600, attributes));
    EXPECT_EQ(f.view.editor.attributedText().text, f.text());
    // The selection covers both units of the new character; a length of 1 would cut the pair in
    // half.
    EXPECT_EQ(f.view.editor.selectedRange(), (CLVRange{1, 2}));
    // Index 4 is the "c": "a" is at 0, the inserted pair at 1 and 2, "b" at 3.
    ASSERT_TRUE(f.area->changeCharacterWithIndex(4, 0xE9, attributes));
    EXPECT_EQ(f.view.editor.attributedText().text, QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b\u00E9d"));
    EXPECT_EQ(f.view.editor.selectedRange(), (CLVRange{4, 1}));

    // The selection recorded before a content swap comes back after it, clipped to the text.
    f.view.editor.setSelectedRange({3, 2});
    const CLVRange kept = f.area->recordEditingSelectRange();
    EXPECT_EQ(kept, (CLVRange{3, 2}));
    f.area->setTextContents(dejaVuRuns({{QStringLiteral("xyz"), 12, {}}}));
    // The new text has three units, so a range starting at 3 begins at its very end. None of the
    // two selected units is left, and {3, 2} comes back as the insertion point {3, 0}.
    f.area->restoreEditingSelectRange(kept);
    EXPECT_EQ(f.view.editor.selectedRange(), (CLVRange{3, 0}));
}

} // namespace
} // namespace velloran
