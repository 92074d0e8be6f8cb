/*
 * Works out an angle dimension from its two path points, the graphic under the centre and four
 * stored settings. The reference line gives the start angle, the line from centre to tip gives the
 * end angle, and the arc between them is rebuilt whenever drawing, bounds, guide points or SVG
 * output ask for it. Dragging one of the three extra knobs changes a setting, never the geometry
 * directly, and the next query follows. bezPathForDrawing and drawWithRect also leave a record of
 * what they did, which the archive methods store, so what is saved reflects the latest such call.
 */
#include "model/dimensiongraphics/CLVAngleDimension.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "geometry/PathSampling.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velloran {
namespace {

// These strings are the keys in the property list, shared by writing and loading. If one changes,
// values stored under the old key are no longer found and the field keeps what it had.
constexpr char kClockwiseSpinnerAngleKey[] = "ClockwiseSpinnerAngle";
constexpr char kArcRadiusFractionKey[] = "ArcRadiusFraction";
constexpr char kAttachSpinnerAngleKey[] = "AttachSpinnerAngle";
constexpr char kAttachSpinnerRadiusFractionKey[] = "AttachSpinnerRadiusFraction";
constexpr char kShouldDrawReferencePathKey[] = "ShouldDrawReferencePath";
constexpr char kShouldDrawAttachPathKey[] = "ShouldDrawAttachPath";
constexpr char kStartAngleKey[] = "StartAngle";
constexpr char kEndAngleKey[] = "EndAngle";

// Below this distance from centre to tip the knobs leave the shares as they are.
constexpr double kAngleLeastReferenceDistance = 0.0001;
// Directions closer than this (in degrees) leave no room for the text in the arc.
constexpr double kAngleLeastGapDegrees = 2;
constexpr double kAngleSpinnerHalfHandles = 6;
// Without a window the lines are drawn at least this wide.
constexpr double kAngleNoWindowMinLineWidth = 0.5;
// The knob track lines, as a share of the half handle width.
constexpr double kAngleTrackWidthShare = 0.4;
constexpr GraphicsColor kAngleTrackColor{192.0 / 255, 108.0 / 255, 41.0 / 255, 1};
constexpr GraphicsColor kAngleHandleColor{1, 168.0 / 255, 116.0 / 255, 1};

// Direction is in radians, measured from the x axis: from {10, 10}, distance 5 and direction pi/2
// lead to {10, 15}.
Point angleOffset(Point from, double distance, double direction)
{
    return {from.x + distance * std::cos(direction), from.y + distance * std::sin(direction)};
}

BezierPath angleSegment(Point from, Point to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// The smaller turn between two directions, in [0, pi].
double angleApart(double a, double b)
{
    return std::fabs(signedAngle(angleDifference(a, b)));
}

// Fallback for an outline that cannot be divided into connection points. An empty path gives
// kZeroPoint, since there is no element 0 to ask.
Point firstPathPoint(const BezierPath &path)
{
    if (path.elementCount() == 0)
        return kZeroPoint;
    const std::span<const Point> points = path.elementPoints(0);
    return points.empty() ? kZeroPoint : points.back();
}

// A graphic without a PathRole yields no path, which startPathIsCurved then treats as not curved.
std::optional<BezierPath> drawingPathOf(CLVGraphic &graphic)
{
    PathRole *path = graphic.role<PathRole>();
    return path ? path->bezPathForDrawing() : std::nullopt;
}

void writeAngleNumber(PlistDictionary &propertyList, const char *key, int digits, double value)
{
    propertyList.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(digits, value)));
}

void writeAngleFlag(PlistDictionary &propertyList, const char *key, bool flag)
{
    propertyList.insert(QString::fromLatin1(key), PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")));
}

void readAngleNumber(const PlistDictionary &propertyList, const char *key, double &field)
{
    if (const std::optional<double> value = finiteStoredNumber(propertyList, key))
        field = *value;
}

// An absent key leaves the field alone, but a value that is present and does not read exactly
// "YES" sets it to false.
void readAngleFlag(const PlistDictionary &propertyList, const char *key, bool &field)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (!value.isNone())
        field = value.toString() == QStringLiteral("YES");
}

} // namespace

