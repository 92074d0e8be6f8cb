/*
 * Gives the straight wall its class record, its drawing and hit tests, its edits, and the freeing
 * and renewing of its joins. Edits change the centre line or the wall settings and then invalidate
 * the cached outlines, from which bounds and drawing are worked out. Neighbours at a joint are
 * found here by comparing end points, so they have to be freed at the place where the joint was,
 * even after this wall has moved away. Moves, transforms and arrow changes therefore follow one
 * pattern: free the end, make the change, then offer the end for joining again. A freed end has
 * both corner shapes Open and its mated flag off.
 */
#include "model/walls/CLVWallLine.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/PathColorFill.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathText.h"
#include "geometry/PathQueries.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/HatchDrawing.h"
#include "model/graphic/PatternFillToGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/conversions/PathWallRole.h"
#include "model/walls/WallDetailsRole.h"
#include "model/path/ShadowDrawing.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr Size kWallLineDefaultSize{140, 75};
constexpr std::uint64_t kShiftModifier = 0x20000;
// The least line width outside a window.
constexpr double kWallMinLineWidth = 0.5;

// Falls back to one shared default-built style, so callers can read line settings without testing
// for a null style.
const CLVGraphicStyle &wallStyleOrDefault(const CLVGraphic &graphic)
{
    static const CLVGraphicStyle factory;
    return graphic.graphicStyle() ? *graphic.graphicStyle() : factory;
}

} // namespace

// A path made into a wall: the wall's settings take the path's look, and a closed path's ends
// join each other.
class CLVWallLine::PathConversion final : public PathWallRole, public PathWallSpecRole {
public:
    explicit PathConversion(CLVWallLine &wall) : wall_(wall) {}

    // One object answers both roles: it is the path role handed out by roleFor and also the
    // settings role that the first one returns.
    [[nodiscard]] PathWallSpecRole &wallSpec() override { return *this; }
    void loadWallAttributesWithGraphicStyle(const CLVGraphicStyle &style) override
    {
        wall_.mutableWallSpec().loadWallAttributesWithGraphicStyle(style);
    }
    void setWallThickness(double thickness) override { wall_.mutableWallSpec().setWallThickness(thickness); }
    [[nodiscard]] Point startWallAngleReferencePoint() override { return wall_.startWallAngleReferencePoint(); }
    [[nodiscard]] Point endWallAngleReferencePoint() override { return wall_.endWallAngleReferencePoint(); }
    void freeMateStartToEnd(CLVBezier &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                            bool selfMaster) override
    {
        // A partner that is not a wall is passed over silently, and nothing is joined.
        if (CLVWallPath *wall = wallGraphicOf(&other))
            wall_.freeMateStartToEnd(*wall, ourStart, ourEnd, otherStart, otherEnd, selfMaster);
    }
    [[nodiscard]] BezierPath wallFillPath() override { return wall_.wallFillPath(); }

private:
    // The wall owns this helper through pathConversion_, so the reference cannot outlive the wall.
    CLVWallLine &wall_;
};

// The details drawer's page changes the settings in place.
class CLVWallLine::DetailsEdits final : public WallDetailsRole {
public:
    explicit DetailsEdits(CLVWallLine &wall) : wall_(wall) {}
    [[nodiscard]] CLVWallSpec &wallSpec() override { return wall_.mutableWallSpec(); }

private:
    CLVWallLine &wall_;
};

CLVWallLine::CLVWallLine() = default;

CLVWallLine::CLVWallLine(const CLVGraphic &source) : CLVWallPath(source) {}

CLVWallLine::~CLVWallLine() = default;

