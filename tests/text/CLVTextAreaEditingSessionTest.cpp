// Scripted editing sessions of a text area in a view with its own field editor: how a session
// starts and ends, the box following the typed text, undo, the context menu and spelling marks.
#include "TextEditingFixtures.h"

#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/layout/TextLayoutManager.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(CLVTextAreaEditingSession, startingSelectsAllOrPlacesTheCaretAtTheClick)
{
    EditingSessionFixture fixture(QStringLiteral("Hello world"), {{100, 100}, {200, 40}});
    // Without a point the whole text is selected, here all 11 characters.
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    EXPECT_EQ(fixture.view.textEditingGraphic(), fixture.area.get());
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("Hello world"));
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{0, 11}));
    // A second start while editing is ignored.
    fixture.view.editor.setSelectedRange({3, 0});
    // A real restart would select everything again and turn the caret at 3 into {0, 11}.
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{3, 0}));
    // The end has to let go of both sides: the view's edited graphic and the editor's delegate.
    fixture.area->endEditingInView(&fixture.view);
    EXPECT_EQ(fixture.view.textEditingGraphic(), nullptr);
    EXPECT_EQ(fixture.view.editor.delegate(), nullptr);

    // A click on the left half of the "w" puts the caret before "world".
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // This session is opened only to measure. "Hello" and the space take indexes 0 to 5, so
    // character 6 is the "w", whatever the variable's name says. The rectangle is copied, so it
    // can be used after the session ends.
    const Rect space = fixture.view.editor.layoutManager().rectsForCharacterRange({6, 1}, fixture.view.editor.textContainer()).front();
    fixture.area->endEditingInView(&fixture.view);
    // One point in from the left edge of the letter is well within its left half. The layout
    // origin turns the editor's coordinates into canvas ones.
    const Point onW{fixture.area->layoutBounds().origin.x + space.origin.x + 1, fixture.area->layoutBounds().origin.y + space.midY()};
    fixture.area->startEditingAtPoint(onW, &fixture.view);
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{6, 0}));
}

TEST(CLVTextAreaEditingSession, typedLettersAreNamedTypingThroughTheEndOfTheSession)
{
    EditingSessionFixture fixture(QString(), {{0, 0}, {200, 40}});
    UndoManager &undo = fixture.document.undoManager();
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("lo"));
    fixture.key(u'r');
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("lor"));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Typing"));
    fixture.area->endEditingInView(&fixture.view);
    // Closing the group finishes whatever the end of the session may have recorded, so an extra
    // step would show up as the latest name here.
    undo.closeEventGroup();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Typing")) << "the end of the session leaves an unnamed step";
    // The undo must take back the "r" alone. A further step on top of the typing would be undone
    // instead and leave "lor".
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("lo"));
}

TEST(CLVTextAreaEditingSession, aViewWithoutAFieldEditorLeavesTheAreaIdle)
{
    EditingSessionFixture fixture(QStringLiteral("Hi"), {{0, 0}, {100, 40}});
    // The view now refuses to lend an editor, so the start must give up without marking the area
    // as edited.
    fixture.view.canEdit = false;
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    EXPECT_EQ(fixture.view.textEditingGraphic(), nullptr);
    // Ending an area that is not being edited does nothing.
    fixture.area->endEditingInView(&fixture.view);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi"));
}

TEST(CLVTextAreaEditingSession, reducedTextIsEditedAtFullSizeAndEnlargedTextKeepsItsTransform)
{
    struct ScaleRow {
        const char *name;
        double scale;
        bool parked;
    };
    // Parked means that the transform moves from the combined transforms to the held ones for the
    // length of the session. At 0.5 the area edits untransformed; at 1.5 the transform stays where
    // it is and nothing is held.
    const ScaleRow rows[] = {{"reduced to half", 0.5, true}, {"enlarged half again", 1.5, false}};
    for (const ScaleRow &row : rows) {
        SCOPED_TRACE(row.name);
        EditingSessionFixture fixture(QStringLiteral("Scaled"), {{0, 0}, {200, 40}});
        const AffineTransform scaled = AffineTransform::scaling(row.scale, row.scale);
        fixture.area->setCombinedTransforms(scaled);
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        EXPECT_EQ(fixture.area->combinedTransforms().has_value(), !row.parked);
        EXPECT_EQ(fixture.area->holdWhileEditingTransforms().has_value(), row.parked);
        fixture.area->endEditingInView(&fixture.view);
        // Both rows must end with the starting transform in place, whether it was parked or not.
        // The check comes before the optional is read.
        ASSERT_TRUE(fixture.area->combinedTransforms().has_value());
        EXPECT_EQ(*fixture.area->combinedTransforms(), scaled);
    }
}