const CLVGraphicClass &CLVAngleDimension::staticGraphicClass()
{
    // The function-local static is built on the first call and keeps one address, which matters
    // because connectionAllowedToGraphic compares classes by address. The makeDefault lambda may
    // call staticGraphicClass() because it runs later; calling it while the initializer runs would
    // re-enter the initialization.
    static const CLVGraphicClass graphicClass{
        .name = kCLVAngleDimensionClassName,
        .superclass = &CLVAutoConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVAngleDimension>,
        .menuNameKey = "Angle Dimension",
        .makeDefault = [](const Rect &bounds) { return defaultConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVAngleDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVAngleDimension::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVAngleDimension::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVAutoConnector::copyWithZone();
    // The base class makes the copy, and the cast confirms its kind before the settings are
    // written. A new user setting has to be added to this list as well as to the archive methods.
    if (auto *angle = graphicOfKind<CLVAngleDimension>(copy.get())) {
        angle->clockwiseSpinnerAngle_ = clockwiseSpinnerAngle_;
        angle->arcRadiusFraction_ = arcRadiusFraction_;
        angle->attachSpinnerAngle_ = attachSpinnerAngle_;
        angle->attachSpinnerRadiusFraction_ = attachSpinnerRadiusFraction_;
    }
    return copy;
}

// --- geometry -------------------------------------------------------------------------------------

double CLVAngleDimension::referenceDistanceAngleDimension() const
{
    // This distance is the unit for the arc radius and the attach spinner's distance, so both
    // scale when the tip moves. With the tip 200 away, the default shares 0.75 and 0.25 give an
    // arc radius of 150 and a spinner 50 from the centre.
    return pointDistance(centerAngleDimension(), tipAngleDimension());
}

double CLVAngleDimension::spinnerLength() const
{
    // Measured in handle widths rather than as a share of the centre-to-tip distance, so the
    // clockwise spinner keeps its distance from the arc knob however long the dimension is.
    return kAngleSpinnerHalfHandles * halfHandleWidth();
}

double CLVAngleDimension::endAngleDimension() const
{
    return angleBetweenPoints(centerAngleDimension(), tipAngleDimension());
}

double CLVAngleDimension::startAngleDimension() const
{
    // Taken along the reference line rather than from the centre, because on a curved outline that
    // line starts beyond the centre. It still passes through the centre, so the direction is the
    // tangent's.
    return angleBetweenPoints(angleReferenceStartPoint(), angleReferenceEndPoint());
}

double CLVAngleDimension::angleAngleDimension() const
{
    // Normalizing handles a turn that passes zero: a start of 350 degrees and an end of 20 differ
    // by -330, which becomes 30.
    return normalizeAngle(endAngleDimension() - startAngleDimension());
}

std::shared_ptr<CLVGraphic> CLVAngleDimension::startAttachGraphic() const
{
    return connectionTarget().targetGraphicOForSpot(0);
}

std::shared_ptr<CLVGraphic> CLVAngleDimension::endAttachGraphic() const
{
    return connectionTarget().targetGraphicOForSpot(1);
}

bool CLVAngleDimension::startAttachedToVertex() const
{
    // Connection indexes count segmentDivisor steps to a segment, so multiples of it are vertices.
    // With a divisor of 4, indexes 0, 4 and 8 are vertices, while 5 lies a quarter of the way
    // along the second segment. The zero test must come first, as the remainder would otherwise
    // divide by zero.
    const Index divisor = connectorSpec().segmentDivisor();
    return divisor != 0 && connectionTarget().targetIndexForSpot(0) % divisor == 0;
}

bool CLVAngleDimension::bothEndsAttachedToSameSegment() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    const Index divisor = connectorSpec().segmentDivisor();
    // The null test on start is needed because two unattached ends would otherwise compare equal
    // and pass as sharing a graphic.
    if (!start || start != endAttachGraphic() || !start->role<PathRole>() || divisor == 0)
        return false;
    const Index i = connectionTarget().targetIndexForSpot(0);
    const Index j = connectionTarget().targetIndexForSpot(1);
    // With a divisor of 4, indexes 5 and 7 both fall in segment 1.
    if (i / divisor == j / divisor)
        return true;
    // Two neighbouring vertices also share an edge although their quotients differ: indexes 4 and
    // 8 give 1 and 2, both with remainder 0.
    return i % divisor == 0 && j % divisor == 0 && std::abs(i / divisor - j / divisor) == 1;
}

bool CLVAngleDimension::choicePossibleForReferenceEndPoint() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    if (!start)
        return false;
    const Index i = connectionTarget().targetIndexForSpot(0);
    const Index n = start->maxConnectionsForConnectorSpec(connectorSpec());
    // The first and last points have a single neighbour, so there is nothing to choose there: with
    // 5 points the choice exists for indexes 1 to 3. When the tip is on the same graphic,
    // angleReferenceEndPoint decides without comparing neighbours to the spinner.
    return i > 0 && i < n - 1 && endAttachGraphic() != start;
}

Point CLVAngleDimension::startConnectionPoint(CLVGraphic &start, Index k) const
{
    return start.pointForConnectionIndex(k, connectorSpec());
}

