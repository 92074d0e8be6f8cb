// Turned rectangles, ovals and every function curve drawn with one drag: the press is one corner
// of the shape's box and the release the other (Shift makes it square), so that the shape fills
// what was dragged; a box too small on the screen makes nothing. The graphic computes each step
// (CLVRotatedRect::rotatedBoxCreationTo); the session reads the events, snaps, scrolls at the
// edges and moves the cursor marks.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

namespace velloran {

class CLVRotatedRect;

class CanvasRotatedRectCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasRotatedRectCreateSession(CanvasContext &context, std::shared_ptr<CLVRotatedRect> rect,
                                   const CLVGraphicClass &graphicClass, Finish finish);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    // Unfinished, the graphic is dropped.
    void abandonSession() override;

private:
    void boxStep(const CanvasEvent &event);
    void updateCursorMarks();
    void end(bool accepted);

    CLVRotatedRect &rect_;
    Point start_;
    Point current_;
};

} // namespace velloran
