/*
 * Checks how colours become small images, how a colour list fills a menu or a combo box, and how
 * saved pattern lists are grouped under headers. The swatch and menu tests share one list that is
 * built in memory and not saved. The grouping test goes through the disk instead: it registers and
 * saves four lists and then fills the pop-up from them, so it needs a list folder that starts
 * empty.
 */
#include "ui/panels/picks/ColorListMenus.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class ColorListMenusTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // The folder is on disk and outlives a test, so a list left in it could add a row to the
        // grouped pop-up and break its exact comparison.
        QDir(colorListFolderPath()).removeRecursively();
    }
};

// The insertion order matters: the menu test triggers the action at index 1 and expects Clear
// Blue, the second key set here.
CLVColorList colorMenusTestList()
{
    CLVColorList list(QStringLiteral("Menus"));
    list.setColorForKey(QStringLiteral("Red"), Color::srgb(1, 0, 0));
    list.setColorForKey(QStringLiteral("Clear Blue"), Color::srgb(0, 0, 1, 0.5));
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::green);
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    list.setColorForKey(QStringLiteral("Tile"), Color::pattern(tile));
    return list;
}

TEST_F(ColorListMenusTest, swatchesFillWithTheColourItsTileOrACheckerboardUnderTranslucency)
{
    const CLVColorList list = colorMenusTestList();
    // A request for 2 by 2 comes back as 4 by 4, so the size asked for is not always the size
    // returned.
    EXPECT_EQ(menuImageWithColor(*list.colorWithKey("Red"), QSize(2, 2)).size(), QSize(4, 4));

    const QImage clear = menuImageWithColor(*list.colorWithKey("Clear Blue"), QSize(8, 8));
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(qAlpha(clear.pixel(3, 3)), 127, 1) << "translucent over a clear ground";
    const QImage swatch = menuSwatchImage(*list.colorWithKey("Clear Blue"), QSize(8, 8));
    EXPECT_EQ(qAlpha(swatch.pixel(1, 1)), 255);
    EXPECT_NE(swatch.pixel(1, 1), swatch.pixel(5, 1)) << "checkerboard squares show through";

    const QImage tiled = menuImageWithColor(*list.colorWithKey("Tile"), QSize(4, 4));
    // The tile is 2 by 2 with black only at (0, 0), so pixel (2, 2) wraps to 2 mod 2 = 0 on both
    // axes and is black again, while (1, 0) stays green.
    EXPECT_EQ(tiled.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(tiled.pixel(2, 2), qRgb(0, 0, 0)) << "the tile repeats";
    EXPECT_EQ(tiled.pixel(1, 0), qRgb(0, 255, 0));

    const QImage outlined = menuSwatchWithColor(*list.colorWithKey("Red"));
    EXPECT_EQ(outlined.size(), QSize(32, 16));
    EXPECT_EQ(outlined.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(outlined.pixel(16, 8), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(outlined.pixel(0, 0)), 0);
}

TEST_F(ColorListMenusTest, listColoursBecomeMenuItemsAndPopupSwatches)
{
    const CLVColorList list = colorMenusTestList();
    QMenu menu;
    QStringList chosen;
    addColorsToMenu(list, menu, [&chosen](const QString &key) { chosen.append(key); }, false);
    ASSERT_EQ(menu.actions().size(), 3);
    QStringList titles;
    for (QAction *item : menu.actions()) {
        titles.append(item->text());
        EXPECT_FALSE(item->icon().isNull());
        EXPECT_EQ(item->data().toString(), item->text());
    }
    EXPECT_EQ(titles, list.allKeys());
    menu.actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Clear Blue")});

    // The pop-up holds a fixed item and fewer items than colours: only those get swatches.
    QComboBox popup;
    popup.addItems({QStringLiteral("None"), QStringLiteral("Red"), QStringLiteral("Clear Blue")});
    // Starting at 1 leaves item 0 without an icon. Two items remain for three colours, so Tile
    // gets no swatch and no item is added for it.
    addColorsToPopup(list, popup, 1, QSize(32, 16));
    EXPECT_TRUE(popup.itemIcon(0).isNull());
    const QImage shown = popup.itemIcon(1).pixmap(QSize(32, 16)).toImage();
    EXPECT_EQ(shown.pixel(16, 8), qRgb(255, 0, 0));
    EXPECT_FALSE(popup.itemIcon(2).isNull());
    EXPECT_EQ(popup.count(), 3);
}

TEST_F(ColorListMenusTest, patternListsAreGroupedByTheirShortNames)
{
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    // A built-in list registered under its full name and read again from its file "Brick.clr".
    CLVColorList brick(QStringLiteral("Brick.vlodoc"));
    brick.setPatternImageForKey(QStringLiteral("Red"), tile);
    ASSERT_TRUE(registerAndSaveColorList(brick));
    CLVColorList dot(QStringLiteral("Dot.vlodoc"));
    dot.setPatternImageForKey(QStringLiteral("Black"), tile);
    ASSERT_TRUE(registerAndSaveColorList(dot));
    CLVColorList mine(QStringLiteral("Mine"));
    mine.setPatternImageForKey(QStringLiteral("Spot"), tile);
    ASSERT_TRUE(registerAndSaveColorList(mine));
    // Saved like the others, but without a pattern, so it must be absent from the pop-up.
    CLVColorList plain(QStringLiteral("Plain"));
    plain.setColorForKey(QStringLiteral("Ink"), Color::gray(0));
    ASSERT_TRUE(registerAndSaveColorList(plain));

    QComboBox popup;
    // Filling must replace what the pop-up held, so this item may not survive.
    popup.addItem(QStringLiteral("stale"));
    fillGroupedPatternListPopup(popup);
    QStringList shown;
    for (int index = 0; index < popup.count(); ++index)
        shown.append(popup.itemText(index));
    EXPECT_EQ(shown, QStringList({"Textures", "Brick", "Geometric", "Dot", "Other", "Mine"}));
    auto *model = qobject_cast<QStandardItemModel *>(popup.model());
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->item(0)->isEnabled()) << "headers are not choices";
    EXPECT_TRUE(patternListNameOfItem(popup, 0).isEmpty());
    EXPECT_EQ(patternListNameOfItem(popup, 1), QStringLiteral("Brick"));
    EXPECT_EQ(patternListNameOfItem(popup, 5), QStringLiteral("Mine"));
}

} // namespace
} // namespace velloran
