#include "model/path/ArrowHeads.h"

#include "attributes/CLVArrow.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The point an element ends at; none for a close-path.
std::optional<Point> arrowHeadEndPoint(const BezierPath &path, Index index, Point points[3])
{
    const PathElement kind = path.elementAt(index, points);
    switch (kind) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        return points[0];
    case PathElement::CurveTo:
        return points[2];
    case PathElement::QuadraticCurveTo:
        return points[1];
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<BezierPath> arrowOnPath(const CLVArrow &arrow, const BezierPath &path, Index toIndex, Index fromIndex,
                                      ArrowPosition position)
{
    (void)position; // every position draws the arrow's form until the custom shapes come
    const Index count = path.elementCount();
    if (toIndex < 0 || fromIndex < 0 || toIndex >= count || fromIndex >= count)
        return std::nullopt;
    Point toPoints[3];
    Point fromPoints[3];
    const std::optional<Point> tip = arrowHeadEndPoint(path, toIndex, toPoints);
    std::optional<Point> from = arrowHeadEndPoint(path, fromIndex, fromPoints);
    if (!tip)
        return std::nullopt;
    // Along a curve the head follows the curve's tangent: the nearer control point.
    if (fromIndex < toIndex && path.elementAt(toIndex) == PathElement::CurveTo && !(toPoints[1] == *tip))
        from = toPoints[1];
    else if (fromIndex > toIndex && path.elementAt(fromIndex) == PathElement::CurveTo && !(fromPoints[0] == *tip))
        from = fromPoints[0];
    if (!from)
        return std::nullopt;
    const double dx = tip->x - from->x;
    const double dy = tip->y - from->y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return std::nullopt;
    const double size = arrow.arrowSize();
    // The pitch is the angle between the shaft and each barb, seen from the tip.
    const double half = (180 - arrow.arrowPitchInDegrees()) * std::numbers::pi / 180;
    const double ux = dx / length;
    const double uy = dy / length;
    const auto barb = [&](double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return Point{tip->x - size * (ux * c - uy * s), tip->y - size * (uy * c + ux * s)};
    };
    BezierPath head;
    head.moveTo(barb(half));
    head.lineTo(*tip);
    head.lineTo(barb(-half));
    if (arrow.arrowHasFill())
        head.closePath();
    return head;
}

CLVMutableGraphicStyle arrowHeadStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    if (arrow.useCurveFillAndStrokeColor()) {
        CLVMutableGraphicStyle style(hostStyle);
        if (arrow.arrowHasFill()) {
            style.setDrawsFill(true);
            style.setFillColor(hostStyle.lineColor());
            style.setLineWidth(0.25 * hostStyle.lineWidth());
        } else {
            style.setDrawsFill(false);
        }
        return style;
    }
    if (const std::optional<PlistDictionary> own = arrow.arrowGraphicStyleDictionary())
        return CLVMutableGraphicStyle(CLVGraphicStyle(*own));
    return CLVMutableGraphicStyle(hostStyle);
}

} // namespace velloran
