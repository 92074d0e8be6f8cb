// The polygon's closed-outline vertex edits, its conversions and its SVG "polygon" element.
#include "model/shapes/CLVPolygon.h"

#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathText.h"
#include "model/fillet/PathFillet.h"
#include "foundation/CLVXMLElement.h"
#include "model/shapes/ShapeClassNames.h"

#include <array>
#include <string_view>

namespace velloran {

// Makes new polygons from the closed outline and writes it as SVG. The edits leave this graphic's
// path as it is: they have makeFromThis create a plain polygon, build a local path, set it and
// then invalidate the bounds. An edit that cannot be done returns an empty list. For SVG, the
// point list is tried first and path data is the fallback.
const CLVGraphicClass &CLVPolygon::classWithDoubleVertices() const
{
    return CLVPolygon::staticGraphicClass();
}

// Names the plain polygon class instead of graphicClass(), so a subclass that inherits this does
// not ask for its own kind, whose outline may have a fixed number of corners.
const CLVGraphicClass &CLVPolygon::classWithInsert() const
{
    return CLVPolygon::staticGraphicClass();
}

CLVGraphic::GraphicList CLVPolygon::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// A triangle (0, 0), (100, 0), (0, 60) becomes (0, 0), (50, 0), (100, 0), (50, 30), (0, 60), (0,
// 30) and the closepath: three vertices turn into six.
CLVGraphic::GraphicList CLVPolygon::doubleVertices()
{
    std::shared_ptr<CLVBezier> doubled = makeFromThis(CLVPolygon::staticGraphicClass());
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path());
    if (!doubled || !segments || segments->empty())
        return {};
    const Point first = segments->front()->start();
    BezierPath result;
    result.moveTo(first);
    for (const CLVBezSegmentPtr &segment : *segments) {
        if (!segment->segValid())
            continue;
        // An explicit closing line back to the first vertex has no length to halve.
        if (segment->start() == segment->end())
            continue;
        std::array<Point, 2> halves;
        segment->divideBy(halves);
        result.lineTo(halves[1]);
        // The closepath already leads back to the first vertex; a line to it would write that
        // vertex twice.
        if (segment->end() != first)
            result.lineTo(segment->end());
    }
    result.closePath();
    doubled->setBezPath(std::move(result));
    doubled->invalidateBounds();
    return {doubled};
}

CLVGraphic::GraphicList CLVPolygon::dropVertex(Index cutVertex)
{
    // The move that follows the close adds no vertex.
    const Index n = drawnElementCount(path());
    // Five elements are four corners and the close, so a rectangle is refused, while a pentagon
    // has six and may lose one.
    if (n <= 5)
        return {};
    std::shared_ptr<CLVBezier> dropped = makeFromThis(CLVPolygon::staticGraphicClass());
    if (!dropped)
        return {};
    BezierPath result;
    for (Index i = 0; i < n; ++i) {
        const PathElement element = path().elementAt(i);
        if (i == cutVertex || (element != PathElement::MoveTo && element != PathElement::LineTo))
            continue;
        // The first vertex kept becomes the moveto, so cutting vertex 0 makes the outline start at
        // vertex 1.
        if (result.isEmpty())
            result.moveTo(pointForPathIndex(i));
        else
            result.lineTo(pointForPathIndex(i));
    }
    result.closePath();
    dropped->setBezPath(std::move(result));
    dropped->invalidateBounds();
    return {dropped};
}

bool CLVPolygon::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // A closed outline has no ends to attach.
    if (graphicClass.hasKindFact(KindFact::AttachedEnds))
        return false;
    return CLVPath::acceptsConvertToClass(graphicClass);
}

std::optional<CLVXMLElement> CLVPolygon::svgRepresentationPolygon()
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return std::nullopt;
    const std::optional<QString> points = svgPolygonWithPrecision(*drawn, kExportNumberDigits);
    if (!points)
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("polygon"));
    element.appendAttribute(QStringLiteral("points"), *points);
    return element;
}

std::optional<CLVXMLElement> CLVPolygon::svgElement()
{
    // The order matters: path data can also hold straight outlines, so trying it first would leave
    // the point list unused.
    if (std::optional<CLVXMLElement> polygon = svgRepresentationPolygon())
        return polygon;
    return svgRepresentationBezier();
}

} // namespace velloran
