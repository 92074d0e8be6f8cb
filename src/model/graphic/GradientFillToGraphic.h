// A graphic's gradient painted into the context: the fill draws inside the graphic's gradient
// outline (bezPathForGradientFill), along the wall's sides for a wall. Main thread only.
#pragma once

namespace velloran {

class CLVGradientFill;
class CLVGraphic;
class GraphicsContext;

void drawGradientFillToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GraphicsContext &context);

} // namespace velloran
