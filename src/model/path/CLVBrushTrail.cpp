#include "model/path/CLVBrushTrail.h"

#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

CLVBrushTrail::CLVBrushTrail(Point firstPoint, int fitMethod) : fitMethod_(fitMethod)
{
    points_.push_back(firstPoint);
}

bool CLVBrushTrail::addTrailPoint(Point point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    if (pointCount() > kBrushTrailSteadyPointCount && !points_.empty()) {
        const Point last = points_.back();
        if (std::hypot(point.x - last.x, point.y - last.y) < kBrushTrailSpacingFactor * errorLimit_)
            return false;
    }
    points_.push_back(point);
    return true;
}

BezierPath CLVBrushTrail::bezPath() const
{
    BezierPath path;
    if (points_.empty())
        return path;
    Index next = 1;
    if (fitResults_.empty() || fitEnd_ <= 0) {
        path.moveTo(points_.front());
    } else {
        path.moveTo(fitResults_.front().start);
        for (const FittedCubic &cubic : fitResults_)
            path.curveTo(cubic.end, cubic.control1, cubic.control2);
        next = fitEnd_;
    }
    for (Index i = next; i < pointCount(); ++i)
        path.lineTo(points_[static_cast<std::size_t>(i)]);
    return path;
}

void CLVBrushTrail::appendTailPoints(CLVBrushTrail &collecting)
{
    collecting.fitResults_ = fitResults_;
    collecting.fitEnd_ = fitEnd_;
    for (std::size_t i = points_.size(); i < collecting.points_.size(); ++i)
        points_.push_back(collecting.points_[i]);
}

void CLVBrushTrail::bootTrail()
{
    if (points_.size() < 2)
        return;
    const Point a = points_[0];
    const Point b = points_[1];
    const Point third{a.x + (b.x - a.x) / 3.0, a.y + (b.y - a.y) / 3.0};
    const Point twoThirds{a.x + 2.0 * (b.x - a.x) / 3.0, a.y + 2.0 * (b.y - a.y) / 3.0};
    fitResults_ = {FittedCubic{a, third, twoThirds, b}};
    fitEnd_ += 2;
}

void CLVBrushTrail::fitTrail()
{
    const double corner = fitMethod_ == kBrushTrailFitCorners ? kBrushTrailCornerAngle : 0.0;
    std::vector<FittedCubic> fitted = fitBezierCurvesToPoints(points_, false, errorLimit_, corner);
    // Too few distinct points or a limit that is not above zero: keep the fit held so far.
    if (fitted.empty())
        return;
    fitResults_ = std::move(fitted);
    fitEnd_ = pointCount();
}

void CLVBrushTrail::debugDrawWithHandleSize(double size, const GraphicsColor &color) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !(size > 0))
        return;
    context->setFillColor(color);
    for (Point point : points_)
        context->fillRect({point.x - size / 2, point.y - size / 2, size, size});
}

} // namespace velloran
