/*
 * Holds where one block of annotation text sits on its path and passes the typesetter's line
 * rectangles through, cut to the container's width. A turned rectangle yields its upright bounds
 * on request, and a move shifts rectangles and tag points together, so the turn need not be worked
 * out again. The glyph range asked of the layout manager is kept until dropCache, which has to
 * follow any replacement of the text.
 */
#include "text/annotation/CLVAnnoContainer.h"

#include "foundation/Angles.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {
constexpr double kAnnoContainerTurnTolerance = 0.01;
}

CLVAnnoContainer::CLVAnnoContainer() : TextContainer({10000, 1000})
{
    setLineFragmentPadding(0);
    setWidthTracksTextView(false);
    setHeightTracksTextView(false);
}

Rect CLVAnnoContainer::lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining)
{
    heightRequested = proposed.size.height;
    if (remaining)
        *remaining = kZeroRect;
    Rect answer = proposed;
    answer.size.width = std::min(answer.size.width, containerSize().width);
    return answer;
}

void CLVAnnoContainer::computeEnclosingRectangles()
{
    enclosingRect = containerRect;
    if (std::fabs(containerDegrees) <= kAnnoContainerTurnTolerance)
        return;
    const double theta = normalizeAngle(radiansFromDegrees(containerDegrees));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double w = containerRect.width();
    const double h = containerRect.height();
    const Point o = containerRect.origin;
    // The corners come from turning (w, 0) and (0, h) about the origin. With w 10, h 4 and 90
    // degrees at (0, 0) they span x from -4 to 0 and y from 0 to 10, so the bounds start left of
    // the rectangle's own origin.
    const Point corners[4] = {o, o + Point{w * c, w * s}, o + Point{-h * s, h * c}, o + Point{w * c - h * s, w * s + h * c}};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point &p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    enclosingRect = Rect(minX, minY, maxX - minX, maxY - minY);
}

void CLVAnnoContainer::moveContainer(Point vector)
{
    enclosingRect.origin = enclosingRect.origin + vector;
    containerRect.origin = containerRect.origin + vector;
    pathTagPoint = pathTagPoint + vector;
    containerTagPoint = containerTagPoint + vector;
}

CLVRange CLVAnnoContainer::glyphRangeForTextContainer(TextLayoutManager &manager)
{
    if (!cachedGlyphRange_)
        cachedGlyphRange_ = manager.glyphRangeForTextContainer(*this);
    return *cachedGlyphRange_;
}

void CLVAnnoContainer::dropCache()
{
    cachedGlyph.reset();
    cachedGlyphRange_.reset();
    canCache = true;
}

} // namespace velloran