bool CLVAngleDimension::startPathIsCurved() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    if (!start)
        return false;
    const std::optional<BezierPath> drawn = drawingPathOf(*start);
    return drawn && pathIsCurved(*drawn);
}

// Tries the cases in order: no graphic, curved outline, index out of range, first or last point,
// tip elsewhere, then both ends on one graphic. The order matters, since the neighbour lookups at
// i - 1 and i + 1 are valid only after the end indexes have returned.
Point CLVAngleDimension::angleReferenceEndPoint() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    if (!start)
        return attachSpinnerKnobPoint();
    if (startPathIsCurved())
        return angleReferenceEndPointCurvedTarget();
    const Index i = connectionTarget().targetIndexForSpot(0);
    const Index n = start->maxConnectionsForConnectorSpec(connectorSpec());
    // A graphic of fewer than two points has no neighbour to offer: the spinner decides, as it
    // does without a graphic.
    if (n < 2 || i < 0 || i >= n)
        return attachSpinnerKnobPoint();
    if (i == 0)
        return startConnectionPoint(*start, 1);
    // The last point has only the one before it: with 5 points, index 4 takes point 3.
    if (i == n - 1)
        return startConnectionPoint(*start, n - 2);
    const Point before = startConnectionPoint(*start, i - 1);
    const Point after = startConnectionPoint(*start, i + 1);
    if (endAttachGraphic() != start) {
        const Point spinner = attachSpinnerKnobPoint();
        // The neighbour nearer the attach spinner wins, which is how dragging that knob picks a
        // side. A tie goes to the point before.
        return pointDistance(after, spinner) < pointDistance(before, spinner) ? after : before;
    }
    // Partway along an edge with both ends on the same graphic, the direction is free and comes
    // from the spinner itself.
    if (!startAttachedToVertex())
        return attachSpinnerKnobPoint();
    // Both ends on the one graphic, the centre at a vertex: the neighbour that is not along the
    // tip's edge.
    const Point p0 = centerAngleDimension();
    const double tip = endAngleDimension();
    // The neighbour turned further from the tip is the other edge of the corner. With the tip at
    // 12 degrees, after at 10 and before at 90, the turns are 2 and 78, so before is taken;
    // measuring against the nearer one would give an angle of almost nothing.
    return angleApart(angleBetweenPoints(p0, after), tip) > angleApart(angleBetweenPoints(p0, before), tip) ? after : before;
}

// Finds the tangent of the outline at the centre and returns a point on it at the attach spinner's
// distance, on whichever side the spinner stands. With nothing to draw it returns kZeroPoint, and
// with a zero divisor the outline's first point.
Point CLVAngleDimension::angleReferenceEndPointCurvedTarget() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    const std::optional<BezierPath> drawn = start ? drawingPathOf(*start) : std::nullopt;
    if (!drawn || drawn->isEmpty())
        return kZeroPoint;
    const Index divisor = connectorSpec().segmentDivisor();
    if (divisor == 0)
        return firstPathPoint(*drawn);
    const Index i = connectionTarget().targetIndexForSpot(0);
    // An index past the outline's segments names no tangent: the spinner decides.
    if (i < 0 || i / divisor >= bezSegmentCount(*drawn))
        return attachSpinnerKnobPoint();
    const CLVBezSegment segment(*drawn, i / divisor);
    if (!segment.segValid())
        return attachSpinnerKnobPoint();
    // The index splits into a segment and a fraction along it: index 5 with a divisor of 4 is
    // segment 1 at 0.25. The casts to double keep the fraction from being cut to 0 by integer
    // division.
    const double tangent = segment.tangentAtFractionAlong(double(i % divisor) / double(divisor), nullptr);
    const Point p0 = centerAngleDimension();
    const double r = attachSpinnerRadius();
    const Point forward = angleOffset(p0, r, tangent);
    const Point backward = angleOffset(p0, r, normalizeAngle(tangent + kPi));
    const Point spinner = attachSpinnerKnobPoint();
    // Both candidates and the spinner are equally far from the centre, so only direction decides.
    // With a tangent of 0 degrees and the spinner at 170, the backward point at 180 is nearer. A
    // tie goes forward.
    return pointDistance(backward, spinner) < pointDistance(forward, spinner) ? backward : forward;
}

Point CLVAngleDimension::angleReferenceStartPoint() const
{
    const Point p0 = centerAngleDimension();
    if (!startPathIsCurved())
        return p0;
    // The tangent continued through the centre, as far beyond it as the spinner stands from the
    // tangent's point.
    const Point touching = angleReferenceEndPointCurvedTarget();
    // With a spinner distance of 50 and the spinner at right angles to the tangent, the line
    // starts about 70.7 beyond the centre. With the spinner exactly on the tangent the distance is
    // 0 and the line starts at the centre.
    return angleOffset(p0, pointDistance(touching, attachSpinnerKnobPoint()), angleBetweenPoints(touching, p0));
}

