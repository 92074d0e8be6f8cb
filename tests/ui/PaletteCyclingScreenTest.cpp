// Cycling two overlapping palettes restacks them on a real screen: the colour at a point inside
// both windows is the front one's. Runs on the X11 platform under a virtual display only.
#include "application/WindowFrontOrder.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/panels/layout/PaletteOrdering.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace velloran;
using velloran::test::RegisteredTestPalettes;

namespace {

QColor screenColourAt(QPoint point)
{
    return QColor(QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0));
}

// The X server restacks and the palettes repaint in their own time: the colour there, once it is
// the one wanted or after a generous wait.
QColor screenColourBecomes(QPoint point, const QColor &wanted)
{
    (void)QTest::qWaitFor([&] { return screenColourAt(point) == wanted; }, 10000);
    return screenColourAt(point);
}

} // namespace

TEST(PaletteCyclingScreen, cyclingTwoOverlappingPalettesRestacksThemOnScreen)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs a real display";
    RegisteredTestPalettes palettes;
    RegisteredTestPalettes::hideAll();
    palettes.blend.window()->move(100, 100);
    palettes.pattern.window()->move(180, 150);
    palettes.blend.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palettes.blend.window()));
    palettes.pattern.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palettes.pattern.window()));
    orderPanelsWithWindowArray({palettes.pattern.window(), palettes.blend.window()});
    // Inside both windows, below the colour wells at their tops.
    const QPoint overlap(250, 210);
    EXPECT_EQ(screenColourBecomes(overlap, Qt::green), QColor(Qt::green));

    cyclePalettesAction();
    EXPECT_EQ(screenColourBecomes(overlap, Qt::red), QColor(Qt::red));
    cyclePalettesAction();
    EXPECT_EQ(screenColourBecomes(overlap, Qt::green), QColor(Qt::green));
    RegisteredTestPalettes::hideAll();
}
