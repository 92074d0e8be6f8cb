// What a drag session of the select tools needs of the canvas beyond its context: the gestures
// that run it (to say it finished), the context menu of a press and hold, the replacement of a
// graphic by another in the drawing, the snap marks, the tracking cursors and the cursor tape,
// and the node selection of the node edit tool.
//
// A session keeps its host (shared) for as long as the undo steps it registered may replay; the
// host answers nothing and does nothing once the canvas has gone. Implemented over the canvas
// view by CanvasViewDragHost (src/canvas/CanvasViewDragHost.h); tests may give their own.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <span>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVNode;
class CanvasToolSession;
struct CanvasEvent;

class CanvasDragHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~CanvasDragHost() = default;

    // Whether the canvas is still there.
    [[nodiscard]] virtual bool canvasAlive() const = 0;
    // Runs the session as the canvas's drag session: it takes the viewport's events from now on.
    // False without a drawing or a window, or while another session runs.
    virtual bool beginDragSession(std::shared_ptr<CanvasToolSession> session) = 0;
    // The running drag session is done; the gestures release it once the current event is.
    virtual void dragSessionDidFinish() = 0;
    // The canvas's context menu for the press (returns when it closes).
    virtual void popUpContextMenu(const CanvasEvent &mouseDown) = 0;

    // Puts the new graphic where the old one stands, with its selection.
    virtual void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic,
                                const std::shared_ptr<CLVGraphic> &newGraphic) = 0;
    // Marks the graphic's area (and that of the graphics connected to it) for repaint.
    virtual void invalidateGraphic(CLVGraphic &graphic) = 0;
    // Takes the snap marks away.
    virtual void clearSnaps() = 0;
    // The first tracking cursor follows the point.
    virtual void updateTrackingCursor(Point point) = 0;
    // The cursor tape, when it shows, measures to the point.
    virtual void followPointWithCursorTape(Point point) = 0;
    // The same for a knob of the graphic being edited, whose read-out tells what the knob sets
    // (a rectangle's size, a line's length and angle); the plain point for a host without it.
    virtual void followPointWithCursorTape(Point point, CLVGraphic &edited)
    {
        (void)edited;
        followPointWithCursorTape(point);
    }

    // --- the node edit tool's selection -------------------------------------------------------
    [[nodiscard]] virtual std::span<const CLVNode> selectedNodes() const = 0;
    [[nodiscard]] virtual GraphicList graphicsWithSelectedNodes() = 0;
    virtual void setSelectedNodes(std::vector<CLVNode> nodes) = 0;
};

} // namespace velloran
