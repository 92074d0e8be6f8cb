// The canvas view's host of the creation steps, as the model's creation steps reach it through
// the view: the view's geometry, the autoscroll of a creation drag, the drawn cursors and the
// drawing's tablet, which a pen's pressure on the viewport reaches while a label line is drawn.
#include "canvas/CanvasViewCreationHost.h"

#include "CanvasTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasLabelCreateSession.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVTablet.h"
#include "text/labels/CLVLabelText.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>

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

    // The window hands over the drawing's own tablet: it answers from the drawing's settings.
    ASSERT_NE(host.documentTablet(), nullptr);
    fixture.document->clvTablet().initForDrawingWithLineWidth(3);
    EXPECT_DOUBLE_EQ(host.documentTablet()->lineWidthWithPressure(0.5), 3) << "pen action off";
    FixedTablet tablet;
    view.creationHost().setCreationTablet(&tablet);
    EXPECT_EQ(host.documentTablet(), &tablet);
}

// The pen's tablet events reach the viewport before Qt makes its mouse events; the drag that
// follows takes the tablet's width for the last pressure. A mouse's move forgets it, the pen's
// own mouse events keep it.
TEST(CanvasViewCreationHost, aPensPressureOnTheViewportSetsTheLabelLinesWidthAndAMouseForgetsIt)
{
    test::CanvasFixture fixture;
    FixedTablet tablet;
    fixture.view->creationHost().setCreationTablet(&tablet);
    CanvasContext &canvas = canvasContextOf(*fixture.view);
    QWidget *viewport = canvas.eventWidget();
    ASSERT_NE(viewport, nullptr);

    auto labels = std::make_shared<CLVLabelText>();
    std::optional<bool> verdict;
    CanvasLabelCreateSession session(canvas, labels, CLVLabelText::staticGraphicClass(),
                                     [&verdict](bool accepted) { verdict = accepted; });
    const auto event = [](CanvasEventType type, double x) {
        CanvasEvent made;
        made.type = type;
        made.locationInWindow = {x, 80};
        return made;
    };
    session.beginWithEvent(event(CanvasEventType::LeftMouseDown, 60));
    const auto lineWidth = [&labels] { return labels->graphicStyle() ? labels->graphicStyle()->lineWidth() : -1.0; };

    const QPointingDevice pen(QStringLiteral("pen"), 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    const auto penAt = [&](QEvent::Type type, double pressure, QPointF at) {
        QTabletEvent pressed(type, &pen, at, viewport->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                             type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton);
        QApplication::sendEvent(viewport, &pressed);
    };
    const auto mouseMoveFrom = [&](const QPointingDevice *device, QPointF at) {
        QMouseEvent moved(QEvent::MouseMove, at, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier,
                          device);
        QApplication::sendEvent(viewport, &moved);
    };

    penAt(QEvent::TabletPress, 0.4, {70, 80});
    session.mouseDragged(event(CanvasEventType::LeftMouseDragged, 120));
    EXPECT_DOUBLE_EQ(lineWidth(), 4);

    penAt(QEvent::TabletMove, 0.25, {130, 80});
    mouseMoveFrom(&pen, {130, 80});
    session.mouseDragged(event(CanvasEventType::LeftMouseDragged, 130));
    EXPECT_DOUBLE_EQ(lineWidth(), 2.5) << "the pen's own mouse event keeps its pressure";

    // After a mouse's move the pen's pressure is gone: the drag leaves the width it finds.
    CLVMutableGraphicStyle thin(*labels->graphicStyle());
    thin.setLineWidth(1);
    labels->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(thin)));
    mouseMoveFrom(QPointingDevice::primaryPointingDevice(), {140, 80});
    session.mouseDragged(event(CanvasEventType::LeftMouseDragged, 140));
    EXPECT_DOUBLE_EQ(lineWidth(), 1);

    // A full pressure is no pressure the tablet scales: the width stays.
    penAt(QEvent::TabletMove, 1, {150, 80});
    session.mouseDragged(event(CanvasEventType::LeftMouseDragged, 150));
    EXPECT_DOUBLE_EQ(lineWidth(), 1);
    session.abandonSession();
}

} // namespace
} // namespace velloran
