// What the pen and freehand sessions share: the canvas and document they draw in, the graphic
// being built, the mouse tracking of the viewport switched on from the first press to the end,
// the points read from events (edge scrolling, Shift's 15-degree steps, the grids' snapping), and
// the finish that hands the answer to the canvas's gestures. A finished session does nothing more:
// the gestures release it after the event that finished it.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/BezierPath.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace velloran {

class CLVBezier;
class CLVDocument;
class CanvasContext;
struct CLVGraphicClass;

class CanvasPathCreateSession : public CanvasCreateSession {
public:
    CanvasPathCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                            const CLVGraphicClass &graphicClass);
    ~CanvasPathCreateSession() override;

    [[nodiscard]] const CLVGraphicClass &sessionGraphicClass() const override { return graphicClass_; }
    // The press that starts the session: mouse moves reach the canvas until the session ends.
    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override { (void)event; }
    void mouseDragged(const CanvasEvent &event) override { (void)event; }
    void mouseUp(const CanvasEvent &event) override { (void)event; }
    void flagsChanged(const CanvasEvent &event) override { (void)event; }
    void drawOverlayWithRect(const Rect &rect) override { (void)rect; }
    // Escape cancels; whether the key was taken.
    bool keyDown(const CanvasEvent &event) override;

    void cancelSession() { finishSessionAccepted(false); }
    void finishSessionAccepted(bool accepted);
    [[nodiscard]] bool isFinished() const { return finished_; }

    // The event's point in the document after edge scrolling; with constraining allowed and
    // Shift held, turned about the reference to the nearest 15 degrees, else snapped.
    [[nodiscard]] Point createPointFromEvent(const CanvasEvent &event, Point reference, bool allowConstrain);
    // Document points per screen point.
    [[nodiscard]] double overlayScale() const;

protected:
    // None once the canvas has gone.
    [[nodiscard]] CanvasContext *sessionContext() const;
    [[nodiscard]] CLVBezier &sessionGraphic() const { return *graphic_; }
    // Gives the graphic the path, with its bounds, as one change.
    void setGraphicPath(BezierPath path);

private:
    std::weak_ptr<CanvasContext> context_;
    // The viewport whose mouse tracking the session switches on.
    QPointer<QWidget> viewport_;
    std::shared_ptr<CLVBezier> graphic_;
    const CLVGraphicClass &graphicClass_;
    bool tracking_ = false;
    bool savedMouseTracking_ = false;
    bool finished_ = false;
};

} // namespace velloran
