/*
 * Draws a closed star whose corners alternate between an outer and an inside radius, and keeps its
 * stored shape in step with dragging, property lists and transforms. Even corner indices lie on
 * the outer radius and odd ones on the inside radius, each half a period, pi / count, further
 * round than the last. The centre, two radii, start angle and count are the shared state;
 * bezCreate derives the path from them, so it has to run after they change.
 */
#include "model/shapes/stellate/CLVStar.h"

#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

const CLVGraphicClass &CLVStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVStarClassName,
        .superclass = &CLVEquilateralPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVStar>,
        .menuNameKey = "Star",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVStar>(source);
        },
        .createsByDragging = true,
        // Two sides a point, built from one stored number.
        .storedPathElements = [](const PlistDictionary &propertyList) -> std::uint64_t {
            const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
            // The range test comes before the cast because converting an oversized double to an
            // integer is undefined. A stored 5 gives 10 elements; a missing number or 1 gives 0.
            return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= 2
                ? 2 * static_cast<std::uint64_t>(*sides)
                : 0;
        },
        .detailsPage = "Star",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVStar::graphicClass() const
{
    return staticGraphicClass();
}

void CLVStar::setSidesStellate(Index sides)
{
    CLVStellate::setSidesStellate(sides < kStarLeastAskedPoints ? kStarFewestPoints : sides);
}

void CLVStar::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const Index n = sidesStellate();
    // The path is already emptied here, so a count below 2 leaves no outline instead of a stale
    // one.
    if (n < 2)
        return;
    p.moveTo(apexStar(0));
    for (Index j = 1; j < 2 * n; ++j)
        p.lineTo(apexStar(j));
    closeStellateOutline();
}

void CLVStar::moveVertexKnobTo(Index knob, Point point, std::uint64_t modifierFlags)
{
    const Index j = knob - kStellateFirstKnob;
    const Point center = centerStellate();
    const double d = pointDistance(center, point);
    const bool outer = j % 2 == 0;
    // Both radii are read before either is set, since the Command scaling needs the old ratio:
    // with radii 100 and 40, dragging an outer corner to 150 makes the inside radius 60.
    const double dragged = outer ? radiusStellate() : insideRadiusStellate();
    const double other = outer ? insideRadiusStellate() : radiusStellate();
    // Scaling from a vanished radius would store an infinite or undefined one.
    const double scaledOther = (modifierFlags & kCommandKeyModifierFlag) && dragged != 0 ? other * d / dragged : other;
    setRadiusStellate(outer ? d : scaledOther);
    setInsideRadiusStellate(outer ? scaledOther : d);
    // Corner j sits j half periods past the start, so that much is taken off the pointer's angle:
    // with 5 points, corner 1 dragged to 90 degrees gives a start of 54. The count must not be 0.
    if (!(modifierFlags & kControlKeyModifierFlag))
        setStartAngleStellate(normalizeAngle(angleBetweenPoints(center, point) - double(j) * kPi / double(sidesStellate())));
}

namespace {

PlistDictionary withStarInsideRadius(std::optional<PlistDictionary> base, double inside)
{
    PlistDictionary properties = base.value_or(PlistDictionary{});
    properties.insert(QString::fromLatin1(kStellateInsideRadiusKey),
                      PlistValue::string(QString::asprintf("%f", inside)));
    return properties;
}

} // namespace

std::optional<PlistDictionary> CLVStar::naturalProperties() const
{
    // The natural inside radius is half the outer one, whatever the current value.
    return withStarInsideRadius(CLVEquilateralPolygon::naturalProperties(), radiusStellate() / 2);
}

std::optional<PlistDictionary> CLVStar::currentNaturalProperties() const
{
    return withStarInsideRadius(CLVEquilateralPolygon::currentNaturalProperties(), insideRadiusStellate());
}

void CLVStar::overlayProperties(const PlistDictionary &properties)
{
    CLVEquilateralPolygon::overlayProperties(properties);
    if (const std::optional<double> inside = arcShapeNumber(properties, kStellateInsideRadiusKey)) {
        invalidateBounds();
        setInsideRadiusStellate(*inside);
        // Any outline built by the base call still used the previous inside radius.
        bezCreate();
    }
}

void CLVStar::transformGraphic(const CLVAffineTrans &transform)
{
    // These points are mapped before the base transform can alter the geometry they come from.
    const Point center = transform.transformPoint(centerStellate());
    const Point outer = transform.transformPoint(apexStar(0));
    const Point inner = transform.transformPoint(apexStar(1));
    CLVPolygon::transformGraphic(transform);
    setCenterStellate(center);
    setRadiusStellate(pointDistance(center, outer));
    setInsideRadiusStellate(pointDistance(center, inner));
    setStartAngleStellate(angleOfVector(outer.x - center.x, outer.y - center.y));
    bezCreate();
}

} // namespace velloran
