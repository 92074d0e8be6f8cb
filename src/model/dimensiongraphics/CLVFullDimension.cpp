/*
 * Shapes, draws, hit-tests and edits a linear dimension from two measured points and three lengths
 * kept in its dimension annotation. The virtual referencePoints turns those into six points, and
 * the witness lines, the line under the text, the broken dimension line, the bounds and the knobs
 * take their positions from it, so an override reshapes them together. A knob drag passes through
 * resizeByMovingKnob, a FromKnobPoint method and a checked setter, which clamps, stores, notes the
 * value in inspectingFull_ and tells the palette. The plain setters invalidate the drawing path
 * held by upkeep_, and dimensionPathForDrawing supplies the builder for a new one.
 */
#include "model/dimensiongraphics/CLVFullDimension.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "geometry/PathSampling.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

// Without a window the lines are drawn at least this wide.
constexpr double kFullDimensionNoWindowMinLineWidth = 0.5;

// The distance is a true length only when u has length 1, as the cosine and sine pair in
// referencePoints has.
Point fullDimensionOffset(Point p, double distance, Point u)
{
    return {p.x + distance * u.x, p.y + distance * u.y};
}

double fullDimensionDistance(Point p, Point q)
{
    return std::hypot(q.x - p.x, q.y - p.y);
}

BezierPath fullDimensionSegment(Point from, Point to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

} // namespace

CLVFullDimension::CLVFullDimension()
{
    // The linear bit is ORed in, so variables the annotation already has in use stay in use.
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | kDimensionVariablesLinear);
}

CLVFullDimension::CLVFullDimension(const CLVGraphic &source) : CLVAutoConnector(source)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | kDimensionVariablesLinear);
}

const CLVGraphicClass &CLVFullDimension::staticGraphicClass()
{
    // Built once, on the first call. The makeDefault lambda calls staticGraphicClass again, which
    // is sound because it runs only after this initialisation has finished; calling it while the
    // initialiser runs would re-enter the static.
    static const CLVGraphicClass graphicClass{
        .name = kCLVFullDimensionClassName,
        .superclass = &CLVAutoConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFullDimension>,
        .menuNameKey = "Free Dimension",
        .makeDefault = [](const Rect &bounds) { return defaultFullDimensionWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFullDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFullDimension::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVFullDimension::roleFor(RoleId id)
{
    if (id == DxfLineDimensionExportRole::kRoleId)
        return &dxfExport_.of(*this);
    return CLVAutoConnector::roleFor(id);
}

// The class is a parameter so that a derived kind gets an instance of itself from its own make. A
// class without make gives null, and a graphic without a path role comes back with no segment set.
std::shared_ptr<CLVGraphic> CLVFullDimension::defaultFullDimensionWithBounds(const CLVGraphicClass &graphicClass,
                                                                            const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *path = graphic ? graphic->role<PathRole>() : nullptr;
    if (!path)
        return graphic;
    Rect box = bounds;
    // Only the width is tested. A rectangle 0 by 50 becomes 140 by 75, losing its height too,
    // while one 80 by 0 is kept and gives a horizontal line.
    if (box.size.width == 0)
        box.size = {140, 75};
    path->setBezPath(fullDimensionSegment({box.origin.x, box.origin.y + box.size.height}, {box.origin.x + box.size.width, box.origin.y}));
    graphic->invalidateBounds();
    return graphic;
}

// --- values ---------------------------------------------------------------------------------------

double CLVFullDimension::dimensionStandoff() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->dimensionStandoff() : 0;
}

// Stores the value as given; the clamping is in checkAndSetDimensionStandoff. Like the other two
// setters it invalidates the drawing path after storing, so that the next build reads the new
// value.
void CLVFullDimension::setDimensionStandoff(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionStandoff(value);
    upkeep_.invalidateDrawingPath();
}

double CLVFullDimension::dimensionSize() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->dimensionSize() : 0;
}

void CLVFullDimension::setDimensionSize(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionSize(value);
    upkeep_.invalidateDrawingPath();
}

double CLVFullDimension::dimensionOverhang() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own ? own->dimensionOverhang() : 0;
}

void CLVFullDimension::setDimensionOverhang(double value)
{
    if (CLVDimensionAnnotation *own = dimension())
        own->setDimensionOverhang(value);
    upkeep_.invalidateDrawingPath();
}