const CLVGraphicClass &CLVWallLine::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVWallLine",
        .superclass = &CLVWallPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVWallLine>,
        .menuNameKey = "Straight Wall",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVWallLine>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Wall",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVWallLine::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVWallLine::roleFor(RoleId id)
{
    if (id == GradientWallRole::kRoleId)
        return roleAs<GradientWallRole>(this);
    if (id == PathWallRole::kRoleId) {
        // Made on the first request and then kept, so the raw pointer handed out stays valid, and
        // the same, for as long as the wall lives.
        if (!pathConversion_)
            pathConversion_ = std::make_unique<PathConversion>(*this);
        return pathConversion_.get();
    }
    if (id == WallDetailsRole::kRoleId) {
        if (!detailsEdits_)
            detailsEdits_ = std::make_unique<DetailsEdits>(*this);
        return detailsEdits_.get();
    }
    return CLVWallPath::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVWallLine::defaultGraphicWithZone(const Rect &bounds)
{
    Rect box = bounds;
    // The width alone is tested, but a width of 0 replaces both dimensions. A click at (10, 10)
    // with an empty box becomes 140 by 75, giving a line from (10, 47.5) to (150, 47.5). A box
    // with a width but no height keeps its size and gives a line along its top and bottom edge.
    if (box.size.width == 0)
        box.size = kWallLineDefaultSize;
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath line;
    line.moveTo({box.minX(), box.minY() + box.height() * 0.5});
    line.lineTo({box.maxX(), box.minY() + box.height() * 0.5});
    wall->setBezPath(std::move(line));
    wall->invalidateBounds();
    return wall;
}

// Index 1 is the midpoint and 2 the end; any other index, 0 included, answers the start.
Point CLVWallLine::snappingPointAtIndex(Index index) const
{
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    if (index == 1)
        return Point{(s.x + e.x) * 0.5, (s.y + e.y) * 0.5};
    return index == 2 ? e : s;
}

Point CLVWallLine::approachToStart() const
{
    const BezierPath &line = path();
    if (line.elementCount() < 2)
        return {};
    // For a straight line, element 1 holds just the end vertex, so the approach is the far end
    // itself; for a curve it is the first control point.
    const std::span<const Point> points = line.elementPoints(1);
    return points.empty() ? Point{} : points.front();
}

Point CLVWallLine::approachToEnd() const
{
    const BezierPath &line = path();
    const Index n = line.elementCount();
    if (n < 2)
        return {};
    const std::span<const Point> last = line.elementPoints(n - 1);
    // A cubic's points are two controls and the end, a quadratic's one control and the end; in
    // both the second to last is the control from which the path arrives. A straight wall falls
    // through to the last point of the element before, which is its start.
    if ((line.elementAt(n - 1) == PathElement::CurveTo || line.elementAt(n - 1) == PathElement::QuadraticCurveTo)
        && last.size() >= 2)
        return last[last.size() - 2];
    const std::span<const Point> before = line.elementPoints(n - 2);
    return before.empty() ? Point{} : before.back();
}

bool CLVWallLine::acceptsGradient(const CLVGradientFill &gradient) const
{
    const GradientFillType type = gradient.gradientFillType();
    return type == GradientFillType::Vertical || type == GradientFillType::Horizontal;
}

void CLVWallLine::setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill)
{
    // The incoming fill is shared and const, so its type is changed on a mutable copy and other
    // holders of the original keep their kind. A null fill passes straight through to the base.
    if (gradientFill && std::int32_t(gradientFill->gradientFillType()) > 2) {
        auto vertical = std::make_shared<CLVMutableGradientFill>(*gradientFill);
        vertical->setGradientFillType(GradientFillType::Vertical);
        gradientFill = std::move(vertical);
    }
    CLVWallPath::setGradientFill(std::move(gradientFill));
}

// --- bounds, drawing and hits -------------------------------------------------------------------

