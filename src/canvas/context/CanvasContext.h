// What a tool, a session or a command of the canvas works with, in place of the whole canvas
// view: the drawing and its window controller, conversions between the window and the document,
// the selection, repaint requests, and the canvas's resources (cursors, the knob size, snapping,
// the overlays drawn over the graphics, the widget that delivers the mouse). Code written against
// the context needs nothing else of the view; the view makes one context for itself and hands it
// to its tools, sessions and commands (canvasContextOf gives it from a view).
//
// Implemented in CanvasContext.cpp over the canvas view and its collaborators (selection, drawing,
// tracking, menus); tools and tests use it as it is.
#pragma once

#include "model/hosts/CursorKind.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;
class CLVGraphic;
class CLVSnap;
class UndoManager;
struct CanvasEvent;
struct CanvasOverlays;

class CanvasContext {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    explicit CanvasContext(CLVDocumentView &view) : view_(view) {}
    CanvasContext(const CanvasContext &) = delete;
    CanvasContext &operator=(const CanvasContext &) = delete;

    // --- owners: none while the view shows no drawing ------------------------------------------
    [[nodiscard]] CLVDocument *document() const;
    [[nodiscard]] CLVDocumentController *controller() const;
    // The drawing's undo manager; none without a drawing.
    [[nodiscard]] UndoManager *undoManager() const;

    // --- conversions ------------------------------------------------------------------------------
    [[nodiscard]] Point documentPointFromWindow(Point windowPoint) const;
    // The event's point in the document, after scrolling the view when the pointer is near or
    // past its edge during a drag (a release never scrolls).
    [[nodiscard]] Point trackedPointFromEvent(const CanvasEvent &event);
    [[nodiscard]] double zoomPercent() const;
    // Document points per screen point: what an overlay multiplies screen sizes by.
    [[nodiscard]] double documentPointsPerScreenPoint() const;
    // The part of the document the view shows.
    [[nodiscard]] Rect visibleDocumentRect() const;

    // --- selection ------------------------------------------------------------------------------
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const;
    // The selection in the order it was made.
    [[nodiscard]] const GraphicList &orderedSelectedGraphics() const;
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    void selectGraphics(const GraphicList &graphics);
    void deselectGraphics(const GraphicList &graphics);
    void clearSelection();

    // --- repaint --------------------------------------------------------------------------------
    void setNeedsDisplayInRect(const Rect &rect);
    void setNeedsDisplay();
    void invalidateGraphic(CLVGraphic &graphic);

    // --- resources ------------------------------------------------------------------------------
    void setDocumentCursor(CursorKind kind);
    // The cursor crosses and the cursor tape follow the point.
    void followPointWithCursor(Point point);
    // Half a selection knob's width, in document points, at the current zoom.
    [[nodiscard]] double halfKnobWidth() const;
    // What the grids and guides make of a point for the graphic; the point itself when nothing
    // snaps.
    [[nodiscard]] Point snappedPoint(Point point, CLVGraphic &graphic);
    [[nodiscard]] CanvasOverlays &overlays();
    // The widget whose events the canvas reads (its viewport): sessions switch its mouse
    // tracking on while they run.
    [[nodiscard]] QWidget *eventWidget() const;

private:
    CLVDocumentView &view_;
};

// The context the view keeps for itself.
[[nodiscard]] CanvasContext &canvasContextOf(CLVDocumentView &view);

} // namespace velloran
