/*
 * Works out, draws, hit-tests and archives a dimension whose start is tied to a measured graphic's
 * centre, and a variant that spans the graphic through that centre. Nearly all of it rests on
 * centerGeometry(), which rebuilds its result from the target's current outline and the hinge on
 * each call; its pointsIn flag chooses between a leader starting at the outline and the report
 * dimension's own behaviour. The mark length and faint line standoff live in the dimension
 * annotation, not here, so without an annotation they read as 0. Knob drags reach the annotation
 * through resizeByMovingKnob(), and drawing, bounds and hit testing then derive their shapes from
 * the same helpers, which keeps the three in step.
 */
#include "model/dimensiongraphics/CLVCenterDimension.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVMouseTrail.h"
#include "geometry/PathQueries.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/knife/CLVIntersect.h"
#include "model/layer/CLVLayer.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velloran {
namespace {

// Without a window the lines are drawn at least this wide.
constexpr double kCenterNoWindowMinLineWidth = 0.5;
// Without a window a press this close to an outline lies on it.
constexpr double kCenterNoWindowHitDistance = 3;
// The faint line is drawn at this share of the line colour's opacity.
constexpr double kCenterFaintAlpha = 0.25;
// Below this share of the mark length the faint line runs to the centre.
constexpr double kFaintStopShare = 0.35;
// A faint-line knob dragged closer than this share of the mark length sets no standoff.
constexpr double kFaintKnobShare = 0.75;
// The largest share of the way from crossing to hinge that a dragged standoff may take, so the
// leader keeps some length.
constexpr double kCenterStandoffShare = 0.9;
constexpr double kCenterAnnotationWidth = 120;

// These keys are written by propertyListWith(); changing their spelling changes the archive.
constexpr char kCenterPointKey[] = "CenterPoint";
constexpr char kHingePointKey[] = "HingePoint";
// So spelt in the files readers know.
constexpr char kIntersectPointKey[] = "InstersectPoint";

// Runs in both constructors, so a dimension made from another graphic gets the centre settings
// too, whatever its source carried.
void startAsCenter(CLVCenterDimension &graphic)
{
    if (CLVDimensionAnnotation *own = graphic.dimension()) {
        // The centre mark bit is added to the mask, which keeps the bits the report dimension has
        // already set.
        own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | kDimensionVariablesCenterMark);
        own->setDimensionReport(kReportCenter);
        own->setAnnotateWidth(kCenterAnnotationWidth);
    }
    // End 0 attaches to the measured graphic's centre.
    graphic.connectionTarget().connectorSpec().setConnectorResolution(0);
}

// Runs after startAsCenter(), because the base constructor finishes first, and overrides part of
// it. The annotation width and the connector resolution set there stay in force.
void startAsDiameter(CLVDiameterDimension &graphic)
{
    if (CLVDimensionAnnotation *own = graphic.dimension()) {
        // The mask is replaced here, not extended, so bits set by the earlier constructors last
        // only if kDimensionVariablesReport contains them.
        own->setDimensionVariablesInUse(kDimensionVariablesReport);
        own->setDimensionReport(kReportDiameter);
    }
}

BezierPath centerSegment(Point from, Point to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// The first crossing of the segment with the outline, if any.
std::optional<Point> segmentCrossing(Point from, Point to, const BezierPath &outline)
{
    // Two equal points give no direction and an empty outline has nothing to cross; both count as
    // no crossing, and callers fall back to the centre.
    if (outline.isEmpty() || from == to)
        return std::nullopt;
    CLVIntersect intersect;
    intersect.setIntersectLine(centerSegment(from, to));
    // The search has to run before intersection() is read, as it is what finds the point.
    if (intersect.segmentIntersectWithPath(outline) == kNotFound)
        return std::nullopt;
    return intersect.intersection();
}

// Goes through the angle, so the result has length 1 however far apart the points are: from (0,0)
// towards (30,0) gives (1,0).
Point unitTowards(Point from, Point to)
{
    const double w = angleBetweenPoints(from, to);
    return {std::cos(w), std::sin(w)};
}

// The graphic's style through the colour modification.
std::shared_ptr<const CLVGraphicStyle> modifiedStyle(const CLVGraphic &graphic, const CLVColorModification *colorModification)
{
    // The unmodified style stays in use when the modification returns none, so a null result here
    // means the graphic itself has no style.
    std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style && colorModification)
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    return style;
}

} // namespace