Rect CLVWallLine::generateHiddenBounds()
{
    // These bounds are measured on the stroke outline, which is cached. An edit must therefore
    // invalidate the outlines before the bounds are asked for again, or they would describe the
    // old shape.
    const BezierPath &stroke = wallStrokePath();
    const Rect bounds = stroke.elementCount() > 0 ? stroke.bounds() : kZeroRect;
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

// Decides whether the visible bounds need room for the line as well as the band. A shape not
// listed here counts as staying inside, so a new shape that reaches out has to be added, or its
// edge may fall outside the area that is redrawn.
bool CLVWallLine::extendedBoundsWithWallCornerShape(std::uint32_t shape)
{
    switch (shape) {
    case kWallCornerOpen:
    case kWallCornerExtend:
    case kWallCornerMiter:
    case kWallCornerRound:
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedRound:
    case kWallCornerJoinedMiter:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return true;
    default:
        return false;
    }
}

bool CLVWallLine::boundsExtended() const
{
    const CLVWallSpec &spec = wallSpec();
    return extendedBoundsWithWallCornerShape(spec.startLeftWallCornerShape())
           || extendedBoundsWithWallCornerShape(spec.startRightWallCornerShape())
           || extendedBoundsWithWallCornerShape(spec.endLeftWallCornerShape())
           || extendedBoundsWithWallCornerShape(spec.endRightWallCornerShape());
}

Rect CLVWallLine::generateVisibleBounds()
{
    const double grow = wallSpec().wallThickness() * 0.5;
    // Negative insets grow the rectangle. With a thickness of 10 it grows by 5 on each side; if a
    // corner reaches out and the line is 2 wide, another 1 is added, 6 in total. A hairline of 0.2
    // outside a window counts as 0.5 and adds 0.25.
    Rect bounds = rectInset(hiddenBounds(), -grow, -grow);
    if (boundsExtended()) {
        const CLVGraphicStyle &style = wallStyleOrDefault(*this);
        const double least = graphicController() ? graphicController()->minLineWidth() : kWallMinLineWidth;
        const double half = 0.5 * std::max(least, style.lineWidth());
        bounds = rectInset(bounds, -half, -half);
    }
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    return bounds;
}

void CLVWallLine::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || path().elementCount() < 2)
        return;
    // Both outlines are copied, because the style's line settings are written into them below and
    // the cached originals have to stay as built.
    BezierPath stroke = wallStrokePath();
    BezierPath fill = wallFillPath();
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // A shared object is needed here rather than the static fallback, since a colour modification
    // takes and returns shared styles.
    if (!style)
        style = std::make_shared<const CLVGraphicStyle>();
    // In outline mode the shadow and the hatch are left out further down, and the style is
    // modified even if it draws neither fill nor line.
    const bool outline = colorModification && colorModification->outlineColorMod();
    if (colorModification && (style->drawsFill() || style->drawsLine() || outline)) {
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    }
    const double least = graphicController() ? graphicController()->minLineWidth() : kWallMinLineWidth;
    style->applyStyleToBezier(stroke, least);
    style->applyStyleToBezier(fill, least);
    // A dashed wall shows its dashes on the centre line; the faces are whole.
    stroke.setLineDash({}, 0);

    // Set when applyShadowToGraphic leaves a graphics state open. The restore at the end of the
    // method depends on it, so a return added in between would leave the shadow active for
    // whatever is drawn next.
    bool shadowOpen = false;
    if (shadowIsOn() && !outline && rectsIntersect(visibleBounds(), rect)) {
        std::shared_ptr<const CLVShadow> shadow = graphicShadow();
        if (colorModification)
            shadow = colorModification->modifyShadow(shadow);
        if (shadow && shadow->shadowOn())
            shadowOpen = applyShadowToGraphic(*shadow, *this, colorModification, renderTarget);
    }
    // An overlay pattern is laid over the fill; any other pattern stands in its place, so the
    // gradient and the flat colour are skipped.
    const bool patternReplacesFill = patternIsOn() && !graphicPattern()->patternOverlay();
    if (!patternReplacesFill) {
        // A line placed at the back is stroked before the fill, which then covers the part of it
        // lying inside the band.
        if (style->drawsLine() && style->strokePosition() == StrokePosition::Back) {
            style->applyLineColor(*context);
            context->strokePath(stroke);
        }
        // A gradient takes precedence over the flat colour. If the colour modification answers no
        // gradient, the band is left unfilled here and does not fall back to the colour.
        if (gradientFillIsOn()) {
            std::shared_ptr<const CLVGradientFill> gradient = gradientFill();
            if (colorModification)
                gradient = colorModification->modifyGradientFill(gradient);
            if (gradient)
                drawGradientFillToGraphic(*gradient, *this, *context);
        } else if (style->drawsFill() && style->fillColor()) {
            fillPathWithColor(context, fill, *style->fillColor());
        }
    }
    if (patternIsOn())
        fillPatternWithPath(graphicPattern(), fill, colorModification, *context);
    if (hatchIsOn() && !outline)
        applyHatchWithBezier(graphicHatch(), fill, colorModification, this);
    if (const std::shared_ptr<const CLVDashPattern> dash = dashPattern(); dash && dash->dash() && dash->countDash() > 0) {
        // The centre line is copied for the same reason as the outlines: the style is applied to
        // the path before the dashes are stroked.
        BezierPath centre = path();
        style->applyStyleToBezier(centre, least);
        style->applyLineColor(*context);
        dash->strokeWithBezier(centre, *style);
    }
    // Stroked after fill, pattern, hatch and dashes, so the faces stay visible on top of them.
    if (style->drawsLine() && style->strokePosition() == StrokePosition::Front) {
        style->applyLineColor(*context);
        context->strokePath(stroke);
    }
    if (shadowOpen)
        context->restoreGraphicsState();
}