// Makes room for a small size by giving up overhang first. With standoff 10, overhang 8 and a half
// handle width of 4, a size of 15 leaves 5 for the overhang, which is more than 4, so the overhang
// becomes 5 and the size 15. A size of 13 would leave only 3, so the overhang stays 8 and the size
// is held at 18.
void CLVFullDimension::checkAndSetDimensionSize(double size)
{
    const double standoff = dimensionStandoff();
    const double overhang = dimensionOverhang();
    if (size < standoff + overhang) {
        const double half = graphicController() ? graphicController()->graphicHalfHandleWidth() : halfHandleWidth();
        if (size - standoff > half)
            setDimensionOverhang(size - standoff);
        else
            size = standoff + overhang;
    }
    setDimensionSize(size);
    inspectingFull_ = kInspectingLength;
    tellPaletteOfInspecting();
}

// The upper limit keeps the dimension line from passing the start of the witness lines. With size
// 30 and standoff 10, a request for 25 is stored as 20.
void CLVFullDimension::checkAndSetDimensionOverhang(double overhang)
{
    overhang = overhang < 0 ? 0 : std::min(overhang, dimensionSize() - dimensionStandoff());
    setDimensionOverhang(overhang);
    inspectingFull_ = kInspectingExtension;
    tellPaletteOfInspecting();
}

// The upper limit is where the dimension line meets the witness line: with size 30 and overhang 10
// the standoff stops at 20.
void CLVFullDimension::checkAndSetDimensionStandoff(double standoff)
{
    standoff = standoff < 0 ? 0 : std::min(standoff, dimensionSize() - dimensionOverhang());
    setDimensionStandoff(standoff);
    inspectingFull_ = kInspectingStandoff;
    tellPaletteOfInspecting();
}

// The checked setters call this last, after the value and inspectingFull_ are both stored, so
// whoever reacts to the post reads the new state. Without an annotation the linear variables are
// reported.
void CLVFullDimension::tellPaletteOfInspecting() const
{
    const CLVDimensionAnnotation *own = constDimension();
    postDimensionInspectingChange(*this, own ? own->dimensionVariablesInUse() : kDimensionVariablesLinear, inspectingFull_);
}

void CLVFullDimension::setStandoffFromKnobPoint(Point knob)
{
    checkAndSetDimensionStandoff(fullDimensionDistance(knob, measuredStart()));
}

// The overhang is measured back from the outer end of the first witness line, whereas standoff and
// size are measured out from the measured point. The straight distance is used, so a sideways part
// of the drag counts as well.
void CLVFullDimension::setReferenceFromKnobPoint(Point knob)
{
    checkAndSetDimensionOverhang(fullDimensionDistance(knob, referencePoints().aRefEnd));
}

void CLVFullDimension::setSizeFromKnobPoint(Point knob)
{
    checkAndSetDimensionSize(fullDimensionDistance(knob, measuredStart()));
}

// --- geometry -------------------------------------------------------------------------------------

FullDimensionPoints CLVFullDimension::referencePoints() const
{
    // Both witness lines share one direction, which keeps them parallel and the dimension line
    // parallel to the measured line. For points (0, 0) and (100, 0) the angle is 0 and u is (0,
    // -1); with standoff 5, size 30 and overhang 10 the first witness line runs from (0, -5) to
    // (0, -30) and meets the dimension line at (0, -20).
    const Point p0 = measuredStart();
    const Point p1 = measuredEnd();
    const double normal = normalizeAngle(angleBetweenPoints(p0, p1) - M_PI / 2);
    const Point u{std::cos(normal), std::sin(normal)};
    const double standoff = dimensionStandoff();
    const double size = dimensionSize();
    const double inner = size - dimensionOverhang();
    return {fullDimensionOffset(p0, standoff, u), fullDimensionOffset(p0, size, u), fullDimensionOffset(p0, inner, u),
            fullDimensionOffset(p1, standoff, u), fullDimensionOffset(p1, size, u), fullDimensionOffset(p1, inner, u)};
}

BezierPath CLVFullDimension::aRefPath() const
{
    const FullDimensionPoints points = referencePoints();
    return fullDimensionSegment(points.aRefStart, points.aRefEnd);
}

BezierPath CLVFullDimension::bRefPath() const
{
    const FullDimensionPoints points = referencePoints();
    return fullDimensionSegment(points.bRefStart, points.bRefEnd);
}

// This line is left unbroken on purpose: the text is placed along it, and fullDimensionDrawingPath
// then cuts its gap from the place the text has taken. Returning the broken line here would make
// each depend on the other.
BezierPath CLVFullDimension::bezPathForAnnotation() const
{
    const FullDimensionPoints points = referencePoints();
    return fullDimensionSegment(points.aRefPoint, points.bRefPoint);
}

