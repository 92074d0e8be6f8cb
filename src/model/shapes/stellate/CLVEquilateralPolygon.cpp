/*
 * Builds a regular polygon from four parameters: side count, centre, radius and start angle. Every
 * vertex comes from apexEPoly, which the outline, the knobs and the transforms share, so changing
 * a parameter moves them all alike. The outline itself does not follow by itself here: dragging,
 * transforming and flipping first set the parameters and then call bezCreate. The guideline and
 * snapping helpers further down add the centre to the points of the outline, and serve derived
 * shapes too.
 */
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "foundation/CLVAffineTrans.h"
#include "platform/ModifierFlags.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include <cmath>
#include <numbers>

namespace velloran {

const CLVGraphicClass &CLVEquilateralPolygon::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVEquilateralPolygonClassName,
        .superclass = &CLVStellate::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVEquilateralPolygon>,
        .menuNameKey = "Equilateral Polygon",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVEquilateralPolygon>(source);
        },
        .createsByDragging = true,
        // Its sides are built from one stored number.
        .storedPathElements = [](const PlistDictionary &propertyList) -> std::uint64_t {
            const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
            // The limits are tested before the cast, which keeps the conversion in range and drops
            // any fraction: 5.7 gives 5. A missing number or one outside the limits gives 0.
            return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= kEquilateralPolygonMinimumSides
                ? static_cast<std::uint64_t>(*sides)
                : 0;
        },
        .detailsPage = "EqPly",
        .kindFacts = kindFacts(KindFact::PolygonOutline),
    };
    return graphicClass;
}

// The pointer cast is unchecked, and a null result passes through it as null.
std::shared_ptr<CLVEquilateralPolygon> CLVEquilateralPolygon::defaultGraphicWithZone(const Rect &bounds)
{
    // The kind's own table makes only graphics of the kind.
    return std::static_pointer_cast<CLVEquilateralPolygon>(staticGraphicClass().defaultGraphicWithZone(bounds));
}

const CLVGraphicClass &CLVEquilateralPolygon::graphicClass() const
{
    return staticGraphicClass();
}

void CLVEquilateralPolygon::setSidesStellate(Index sides)
{
    if (sides >= kEquilateralPolygonMinimumSides)
        CLVStellate::setSidesStellate(sides);
}

double CLVEquilateralPolygon::sideLengthEPoly() const
{
    if (sidesStellate() <= 0 || radiusStellate() <= 0)
        return 0;
    // The side is a chord spanning 2 pi / n of the circle: a hexagon of radius 10 has sides of 2 *
    // 10 * sin(pi / 6) = 10.
    return 2 * radiusStellate() * std::sin(std::numbers::pi / double(sidesStellate()));
}

void CLVEquilateralPolygon::setRadiusFromSideLength(double side)
{
    // The inverse of sideLengthEPoly: for a hexagon, a side of 10 gives 10 / 2 / 0.5 = 10.
    setRadiusStellate(side / 2 / std::sin(std::numbers::pi / double(sidesStellate())));
    bezCreate();
}

Point CLVEquilateralPolygon::apexEPoly(Index index) const
{
    if (sidesStellate() < 1)
        return centerStellate();
    const Index j = wrapIndex(index, sidesStellate());
    // Vertices lie evenly from the start angle on. With 4 sides, centre (0, 0), radius 10 and
    // start angle 0, vertex 1 is at (0, 10), and index 4 wraps to vertex 0.
    const double a = 2 * std::numbers::pi / static_cast<double>(sidesStellate()) * static_cast<double>(j) + startAngleStellate();
    return {centerStellate().x + radiusStellate() * std::cos(a), centerStellate().y + radiusStellate() * std::sin(a)};
}

void CLVEquilateralPolygon::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    if (sidesStellate() < kEquilateralPolygonMinimumSides)
        return;
    p.moveTo(apexEPoly(0));
    for (Index i = 1; i < sidesStellate(); ++i)
        p.lineTo(apexEPoly(i));
    closeStellateOutline();
}

Index CLVEquilateralPolygon::knobUnderPoint(Point point)
{
    // A pentagon's knobs are 9 to 13, and maxKnobIndex is 14, one past the last. Where handles
    // overlap the lowest knob wins; 0 can mean no hit because no vertex knob has that number.
    for (Index knob = kStellateFirstKnob; knob < maxKnobIndex(); ++knob) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return 0;
}

Point CLVEquilateralPolygon::snappedKnobTarget(Index knob, Point vector)
{
    const Point at = pointForKnob(knob) + vector;
    // Without a controller or a grid pair the target stays unsnapped.
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        return grid->pointSnap(at, *this);
    return at;
}

Index CLVEquilateralPolygon::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob < kStellateFirstKnob || knob >= maxKnobIndex())
        return CLVStellate::resizeByMovingKnob(knob, vector, modifierFlags);
    // Taken before the parameters change, since pointForKnob computes from them. Snapping, Control
    // and Shift can all keep the vertex from landing where the pointer is, so the movement is
    // measured afterwards.
    const Point before = pointForKnob(knob);
    moveVertexKnobTo(knob, snappedKnobTarget(knob, vector), modifierFlags);
    bezCreate();
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVEquilateralPolygon::moveVertexKnobTo(Index knob, Point point, std::uint64_t modifierFlags)
{
    const Point center = centerStellate();
    setRadiusStellate(pointDistance(center, point));
    // Control leaves before the angle is touched, so only the radius changes, even with Shift held
    // as well.
    if (modifierFlags & kControlKeyModifierFlag)
        return;
    double angle = angleOfVector(point.x - center.x, point.y - center.y);
    const double step = kTwoPi / double(sidesStellate());
    // The angle found belongs to the dragged vertex, so one step is taken off for each vertex
    // before it. In a square, vertex 2 dragged to 200 degrees gives a start angle of 200 - 90 - 90
    // = 20 degrees.
    for (Index i = 0; i < knob - kStellateFirstKnob; ++i)
        angle = normalizeAngle(angle - step);
    // Shift rounds the start angle and not the dragged vertex's own: the 20 degrees above become
    // 15.
    if (modifierFlags & kShiftKeyModifierFlag)
        angle = normalizeAngle(roundAngleToStep(angle, 15));
    setStartAngleStellate(angle);
}

