/*
 * Collects paths into one BezierPath and works out its bounds on demand. Appending only marks the
 * bounds stale, and generateHiddenBounds later measures the whole path again and stores the result
 * as valid.
 */
#include "model/group/GroupShadowOutline.h"

namespace velloran {

const CLVGraphicClass &CLVGroupShadowOutline::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{.name = kCLVGroupShadowOutlineClassName,
                                              .superclass = &CLVGraphic::staticGraphicClass(),
                                              .make = makeGraphicOfKind<CLVGroupShadowOutline>};
    return graphicClass;
}

const CLVGraphicClass &CLVGroupShadowOutline::graphicClass() const
{
    return staticGraphicClass();
}

void CLVGroupShadowOutline::appendOutlinePath(const BezierPath &path)
{
    path_.appendPath(path);
    invalidateBounds();
}

Rect CLVGroupShadowOutline::generateHiddenBounds()
{
    // An empty path never reaches bounds(); its zero rectangle is still stored as valid.
    const Rect bounds = path_.isEmpty() ? Rect{} : path_.bounds();
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

} // namespace velloran
