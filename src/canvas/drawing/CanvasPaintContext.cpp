/*
 * Cleans the dirty region and the scales once, in the constructor, so that later queries need not
 * check them.
 */
#include "canvas/drawing/CanvasPaintContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CanvasPaintContext::CanvasPaintContext(GraphicsContext &context, std::vector<Rect> dirtyRects, double zoomFactor,
                                       double devicePixelRatio, bool isCanvas)
    : context_(&context),
      zoom_(std::isfinite(zoomFactor) && zoomFactor > 0 ? zoomFactor : 1),
      devicePixelRatio_(std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1),
      isCanvas_(isCanvas)
{
    std::erase_if(dirtyRects, [](const Rect &rect) { return rect.isEmpty(); });
    rects_ = std::move(dirtyRects);
    for (const Rect &rect : rects_)
        bounds_ = rectUnion(bounds_, rect);
}

bool CanvasPaintContext::needsToDrawRect(const Rect &rect) const
{
    // The bounds are only a quick rejection: with dirty x spans 0 to 10 and 90 to 100, a rect
    // spanning 40 to 50 can pass here and still fail below.
    if (!rectsIntersect(rect, bounds_))
        return false;
    return std::any_of(rects_.begin(), rects_.end(), [&rect](const Rect &dirty) { return rectsIntersect(rect, dirty); });
}

} // namespace velloran