void CLVEquilateralPolygon::transformGraphic(const CLVAffineTrans &transform)
{
    // Both points are mapped before any setter runs, because apexEPoly reads the old centre,
    // radius and start angle.
    const Point firstVertex = transform.transformPoint(apexEPoly(0));
    const Point center = transform.transformPoint(centerStellate());
    const double oldRadius = radiusStellate();
    setCenterStellate(center);
    setRadiusStellate(pointDistance(center, firstVertex));
    // A vanished radius gives no scale to carry the inside radius by.
    if (oldRadius > 1e-5)
        setInsideRadiusStellate(insideRadiusStellate() * radiusStellate() / oldRadius);
    // The mapped first vertex gives the new start angle directly, so a turn needs no separate
    // angle.
    setStartAngleStellate(angleOfVector(firstVertex.x - center.x, firstVertex.y - center.y));
    CLVPolygon::transformGraphic(transform);
    bezCreate();
}

std::shared_ptr<CLVGraphic> CLVEquilateralPolygon::flipWithFlipSpec(int flipSpec)
{
    const double s = startAngleStellate();
    // A mirrored regular polygon is again a regular polygon on the same circle, so a new start
    // angle is enough. A start angle of 30 degrees becomes 150 for case 1 and -30 for case 2; an
    // unknown spec keeps it.
    double flipped = s;
    switch (flipSpec) {
    case 1:
        flipped = kPi - s;
        break;
    case 2:
        flipped = -s;
        break;
    case 3:
        flipped = s + kPi / 2;
        break;
    case 4:
        flipped = s - kPi / 2;
        break;
    case 5:
        flipped = s + kPi;
        break;
    default:
        break;
    }
    setStartAngleStellate(normalizeAngle(flipped));
    bezCreate();
    // Shadows turn through the graphic core; gradients are drawn relative to the graphic.
    flipApplyTransform(flipTransformWithFlipSpec(flipSpec, centerStellate()));
    // The spec is passed on by number, so the values of PatternFlip must keep matching the cases
    // above.
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    // Null when no shared pointer owns the graphic.
    return weak_from_this().lock();
}

namespace {

// The guide kind of the polygon's centre among its guideline points.
constexpr Index kStellateGuideKindCenter = 2;

} // namespace

Point CLVEquilateralPolygon::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    // If the base gives 6 points, guidelinePoints is 7 and indices 5 and 6 are the centre.
    // snapFoundWithIndex uses the same limit and must change with this one, or a point would be
    // reported as the wrong kind.
    if (index >= guidelinePoints() - 2)
        return nativeCenterGraphic();
    return CLVStellate::guideLinePointWithIndex(index, snap);
}

Index CLVEquilateralPolygon::snapFoundWithIndex(Index index)
{
    return index >= guidelinePoints() - 2 ? kStellateGuideKindCenter : CLVStellate::snapFoundWithIndex(index);
}

Index CLVEquilateralPolygon::ringSnappingLines(Index vertices) const
{
    // The element count is checked so that loadRingSnappingLine never asks for an element the path
    // does not hold.
    return vertices >= 2 && path().elementCount() >= vertices ? vertices : 0;
}

void CLVEquilateralPolygon::loadRingSnappingLine(Index index, Index vertices, Point *a, Point *b) const
{
    const Index lines = ringSnappingLines(vertices);
    if (!a || !b || index < 0 || index >= lines)
        return;
    const BezierPath &p = path();
    // The last point of an element is where it ends, so curved sides work as well as straight
    // ones.
    const auto pointOf = [&p](Index element) { return p.elementPoints(element).back(); };
    *a = pointOf(index < lines - 1 ? index : 0);
    *b = pointOf(index < lines - 1 ? index + 1 : lines - 1);
}

Point CLVEquilateralPolygon::centerLastSnappingPoint(Index index) const
{
    if (index == nSnappingPoints() - 1)
        return centerStellate();
    return midPointSnappingPointAtIndex(index, false);
}

std::shared_ptr<CLVGraphic> CLVEquilateralPolygon::polygonWithSides(Index sides) const
{
    // The cast picks the constructor that takes any graphic, not the copy constructor, so the
    // circle and start angle are set by hand below. The result is a plain polygon even when a
    // derived shape asks for it.
    auto polygon = std::make_shared<CLVEquilateralPolygon>(static_cast<const CLVGraphic &>(*this));
    polygon->setSidesStellate(sides);
    polygon->setStartAngleStellate(startAngleStellate());
    polygon->setCenterStellate(centerStellate());
    polygon->setRadiusStellate(radiusStellate());
    polygon->bezCreate();
    return polygon;
}

std::shared_ptr<CLVGraphic> CLVEquilateralPolygon::halveVertices()
{
    // The division drops the remainder, so 7 sides give 3. acceptsHalveVertices asks for more than
    // 5 because 5 would give 2, which setSidesStellate refuses.
    return polygonWithSides(sidesStellate() / 2);
}

} // namespace velloran
