// A stroke painted by a gradient. The drawing's lines take plain colours only, so the line's
// outline (its dashes cut out, its caps and joins as the line draws them) becomes a path of its
// own, filled with the gradient resolved against the element's bounding box, as SVG resolves a
// stroke's paint server: the geometry's box, not the box of the stroke's outline.
//
// Used by CLVXMLParserDelegate::pushGraphic and cleanPushGraphic (SvgPlacement.cpp).
#pragma once

#include "formats/svg/in/SvgGradients.h"
#include "model/graphic/CLVGraphic.h"

#include <functional>
#include <memory>

namespace velloran {

// The graphic with its stroke painted by the gradient: the outline filled with it when the graphic
// draws nothing else, else a fixed group of the graphic without its line and the outline (under
// it when paint-order puts the stroke below the fill). A graphic that is no path, draws no line, or
// whose gradient gives no fill (no stops) is answered as it is, drawing its line in the plain
// colour. The tagger gives the new graphics their tags.
[[nodiscard]] std::shared_ptr<CLVGraphic> svgStrokeWithGradient(std::shared_ptr<CLVGraphic> graphic, CLVSVGGradient &gradient,
                                                                const SvgDefinitions &definitions,
                                                                const CLVAffineTrans &userToDrawing,
                                                                const std::function<void(CLVGraphic &)> &tagger);

} // namespace velloran
