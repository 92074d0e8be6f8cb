// What the canvas's drawing asks of the canvas beyond its context: the frame it draws in, the
// per-window state the handles pass reads (the knobs' visibility, the selected nodes, the edited
// and the created graphic, the tool chosen), and the marks that other parts of the canvas draw
// in the pass above the drawing (the edited text, the snapping marks, the drawn cursors, the
// tape view). The canvas view implements it; the drawing depends on nothing else of the view.
#pragma once

#include "platform/Geometry.h"

#include <QColor>

#include <memory>
#include <span>

namespace velloran {

class CanvasGeometry;
class CanvasPaintContext;
class CLVGraphic;
class CLVNode;
class GraphicViewHost;

// The tools whose handles differ: the node tool highlights selected nodes, the rotate tool
// shows every graphic's centre.
enum class CanvasHandlesTool { Other, NodeEdit, Rotate };

class CanvasDrawingHost {
public:
    virtual ~CanvasDrawingHost() = default;

    // --- the frame ------------------------------------------------------------------------------
    [[nodiscard]] virtual const CanvasGeometry &canvasGeometry() const = 0;
    virtual void setScrollOrigin(Point origin) = 0;
    // The window's background, shown outside the canvas.
    [[nodiscard]] virtual QColor canvasWindowColor() const = 0;
    // What graphics draw their handles into.
    [[nodiscard]] virtual GraphicViewHost &handlesView() = 0;

    // --- the window controller's side of a repaint ----------------------------------------------
    // Graphics stroke at least the thinnest visible line only while they draw on screen.
    virtual void setDrawingOnScreen(bool onScreen) = 0;
    // The window's syncs held off while a pass draws.
    virtual void holdOffSyncWhileDrawing(bool hold) = 0;
    [[nodiscard]] virtual bool windowIsMain() const = 0;
    [[nodiscard]] virtual CanvasHandlesTool handlesTool() const = 0;

    // --- what the handles pass reads ------------------------------------------------------------
    [[nodiscard]] virtual bool knobsHidden() const = 0;
    // A rubber band being dragged takes graphics out of the selection instead of adding them.
    [[nodiscard]] virtual bool rubberBandSubtracts() const = 0;
    [[nodiscard]] virtual std::span<const CLVNode> selectedNodes() const = 0;
    [[nodiscard]] virtual const CLVGraphic *textEditingGraphic() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<CLVGraphic> &creatingGraphic() const = 0;
    // Whether the inspector's highlight dims the canvas (a flag of the view's word).
    [[nodiscard]] virtual bool inspectHighlightShown() const = 0;
    virtual void setInspectHighlightShown(bool shown) = 0;

    // --- marks drawn by the rest of the canvas in the pass above the drawing ---------------------
    virtual void drawFieldEditor(const Rect &rect) = 0;
    // The marks of the vertex and guide snaps (drawn with the handles), and of the drawing snap.
    virtual void drawGuideSnapFeedback() = 0;
    virtual void drawDrawingSnapFeedback() = 0;
    virtual void drawExtendedCursors(CanvasPaintContext &paint) = 0;
    // The same area of the window's tape view, while it is on screen, is repainted too.
    virtual void markTapeViewForRect(const Rect &rect) = 0;
};

} // namespace velloran
