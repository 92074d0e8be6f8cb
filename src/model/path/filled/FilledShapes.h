// Filled shapes from paths: the outline of a path's stroke as a new filled path graphic in the
// stroke's colour, and, through a wall generator, a fill copy followed by the wall band. The
// receiver is never changed; the new graphics start from the factory attributes, so the
// source's fill, arrows and shadow are not carried over.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

class CLVBezier;
class WallBandGenerator;

// Off with an arrow, a dash, a brush, or no line drawn.
[[nodiscard]] bool bezierAcceptsConvertToFilledShape(const CLVBezier &source);
// Off with an arrow or a dash; otherwise whether the line is drawn (a brush does not matter).
[[nodiscard]] bool lineAcceptsConvertToFilledShape(const CLVBezier &source);
// Adds at most one graphic: the filled outline of the drawn path's stroke. A hairline (width
// below 0.001) is stroked 1 wide. Nothing is added when the stroke has no outline.
void coreConvertToFilledShapes(CLVBezier &source, CLVGraphic::GraphicList &shapes);
// Adds a copy of the source without its line when it shows a fill, then the band that the
// generator makes after being set from the source's line width, join and cap.
void convertToFilledWallShapes(CLVBezier &source, CLVGraphic::GraphicList &shapes, WallBandGenerator &generator);

} // namespace velloran
