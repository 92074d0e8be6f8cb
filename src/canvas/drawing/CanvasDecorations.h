// The parts of the canvas that are not graphics, as plain functions of the numbers they depend
// on: the grid origin, the page background (solid or checkerboard), the plain grid lines, the
// canvas margin band, the page-break lines and the separator along the view's edges. The canvas
// view reads its document and theme and calls these; exports and the page preview reuse them.
//
// Every length is in document points. Bad numbers (a zero, negative or non-finite spacing, square
// or zoom, as a damaged file or a palette can give) draw nothing or fall back to a solid
// background, never divide by zero or loop without end.
#pragma once

#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

#include <cstdint>
#include <optional>

namespace velloran {

class BezierPath;
class GraphicsContext;

// Checker squares below this many screen points would be noise: the background is solid then.
inline constexpr double kSmallestCheckerScreenPoints = 1;
// A canvas margin of this or less draws no band and no border line.
inline constexpr double kLargestMarginWithoutBand = 5;
// More lines than this along one axis of one repaint are no grid anybody can see.
inline constexpr double kMostGridLinesPerAxis = 20000;

// The grid line through the scale origin moved back by whole spacings to within one spacing
// before the bounds origin, per axis, so that grid lines pass through the scale origin. None
// for a spacing that is not a positive finite number or an origin that is not finite.
[[nodiscard]] std::optional<Point> gridOriginForSpacing(Point scaleOrigin, Point boundsOrigin, Size spacing);

// The rectangle widened to whole points, as the solid background fills it.
[[nodiscard]] Rect wholePointRect(const Rect &rect);
// A solid background: white first under a translucent colour, so that it shows over paper.
void fillSolidBackground(GraphicsContext &context, const Rect &rect, const GraphicsColor &color);
// The checkerboard of squares of the side, aligned to the page origin with colour A where the
// square's column plus row is even, painted into the area with one tiled brush. Nothing for an
// empty area or a side that is not a positive finite number.
void fillCheckerboard(GraphicsContext &context, const Rect &area, Point pageOrigin, double side,
                      const GraphicsColor &a, const GraphicsColor &b);

// Vertical and horizontal lines through the origin at the spacing, within the rectangle.
void drawPlainGridLines(GraphicsContext &context, const Rect &rect, Point origin, Size spacing,
                        const GraphicsColor &color, double lineWidth);

// The canvas margin: the band between the bounds and the page area inset by the margin filled,
// then the border line centred on width/2 inside the page area's edge. The band is cut to the
// dirty rectangle first, so that huge canvases at high zoom stay inside the painter's range.
void drawCanvasMargin(GraphicsContext &context, const Rect &bounds, double margin, const Rect &dirty,
                      const GraphicsColor &canvasColor, const GraphicsColor &borderColor, double borderWidth);

// The page-break lines of a tiling: across − 1 vertical and down − 1 horizontal lines between
// the pages, inside the page area, each cut to the limit (the dirty area grown by the width).
[[nodiscard]] BezierPath pageBreakPath(const Rect &bounds, double margin, Size pageSize, std::int64_t pagesAcross,
                                       std::int64_t pagesDown, const Rect &limit);

// The separator line along the right and bottom edges of the view, of width w.
[[nodiscard]] BezierPath canvasSeparatorPath(const Rect &bounds, double width);

} // namespace velloran
