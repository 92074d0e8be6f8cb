/*
 * Draws, edits and measures a leader that runs from near a measured point to a hinge and on into a
 * horizontal arm carrying the text. Path element 0 is the measured end, which can hang on another
 * graphic, and element 1 is the hinge; the standoff and arm length in the annotation complete the
 * shape. Reports are forwarded to the graphic at spot 0 and fall back to the point's own position.
 * Knob drags go through resizeByMovingKnob, which stores the new length, tells the palette and
 * then calls didChange. Drawing, text placement, bounds and hit tests work from the same three
 * leader points.
 */
#include "model/dimensiongraphics/CLVReportDimension.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVMouseTrail.h"
#include "geometry/PathQueries.h"
#include "model/hosts/DocumentServices.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/ContentMetrics.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/CLVDimensionAnnotation.h"

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

// The standoff knob stands this many half handle widths beyond the leader's start.
constexpr double kReportKnobAdderHalfHandles = 4;
// The standoff never reaches P1: at most this share of the distance to it.
constexpr double kReportStandoffShare = 0.9;
constexpr double kReportAnnotationPosition = 100;

// The settings every report dimension starts with: the report lengths in use, Auto, the arrow
// pointing only at the measured graphic, the text in a box at the arm's end.
void startAsReport(CLVDimensionAnnotation *dimension)
{
    if (!dimension)
        return;
    dimension->setDimensionVariablesInUse(dimension->dimensionVariablesInUse() | kDimensionVariablesReport);
    dimension->setDimensionReport(kReportAuto);
    // The arrow is shared and constant, so the change is made on a mutable copy and set as a new
    // arrow; other holders of the old one keep theirs. An arrow without a back end is left as it
    // is.
    if (const std::shared_ptr<const CLVArrow> &arrow = dimension->dimensionArrow(); arrow && arrow->arrowAtBackEnd()) {
        CLVMutableArrow front(*arrow);
        front.setArrowAtBackEnd(false);
        dimension->setDimensionArrow(std::make_shared<const CLVArrow>(front));
    }
    dimension->setAnnotatePosition(kReportAnnotationPosition);
    dimension->setAnnotationFormat(kAnnotationFormatTextBox);
}

} // namespace

CLVReportDimension::CLVReportDimension()
{
    startAsReport(dimension());
}

CLVReportDimension::CLVReportDimension(const CLVGraphic &source) : CLVAutoConnector(source)
{
    // Running this after the base has copied the source means a report made from another graphic
    // still begins with the report settings, whatever its source had.
    startAsReport(dimension());
}

const CLVGraphicClass &CLVReportDimension::staticGraphicClass()
{
    // The lambdas call staticGraphicClass only when used, after this static is complete. The class
    // hangs by one end: the measured point attaches and the hinge carries the text.
    static const CLVGraphicClass graphicClass{
        .name = kCLVReportDimensionClassName,
        .superclass = &CLVAutoConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVReportDimension>,
        .menuNameKey = "Report Information",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVReportDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
        .hangsByOneEnd = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVReportDimension::graphicClass() const
{
    return staticGraphicClass();
}

// --- values ---------------------------------------------------------------------------------------

double CLVReportDimension::reportStandoff() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->reportStandoff() : 0;
}

// The value is stored without limits and without announcing a change. The knob path clamps in
// setReportStandoffFromKnobPoint and calls didChange in resizeByMovingKnob; another caller has to
// see to both.
void CLVReportDimension::setReportStandoff(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setReportStandoff(value);
}

double CLVReportDimension::reportArmLength() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->reportArmLength() : 0;
}

void CLVReportDimension::setReportArmLength(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setReportArmLength(value);
}

// --- points ---------------------------------------------------------------------------------------

Point CLVReportDimension::reportDirection() const
{
    // A unit vector from the measured point towards the hinge, so multiplying it by a length moves
    // exactly that far along the leader.
    const double theta = angleBetweenPoints(measuredStart(), measuredEnd());
    return {std::cos(theta), std::sin(theta)};
}

Point CLVReportDimension::standoffTipPoint() const
{
    return measuredStart() + reportDirection() * reportStandoff();
}

// Keeps the standoff knob clear of the measured point's own handle even when the standoff is 0.
// With a half handle width of 3 it adds 12, so a standoff of 10 puts the knob 22 along the leader.
double CLVReportDimension::standoffKnobAdder() const
{
    const double half = graphicController() ? graphicController()->graphicHalfHandleWidth() : halfHandleWidth();
    return kReportKnobAdderHalfHandles * half;
}

