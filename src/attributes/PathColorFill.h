// Filling a path with a colour that may be a pattern: a plain colour fills the path; a pattern
// colour tiles its image over the path, clipped to it, in the image's own colour space.
#pragma once

#include "attributes/Color.h"

class QImage;

namespace velloran {

class BezierPath;
class GraphicsContext;

// A tiled image larger than this a side cannot be made; the path gets the fallback grey.
inline constexpr int kPathFillMaximumTileCover = 16384;
// The platform's light grey, the fill when a pattern cannot be drawn.
inline constexpr double kPathFillLightGray = 2.0 / 3.0;

// Sets the colour (in sRGB for drawing) and fills the path under its winding rule. With no
// context (nullptr and no current one) nothing is drawn.
void fillPathWithColor(GraphicsContext *context, const BezierPath &path, const Color &color);

// Fills the path with a pattern colour's image. A null or empty image draws nothing. For the
// colour-space codes 2 to 7 the image is repeated to cover the path's control-point bounds and
// drawn, clipped to the path, at the bounds' origin at its pixel size, with high-quality
// interpolation and antialiasing; the context's state is restored afterwards. Any other code, a
// cover that cannot be made, or no context in the first place gives the light grey fill instead
// (which with no context draws nothing).
void fillPathWithPatternImage(GraphicsContext *context, const BezierPath &path, const QImage *image,
                              CLVSupportedColorSpace imageSpace);

} // namespace velloran
