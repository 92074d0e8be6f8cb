// Modal mouse tracking: the events of one drag (mouse-dragged, mouse-up, modifier changes and
// periodic ticks), delivered one at a time to code that loops until the button is released
// (creating a graphic, dragging a knob, moving the selection). Callers see plain event values,
// never Qt's event types, so that model code can run a drag from a window or from a script of
// events in a test.
//
// The window-backed source runs a nested QEventLoop and watches the tracked object (the canvas
// window or its view object) through an event filter; paint and timer events keep being
// processed, so the canvas still repaints while the drag goes on. User input that the drag does
// not take (presses, keys, the wheel) is held back and delivered in order once the source ends.
//
// Time in a drag is the events' timestamps (milliseconds, as the platform stamps its input), so
// that a scripted drag can say how long the button was held without anyone waiting.
#pragma once

#include "platform/Geometry.h"
#include "platform/ModifierFlags.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QTimer;

namespace velloran {

// Numbered as the design numbers its event kinds.
enum class TrackedMouseEventType : std::int32_t { LeftMouseDragged = 6, LeftMouseUp = 2, FlagsChanged = 12, Periodic = 16 };

// Masks of the kinds a loop waits for: bit n stands for the kind numbered n.
using TrackedEventMask = std::uint32_t;
inline constexpr TrackedEventMask kLeftMouseUpMask = 1u << 2;
inline constexpr TrackedEventMask kLeftMouseDraggedMask = 1u << 6;
inline constexpr TrackedEventMask kFlagsChangedMask = 1u << 12;
inline constexpr TrackedEventMask kPeriodicMask = 1u << 16;
[[nodiscard]] constexpr TrackedEventMask trackedEventMaskOf(TrackedMouseEventType type)
{
    return 1u << static_cast<std::uint32_t>(type);
}

struct TrackedMouseEvent {
    TrackedMouseEventType type = TrackedMouseEventType::LeftMouseDragged;
    // In the coordinates of the tracked window or object. A periodic event carries the last
    // location the source saw.
    Point locationInWindow;
    std::uint64_t modifierFlags = 0;
    // Milliseconds, on the clock of the mouse-down that began the drag.
    std::uint64_t timestamp = 0;

    [[nodiscard]] bool isMouseUp() const { return type == TrackedMouseEventType::LeftMouseUp; }
    [[nodiscard]] bool isPeriodic() const { return type == TrackedMouseEventType::Periodic; }
    [[nodiscard]] bool isFlagsChanged() const { return type == TrackedMouseEventType::FlagsChanged; }
    friend bool operator==(const TrackedMouseEvent &, const TrackedMouseEvent &) = default;
};

// The flags of Qt's keyboard modifiers (an int so that this header needs no Qt enums). Qt's
// Control is the Command key; its Meta is the Control key.
[[nodiscard]] std::uint64_t modifierFlagsFromQtModifiers(int qtKeyboardModifiers);
// The flag that a modifier key itself stands for (a Qt::Key); 0 for other keys.
[[nodiscard]] std::uint64_t modifierFlagOfQtKey(int qtKey);

// Where a tracking loop reads its events.
class MouseTrackingSource {
public:
    virtual ~MouseTrackingSource() = default;
    // Waits for the next dragged or mouse-up event. None when the drag can go on no longer (the
    // window went away, the script ran out, the application is quitting): the caller ends the
    // loop as if the button had been released where it last was.
    [[nodiscard]] virtual std::optional<TrackedMouseEvent> nextEvent() = 0;
    // Waits for the next event of a kind in the mask; events of other kinds stay queued for a
    // later call. A source that knows only drags and mouse-ups skips nothing and makes no
    // periodic or flags-changed events.
    [[nodiscard]] virtual std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask mask);
    // Periodic events: the first after the delay, then one each period, until stopped; starting
    // again replaces the schedule. Each carries the last location and flags the source saw.
    virtual void startPeriodicEvents(double delaySeconds, double periodSeconds)
    {
        (void)delaySeconds;
        (void)periodSeconds;
    }
    virtual void stopPeriodicEvents() {}
};

// While a modal drag runs, work queued for the main thread from outside the user's input (the
// automation interface, the release of closed documents, deferred deletions) must wait: it would
// change the drawing under the drag. A guard marks a drag in progress; guards nest.
class TrackingInProgressGuard {
public:
    TrackingInProgressGuard();
    ~TrackingInProgressGuard();
    TrackingInProgressGuard(const TrackingInProgressGuard &) = delete;
    TrackingInProgressGuard &operator=(const TrackingInProgressGuard &) = delete;
};
[[nodiscard]] bool trackingInProgress();
// Runs the work on the main thread from the event loop, once no drag is in progress; work that
// comes due during a drag runs, in the order queued, after the last guard has gone. Callable from
// any thread; needs an application object.
void queueMainThreadWork(std::function<void()> work);

