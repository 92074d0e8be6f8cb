// The editor's attribute commands on a real area in a document: script levels with their one
// shrink, baseline steps, the typing attributes when nothing is selected, and the undo steps
// with their names.
#include "TextEditingFixtures.h"

#include "platform/UndoManager.h"
#include "text/layout/TextStorage.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct CommandsFixture : EditingSessionFixture {
    CommandsFixture() : EditingSessionFixture(QStringLiteral("E = mc2"), {{0, 0}, {300, 60}})
    {
        area->startEditingAtPoint(std::nullopt, &view);
        view.editor.setSelectedRange({6, 1});
    }
    [[nodiscard]] const TextRunAttributes &attributesAt(Index index) const
    {
        return *view.editor.editTextStorage()->attributesAtIndex(index);
    }
    [[nodiscard]] double sizeAt(Index index) const { return attributesAt(index).font->pointSizeF(); }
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
    EXPECT_EQ(fixture.sizeAt(5), 12);
    editor.subscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Subscript"));
    EXPECT_EQ(fixture.attributesAt(6).superscript, -1);
    EXPECT_EQ(fixture.sizeAt(6), 10);
    editor.unscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Unscript"));
    EXPECT_EQ(fixture.attributesAt(6).superscript, 0);
    EXPECT_EQ(fixture.sizeAt(6), 12);

    // Undo while still editing shows the text as it was at once, in the editor and the area.
    fixture.document.undoManager().undo();
    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.attributesAt(6).superscript, 1);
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
    editor.stepBaseline(-1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Lower Text Baseline"));
    EXPECT_EQ(fixture.attributesAt(6).baseline, 0);
    const QString before = fixture.undoName();
    editor.stepBaseline(0);
    EXPECT_EQ(fixture.undoName(), before);
}

TEST(CLVEditTextViewCommands, withoutASelectionOnlyTheTypingAttributesChange)
{
    CommandsFixture fixture;
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSelectedRange({7, 0});
    const AttributedText before = fixture.area->clvAttributedContents();
    editor.superscript();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Typing Font"));
    ASSERT_TRUE(editor.typingAttributes());
    EXPECT_EQ(editor.typingAttributes()->superscript, 1);
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.size(), before.runs.size());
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
    editor.changeBackground(true, std::nullopt);
    EXPECT_EQ(fixture.attributesAt(6).backColor, Color::srgb(1, 1, 0, 1));
    editor.changeBackground(false, std::nullopt);
    EXPECT_FALSE(fixture.attributesAt(6).backColor);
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
    result.setData(QStringLiteral("text/plain"), QByteArray("energy\0!", 8));
    ASSERT_TRUE(editor.readSelectionFromPasteboard(result));
    EXPECT_EQ(editor.string(), QStringLiteral("E = energy!"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("E = energy!"));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Delete Text"));
    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("E = mc2"));

    QMimeData nothing;
    nothing.setData(QStringLiteral("image/png"), QByteArray("x"));
    EXPECT_FALSE(editor.readSelectionFromPasteboard(nothing));
    editor.setSelectedRange({0, 0});
    EXPECT_FALSE(editor.writeSelectionToPasteboard(sent, {QStringLiteral("text/plain")}));
}

} // namespace
} // namespace velloran::test