// --- the centre dimension -------------------------------------------------------------------------

CLVCenterDimension::CLVCenterDimension()
{
    startAsCenter(*this);
}

CLVCenterDimension::CLVCenterDimension(const CLVGraphic &source) : CLVReportDimension(source)
{
    startAsCenter(*this);
}

const CLVGraphicClass &CLVCenterDimension::staticGraphicClass()
{
    // Built once, on the first call, and alive until the program ends, so the diameter class can
    // hold its address as its superclass.
    static const CLVGraphicClass graphicClass{
        .name = kCLVCenterDimensionClassName,
        .superclass = &CLVReportDimension::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCenterDimension>,
        .menuNameKey = "Center Dimension",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVCenterDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCenterDimension::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVCenterDimension::roleFor(RoleId id)
{
    // The DXF role is answered before the report dimension is asked. The diameter dimension
    // inherits this lookup and is told apart by isDiameterDimension().
    if (id == DxfCenterDimensionExportRole::kRoleId)
        return roleAs<DxfCenterDimensionExportRole>(this);
    return CLVReportDimension::roleFor(id);
}

double CLVCenterDimension::centerMarkLength() const
{
    // A length of 0 shrinks the cross to a point and also brings both faint line thresholds, which
    // are shares of this length, down to 0.
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->centerMarkLength() : 0;
}

void CLVCenterDimension::setCenterMarkLength(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setCenterMarkLength(value);
}

double CLVCenterDimension::faintLineStandoff() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->faintLineStandoff() : 0;
}

void CLVCenterDimension::setFaintLineStandoff(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setFaintLineStandoff(value);
}

// --- geometry -------------------------------------------------------------------------------------

std::optional<CenterDimensionGeometry> CLVCenterDimension::centerGeometry()
{
    const std::shared_ptr<CLVGraphic> target = measuredTarget();
    // Measuring itself would make the dimension depend on its own shape, and a path of fewer than
    // two elements has no separate start and hinge.
    if (!target || target.get() == this || path().elementCount() < 2)
        return std::nullopt;
    CenterDimensionGeometry geometry;
    geometry.center = target->nativeCenterGraphic();
    std::optional<BezierPath> drawn;
    if (PathRole *targetPath = target->role<PathRole>())
        drawn = targetPath->bezPathForDrawing();
    // A target without a path role, or whose path gives nothing to draw, is measured by its bounds
    // rectangle.
    geometry.outline = drawn ? *drawn : BezierPath::withRect(target->hiddenBounds());
    const Point hinge = measuredEnd();
    // Both tests are needed for a crossing to make sense. With a circle of radius 50 around (0,0),
    // a hinge at (100,0) gives true, while one at (30,0) gives false, as the leader would never
    // leave the circle.
    geometry.pointsIn = clvPathContainsPoint(geometry.outline, geometry.center) && !clvPathContainsPoint(geometry.outline, hinge);
    // The centre is the default so that intersect holds a usable point even when pointsIn is
    // false. The call below is made only for its out parameter; the tip it returns is dropped.
    geometry.intersect = geometry.center;
    if (geometry.pointsIn)
        (void)tipPointForGraphicCenter(geometry.center, hinge, geometry.outline, &geometry.intersect);
    return geometry;
}

// With centre (0,0), a circle of radius 50, hinge (100,0) and a standoff of 10, the crossing is
// (50,0) and the tip (60,0). Without a crossing the standoff is counted from the centre.
Point CLVCenterDimension::tipPointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath, Point *intersectPoint)
{
    const Point crossing = segmentCrossing(center, hinge, graphicPath).value_or(center);
    if (intersectPoint)
        *intersectPoint = crossing;
    return crossing + unitTowards(center, hinge) * reportStandoff();
}

