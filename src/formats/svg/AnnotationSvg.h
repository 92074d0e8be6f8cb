// A path's text annotation as SVG, in SVG 1.0, 1.1 and Basic 1.1 only: a "g" holding the host
// path's element, the vector shadow's text when the annotation has one, and the text: a single
// block as one tspan per line turned about its container when the turn is over 1.5 degrees,
// contour text as one tspan per character with its own "rotate".
#pragma once

#include "foundation/CLVXMLElement.h"

#include <memory>

namespace velloran {

class CLVGraphic;
class SvgAnnotationRole;
struct SvgExportContext;

// The annotation group around the host element; the host element alone when the annotation is
// not in use or the profile is a Tiny one.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgAnnotationRepresentation(SvgAnnotationRole &annotation, CLVGraphic &graphic,
                                                                         std::shared_ptr<CLVXMLElement> host,
                                                                         SvgExportContext &context);

} // namespace velloran
