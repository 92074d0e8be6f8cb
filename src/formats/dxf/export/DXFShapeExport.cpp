/*
 * Writes shapes that have a closer DXF form than a general path: straight lines, circles, whole
 * and partial ellipses, and splines for the curves that fit none of these. Each writer reads the
 * shape's own geometry, passes it through a DXFExportMapping and makes the entity. Closed ovals,
 * circles and splines go through dxfOutlineTail, which adds the fill, while arcs, pies and
 * quarter-ellipse corners are appended directly and bring no hatch. The boundary functions at the
 * end supply the edge of a fill from the finished entity or from the shape's bounds.
 */
#include "formats/dxf/export/DXFShapeExport.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFHatchBoundaries.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/path/ArrowHeads.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/math/CornerRoles.h"
#include "model/shapes/arcs/DxfPieExportRole.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Axis factors this near 1 make an arc circular.
constexpr double kCircularArcTolerance = 0.01;
// An exponent shift this near 1 makes a corner an exact quarter ellipse, of sides above the least.
constexpr double kQuarterEllipseShiftTolerance = 0.004;
constexpr double kQuarterEllipseLeastSide = 0.005;

// The major-axis end, ratio and parameter offset of an ellipse whose first axis has the
// length and turn given and whose second axis is `across` long.
struct EllipseAxes {
    // Relative to the centre, as an ELLIPSE stores it, and already in drawing lengths.
    Point majorEnd;
    double ratio = 1;
    // Added to angles counted from the first axis, because ELLIPSE parameters count from the major
    // one.
    double offset = 0;
};

// Both lengths must be above zero, which the corner writer checks before calling. The longer one
// becomes the major axis, so the ratio stays at or below 1. With along 4 and across 10 the ratio
// is 0.4, the direction turns by a quarter and the offset is minus a quarter turn: a point at 90
// degrees from the first axis then gets parameter 0, the major end.
EllipseAxes ellipseAxesForLengths(const DXFExportMapping &map, double along, double across, double direction)
{
    EllipseAxes axes;
    double length = along;
    if (along > across) {
        axes.ratio = across / along;
    } else {
        axes.ratio = along / across;
        axes.offset = -std::numbers::pi / 2;
        length = across;
        direction = dxfWrapAngle(direction + std::numbers::pi / 2);
    }
    axes.majorEnd = {map.length(length * std::cos(direction)), map.length(length * std::sin(direction))};
    return axes;
}

// The start and end parameters of the angles under the layer's axes.
std::pair<double, double> ellipseParameters(const DXFExportMapping &map, double a, double b, double offset)
{
    double start = dxfWrapAngle(map.angle(a) + offset);
    double end = dxfWrapAngle(map.angle(b) + offset);
    // Both ends move by the same half turn, so the sweep between them is unchanged: 0 and 90
    // degrees become 180 and 270.
    if (!map.plusToRight()) {
        start = dxfWrapAngle(start + std::numbers::pi);
        end = dxfWrapAngle(end + std::numbers::pi);
    }
    return {start, end};
}

// The arc's ellipse entity, with its colour and line type, under the graphic's current tag.
std::unique_ptr<DXFEllipseEntity> arcEllipse(CLVArc &arc, DXFEntityTarget &target)
{
    const DXFExportMapping map(arc);
    const Point factors = arc.axesArc();
    const double radius = arc.radiusArc();
    EllipseAxes axes;
    // Both factors have to be near 1. With 0.995 and 1.005 the arc is written as a circle of the
    // plain radius, its major axis along x; with 0.98 and 1 it stays an ellipse.
    if (std::fabs(1 - factors.x) < kCircularArcTolerance && std::fabs(1 - factors.y) < kCircularArcTolerance) {
        axes.majorEnd = {map.length(radius), 0};
    } else {
        const double orientation = map.angle(arc.orientationArc());
        if (factors.x > factors.y) {
            axes.ratio = factors.y / factors.x;
            axes.majorEnd = {map.length(radius * factors.x * std::cos(orientation)),
                             map.length(radius * factors.x * std::sin(orientation))};
        } else {
            // The second axis is the longer here, or equal. Factors of 0.5 and 1 give a ratio of
            // 0.5 and a major axis a quarter turn past the orientation, and the offset takes that
            // quarter back from the parameters.
            axes.ratio = factors.x / factors.y;
            axes.offset = -std::numbers::pi / 2;
            const double direction = dxfWrapAngle(orientation + std::numbers::pi / 2);
            axes.majorEnd = {map.length(radius * factors.y * std::cos(direction)),
                             map.length(radius * factors.y * std::sin(direction))};
        }
    }
    // Catches degenerate arcs: two zero factors give 0/0, which is not finite, one zero factor
    // gives a ratio of 0, and a zero radius leaves no major axis.
    if (!std::isfinite(axes.ratio) || axes.ratio <= 0 || (axes.majorEnd.x == 0 && axes.majorEnd.y == 0))
        return nullptr;
    // An ELLIPSE has no direction flag, so the sense of the arc is carried by which angle is
    // passed as the start. The arc's own flag goes through the mapping first.
    const bool clockwise = map.clockwise(arc.clockwiseArc());
    const double a = clockwise ? arc.startAngleArc() : arc.endAngleArc();
    const double b = clockwise ? arc.endAngleArc() : arc.startAngleArc();
    const auto [start, end] = ellipseParameters(map, a, b, axes.offset);
    const Point center = map.point(arc.centerArc());
    auto ellipse = makeDXFExportEntity<DXFEllipseEntity>(arc, target, center.x, center.y, axes.majorEnd.x, axes.majorEnd.y,
                                                         axes.ratio, start, end);
    if (!ellipse)
        return nullptr;
    // Set here because neither the arc nor the pie writer passes its ellipse through
    // dxfOutlineTail.
    dxfSetLineColor(arc, *ellipse);
    dxfSetDashLineType(arc, *ellipse, target);
    return ellipse;
}

