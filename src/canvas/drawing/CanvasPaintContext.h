// What one repaint of the canvas hands to every drawing call: the graphics context it draws
// through, the dirty region in document coordinates, the zoom and the device pixel ratio, and
// whether the view being drawn is the canvas itself. Exports and previews run the same drawing
// code with `isCanvas` off, which leaves out what only the screen shows (the checkerboard, the
// canvas margin).
//
// The region is a list of rectangles; "needs to draw" means "meets one of them", which lets a
// small invalidation skip every graphic it does not touch.
#pragma once

#include "platform/Geometry.h"

#include <span>
#include <vector>

namespace velloran {

class GraphicsContext;

class CanvasPaintContext {
public:
    CanvasPaintContext(GraphicsContext &context, std::vector<Rect> dirtyRects, double zoomFactor,
                       double devicePixelRatio, bool isCanvas);

    [[nodiscard]] GraphicsContext &graphicsContext() const { return *context_; }
    // The rectangles being drawn, empty ones left out.
    [[nodiscard]] std::span<const Rect> getRectsBeingDrawn() const { return rects_; }
    // The smallest rectangle holding the region; the zero rectangle when nothing is dirty.
    [[nodiscard]] Rect dirtyBounds() const { return bounds_; }
    // Whether the rectangle meets the dirty region.
    [[nodiscard]] bool needsToDrawRect(const Rect &rect) const;
    // Document points to device-independent pixels; always positive and finite.
    [[nodiscard]] double zoomFactor() const { return zoom_; }
    [[nodiscard]] double devicePixelRatio() const { return devicePixelRatio_; }
    [[nodiscard]] bool isCanvas() const { return isCanvas_; }
    // Screen points (device-independent pixels) as document points at this zoom.
    [[nodiscard]] double viewUnitsForScreenPoints(double screenPoints) const { return screenPoints / zoom_; }

private:
    GraphicsContext *context_;
    std::vector<Rect> rects_;
    Rect bounds_;
    double zoom_;
    double devicePixelRatio_;
    bool isCanvas_;
};

} // namespace velloran
