// Helpers of the oval, circle and square tests: a shape of a class built in a box, a style,
// and the largest departure of an outline's cubics from the true ellipse.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "model/shapes/CLVRectangle.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velloran::test {

template <class Kind>
std::shared_ptr<Kind> roundShapeIn(const Rect &box)
{
    auto shape = std::make_shared<Kind>();
    shape->bezCreateWithRect(box);
    shape->invalidateBounds();
    return shape;
}

inline std::shared_ptr<const CLVGraphicStyle> roundShapeStyle(bool fill, double lineWidth,
                                                               LineJoin join = LineJoin::Miter)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(lineWidth);
    style.setLineJoinStyle(join);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The largest |d - 1| over 64 points of each segment, d being the point's ellipse distance
// ((x - cx) / a)^2 + ((y - cy) / b)^2 taken to the power 1/2: the radial error relative to the
// radius for a circle.
inline double ellipseRadialError(const BezierPath &outline, const Rect &box)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(outline);
    if (!segments || segments->empty())
        return INFINITY;
    const Point c = box.center();
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    double worst = 0;
    for (const CLVBezSegmentPtr &segment : *segments) {
        for (int i = 0; i <= 64; ++i) {
            const Point p = segment->evalAtPercentAlong(i / 64.0);
            const double dx = (p.x - c.x) / a;
            const double dy = (p.y - c.y) / b;
            worst = std::max(worst, std::abs(std::sqrt(dx * dx + dy * dy) - 1));
        }
    }
    return worst;
}

inline Index cubicSegmentCount(const BezierPath &path)
{
    Index count = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == PathElement::CurveTo ? 1 : 0;
    return count;
}

} // namespace velloran::test
