// The spelling panel steps aside from the word it shows, and says when the check is done.
#include "ui/text/CLVSpellingPanel.h"
#include "ui/text/SpellingPanelPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks the two ways of uncovering a misspelled word, first as plain geometry and then on a real
// panel. One function moves the panel's frame off the word within the screen; the other shifts the
// word out from under the panel within the view. Both answer nullopt when nothing fits, and
// otherwise the result must lie inside its bounds and clear of the other rectangle. The tables are
// written in terms of this gap, and their "too close" rows need it to be more than 10 pixels.
constexpr int kGap = kSpellingPanelWordGap;

TEST(SpellingPanelPlacement, thePanelMovesToTheNearestSideOfTheWordThatHasRoom)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize panel(300, 400);
    struct Row {
        const char *name;
        QRect frame;
        QRect word;
        std::optional<QPoint> place;
    };
    // In the third row, clearing the word downwards takes 120 + kGap and to the right 130 + kGap,
    // while left and above would leave the screen, so below wins. In the fifth, x 1400 is slid to
    // 1300 because the panel is 300 wide on a screen of 1600.
    const Row rows[] = {
        {"clear of the word: stays", {QPoint(1200, 100), panel}, {200, 200, 80, 20}, QPoint(1200, 100)},
        {"too close counts as covering", {QPoint(290, 100), panel}, {200, 200, 80, 20}, QPoint(280 + kGap, 100)},
        {"over a word: to the nearest side that has room, here below it", {QPoint(150, 100), panel},
         {200, 200, 80, 20}, QPoint(150, 220 + kGap)},
        {"over a word at the right edge: to its left", {QPoint(1250, 100), panel}, {1450, 200, 100, 20},
         QPoint(1450 - kGap - 300, 100)},
        {"a wide word: below it, slid inside the screen", {QPoint(1400, 100), panel}, {0, 150, 1600, 20},
         QPoint(1300, 170 + kGap)},
        {"a wide word low down: above it", {QPoint(600, 500), panel}, {0, 900, 1600, 20},
         QPoint(600, 900 - kGap - 400)},
        {"no room anywhere", {QPoint(0, 0), panel}, {10, 10, 1580, 980}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QPoint> place = spellingPanelPlaceClearOfWord(row.frame, row.word, screen);
        EXPECT_EQ(place, row.place);
        if (place && row.place) {
            const QRect moved(*place, panel);
            EXPECT_TRUE(screen.contains(moved));
            EXPECT_FALSE(moved.intersects(row.word));
        }
    }
}

// Where the panel cannot step aside, the view scrolls the word into the part of the window beside
// the panel nearest to where it shows.
TEST(SpellingPanelPlacement, theWordMovesTheLeastWayOutFromUnderThePanel)
{
    const QRect view(100, 100, 1400, 800);
    const QRect panel(600, 300, 400, 400);
    struct Row {
        const char *name;
        QRect word;
        std::optional<QPoint> shift;
    };
    // The view ends at x 1500 and y 900. For the word at (620, 500) the way left is 80 + kGap,
    // shorter than up or down. The last word fits nowhere: the strips beside the panel are 500
    // wide and those above and below 200 high, against 1300 by 480.
    const Row rows[] = {
        {"beside the panel and in view: no move", {300, 400, 60, 16}, QPoint(0, 0)},
        {"under the panel's left part: left of it", {620, 500, 60, 16}, QPoint(600 - kGap - 60 - 620, 0)},
        {"under its top: above it", {780, 320, 60, 16}, QPoint(0, 300 - kGap - 16 - 320)},
        {"too close to its bottom counts as under it", {780, 705, 60, 16}, QPoint(0, kGap - 5)},
        {"out of view on the right: back into view", {1480, 150, 60, 16}, QPoint(1500 - 1540, 0)},
        {"no room beside the panel for so wide a word", {200, 400, 1300, 480}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QPoint> shift = spellingWordShiftClearOfPanel(row.word, panel, view);
        EXPECT_EQ(shift, row.shift);
        if (shift) {
            const QRect moved = row.word.translated(*shift);
            EXPECT_TRUE(view.contains(moved));
            // The panel is grown by the gap on each side, so a word that merely stops touching it
            // would fail.
            EXPECT_FALSE(moved.intersects(panel.adjusted(-kGap, -kGap, kGap, kGap)));
        }
    }
}

TEST(SpellingPanel, movesOffTheWordAndShowsTheEndOfTheCheckUntilTheNextWord)
{
    CLVSpellingPanel panel(nullptr);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QRect available = panel.screen()->availableGeometry();
    // Near the top left corner the panel has free screen to its right and below, unless the screen
    // is very small.
    panel.move(available.topLeft() + QPoint(20, 20));
    QCoreApplication::processEvents();
    const QRect frame = panel.frameGeometry();
    // A 60 by 16 word is centred under the panel by stepping back half its size from the centre.
    const QRect word(frame.center() - QPoint(30, 8), QSize(60, 16));
    ASSERT_TRUE(frame.intersects(word));
    EXPECT_TRUE(panel.keepClearOfWord(word));
    // The move has to be processed before the frame is read again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.frameGeometry().intersects(word));
    EXPECT_TRUE(available.contains(panel.frameGeometry()));

    panel.showCheckDone(QStringLiteral("Spell Check Complete"));
    EXPECT_EQ(panel.statusText(), QStringLiteral("Spell Check Complete"));
    panel.updateWithMisspelledWord(QStringLiteral("teh"));
    EXPECT_TRUE(panel.statusText().isEmpty());
}

} // namespace
} // namespace velloran