Point CLVCenterDimension::oppositePointForGraphicCenter(Point center, Point hinge, const BezierPath &graphicPath)
{
    if (graphicPath.isEmpty())
        return center;
    const Rect box = graphicPath.bounds();
    // The far end has to lie outside the outline or the crossing would be missed. From a centre
    // inside the box no point is farther than the diagonal, at most about 1.41 times the longer
    // side, so twice that side suffices: a 100 by 40 box gives 200.
    const double reach = 2 * std::max(box.width(), box.height());
    // Steps away from the hinge, hence the minus sign.
    const Point far = center - unitTowards(center, hinge) * reach;
    return segmentCrossing(center, far, graphicPath).value_or(center);
}

BezierPath CLVCenterDimension::centerMarkAtPoint(Point p) const
{
    const double c = centerMarkLength();
    BezierPath mark;
    // Each pass adds one dash to both axes. A mark length of 8 gives dashes from -8 to -4, -2 to 2
    // and 4 to 8 around the point, with gaps of 2 between them.
    for (const auto &[from, to] : {std::pair{-c, -0.5 * c}, std::pair{-0.25 * c, 0.25 * c}, std::pair{0.5 * c, c}}) {
        mark.moveTo({p.x + from, p.y});
        mark.lineTo({p.x + to, p.y});
        mark.moveTo({p.x, p.y + from});
        mark.lineTo({p.x, p.y + to});
    }
    return mark;
}

// The left tip of the cross when it stands on the measured start, so the knob sits on the mark it
// resizes.
Point CLVCenterDimension::centerMarkSizePoint() const
{
    const Point start = measuredStart();
    return {start.x - centerMarkLength(), start.y};
}

Point CLVCenterDimension::faintLineStandoffKnobPoint() const
{
    // The knob keeps at least 0.35 of the mark length away from the start, so it can still be told
    // from the centre when the standoff is 0. With a mark length of 20 and no standoff it stands 7
    // out, though the line itself runs to the centre.
    return measuredStart() + reportDirection() * std::max(kFaintStopShare * centerMarkLength(), faintLineStandoff());
}

Point CLVCenterDimension::faintLineStandoffPoint() const
{
    // Uses the same threshold as the knob: with a mark length of 20, a standoff of 6 counts as 0
    // and one of 8 is kept.
    const double f = faintLineStandoff() < kFaintStopShare * centerMarkLength() ? 0 : faintLineStandoff();
    return measuredStart() + reportDirection() * f;
}

std::optional<std::pair<Point, Point>> CLVCenterDimension::faintLine()
{
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry || !geometry->pointsIn)
        return std::nullopt;
    const Point stop = faintLineStandoffPoint();
    // The crossing must lie farther from the centre than the stop. With the crossing 50 out and a
    // standoff of 60 the line would run backwards, outside the outline, so there is none; equal
    // distances give none either.
    if (!(distanceBetweenPoints(geometry->intersect, geometry->center) > distanceBetweenPoints(stop, geometry->center)))
        return std::nullopt;
    return std::pair{geometry->intersect, stop};
}

Point CLVCenterDimension::standoffKnobPoint()
{
    if (const std::optional<CenterDimensionGeometry> geometry = centerGeometry(); geometry && geometry->pointsIn)
        return tipPointForGraphicCenter(geometry->center, measuredEnd(), geometry->outline, nullptr);
    return CLVReportDimension::standoffKnobPoint();
}

// With the centre at 0, the crossing at 50 and the hinge at 150 on one line, a knob at 80 sets 30,
// one at 145 sets 90 instead of 95, and one at 40 sets 0.
void CLVCenterDimension::setReportStandoffFromKnobPoint(Point knob)
{
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry || !geometry->pointsIn) {
        CLVReportDimension::setReportStandoffFromKnobPoint(knob);
        return;
    }
    const Point z = geometry->center;
    const Point i = geometry->intersect;
    // Inside or outside is judged by distance from the centre alone, so a knob pulled sideways
    // counts with its full distance and not its projection on the leader.
    if (distanceBetweenPoints(i, z) > distanceBetweenPoints(knob, z))
        setReportStandoff(0);
    else
        setReportStandoff(std::min(distanceBetweenPoints(knob, i), kCenterStandoffShare * distanceBetweenPoints(i, measuredEnd())));
}

// The distance counts in any direction: dragging 12 to the right or downwards also gives a length
// of 12, after which centerMarkSizePoint() puts the knob back on the left.
void CLVCenterDimension::setCenterMarkSizeFromKnobPoint(Point knob)
{
    setCenterMarkLength(std::max(0.0, distanceBetweenPoints(knob, measuredStart())));
}

