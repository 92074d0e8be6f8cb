// A vertex pressed on the canvas is the one the drawer's curve page shows, whether or not the
// press then drags it, and a press that moves nothing is no step of Edit > Undo.
#include "detailspaths/DetailsPathsFixture.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/geometry/CanvasGeometry.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>

namespace velloran::test {
namespace {

void sendMouse(CLVDocumentView &view, QEvent::Type type, Point documentPoint, std::uint64_t timestamp)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    const QPointF local(device.x, device.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, view.viewport()->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

TEST(DetailsCanvasVertex, aPressOnAVertexOfTheSelectedPathShowsItsSegment)
{
    DetailsPathsFixture fixture;
    BezierPath outline;
    outline.moveTo({300, 400});
    outline.curveTo({420, 400}, {340, 340}, {400, 340});
    outline.curveTo({540, 400}, {440, 460}, {500, 460});
    outline.curveTo({620, 400}, {560, 370}, {600, 370});
    const auto path = fixture.addOutline("CLVBezier", outline);
    fixture.show(path, 0);
    ASSERT_EQ(fixture.shownPage(), "Bez");
    fixture.view->show();
    QCoreApplication::processEvents();
    sendMouse(*fixture.view, QEvent::MouseButtonPress, {540, 400}, 5000000);
    sendMouse(*fixture.view, QEvent::MouseButtonRelease, {540, 400}, 5000040);
    QCoreApplication::processEvents();
    EXPECT_EQ(path->lastTickledVertex(), 2);
    EXPECT_EQ(fixture.text("bSegNumTextField"), "2");
    EXPECT_EQ(fixture.text("bSegXEndTextField"), fixture.shownAcross(540));
    EXPECT_TRUE(path->path() == outline);
    fixture.document->undoManager().closeEventGroup();
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

} // namespace
} // namespace velloran::test
