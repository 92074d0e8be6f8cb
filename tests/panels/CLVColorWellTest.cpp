#include "ui/panels/CLVColorWell.h"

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
