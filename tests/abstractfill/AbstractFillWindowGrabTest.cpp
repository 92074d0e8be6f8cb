// A click with the paint bucket through the window's own mouse events, then the canvas grabbed:
// the fill colour inside the overlap of the two rectangles and nowhere else in either of them.
// Under a virtual X11 display the screen itself is grabbed (ctest abstractfill_x11).
#include "abstractfill/AbstractFillWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "platform/GraphicsContextColor.h"

#include "support/widgets/ViewportGrab.h"
#include "canvas/drawing/CanvasViewDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velloran::test {
namespace {

QImage abstractFillGrab(AbstractFillWindowFixture &fixture)
{
    fixture.view->drawing().finishDrawing();
    return grabViewportOfWindow(*fixture.view->viewport(), *fixture.controller->window(),
                                QStringLiteral("abstract-fill-overlap"));
}

bool abstractFillColourNear(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 10 && std::abs(a.green() - b.green()) <= 10 && std::abs(a.blue() - b.blue()) <= 10;
}

TEST(AbstractFillWindowGrab, aBucketClickFillsTheOverlapAndOnlyTheOverlap)
{
    AbstractFillWindowFixture fixture;
    fixture.selectionTools.tool = kPaintBucketSelectionTool;
    QWidget *viewport = fixture.view->viewport();
    const auto devicePoint = [&](Point p) {
        const Point device = fixture.view->canvasGeometry().documentToDevice(p);
        return QPoint(qRound(device.x), qRound(device.y));
    };
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, devicePoint({175, 155}));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, devicePoint({175, 155}));
    fixture.fill().waitForMap();
    // The waiting click is filled by the poll's own timer.
    (void)QTest::qWaitFor([&fixture] { return fixture.layerGraphics().size() == 3u; }, 5000);
    ASSERT_EQ(fixture.layerGraphics().size(), 3u);

    const QImage image = abstractFillGrab(fixture);
    const QColor fillColour = toQColor(graphicsColorFromColor(*userDefaultGraphicStyle()->fillColor()));
    const auto colourAt = [&](Point p) { return image.pixelColor(devicePoint(p)); };
    for (const Point inside : {Point{155, 135}, Point{175, 155}, Point{195, 175}})
        EXPECT_TRUE(abstractFillColourNear(colourAt(inside), fillColour)) << inside.x << ", " << inside.y;
    for (const Point outside : {Point{110, 110}, Point{190, 120}, Point{120, 170}, Point{240, 200}, Point{210, 140},
                                Point{160, 200}})
        EXPECT_FALSE(abstractFillColourNear(colourAt(outside), fillColour)) << outside.x << ", " << outside.y;
}

} // namespace
} // namespace velloran::test
