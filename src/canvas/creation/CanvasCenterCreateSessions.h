// Shapes drawn out from the centre: the press is the centre, the pointer (Shift turning it to
// the nearest 15 degrees about the centre) a corner of the rectangle or oval, or the first vertex
// of the regular polygon. The shape computes each step (CLVRectangle::radiusCreationTo,
// CLVStellate::centerCreationTo); the session reads the events, snaps, scrolls at the
// edges and moves the cursor crosses and marks.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

namespace velloran {

class BezierCreationHost;
class CLVStellate;
class CLVRectangle;

// Rectangles from the centre out; with the uniform constraint (circles and squares) the pointer
// lies on the circle the square is drawn in. Modifier changes during the drag redraw it (Shift).
class CanvasRadiusCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasRadiusCreateSession(CanvasContext &context, std::shared_ptr<CLVRectangle> rectangle,
                              const CLVGraphicClass &graphicClass, Finish finish, bool uniformConstraint);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override { step(event); }
    void flagsChanged(const CanvasEvent &event) override { step(event); }
    void mouseUp(const CanvasEvent &event) override;
    void abandonSession() override;

private:
    void step(const CanvasEvent &event);
    void afterStep();

    CLVRectangle &rectangle_;
    bool uniform_;
    Point center_;
    Point current_;
};

// The radial shapes from the centre out; digits typed while drawing set the count.
class CanvasEquilateralPolygonCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasEquilateralPolygonCreateSession(CanvasContext &context, std::shared_ptr<CLVStellate> polygon,
                                          const CLVGraphicClass &graphicClass, Finish finish);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    // Without its release the polygon is kept as it was drawn, when large enough.
    void abandonSession() override;

private:
    void afterStep();

    CLVStellate &polygon_;
    Point center_;
    Point current_;
    int pendingDigit_ = -1;
};

} // namespace velloran
