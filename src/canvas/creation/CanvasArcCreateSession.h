// Arcs and pies drawn in two phases: the press is the centre and the drag out to the release sets
// the radius and the start; then, with no button down, the end follows the pointer (clockwise
// while Ctrl is held) until the next press ends the arc. The viewport tracks the mouse for the
// session's life. The arc computes each step (CLVArc::arcRadiusCreationTo, arcEndCreationTo); the
// session reads the events, snaps, scrolls at the edges and moves the cursor marks.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <QPointer>

class QWidget;

namespace velloran {

class CLVArc;

class CanvasArcCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasArcCreateSession(CanvasContext &context, std::shared_ptr<CLVArc> arc, const CLVGraphicClass &graphicClass,
                           Finish finish);
    ~CanvasArcCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override { sweepStep(event); }
    void flagsChanged(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override;
    // Without its release the radius alone was drawn: nothing is kept; in the sweep the arc is
    // kept as it stands.
    void abandonSession() override;

    // Whether the radius has been drawn and the end follows the pointer.
    [[nodiscard]] bool sweeping() const { return sweeping_; }

private:
    void sweepStep(const CanvasEvent &event);
    void end(bool accepted);
    void restoreTracking();
    // Whether the event's point lies inside the viewport.
    [[nodiscard]] bool insideViewport(const CanvasEvent &event) const;

    CLVArc &arc_;
    Point center_;
    Point current_;
    bool sweeping_ = false;
    QPointer<QWidget> viewport_;
    bool tracking_ = false;
    bool savedMouseTracking_ = false;
};

} // namespace velloran
