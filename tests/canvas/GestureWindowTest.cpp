// One creation and one move through the window's own event handling: the press, drags and
// release are Qt mouse events sent to the viewport, the drags arriving from the application's
// event loop after the press, to the creation's tracking loop or to the move's drag session. Under the X11 run the screen is grabbed.
#include "CanvasDrawTestFixture.h"
#include "GestureTestDoubles.h"

#include "model/layer/CLVLayer.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace velloran::test {
namespace {

class MoveWithArrowOperations : public CanvasGestureOperations {
public:
    explicit MoveWithArrowOperations(CLVDocumentView &view) : view_(view) {}
    void actionToolWithEvent(int, const CanvasEvent &event) override
    {
        view_.gestures().beginMoveSelectionWithEvent(event, [this](bool didMove) { moved = didMove; });
    }
    bool moved = false;

private:
    CLVDocumentView &view_;
};

struct GestureWindowFixture : CanvasDrawFixture {
    GestureWindowFixture()
    {
        controller->setToolPalette(&tools);
        view->gestures().setOperations(&mover);
    }
    ~GestureWindowFixture()
    {
        view->gestures().setOperations(nullptr);
        controller->setToolPalette(&palette);
    }

    QPointF devicePoint(Point documentPoint) const
    {
        const Point device = view->canvasGeometry().documentToDevice(documentPoint);
        return {device.x, device.y};
    }
    QMouseEvent *mouseEvent(QEvent::Type type, Point documentPoint, std::uint64_t timestamp) const
    {
        const QPointF local = devicePoint(documentPoint);
        const bool release = type == QEvent::MouseButtonRelease;
        auto *event = new QMouseEvent(type, local, local, view->viewport()->mapToGlobal(local),
                                      release || type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                      release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event->setTimestamp(timestamp);
        return event;
    }
    // Presses at the first point, drags through the others and releases at the last, 100 ms
    // apart on the events' clock; the drags are posted to come after the press.
    void gesture(const std::vector<Point> &points)
    {
        static std::uint64_t clock = 50000000;
        clock += 10000;
        QWidget *port = view->viewport();
        for (std::size_t i = 1; i < points.size(); ++i) {
            QCoreApplication::postEvent(port, mouseEvent(QEvent::MouseMove, points[i], clock + 100 * i));
        }
        QCoreApplication::postEvent(port, mouseEvent(QEvent::MouseButtonRelease, points.back(), clock + 100 * points.size()));
        QMouseEvent *press = mouseEvent(QEvent::MouseButtonPress, points.front(), clock);
        QCoreApplication::sendEvent(port, press);
        delete press;
        QCoreApplication::processEvents();
    }

    GestureTestToolPalette tools;
    MoveWithArrowOperations mover{*view};
};

TEST(GestureWindow, creationThroughTheWindowsEvents)
{
    GestureWindowFixture fixture;
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    fixture.gesture({{20, 20}, {30, 30}, {50, 40}});
    ASSERT_EQ(fixture.document->activeLayer()->graphics().size(), before + 1);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().back()->hiddenBounds(), (Rect{{20, 20}, {30, 20}}));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Create Rectangle"));
    EXPECT_FALSE(trackingInProgress());
}

TEST(GestureWindow, moveThroughTheWindowsEventsRepaintsBothPlaces)
{
    GestureWindowFixture fixture;
    fixture.view->selectGraphic(fixture.red);
    const QImage before = fixture.grab("move-before");
    const QPoint oldCentre = fixture.devicePoint({230, 190}).toPoint();
    ASSERT_TRUE(rgbNear(before.pixel(oldCentre), kDrawRedRgb));

    fixture.gesture({{230, 190}, {180, 150}, {110, 90}, {110, 90}});
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(fixture.red->hiddenBounds().origin, (Point{80, 60}));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Move"));

    const QImage after = fixture.grab("move-after");
    EXPECT_TRUE(rgbNear(after.pixel(fixture.devicePoint({110, 90}).toPoint()), kDrawRedRgb));
    // The old place is the page again.
    EXPECT_TRUE(rgbNear(after.pixel(oldCentre), kDrawPageRgb));
    // The handles stand at the moved rectangle's corners.
    const QPoint corner = fixture.devicePoint({80, 60}).toPoint();
    int handlePixels = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx)
            handlePixels += rgbNear(after.pixel(corner + QPoint(dx, dy)), kDrawHandleRgb, 40) ? 1 : 0;
    }
    EXPECT_GT(handlePixels, 4);
    const QPoint oldCorner = fixture.devicePoint({200, 160}).toPoint();
    EXPECT_FALSE(rgbNear(after.pixel(oldCorner + QPoint(-2, -2)), kDrawHandleRgb, 40));
}

} // namespace
} // namespace velloran::test
