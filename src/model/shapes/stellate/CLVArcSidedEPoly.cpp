/*
 * Builds equilateral polygons with arcs for sides and sets up the class tables of the five kinds
 * that draw them. One shared bezCreate walks the apexes and asks sideKind how each side runs:
 * along the circle round the centre, or as a half circle bowing in or out. The dual radius kind,
 * parent of the two gears, restricts the number of sides; its setter ignores a count outside the
 * rule, so the count that bezCreate reads later is left as it was.
 */
#include "model/shapes/stellate/CLVArcSidedEPoly.h"

#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/arcs/ArcShapeKeys.h"

namespace velloran {

namespace {

// Up to two curves a side and the join before them.
std::uint64_t arcSidedStoredElements(const PlistDictionary &propertyList)
{
    // The range is checked before the cast, as converting a negative or oversized double to an
    // unsigned integer is undefined. A missing, out-of-range or NaN count gives 0; 5 sides give
    // 15.
    const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
    return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= kEquilateralPolygonMinimumSides
        ? 3 * static_cast<std::uint64_t>(*sides)
        : 0;
}

// The functions in the table name Shape::staticGraphicClass but call it only when a graphic is
// made. Calling it while the table is being built would enter the static's own initialisation
// again.
template <typename Shape>
CLVGraphicClass arcSidedClass(const char *name, const CLVGraphicClass *superclass, const char *menuName)
{
    return CLVGraphicClass{
        .name = name,
        .superclass = superclass,
        .make = makeGraphicOfKind<Shape>,
        .menuNameKey = menuName,
        .makeDefault = [](const Rect &bounds) { return CLVStellate::defaultPolygonInRect(Shape::staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Shape>(source);
        },
        .createsByDragging = true,
        .storedPathElements = arcSidedStoredElements,
    };
}

// Lets 3, 4, 6, 8 and further even counts through; 5, 7 and anything below 3 fail.
bool dualRadiusCount(Index sides)
{
    return sides == 3 || (sides >= 4 && sides % 2 == 0);
}

} // namespace

const CLVGraphicClass &CLVConvexEPoly::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        withDetailsPage(arcSidedClass<CLVConvexEPoly>(
        "CLVConvexEPoly", &CLVEquilateralPolygon::staticGraphicClass(), "Convex Equilateral Polygon"), "EqPly");
    return graphicClass;
}

const CLVGraphicClass &CLVConvexEPoly::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVConcaveEPoly::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        withDetailsPage(arcSidedClass<CLVConcaveEPoly>(
        "CLVConcaveEPoly", &CLVEquilateralPolygon::staticGraphicClass(), "Concave Equilateral Polygon"), "EqPly");
    return graphicClass;
}

const CLVGraphicClass &CLVConcaveEPoly::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVDualRadiusEPoly::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        withDetailsPage(arcSidedClass<CLVDualRadiusEPoly>(
        "CLVDualRadiusEPoly", &CLVEquilateralPolygon::staticGraphicClass(), "Dual Radius Equilateral Polygon"), "EqPly");
    return graphicClass;
}

const CLVGraphicClass &CLVDualRadiusEPoly::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVAltConcaveEPoly::staticGraphicClass()
{
    // Asking for the dual radius table here builds it first if need be, so the superclass pointer
    // refers to a finished table.
    static const CLVGraphicClass graphicClass =
        withDetailsPage(arcSidedClass<CLVAltConcaveEPoly>(
        "CLVAltConcaveEPoly", &CLVDualRadiusEPoly::staticGraphicClass(), "Concave Gear"), "EqPly");
    return graphicClass;
}

const CLVGraphicClass &CLVAltConcaveEPoly::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVAltConvexEPoly::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        withDetailsPage(arcSidedClass<CLVAltConvexEPoly>(
        "CLVAltConvexEPoly", &CLVDualRadiusEPoly::staticGraphicClass(), "Convex Gear"), "EqPly");
    return graphicClass;
}

const CLVGraphicClass &CLVAltConvexEPoly::graphicClass() const
{
    return staticGraphicClass();
}

void CLVArcSidedEPoly::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const Index n = sidesStellate();
    // The path is already emptied at this point, so too few sides leave no outline rather than the
    // previous one.
    if (n < kEquilateralPolygonMinimumSides)
        return;
    const Point c = centerStellate();
    // Half a side is the radius of a half circle centred on the side's middle, which is what makes
    // the arc start and end on the two apexes.
    const double half = sideLengthEPoly() / 2;
    p.moveTo(apexEPoly(0));
    for (Index i = 0; i < n; ++i) {
        const Point from = apexEPoly(i);
        // For the last side this asks for apex n, which has to fall on apex 0 for the outline to
        // meet its start.
        const Point to = apexEPoly(i + 1);
        const EPolySide kind = sideKind(i);
        if (kind == EPolySide::Outline) {
            // Sides of this kind share one centre and radius, so neighbours join into a single
            // circle; with 6 sides each covers 60 degrees.
            clvAppendBezierPathWithArcWithCenter(p, c, radiusStellate(), degreesFromRadians(angleBetweenPoints(c, from)),
                                                 degreesFromRadians(angleBetweenPoints(c, to)), false);
            continue;
        }
        const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        // Inward and outward sides use the same centre and the same two angles. Only the direction
        // flag differs, and it picks which of the two half circles is drawn.
        clvAppendBezierPathWithArcWithCenter(p, middle, half, degreesFromRadians(angleBetweenPoints(middle, from)),
                                             degreesFromRadians(angleBetweenPoints(middle, to)),
                                             kind == EPolySide::Inward);
    }
    closeStellateOutline();
}

void CLVArcSidedEPoly::drawHandlesInView(GraphicViewHost *view)
{
    // Uses the same minimum as bezCreate, so a polygon without an outline shows no handles either.
    if (sidesStellate() < kEquilateralPolygonMinimumSides)
        return;
    for (Index i = 0; i < sidesStellate(); ++i)
        drawHandleAtPoint(apexEPoly(i), view);
}

// A count outside the rule is dropped without a sign to the caller; with 6 sides, setting 7 leaves
// 6. allowedNSidesForRequestedNSides gives the same answer beforehand.
void CLVDualRadiusEPoly::setSidesStellate(Index sides)
{
    if (dualRadiusCount(sides))
        CLVArcSidedEPoly::setSidesStellate(sides);
}

Index CLVDualRadiusEPoly::allowedNSidesForRequestedNSides(Index requested) const
{
    return dualRadiusCount(requested) ? requested : sidesStellate();
}

// Only the sign of the step counts, not its size. Going up runs 3, 4, 6, 8 and going down runs 8,
// 6, 4, 3; from 3 downwards the result is 1, which setSidesStellate ignores.
Index CLVDualRadiusEPoly::stepNSidesStellate(Index step) const
{
    const Index n = sidesStellate();
    if (step < 0)
        return n == 4 ? 3 : n - 2;
    return n == 3 ? 4 : n + 2;
}

// Takes the selection from the visible bounds, not from the apexes where the handles sit, and
// stores it marked as valid as well as returning it.
Rect CLVConvexEPoly::generateSelectedBounds()
{
    const Rect bounds = adjustBoundsRect(visibleBounds());
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

} // namespace velloran
