/*
 * Builds the closed outline of a pie from the arc's centre, radius and two angles, and describes
 * the kind to the class registry. Each rebuild goes through bezCreate: the arc draws itself first
 * and, past the first creation step, its outline is replaced by piePath, mapped by the orientation
 * and reversed if flagged. cutWithKnife counts on the segment order that piePath lays down, so the
 * two have to change together.
 */
#include "model/shapes/arcs/CLVPie.h"

#include "foundation/Angles.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/KnifeRoles.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include <cmath>
#include <utility>

namespace velloran {

const CLVGraphicClass &CLVPie::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPieClassName,
        .superclass = &CLVArc::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPie>,
        .menuNameKey = "Pie",
        .makeDefault = [](const Rect &bounds) -> std::shared_ptr<CLVGraphic> {
            // The arc's default, as a pie.
            std::shared_ptr<CLVGraphic> arc = CLVArc::staticGraphicClass().defaultGraphicWithZone(bounds);
            if (!arc)
                return nullptr;
            // An empty conversion becomes null, since front() on an empty list is undefined.
            GraphicList made = arc->convertToClass(staticGraphicClass());
            return made.empty() ? nullptr : made.front();
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVPie>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
        .detailsPage = "Pie",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPie::graphicClass() const
{
    return staticGraphicClass();
}

// Arc numbers that are not finite give an empty path. The sides are cubics that run straight,
// because their control points sit at one and two thirds of the radius.
BezierPath CLVPie::piePath() const
{
    BezierPath sector;
    if (!arcNumbersFinite())
        return sector;
    const Point c = centerArc();
    const double r = radiusArc();
    const double s = startAngleArc();
    const double e = endAngleArc();
    const auto along = [c](double distance, double angle) {
        return Point{c.x + distance * std::cos(angle), c.y + distance * std::sin(angle)};
    };
    // The arc builder takes an angle of 0 as 360, so that a sweep ending there is not empty.
    const auto degrees = [](double radians) {
        // A sweep from 270 to 0 degrees is handed over as 270 to 360.
        const double d = degreesFromRadians(radians);
        return d == 0 ? 360.0 : d;
    };
    sector.moveTo(c);
    sector.curveTo(along(r, s), along(r / 3, s), along(2 * r / 3, s));
    sector.appendArc(c, r, degrees(s), degrees(e), !clockwiseArc());
    sector.curveTo(c, along(2 * r / 3, e), along(r / 3, e));
    // Only moves and curves are kept: the builder's joining lines would add zero-length sides.
    BezierPath cleaned;
    for (Index i = 0; i < sector.elementCount(); ++i) {
        Point points[3];
        switch (sector.elementAt(i, points)) {
        case PathElement::MoveTo:
            cleaned.moveTo(points[0]);
            break;
        case PathElement::CurveTo:
            // elementAt puts the end point last, while curveTo takes it first.
            cleaned.curveTo(points[2], points[0], points[1]);
            break;
        case PathElement::QuadraticCurveTo:
            cleaned.quadraticCurveTo(points[1], points[0]);
            break;
        default:
            break;
        }
    }
    cleaned.closePath();
    return cleaned;
}

CLVGraphic::GraphicList CLVPie::cutWithKnife(CLVGraphic &knife)
{
    // Segment 0 is the start side and the arc's cubics follow it: a crossing on segment 2 makes
    // two pies; any other crossing slices the sector into plain paths.
    const auto *cutting = std::as_const(knife).role<KnifeRole>();
    // A knife without the role or without a cut point also takes the plain slicing below.
    if (cutting && cutting->haveCutPoint() && cutting->knifeCut().cutSegment == 2)
        return CLVArc::cutWithKnife(knife);
    return CLVBezier::cutWithKnife(knife);
}

void CLVPie::bezCreate()
{
    arcBezCreate();
    // In these cases the outline that arcBezCreate made stays.
    if (firstCreateStep() || !arcNumbersFinite())
        return;
    const AffineTransform map = orientationTransform();
    BezierPath sector = piePath();
    if (!map.isIdentity())
        sector = map.transformPath(sector);
    // piePath runs from start to end each time, so a rebuild that skipped this step would lose the
    // reversal.
    if (reversedPath())
        sector = velloran::reversePath(sector);
    setBezPath(std::move(sector));
}

} // namespace velloran
