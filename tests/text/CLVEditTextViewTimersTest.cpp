// The field editor's two timers: the caret's blink, and the selection that follows an undo or a
// redo a moment after the text came back.
#include "TextEditingFixtures.h"

#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace velloran::test {
namespace {

constexpr int kTimersTestBlinkMilliseconds = 20;
constexpr int kTimersTestPatienceMilliseconds = 2000;
constexpr char16_t kTimersEndKey = 0xF72B;
constexpr char16_t kTimersBackspaceKey = 127;

// Dark pixels of the editor drawn with the caret asked for, inside the rectangle.
int darkPixelsDrawn(CLVEditTextView &editor, const Rect &inside)
{
    QImage image(320, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        editor.drawWithRect({{0, 0}, {320, 80}}, true);
    }
    int count = 0;
    for (int y = int(inside.minY()); y < int(inside.maxY()) + 1 && y < image.height(); ++y)
        for (int x = std::max(0, int(inside.minX()) - 1); x <= int(inside.maxX()) + 1 && x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

TEST(CLVEditTextViewCaretBlink, theCaretGoesOffAndOnAndShowsAgainAtEveryChange)
{
    EditingSessionFixture fixture(QStringLiteral("Hello"), {{10, 10}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    int repaints = 0;
    editor.setNeedsDisplayHandler([&repaints] { ++repaints; });
    editor.setCaretBlinkInterval(kTimersTestBlinkMilliseconds);
    EXPECT_FALSE(editor.caretBlinking()) << "no session, no caret";

    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.key(kTimersEndKey);
    ASSERT_EQ(editor.selectedRange(), (CLVRange{5, 0}));
    EXPECT_TRUE(editor.caretBlinking());
    EXPECT_TRUE(editor.caretBlinkOn());
    const Rect caret = editor.caretRect();
    const int shown = darkPixelsDrawn(editor, caret);

    const int before = repaints;
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.caretBlinkOn(); }, kTimersTestPatienceMilliseconds));
    EXPECT_GT(repaints, before);
    // The caret's column, less the edge of the glyph before it.
    EXPECT_GT(shown - darkPixelsDrawn(editor, caret), caret.size.height / 2);
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return editor.caretBlinkOn(); }, kTimersTestPatienceMilliseconds));

    // A keystroke shows the caret at once, wherever the blink was.
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.caretBlinkOn(); }, kTimersTestPatienceMilliseconds));
    fixture.type(QStringLiteral("!"));
    EXPECT_TRUE(editor.caretBlinkOn());

    // A selection has no caret to blink; an interval of 0 keeps the caret on.
    editor.selectAll();
    // What is checked is that no blink turns the caret off: a bounded wait of several blink
    // intervals, as there is no event to wait for.
    QTest::qWait(5 * kTimersTestBlinkMilliseconds);
    EXPECT_TRUE(editor.caretBlinkOn());
    editor.setCaretBlinkInterval(0);
    EXPECT_FALSE(editor.caretBlinking());
    EXPECT_TRUE(editor.caretBlinkOn());

    editor.setCaretBlinkInterval(kTimersTestBlinkMilliseconds);
    fixture.area->endEditingInView(&fixture.view);
    EXPECT_FALSE(editor.caretBlinking());
}

// "one two three" being edited, with "two " selected and deleted.
void deleteTheSecondWord(EditingSessionFixture &fixture)
{
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSneakBackInterval(kTimersTestBlinkMilliseconds);
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({4, 4});
    fixture.key(kTimersBackspaceKey);
}

TEST(CLVEditTextViewSneakBack, undoingADeletionBringsTheOldSelectionBackAMomentLater)
{
    EditingSessionFixture fixture(QStringLiteral("one two three"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    deleteTheSecondWord(fixture);
    ASSERT_EQ(editor.string(), QStringLiteral("one three"));
    ASSERT_EQ(editor.selectedRange(), (CLVRange{4, 0}));

    fixture.document.undoManager().undo();
    EXPECT_EQ(editor.string(), QStringLiteral("one two three"));
    EXPECT_TRUE(editor.sneakBackPending());
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.sneakBackPending(); }, kTimersTestPatienceMilliseconds));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{4, 4}));

    fixture.document.undoManager().redo();
    EXPECT_EQ(editor.string(), QStringLiteral("one three"));
    editor.setSelectedRange({0, 3});
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.sneakBackPending(); }, kTimersTestPatienceMilliseconds));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{4, 0}));
}

TEST(CLVEditTextViewSneakBack, anUndoAfterTheSessionLeavesTheNextSessionsSelectionAlone)
{
    EditingSessionFixture fixture(QStringLiteral("one two three"), {{0, 0}, {300, 60}});
    CLVEditTextView &editor = fixture.view.editor;
    deleteTheSecondWord(fixture);
    fixture.area->endEditingInView(&fixture.view);
    fixture.document.undoManager().closeEventGroup();

    auto other = std::make_shared<CLVTextArea>();
    other->setCLVContents(dejaVuText(QStringLiteral("another text"), 12, Color::gray(0)));
    other->setHiddenBounds({{0, 100}, {300, 60}});
    other->copyControllerTriad(&fixture.controller, nullptr);
    other->startEditingAtPoint(std::nullopt, &fixture.view);
    editor.setSelectedRange({2, 1});

    fixture.document.undoManager().undo();
    EXPECT_EQ(fixture.area->clvAttributedContents().text, QStringLiteral("one two three"));
    EXPECT_FALSE(editor.sneakBackPending());
    EXPECT_EQ(editor.string(), QStringLiteral("another text"));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{2, 1}));
}

} // namespace
} // namespace velloran::test
