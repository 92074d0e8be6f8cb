// The palettes' window shade: levels from divider slots or fixed values, the icon's click zones,
// its menu and its picture.
#include "ui/panels/CLVRollupView.h"

#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include "StyleMiniPaletteFixture.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace velloran;

namespace {

constexpr std::int64_t kRollupLineTag = 100002;
constexpr std::int64_t kRollupWidthTag = 100003;
constexpr std::int64_t kRollupFillTag = 100001;

class PaletteRollupTest : public test::StyleMiniPaletteFixture {
protected:
    void SetUp() override
    {
        StyleMiniPaletteFixture::SetUp();
        icon = palette->rollupView();
        ASSERT_NE(icon, nullptr);
    }
    QRect rowOf(std::int64_t tag) { return controlSetRowRect(setWithTag(tag), palette->rollupContent()); }
    QAction *menuAction(QMenu &menu, const char *title)
    {
        for (QAction *action : menu.actions()) {
            if (action->text() == QString::fromLatin1(title))
                return action;
        }
        ADD_FAILURE() << "no menu item " << title;
        return nullptr;
    }
    int windowHeight() { return palette->window()->height(); }

    CLVRollupView *icon = nullptr;
};

} // namespace

// The furl slot is 2: furled, the first two rows show and the third is cut off.
TEST_F(PaletteRollupTest, TheFurlLevelEndsBelowTheRowsAboveItsSlot)
{
    ASSERT_TRUE(palette->isUnfurled());
    EXPECT_DOUBLE_EQ(palette->unfurlHeight(), palette->fullPanelHeight());
    palette->setToMinHeight();
    EXPECT_TRUE(palette->isFurled());
    EXPECT_DOUBLE_EQ(palette->panelHeight(), palette->furlHeight());
    EXPECT_LE(rowOf(kRollupLineTag).bottom(), windowHeight());
    EXPECT_GT(rowOf(kRollupWidthTag).center().y(), windowHeight());
    EXPECT_LT(palette->furlHeight(), palette->rollupHeight());
    EXPECT_LT(palette->rollupHeight(), palette->shortenHeight());
    EXPECT_LE(palette->shortenHeight(), palette->unfurlHeight());

    // Slot 0 is never below the palette's least height; a slot past the rows shows everything.
    EXPECT_DOUBLE_EQ(palette->heightWithDividerSlot(0), palette->rollupMinHeight());
    EXPECT_DOUBLE_EQ(palette->heightWithDividerSlot(40), palette->fullPanelHeight());
}

TEST_F(PaletteRollupTest, ExcludedRowsTakeNoRoomAboveASlot)
{
    const double withFill = palette->heightWithDividerSlot(2);
    for (CLVControlSet &set : palette->controlSets()) {
        if (set.controlSetTag == kRollupFillTag)
            set.includeControlSet = false;
    }
    palette->repositionControlSet();
    layOut();
    EXPECT_LT(palette->heightWithDividerSlot(2), withFill);
}

// The zones from the icon's top: furl, roll up, shorten; a click in a zone toggles its level.
TEST_F(PaletteRollupTest, IconZonesToggleTheirLevelsAndSetTheCurrentSlot)
{
    const int top = CLVRollupView::kIconHeight;
    icon->clickAtHeight(top - 2, false, 0);
    EXPECT_TRUE(palette->isFurled());
    EXPECT_EQ(palette->currentDividerSlot(), 2);
    icon->clickAtHeight(top - 2, false, 0);
    EXPECT_TRUE(palette->isUnfurled());

    icon->clickAtHeight(CLVRollupView::kMidBorder + 2, false, 0);
    EXPECT_TRUE(palette->isRolledUp());
    EXPECT_EQ(palette->currentDividerSlot(), 4);
    icon->clickAtHeight(CLVRollupView::kMidBorder + 2, false, 0);
    icon->clickAtHeight(CLVRollupView::kMaxBorder + 2, false, 0);
    EXPECT_TRUE(palette->isShortened());
    EXPECT_EQ(palette->currentDividerSlot(), 6);

    // Below the zones a plain click changes only the current slot; Ctrl rolls up to the click.
    const int before = windowHeight();
    icon->clickAtHeight(10, false, 40);
    EXPECT_EQ(windowHeight(), before);
    EXPECT_EQ(palette->currentDividerSlot(), kDividerSlotNotFound);
    icon->clickAtHeight(10, true, 40);
    EXPECT_EQ(windowHeight(), 40);
}

// The window's background passes clicks to the window: a Ctrl-click in its right margin rolls up.
TEST_F(PaletteRollupTest, ACtrlClickAlongTheRightMarginRollsUpToIt)
{
    QWidget *content = palette->rollupContent();
    const int x = palette->window()->width() - 3;
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(x, 100));
    EXPECT_TRUE(palette->isUnfurled());
    QTest::mouseClick(content, Qt::LeftButton, Qt::ControlModifier, QPoint(x, 100));
    EXPECT_EQ(windowHeight(), 100);
    EXPECT_EQ(palette->currentDividerSlot(), kDividerSlotNotFound);
}

