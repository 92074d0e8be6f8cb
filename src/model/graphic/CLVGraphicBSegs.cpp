/*
 * Builds the segment list and closed flag of a graphic once, in the constructor, from its path or,
 * when it has none, from its bounds. The bounds and tag are copied first, so the fallback works on
 * the copied rectangle.
 */
#include "model/graphic/CLVGraphicBSegs.h"

#include "geometry/PathQueries.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"

namespace velloran {

namespace {

CLVBezSegmentPtr graphicBSegsEdge(Point from, Point to, double length)
{
    auto edge = std::make_shared<CLVBezSegment>();
    edge->setStart(from);
    edge->setEnd(to);
    edge->setLineSeg(true);
    edge->setSegValid(true);
    edge->setSegmentLength(length);
    return edge;
}

} // namespace

CLVGraphicBSegs::CLVGraphicBSegs(CLVGraphic &graphic)
    : hiddenBounds_(graphic.hiddenBounds()), graphicTag_(graphic.graphicTag())
{
    // A path that exists but has no segments leaves the list empty; the edges below are for a
    // missing path only.
    if (const std::optional<BezierPath> path = graphic.bezPath()) {
        graphicClosed_ = pathIsClosed(*path);
        const Index count = bezSegmentCount(*path);
        bSegsForGraphic_.reserve(static_cast<std::size_t>(count));
        for (Index i = 0; i < count; ++i) {
            auto segment = std::make_shared<CLVBezSegment>();
            segment->loadFromPath(*path, i);
            bSegsForGraphic_.push_back(std::move(segment));
        }
        return;
    }
    graphicClosed_ = true;
    const double x = hiddenBounds_.minX(), y = hiddenBounds_.minY();
    const double w = hiddenBounds_.width(), h = hiddenBounds_.height();
    // Each edge starts where the one before ends. Bounds at (10, 20) sized 30 by 40 run (10, 20),
    // (40, 20), (40, 60), (10, 60) and back, with lengths 30, 40, 30, 40.
    bSegsForGraphic_ = {graphicBSegsEdge({x, y}, {x + w, y}, w), graphicBSegsEdge({x + w, y}, {x + w, y + h}, h),
                        graphicBSegsEdge({x + w, y + h}, {x, y + h}, w), graphicBSegsEdge({x, y + h}, {x, y}, h)};
}

} // namespace velloran