bool CLVWallLine::graphicHitPoint(Point point, double tolerance)
{
    // A selected wall answers a hit for any point; no distance is measured.
    if (selected())
        return true;
    const CLVGraphicStyle &style = wallStyleOrDefault(*this);
    double reach = wallSpec().wallThickness() * 0.5 + tolerance;
    if (style.drawsLine())
        reach += style.lineWidth() * 0.5;
    return minimumDistanceToPoint(path(), point, scratchSegment()) <= reach;
}

bool CLVWallLine::graphicIsUnderPoint(Point point)
{
    // A selected wall's handles reach outside its band.
    if (!rectContainsPoint(selected() ? selectedBounds() : rectInset(visibleBounds(), -1, -1), point))
        return false;
    // Knobs are tested before the band, because a knob can lie further from the centre line than
    // the band reaches.
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    const double hit = graphicController() ? graphicController()->graphicHitDistance() : 0;
    return minimumDistanceToPoint(path(), point, scratchSegment()) < wallSpec().wallThickness() * 0.5 + hit;
}

BezierPath CLVWallLine::startHandlePath(double w) const
{
    const Point s = startWallPoint();
    const double theta = angleBetweenPoints(s, startWallAngleReferencePoint());
    const Point along{std::cos(theta), std::sin(theta)};
    // The direction of the wall turned a quarter, so the two base corners lie evenly on either
    // side of the centre line. For w = 4 and a wall running right from (0, 0), the tip is at
    // (13.52, 0) and the base corners are at (-4.16, 6.24) and (-4.16, -6.24).
    const Point across{-along.y, along.x};
    const Point base = s - along * (1.04 * w);
    BezierPath marker;
    marker.moveTo(s + along * (3.38 * w));
    marker.lineTo(base + across * (1.56 * w));
    marker.lineTo(base - across * (1.56 * w));
    marker.closePath();
    return marker;
}

std::shared_ptr<CLVXMLElement> CLVWallLine::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeWall(*this, *this);
}

std::optional<CLVXMLElement> CLVWallLine::svgElement()
{
    // If the points cannot be written as text there is no element at all, rather than a polyline
    // with an empty list.
    const std::optional<QString> points = svgPointsWithPrecision(path(), kExportNumberDigits);
    if (!points)
        return std::nullopt;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("polyline"));
    element.appendAttribute(QStringLiteral("points"), *points);
    return element;
}

// --- creation and edits ---------------------------------------------------------------------------

CLVGraphic::DragCreation CLVWallLine::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                                        const Rect &visibleRect, const std::function<Point(Point)> &snap)
{
    // The base runs first because its state supplies the starting position, state.last. Both
    // vertices are put there, giving a line of zero length that already has the element 1 which
    // the drag rewrites.
    DragCreation state = CLVWallPath::beginDragCreation(document, view, press, visibleRect, snap);
    BezierPath line;
    line.moveTo(state.last);
    line.lineTo(state.last);
    setBezPath(std::move(line));
    invalidateWallOutlines();
    // The end vertex follows the drag.
    state.knob = 10;
    return state;
}

// Moves the end vertex by the vector whatever knob is named, and hands the knob back unchanged.
// Unlike movePointAtIndex it neither snaps to the grid nor holds the wall to an axis.
Index CLVWallLine::createResizeByMovingKnob(Index knob, Point *vector)
{
    if (path().elementCount() < 2 || !vector)
        return knob;
    const Point end = endWallPoint() + *vector;
    bezPath().setElementPoints(1, std::span<const Point>(&end, 1));
    invalidateWallOutlines();
    invalidateBounds();
    return knob;
}

bool CLVWallLine::endDragCreation()
{
    // A press without a drag leaves both ends in one place. Answering false here, before any join
    // is tried, keeps such a wall from changing its neighbours.
    if (distanceBetweenPoints(startWallPoint(), endWallPoint()) <= 0)
        return false;
    invalidateBounds();
    // Each end just drawn joins the walls it was dropped on.
    checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
    return true;
}

