#include "ui/panels/CLVColorWell.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

TEST(ColorWell, PickingInTheDialogSetsTheColourAndCallsTheHandler)
{
    CLVColorWell well;
    well.show();
    int picks = 0;
    well.setPickHandler([&picks](const Color &) { ++picks; });
    well.setColor(Color::srgb(1, 0, 0));
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(well.isActive());

    QTest::mouseClick(&well, Qt::LeftButton);
    ASSERT_TRUE(well.isActive());
    EXPECT_EQ(well.colorDialog()->currentColor(), QColor(255, 0, 0));
    well.colorDialog()->setCurrentColor(QColor(0, 0, 255));
    well.colorDialog()->accept();
    EXPECT_FALSE(well.isActive());
    EXPECT_EQ(picks, 1);
    ASSERT_TRUE(well.color());
    EXPECT_TRUE(colorsAreEqual(well.color(), Color::srgb(0, 0, 1)));

    // Deactivating, or disabling the well, closes the dialog without a pick.
    QTest::mouseClick(&well, Qt::LeftButton);
    EXPECT_TRUE(well.isActive());
    well.deactivate();
    EXPECT_FALSE(well.isActive());
    QTest::mouseClick(&well, Qt::LeftButton);
    well.setEnabled(false);
    EXPECT_FALSE(well.isActive());
    EXPECT_EQ(picks, 1);

    // The swatch shows the colour.
    well.setEnabled(true);
    well.resize(40, 24);
    const QImage image = well.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 0, 255));
}

} // namespace

namespace {

// Opening a second well closes the first one's dialog; the open well draws a ring in its window's
// highlight colour, the active or the inactive one as its window is key or not.
TEST(ColorWell, OneWellIsActiveAtATimeAndItsRingFollowsTheKeyWindow)
{
    QWidget palette;
    auto *first = new CLVColorWell(&palette);
    auto *second = new CLVColorWell(&palette);
    second->move(0, 40);
    first->resize(40, 24);
    QPalette colours = palette.palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 0, 0));
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 200));
    palette.setPalette(colours);
    palette.show();
    QWidget other;
    other.show();

    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(first->isActive());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(first->isActive());
    second->deactivate();

    QTest::mouseClick(first, Qt::LeftButton);
    QApplication::setActiveWindow(&palette);
    QApplication::processEvents();
    if (!palette.isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_TRUE(first->hostPanelIsKey());
    EXPECT_EQ(first->grab().toImage().pixelColor(1, first->height() / 2), QColor(200, 0, 0));
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_FALSE(first->hostPanelIsKey());
    EXPECT_EQ(first->grab().toImage().pixelColor(1, first->height() / 2), QColor(0, 0, 200));
    first->deactivate();
}

} // namespace
