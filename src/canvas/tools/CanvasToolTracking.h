// What the tools' drags share as drag sessions (the rubber band and the lasso, the zoom tools'
// band and their interactive zoom, the hand's pan): begun on a press, each takes the viewport's
// drags until the release, which ends it without a step of its own. While one runs, work queued
// for the main thread from outside waits, as during any drag, and keys reach no other part of
// the canvas. A session that opens the context menu on a press held still does so when its timer
// fires before the first drag, or when the first event comes after the hold time.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/tracking/CanvasGestureServices.h"


#include <memory>

class QTimer;

namespace velloran {

class CanvasContext;
class CanvasDragHost;
class CLVDocument;
class TrackingInProgressGuard;

class CanvasToolDragSession : public CanvasToolSession, public std::enable_shared_from_this<CanvasToolDragSession> {
public:
    ~CanvasToolDragSession() override;
    CanvasToolDragSession(const CanvasToolDragSession &) = delete;
    CanvasToolDragSession &operator=(const CanvasToolDragSession &) = delete;

    // Runs the session as its canvas's drag session; false when the canvas has no drawing or another
    // session runs.
    static bool begin(std::shared_ptr<CanvasToolDragSession> session);

    void mouseDragged(const CanvasEvent &event) final;
    void mouseUp(const CanvasEvent &event) final;
    void flagsChanged(const CanvasEvent &event) final;
    bool keyDown(const CanvasEvent &event) final;
    void abandonSession() final;

    // The hold timer fired: the press was held still.
    void periodicTick();
    // The hold timer's interval in milliseconds, 0 while it does not run.
    [[nodiscard]] int periodicIntervalMilliseconds() const;

protected:
    CanvasToolDragSession(CanvasContext &context, const CanvasEvent &mouseDown, bool holdOpensMenu);

    // The first event has come and the drag goes on (never for a held press).
    virtual void began() {}
    // A drag, or a modifier change after the first event when the session takes them.
    virtual void step(const CanvasEvent &event) = 0;
    // The release.
    virtual void ended(const CanvasEvent &up) = 0;
    // After the menu of a held press.
    virtual void held() {}
    [[nodiscard]] virtual bool takesModifierChanges() const { return false; }

    [[nodiscard]] bool viewAlive() const;
    [[nodiscard]] CanvasContext &context() const { return *context_; }
    [[nodiscard]] CLVDocument &document() const { return *document_; }
    [[nodiscard]] const CanvasEvent &mouseDown() const { return mouseDown_; }

private:
    void take(const CanvasEvent &event);
    void finish();

    // Whether the canvas is still there, the end of the session and the held press's menu are the
    // drag host's; the context is read only while the host says the canvas is alive.
    std::shared_ptr<CanvasDragHost> host_;
    CanvasContext *context_;
    CLVDocument *document_;
    CanvasEvent mouseDown_;
    bool holdOpensMenu_;
    bool first_ = true;
    bool done_ = false;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
    // Deleted from the event loop: the session may end inside the timer's own signal.
    std::unique_ptr<QTimer, void (*)(QTimer *)> holdTimer_;
};

} // namespace velloran
