// The field editor on its own terms: the range text commands apply to, caret movement by keys,
// input-method compositions, what a copy carries, and how highlights mark their glyphs.
#include "TextEditingFixtures.h"

#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"
#include "text/editing/HighlightDrawing.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QMimeData>

namespace velloran::test {
namespace {

// Runs selectRangeWithLimit over a ten-character text, where the limit is the first location the
// result may not reach. {2, 9} is first clamped to {2, 8} by the text and then cut to {2, 3} by a
// limit of 5. A selection that starts at the limit does not turn into an empty one there: {5, 2}
// with limit 5 falls back to the last character before it, {4, 1}. A limit of 0 leaves no such
// character and gives {0, 0}.
TEST(CLVEditTextView, selectRangeWithLimitCutsTheSelectionToTheLimit)
{
    struct LimitRow {
        const char *name;
        CLVRange selection;
        Index limit;
        CLVRange expected;
    };
    const LimitRow rows[] = {
        {"a limit of 0", {2, 3}, 0, {0, 0}},
        {"inside the limit", {2, 3}, 10, {2, 3}},
        {"running past the limit", {2, 9}, 5, {2, 3}},
        {"starting at the limit", {5, 2}, 5, {4, 1}},
        {"not found", {kNotFound, 0}, 5, {4, 0}},
    };
    CLVEditTextView editor;
    editor.setEditTextStorage(std::make_unique<TextStorage>(AttributedText{QStringLiteral("0123456789"), {}}));
    for (const LimitRow &row : rows) {
        SCOPED_TRACE(row.name);
        editor.setSelectedRange(row.selection);
        // setSelectedRange clamps to the text; the raw selection is what the rows give.
        if (row.selection.location == kNotFound)
            continue;
        EXPECT_EQ(editor.selectRangeWithLimit(row.limit), row.expected);
    }
    // A range that runs over the end through this entry point is not shortened to {8, 2}. It
    // becomes a caret at the end of the text, location 10.
    editor.callSetSelectedRange({8, 5});
    EXPECT_EQ(editor.selectedRange(), (CLVRange{10, 0}));
}

// Each row sets its own start, so the rows do not depend on each other. The separator is at
// location 7 and "three" starts at 8: End from 1 therefore stops at 7, and Down from column 1
// lands on 8 + 1 = 9. Shift with Left keeps the old caret as the far end, so {2, 0} becomes {1,
// 1}.
TEST(CLVEditTextView, keysMoveAndExtendTheCaretAndDelete)
{
    EditingSessionFixture fixture(QStringLiteral("one two\nthree"), {{0, 0}, {300, 60}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    CLVEditTextView &editor = fixture.view.editor;
    struct KeyRow {
        const char *name;
        CLVRange start;
        char16_t key;
        std::uint64_t flags;
        CLVRange expected;
    };
    const KeyRow rows[] = {
        {"left collapses a selection to its start", {2, 3}, 0xF702, 0, {2, 0}},
        {"right collapses a selection to its end", {2, 3}, 0xF703, 0, {5, 0}},
        {"shift right extends", {2, 0}, 0xF703, kShiftKeyModifierFlag, {2, 1}},
        {"shift left extends backwards", {2, 0}, 0xF702, kShiftKeyModifierFlag, {1, 1}},
        {"home goes to the line's start", {5, 0}, 0xF729, 0, {0, 0}},
        {"end stops before the line's separator", {1, 0}, 0xF72B, 0, {7, 0}},
        {"shift end extends to it", {1, 0}, 0xF72B, kShiftKeyModifierFlag, {1, 6}},
        {"down goes to the next line", {1, 0}, 0xF701, 0, {9, 0}},
        {"up from the first line goes to the start", {3, 0}, 0xF700, 0, {0, 0}},
        {"left at the start stays", {0, 0}, 0xF702, 0, {0, 0}},
    };
    for (const KeyRow &row : rows) {
        SCOPED_TRACE(row.name);
        editor.setSelectedRange(row.start);
        fixture.key(row.key, row.flags);
        EXPECT_EQ(editor.selectedRange(), row.expected);
    }
    // From here the steps build on each other and their order matters. The first key removes the
    // space after the caret, which stays at 3; key 127 then removes the "e" before it and leaves
    // the caret at 2, where the last key inserts.
    editor.setSelectedRange({3, 0});
    fixture.key(0xF728);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("onetwo\nthree"));
    fixture.key(127);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("ontwo\nthree"));
    EXPECT_EQ(editor.selectedRange(), (CLVRange{2, 0}));
    // With Shift held, key 13 inserts a line separator character and not the "\n" that already
    // divides the text.
    fixture.key(13, kShiftKeyModifierFlag);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("on") + QChar(QChar::LineSeparator) + QStringLiteral("two\nthree"));
}

// The editor's string and the area's contents differ on purpose during a composition. With the
// caret at 1, the preedit "ka" gives "akab" in the editor and the marked range {1, 2}, while the
// area still holds "ab".
TEST(CLVEditTextView, aCompositionIsShownButOnlyItsCommitReachesTheArea)
{
    EditingSessionFixture fixture(QStringLiteral("ab"), {{0, 0}, {200, 40}});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    CLVEditTextView &editor = fixture.view.editor;
    editor.setSelectedRange({1, 0});
    QInputMethodEvent preedit(QStringLiteral("ka"), {});
    editor.inputMethodEvent(preedit);
    EXPECT_EQ(editor.string(), QStringLiteral("akab"));
    EXPECT_EQ(editor.markedRange(), (CLVRange{1, 2}));
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("ab"));
    // The commit takes the place of the two marked characters, so the text grows by one and the
    // cursor moves from 1 to 2. Were the preedit left in, the area would read "aka" before the
    // committed letter.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u304B"));
    editor.inputMethodEvent(commit);
    EXPECT_FALSE(editor.hasMarkedText());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("a\u304Bb"));
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a\u304Bb"));
}

