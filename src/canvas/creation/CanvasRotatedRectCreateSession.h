// Turned rectangles, ovals and every function curve drawn in two stages: the press is the start
// and the drag out to the release sets the angle and the width (the height following at three
// quarters); then, with no button down, the height follows the pointer until the next press,
// which the session consumes. The viewport tracks the mouse for the session's life. The graphic
// computes each step (CLVRotatedRect::rotatedWidthCreationTo, rotatedHeightCreationTo); the session
// reads the events, snaps, scrolls at the edges and moves the cursor marks.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <QPointer>

class QWidget;

namespace velloran {

class CLVRotatedRect;

class CanvasRotatedRectCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasRotatedRectCreateSession(CanvasContext &context, std::shared_ptr<CLVRotatedRect> rect,
                                   const CLVGraphicClass &graphicClass, Finish finish);
    ~CanvasRotatedRectCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override { heightStep(event); }
    void flagsChanged(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override;
    // Unfinished, the graphic is dropped.
    void abandonSession() override;

    // Whether the width is drawn and the height follows the pointer.
    [[nodiscard]] bool followingHeight() const { return secondStage_; }

private:
    void widthStep(const CanvasEvent &event);
    void heightStep(const CanvasEvent &event);
    void updateCursorMarks();
    void end(bool accepted);
    void restoreTracking();

    CLVRotatedRect &rect_;
    Point start_;
    Point current_;
    bool secondStage_ = false;
    QPointer<QWidget> viewport_;
    bool tracking_ = false;
    bool savedMouseTracking_ = false;
};

} // namespace velloran
