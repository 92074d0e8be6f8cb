// The canvas's own geometry: how big the canvas is in document points, the zoom, which part of
// it the viewport shows, and the mapping between document points and the viewport's device
// pixels. The canvas paints on the viewport of a scroll area rather than on a canvas-sized child
// widget, because widget sizes stop at 16,777,215 pixels and high zooms pass that; everything
// that the design calls the flipped view's frame, its visible rectangle and its clip view's
// bounds is computed here instead.
//
// Document coordinates have y growing downwards, like the viewport's, so the mapping is a scale
// by the zoom factor about the scroll origin: device = (document - scrollOrigin) x zoom.
#pragma once

#include "model/document/ZoomLimits.h"
#include "platform/Geometry.h"

#include <QRect>

namespace velloran {

class CanvasGeometry {
public:
    static constexpr double kMinimumZoomPercent = velloran::kMinimumZoomPercent;
    static constexpr double kMaximumZoomPercent = velloran::kMaximumZoomPercent;

    // The canvas size in document points; a negative or non-finite side counts as 0.
    [[nodiscard]] Size canvasSize() const { return canvasSize_; }
    void setCanvasSize(Size size);
    // Kept between the minimum and maximum; a non-finite percent leaves the zoom unchanged.
    [[nodiscard]] double zoomPercent() const { return zoomPercent_; }
    [[nodiscard]] double zoomFactor() const { return zoomPercent_ / 100; }
    void setZoomPercent(double percent);
    // The viewport's size in device pixels.
    [[nodiscard]] Size viewportSize() const { return viewportSize_; }
    void setViewportSize(Size size);

    // The document point shown at the viewport's top-left corner, kept so that the viewport
    // stays on the canvas wherever the canvas is the larger of the two.
    [[nodiscard]] Point scrollOrigin() const { return scrollOrigin_; }
    void setScrollOrigin(Point origin);

    // The size the canvas takes on screen at the current zoom, in device pixels, each side
    // rounded to the nearest pixel.
    [[nodiscard]] Size scrollExtent() const;
    // The canvas in document coordinates: its frame.
    [[nodiscard]] Rect canvasRect() const { return {{0, 0}, canvasSize_}; }
    // The area the viewport covers, in document coordinates, beyond the canvas where the
    // viewport is the larger: the clip view's bounds.
    [[nodiscard]] Rect clipBounds() const;
    // The part of the canvas that the viewport shows.
    [[nodiscard]] Rect visibleRect() const;
    // The rectangle moved so that its origin keeps the viewport on the canvas.
    [[nodiscard]] Rect constrainBoundsRect(const Rect &rect) const;
    // The midpoint of the visible part of the canvas; the zero point when nothing is visible.
    [[nodiscard]] Point currentScreenCenter() const;

    [[nodiscard]] Point documentToDevice(Point point) const;
    [[nodiscard]] Point deviceToDocument(Point point) const;
    [[nodiscard]] Rect documentRectToDevice(const Rect &rect) const;
    // The smallest rectangle of whole device pixels that covers the document rectangle; empty
    // for an empty or non-finite rectangle and clipped to the range a QRect can hold.
    [[nodiscard]] QRect alignedDeviceRect(const Rect &rect) const;
    // The rectangle with each edge moved to the nearest device pixel edge.
    [[nodiscard]] Rect centerScanRect(const Rect &rect) const;

private:
    [[nodiscard]] Point constrainedOrigin(Point origin) const;

    Size canvasSize_;
    double zoomPercent_ = 100;
    Size viewportSize_;
    Point scrollOrigin_;
};

} // namespace velloran
