// The heads of a path as path graphics of their own, for writers that place every drawn outline
// as a shape (the Keynote writer puts a line's heads beside the line): the front heads, the back
// heads and the along shapes, each a new path graphic in the style the heads are drawn in.
#pragma once

#include "platform/BezierPath.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVArrow;
class CLVBezier;
class CLVGraphicStyle;

// The style a head graphic wears: with the path's colours a copy of the host style stroked in
// its line colour at the arrow's fraction of its width and filled with that colour when the form
// fills; otherwise the arrow's own style, filled when the heads fill.
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> arrowGraphicsStyle(const CLVArrow &arrow,
                                                                        const CLVGraphicStyle &hostStyle);

// One new path graphic (in no document, factory decorations, no arrow of its own) for each of
// the front heads, the back heads and the along shapes that exist, in that order; the heads are
// the outlines the canvas draws. Empty when the arrow draws nothing.
[[nodiscard]] std::vector<std::shared_ptr<CLVBezier>> arrowsAsBeziersForPath(const CLVArrow &arrow,
                                                                             const BezierPath &path,
                                                                             const CLVGraphicStyle &hostStyle);

} // namespace velloran
