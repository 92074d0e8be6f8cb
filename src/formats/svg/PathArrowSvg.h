// The SVG of a path's arrows and dashes: the dash text and the references to start and end
// markers added to the path's style (the markers placed once in the definitions, shared by equal
// arrows), and the heads at interior vertices and at the ends of a closed path written as extra
// paths in a group with the path. Applied by the graphic SVG core to every graphic of the path form.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "platform/BezierPath.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVArrow;
class CLVGraphic;
class CLVGraphicStyle;
class SvgPathForm;
struct SvgExportContext;

// The path's element with its dash text and marker references added to its style, or the group
// of it and its along arrows.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgPathWithArrows(std::shared_ptr<CLVXMLElement> element, CLVGraphic &graphic,
                                                               SvgPathForm &path, SvgExportContext &context);

// The marker references ("marker-start:url(#…)", "marker-end:url(#…)", joined by ";") after
// adding the markers to the definitions; none when neither end is on or there is no tag.
[[nodiscard]] std::optional<QString> svgArrowStyleLoadDefs(const CLVArrow &arrow, CLVXMLElement &definitions,
                                                           const QString &tag, const CLVGraphicStyle &hostStyle,
                                                           SvgExportContext &context);

} // namespace velloran