Point CLVReportDimension::standoffKnobPoint()
{
    return measuredStart() + reportDirection() * (reportStandoff() + standoffKnobAdder());
}

// The arm is horizontal whatever the leader's slope, and its length is signed: with the hinge at x
// = 100, a length of 40 ends at 140 and one of -30 at 70.
Point CLVReportDimension::armTipPoint() const
{
    const Point hinge = measuredEnd();
    return {hinge.x + reportArmLength(), hinge.y};
}

// The cap applies to the knob as well as to the standoff. With the ends 100 apart and an allowance
// of 12 it is 78, which puts the knob at 90, still short of the hinge; ends 10 apart would give
// -3, so it becomes 0.
double CLVReportDimension::maxStandoffReportDimension() const
{
    // With the ends closer than the knob's allowance the cap would be negative and put the
    // leader's start behind P0.
    return std::max(0.0, kReportStandoffShare * distanceBetweenPoints(measuredStart(), measuredEnd()) - standoffKnobAdder());
}

// Takes off the allowance that standoffKnobPoint adds, so a knob that is not moved gives back the
// standoff it had. With an allowance of 12 and a cap of 78, a knob 50 away sets 38, one 5 away
// sets 0 and one 95 away sets 78.
void CLVReportDimension::setReportStandoffFromKnobPoint(Point knob)
{
    const double wanted = distanceBetweenPoints(knob, measuredStart()) - standoffKnobAdder();
    setReportStandoff(wanted < 0 ? 0 : std::min(wanted, maxStandoffReportDimension()));
}

// Only the horizontal distance counts, and its sign is kept, so dragging the knob across the hinge
// turns the arm to the other side.
void CLVReportDimension::setReportArmFromKnobPoint(Point knob)
{
    setReportArmLength(knob.x - measuredEnd().x);
}

// --- measuring ------------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVReportDimension::measuredTarget() const
{
    // An index of -1 means the spot is on no connection point; the report is then treated as free
    // even if a graphic could be found for the spot.
    if (connectionTarget().targetIndexForSpot(0) == -1)
        return nullptr;
    return connectionTarget().targetGraphicOForSpot(0);
}

bool CLVReportDimension::supportsDimensionReport(std::int32_t kind)
{
    // The test against this object keeps a report from forwarding the question to itself. Without
    // a target only Auto and Free can be answered, the same kinds that dimensionReport accepts.
    if (const std::shared_ptr<CLVGraphic> target = measuredTarget(); target && target.get() != this)
        return graphicSupportsDimensionReport(*target, kind);
    return kind == kReportAuto || kind == kReportFree;
}

std::optional<std::vector<CLVReportInfo>> CLVReportDimension::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    // The target is asked with the connection index that spot 0 holds and with this connector's
    // own spec, since the caller's index and spec do not describe that attachment.
    if (const std::shared_ptr<CLVGraphic> target = measuredTarget(); target && target.get() != this)
        return graphicDimensionReport(*target, kind, connectionTarget().targetIndexForSpot(0), &connectorSpec());
    if (kind != kReportAuto && kind != kReportFree)
        return std::nullopt;
    // In canvas coordinates, as every graphic's position reports are: the formatter converts
    // positions through the layer's scale once.
    const Point start = measuredStart();
    return std::vector{CLVReportInfo::reportWithXFree(start.x), CLVReportInfo::reportWithYFree(start.y)};
}

// Attaches spot 0 alone and leaves the hinge's spot untouched. It returns false, changing nothing,
// when the target is this report, is not allowed, or offers no connection point.
bool CLVReportDimension::attachMeasuredEndToGraphic(CLVGraphic &target)
{
    if (&target == this || !connectionAllowedToGraphic(target))
        return false;
    const Point start = measuredStart();
    Index index = -1;
    double nearest = 0;
    const Index count = target.maxConnectionsForConnectorSpec(connectorSpec());
    for (Index candidate = 0; candidate < count; ++candidate) {
        const double distance = distanceBetweenPoints(start, target.pointForConnectionIndex(candidate, connectorSpec()));
        // A tie goes to the lower index because a later candidate has to be strictly nearer; the
        // test for a negative index lets the first one in whatever its distance.
        if (index < 0 || distance < nearest) {
            index = candidate;
            nearest = distance;
        }
    }
    if (index < 0)
        return false;
    attachSpot(0, target, index);
    snapConnectorEnds();
    return true;
}

// --- drawing --------------------------------------------------------------------------------------

