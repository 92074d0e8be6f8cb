// Small builders of SVG elements that several graphics' SVG forms share: a clip path added to the
// definitions, the style text of a stroked outline that does not fill, and a "line" element.
// The SVG writer grows these when it comes; today the hatch's form uses them.
#pragma once

#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVXMLElement;
using XmlElementList = std::vector<std::shared_ptr<CLVXMLElement>>;

// Appends a "clipPath" element (its id always written) with "id" = tag + "_clip" and one "path"
// child whose "d" is the path's data at the archive precision and whose "clip-rule" is "evenodd"
// for the even-odd rule, else "nonzero"; both written one attribute per line. Answers the id.
QString addSVGClipPath(XmlElementList &elements, const BezierPath &path, const QString &tag, WindingRule rule);

// The style text of an outline that strokes and does not fill:
// "fill:none;stroke:#rrggbb;stroke-opacity:a;stroke-linecap:…;stroke-linejoin:…;stroke-width:w"
// then ";stroke-miterlimit:m" for a miter join. A line without colour strokes black; a width
// below 0.001 is written 0.4; the miter limit is at least 1.
[[nodiscard]] QString svgStrokeOnlyStyleString(const std::optional<Color> &lineColor, double lineWidth, LineCap cap,
                                               LineJoin join = LineJoin::Miter, double miterLimit = 10.0);

// "#rrggbb" of the colour in sRGB, lower case.
[[nodiscard]] QString svgHexColorText(const Color &color);

// Appends a "line" element with "id" = tag + "_Line_" + number, then "x1", "y1", "x2", "y2" at
// the archive precision, one attribute per line.
void addSVGLineElement(XmlElementList &elements, const QString &tag, Index number, Point first, Point second);

} // namespace velloran