bool CLVCenterDimension::attachCenterToGraphic(CLVGraphic &target)
{
    return attachMeasuredEndToGraphic(target);
}

std::shared_ptr<CLVGraphic> CLVCenterDimension::centredGraphicUnderPoint(Point point)
{
    // The document's graphics are preferred; the layer's own list serves a dimension that has a
    // layer but no document.
    CLVDocument *document = graphicDocument();
    CLVLayer *layer = graphicLayer();
    if (!document && !layer)
        return nullptr;
    const double distance = graphicController() ? graphicController()->graphicHitDistance() : kCenterNoWindowHitDistance;
    const CLVGraphic::GraphicList graphics = document ? editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false) : layer->graphics();
    // Walks the list from its end, because the last graphic is the topmost and the first match
    // wins.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const std::shared_ptr<CLVGraphic> &candidate = *it;
        // Graphics that can't take the connection are passed over and don't end the search, so a
        // suitable graphic beneath one of them can still be found.
        if (candidate.get() == this || !connectionAllowedToGraphic(*candidate)
            || candidate->maxConnectionsForConnectorSpec(connectorSpec()) == 0)
            continue;
        std::optional<BezierPath> drawn;
        if (PathRole *outline = candidate->role<PathRole>())
            drawn = outline->bezPathForDrawing();
        const BezierPath outline = drawn ? *drawn : BezierPath::withRect(candidate->hiddenBounds());
        // The inside of the outline counts whatever the graphic's own hit test says about it; that
        // test then adds the points just outside, within the tolerance.
        if (clvPathContainsPoint(outline, point) || candidate->graphicHitPoint(point, distance))
            return candidate;
    }
    return nullptr;
}

std::unique_ptr<CLVMouseTrail> CLVCenterDimension::firstPointBez(Point point)
{
    // The report dimension goes first because it places the points and may attach end 0 by
    // snapping; such an attachment is kept by the check below.
    std::unique_ptr<CLVMouseTrail> trail = CLVReportDimension::firstPointBez(point);
    if (connectionTarget().isAttachedAtSpot(0))
        return trail;
    if (const std::shared_ptr<CLVGraphic> target = centredGraphicUnderPoint(point); target && attachCenterToGraphic(*target)) {
        // The hinge starts where the attached end went, as the report dimension's does.
        Point toStart = pointForPathIndex(0) - pointForPathIndex(1);
        // Shifts the hinge by the difference between the two points: with the start at (50,50) and
        // the hinge at (70,50) the shift is (-20,0), and the two coincide. CLVPath's version is
        // named outright, which bypasses any override of movePointAtIndex.
        CLVPath::movePointAtIndex(1, &toStart, 0);
        didChange();
    }
    return trail;
}

// The threshold is higher than the 0.35 used for drawing. With a mark length of 20, a knob dropped
// 14 out sets 0 and springs back to 7, while one dropped 16 out sets 16.
void CLVCenterDimension::setFaintLineStandoffFromKnobPoint(Point knob)
{
    const double distance = distanceBetweenPoints(knob, measuredStart());
    setFaintLineStandoff(distance < kFaintKnobShare * centerMarkLength() ? 0 : distance);
}

// --- measuring ------------------------------------------------------------------------------------

bool CLVCenterDimension::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportAuto || kind == kReportCenter || kind == kReportPair;
}

// --- drawing --------------------------------------------------------------------------------------

BezierPath CLVCenterDimension::reportLeaderPath()
{
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry || !geometry->pointsIn)
        return CLVReportDimension::reportLeaderPath();
    BezierPath leader;
    // The leader bends at the hinge: tip beyond the outline, hinge, then arm tip. The tip is
    // worked out as in standoffKnobPoint(), so that knob stays on the leader's start.
    leader.moveTo(tipPointForGraphicCenter(geometry->center, measuredEnd(), geometry->outline, nullptr));
    leader.lineTo(measuredEnd());
    leader.lineTo(armTipPoint());
    return leader;
}

