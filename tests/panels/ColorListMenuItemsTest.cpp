// Pop-up items that stand for colour lists: the first such item, whatever else the pop-up holds,
// and the list an item hands back being the very list it was filled with.
#include "ui/panels/ColorListMenuItems.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/palettes/pattern/PatternListPopup.h"

#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(ColorListMenuItems, theFirstItemStandingForAListIsFound)
{
    QComboBox popup;
    EXPECT_EQ(firstColorListMenuItem(popup), -1);
    popup.addItem(QStringLiteral("Textures"));
    // An item that names a list without carrying one is no list's item.
    popup.addItem(QStringLiteral("Brick"), QStringLiteral("Brick"));
    popup.insertSeparator(popup.count());
    EXPECT_EQ(firstColorListMenuItem(popup), -1);
    auto list = std::make_shared<const CLVColorList>(QStringLiteral("Mine"));
    popup.addItem(QStringLiteral("Mine"));
    setColorListOfMenuItem(popup, popup.count() - 1, list);
    popup.addItem(QStringLiteral("Save..."));
    EXPECT_EQ(firstColorListMenuItem(popup), 3);
    EXPECT_EQ(colorListOfMenuItem(popup, 3), list);
    EXPECT_EQ(colorListOfMenuItem(popup, 0), nullptr);
    EXPECT_EQ(colorListOfMenuItem(popup, 99), nullptr);
    setColorListOfMenuItem(popup, 3, nullptr);
    EXPECT_EQ(firstColorListMenuItem(popup), -1);
}

// The pattern lists' pop-up: every list item carries its list, the headers none.
TEST(ColorListMenuItems, thePatternListPopUpCarriesItsLists)
{
    // A pattern list of the user's own, whatever else is installed.
    CLVColorList own(QStringLiteral("Own Tiles"));
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    own.setPatternImageForKey(QStringLiteral("Red"), tile);
    ASSERT_TRUE(registerAndSaveColorList(own));
    QComboBox popup;
    fillGroupedPatternListPopup(popup);
    const int first = firstColorListMenuItem(popup);
    ASSERT_GT(first, 0) << popup.count();
    EXPECT_EQ(firstPatternListItem(popup), first);
    EXPECT_EQ(colorListOfMenuItem(popup, 0), nullptr);
    for (int index = 0; index < popup.count(); ++index) {
        const std::shared_ptr<const CLVColorList> list = colorListOfMenuItem(popup, index);
        EXPECT_EQ(list ? list->name() : QString(), patternListNameOfItem(popup, index)) << index;
    }
}

} // namespace
} // namespace velloran
