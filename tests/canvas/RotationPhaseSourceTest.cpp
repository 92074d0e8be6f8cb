// The window's source of the rotate tool's turn: mouse tracking on while it lives, moves and the
// ending press in window coordinates (the press kept from the canvas), and no answer once the
// viewport has gone.
#include "CanvasTestFixture.h"

#include "canvas/rotate/RotationPhaseSource.h"

#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

void sendPhaseMouse(QWidget *viewport, QEvent::Type type, QPointF local, Qt::KeyboardModifiers modifiers = {})
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, viewport->mapToGlobal(local), button, button, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

TEST(RotationPhaseSource, movesAndTheEndingPressComeInWindowCoordinatesWithTrackingOn)
{
    CanvasFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    viewport->setMouseTracking(false);
    const QPointF expected = viewport->mapTo(viewport->window(), QPointF(40, 30));
    {
        WindowRotationPhaseSource source(viewport);
        EXPECT_TRUE(viewport->hasMouseTracking());
        QTimer::singleShot(0, viewport, [viewport] { sendPhaseMouse(viewport, QEvent::MouseMove, {40, 30}); });
        const std::optional<CanvasEvent> move = source.nextEvent();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->type, CanvasEventType::MouseMoved);
        EXPECT_EQ(move->locationInWindow, (Point{expected.x(), expected.y()}));

        QTimer::singleShot(0, viewport, [viewport] {
            sendPhaseMouse(viewport, QEvent::MouseButtonPress, {40, 30}, Qt::AltModifier);
        });
        const std::optional<CanvasEvent> press = source.nextEvent();
        ASSERT_TRUE(press);
        EXPECT_EQ(press->type, CanvasEventType::LeftMouseDown);
        EXPECT_EQ(press->modifierFlags & kOptionKeyModifierFlag, kOptionKeyModifierFlag);
        // The canvas never saw the press: its last event is still the move.
        EXPECT_EQ(fixture.view->currentEvent().type, CanvasEventType::MouseMoved);
    }
    EXPECT_FALSE(viewport->hasMouseTracking());
}

TEST(RotationPhaseSource, aHiddenViewportEndsThePhase)
{
    CanvasFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    WindowRotationPhaseSource source(viewport);
    QTimer::singleShot(0, viewport, [viewport] { viewport->hide(); });
    EXPECT_FALSE(source.nextEvent());
}

} // namespace
} // namespace velloran::test
