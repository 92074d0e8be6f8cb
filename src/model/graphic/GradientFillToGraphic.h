// A graphic's gradient painted into the context: the fill draws inside the graphic's gradient
// outline (bezPathForGradientFill), along the wall's sides for a wall. The same bands go to any
// band sink (the SVG output writes them), so what is written is what is drawn. Main thread only.
#pragma once

namespace velloran {

class CLVGradientFill;
class CLVGraphic;
class GradientBandSink;
class GraphicsContext;

void drawGradientFillToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GraphicsContext &context);
// The bands drawGradientFillToGraphic paints, into the sink; nothing for a fill that is off, a
// bitmap kind or a graphic without a gradient outline.
void paintGradientBandsOfGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GradientBandSink &sink);

} // namespace velloran