// Draws from a to b and leaves out the stretch the text covers. For a line from (0, 0) to (100,
// 0), text from x = 40 to 60 across it and a void of 4, the pieces run from 0 to 36 and from 64 to
// 100.
BezierPath CLVFullDimension::fullDimensionDrawingPath(Point a, Point b)
{
    BezierPath drawn;
    drawn.moveTo(a);
    const CLVDimensionAnnotation *own = constDimension();
    const Rect text = own ? own->exactEnclosingRect() : Rect{};
    const double half = graphicController() ? graphicController()->graphicHalfHandleWidth() : halfHandleWidth();
    // The line stays whole when there is no text to avoid, when the format does not set the text
    // into the line, when no void is wanted, or when the ends are no further apart than half a
    // handle.
    if (!own || text.size.width <= 0 || text.size.height <= 0 || own->annotationFormat() != kAnnotationFormatDimension
        || own->dimensionVoid() <= 0 || fullDimensionDistance(a, b) <= half) {
        drawn.lineTo(b);
        return drawn;
    }
    // A drawn box round the text takes up room itself, so the void is doubled: a void of 4 grows
    // the text rectangle by 8 on each side instead of 4. The negative inset is what makes it grow.
    const std::shared_ptr<const CLVGraphicStyle> &box = own->dimensionBoxStyle();
    const double gap = box && box->drawsLine() ? 2 * own->dimensionVoid() : own->dimensionVoid();
    const Rect grown = rectInset(text, -gap, -gap);
    // An end closer to the gap than the arrow is long would leave too short a piece to carry its
    // arrow. The arrow size therefore widens the zone in which the void is given up.
    const double arrowSize = own->dimensionArrow() ? own->dimensionArrow()->arrowSize() : 0;
    const Rect nearEnds = rectInset(grown, -arrowSize, -arrowSize);
    const BezierPath reference = fullDimensionSegment(a, b);
    Point first, second;
    if (rectContainsPoint(nearEnds, a) || rectContainsPoint(nearEnds, b)) {
        // The text near an end: only the bare text box is left out.
        const int crossings = pathCrossingsWithRect(reference, text, &first, &second);
        const bool aInside = rectContainsPoint(text, a);
        const bool bInside = rectContainsPoint(text, b);
        // With two crossings the text lies between the ends. The first crossing has to be the one
        // nearer a, or the two pieces would overlap instead of leaving a gap.
        if (crossings == 2) {
            drawn.lineTo(first);
            drawn.moveTo(second);
            drawn.lineTo(b);
        } else if (aInside && bInside) {
            drawn.lineTo(b);
        } else if (aInside && crossings == 1) {
            // The text covers a, so the second moveTo replaces the start set at the top and the
            // visible line begins where it leaves the text.
            drawn.moveTo(first);
            drawn.lineTo(b);
        } else if (bInside && crossings == 1) {
            drawn.lineTo(first);
        } else {
            drawn.lineTo(b);
        }
        return drawn;
    }
    // With any other count, as when the text stands beside the line, no gap is cut and one
    // unbroken line to b remains.
    if (pathCrossingsWithRect(reference, grown, &first, &second) == 2) {
        drawn.lineTo(first);
        drawn.moveTo(second);
    }
    drawn.lineTo(b);
    return drawn;
}

BezierPath CLVFullDimension::dimensionPathForDrawing()
{
    // The builder reads the annotation's values and the text rectangle when it runs. A new value
    // that shapes this line must invalidate upkeep_ as the setters above do, or a stale line could
    // go on being drawn.
    return upkeep_.drawingPathBuiltBy([this] {
        const FullDimensionPoints points = referencePoints();
        return fullDimensionDrawingPath(points.aRefPoint, points.bRefPoint);
    });
}

std::optional<BezierPath> CLVFullDimension::bezPathForDrawing()
{
    return dimensionPathForDrawing();
}