BezierPath CLVAngleDimension::angleReferencePath() const
{
    return angleSegment(angleReferenceStartPoint(), angleReferenceEndPoint());
}

bool CLVAngleDimension::drawsReferencePath() const
{
    const std::shared_ptr<CLVGraphic> start = startAttachGraphic();
    // The line is left out where the centre is at a vertex of an outline that is not curved, and
    // also partway along such an edge while the tip is unattached.
    return !start || startPathIsCurved() || (!startAttachedToVertex() && endAttachGraphic());
}

BezierPath CLVAngleDimension::angleArcPath() const
{
    BezierPath arc;
    // Without both a centre and a tip there are no directions to measure, so the arc stays empty;
    // callers have to cope with a path of no elements.
    if (path().elementCount() < 2)
        return arc;
    // The angles of this class are in radians while the arc helper takes degrees, hence the
    // conversions. The clockwise flag selects which of the two arcs between the same directions is
    // drawn.
    clvAppendBezierPathWithArcWithCenter(arc, centerAngleDimension(), radiusAngleDimension(),
                                         degreesFromRadians(startAngleDimension()), degreesFromRadians(endAngleDimension()),
                                         clockwiseAngleDimension());
    return arc;
}

std::optional<BezierPath> CLVAngleDimension::bezPathForDrawing()
{
    const double s = startAngleDimension();
    const double e = endAngleDimension();
    // Recorded before any early return and on every call, so asking for bounds, a guide point on
    // the arc or the SVG path refreshes these values too, not just drawing. They are in radians.
    recordedStartAngle_ = s;
    recordedEndAngle_ = e;
    BezierPath arc = angleArcPath();
    const CLVDimensionAnnotation *own = constDimension();
    const Rect text = own ? own->exactEnclosingRect() : Rect{};
    // The arc is returned whole when there is no text to make room for, when the annotation's
    // format or void asks for no gap, or when the directions are too close together.
    if (arc.elementCount() < 2 || !own || text.size.width <= 0 || text.size.height <= 0
        || own->annotationFormat() != kAnnotationFormatDimension || own->dimensionVoid() <= 0
        || std::fabs(degreesFromRadians(s) - degreesFromRadians(e)) <= kAngleLeastGapDegrees)
        return arc;
    const std::shared_ptr<const CLVGraphicStyle> &box = own->dimensionBoxStyle();
    // A box with a drawn line gets twice the void, leaving room outside the box as well as inside
    // it. A void of 3 grows the text rectangle by 6 on each side with such a box, otherwise by 3.
    const double grow = box && box->drawsLine() ? 2 * own->dimensionVoid() : own->dimensionVoid();
    Point first, second;
    // A gap needs one crossing into the text and one out of it. With any other count, such as when
    // an arc end lies under the text, the arc is left uncut.
    if (pathCrossingsWithRect(arc, rectInset(text, -grow, -grow), &first, &second) != 2)
        return arc;
    const Point p0 = centerAngleDimension();
    const double r = radiusAngleDimension();
    const bool clockwise = clockwiseAngleDimension();
    BezierPath gapped;
    // Cuts the arc into two pieces with the same centre, radius and turning. For an arc from 0 to
    // 90 degrees crossed at 40 and 55, the pieces run from 0 to 40 and from 55 to 90. This relies
    // on first being the crossing met first from the reference side.
    clvAppendBezierPathWithArcWithCenter(gapped, p0, r, degreesFromRadians(s), degreesFromRadians(angleBetweenPoints(p0, first)),
                                         clockwise);
    // Starts a new subpath beyond the text, so that the second piece is separate from the first.
    gapped.moveTo(second);
    clvAppendBezierPathWithArcWithCenter(gapped, p0, r, degreesFromRadians(angleBetweenPoints(p0, second)), degreesFromRadians(e),
                                         clockwise);
    return gapped;
}