// Drawing and the arrow bounds both take their minimum from here, so the bounds fit the lines as
// drawn.
double CLVCenterDimension::leastLineWidth() const
{
    return graphicController() ? graphicController()->minLineWidth() : kCenterNoWindowMinLineWidth;
}

void CLVCenterDimension::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // Drawn before the checks below, so a dimension without a target still shows its leader and
    // text; the cross goes on top.
    CLVReportDimension::drawWithRect(rect, colorModification, renderTarget);
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    GraphicsContext *context = GraphicsContext::current();
    const std::shared_ptr<const CLVGraphicStyle> style = modifiedStyle(*this, colorModification);
    if (!geometry || !context || !style || !style->lineColor())
        return;
    const Color line = *style->lineColor();
    // The cross stands on the target's centre as it is now, not on the path's start point.
    BezierPath mark = centerMarkAtPoint(geometry->center);
    style->applyStyleToBezier(mark, leastLineWidth());
    context->setStrokeColor(graphicsColorFromColor(line));
    context->strokePath(mark);
    if (const std::optional<std::pair<Point, Point>> faint = faintLine()) {
        BezierPath stroke = centerSegment(faint->first, faint->second);
        style->applyStyleToBezier(stroke, leastLineWidth());
        // The share multiplies the colour's own opacity, so a line at 0.8 gets a faint line at
        // 0.2.
        context->setStrokeColor(graphicsColorFromColor(line.withAlpha(line.alpha * kCenterFaintAlpha)));
        context->strokePath(stroke);
    }
}

Rect CLVCenterDimension::generateVisibleBounds()
{
    Rect bounds = CLVReportDimension::generateVisibleBounds();
    if (path().elementCount() < 2)
        return bounds;
    const double c = centerMarkLength();
    const Point start = measuredStart();
    // Reaches the mark length to every side of the start: a length of 10 at (100,100) gives a 20
    // by 20 square from (90,90).
    const Rect square{{start.x - c, start.y - c}, {2 * c, 2 * c}};
    bounds = unionRectWithLines(bounds, square);
    if (const std::optional<CenterDimensionGeometry> geometry = centerGeometry()) {
        // The cross is drawn at the target's centre, which need not equal the path's start, so
        // that place gets its own square.
        bounds = unionRectWithLines(bounds, Rect{{geometry->center.x - c, geometry->center.y - c}, {2 * c, 2 * c}});
        if (geometry->pointsIn)
            bounds = unionRectWithLines(bounds, Rect{geometry->intersect, {0, 0}});
    }
    // The negative inset grows the rect, since a stroke spreads half its width to either side: a
    // width of 4 adds 2 all round.
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle(); style && style->lineWidth() > 0)
        bounds = rectInset(bounds, -style->lineWidth() / 2, -style->lineWidth() / 2);
    setVisibleBounds(bounds);
    return bounds;
}

Rect CLVCenterDimension::generateSelectedBounds()
{
    Rect bounds = CLVReportDimension::generateSelectedBounds();
    // The diameter dimension answers false here, so its selected bounds stay those of the report
    // dimension.
    if (offersCenterKnobs()) {
        for (const Index knob : {kCenterMarkKnob, kFaintLineKnob})
            bounds = rectUnion(bounds, handleHitRectAtPoint(pointForCenterDimensionKnob(knob)));
    }
    // The enlarged rect has to be stored as well as returned, because graphicHitPoint() and the
    // diameter's version of it discard points outside selectedBounds().
    setSelectedBounds(bounds);
    return bounds;
}

bool CLVCenterDimension::graphicHitPoint(Point point, double tolerance)
{
    if (CLVReportDimension::graphicHitPoint(point, tolerance))
        return true;
    // A cheap rejection before faintLine(), which rebuilds the target's outline and intersects it.
    if (!rectContainsPoint(selectedBounds(), point))
        return false;
    const std::optional<std::pair<Point, Point>> faint = faintLine();
    return faint && nearPath(centerSegment(faint->first, faint->second), point, reportHitDistance(tolerance));
}

// --- knobs ----------------------------------------------------------------------------------------

Point CLVCenterDimension::pointForCenterDimensionKnob(Index knob)
{
    switch (knob) {
    case kCenterMarkKnob: return centerMarkSizePoint();
    case kFaintLineKnob: return faintLineStandoffKnobPoint();
    default: return kZeroPoint;
    }
}