// Moves one vertex while keeping the wall parallel to an axis, and writes the displacement really
// made back into the vector. Take a wall from (0, 0) to (100, 0) with its end dragged by (10, 5):
// the wall becomes (0, 5) to (110, 5). With Shift held it becomes (0, 0) to (110, 0).
void CLVWallLine::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    BezierPath &line = bezPath();
    if (!vector || index < 0 || index >= line.elementCount() || line.elementCount() < 2)
        return;
    const auto straight = [&line](Index i) {
        return line.elementAt(i) == PathElement::MoveTo || line.elementAt(i) == PathElement::LineTo;
    };
    // The axis rule makes sense for straight elements only. For a curve the vector is zeroed, so
    // the caller learns that nothing moved.
    if (!straight(0) || !straight(1)) {
        *vector = Point{};
        return;
    }
    const Index other = index == 0 ? 1 : 0;
    const Point moved = pointForPathIndex(index);
    Point fixed = pointForPathIndex(other);
    Point wanted = moved + *vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr) {
        // The grid adjusts a copy, and does so before the axis is chosen, so the snapped position
        // decides between horizontal and vertical.
        Point snapVector = *vector;
        grid->snapVectorPointer(&snapVector, moved, *this, modifierFlags);
        wanted = moved + snapVector;
    }
    // The larger distance between the two ends picks the axis. An exact diagonal counts as
    // vertical, because the comparison is strict.
    const bool horizontal = std::fabs(fixed.x - wanted.x) > std::fabs(fixed.y - wanted.y);
    // Where the dragged vertex will really land. Shift changes it below, and the vector is
    // rewritten from it, so the caller sees the constrained move and not the one it asked for.
    Point reported = wanted;
    if (!(modifierFlags & kShiftModifier)) {
        if (horizontal)
            fixed.y = wanted.y;
        else
            fixed.x = wanted.x;
    } else {
        reported = horizontal ? Point{wanted.x, fixed.y} : Point{fixed.x, wanted.y};
    }
    line.setElementPoints(index, std::span<const Point>(&reported, 1));
    line.setElementPoints(other, std::span<const Point>(&fixed, 1));
    *vector = reported - moved;
    invalidateWallOutlines();
}

Index CLVWallLine::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // A vertex drag frees the joined ends first; the handles change the settings in place.
    if (knob <= knobBase())
        detachMatedEnds();
    return CLVWallPath::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVWallLine::transformGraphic(const CLVAffineTrans &transform)
{
    // The joins are released before the transform, because neighbours are looked up at the present
    // end points, and after it those points lie elsewhere. Both ends are then offered for joining
    // at their new places.
    detachMatedEnds();
    CLVWallPath::transformGraphic(transform);
    invalidateBounds();
    checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
}

void CLVWallLine::detachMatedEnds()
{
    const CLVWallSpec &spec = wallSpec();
    if (!spec.startMated() && !spec.endMated())
        return;
    // Recorded before either end is touched, so one undo record holds the joined state of both
    // ends.
    registerWallSpecUndo(spec);
    if (wallSpec().startMated())
        freeStartEnd();
    if (wallSpec().endMated())
        freeEndEnd();
}

void CLVWallLine::freeStartEnd()
{
    // The neighbours are freed first, while the start still lies at the joint where they can be
    // found.
    unmateOtherWallsAtPoint(startWallPoint());
    CLVWallSpec &spec = mutableWallSpec();
    spec.setStartLeftWallCornerShape(kWallCornerOpen);
    spec.setStartRightWallCornerShape(kWallCornerOpen);
    spec.setStartMated(false);
    invalidateWallOutlines();
}

void CLVWallLine::freeEndEnd()
{
    unmateOtherWallsAtPoint(endWallPoint());
    CLVWallSpec &spec = mutableWallSpec();
    spec.setEndLeftWallCornerShape(kWallCornerOpen);
    spec.setEndRightWallCornerShape(kWallCornerOpen);
    spec.setEndMated(false);
    invalidateWallOutlines();
}

