// Painting a path the way a graphic with a style looks: the style's line settings are set on
// the path, then fill and line are painted in the style's order.
#pragma once

namespace velloran {

class BezierPath;
class CLVGraphicStyle;
class GraphicsContext;

// The line width is at least minLineWidth (the document window's thinnest line). A "Back" line
// is painted before the fill, so that the fill covers its inner half; a "Front" line after it.
// The context's colours are left as the last painted part set them.
void drawPathWithGraphicStyle(GraphicsContext &context, BezierPath path, const CLVGraphicStyle &style,
                              double minLineWidth);

} // namespace velloran
