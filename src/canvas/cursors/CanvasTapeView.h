// The window's tape view as the canvas's repaint uses it: the overlay in which the measuring
// tape is drawn over the canvas. Whatever the canvas repaints while the tape view is on screen
// is marked for redraw in the tape view too, so that the tape stays on top. The grids and
// measuring subsystem implements it; the window controller hands it to the canvas, which does
// not own it.
//
// The canvas marks the tape view while it paints. A tape view whose own repaint made the canvas
// under it repaint again would never come to rest: it repaints its own layer only.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

class QRect;
class QWidget;

namespace velloran {

class CanvasMeasuringTape;

class CanvasTapeView {
public:
    virtual ~CanvasTapeView() = default;

    [[nodiscard]] virtual bool tapeViewOnScreen() const = 0;
    // The widget the tape view draws in; its coordinates are the tape view's.
    [[nodiscard]] virtual const QWidget *tapeViewWidget() const = 0;
    // Marks the rectangle, in the tape view's coordinates, for redraw.
    virtual void setNeedsDisplayInRect(const QRect &rect) = 0;
    // The pointer moved to the document point with the flags: the tape searches the selected
    // graphics there and hands what it found to the document's tape.
    virtual void setMousePoint(Point documentPoint, std::uint64_t modifierFlags) = 0;
    // A measuring tape for one drag, drawn by this view until it is destroyed.
    [[nodiscard]] virtual std::unique_ptr<CanvasMeasuringTape> makeMeasuringTape() = 0;
};

} // namespace velloran