void CLVWallLine::didMoveWithVector(double dx, double dy)
{
    // While the hidden bounds are invalid, the base alone handles the move; no join is freed or
    // made.
    if (!hiddenBoundsValid()) {
        CLVWallPath::didMoveWithVector(dx, dy);
        return;
    }
    const Point by{dx, dy};
    CLVWallSpec &spec = mutableWallSpec();
    const bool mated = spec.startMated() || spec.endMated();
    // The old joint positions are collected now, because the mated flags that tell which ends were
    // joined are cleared below, while the neighbours are freed after the base has handled the
    // move.
    std::vector<Point> leftBehind;
    if (mated)
        registerWallSpecUndo(spec);
    if (spec.startMated()) {
        // Taking the move off the end point gives the place left behind: a start now at (60, 20)
        // after a move of (10, 0) was joined at (50, 20).
        leftBehind.push_back(startWallPoint() - by);
        spec.setStartLeftWallCornerShape(kWallCornerOpen);
        spec.setStartRightWallCornerShape(kWallCornerOpen);
        spec.setStartMated(false);
    }
    if (spec.endMated()) {
        leftBehind.push_back(endWallPoint() - by);
        spec.setEndLeftWallCornerShape(kWallCornerOpen);
        spec.setEndRightWallCornerShape(kWallCornerOpen);
        spec.setEndMated(false);
    }
    invalidateWallOutlines();
    CLVWallPath::didMoveWithVector(dx, dy);
    if (mated)
        didChange();
    // The walls this one was joined to lose their join at the place it left (each on its own
    // shapes; at a joint the walls that remain join each other again), whether the ends were a
    // mate or a joint: a wall is never left joined to one that has gone.
    for (Point behind : leftBehind)
        unmateWallsAtPoint(behind, false);
    // Joining comes last. After a short move the new place may be close to the old one, and
    // freeing the old neighbours afterwards could open a join just made.
    checkMateWallEndsWithKeyPoint(std::nullopt);
}

void CLVWallLine::didMoveWithDrawing(double dx, double dy)
{
    const Point by{dx, dy};
    CLVWallSpec &spec = mutableWallSpec();
    // Match points are stored as positions, so they need the same shift as the wall; the corner
    // shapes and mated flags do not depend on place and stay as they are.
    spec.setStartLeftWallMatchPoint(spec.startLeftWallMatchPoint() + by);
    spec.setStartRightWallMatchPoint(spec.startRightWallMatchPoint() + by);
    spec.setEndLeftWallMatchPoint(spec.endLeftWallMatchPoint() + by);
    spec.setEndRightWallMatchPoint(spec.endRightWallMatchPoint() + by);
    invalidateWallOutlines();
    CLVWallPath::didMoveWithVector(dx, dy);
}

void CLVWallLine::setArrow(std::shared_ptr<const CLVArrow> arrow)
{
    const std::shared_ptr<const CLVArrow> &old = this->arrow();
    // The old flags are read before the base stores the new arrow, since the reference above may
    // name the very arrow that is about to be replaced.
    const bool oldFront = old && old->arrowAtFrontEnd();
    const bool oldBack = old && old->arrowAtBackEnd();
    const bool newFront = arrow && arrow->arrowAtFrontEnd();
    const bool newBack = arrow && arrow->arrowAtBackEnd();
    // An arrowhead and a join cannot share an end, so an end that gains an arrow is freed before
    // the arrow is stored. An end that loses one is offered for joining after it, when the corner
    // is available again.
    if (newFront && !oldFront && wallSpec().startMated())
        freeStartEnd();
    if (newBack && !oldBack && wallSpec().endMated())
        freeEndEnd();
    CLVWallPath::setArrow(arrow);
    invalidateWallOutlines();
    if (oldFront && !newFront)
        checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    if (oldBack && !newBack)
        checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
    if (this->arrow() && !acceptsArrowForm(this->arrow()->arrowForm()) && this->arrow()->arrowForm() != 1)
    {
        // A form that walls do not accept is changed to 1 on a copy, as the stored arrow is const.
        // The base setter is called directly, so the freeing and joining above do not run a second
        // time.
        auto open = std::make_shared<CLVMutableArrow>(*this->arrow());
        open->setArrowForm(1);
        CLVWallPath::setArrow(std::move(open));
    }
}

// --- connections ----------------------------------------------------------------------------------

