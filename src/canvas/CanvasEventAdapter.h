// Turns Qt's mouse, key and tablet events into CanvasEvent values.
//
// Qt sends a double-click event in place of a second press and knows no triple click, so the
// adapter counts presses itself: a press of the same button within the platform's double-click
// interval and distance of the previous one continues the series. Presses and releases of
// modifier keys become flags-changed events. The adapter also remembers where it last saw the
// mouse, because QCursor::pos() is not tracked on the offscreen platform or virtual displays.
#pragma once

#include "canvas/context/CanvasEvent.h"

#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace velloran {

// Click counting alone, on plain values.
class ClickCounter {
public:
    ClickCounter(int intervalMilliseconds, double distance);

    // The click count of a press of a button at a place and time.
    int press(int button, Point location, std::uint64_t timestamp);
    void reset() { count_ = 0; }

private:
    int intervalMilliseconds_;
    double distance_;
    int count_ = 0;
    int button_ = 0;
    Point firstLocation_;
    std::uint64_t lastTimestamp_ = 0;
};

// The characters ignoring modifiers of a Qt key, with the function keys as the design numbers
// them; empty for keys that give no character (modifier keys among them).
[[nodiscard]] QString charactersIgnoringModifiersForKey(int qtKey, const QString &text, bool shift);

class CanvasEventAdapter {
public:
    // The platform's double-click interval and distance.
    CanvasEventAdapter();
    CanvasEventAdapter(int doubleClickIntervalMilliseconds, double doubleClickDistance);

    // A press, double click, release or move, at a point already mapped to the window.
    [[nodiscard]] CanvasEvent mouseEvent(const QMouseEvent &event, Point locationInWindow);
    // A key press or release; for a modifier key, a flags-changed event.
    [[nodiscard]] CanvasEvent keyEvent(const QKeyEvent &event);
    [[nodiscard]] CanvasEvent tabletProximityEvent(bool entering, std::uint64_t timestamp);

    // Where the adapter last saw the mouse, in the window; none before the first mouse event.
    [[nodiscard]] std::optional<Point> mouseLocation() const { return mouseLocation_; }
    // The modifier flags as of the last event.
    [[nodiscard]] std::uint64_t modifierFlags() const { return modifierFlags_; }

private:
    ClickCounter clicks_;
    int lastClickCount_ = 0;
    std::optional<Point> mouseLocation_;
    std::uint64_t modifierFlags_ = 0;
};

} // namespace velloran
