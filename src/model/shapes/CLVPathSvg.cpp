// The polyline's SVG elements: "polyline" with its points, and "path" for outlines that cannot
// be written as a point list.
#include "model/shapes/CLVPath.h"

#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "foundation/CLVXMLElement.h"

namespace velloran {

// Turns the outline as drawn into one SVG element. svgElement tries the point list first and falls
// back to path data; both builders ask bezPathForDrawing for the outline and start from the same
// root, which carries the required id. A builder that cannot express the outline gives no element
// at all, so callers must be ready for an empty result.
CLVXMLElement CLVPath::svgRepresentationRoot()
{
    CLVXMLElement element;
    element.appendAttribute(QStringLiteral("id"), graphicTagString_Required());
    element.setRequiredID(true);
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgRepresentationPolyline()
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return std::nullopt;
    const std::optional<QString> points = svgPointsWithPrecision(*drawn, kExportNumberDigits);
    if (!points)
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("polyline"));
    element.appendAttribute(QStringLiteral("points"), *points);
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgRepresentationBezier()
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    // An empty outline is refused here, as it would give a path element with no data to draw.
    if (!drawn || drawn->isEmpty())
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("path"));
    element.appendAttribute(QStringLiteral("d"), svgPathWithPrecision(*drawn, kExportNumberDigits));
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgElement()
{
    if (std::optional<CLVXMLElement> polyline = svgRepresentationPolyline())
        return polyline;
    return svgRepresentationBezier();
}

} // namespace velloran