void CLVWallLine::removeConnections()
{
    // Both ends: the walls joined at the end must not keep corners drawn to a wall that is gone.
    // A wall still being created is in no layer's list yet: the joins its drag just made stay.
    if (placedInLayer()) {
        if (wallSpec().startMated())
            unmateOtherWallsAtPoint(startWallPoint());
        if (wallSpec().endMated())
            unmateOtherWallsAtPoint(endWallPoint());
    }
    CLVWallPath::removeConnections();
}

bool CLVWallLine::placedInLayer() const
{
    const CLVLayer *layer = graphicLayer();
    if (!layer)
        return false;
    const auto &graphics = layer->graphics();
    // The remembered index is tried first and trusted only if this very wall sits there. A
    // negative, out of range or outdated index falls back to searching the whole list.
    const Index index = graphicLayerIndex();
    if (index >= 0 && std::size_t(index) < graphics.size() && graphics[std::size_t(index)].get() == this)
        return true;
    return std::any_of(graphics.begin(), graphics.end(), [this](const auto &graphic) { return graphic.get() == this; });
}

void CLVWallLine::deleteConnections()
{
    mutableWallSpec().deleteConnections();
    CLVWallPath::deleteConnections();
}

void CLVWallLine::unmateOtherWallsAtPoint(Point point)
{
    unmateWallsAtPoint(point, true);
}

// Frees the other walls with an end at the point in two passes: first gather candidates by their
// bounds, then compare their ends. With nearOwnBounds set, a candidate must also overlap this
// wall. A wall that has already moved away passes false, since its own bounds may no longer touch
// the old joint.
void CLVWallLine::unmateWallsAtPoint(Point point, bool nearOwnBounds)
{
    const Rect ownBounds = visibleBounds();
    std::vector<CLVWallPath *> walls;
    // Runs parallel to the list of raw pointers and keeps those walls alive while they are
    // changed; it also serves as the list of partners for joining again.
    std::vector<std::shared_ptr<CLVGraphic>> held;
    for (const std::shared_ptr<CLVGraphic> &graphic : allWallMateGraphics()) {
        CLVWallPath *wall = wallGraphicOf(graphic.get());
        if (!wall || wall == this)
            continue;
        const Rect bounds = graphic->visibleBounds();
        if ((!nearOwnBounds || rectsIntersect(bounds, ownBounds)) && rectContainsPoint(bounds, point)) {
            walls.push_back(wall);
            held.push_back(graphic);
        }
    }
    if (walls.empty())
        return;
    const double distance = wallMatchDistance();
    bool hadJoint = false;
    for (CLVWallPath *wall : walls) {
        // The start is tried first and the end only if that fails, so at most one end of a wall is
        // freed here, even when a short wall has both within the match distance.
        const bool atStart = distanceBetweenPoints(point, wall->startWallPoint()) < distance;
        const bool atEnd = !atStart && distanceBetweenPoints(point, wall->endWallPoint()) < distance;
        if (!atStart && !atEnd)
            continue;
        // The undo goes on this wall's document, which is the other wall's too.
        wall->registerWallSpecUndo(wall->wallSpec());
        CLVWallSpec &spec = wall->mutableWallSpec();
        if (atStart) {
            // Asked before this wall's shapes and flag are reset, while its end still counts as
            // joined. One wall that was part of a joint is enough to set it.
            hadJoint = hadJoint || wall->jointStartWallPath();
            spec.setStartLeftWallCornerShape(kWallCornerOpen);
            spec.setStartRightWallCornerShape(kWallCornerOpen);
            spec.setStartMated(false);
        } else {
            hadJoint = hadJoint || wall->jointEndWallPath();
            spec.setEndLeftWallCornerShape(kWallCornerOpen);
            spec.setEndRightWallCornerShape(kWallCornerOpen);
            spec.setEndMated(false);
        }
        wall->didChange();
    }
    // When a joint loses this wall, the others may still belong together. With A, B and C
    // gathered, C is taken off the held list so that it is not offered to itself, and is then
    // asked to join A and B at the same point. After a plain mate there is nothing to rebuild.
    if (walls.size() > 1 && hadJoint) {
        CLVWallPath *last = walls.back();
        held.pop_back();
        last->checkMateWallEndsWithKeyPoint(point, held);
    }
}

} // namespace velloran