TEST(CLVTextAreaEditingSession, aNarrowBoxWidensWhileAWideBoxWrapsAndGrowsInHeight)
{
    // A box 10 points wide is narrow enough for the editor to grow sideways. The text stays on one
    // line, so the width passes 60 while the height stays under 20.
    EditingSessionFixture narrow(QString(), {{50, 50}, {10, 15}});
    narrow.area->startEditingAtPoint(std::nullopt, &narrow.view);
    EXPECT_TRUE(narrow.view.editor.horizontallyResizable());
    narrow.type(QStringLiteral("Widening text"));
    EXPECT_GT(narrow.area->hiddenBounds().size.width, 60);
    EXPECT_LT(narrow.area->hiddenBounds().size.height, 20);

    // At 80 points the width is fixed and the text wraps, so the height more than doubles from 15.
    EditingSessionFixture wide(QString(), {{50, 50}, {80, 15}});
    wide.area->startEditingAtPoint(std::nullopt, &wide.view);
    EXPECT_FALSE(wide.view.editor.horizontallyResizable());
    wide.type(QStringLiteral("Wrapping words go on and on"));
    EXPECT_EQ(wide.area->hiddenBounds().size.width, 80);
    EXPECT_GT(wide.area->hiddenBounds().size.height, 30);
    // Wrapping is a matter of layout only and puts no line breaks into the contents.
    EXPECT_EQ(wide.area->clvContents(), QStringLiteral("Wrapping words go on and on"));
}

TEST(CLVTextAreaEditingSession, everyKeyIsOneUndoStepThatOutlivesTheSession)
{
    EditingSessionFixture fixture(QStringLiteral("Hi"), {{0, 0}, {200, 40}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // The session starts with "Hi" selected, and typing at once would replace it.
    fixture.key(0xF703); // right arrow: the caret after the text
    fixture.type(QStringLiteral("!?"));
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi!?"));
    // Only the "?" goes, although both characters were typed in one call. The undo must reach the
    // area and the open editor alike.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi!"));
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("Hi!"));
    // Deletes backwards, taking the "!" before the caret.
    fixture.key(127);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi"));
    EXPECT_EQ(fixture.document.undoManager().undoActionName(), QStringLiteral("Delete Text"));
    fixture.area->endEditingInView(&fixture.view);
    // The steps still work with the editor gone: the first undo brings back the deleted "!", the
    // second removes the typing of it.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi!"));
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hi"));
}

TEST(CLVTextAreaEditingSession, anEmptiedAreaKeepsItsTypingAttributesForEmptyText)
{
    EditingSessionFixture fixture(QStringLiteral("Gone"), {{0, 0}, {200, 40}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    const std::shared_ptr<const TextRunAttributes> typing = fixture.view.editor.typingAttributes();
    ASSERT_TRUE(typing && typing->font);
    EXPECT_EQ(typing->font->family(), dejaVuSansFamily());
    // One key empties the area because the start selected all four letters.
    fixture.key(127);
    EXPECT_EQ(fixture.area->clvContents(), QString());
    fixture.area->endEditingInView(&fixture.view);
    // An empty text has no run to carry a font, so the attributes are kept apart from the
    // contents, ready for the next typing.
    ASSERT_TRUE(fixture.area->emptyTextAttributes());
    EXPECT_EQ(fixture.area->emptyTextAttributes()->font->family(), dejaVuSansFamily());
    // The editor's spelling switches as the session began with them.
    EXPECT_EQ(fixture.view.recorded, (std::pair<bool, bool>{true, false}));
}

TEST(CLVTextAreaEditingSession, aBoxMadeByAClickIsFittedOnceAtTheEnd)
{
    EditingSessionFixture fixture(QString(), {{0, 0}, {300, 100}});
    fixture.area->setSizeToFitUponEditComplete(true);
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("Fit"));
    fixture.area->endEditingInView(&fixture.view);
    // The flag is used up by the fitting, so a later session leaves the size alone.
    EXPECT_FALSE(fixture.area->sizeToFitUponEditComplete());
    // The box started at 300 by 100, far more than three letters need.
    EXPECT_LT(fixture.area->hiddenBounds().size.width, 60);
    EXPECT_LT(fixture.area->hiddenBounds().size.height, 30);
}

TEST(CLVTextAreaEditingSession, theContextMenuLeadsWithTheViewsItems)
{
    EditingSessionFixture fixture(QStringLiteral("Menu"), {{0, 0}, {200, 40}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // The editor's default menu goes in and comes back with the view's Font and Spelling items and
    // a separator in front of it.
    const std::vector<EditTextMenuItem> menu = fixture.area->textViewMenu(fixture.view.editor.defaultMenu());
    QStringList titles;
    for (const EditTextMenuItem &item : menu)
        titles << (item.separator ? QStringLiteral("-") : item.title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Font"), QStringLiteral("Spelling"), QStringLiteral("-"),
                                   QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                                   QStringLiteral("-"), QStringLiteral("Select All")}));
}

TEST(CLVTextAreaEditingSession, theEndMarksMisspelledWordsAndPostsTheSelectionChange)
{
    EditingSessionFixture fixture(QString(), {{0, 0}, {200, 40}});
    int posted = 0;
    const QString name = QString::fromLatin1(kGraphicViewSelectionDidChangeNotification);
    // The observer is bound to the view as a GraphicViewHost, the pointer under which a
    // notification has to be posted to be counted.
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        [&posted](const Notification &) { ++posted; }, name, static_cast<GraphicViewHost *>(&fixture.view));
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("Helo Helo world"));
    // No word is marked while typing goes on; the marks come with the end of the session.
    EXPECT_FALSE(fixture.area->anySpellingHighlights());
    fixture.area->endEditingInView(&fixture.view);
    // The observer holds a reference to the local counter, so it must be removed before the test
    // returns.
    NotificationCenter::defaultCenter().removeObserver(token);
    // Two posts for the whole session, so the 15 typed characters did not each cause one.
    EXPECT_EQ(posted, 2);
    ASSERT_TRUE(fixture.area->highlightRanges());
    ASSERT_EQ(fixture.area->highlightRanges()->count(), 2);
    EXPECT_EQ(fixture.area->highlightRanges()->clvRangeAtIndex(0).range, (CLVRange{0, 4}));
    EXPECT_EQ(fixture.area->highlightRanges()->clvRangeAtIndex(0).highlightType, kHighlightTypeSpelling);
    // The repeated word gets a mark of its own at index 5, and "world" gets none.
    EXPECT_EQ(fixture.area->highlightRanges()->clvRangeAtIndex(1).range, (CLVRange{5, 4}));
}