// The settings window holds a palette at its full height: the icon and the margin do nothing.
TEST_F(PaletteRollupTest, AHeldPaletteIgnoresTheIconAndTheMargin)
{
    struct Holder final : CLVHijacker {
        QWidget *hijackerWindow() override { return &window; }
        void hijackedPanelDetaching() override {}
        QWidget window;
    } holder;
    palette->attachToHijacker(holder);
    const int full = windowHeight();
    icon->clickAtHeight(CLVRollupView::kIconHeight - 2, false, 0);
    icon->clickAtHeight(CLVRollupView::kMidBorder + 2, false, 0);
    icon->clickAtHeight(10, true, 40);
    QTest::mouseClick(palette->rollupContent(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(palette->window()->width() - 3, 100));
    EXPECT_EQ(windowHeight(), full);
    palette->detachFrom(holder);
    icon->clickAtHeight(CLVRollupView::kIconHeight - 2, false, 0);
    EXPECT_TRUE(palette->isFurled());
}

// The palette states restore a height only when it lies strictly between 0 and the full height.
TEST_F(PaletteRollupTest, ARestoredHeightOfZeroOrTheFullHeightOrMoreIsIgnored)
{
    const double full = palette->fullPanelHeight();
    const double titleBar = palette->titleBarHeight();
    struct Case {
        const char *what;
        double restored;
        bool applied;
    };
    const Case cases[] = {
        {"zero", 0, false},          {"negative", -20, false},        {"the full height", full, false},
        {"above full", full + 50, false}, {"one below full", full - 1, true}, {"a middle height", titleBar + 60, true},
    };
    for (const Case &c : cases) {
        palette->setToMaxHeight();
        const double before = palette->panelHeight();
        palette->setPanelHeight(c.restored);
        EXPECT_DOUBLE_EQ(palette->panelHeight(), c.applied ? c.restored : before) << c.what;
    }
}

TEST_F(PaletteRollupTest, TheMenuMovesStraightToALevelAndChecksTheCurrentOne)
{
    std::unique_ptr<QMenu> menu(icon->rollupMenu(nullptr));
    EXPECT_TRUE(menuAction(*menu, "Unfurl")->isChecked());
    EXPECT_FALSE(menuAction(*menu, "Furl")->isChecked());
    // The palette's control-set entries follow.
    EXPECT_GT(menu->actions().size(), 4);
    menuAction(*menu, "Roll Up")->trigger();
    EXPECT_TRUE(palette->isRolledUp());
    EXPECT_EQ(palette->currentDividerSlot(), 4);
    // From the menu a second choice of the same level does not open the palette.
    menuAction(*menu, "Roll Up")->trigger();
    EXPECT_TRUE(palette->isRolledUp());
    menu.reset(icon->rollupMenu(nullptr));
    EXPECT_TRUE(menuAction(*menu, "Roll Up")->isChecked());
    EXPECT_FALSE(menuAction(*menu, "Unfurl")->isChecked());
    menuAction(*menu, "Unfurl")->trigger();
    EXPECT_TRUE(palette->isUnfurled());
    EXPECT_EQ(palette->currentDividerSlot(), kDividerSlotNotFound);
}

// Long above the shorten level, medium down to the roll-up level, short below.
TEST_F(PaletteRollupTest, TheIconPictureFollowsTheLevel)
{
    EXPECT_EQ(icon->shownLength(), CLVRollupView::Length::Long);
    palette->setToMaxHeight();
    EXPECT_EQ(icon->shownLength(), CLVRollupView::Length::Medium);
    palette->setToMidHeight();
    EXPECT_EQ(icon->shownLength(), CLVRollupView::Length::Short);
    EXPECT_EQ(icon->pixmap().toImage(),
              CLVRollupView::lengthPixmap(CLVRollupView::Length::Short, icon->shownGrey()).toImage());
    EXPECT_NE(CLVRollupView::lengthPixmap(CLVRollupView::Length::Short, false).toImage(),
              CLVRollupView::lengthPixmap(CLVRollupView::Length::Short, true).toImage());
}

// Without divider slots the levels are the palette's own values above the title bar.
TEST(PaletteRollupLevels, APaletteWithoutSlotsUsesItsOwnValues)
{
    CLVStylePanel palette;
    palette.window()->show();
    const double titleBar = palette.titleBarHeight();
    EXPECT_DOUBLE_EQ(palette.furlHeight(), titleBar + 183);
    EXPECT_DOUBLE_EQ(palette.rollupHeight(), titleBar + 232);
    EXPECT_DOUBLE_EQ(palette.shortenHeight(), titleBar + 286);
    EXPECT_DOUBLE_EQ(palette.unfurlHeight(), palette.fullPanelHeight());
    palette.setToMinHeight();
    EXPECT_DOUBLE_EQ(palette.panelHeight(), std::min(titleBar + 183, palette.fullPanelHeight()));
    palette.unfurl();
    EXPECT_DOUBLE_EQ(palette.panelHeight(), palette.fullPanelHeight());
    // A height that is no number leaves the window alone.
    palette.setToHeight(std::nan(""));
    EXPECT_DOUBLE_EQ(palette.panelHeight(), palette.fullPanelHeight());
    setUserDefault<CLVGraphicStyle>(nullptr);
}
