// Where the rotate tool's second phase reads its events. The arm is drawn with the button down;
// then, with the button up, every move of the mouse turns the arm until a click ends the
// rotation. The canvas has no button held there, so the drag's tracking source does not serve:
// this one reports plain mouse moves and the ending press.
//
// The window's source turns the viewport's mouse tracking on for its life (and back to what it
// was), and waits in a nested event loop; the press it reports is taken, so it starts no other
// gesture. While it lives, work queued for the main thread from outside the user's input waits,
// as it does during a drag. Tests install a scripted source through the factory.
#pragma once

#include "canvas/CanvasEvent.h"
#include "platform/EventTracking.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QWidget;

namespace velloran {

class RotationPhaseSource {
public:
    virtual ~RotationPhaseSource() = default;
    // The next mouse move (MouseMoved) or press (LeftMouseDown), in window coordinates. None when
    // the phase can go on no longer (the window went away): the rotation ends as if clicked
    // where the mouse last was.
    [[nodiscard]] virtual std::optional<CanvasEvent> nextEvent() = 0;
};

using RotationPhaseSourceFactory = std::function<std::unique_ptr<RotationPhaseSource>()>;

class WindowRotationPhaseSource : public QObject, public RotationPhaseSource {
public:
    // The viewport gets the mouse; the window's coordinates are the top-level widget's.
    explicit WindowRotationPhaseSource(QWidget *viewport);
    ~WindowRotationPhaseSource() override;

    [[nodiscard]] std::optional<CanvasEvent> nextEvent() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void post(const CanvasEvent &event);

    // The turn is a modal gesture like a drag: queued outside work waits for its end.
    TrackingInProgressGuard trackingGuard_;
    QPointer<QWidget> viewport_;
    bool hadMouseTracking_ = false;
    std::optional<CanvasEvent> pending_;
    QEventLoop *loop_ = nullptr;
    bool ended_ = false;
};

} // namespace velloran
