// A graphic's bitmap shadow as the drawing context casts it: offset and blur as the shadow gives
// them, adjusted for the window's zoom unless the render target draws unzoomed. Groups and path
// graphics cast their bitmap shadows through it.
#pragma once

#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <optional>

namespace velloran {

class CLVGraphic;
class CLVShadow;

// Render target bits. Unzoomed: the shadow's offset and blur are taken as they are, not for the
// zoom. Keep vertical sign: the platform the design came from measured shadow offsets upwards
// and flipped them unless told to keep the sign; every target here has y growing downwards, as
// the shift does, so the offset is the shift whatever the bit says.
inline constexpr int kRenderTargetUnzoomed = 0x2;
inline constexpr int kRenderTargetKeepVerticalSign = 0x4;
// Outside these zoom factors a bitmap shadow is not drawn.
inline constexpr double kLowestShadowZoom = 0.15;
inline constexpr double kHighestShadowZoom = 5;
// Within this much of 100 % the zoom is taken as 100 %.
inline constexpr double kShadowZoomSlack = 0.05;
// The blurred edge of a bitmap shadow reaches this many blur radii beyond the shape.
inline constexpr double kBlurReach = 1.5;

// The shadow's colour, or the default shadow colour when it has none.
[[nodiscard]] GraphicsColor shadowGraphicsColor(const CLVShadow &shadow);
// The bitmap shadow to set for a graphic (the shadow already through the colour modification):
// none when the zoom is outside the range where a bitmap shadow is drawn. The canvas's y grows
// downwards, as the shadow's drop does.
[[nodiscard]] std::optional<GraphicsShadow> platformShadowFor(const CLVShadow &shadow, const CLVGraphic &graphic,
                                                              int renderTarget);
// Saves the current context's graphics state and sets the graphic's bitmap shadow in it, for
// the caller to restore once the graphic is drawn. False, with nothing saved, without a context
// or where no bitmap shadow is drawn.
bool setBitmapShadowFor(const CLVShadow &shadow, const CLVGraphic &graphic, int renderTarget);

} // namespace velloran
