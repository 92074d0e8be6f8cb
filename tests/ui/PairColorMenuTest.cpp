// The gradients of a closed shape's context menu as a pair colour list: which gradients add a
// pair, the keys and titles a pair gets, finding a pair back from its title, and the items'
// icons checked pixel by pixel (the first column the start colour, the last 15/16 of the way).
#include "attributes/CLVGradientFill.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorPairList.h"
#include "ui/window/canvasmenus/PairColorMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(PairColorList, onlyPairsOfOneColourModelAreAddedAndEqualPairsOnce)
{
    CLVColorList list(QStringLiteral("Pairs"));
    EXPECT_FALSE(addColorPair(list, Color::gray(0.5), Color::srgb(1, 0, 0), GradientFillType::Vertical));
    EXPECT_FALSE(addColorPair(list, Color::gray(0.5), Color::gray(0.1), GradientFillType::Vertical));
    EXPECT_FALSE(addColorPair(list, Color::cmyk(0, 1, 0, 0), Color::srgb(1, 0, 0), GradientFillType::Vertical));
    EXPECT_EQ(list.count(), 0);

    ASSERT_TRUE(addColorPair(list, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), GradientFillType::Vertical));
    EXPECT_EQ(list.allKeys(), (QStringList{QStringLiteral("RGB_FF0000"), QStringLiteral("RGB_0000FF.VT")}));
    // Less than 1/128 apart in every component: the same pair, whatever its type.
    EXPECT_FALSE(addColorPair(list, Color::srgb(1 - 0.9 / 128, 0, 0), Color::srgb(0, 0.9 / 128, 1), GradientFillType::Horizontal));
    // 1/128 apart in one component: another pair.
    EXPECT_TRUE(addColorPair(list, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1 - 1.0 / 128), GradientFillType::Vertical));
    EXPECT_EQ(list.count(), 4);

    // The same gradient object added twice gives one pair.
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Horizontal);
    gradient.setStartGradientColor(Color::cmyk(0.1, 0.2, 0.3, 0, 0.5));
    gradient.setEndGradientColor(Color::cmyk(0, 0, 0, 1));
    EXPECT_TRUE(addGradientFillPair(list, gradient));
    EXPECT_FALSE(addGradientFillPair(list, gradient));
    // Components are cut toward zero, never rounded: 0.1 is 19 (25.5), 0.3 is 4C, alpha 0.5 is 7F.
    EXPECT_EQ(list.allKeys().at(4), QStringLiteral("CMYK_19334C007F"));
    EXPECT_EQ(list.allKeys().at(5), QStringLiteral("CMYK_000000FF.HZ"));
}

TEST(PairColorList, rgbNamesCutComponentsTowardZero)
{
    const CLVColorList list(QStringLiteral("Pairs"));
    EXPECT_EQ(rgbNameWithColor(list, Color::srgb(0.5, 0.999, 0.1)), QStringLiteral("RGB_7FFE19"));
    // Alpha digits only while the alpha byte is at most 254: 0.999 still gives FE.
    EXPECT_EQ(rgbNameWithColor(list, Color::srgb(1, 1, 1, 0.999)), QStringLiteral("RGB_FFFFFFFE"));
    EXPECT_EQ(rgbNameWithColor(list, Color::srgb(1, 1, 1, 1)), QStringLiteral("RGB_FFFFFF"));
}

TEST(PairColorList, equalEndsAreNumberedAndTitlesFindTheirPair)
{
    CLVColorList list(QStringLiteral("Pairs"));
    ASSERT_TRUE(addColorPair(list, Color::srgb(0, 1, 0), Color::srgb(0, 1, 0), GradientFillType::Horizontal));
    ASSERT_TRUE(addColorPair(list, Color::srgb(1, 1, 0), Color::srgb(0, 1, 0), GradientFillType::RectBurst));
    EXPECT_EQ(list.allKeys(), (QStringList{QStringLiteral("RGB_00FF00"), QStringLiteral("RGB_00FF00_01.HZ"),
                                           QStringLiteral("RGB_FFFF00"), QStringLiteral("RGB_00FF00_01.RECT")}));

    const QString title = colorPairMenuTitle(list.allKeys().at(0), list.allKeys().at(1));
    EXPECT_EQ(title, QStringLiteral("RGB_00FF00/00FF00_01.HZ"));
    const std::optional<ColorPairChoice> first = colorPairAndGradientCodeWithTitle(list, title);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, QStringLiteral("HZ"));
    EXPECT_EQ(gradientTypeForPairCode(first->code), GradientFillType::Horizontal);

    // A type code longer than two letters answers its last two.
    const std::optional<ColorPairChoice> second =
        colorPairAndGradientCodeWithTitle(list, QStringLiteral("RGB_FFFF00/00FF00_01.RECT"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->code, QStringLiteral("CT"));
    EXPECT_EQ(gradientTypeForPairCode(second->code), GradientFillType::RectBurst);
    EXPECT_FALSE(colorPairAndGradientCodeWithTitle(list, QStringLiteral("RGB_000000/000000.VT")));
    EXPECT_FALSE(colorPairAndGradientCodeWithTitle(CLVColorList(QStringLiteral("Empty")), title));
}

TEST(PairColorMenu, itemsShowTheBlendAndAnswerTheirTitles)
{
    CLVColorList list(QStringLiteral("Pairs"));
    ASSERT_TRUE(addColorPair(list, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), GradientFillType::Vertical));
    ASSERT_TRUE(addColorPair(list, Color::srgb(0, 0, 0), Color::srgb(1, 1, 1), GradientFillType::Shade));
    QMenu menu;
    QString chosen;
    addPairColorsToMenu(menu, list, [&chosen](const QString &title) { chosen = title; });
    ASSERT_EQ(menu.actions().size(), 2);
    QAction *item = menu.actions().at(0);
    EXPECT_EQ(item->text(), QStringLiteral("RGB_FF0000/0000FF.VT"));

    const QImage image = item->icon().pixmap(QSize(kColorPairImageSide, kColorPairImageSide)).toImage();
    ASSERT_EQ(image.size(), QSize(16, 16));
    for (const int y : {0, 8, 15}) {
        EXPECT_EQ(image.pixelColor(0, y), QColor(255, 0, 0)) << y;
        // 15/16 of the way from red to blue.
        const QColor last = image.pixelColor(15, y);
        EXPECT_NEAR(last.red(), 16, 1) << y;
        EXPECT_NEAR(last.blue(), 239, 1) << y;
        EXPECT_EQ(last.green(), 0);
    }
    menu.actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringLiteral("RGB_000000/FFFFFF.SH"));
}

} // namespace
} // namespace velloran