Point CLVCenterDimension::pointForKnob(Index knob)
{
    // Relies on the report dimension's knobs being numbered no higher than kReportArmKnob; numbers
    // above it go to this class's lookup, which gives the zero point for unknown ones.
    if (knob > kReportArmKnob)
        return pointForCenterDimensionKnob(knob);
    return CLVReportDimension::pointForKnob(knob);
}

Point CLVCenterDimension::cursorPointForKnob(Index knob)
{
    if (knob > kReportArmKnob)
        return pointForCenterDimensionKnob(knob);
    return CLVReportDimension::cursorPointForKnob(knob);
}

Index CLVCenterDimension::knobUnderPoint(Point point)
{
    // The report dimension's knobs win where handles overlap, and 0 means no knob was hit.
    if (const Index found = CLVReportDimension::knobUnderPoint(point); found != 0)
        return found;
    if (!offersCenterKnobs())
        return 0;
    for (const Index knob : {kCenterMarkKnob, kFaintLineKnob}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForCenterDimensionKnob(knob)), point))
            return knob;
    }
    return 0;
}

Index CLVCenterDimension::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kCenterMarkKnob && knob != kFaintLineKnob)
        return CLVReportDimension::resizeByMovingKnob(knob, vector, modifierFlags);
    // Taken before the setters run, so the movement that really took place can be measured
    // afterwards.
    const Point before = pointForCenterDimensionKnob(knob);
    const Point wanted = before + vector;
    if (knob == kCenterMarkKnob) {
        setInspecting(kInspectingLength);
        setCenterMarkSizeFromKnobPoint(wanted);
    } else {
        setFaintLineStandoffFromKnobPoint(wanted);
        setInspecting(kInspectingGap);
    }
    didChange();
    // Hands back the distance the knob moved, not the one asked for. With a mark length of 20 and
    // a standoff of 20, dragging the faint line knob 6 inwards sets the standoff to 0, the knob
    // lands at 7, and the vector reports 13.
    vector = pointForCenterDimensionKnob(knob) - before;
    return knob;
}

void CLVCenterDimension::drawHandlesInView(GraphicViewHost *view)
{
    CLVReportDimension::drawHandlesInView(view);
    // The two extra handles are left out while end 0 names no target, since there is then no
    // centre to adjust a mark around.
    if (!offersCenterKnobs() || matchedGroupNested() || connectionTarget().targetGraphicTagStringForSpot(0).isEmpty())
        return;
    drawHandleAtPoint(pointForCenterDimensionKnob(kCenterMarkKnob), view, reportHandleColor());
    // A fixed colour of its own tells this handle from the report dimension's.
    drawHandleAtPoint(pointForCenterDimensionKnob(kFaintLineKnob), view, GraphicsColor{0, 1, 0, 1});
}

// --- archive --------------------------------------------------------------------------------------

PlistDictionary CLVCenterDimension::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVReportDimension::propertyListWith(writing);
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry)
        return propertyList;
    // Formats the points with the digits of this writing, so they match its precision.
    const auto point = [&writing](Point p) { return PlistValue::string(compactPointString(writing.digits, p)); };
    propertyList.insert(QString::fromLatin1(kCenterPointKey), point(geometry->center));
    // Otherwise the intersect value is merely the centre again, so neither it nor the hinge is
    // written.
    if (geometry->pointsIn) {
        propertyList.insert(QString::fromLatin1(kHingePointKey), point(measuredEnd()));
        propertyList.insert(QString::fromLatin1(kIntersectPointKey), point(geometry->intersect));
    }
    return propertyList;
}

// Matches reportLeaderPath(), which turns at the hinge in just this case.
bool CLVCenterDimension::svgDimensionPointerBent()
{
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    return geometry && geometry->pointsIn;
}

// --- the diameter dimension -----------------------------------------------------------------------

CLVDiameterDimension::CLVDiameterDimension()
{
    startAsDiameter(*this);
}

CLVDiameterDimension::CLVDiameterDimension(const CLVGraphic &source) : CLVCenterDimension(source)
{
    startAsDiameter(*this);
}