void CLVAngleDimension::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // Cleared before anything can return, so a drawing that stops early does not leave the flags
    // of the previous one for the archive.
    drewReferencePath_ = false;
    drewAttachPath_ = false;
    CLVAutoConnector::drawWithRect(rect, colorModification, renderTarget);
    GraphicsContext *context = GraphicsContext::current();
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!context || !style || path().elementCount() < 2)
        return;
    // The modified style replaces the plain one only if the modification supplies one; otherwise
    // the graphic's own style stays in use.
    if (colorModification)
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    const bool attach = drawsAttachPath();
    const bool reference = drawsReferencePath();
    // Set before the line style is checked, so the flags say that the geometry calls for these
    // lines even when the style has no line or colour to stroke them with.
    drewAttachPath_ = attach;
    drewReferencePath_ = reference;
    if (!style->drawsLine() || !style->lineColor())
        return;
    const double least = graphicController() ? graphicController()->minLineWidth() : kAngleNoWindowMinLineWidth;
    context->setStrokeColor(graphicsColorFromColor(*style->lineColor()));
    // The path is taken by value because the style is applied to it before stroking, and the
    // caller's path should not carry that.
    const auto stroke = [&](BezierPath line) {
        style->applyStyleToBezier(line, least);
        context->strokePath(line);
    };
    if (attach)
        stroke(angleSegment(centerAngleDimension(), tipAngleDimension()));
    if (reference)
        stroke(angleReferencePath());
}

Rect CLVAngleDimension::generateVisibleBounds()
{
    if (path().elementCount() < 2)
        return CLVAutoConnector::generateVisibleBounds();
    // The ends, the arrows and the text as any path's; then the arc and the reference line.
    Rect bounds = CLVAutoConnector::generateVisibleBounds();
    // bezPathForDrawing is used rather than angleArcPath, so the bounds follow the same path that
    // is drawn, gap included.
    if (const std::optional<BezierPath> drawn = bezPathForDrawing(); drawn && !drawn->isEmpty())
        bounds = unionRectWithLines(bounds, drawn->bounds());
    if (!startAttachGraphic() || startPathIsCurved()) {
        // These points can lie well outside the arc, for instance when the attach spinner's share
        // is above 1, so they are added on their own as rectangles of no size.
        bounds = unionRectWithLines(bounds, Rect{angleReferenceStartPoint(), {0, 0}});
        bounds = unionRectWithLines(bounds, Rect{angleReferenceEndPoint(), {0, 0}});
    }
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine()) {
        const double least = graphicController() ? graphicController()->minLineWidth() : kAngleNoWindowMinLineWidth;
        // Half the stroke falls outside the path. The same least width as in drawWithRect applies,
        // so a line of width 0.2 without a window counts as 0.5 and adds 0.25 on each side; the
        // two must stay in step or edges of the stroke are left out.
        const double grow = std::max(style->lineWidth(), least) / 2;
        bounds = rectInset(bounds, -grow, -grow);
    }
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVAngleDimension::generateSelectedBounds()
{
    if (path().elementCount() < 2)
        return CLVAutoConnector::generateSelectedBounds();
    Rect bounds = visibleBounds();
    // The knobs may stand far from the visible lines, so each is added before the rectangle is
    // grown by the handles' half width.
    for (const Point point : {clockwiseSpinnerKnobPoint(), arcRadiusKnobPoint(), attachSpinnerKnobPoint(), angleReferenceEndPoint()})
        bounds = unionRectWithLines(bounds, Rect{point, {0, 0}});
    if (const BezierPath control = clockwiseControlPath(); !control.isEmpty())
        bounds = unionRectWithLines(bounds, control.bounds());
    const double room = graphicController() ? graphicController()->graphicHalfHandleBoundsWidth() : 0;
    bounds = adjustBoundsRect(rectInset(bounds, -room, -room));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

bool CLVAngleDimension::graphicHitPoint(Point point, double tolerance)
{
    if (CLVAutoConnector::graphicHitPoint(point, tolerance))
        return true;
    // The centre-to-tip and reference lines are drawn as the arc is: hit within the same distance.
    if (drawsAttachPath()
        && minimumDistanceToPoint(angleSegment(centerAngleDimension(), tipAngleDimension()), point, scratchSegment()) <= tolerance)
        return true;
    // The same tests decide hitting and drawing, so a line that is not drawn cannot be picked.
    return drawsReferencePath() && minimumDistanceToPoint(angleReferencePath(), point, scratchSegment()) <= tolerance;
}

// --- measuring ------------------------------------------------------------------------------------

bool CLVAngleDimension::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportAuto || kind == kReportDegrees || kind == kReportRadians;
}

std::optional<std::vector<CLVReportInfo>> CLVAngleDimension::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    // The annotation's own kind overrides the one passed in, which counts only when there is no
    // annotation. Kinds other than radians, automatic included, are reported in degrees.
    if (const CLVDimensionAnnotation *own = constDimension())
        kind = own->dimensionReport();
    // The arc's sweep as the screen shows it: turning against the canvas's clockwise angles.
    double degrees = degreesFromRadians(reverseAngle(angleAngleDimension()));
    // The other direction sweeps the rest of the circle: where the clockwise arc reports 90
    // degrees, the opposite one reports 270.
    if (!clockwiseAngleDimension())
        degrees = 360 - degrees;
    if (kind == kReportRadians)
        return std::vector{CLVReportInfo::reportWithAngleRadians(radiansFromDegrees(degrees))};
    return std::vector{CLVReportInfo::reportWithAngleDegrees(degrees)};
}

