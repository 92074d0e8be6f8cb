#include "DocumentWindowFixture.h"

#include "support/FakeUserInterfaceTheme.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/context/WindowThemeColors.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"

#include <QDir>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr QRgb kGrabSideBarRgb = 0xff00c000;
constexpr QRgb kGrabStripRgb = 0xff0000e0;

// The window as it shows, saved to $VELLORAN_GRAB_DIR when that is set.
QImage grabDrawingWindow(QMainWindow &window, const QString &name)
{
    QApplication::processEvents();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

bool grabRgbNear(QRgb actual, QRgb expected)
{
    return std::abs(qRed(actual) - qRed(expected)) <= 8 && std::abs(qGreen(actual) - qGreen(expected)) <= 8
        && std::abs(qBlue(actual) - qBlue(expected)) <= 8;
}

TEST(DocumentWindowGrab, showsTheCanvasBetweenTheDrawersAndTheZoomStripUnderTheLeftDrawer)
{
    FakeUserInterfaceTheme theme;
    for (bool main : {true, false}) {
        auto &table = main ? theme.colors : theme.inactiveColors;
        table[kThemeSideBarColor] = GraphicsColor{0, 0xc0 / 255.0, 0, 1};
        table[kThemeSideBarContentColor] = GraphicsColor{0, 0, 0xe0 / 255.0, 1};
        table[kThemeLayersBackgroundColor] = GraphicsColor{0, 0xc0 / 255.0, 0, 1};
    }
    WindowServices themed;
    themed.theme = theme.handle();
    DocumentWindowFixture fixture({}, 2, {}, themed);
    fixture.document->setLayersDrawerEdgePreference(kDrawerEdgeLeft);
    fixture.document->setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
    fixture.window->openLayersDrawer();
    fixture.window->openGDetailsDrawer();
    QMainWindow &window = *fixture.controller->window();
    const QImage open = grabDrawingWindow(window, QStringLiteral("drawers-open"));
    const QPoint origin = fixture.window->contentWidget()->mapTo(&window, QPoint(0, 0));
    const int width = fixture.window->contentWidget()->width();
    const int height = fixture.window->contentWidget()->height();
    const int layers = int(fixture.pages().layersDrawerWidth());
    const int details = int(fixture.pages().detailsDrawerWidth());
    const int stripHeight = fixture.window->zoomMenuController()->zoomMenuView()->height();
    auto at = [&](const QImage &image, int x, int y) { return image.pixel(origin.x() + x, origin.y() + y); };

    // The drawers at their stored widths, the canvas between them: the layers drawer shows its
    // backdrop's colour around the table (beside the configurations row's pop-up and buttons at
    // its top, its resize strip),
    // the details drawer's scroll view the content colour with the side-bar strip and its
    // separator at its inner edge.
    EXPECT_TRUE(grabRgbNear(at(open, layers - 20, 15), kGrabSideBarRgb));
    EXPECT_TRUE(grabRgbNear(at(open, layers - 3, height / 3), kGrabSideBarRgb));
    EXPECT_FALSE(grabRgbNear(at(open, layers + 1, height / 3), kGrabSideBarRgb));
    EXPECT_TRUE(grabRgbNear(at(open, width - details + 1, height / 3), kGrabSideBarRgb));
    // The content colour below the page (the selector, the content metric and the centre-mark
    // box above it push it down; a scroll bar may take the drawer's right edge).
    const int belowPage = 360;
    EXPECT_TRUE(grabRgbNear(at(open, width - details + 20, belowPage), kGrabStripRgb));
    EXPECT_TRUE(grabRgbNear(at(open, width - details + 60, belowPage), kGrabStripRgb));
    const QRgb canvas = at(open, width - details - 60, height / 3);
    EXPECT_FALSE(grabRgbNear(canvas, kGrabSideBarRgb) || grabRgbNear(canvas, kGrabStripRgb));
    // The zoom strip under the left drawer, at the bottom.
    EXPECT_TRUE(grabRgbNear(at(open, 1, height - stripHeight / 2), kGrabStripRgb));
    EXPECT_TRUE(grabRgbNear(at(open, layers - 2, height - stripHeight / 2), kGrabStripRgb));
    EXPECT_TRUE(grabRgbNear(at(open, layers / 2, height - stripHeight - 5), kGrabSideBarRgb));

    // Closed, the strip stands 200 wide beside the horizontal scroll bar.
    fixture.window->openLayersDrawer();
    const QImage closed = grabDrawingWindow(window, QStringLiteral("layers-drawer-closed"));
    EXPECT_TRUE(grabRgbNear(at(closed, 1, height - stripHeight / 2), kGrabStripRgb));
    EXPECT_TRUE(grabRgbNear(at(closed, 198, height - stripHeight / 2), kGrabStripRgb));
    EXPECT_FALSE(grabRgbNear(at(closed, 204, height - stripHeight / 2), kGrabStripRgb));
    EXPECT_FALSE(grabRgbNear(at(closed, 20, height / 3), kGrabSideBarRgb));
    EXPECT_EQ(fixture.view->horizontalScrollBar()->mapTo(fixture.view, QPoint(0, 0)).x(), 200);

    // Resizing below the minimum is refused.
    window.resize(200, 200);
    QApplication::processEvents();
    EXPECT_GE(fixture.window->contentWidget()->width(), 110 + 150 + details + 100);
    EXPECT_GE(fixture.window->contentWidget()->height(), 310);
}

} // namespace
} // namespace velloran::test
