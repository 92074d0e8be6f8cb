// The modal mouse-tracking layer: scripted drags, and the window-backed source fed through Qt's
// event queue as a real window would feed it.
#include "platform/EventTracking.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace velloran {
namespace {

// Counts the events that reach it past the tracking filter.
class CountingTarget : public QObject {
public:
    bool event(QEvent *event) override
    {
        // Moves and releases are left out, so the count shows only the presses and keys that a
        // drag is meant to hold back.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            ++inputSeen;
        return QObject::event(event);
    }
    int inputSeen = 0;
};

// The event queue owns the posted event and deletes it after delivery. Nothing arrives until an
// event loop runs, inside nextEvent() or processEvents(), so a test can queue a whole drag
// beforehand.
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
    // The call that found the script empty adds nothing to the count.
    EXPECT_EQ(source.delivered(), 2u);
}

TEST(MouseTrackingModifiers, QtModifiersBecomeEventFlags)
{
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::NoModifier), 0u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::ShiftModifier), 0x20000u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::AltModifier), 0x80000u);
    EXPECT_EQ(modifierFlagsFromQtModifiers(Qt::ControlModifier), 0x100000u);
    // The combined case passes a plain integer, and the bits simply add up: 0x20000 + 0x80000 +
    // 0x100000 = 0x1A0000.
    EXPECT_EQ(modifierFlagsFromQtModifiers((Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier).toInt()),
              0x1A0000u);
}

TEST(WindowMouseTracking, DragEndsAtTheMouseUpAndHoldsOtherInputBack)
{
    CountingTarget target;
    // Held by pointer so that the test can end the tracking halfway by destroying the source.
    auto source = std::make_unique<WindowMouseTrackingSource>(&target);
    // Moves without the button held are not part of the drag; presses and keys wait for its end.
    postMouse(&target, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    postMouse(&target, QEvent::MouseButtonPress, {6, 6}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    postMouse(&target, QEvent::MouseMove, {10, 12}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    postMouse(&target, QEvent::MouseButtonRelease, {20, 22}, Qt::LeftButton, Qt::NoButton);

    // Three events are ahead of this one in the queue. The move without a button is passed over
    // and the other two are held, so the first answer is the move to (10, 12).
    const std::optional<TrackedMouseEvent> drag = source->nextEvent();
    ASSERT_TRUE(drag);
    EXPECT_EQ(*drag, (TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, {10, 12}, kShiftKeyModifierFlag}));
    const std::optional<TrackedMouseEvent> up = source->nextEvent();
    ASSERT_TRUE(up);
    EXPECT_EQ(*up, (TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, {20, 22}, 0}));
    EXPECT_EQ(target.inputSeen, 0);
    // Tracking lasts as long as the source lives, so the mouse up alone does not end it.
    EXPECT_TRUE(trackingInProgress());
    source.reset();
    EXPECT_FALSE(trackingInProgress());
    QCoreApplication::processEvents();
    // The right press and the A key arrive now, late but not lost.
    EXPECT_EQ(target.inputSeen, 2);
}

TEST(WindowMouseTracking, ModifierKeysBecomeFlagsChangedEventsAndTicksFollowTheirSchedule)
{
    CountingTarget target;
    WindowMouseTrackingSource source(&target);
    // The event itself carries no modifiers, so the Shift flag has to be worked out from the key
    // being pressed.
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    const std::optional<TrackedMouseEvent> flags = source.nextEventMatchingMask(kFlagsChangedMask);
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->isFlagsChanged());
    EXPECT_EQ(flags->modifierFlags, kShiftKeyModifierFlag);
    // The first value is the delay before the first tick and the second the interval after it,
    // both in seconds. The call below waits for real time to pass.
    source.startPeriodicEvents(0.01, 0.01);
    const std::optional<TrackedMouseEvent> tick = source.nextEventMatchingMask(kPeriodicMask);
    ASSERT_TRUE(tick);
    EXPECT_TRUE(tick->isPeriodic());
    source.stopPeriodicEvents();
}

TEST(WindowMouseTracking, KeysOfTheFocusObjectWaitAndItsModifiersBecomeFlagsChanged)
{
    CountingTarget mouseTarget;
    CountingTarget focus;
    auto source = std::make_unique<WindowMouseTrackingSource>(&mouseTarget);
    source->watchKeyboardOf(&focus);
    // The Z press has to wait for the end of the drag, while the Alt press behind it is turned
    // into a flags change.
    QCoreApplication::postEvent(&focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier));
    QCoreApplication::postEvent(&focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier));
    const std::optional<TrackedMouseEvent> flags = source->nextEventMatchingMask(kFlagsChangedMask);
    ASSERT_TRUE(flags);
    // The flags are Option alone: the Control carried by the held Z press does not leak into them.
    EXPECT_EQ(flags->modifierFlags, kOptionKeyModifierFlag);
    EXPECT_EQ(focus.inputSeen, 0);
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // Cleared first, so that acceptance can come only from the handling during the drag. Accepting
    // a ShortcutOverride tells Qt to treat the key as an ordinary press, so no shortcut fires in
    // the middle of a drag.
    shortcut.ignore();
    QCoreApplication::sendEvent(&focus, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());
    source.reset();
    QCoreApplication::processEvents();
    // One and not two: the Z press is delivered after the drag, but the Alt press was used up as a
    // flags change.
    EXPECT_EQ(focus.inputSeen, 1);
    EXPECT_EQ(mouseTarget.inputSeen, 0);
}

