/*
 * Holds the scroll state and converts between document points and device pixels. Each setter
 * cleans or rejects bad input, stores its value and then passes the scroll origin through
 * constrainedOrigin(), so the origin always fits the current canvas, zoom and viewport. The
 * conversions and rectangle queries only read that state.
 */
#include "canvas/geometry/CanvasGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// NaN fails the finite test and infinity counts as 0 too, so later arithmetic sees only finite
// sides.
double nonNegativeSide(double side)
{
    return std::isfinite(side) && side > 0 ? side : 0;
}

// QRect holds int coordinates; a rectangle far off the viewport is cut to what an int holds, so
// that a huge zoom cannot overflow the conversion.
int clampedDeviceCoordinate(double value)
{
    // Half the int range, so that the width between the two extreme edges still fits an int.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

void CanvasGeometry::setCanvasSize(Size size)
{
    canvasSize_ = {nonNegativeSide(size.width), nonNegativeSide(size.height)};
    scrollOrigin_ = constrainedOrigin(scrollOrigin_);
}

// The top-left document point is what stays put, not the centre. Set the zoom before a new origin:
// a 1000-point canvas in a 1000-pixel viewport allows only origin 0 at 100%, but up to 500 at
// 200%.
void CanvasGeometry::setZoomPercent(double percent)
{
    if (!std::isfinite(percent))
        return;
    zoomPercent_ = std::clamp(percent, kMinimumZoomPercent, kMaximumZoomPercent);
    scrollOrigin_ = constrainedOrigin(scrollOrigin_);
}

void CanvasGeometry::setViewportSize(Size size)
{
    viewportSize_ = {nonNegativeSide(size.width), nonNegativeSide(size.height)};
    scrollOrigin_ = constrainedOrigin(scrollOrigin_);
}

void CanvasGeometry::setScrollOrigin(Point origin)
{
    if (!isFinitePoint(origin))
        return;
    scrollOrigin_ = constrainedOrigin(origin);
}

Point CanvasGeometry::constrainedOrigin(Point origin) const
{
    const double zoom = zoomFactor();
    // An 800-pixel viewport at 200% shows 400 points, so a 1000-point canvas allows origins from 0
    // to 600. At 50% it covers 1600 points; the outer max then pins the origin to 0 and keeps the
    // clamp's bounds in order.
    const double maxX = std::max(0.0, canvasSize_.width - viewportSize_.width / zoom);
    const double maxY = std::max(0.0, canvasSize_.height - viewportSize_.height / zoom);
    return {std::clamp(origin.x, 0.0, maxX), std::clamp(origin.y, 0.0, maxY)};
}

Size CanvasGeometry::scrollExtent() const
{
    const double zoom = zoomFactor();
    return {std::floor(canvasSize_.width * zoom + 0.5), std::floor(canvasSize_.height * zoom + 0.5)};
}

Rect CanvasGeometry::clipBounds() const
{
    const double zoom = zoomFactor();
    return {scrollOrigin_, {viewportSize_.width / zoom, viewportSize_.height / zoom}};
}

Rect CanvasGeometry::visibleRect() const
{
    return rectIntersection(clipBounds(), canvasRect());
}

// The limit comes from the current viewport and zoom; the rectangle's own size plays no part.
Rect CanvasGeometry::constrainBoundsRect(const Rect &rect) const
{
    return {constrainedOrigin(rect.origin), rect.size};
}

Point CanvasGeometry::currentScreenCenter() const
{
    const Rect visible = visibleRect();
    return visible.isEmpty() ? kZeroPoint : visible.center();
}

Point CanvasGeometry::documentToDevice(Point point) const
{
    const double zoom = zoomFactor();
    return {(point.x - scrollOrigin_.x) * zoom, (point.y - scrollOrigin_.y) * zoom};
}

Point CanvasGeometry::deviceToDocument(Point point) const
{
    const double zoom = zoomFactor();
    return {point.x / zoom + scrollOrigin_.x, point.y / zoom + scrollOrigin_.y};
}

Rect CanvasGeometry::documentRectToDevice(const Rect &rect) const
{
    const double zoom = zoomFactor();
    return {documentToDevice(rect.origin), {rect.size.width * zoom, rect.size.height * zoom}};
}

QRect CanvasGeometry::alignedDeviceRect(const Rect &rect) const
{
    if (rect.isEmpty() || !isFinitePoint(rect.origin) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height))
        return {};
    const Rect device = documentRectToDevice(rect);
    const int left = clampedDeviceCoordinate(std::floor(device.minX()));
    const int top = clampedDeviceCoordinate(std::floor(device.minY()));
    const int right = clampedDeviceCoordinate(std::ceil(device.maxX()));
    const int bottom = clampedDeviceCoordinate(std::ceil(device.maxY()));
    // QRect's second corner is inclusive, hence the - 1: device edges 10.2 and 20.5 become 10 and
    // 21, stored as pixels 10 to 20.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Rounds edges rather than the size: at 200% with origin 0, x from 1.3 to 2.9 becomes pixels 3 to
// 6, then 1.5 to 3.
Rect CanvasGeometry::centerScanRect(const Rect &rect) const
{
    const Rect device = documentRectToDevice(rect);
    const Point topLeft = deviceToDocument({std::round(device.minX()), std::round(device.minY())});
    const Point bottomRight = deviceToDocument({std::round(device.maxX()), std::round(device.maxY())});
    return {topLeft, {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
}

} // namespace velloran