void CLVFullDimension::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    CLVAutoConnector::drawWithRect(rect, colorModification, renderTarget);
    GraphicsContext *context = GraphicsContext::current();
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!context || !style)
        return;
    // A modification that returns null leaves the graphic's own style in force. The test for a
    // drawn line comes afterwards because the modified style decides it.
    if (colorModification)
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    if (!style->drawsLine() || !style->lineColor())
        return;
    const double least = graphicController() ? graphicController()->minLineWidth() : kFullDimensionNoWindowMinLineWidth;
    context->setStrokeColor(graphicsColorFromColor(*style->lineColor()));
    // Each witness is a copy, since the style is applied to the path itself before it is stroked.
    // Both lines use the same minimum width, so a thin style does not fall below what the window
    // draws.
    for (BezierPath witness : {aRefPath(), bRefPath()}) {
        style->applyStyleToBezier(witness, least);
        context->strokePath(witness);
    }
}

Rect CLVFullDimension::generateVisibleBounds()
{
    // The measured points are path elements 0 and 1, so a shorter path has no witness lines to
    // add.
    if (path().elementCount() < 2)
        return CLVAutoConnector::generateVisibleBounds();
    Rect bounds = CLVAutoConnector::generateVisibleBounds();
    const FullDimensionPoints points = referencePoints();
    // The points where the dimension line meets the witness lines need no entry here: within the
    // checked ranges they lie between each witness line's start and end.
    for (const Point point : {points.aRefEnd, points.bRefEnd, points.aRefStart, points.bRefStart, measuredStart(), measuredEnd()})
        bounds = unionRectWithLines(bounds, Rect{point, {0, 0}});
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine()) {
        const double least = graphicController() ? graphicController()->minLineWidth() : kFullDimensionNoWindowMinLineWidth;
        // A stroke lies half on each side of its path, so a width of 3 needs 1.5 more all round.
        // The minimum width is the one drawWithRect uses; a different one here could leave part of
        // a thin line outside the bounds.
        const double grow = std::max(style->lineWidth(), least) / 2;
        bounds = rectInset(bounds, -grow, -grow);
    }
    return bounds;
}

bool CLVFullDimension::graphicHitPoint(Point point, double tolerance)
{
    if (CLVAutoConnector::graphicHitPoint(point, tolerance))
        return true;
    // The window's hit distance replaces the caller's tolerance whenever there is a controller,
    // for the witness lines only; the base test above gets the tolerance unchanged.
    const double distance = graphicController() ? graphicController()->graphicHitDistance() : tolerance;
    for (const BezierPath &witness : {aRefPath(), bRefPath()}) {
        if (minimumDistanceToPoint(witness, point, scratchSegment()) < distance)
            return true;
    }
    return false;
}

// --- measuring ------------------------------------------------------------------------------------

bool CLVFullDimension::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportAuto || kind == kReportLength;
}

std::optional<std::vector<CLVReportInfo>> CLVFullDimension::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    if (!supportsDimensionReport(kind))
        return std::nullopt;
    // The measured distance itself, untouched by standoff, size or overhang: points (0, 0) and
    // (30, 40) report 50.
    return std::vector{CLVReportInfo::reportWithValue(fullDimensionDistance(measuredStart(), measuredEnd()))};
}

void CLVFullDimension::attachEndsToGraphic(CLVGraphic &target)
{
    if (&target == this)
        return;
    bool attached = false;
    // The two ends search separately, so both may settle on the same connection point, as they
    // must when the graphic offers only one.
    for (Index spot = 0; spot < 2; ++spot) {
        const Point end = spot == 0 ? measuredStart() : measuredEnd();
        // The nearest of the graphic's points, however far: the ends were placed on it.
        Index index = -1;
        double nearest = 0;
        const Index count = target.maxConnectionsForConnectorSpec(connectorSpec());
        for (Index candidate = 0; candidate < count; ++candidate) {
            const double distance = fullDimensionDistance(end, target.pointForConnectionIndex(candidate, connectorSpec()));
            // The first candidate is taken whatever its distance, which is why nearest can start
            // at 0. A later one must be strictly nearer, so on a tie the lower index wins.
            if (index < 0 || distance < nearest) {
                index = candidate;
                nearest = distance;
            }
        }
        if (index < 0)
            continue;
        attachSpot(spot, target, index);
        attached = true;
    }
    // Snapping waits until both spots have been tried, so the ends move together and are measured
    // in their final places.
    if (attached)
        snapConnectorEnds();
}