TEST(ScriptedMouseTracking, PeriodicTicksComeDueByTheEventsClock)
{
    ScriptedMouseTrackingSource source;
    source.setStartTime(1000);
    source.flagsChanged(kOptionKeyModifierFlag, 1050);
    source.drag({5, 5}, 0, 1300);
    source.mouseUp({6, 6}, 0, 1400);
    // Counted from the start time of 1000 ms, the first tick is due at 1000 + 120 = 1120 and the
    // next at 1120 + 100 = 1220.
    source.startPeriodicEvents(0.12, 0.1);
    // The flags change is not asked for: it stays queued, and the tick due at 1120 comes before
    // the drag of 1300, as does the one at 1220.
    const TrackedEventMask mask = kLeftMouseDraggedMask | kLeftMouseUpMask | kPeriodicMask;
    std::vector<std::pair<TrackedMouseEventType, std::uint64_t>> seen;
    while (std::optional<TrackedMouseEvent> event = source.nextEventMatchingMask(mask)) {
        seen.emplace_back(event->type, event->timestamp);
        if (event->isMouseUp())
            break;
        // The next tick would be due at 1320, before the mouse up at 1400, so stopping here keeps
        // it out of the expected list.
        if (event->timestamp == 1300)
            source.stopPeriodicEvents();
    }
    const std::vector<std::pair<TrackedMouseEventType, std::uint64_t>> expected{
        {TrackedMouseEventType::Periodic, 1120},
        {TrackedMouseEventType::Periodic, 1220},
        {TrackedMouseEventType::LeftMouseDragged, 1300},
        {TrackedMouseEventType::LeftMouseUp, 1400}};
    EXPECT_EQ(seen, expected);
    // What remains is the flags change, which the mask left out and the source kept for a later
    // call.
    EXPECT_EQ(source.remaining(), 1u);
    const std::optional<TrackedMouseEvent> flags = source.nextEventMatchingMask(kFlagsChangedMask);
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->modifierFlags, kOptionKeyModifierFlag);
    // Its stamp cannot go back before the clock.
    EXPECT_EQ(flags->timestamp, 1400u);
}

TEST(TrackingInProgress, QueuedWorkWaitsForTheDragToEnd)
{
    std::vector<int> order;
    {
        // The inner block sets how long tracking lasts: the guard's destructor ends it at the
        // closing brace.
        TrackingInProgressGuard drag;
        queueMainThreadWork([&order] { order.push_back(1); });
        queueMainThreadWork([&order] { order.push_back(2); });
        // The event loop does run here, so the work stays waiting because of the drag and not for
        // lack of a loop.
        QCoreApplication::processEvents();
        EXPECT_TRUE(order.empty());
        order.push_back(0);
    }
    // Ending the drag does not run the work on the spot; it takes the next pass of the event loop,
    // and then keeps the order it was queued in.
    EXPECT_EQ(order, std::vector<int>{0});
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    queueMainThreadWork([&order] { order.push_back(3); });
    QCoreApplication::processEvents();
    EXPECT_EQ(order.back(), 3);
}

TEST(WindowMouseTracking, EventsHandedOverDirectlyComeFirst)
{
    CountingTarget target;
    WindowMouseTrackingSource source(&target);
    // Nothing was posted to Qt's queue, so the event returned below can only be this one.
    source.postTrackedEvent({TrackedMouseEventType::LeftMouseDragged, {1, 1}, 0});
    const std::optional<TrackedMouseEvent> event = source.nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->locationInWindow, Point(1, 1));
}

TEST(WindowMouseTracking, TrackedObjectGoingAwayEndsTheDrag)
{
    auto *target = new CountingTarget;
    WindowMouseTrackingSource source(target);
    // The timer fires once nextEvent() runs the event loop, so the object is destroyed while the
    // source is waiting on it.
    QTimer::singleShot(0, target, [target] { target->deleteLater(); });
    EXPECT_FALSE(source.nextEvent());
    // Asking again must also end at once, without waiting and without touching the destroyed
    // object.
    EXPECT_FALSE(source.nextEvent());
}

TEST(WindowMouseTracking, NoObjectNoDrag)
{
    WindowMouseTrackingSource source(nullptr);
    // With no object to watch, the answer is empty straight away, so a caller's drag loop ends
    // before its first step.
    EXPECT_FALSE(source.nextEvent());
}

} // namespace
} // namespace velloran
