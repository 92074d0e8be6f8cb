// The polyline's SVG elements: "polyline" with its points, and "path" for outlines that cannot
// be written as a point list.
#include "model/shapes/CLVPath.h"

#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/shapes/CLVXMLElement.h"

namespace velloran {

CLVXMLElement CLVPath::svgRepresentationRoot()
{
    CLVXMLElement element;
    element.addAttribute(QStringLiteral("id"), graphicTagString_Required());
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgRepresentationPolyline()
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return std::nullopt;
    const std::optional<QString> points = svgPointsWithPrecision(*drawn, currentArchivePrecision());
    if (!points)
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("polyline"));
    element.addAttribute(QStringLiteral("points"), *points);
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgRepresentationBezier()
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("path"));
    element.addAttribute(QStringLiteral("d"), svgPathWithPrecision(*drawn, currentArchivePrecision()));
    return element;
}

std::optional<CLVXMLElement> CLVPath::svgElement()
{
    if (std::optional<CLVXMLElement> polyline = svgRepresentationPolyline())
        return polyline;
    return svgRepresentationBezier();
}

} // namespace velloran