void CLVAngleDimension::snapConnectorEnds()
{
    // The first redraw covers the old place and must come before the ends move. Bounds are then
    // invalidated even if neither end moved, since the reference may have, and the second redraw
    // covers the new place.
    redrawDimensionGraphic(*this);
    CLVAutoConnector::snapConnectorEnds();
    invalidateBounds();
    redrawDimensionGraphic(*this);
}

bool CLVAngleDimension::connectionAllowedToGraphic(const CLVGraphic &graphic) const
{
    // Nor to a plain text area, a kind of the text library known here as the registry holds it.
    if (graphic.graphicClass().isKindOf(staticGraphicClass())
        || &graphic.graphicClass() == graphicClassNamed(QStringLiteral("CLVTextArea")))
        return false;
    return CLVAutoConnector::connectionAllowedToGraphic(graphic);
}

// --- knobs ----------------------------------------------------------------------------------------

Point CLVAngleDimension::arcRadiusKnobPoint() const
{
    // Always on the line from centre to tip, where the arc ends. A drag of this knob therefore
    // changes the radius alone.
    return angleOffset(centerAngleDimension(), radiusAngleDimension(), endAngleDimension());
}

Point CLVAngleDimension::clockwiseSpinnerKnobPoint() const
{
    // The stored angle is relative to the tip direction, so the spinner turns along with the tip:
    // with the tip at 30 degrees and the default 45, the knob stands at 75 degrees from the arc
    // knob.
    const double phi = normalizeAngle(radiansFromDegrees(clockwiseSpinnerAngle_) + endAngleDimension());
    return angleOffset(arcRadiusKnobPoint(), spinnerLength(), phi);
}

Point CLVAngleDimension::attachSpinnerKnobPoint() const
{
    // Unlike the clockwise spinner, this angle is an absolute direction in radians. Moving the tip
    // changes the spinner's distance from the centre but not its direction.
    return angleOffset(centerAngleDimension(), attachSpinnerRadius(), attachSpinnerAngle_);
}

Point CLVAngleDimension::pointForAngleDimensionKnob(Index knob) const
{
    switch (knob) {
    case kAngleClockwiseSpinnerKnob: return clockwiseSpinnerKnobPoint();
    case kAngleArcRadiusKnob: return arcRadiusKnobPoint();
    case kAngleAttachSpinnerKnob: return attachSpinnerKnobPoint();
    default: return kZeroPoint;
    }
}

Point CLVAngleDimension::pointForKnob(Index knob)
{
    // The extra knobs, 16 to 18, must be handled before the test for indexes above 8, which would
    // send them to kZeroPoint.
    if (knob >= kAngleClockwiseSpinnerKnob && knob <= kAngleAttachSpinnerKnob)
        return pointForAngleDimensionKnob(knob);
    if (knob > 8)
        return kZeroPoint;
    return CLVAutoConnector::pointForKnob(knob);
}

Point CLVAngleDimension::cursorPointForKnob(Index knob)
{
    if (knob >= kAngleClockwiseSpinnerKnob && knob <= kAngleAttachSpinnerKnob)
        return pointForAngleDimensionKnob(knob);
    return CLVAutoConnector::pointForKnob(knob);
}

Index CLVAngleDimension::knobUnderPoint(Point point)
{
    // The extra knobs are tested before the inherited ones, so where handles overlap they win, the
    // clockwise spinner first of all.
    for (const Index knob : {kAngleClockwiseSpinnerKnob, kAngleArcRadiusKnob}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForAngleDimensionKnob(knob)), point))
            return knob;
    }
    // The attach spinner counts only where it chooses something.
    if ((choicePossibleForReferenceEndPoint() || !startAttachGraphic() || !startAttachedToVertex())
        && rectContainsPoint(handleHitRectAtPoint(attachSpinnerKnobPoint()), point))
        return kAngleAttachSpinnerKnob;
    return CLVAutoConnector::knobUnderPoint(point);
}

