// The SVG of a path's crossovers as the canvas draws them: a path whose line is broken or jumped
// keeps its own element for the fill (written without a stroke) and has the jumped line written
// as a stroked path of its own, unless the element already is that line; the marks laid over crossings ("Dot", "Square") are
// written as a path filled in the line colour. The path and these go in a group.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/path/CLVBezier.h"

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
class CLVGraphicStyle;
struct SvgExportContext;

// The line and marks the path's crossovers draw, or none when they change nothing on it.
[[nodiscard]] std::optional<CLVBezier::CrossOverLine> svgCrossOverLineOf(CLVGraphic &graphic);
// Whether the path's own element (before its style is added) must be written without its
// stroke, the broken or jumped line beside it: the path is filled, or its kind wrote an element
// of its own ("rect", "line", "polyline", ...) rather than the drawn line.
[[nodiscard]] bool svgCrossOverStrokesApart(const CLVGraphicStyle &style, const std::optional<CLVBezier::CrossOverLine> &crossed,
                                            const CLVXMLElement &element);
// The style the path's own element is written with when its line is drawn apart: the fill alone
// (nothing for a path only stroked; the element still places the arrow markers).
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> svgCrossOverFillStyle(const CLVGraphicStyle &style);

// The path's element in a group with its jumped line (when strokesApart) and its marks.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgPathWithCrossOvers(std::shared_ptr<CLVXMLElement> element, CLVGraphic &graphic,
                                                                   const CLVBezier::CrossOverLine &crossed, bool strokesApart,
                                                                   SvgExportContext &context);

} // namespace velloran
