// A graphic dragged out from the press: the press fixes one corner, the drag moves the opposite
// one, snapped, until the release; the result is kept when it has a width or a height. The
// graphic computes each step (CLVGraphic::beginDragCreation and its kin); the session reads the
// events, scrolls at the edges, repaints and moves the cursor crosses. Every kind without a
// session of its own is created so: texts, bubbles, images, placed library items.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

class CanvasDragCreateSession : public CanvasGraphicCreateSession {
public:
    using CanvasGraphicCreateSession::CanvasGraphicCreateSession;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override { dragTo(event); }
    void mouseUp(const CanvasEvent &event) override;
    // Without its release the drag ends where it was.
    void abandonSession() override;

protected:
    // What is repainted around the graphic before and after each step.
    [[nodiscard]] virtual Rect repaintRect();
    // The cursor crosses after a step to the point.
    virtual void showCursorsAt(Point point);

private:
    void dragTo(const CanvasEvent &event);
    void finishDrag();

    CLVGraphic::DragCreation state_;
};

// A library item placed by a click or by a drag of its frame: the same drag, the frame's
// corners marked by the cursor crosses.
class CanvasPlacementCreateSession : public CanvasDragCreateSession {
public:
    using CanvasDragCreateSession::CanvasDragCreateSession;

protected:
    [[nodiscard]] Rect repaintRect() override;
    void showCursorsAt(Point point) override;
};

} // namespace velloran