Index CLVAngleDimension::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob < kAngleClockwiseSpinnerKnob || knob > kAngleAttachSpinnerKnob)
        return CLVAutoConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    // The knob's point is read before and after the setting changes, because a setter may not
    // follow the pointer. Vector goes in as the wanted move and comes back as the move that really
    // happened, for example along the spinner's arc only.
    const Point before = pointForAngleDimensionKnob(knob);
    const Point wanted{before.x + vector.x, before.y + vector.y};
    if (knob == kAngleClockwiseSpinnerKnob)
        setClockwiseSpinnerAngleFromKnobPoint(wanted);
    else if (knob == kAngleArcRadiusKnob)
        setArcRadiusFractionFromKnobPoint(wanted);
    else
        setAttachSpinnerFromKnobPoint(wanted, modifierFlags);
    const Point after = pointForAngleDimensionKnob(knob);
    vector = {after.x - before.x, after.y - before.y};
    didChange();
    return knob;
}

void CLVAngleDimension::setArcRadiusFractionFromKnobPoint(Point knob)
{
    const double d = referenceDistanceAngleDimension();
    // Only the distance counts, not the direction. With the tip 200 away, a knob dropped 150 from
    // the centre gives 0.75. When centre and tip coincide the share is kept, as the division would
    // give a huge or undefined value.
    if (d > kAngleLeastReferenceDistance)
        arcRadiusFraction_ = pointDistance(knob, centerAngleDimension()) / d;
}

void CLVAngleDimension::setClockwiseSpinnerAngleFromKnobPoint(Point knob)
{
    double e = normalizeAngle(angleBetweenPoints(arcRadiusKnobPoint(), knob) - endAngleDimension());
    const double degrees = degreesFromRadians(e);
    // Outside the span the spinner goes to the limit on its own half: 100 degrees becomes 60, and
    // 200 becomes 300. The halves meet at 180, so clockwiseAngleDimension still reads the side the
    // pointer was on.
    if (degrees > kAngleClockwiseSpinnerSpanDegrees && degrees < 360 - kAngleClockwiseSpinnerSpanDegrees)
        e = radiansFromDegrees(e < kPi ? kAngleClockwiseSpinnerSpanDegrees : 360 - kAngleClockwiseSpinnerSpanDegrees);
    clockwiseSpinnerAngle_ = degreesFromRadians(e);
}

void CLVAngleDimension::setAttachSpinnerFromKnobPoint(Point knob, std::uint64_t modifierFlags)
{
    const Point p0 = centerAngleDimension();
    double a = angleBetweenPoints(p0, knob);
    const double d = referenceDistanceAngleDimension();
    // The angle is always taken over, but the share only when the centre and tip are far enough
    // apart to divide by.
    if (d > kAngleLeastReferenceDistance)
        attachSpinnerRadiusFraction_ = pointDistance(p0, knob) / d;
    // Shift turns a free spinner in steps; on a graphic the spinner only picks a side.
    if ((modifierFlags & kShiftModifierFlag) && !startAttachGraphic())
        a = roundAngleToStep(a, 15);
    attachSpinnerAngle_ = a;
}

BezierPath CLVAngleDimension::clockwiseControlPath() const
{
    BezierPath control;
    const double length = spinnerLength();
    if (length <= 0 || path().elementCount() < 2)
        return control;
    const double end = degreesFromRadians(endAngleDimension());
    // Spans the same 120 degrees that setClockwiseSpinnerAngleFromKnobPoint allows: with the tip
    // at 30, the track runs from 90 to -30. Both use the one span constant, so the track shows
    // where the knob can go.
    clvAppendBezierPathWithArcWithCenter(control, arcRadiusKnobPoint(), length, end + kAngleClockwiseSpinnerSpanDegrees,
                                         end - kAngleClockwiseSpinnerSpanDegrees, true);
    return control;
}

void CLVAngleDimension::drawHandlesInView(GraphicViewHost *view)
{
    CLVAutoConnector::drawHandlesInView(view);
    // Dimensions nested in a matched group show the inherited handles but none of the three extra
    // knobs.
    if (matchedGroupNested() || path().elementCount() < 2)
        return;
    GraphicsContext *context = GraphicsContext::current();
    const double trackWidth = kAngleTrackWidthShare * halfHandleWidth();
    const auto track = [&](BezierPath line) {
        if (!context || line.isEmpty())
            return;
        line.setLineWidth(trackWidth);
        context->setStrokeColor(kAngleTrackColor);
        context->strokePath(line);
    };
    // With a choice to make, a track line joins the spinner to the point it currently selects. The
    // two branches together match the condition in knobUnderPoint; if they part, a knob could be
    // visible but dead, or live but unseen.
    if (choicePossibleForReferenceEndPoint()) {
        track(angleSegment(attachSpinnerKnobPoint(), angleReferenceEndPoint()));
        drawHandleAtPoint(attachSpinnerKnobPoint(), view, kAngleHandleColor);
    } else if (!startAttachGraphic() || !startAttachedToVertex()) {
        drawHandleAtPoint(attachSpinnerKnobPoint(), view, kAngleHandleColor);
    }
    drawHandleAtPoint(clockwiseSpinnerKnobPoint(), view, kAngleHandleColor);
    track(clockwiseControlPath());
    drawHandleAtPoint(arcRadiusKnobPoint(), view, kAngleHandleColor);
}