// The check runs before the base registers the connector, so an unwanted target is gone by then.
// Spots without a stored tag, or whose graphic is already found, are passed over, and a null layer
// goes straight to the base.
void CLVFullDimension::registerConnectorWithLayer(CLVLayer *layer)
{
    if (layer) {
        CLVConnectionTarget &target = connectionTarget();
        for (Index spot = 0; spot < 2; ++spot) {
            const QString tagString = target.targetGraphicTagStringForSpot(spot);
            if (tagString.isEmpty() || target.targetGraphicOForSpot(spot))
                continue;
            // A dimension measures graphics, never another dimension.
            const CLVGraphic *graphic = layer->linkGraphicWithTagString(tagString);
            // The kind test also covers the classes derived from this one, so an end stored on one
            // of those is detached too.
            if (graphic && graphic->graphicClass().isKindOf(staticGraphicClass()))
                detachSpot(spot);
        }
    }
    CLVAutoConnector::registerConnectorWithLayer(layer);
}

// --- knobs ----------------------------------------------------------------------------------------

Point CLVFullDimension::pointForFullDimensionKnob(Index knob) const
{
    const FullDimensionPoints points = referencePoints();
    switch (knob) {
    case kFullDimensionStandoffKnob: return points.aRefStart;
    case kFullDimensionReferenceKnob: return points.aRefPoint;
    case kFullDimensionSizeKnob: return points.aRefEnd;
    default: return kZeroPoint;
    }
}

Point CLVFullDimension::pointForKnob(Index knob)
{
    if (knob >= kFullDimensionStandoffKnob && knob <= kFullDimensionSizeKnob)
        return pointForFullDimensionKnob(knob);
    if (knob > 8)
        return kZeroPoint;
    return CLVAutoConnector::pointForKnob(knob);
}

// Unlike pointForKnob, this has no cut-off above 8: the cursor needs the real place of a path
// knob, while node selection must not get it.
Point CLVFullDimension::cursorPointForKnob(Index knob)
{
    if (knob >= kFullDimensionStandoffKnob && knob <= kFullDimensionSizeKnob)
        return pointForFullDimensionKnob(knob);
    return CLVAutoConnector::pointForKnob(knob);
}

// The dimension-line knob comes first because it can coincide with the size knob: with an overhang
// of 0 both stand at the same point, and the overhang could not be pulled out again if the size
// knob won.
Index CLVFullDimension::knobUnderPoint(Point point)
{
    for (const Index knob : {kFullDimensionReferenceKnob, kFullDimensionStandoffKnob, kFullDimensionSizeKnob}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForFullDimensionKnob(knob)), point))
            return knob;
    }
    return CLVAutoConnector::knobUnderPoint(point);
}

// The vector is rewritten to the move that really took place after clamping. With standoff 10,
// size 30 and overhang 10, a drag of 15 outward asks for 25, is held at 20, and the caller gets
// back a move of 10.
Index CLVFullDimension::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob < kFullDimensionStandoffKnob || knob > kFullDimensionSizeKnob)
        return CLVAutoConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = pointForFullDimensionKnob(knob);
    const Point wanted{before.x + vector.x, before.y + vector.y};
    if (knob == kFullDimensionStandoffKnob)
        setStandoffFromKnobPoint(wanted);
    else if (knob == kFullDimensionReferenceKnob)
        setReferenceFromKnobPoint(wanted);
    else
        setSizeFromKnobPoint(wanted);
    didChange();
    const Point after = pointForFullDimensionKnob(knob);
    vector = {after.x - before.x, after.y - before.y};
    return knob;
}

void CLVFullDimension::drawHandlesInView(GraphicViewHost *view)
{
    CLVAutoConnector::drawHandlesInView(view);
    // A graphic nested in a matched group shows no knobs of its own beyond what the base draws.
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kThemeControlHandleColor, windowIsMain());
    for (const Index knob : {kFullDimensionStandoffKnob, kFullDimensionReferenceKnob, kFullDimensionSizeKnob})
        drawHandleAtPoint(pointForFullDimensionKnob(knob), view, color);
}

// Indexes 0 and 1 are the measured points and give the zero point until the path has that element;
// 2 and 3 are the ends of the dimension line.
Point CLVFullDimension::guideLinePointWithIndex(Index index, CLVSnap *)
{
    const FullDimensionPoints points = referencePoints();
    switch (index) {
    case 0: return path().elementCount() > 0 ? measuredStart() : kZeroPoint;
    case 1: return path().elementCount() > 1 ? measuredEnd() : kZeroPoint;
    case 2: return points.aRefPoint;
    case 3: return points.bRefPoint;
    default: return kZeroPoint;
    }
}

bool CLVFullDimension::svgDimensionBoxAsked() const
{
    const CLVDimensionAnnotation *own = constDimension();
    return own && own->annotationFormat() == kAnnotationFormatDimension;
}

} // namespace velloran