// The path of a function curve rebuilt with every line as a cubic, the graphic's own put back.
std::optional<BezierPath> pathRebuiltWithCurves(CLVGraphic &graphic)
{
    PathRole *pathRole = graphic.role<PathRole>();
    if (!pathRole)
        return std::nullopt;
    CLVBezier &bezier = pathRole->pathGraphic();
    // A copy, not a reference: the rebuild below changes the bezier in place.
    const BezierPath own = bezier.path();
    bezier.newBezFromOldLines();
    BezierPath rebuilt = bezier.path();
    // The rebuilt path is copied out first and the graphic's own put back before returning;
    // otherwise exporting would alter the document.
    bezier.setBezPath(own);
    return rebuilt;
}

} // namespace

void dxfLineEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    PathRole *pathRole = graphic.role<PathRole>();
    if (!pathRole)
        return;
    BezierPath path = pathRole->path();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // Done before the end points are read, so the LINE ends where the relieved path does.
    if (pathRole->arrowIsOn() && pathRole->arrow() && style)
        path = adjustReliefWithPath(*pathRole->arrow(), path, *style);
    // Only a move followed by a line fits one LINE; another start writes nothing.
    if (path.elementCount() < 2 || path.elementAt(0) != PathElement::MoveTo || path.elementAt(1) != PathElement::LineTo)
        return;
    Point points[3];
    path.elementAt(0, points);
    // Copied out before the next elementAt call overwrites points.
    const Point from = points[0];
    path.elementAt(1, points);
    const Point to = points[0];
    const auto writeWhole = [&] { dxfAppendOutlineLine(graphic, from, to, target); };
    if (!dxfCrossedPathEntities(graphic, path, target, writeWhole))
        writeWhole();
}

void dxfCircleEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    const Rect bounds = graphic.hiddenBounds();
    const double radius = bounds.width() / 2;
    // Written as a negated test so that a radius that is not a number is turned away too.
    if (!(radius > 0))
        return;
    const DXFExportMapping map(graphic);
    // The width alone sets the radius, and the centre lies that radius in from the lower bounds on
    // both axes.
    dxfOutlineTail(graphic,
                   makeDXFExportEntity<DXFCircleEntity>(graphic, target, map.x(bounds.minX() + radius),
                                                        map.y(bounds.minY() + radius), map.length(radius)),
                   target);
}

void dxfOvalEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    const Rect bounds = graphic.hiddenBounds();
    const double w = bounds.width();
    const double h = bounds.height();
    if (!(w > 0) || !(h > 0))
        return;
    const DXFExportMapping map(graphic);
    const Point center = map.point({bounds.minX() + w / 2, bounds.minY() + h / 2});
    // Equal sides count as wide, and the ratio never exceeds 1. A box of 10 by 4 gives the major
    // end (5, 0) and a ratio of 0.4; one of 4 by 10 gives (0, 5) and the same ratio.
    const bool wide = w >= h;
    const Point majorEnd = wide ? Point{map.length(w / 2), 0} : Point{0, map.length(h / 2)};
    const double ratio = wide ? h / w : w / h;
    dxfOutlineTail(graphic,
                   makeDXFExportEntity<DXFEllipseEntity>(graphic, target, center.x, center.y, majorEnd.x, majorEnd.y, ratio,
                                                         0.0, 2 * std::numbers::pi),
                   target);
}

void dxfRotatedOvalEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *oval = dynamic_cast<CLVRotatedRect *>(&graphic);
    if (!oval)
        return;
    const double a = oval->widthRotatedRect() / 2;
    const double b = oval->heightRotatedRect() / 2;
    if (!(a > 0) || !(b > 0))
        return;
    const Point m = oval->centerRotatedRect();
    const double angle = oval->angleRotatedRect();
    // Knob 5 ends the width axis, knob 2 the height axis: the midpoints of the turned box's sides.
    const Point k = a > b ? Point{m.x + a * std::cos(angle), m.y + a * std::sin(angle)}
                          : Point{m.x - b * std::sin(angle), m.y + b * std::cos(angle)};
    // Chosen by the same test as k, so that the ratio is the short half over the long one; equal
    // halves give 1.
    const double ratio = a > b ? b / a : a / b;
    const DXFExportMapping map(graphic);
    const Point center = map.point(m);
    // The major end is the difference of two mapped points, so the mapping's scale and axis
    // directions act on the turned axis without a separate angle conversion.
    dxfOutlineTail(graphic,
                   makeDXFExportEntity<DXFEllipseEntity>(graphic, target, center.x, center.y, map.x(k.x) - center.x,
                                                         map.y(k.y) - center.y, ratio, 0.0, 2 * std::numbers::pi),
                   target);
}

void dxfArcEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *arc = dynamic_cast<CLVArc *>(&graphic);
    if (!arc)
        return;
    // A degenerate arc gives no ellipse, and then nothing is appended.
    if (auto ellipse = arcEllipse(*arc, target))
        target.entities.push_back(std::move(ellipse));
}

void dxfPieEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *arc = dynamic_cast<CLVArc *>(&graphic);
    auto *pie = graphic.role<DxfPieExportRole>();
    if (!arc || !pie)
        return;
    DXFGraphicTagScope tags(graphic);
    // Precedes arcEllipse, which makes its entity under the tag current at that moment.
    tags.beforeEntity();
    if (auto ellipse = arcEllipse(*arc, target))
        target.entities.push_back(std::move(ellipse));
    // The two straight sides, from the centre to each end of the arc. Each takes a new tag so that
    // it does not share the ellipse's, and both are written even if the arc itself gave no
    // ellipse.
    for (const Point end : {pie->startKnobPoint(), pie->endKnob()}) {
        tags.takeNewTag();
        dxfAppendOutlineLine(graphic, arc->centerArc(), end, target);
    }
}

void dxfClosedCurveSplineEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    // Starts at element 0 and stops at the first close or next move, so one spline is written.
    if (const std::optional<BezierPath> rebuilt = pathRebuiltWithCurves(graphic))
        dxfSplineWithPath(graphic, *rebuilt, true, 0, target);
}

void dxfFunctionCurveEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    if (const std::optional<BezierPath> rebuilt = pathRebuiltWithCurves(graphic))
        dxfSplineWithPath(graphic, *rebuilt, false, 0, target);
}

void dxfCornerEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *corner = graphic.role<DxfCornerExportRole>();
    PathRole *pathRole = graphic.role<PathRole>();
    if (!corner || !pathRole)
        return;
    const double w = corner->widthRotatedRect();
    const double h = corner->heightRotatedRect();
    // The exact form needs all of these: a shift of 1.003 passes and 1.005 does not, a frame
    // corner is left to the spline branch, and sides above the least keep the axis ratio from
    // dividing by zero.
    if (std::fabs(corner->yShiftExpMath() - 1) < kQuarterEllipseShiftTolerance && !corner->frameCorner() &&
        w > kQuarterEllipseLeastSide && h > kQuarterEllipseLeastSide) {
        const DXFExportMapping map(graphic);
        const bool clockwise = map.clockwise(true);
        // The corner covers the quarter between 90 and 180 degrees; the mapped direction decides
        // which of the two is passed as the start.
        const double a = clockwise ? std::numbers::pi / 2 : std::numbers::pi;
        const double b = clockwise ? std::numbers::pi : std::numbers::pi / 2;
        const EllipseAxes axes = ellipseAxesForLengths(map, w, h, map.angle(corner->angleRotatedRect()));
        const auto [start, end] = ellipseParameters(map, a, b, axes.offset);
        const Point center = map.point(corner->cornerKnobPoint());
        auto ellipse = makeDXFExportEntity<DXFEllipseEntity>(graphic, target, center.x, center.y, axes.majorEnd.x,
                                                             axes.majorEnd.y, axes.ratio, start, end);
        // Ends the export of this corner; it does not fall back to the spline below.
        if (!ellipse)
            return;
        dxfSetDashLineType(graphic, *ellipse, target);
        target.entities.push_back(std::move(ellipse));
        return;
    }
    if (corner->frameCorner())
        dxfClosedCurveSplineEntities(graphic, target);
    else
        dxfSplineWithPath(graphic, pathRole->path(), false, 0, target);
}

void rectangleLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity)
{
    (void)entity;
    // Built from the shape's bounds, not from the entity, so it works whichever kind of outline
    // was written. The mapping puts it into the drawing's coordinates.
    boundaries.push_back(std::make_unique<DXFEdgeBoundaryPath>(DXFExportMapping(graphic).rect(graphic.hiddenBounds())));
}

void circleLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity)
{
    (void)graphic;
    // The entity already holds mapped values, so the boundary matches the written circle. Another
    // kind of entity adds none.
    if (const auto *circle = dynamic_cast<const DXFCircleEntity *>(&entity))
        boundaries.push_back(std::make_unique<DXFEdgeBoundaryPath>(*circle));
}

void ovalLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity)
{
    (void)graphic;
    // Serves upright and turned ovals alike, since centre, major axis and ratio are all read from
    // the ellipse.
    if (const auto *ellipse = dynamic_cast<const DXFEllipseEntity *>(&entity))
        boundaries.push_back(std::make_unique<DXFEdgeBoundaryPath>(*ellipse));
}

} // namespace velloran