// --- snapping ---------------------------------------------------------------------------------------

Point CLVAngleDimension::guideLinePointWithIndex(Index index, CLVSnap *)
{
    const auto elementPoint = [](const BezierPath &from, Index element) {
        return element >= 0 && element < from.elementCount() ? lineDimensionEnd(from, element) : kZeroPoint;
    };
    switch (index) {
    case 0: return elementPoint(path(), 0);
    case 1: return elementPoint(path(), 1);
    case 2:
    case 3: {
        const BezierPath drawn = bezPathForDrawing().value_or(BezierPath());
        // An empty arc gives element -1 for its last point, which elementPoint turns into
        // kZeroPoint.
        return elementPoint(drawn, index == 2 ? 0 : drawn.elementCount() - 1);
    }
    case 4: return path().elementCount() < 2 ? kZeroPoint : angleReferenceEndPoint();
    default: return kZeroPoint;
    }
}

Index CLVAngleDimension::snapFoundWithIndex(Index index)
{
    // The entries line up with the five indexes of guideLinePointWithIndex, so a guide point added
    // there needs one here. Any other index yields 3.
    constexpr Index kinds[] = {2, 8, 3, 3, 8};
    return index >= 0 && index < Index(std::size(kinds)) ? kinds[index] : 3;
}

// --- SVG --------------------------------------------------------------------------------------------

BezierPath CLVAngleDimension::svgDimensionPath()
{
    // Uses the gapped arc, as on screen; the two straight lines are handed out separately below,
    // under the same conditions that drawWithRect uses.
    return bezPathForDrawing().value_or(BezierPath());
}

std::optional<SvgDimensionRole::Segment> CLVAngleDimension::svgAngleIndicator()
{
    if (path().elementCount() < 2 || !drawsAttachPath())
        return std::nullopt;
    return Segment{centerAngleDimension(), tipAngleDimension()};
}

std::optional<SvgDimensionRole::Segment> CLVAngleDimension::svgAngleReferenceLine()
{
    if (path().elementCount() < 2 || !drawsReferencePath())
        return std::nullopt;
    return Segment{angleReferenceStartPoint(), angleReferenceEndPoint()};
}

// --- archive ----------------------------------------------------------------------------------------

PlistDictionary CLVAngleDimension::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVAutoConnector::propertyListWith(writing);
    writeAngleNumber(propertyList, kClockwiseSpinnerAngleKey, writing.digits, clockwiseSpinnerAngle_);
    writeAngleNumber(propertyList, kArcRadiusFractionKey, writing.digits, arcRadiusFraction_);
    writeAngleNumber(propertyList, kAttachSpinnerAngleKey, writing.digits, attachSpinnerAngle_);
    writeAngleNumber(propertyList, kAttachSpinnerRadiusFractionKey, writing.digits, attachSpinnerRadiusFraction_);
    // From here on the values are records, not settings. They come from the latest drawing or path
    // request, or from a loaded file if nothing has been drawn since.
    writeAngleFlag(propertyList, kShouldDrawReferencePathKey, drewReferencePath_);
    writeAngleFlag(propertyList, kShouldDrawAttachPathKey, drewAttachPath_);
    writeAngleNumber(propertyList, kStartAngleKey, writing.digits, recordedStartAngle_);
    writeAngleNumber(propertyList, kEndAngleKey, writing.digits, recordedEndAngle_);
    return propertyList;
}

void CLVAngleDimension::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVAutoConnector::loadPropertyListRepresentation(propertyList);
    // A value that is no number keeps the field's own.
    readAngleNumber(propertyList, kClockwiseSpinnerAngleKey, clockwiseSpinnerAngle_);
    readAngleNumber(propertyList, kArcRadiusFractionKey, arcRadiusFraction_);
    readAngleNumber(propertyList, kAttachSpinnerAngleKey, attachSpinnerAngle_);
    readAngleNumber(propertyList, kAttachSpinnerRadiusFractionKey, attachSpinnerRadiusFraction_);
    readAngleFlag(propertyList, kShouldDrawReferencePathKey, drewReferencePath_);
    readAngleFlag(propertyList, kShouldDrawAttachPathKey, drewAttachPath_);
    readAngleNumber(propertyList, kStartAngleKey, recordedStartAngle_);
    readAngleNumber(propertyList, kEndAngleKey, recordedEndAngle_);
}

} // namespace velloran