BezierPath CLVReportDimension::reportLeaderPath()
{
    BezierPath leader;
    // With fewer than two elements there is no hinge to lead to, so the path is returned as it
    // stands. Otherwise the three points must match bezPathForAnnotation, or the text would sit
    // away from the arm that is drawn.
    if (path().elementCount() < 2)
        return path();
    leader.moveTo(standoffTipPoint());
    leader.lineTo(measuredEnd());
    leader.lineTo(armTipPoint());
    return leader;
}

BezierPath CLVReportDimension::bezPathForAnnotation() const
{
    if (path().elementCount() < 2)
        return path();
    BezierPath leader;
    leader.moveTo(standoffTipPoint());
    leader.lineTo(measuredEnd());
    leader.lineTo(armTipPoint());
    return leader;
}

Rect CLVReportDimension::generateVisibleBounds()
{
    Rect bounds = CLVAutoConnector::generateVisibleBounds();
    if (path().elementCount() < 2)
        return bounds;
    // The arm tip and, with a large standoff, the leader's start depend on annotation values that
    // the path does not contain, so the points are added one by one.
    for (const Point point : {standoffTipPoint(), measuredEnd(), armTipPoint()})
        bounds = unionRectWithLines(bounds, Rect{point, {0, 0}});
    // Half the stroke lies outside the points, so a line width of 2 adds 1 on each side.
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle(); style && style->lineWidth() > 0)
        bounds = rectInset(bounds, -style->lineWidth() / 2, -style->lineWidth() / 2);
    setVisibleBounds(bounds);
    return bounds;
}

// The hit rectangles of both knobs have to be inside these bounds, because graphicHitPoint rejects
// a point outside them before it tries the knobs. A knob beyond the leader could otherwise not be
// picked through it.
Rect CLVReportDimension::generateSelectedBounds()
{
    Rect bounds = CLVAutoConnector::generateSelectedBounds();
    for (const Index knob : {kReportStandoffKnob, kReportArmKnob})
        bounds = rectUnion(bounds, handleHitRectAtPoint(pointForReportDimensionKnob(knob)));
    setSelectedBounds(bounds);
    return bounds;
}

double CLVReportDimension::reportHitDistance(double tolerance) const
{
    return graphicController() ? graphicController()->graphicHitDistance() : tolerance;
}

bool CLVReportDimension::nearPath(const BezierPath &path, Point point, double distance)
{
    // The element count is tested first, so the distance is never asked of a path without a
    // segment. A point exactly at the given distance counts as a miss.
    return path.elementCount() >= 2 && minimumDistanceToPoint(path, point, scratchSegment()) < distance;
}

bool CLVReportDimension::inText(Point point, double distance)
{
    CLVAnnotation *own = annotation();
    if (!own || !own->annotationInUse())
        return false;
    const Rect text = own->annotationBoundsForPath(*this);
    // The empty test has to come before the inset: growing an empty rectangle by the hit distance
    // would give it an area and make text that is not there answer to clicks.
    return !text.isEmpty() && rectContainsPoint(rectInset(text, -distance, -distance), point);
}

// The bounds serve as a quick rejection before the costlier tests. After that the leader, the text
// and the knobs each suffice alone; a knob result of 0 means none was hit.
bool CLVReportDimension::graphicHitPoint(Point point, double tolerance)
{
    if (!rectContainsPoint(selectedBounds(), point))
        return false;
    const double distance = reportHitDistance(tolerance);
    return nearPath(reportLeaderPath(), point, distance) || inText(point, distance) || knobUnderPoint(point) != 0;
}

// --- ends -----------------------------------------------------------------------------------------

bool CLVReportDimension::moveConnectionAppliesAtIndex(Index index) const
{
    // Only the measured end takes part in moving connections, and only once the path has a point;
    // the hinge at index 1 never does.
    return path().elementCount() > 0 && index == 0;
}

std::unique_ptr<CLVMouseTrail> CLVReportDimension::firstPointBez(Point point)
{
    // Both elements start at the clicked point, so the path has a measured end and a hinge before
    // anything is moved.
    bezPath().moveTo(point);
    bezPath().lineTo(point);
    Point stay{};
    // The zero vector is meant for the effects of a move, not for a shift: the measured end may
    // settle on a graphic here and so leave the clicked point.
    movePointAtIndex(0, &stay, 0);
    // The hinge starts where the attached end went.
    Point toStart = pointForPathIndex(0) - pointForPathIndex(1);
    // Calling the CLVPath version by name moves the hinge as a plain path point, without the
    // overrides further down. If the measured end went from (10, 10) to (12, 9), the hinge moves
    // by (2, -1) and the two coincide again.
    CLVPath::movePointAtIndex(1, &toStart, 0);
    didChange();
    return std::make_unique<CLVMouseTrail>();
}