TEST(CLVTextAreaEditingSession, theSilentEndKeepsTheTextAndNothingElse)
{
    EditingSessionFixture fixture(QString(), {{0, 0}, {200, 40}});
    // The flag serves as a witness: an ordinary end would fit the box and clear it, so finding it
    // still set shows that no fitting was done.
    fixture.area->setSizeToFitUponEditComplete(true);
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("Helo"));
    fixture.area->killEditingInView(&fixture.view);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Helo"));
    EXPECT_TRUE(fixture.area->sizeToFitUponEditComplete());
    EXPECT_FALSE(fixture.area->anySpellingHighlights());
    EXPECT_EQ(fixture.view.textEditingGraphic(), nullptr);
}

TEST(CLVTextAreaEditingSession, typingMovesTheTabRecordsAfterTheCaret)
{
    EditingSessionFixture fixture(QStringLiteral("ab\tcd"), {{0, 0}, {200, 40}});
    CLVTabs later = CLVTabs::makeDefaultDefault();
    // In "ab", tab, "cd" the record {3, 2} covers the "cd".
    later.setRangeTab({3, 2});
    fixture.area->setTabs(std::vector<CLVTabs>{later});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    // The caret replaces the starting selection of all the text, which the typing would otherwise
    // overwrite.
    fixture.view.editor.setSelectedRange({1, 0});
    fixture.type(QStringLiteral("xy"));
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("axyb\tcd"));
    // Two letters put in before the record move its start from 3 to 5. Its length is kept, since
    // nothing inside it changed. Deleting one of them moves it back to 4.
    EXPECT_EQ(fixture.area->tabs()->front().rangeTab(), (CLVRange{5, 2}));
    fixture.key(127);
    EXPECT_EQ(fixture.area->tabs()->front().rangeTab(), (CLVRange{4, 2}));
}

} // namespace
} // namespace velloran::test
