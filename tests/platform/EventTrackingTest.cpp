// The modal mouse-tracking layer: scripted drags, and the window-backed source fed through Qt's
// event queue as a real window would feed it.
#include "platform/EventTracking.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace velloran {
namespace {

// Counts the events that reach it past the tracking filter.
class CountingTarget : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            ++inputSeen;
        return QObject::event(event);
    }
    int inputSeen = 0;
};

void postMouse(QObject *target, QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::postEvent(target, new QMouseEvent(type, position, position, button, buttons, modifiers));
}

TEST(ScriptedMouseTracking, DeliversItsEventsInOrderThenEnds)
{
    ScriptedMouseTrackingSource source;
    source.drag({1, 2}, kShiftKeyModifierFlag);
    source.mouseUp({3, 4});
    const std::optional<TrackedMouseEvent> first = source.nextEvent();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, {1, 2}, kShiftKeyModifierFlag}));
    const std::optional<TrackedMouseEvent> second = source.nextEvent();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isMouseUp());
    EXPECT_EQ(second->locationInWindow, Point(3, 4));
    EXPECT_FALSE(source.nextEvent());
    EXPECT_EQ(source.delivered(), 2u);
}

TEST(MouseTrackingModifiers, QtModifiersBecomeEventFlags)
{
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::NoModifier), 0u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::ShiftModifier), 0x20000u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::AltModifier), 0x80000u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::ControlModifier), 0x100000u);
    EXPECT_EQ(modifierFlagsFromQtModifiers((Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier).toInt()),
              0x1A0000u);
}

TEST(WindowMouseTracking, DragEndsAtTheMouseUpAndSwallowsOtherInput)
{
    CountingTarget target;
    WindowMouseTrackingSource source(&target);
    // Moves without the button held are not part of the drag; presses and keys are swallowed.
    postMouse(&target, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    postMouse(&target, QEvent::MouseButtonPress, {6, 6}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    postMouse(&target, QEvent::MouseMove, {10, 12}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    postMouse(&target, QEvent::MouseButtonRelease, {20, 22}, Qt::LeftButton, Qt::NoButton);

    const std::optional<TrackedMouseEvent> drag = source.nextEvent();
    ASSERT_TRUE(drag);
    EXPECT_EQ(*drag, (TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, {10, 12}, kShiftKeyModifierFlag}));
    const std::optional<TrackedMouseEvent> up = source.nextEvent();
    ASSERT_TRUE(up);
    EXPECT_EQ(*up, (TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, {20, 22}, 0}));
    EXPECT_EQ(target.inputSeen, 0);
}

TEST(WindowMouseTracking, EventsHandedOverDirectlyComeFirst)
{
    CountingTarget target;
    WindowMouseTrackingSource source(&target);
    source.postTrackedEvent({TrackedMouseEventType::LeftMouseDragged, {1, 1}, 0});
    const std::optional<TrackedMouseEvent> event = source.nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->locationInWindow, Point(1, 1));
}

TEST(WindowMouseTracking, TrackedObjectGoingAwayEndsTheDrag)
{
    auto *target = new CountingTarget;
    WindowMouseTrackingSource source(target);
    QTimer::singleShot(0, target, [target] { target->deleteLater(); });
    EXPECT_FALSE(source.nextEvent());
    EXPECT_FALSE(source.nextEvent());
}

TEST(WindowMouseTracking, NoObjectNoDrag)
{
    WindowMouseTrackingSource source(nullptr);
    EXPECT_FALSE(source.nextEvent());
}

} // namespace
} // namespace velloran