GraphicsColor CLVReportDimension::reportHandleColor() const
{
    return documentServices().theme.color(kThemeVirtualHandleColor, windowIsMain());
}

GraphicsColor CLVReportDimension::graphicHandleColorForIndex(Index index) const
{
    const Index last = lastPointIndex();
    // An unattached end gets the same colour as the report's own knobs, while attached ends and
    // other points keep the base's. The last point index stands for spot 1, whatever its number in
    // the path.
    if ((index == 0 || index == last) && !connectionTarget().isAttachedAtSpot(index == 0 ? 0 : 1))
        return reportHandleColor();
    return CLVAutoConnector::graphicHandleColorForIndex(index);
}

// --- knobs ----------------------------------------------------------------------------------------

void CLVReportDimension::setInspecting(std::int32_t value)
{
    inspecting_ = value;
    // Comparing addresses asks for exactly this class, which works because staticGraphicClass
    // returns one object. A derived kind has its own class object and posts the centre mark
    // variables instead; a kind-of test would not tell them apart.
    const bool report = &graphicClass() == &staticGraphicClass();
    postDimensionInspectingChange(*this, report ? kDimensionVariablesReport : kDimensionVariablesCenterMark, value);
}

Point CLVReportDimension::pointForReportDimensionKnob(Index knob)
{
    switch (knob) {
    case kReportStandoffKnob: return standoffKnobPoint();
    case kReportArmKnob: return armTipPoint();
    default: return kZeroPoint;
    }
}

Point CLVReportDimension::pointForKnob(Index knob)
{
    // Numbers above 8 that are neither of the two report knobs give the zero point, so the base is
    // never asked for them.
    if (knob > 8)
        return pointForReportDimensionKnob(knob);
    return CLVAutoConnector::pointForKnob(knob);
}

Point CLVReportDimension::cursorPointForKnob(Index knob)
{
    if (knob == kReportStandoffKnob || knob == kReportArmKnob)
        return pointForReportDimensionKnob(knob);
    // This goes to CLVBezier directly and so bypasses what CLVAutoConnector does for a knob, as
    // well as the cut-off above 8 in pointForKnob.
    return CLVBezier::pointForKnob(knob);
}

Index CLVReportDimension::knobUnderPoint(Point point)
{
    // The base's knobs win where they overlap the report's, so an end of the path stays within
    // reach when the arm is short and its tip lies on the hinge.
    if (const Index base = CLVAutoConnector::knobUnderPoint(point); base != 0)
        return base;
    for (const Index knob : {kReportStandoffKnob, kReportArmKnob}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForReportDimensionKnob(knob)), point))
            return knob;
    }
    return 0;
}

Index CLVReportDimension::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kReportStandoffKnob && knob != kReportArmKnob)
        return CLVAutoConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = pointForReportDimensionKnob(knob);
    // The vector is replaced at the end by the move the knob really made. Dragging the arm tip by
    // (10, 7) lengthens the arm by 10 and reports (10, 0), since the arm stays level; a standoff
    // drag is likewise cut to its direction and limits.
    const Point wanted = before + vector;
    if (knob == kReportStandoffKnob) {
        setReportStandoffFromKnobPoint(wanted);
        setInspecting(kInspectingStandoff);
    } else {
        setReportArmFromKnobPoint(wanted);
        // The arm has no palette value of its own among those used here and is posted under the
        // extension value.
        setInspecting(kInspectingExtension);
    }
    didChange();
    vector = pointForReportDimensionKnob(knob) - before;
    return knob;
}

void CLVReportDimension::drawHandlesInView(GraphicViewHost *view)
{
    CLVAutoConnector::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = reportHandleColor();
    for (const Index knob : {kReportStandoffKnob, kReportArmKnob})
        drawHandleAtPoint(pointForReportDimensionKnob(knob), view, color);
}

Point CLVReportDimension::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // The measured point and the hinge are checked against the path's length first, so an
    // unfinished path offers the zero point for a missing element; index 2 is the start of the
    // drawn leader, not its knob.
    switch (index) {
    case 0: return path().elementCount() > 0 ? measuredStart() : kZeroPoint;
    case 1: return path().elementCount() > 1 ? measuredEnd() : kZeroPoint;
    case 2: return standoffTipPoint();
    default: return kZeroPoint;
    }
}

} // namespace velloran
