/*
 * Checks zooming by key, from the memory that picks the centre up to the controller that applies
 * it. The memory compares mouse position and time with the previous zoom and answers either the
 * old centre or the new point. The controller tests send a real mouse move first, because the zoom
 * centres on what lies under the mouse. The last test covers the thinnest line width, which
 * shrinks as the zoom grows.
 */
#include "CanvasTestFixture.h"

#include "canvas/KeyZoomMemory.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <limits>

namespace velloran::test {
namespace {

// Moves the mouse over the canvas viewport, as the window system would report it.
void moveMouseOverViewport(CLVDocumentView &view, QPointF local)
{
    QMouseEvent move(QEvent::MouseMove, local, view.viewport()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the view has already handled the move when this returns.
    QCoreApplication::sendEvent(view.viewport(), &move);
}

TEST(KeyZoomMemory, repeatsAboutTheSameCentreOnlyWhileTheMouseStaysStillForFourSeconds)
{
    struct Row {
        const char *name;
        Point secondMouse;
        bool secondInside;
        double secondTime;
        Point expectedCenter;
    };
    const Point firstMouse{100, 100};
    const Point firstCenter{500, 400};
    const Point secondCanvasPoint{520, 410};
    const Row rows[] = {
        {"still, soon after", {102, 103}, true, 13.9, firstCenter},
        {"still, four seconds later", {100, 100}, true, 14.0, secondCanvasPoint},
        {"moved five points", {105, 100}, true, 11, secondCanvasPoint},
        {"outside the view", {100, 100}, false, 11, secondCanvasPoint},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        KeyZoomMemory memory;
        // The first call sets the centre at time 10. The first row then moves by 2 and 3, about
        // 3.6 points, after 3.9 seconds and keeps that centre. A gap of exactly 4 seconds is
        // already too long, and a move of 5 points too far.
        EXPECT_EQ(memory.zoomCenter(firstMouse, firstCenter, true, 10), firstCenter);
        EXPECT_EQ(memory.zoomCenter(row.secondMouse, secondCanvasPoint, row.secondInside, row.secondTime),
                  row.expectedCenter);
    }
    // A zoom from outside forgets the last one.
    KeyZoomMemory memory;
    (void)memory.zoomCenter(firstMouse, firstCenter, true, 10);
    (void)memory.zoomCenter(firstMouse, {0, 0}, false, 10.5);
    // The mouse is where it was and only one second has passed since the first zoom, so the first
    // centre would be kept here had the outside zoom not come between.
    EXPECT_EQ(memory.zoomCenter(firstMouse, secondCanvasPoint, true, 11), secondCanvasPoint);
}

TEST(DocumentControllerKeyZoom, zoomsAboutThePointUnderTheMouseAndKeepsItWhileTheMouseIsStill)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    moveMouseOverViewport(view, {200, 150});
    // Read before the zoom, which changes the document point that lies at this viewport position.
    const Point underMouse = view.canvasGeometry().deviceToDocument({200, 150});

    fixture.controller->iKeyZoomIn();
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 150);
    EXPECT_NEAR(fixture.controller->currentScreenCenter().x, underMouse.x, 1);
    EXPECT_NEAR(fixture.controller->currentScreenCenter().y, underMouse.y, 1);

    // Pressed again without moving: the same document point, not the one now under the mouse.
    fixture.controller->iKeyZoomIn();
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 225);
    EXPECT_NEAR(fixture.controller->currentScreenCenter().x, underMouse.x, 1);
    EXPECT_NEAR(fixture.controller->currentScreenCenter().y, underMouse.y, 1);

    fixture.controller->oKeyZoomOut();
    // In multiplies by 1.5 and out by 0.75, so the two do not cancel: 100, 150, 225, then 168.75.
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), 225 * 0.75);
    EXPECT_DOUBLE_EQ(fixture.document->zoomPercent(), 225 * 0.75);
}

TEST(DocumentControllerKeyZoom, aKeyZoomIsNoUndoStep)
{
    CanvasFixture fixture;
    moveMouseOverViewport(*fixture.view, {200, 150});
    fixture.controller->iKeyZoomIn();
    fixture.endStep();
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // After an edit, undo takes back the edit and leaves the zoom.
    fixture.makeHistory();
    // Zooming after the edit is what makes the check below tell: a step left by the zoom would be
    // the one that undo takes back.
    fixture.controller->oKeyZoomOut();
    fixture.endStep();
    const double zoomed = fixture.controller->zoomPercent();
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Edit"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(fixture.controller->zoomPercent(), zoomed);
}

TEST(DocumentControllerKeyZoom, theMinimumLineWidthFollowsTheZoomAndIsAnsweredOnlyWhileDrawingOnScreen)
{
    CanvasFixture fixture;
    CLVDocumentController &controller = *fixture.controller;
    EXPECT_DOUBLE_EQ(controller.screenMinLineWidth(), 0.3);
    EXPECT_EQ(controller.minLineWidth(), 0);
    controller.setDrawingOnScreen(true);
    EXPECT_DOUBLE_EQ(controller.minLineWidth(), 0.3);
    controller.setZoomPercent(200);
    // 0.3 is the width at 100 percent, so 200 percent gives 0.3 * 100 / 200 = 0.15 in document
    // points, the same thickness on screen.
    EXPECT_DOUBLE_EQ(controller.minLineWidth(), 0.15);
    controller.setDrawingOnScreen(false);
    EXPECT_EQ(controller.minLineWidth(), 0);

    // The second argument is a scale that divides the width further, here 0.3 / 2 at a zoom of
    // 100.
    EXPECT_DOUBLE_EQ(minLineWidthForZoom(100, 2), 0.15);
    // Too small a scale to tell, and nonsense, fall back on 0.3.
    EXPECT_DOUBLE_EQ(minLineWidthForZoom(0.05, 0.001), 0.3);
    EXPECT_DOUBLE_EQ(minLineWidthForZoom(100, std::numeric_limits<double>::quiet_NaN()), 0.3);
    // Below a zoom of 0.1 % the zoom no longer counts.
    EXPECT_DOUBLE_EQ(minLineWidthForZoom(0.05, 2), 0.15);
}

} // namespace
} // namespace velloran::test
