// The heads-up message as the user sees it: a second message shows in the window at once, a long
// one is not cut off, and the title stays.
#include "ui/windows/CLVHudMessage.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Whether a row of the picture holds any pixel darker than the window's background.
int hudInkRows(const QImage &image)
{
    const QRgb background = image.pixel(2, 2);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) + 40 < qGray(background)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(HudMessagePixels, aSecondMessageShowsAtOnceAndWhole)
{
    CLVHudMessage hud;
    hud.setHudTitle(QStringLiteral("Bucket Fill"));
    hud.setHudMessage(QStringLiteral("Click"));
    hud.showWindow();
    QApplication::processEvents();
    QWidget *window = hud.window();
    const QImage first = window->grab().toImage();
    ASSERT_GT(hudInkRows(first), 0) << "the first text shows";

    // Several lines at the palette's width: shown at once, none cut off.
    const QString longer = QStringLiteral("Click inside the area to fill. The fill follows the outlines around the "
                                          "point you click; press Escape to stop filling without a change.");
    hud.setHudMessage(longer);
    const QImage second = window->grab().toImage();
    EXPECT_NE(first, second) << "the new text replaced the old one without waiting";
    QLabel *field = hud.hudMessageString();
    ASSERT_NE(field, nullptr);
    EXPECT_GE(field->height(), field->heightForWidth(field->width())) << "the whole text fits";
    QApplication::processEvents();
    EXPECT_EQ(window->grab().toImage(), second) << "nothing changed once the events ran";
    EXPECT_GT(hudInkRows(second), hudInkRows(first));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bucket Fill"));
}

} // namespace
} // namespace velloran
