// What the cursor tracking needs of the canvas it serves: the drawing (its cursor mode, its grid
// pair, the lines dropped into it), the geometry of the canvas, repaints of the marks drawn over
// the drawing, the mouse, the scroll area whose viewport it watches, the tape bits of the canvas's
// flags word, the guide and vertex snaps, the graphics on screen, the knob size and the tool
// choice. Implemented over the canvas view by CanvasViewCursorHost (src/canvas); tests give their
// own.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

class QAbstractScrollArea;

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVSnap;

class CanvasCursorHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
    // The snaps that watch the mouse before any button is pressed.
    enum class WatchSnap { HorizontalGuide, VerticalGuide, Vertex };

    virtual ~CanvasCursorHost() = default;

    // None while the canvas shows no drawing.
    [[nodiscard]] virtual CLVDocument *cursorDocument() const = 0;
    // The whole canvas, and the part of it the viewport shows, in document points.
    [[nodiscard]] virtual Rect canvasRect() const = 0;
    [[nodiscard]] virtual Rect visibleRect() const = 0;
    [[nodiscard]] virtual double zoomFactor() const = 0;
    // A point of the viewport (device pixels) in document points.
    [[nodiscard]] virtual Point documentPointFromViewport(Point device) const = 0;
    // Repaints the area for what is drawn over the drawing; the kept picture of the drawing stays.
    virtual void setMarksNeedDisplayInRect(const Rect &rect) = 0;
    // Where the mouse is now, in document points; none when it cannot be asked.
    [[nodiscard]] virtual std::optional<Point> mouseLocation() const = 0;
    // The scroll area whose viewport's moves the cursors follow; it takes the focus for the tape.
    [[nodiscard]] virtual QAbstractScrollArea &trackedArea() = 0;

    [[nodiscard]] virtual bool tapeCursorActive() const = 0;
    virtual void setTapeCursorActive(bool active) = 0;
    [[nodiscard]] virtual bool tapeToolPaused() const = 0;
    virtual void setTapeToolPaused(bool paused) = 0;

    // The snap, made on first use when make is set; none without one.
    [[nodiscard]] virtual CLVSnap *watchSnap(WatchSnap which, bool make) = 0;
    [[nodiscard]] virtual const GraphicList &onScreenVisibleGraphics() = 0;
    // Half a selection handle's width in document points.
    [[nodiscard]] virtual double halfHandleWidth() const = 0;
    // The tool palette shows the measuring tape (or else the arrow) as the chosen tool.
    virtual void resetToolChoice(bool tape) = 0;
};

} // namespace velloran