// Events from a list, for tests and for replaying a recorded drag. Its clock is the timestamps:
// it starts at the start time and stands at the timestamp of the last event delivered. While
// periodic events run, each one that comes due before the next listed event is delivered first,
// stamped with its due time and carrying the last location and flags.
class ScriptedMouseTrackingSource : public MouseTrackingSource {
public:
    ScriptedMouseTrackingSource() = default;
    explicit ScriptedMouseTrackingSource(std::deque<TrackedMouseEvent> events) : events_(std::move(events)) {}

    // The time of the mouse-down; listed timestamps are absolute.
    void setStartTime(std::uint64_t milliseconds) { now_ = milliseconds; }
    void drag(Point location, std::uint64_t modifierFlags = 0, std::uint64_t timestamp = 0);
    void mouseUp(Point location, std::uint64_t modifierFlags = 0, std::uint64_t timestamp = 0);
    void flagsChanged(std::uint64_t modifierFlags, std::uint64_t timestamp = 0);
    [[nodiscard]] std::optional<TrackedMouseEvent> nextEvent() override;
    [[nodiscard]] std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask mask) override;
    void startPeriodicEvents(double delaySeconds, double periodSeconds) override;
    void stopPeriodicEvents() override { periodicRunning_ = false; }
    [[nodiscard]] std::size_t remaining() const { return events_.size(); }
    [[nodiscard]] std::size_t delivered() const { return delivered_; }
    [[nodiscard]] bool periodicEventsRunning() const { return periodicRunning_; }
    // Every periodic schedule started, in order, in milliseconds.
    struct PeriodicStart {
        std::uint64_t delay;
        std::uint64_t period;
        friend bool operator==(const PeriodicStart &, const PeriodicStart &) = default;
    };
    [[nodiscard]] const std::vector<PeriodicStart> &periodicStarts() const { return periodicStarts_; }

private:
    std::deque<TrackedMouseEvent> events_;
    std::size_t delivered_ = 0;
    std::uint64_t now_ = 0;
    bool periodicRunning_ = false;
    std::uint64_t nextPeriodicDue_ = 0;
    std::uint64_t period_ = 0;
    TrackedMouseEvent last_;
    std::vector<PeriodicStart> periodicStarts_;
};

// Events of the real mouse, caught by an event filter on the tracked object while a nested
// event loop waits. Presses and releases of modifier keys become flags-changed events. Mouse
// presses, double clicks, wheel and other key events aimed at the object are held back during
// the drag, as a modal drag should, and posted again in order when the source goes away;
// everything else runs as usual. A source marks a drag in progress for its whole life.
class WindowMouseTrackingSource : public QObject, public MouseTrackingSource {
public:
    // The object is a QWindow or any object that receives the window's mouse events.
    explicit WindowMouseTrackingSource(QObject *trackedObject);
    ~WindowMouseTrackingSource() override;

    [[nodiscard]] std::optional<TrackedMouseEvent> nextEvent() override;
    [[nodiscard]] std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask mask) override;
    void startPeriodicEvents(double delaySeconds, double periodSeconds) override;
    void stopPeriodicEvents() override;

    // Tests and the canvas may hand an event over directly (for example one synthesised by
    // autoscrolling); it is delivered by the next nextEvent() call.
    void postTrackedEvent(const TrackedMouseEvent &event);
    // Also watches the keyboard input of another object (the widget that has the focus while
    // the tracked object gets the mouse): modifier keys become flags-changed events, other keys
    // and shortcuts wait for the drag's end.
    void watchKeyboardOf(QObject *object);
    // Maps the positions the tracked object reports (its own coordinates) to the window's, as
    // the canvas does for its viewport; positions are passed on as they are without one.
    void setLocationMapper(std::function<Point(Point)> mapper) { locationMapper_ = std::move(mapper); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    void periodicTick();

    TrackingInProgressGuard trackingGuard_;
    bool takeKeyEvent(QObject *watched, QEvent *event);

    QPointer<QObject> tracked_;
    QPointer<QObject> keyboard_;
    std::deque<TrackedMouseEvent> pending_;
    struct HeldInput {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldInput> heldInput_;
    TrackedMouseEvent last_;
    std::unique_ptr<QTimer> periodicTimer_;
    int periodMilliseconds_ = 0;
    std::function<void()> wake_;
    std::function<Point(Point)> locationMapper_;
    bool ended_ = false;
};

} // namespace velloran
