// A press in one of the brushes palette's views, followed as the canvas follows its tools' drags:
// the view makes a session at the press and hands it the moves and the release that its widget
// receives, in the view's own coordinates; no event loop of the palette's own runs, so the press
// returns at once and the program goes on painting and answering while the button is held.
//
// A session ends itself (finishSession) or with the release. Once it has ended, the view's
// holder lets go of it and then calls its sessionDidFinish, where a drag out may start or a
// click act: that work may rebuild or delete the view, so nothing touches the holder after it.
// A press the view loses (it hides or goes away, or a move comes with the button already up)
// abandons the session: it keeps what it has done and starts nothing.
#pragma once

#include "platform/EventTracking.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>

class QMouseEvent;
class QPointF;

namespace velloran {

class BrushViewPressSession {
public:
    virtual ~BrushViewPressSession() = default;
    virtual void mouseDragged(const TrackedMouseEvent &event) = 0;
    virtual void mouseUp(const TrackedMouseEvent &event) = 0;
    // The press is lost: keep what is done, start nothing more.
    virtual void abandonSession() {}
    // After the holder has let go of the session: what the press ends in.
    virtual void sessionDidFinish() {}
    [[nodiscard]] bool finished() const { return finished_; }

protected:
    void finishSession() { finished_ = true; }

private:
    bool finished_ = false;
};

// The running session of one view, and its widget's mouse events turned into the plain event
// values the sessions read. While a session runs, work queued from outside the user's input
// waits (platform/EventTracking.h), as it waits for a canvas drag.
class BrushViewPressSessions {
public:
    // Maps a position in the widget (y down) to the view's coordinates.
    explicit BrushViewPressSessions(std::function<Point(const QPointF &)> viewPoint);
    ~BrushViewPressSessions();
    BrushViewPressSessions(const BrushViewPressSessions &) = delete;
    BrushViewPressSessions &operator=(const BrushViewPressSessions &) = delete;

    // A session running already is abandoned first.
    void begin(std::unique_ptr<BrushViewPressSession> session);
    [[nodiscard]] bool running() const { return session_ != nullptr; }

    // The widget's move and release: whether a session took it. A move with the left button up
    // means the release was lost: the session is abandoned.
    bool mouseMoveEvent(const QMouseEvent &event);
    bool mouseReleaseEvent(const QMouseEvent &event);
    // An event in view coordinates, as the widget's events become (for callers with plain events).
    void deliver(const TrackedMouseEvent &event);
    void abandon();

private:
    void end();

    std::function<Point(const QPointF &)> viewPoint_;
    std::unique_ptr<BrushViewPressSession> session_;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
};

} // namespace velloran
