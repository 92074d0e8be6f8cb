// The hatch palette's four tabs drawn offscreen, checked at pixels whose colour the shown hatch
// decides.
#include "ui/palettes/dashes/CLVDashView.h"
#include "ui/panels/CLVColorWell.h"

#include "HatchPanelFixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class HatchPanelGrab : public test::HatchPanelFixture {
protected:
    // The widget as drawn in the palette's window, in its own coordinates.
    static QImage grabOf(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static int countPixels(const QImage &image, const std::function<bool(QColor)> &test)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
};

TEST_F(HatchPanelGrab, EachTabDrawsWhatTheHatchSays)
{
    const auto dash = test::dashPatternOfLengths({30, 30});
    CLVMutableHatch hatch(*test::hatchOfFamilies({{{0, 8}, dash}, {{8, 0}}}));
    CLVMutableHatchPath coloured(*hatch.pathsHatch()[0]);
    coloured.setColorHatchPath(Color::srgb(0, 0.8, 0));
    hatch.setPathsHatch({std::make_shared<const CLVHatchPath>(coloured), hatch.pathsHatch()[1]});
    auto rectangle = addHatched(std::make_shared<const CLVHatch>(hatch));
    select({rectangle});
    palette->window()->resize(420, 520);

    // Tab 0: the on box's indicator differs checked and unchecked.
    showTab(CLVHatchPanel::HatchTab);
    const QImage checked = grabOf(palette->onHatchCheckbox());
    userStep([this] { palette->onHatchCheckbox()->click(); });
    const QImage unchecked = grabOf(palette->onHatchCheckbox());
    EXPECT_NE(checked, unchecked);
    userStep([this] { palette->onHatchCheckbox()->click(); });

    // Tab 1: the failing family's offset text is drawn red.
    noteHatchPathFailure(0, rectangle->graphicHatch(), true);
    showTab(CLVHatchPanel::PathsTab);
    const auto reddish = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };
    EXPECT_GT(countPixels(grabOf(palette->xOffsetPath().field), reddish), 3);
    EXPECT_EQ(countPixels(grabOf(palette->xSeedPath().field), reddish), 0);

    // Tab 2: the dash editor draws the 30-on 30-off pattern: ink in the dash, none in the space.
    showTab(CLVHatchPanel::DashTab);
    CLVDashView *view = palette->dashView();
    const std::vector<double> ends = view->valueEndPositions();
    ASSERT_GE(ends.size(), 2u);
    const QImage editor = grabOf(view);
    const int y = int(view->dashLineRect().center().y());
    const double start = view->dashLineRect().left();
    const auto dark = [](QColor c) { return c.lightness() < 110; };
    EXPECT_TRUE(dark(editor.pixelColor(int((start + ends[0]) / 2), y)));
    EXPECT_FALSE(dark(editor.pixelColor(int((ends[0] + ends[1]) / 2), y)));

    // Tab 3: the well shows the inspected family's green.
    showTab(CLVHatchPanel::LineTab);
    const QImage well = grabOf(palette->lineHatchColorWell());
    const auto green = [](QColor c) { return c.green() > 150 && c.red() < 60 && c.blue() < 60; };
    EXPECT_TRUE(green(well.pixelColor(well.width() / 2, well.height() / 2)));
}

} // namespace