const CLVGraphicClass &CLVDiameterDimension::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVDiameterDimensionClassName,
        .superclass = &CLVCenterDimension::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVDiameterDimension>,
        .menuNameKey = "Diameter Dimension",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVDiameterDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVDiameterDimension::graphicClass() const
{
    return staticGraphicClass();
}

// Replaces the centre dimension's list without consulting it, so Center and the pair report are
// refused here.
bool CLVDiameterDimension::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportAuto || kind == kReportDiameter;
}

std::optional<std::pair<Point, Point>> CLVDiameterDimension::diameterLine()
{
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry || !geometry->pointsIn)
        return std::nullopt;
    // For a circle of radius 50 around (0,0) with the hinge at (100,0) this runs from (50,0) to
    // (-50,0). On other outlines it is the chord through the centre in the hinge's direction, and
    // it ends at the centre if no far crossing is found.
    return std::pair{geometry->intersect, oppositePointForGraphicCenter(geometry->center, measuredEnd(), geometry->outline)};
}

std::shared_ptr<const CLVArrow> CLVDiameterDimension::bothEndsArrow() const
{
    const std::shared_ptr<const CLVArrow> &own = arrow();
    if (!own)
        return nullptr;
    // Works on a copy, so the graphic's own arrow, which the leader uses, keeps its settings.
    CLVMutableArrow both(*own);
    both.setArrowAtFrontEnd(true);
    both.setArrowAtBackEnd(true);
    return std::make_shared<const CLVArrow>(both);
}

void CLVDiameterDimension::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // The report dimension's drawing: no centre mark, no faint line.
    CLVReportDimension::drawWithRect(rect, colorModification, renderTarget);
    const std::optional<std::pair<Point, Point>> across = diameterLine();
    GraphicsContext *context = GraphicsContext::current();
    const std::shared_ptr<const CLVGraphicStyle> style = modifiedStyle(*this, colorModification);
    if (!across || !context || !style || !style->lineColor())
        return;
    BezierPath line = centerSegment(across->first, across->second);
    style->applyStyleToBezier(line, leastLineWidth());
    context->setStrokeColor(graphicsColorFromColor(*style->lineColor()));
    context->strokePath(line);
    if (const std::shared_ptr<const CLVArrow> heads = bothEndsArrow(); heads && heads->arrowWillDraw())
        arrowDecorationsOf(documentServices()).drawArrowsForPath(*heads, line, *style, colorModification, leastLineWidth(), 1.0);
}

Rect CLVDiameterDimension::generateVisibleBounds()
{
    // Already takes in the near crossing, so only the far end and the arrowheads remain to be
    // added. The squares for the cross are included too, although this kind draws none.
    Rect bounds = CLVCenterDimension::generateVisibleBounds();
    if (const std::optional<std::pair<Point, Point>> across = diameterLine()) {
        bounds = unionRectWithLines(bounds, Rect{across->second, {0, 0}});
        const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
        const std::shared_ptr<const CLVArrow> heads = bothEndsArrow();
        if (style && heads && heads->arrowWillDraw()) {
            const BezierPath line = centerSegment(across->first, across->second);
            // Uses the same arrow, style and minimum width as drawWithRect(), so that the heads
            // drawn there fall within the bounds.
            if (const std::optional<Rect> ends = arrowDecorationsOf(documentServices()).arrowBoundsForPath(*heads, line, *style, leastLineWidth()))
                bounds = unionRectWithLines(bounds, *ends);
        }
    }
    setVisibleBounds(bounds);
    return bounds;
}

bool CLVDiameterDimension::graphicHitPoint(Point point, double tolerance)
{
    if (CLVCenterDimension::graphicHitPoint(point, tolerance))
        return true;
    const std::optional<CenterDimensionGeometry> geometry = centerGeometry();
    if (!geometry || !geometry->pointsIn || !rectContainsPoint(selectedBounds(), point))
        return false;
    const Point opposite = oppositePointForGraphicCenter(geometry->center, measuredEnd(), geometry->outline);
    // Only the half from the centre to the far side is tested, because the centre dimension's test
    // has already tried the near side through faintLine().
    return nearPath(centerSegment(geometry->center, opposite), point, reportHitDistance(tolerance));
}

} // namespace velloran
