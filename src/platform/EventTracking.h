// Modal mouse tracking: the mouse-dragged and mouse-up events of one drag, delivered one at a
// time to code that loops until the button is released (creating a graphic, dragging a knob).
// Callers see plain event values, never Qt's event types, so that model code can run a drag
// from a window or from a script of events in a test.
//
// The window-backed source runs a nested QEventLoop and watches the tracked object (the canvas
// window or its view object) through an event filter; other events keep being processed, so the
// canvas still repaints while the drag goes on.
#pragma once

#include "platform/Geometry.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

class QEvent;

namespace velloran {

// Modifier keys as event flags.
inline constexpr std::uint64_t kShiftKeyModifierFlag = 0x20000;
inline constexpr std::uint64_t kControlKeyModifierFlag = 0x40000;
inline constexpr std::uint64_t kOptionKeyModifierFlag = 0x80000;
inline constexpr std::uint64_t kCommandKeyModifierFlag = 0x100000;

enum class TrackedMouseEventType : std::int32_t { LeftMouseDragged = 6, LeftMouseUp = 2 };

struct TrackedMouseEvent {
    TrackedMouseEventType type = TrackedMouseEventType::LeftMouseDragged;
    // In the coordinates of the tracked window or object.
    Point locationInWindow;
    std::uint64_t modifierFlags = 0;

    [[nodiscard]] bool isMouseUp() const { return type == TrackedMouseEventType::LeftMouseUp; }
    friend bool operator==(const TrackedMouseEvent &, const TrackedMouseEvent &) = default;
};

// The flags of Qt's keyboard modifiers (an int so that this header needs no Qt enums). Qt's
// Control is the Command key; its Meta is the Control key.
[[nodiscard]] std::uint64_t modifierFlagsFromQtModifiers(int qtKeyboardModifiers);

// Where a tracking loop reads its events.
class MouseTrackingSource {
public:
    virtual ~MouseTrackingSource() = default;
    // Waits for the next dragged or mouse-up event. None when the drag can go on no longer (the
    // window went away, the script ran out, the application is quitting): the caller ends the
    // loop as if the button had been released where it last was.
    [[nodiscard]] virtual std::optional<TrackedMouseEvent> nextEvent() = 0;
};

// Events from a list, for tests and for replaying a recorded drag.
class ScriptedMouseTrackingSource : public MouseTrackingSource {
public:
    ScriptedMouseTrackingSource() = default;
    explicit ScriptedMouseTrackingSource(std::deque<TrackedMouseEvent> events) : events_(std::move(events)) {}

    void drag(Point location, std::uint64_t modifierFlags = 0);
    void mouseUp(Point location, std::uint64_t modifierFlags = 0);
    [[nodiscard]] std::optional<TrackedMouseEvent> nextEvent() override;
    [[nodiscard]] std::size_t remaining() const { return events_.size(); }
    [[nodiscard]] std::size_t delivered() const { return delivered_; }

private:
    std::deque<TrackedMouseEvent> events_;
    std::size_t delivered_ = 0;
};

// Events of the real mouse, caught by an event filter on the tracked object while a nested
// event loop waits. Mouse presses, double clicks, wheel and key events aimed at the object are
// swallowed during the drag, as a modal drag should; everything else runs as usual.
class WindowMouseTrackingSource : public QObject, public MouseTrackingSource {
public:
    // The object is a QWindow or any object that receives the window's mouse events.
    explicit WindowMouseTrackingSource(QObject *trackedObject);
    ~WindowMouseTrackingSource() override;

    [[nodiscard]] std::optional<TrackedMouseEvent> nextEvent() override;

    // Tests and the canvas may hand an event over directly (for example one synthesised by
    // autoscrolling); it is delivered by the next nextEvent() call.
    void postTrackedEvent(const TrackedMouseEvent &event);
    // Maps the positions the tracked object reports (its own coordinates) to the window's, as
    // the canvas does for its viewport; positions are passed on as they are without one.
    void setLocationMapper(std::function<Point(Point)> mapper) { locationMapper_ = std::move(mapper); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();

    QPointer<QObject> tracked_;
    std::deque<TrackedMouseEvent> pending_;
    std::function<void()> wake_;
    std::function<Point(Point)> locationMapper_;
    bool ended_ = false;
};

} // namespace velloran