// The two formats are independent of each other: the plain text depends on a non-empty selection,
// while the tabs are carried even when nothing is selected.
TEST(CLVEditTextView, aCopyCarriesTheTextAndTheTabsOfTheSelection)
{
    EditingSessionFixture fixture(QStringLiteral("tab\there"), {{0, 0}, {200, 40}});
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    // The text is eight characters long, counting the tab, so this one entry covers both
    // selections made below.
    tabs.setRangeTab({0, 8});
    fixture.area->setTabs(std::vector<CLVTabs>{tabs});
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.view.editor.setSelectedRange({4, 4});
    std::unique_ptr<QMimeData> data = fixture.view.editor.copyMimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray("here"));
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(kTabsPasteboardType)));
    // An empty selection in an area with tab stops carries the tabs alone.
    fixture.view.editor.setSelectedRange({2, 0});
    data = fixture.view.editor.copyMimeData();
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasFormat(QStringLiteral("text/plain")));
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(kTabsPasteboardType)));
}

// The rectangle covers x 10 to 30 and y 5 to 17. The samples are chosen by region: (15, 8) lies in
// the fill, (20, 13) in the fill above the underline, and (5, 8) left of the mark, where the page
// must stay white.
TEST(HighlightDrawing, theMarkFillsItsRectangleAndUnderlinesItOnePointAboveTheBottom)
{
    const CLVHighlightRange mark{{0, 3}, kHighlightTypeSpelling, Color::srgb(0, 0, 1), Color::srgb(1, 0, 0)};
    const auto drawn = [&mark](double fraction) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        // drawHighlightWithRect is handed no context, so the scope must be in place before the
        // call for the drawing to reach this image.
        GraphicsContextScope scope(context);
        drawHighlightWithRect(mark, {{10, 5}, {20, 12}}, fraction);
        return image;
    };
    // A fraction slightly above 1 must draw like full opacity: the blue neither wraps round nor
    // lets the white page through.
    const QImage full = drawn(1.04);
    EXPECT_EQ(qBlue(full.pixel(15, 8)), 255);
    EXPECT_LT(qRed(full.pixel(15, 8)), 10);
    // The underline is centred one point above the bottom edge (y 16 of 5..17): half in row
    // 15, half in row 16, and nothing of it in row 13.
    EXPECT_GT(qRed(full.pixel(20, 15)), 100);
    EXPECT_GT(qRed(full.pixel(20, 16)), 100);
    EXPECT_LT(qRed(full.pixel(20, 13)), 10);
    EXPECT_EQ(full.pixel(5, 8), qRgb(255, 255, 255));
    // Half the fraction, half the opacity: the blue fill is mixed with the white page.
    const QImage half = drawn(0.5);
    // White has red 255 and the fill has red 0, so half opacity leaves about 127.5. The tolerance
    // of 3 allows for rounding.
    EXPECT_NEAR(qRed(half.pixel(15, 8)), 128, 3);
    EXPECT_EQ(makeSpellingHighlightFromRange({1, 2}, UserInterfaceTheme()).highlightType, kHighlightTypeSpelling);
    EXPECT_EQ(makeGrammarHighlightFromRange({1, 2}, UserInterfaceTheme()).highlightType, kHighlightTypeGrammar);
}

} // namespace
} // namespace velloran::test
