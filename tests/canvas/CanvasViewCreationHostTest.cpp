// The canvas view's host of the creation steps, as the model's creation steps reach it through
// the view: the view's geometry, the autoscroll of a creation drag, the drawn cursors and the
// drawing's tablet.
#include "canvas/CanvasViewCreationHost.h"

#include "CanvasTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

class FixedTablet final : public CreationTablet {
public:
    double lineWidthWithPressure(double pressure) override { return 10 * pressure; }
    void resetMaxPressure() override {}
};

TEST(CanvasViewCreationHost, theViewHandsOutItsHostWhichAnswersWithTheViewsGeometry)
{
    test::CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    BezierCreationHost *host = static_cast<GraphicViewHost &>(view).asBezierCreationHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, &view.creationHost());
    ASSERT_EQ(host->asShapeCreationHost(), &view.creationHost());
    EXPECT_EQ(host->graphicDocument(), fixture.document.get());
    EXPECT_EQ(host->viewBounds(), view.canvasGeometry().canvasRect());
    view.setZoomPercent(200);
    EXPECT_DOUBLE_EQ(host->asShapeCreationHost()->zoomPercent(), 200);
    const Point window{120, 90};
    EXPECT_EQ(host->convertPointFromWindow(window), view.convertPointFromWindow(window));
    const std::optional<Rect> frame = host->enclosingScrollViewFrameOnScreen();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size, (Size{double(view.width()), double(view.height())}));
}

TEST(CanvasViewCreationHost, aCreationDragAtTheEdgeScrollsAndAReleaseThereDoesNot)
{
    test::CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.controller->centerOnPoint({700, 500});
    const QWidget *port = view.viewport();
    const QPoint edge = port->mapTo(port->window(), QPoint(port->width() - 3, port->height() / 2));
    CreationEvent event;
    event.locationInWindow = {double(edge.x()), double(edge.y())};

    event.type = CreationEventType::LeftMouseUp;
    const Point before = view.canvasGeometry().scrollOrigin();
    const Point released = view.creationHost().checkEdgesAndGetPointFromEvent(event);
    EXPECT_EQ(view.canvasGeometry().scrollOrigin(), before);
    EXPECT_EQ(released, view.convertPointFromWindow(event.locationInWindow));

    event.type = CreationEventType::LeftMouseDragged;
    const Point dragged = view.creationHost().checkEdgesAndGetPointFromEvent(event);
    EXPECT_GT(view.canvasGeometry().scrollOrigin().x, before.x);
    EXPECT_EQ(dragged, view.convertPointFromWindow(event.locationInWindow));
}

TEST(CanvasViewCreationHost, theCursorsFollowTheCreationAndTheTabletIsTheOneHandedOver)
{
    test::CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(1);
    view.cursorTracking().loadCursorMode();
    ShapeCreationHost &host = view.creationHost();
    host.checkAndUpdateCursors({15, 25}, {{10, 20}, {100, 50}});
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{10, 20}));
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[1], (Point{110, 70}));
    host.checkAndUpdateCursor({40, 30});
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{40, 30}));

    EXPECT_EQ(host.documentTablet(), nullptr);
    FixedTablet tablet;
    view.creationHost().setCreationTablet(&tablet);
    EXPECT_EQ(host.documentTablet(), &tablet);
}

} // namespace
} // namespace velloran
