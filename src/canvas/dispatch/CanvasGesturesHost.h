// What the gestures' dispatch needs of the canvas beyond its context: the end of a trackpad
// gesture that a press interrupts, a double click's own meanings, and the autoscroll edge code of
// a drag. Implemented over the canvas view by CanvasViewGesturesHost
// (src/canvas/CanvasViewGesturesHost.h).
#pragma once

#include "platform/Geometry.h"

namespace velloran {

struct CanvasEvent;

class CanvasGesturesHost {
public:
    virtual ~CanvasGesturesHost() = default;

    // A press ends the trackpad gesture that runs, registering the undo of what it changed.
    virtual void endTrackpadGesture() = 0;
    // What a double click does before the tools (text, groups, the graphic's own editing);
    // whether it took the click.
    [[nodiscard]] virtual bool handleDoubleClickWithEvent(const CanvasEvent &event) = 0;
    // The autoscroll edge code of a drag at a window point: 0 none, 1 outside the visible area or
    // over a palette that takes dragged graphics, 3 to 14 the side and band of the edge.
    [[nodiscard]] virtual int mousePositionOnWindow(Point locationInWindow) const = 0;
};

} // namespace velloran
