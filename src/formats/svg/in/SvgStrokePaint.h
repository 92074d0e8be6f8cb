// A stroke painted by a gradient or a pattern. The drawing's lines take plain colours only, so the
// line's outline (its dashes cut out, its caps and joins as the line draws them) becomes a path of
// its own, filled with the paint server resolved against the element's bounding box, as SVG
// resolves a stroke's paint server: the geometry's box, not the box of the stroke's outline.
//
// Used by CLVXMLParserDelegate::pushGraphic and cleanPushGraphic (SvgPlacement.cpp).
#pragma once

#include "formats/svg/in/SvgGradients.h"
#include "formats/svg/in/SvgPatterns.h"

#include <functional>
#include <memory>

namespace velloran {

class CLVGraphic;

// The graphic with its stroke painted by the gradient or the pattern: the outline filled with it
// when the graphic draws nothing else, else a fixed group of the graphic without its line and the
// outline (under it when paint-order puts the stroke below the fill). A graphic that is no path or
// draws no line is answered as it is; one whose paint server gives no paint for it (a gradient
// without stops, a bounding box of no width or height for a server in its units) is answered as
// null. The tagger gives the new graphics their tags.
[[nodiscard]] std::shared_ptr<CLVGraphic> svgStrokeWithGradient(std::shared_ptr<CLVGraphic> graphic, CLVSVGGradient &gradient,
                                                                const SvgDefinitions &definitions,
                                                                const CLVAffineTrans &userToDrawing,
                                                                const std::function<void(CLVGraphic &)> &tagger);
[[nodiscard]] std::shared_ptr<CLVGraphic> svgStrokeWithPattern(std::shared_ptr<CLVGraphic> graphic, CLVSVGPattern &pattern,
                                                               const SvgDefinitions &definitions,
                                                               const CLVAffineTrans &userToDrawing,
                                                               const std::function<void(CLVGraphic &)> &tagger);

} // namespace velloran
