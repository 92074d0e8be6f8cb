// The events of a graphic's own creation loop, read from the canvas while the loop waits in a
// nested event loop: presses with their click count, releases, moves and drags of the viewport,
// keys and modifier changes of the view, and the pen's pressure from tablet events. They are
// mapped by the canvas's event adapter, so a double click, Backspace (127) and the keypad Enter
// (3) arrive as everywhere else on the canvas. Auto-repeated releases are dropped: holding a key
// must not read as pressing it again and again.
//
// The source switches mouse tracking on the viewport on for its life (the loop follows the
// pointer between clicks) and restores it when it goes. It marks a drag in progress, so queued
// work from outside the user's input waits for the creation to end.
#pragma once

#include "canvas/CanvasEventAdapter.h"
#include "model/path/BezierCreationHost.h"
#include "platform/EventTracking.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QWidget;

namespace velloran {

// A canvas event as the creation loops and steps see it; none for the kinds they never read.
[[nodiscard]] std::optional<CreationEvent> creationEventOf(const CanvasEvent &event, double pressure);

class WindowCreationEventSource : public QObject, public CreationEventSource {
public:
    // Mouse events of the viewport, keys of the keyboard widget; locations mapped to the window.
    // The adapter is the canvas's as of the press that began the creation, so that a double
    // click whose first press began it still counts two, and modifier changes compare with the
    // keys held at the press.
    WindowCreationEventSource(QWidget *viewport, QWidget *keyboard, std::function<Point(QPointF)> windowLocation,
                              CanvasEventAdapter adapter = {});
    ~WindowCreationEventSource() override;

    [[nodiscard]] std::optional<CreationEvent> nextEventMatchingMask(std::uint32_t mask) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take(const CanvasEvent &event);

    TrackingInProgressGuard trackingGuard_;
    QPointer<QWidget> viewport_;
    QPointer<QWidget> keyboard_;
    std::function<Point(QPointF)> windowLocation_;
    CanvasEventAdapter adapter_;
    bool viewportWasTracking_ = false;
    double pressure_ = 0;
    std::deque<CreationEvent> pending_;
    std::function<void()> wake_;
};

} // namespace velloran
