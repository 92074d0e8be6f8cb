// The straight wall's handles: the thickness handle on the right face, and at each corner a
// slider whose tab shows the corner's shape; what dragging them does, and the spread of a new
// thickness to the walls joined to this one.
#include "model/hosts/DocumentServices.h"
#include "model/walls/CLVWallLine.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Slider sizes in half handle widths: the rail's length and the handle's height, the tab's width.
constexpr double kSliderLength = 7.0;
constexpr double kSliderHeight = 2.1;
constexpr double kSliderTab = 1.8;
// A drag steps a corner shape past this share of the rail, a join style past this one.
constexpr double kCornerStep = 0.1;
// Both are shares of a rail 7 half handle widths long, so a corner steps past 0.7 of a half handle
// width and a join past 1.4.
constexpr double kJoinStep = 0.2;
// The least wall, in half handle widths, and a change of thickness too small to take.
constexpr double kLeastThickness = 3.0;
// This is a share of the least thickness: 3.0 * 0.03 puts the limit at 0.09 of a half handle
// width.
constexpr double kThicknessStill = 0.03;

// The first test takes the run from kWallCornerRelief to kWallCornerButt with both ends included,
// so it relies on the numeric order of those constants, as the stepping in resizeWallCornerShape
// does.
bool shapeHasSlider(std::uint32_t shape)
{
    return (shape >= kWallCornerRelief && shape <= kWallCornerButt) || shape == kWallCornerJoinedBevel
           || shape == kWallCornerJoinedRound || shape == kWallCornerJoinedMiter;
}

bool isLeftCorner(MateFocusCorner corner)
{
    return corner == MateFocusCorner::StartLeft || corner == MateFocusCorner::EndLeft;
}

bool isStartCorner(MateFocusCorner corner)
{
    return corner == MateFocusCorner::StartLeft || corner == MateFocusCorner::StartRight;
}

// The other corner of the same end.
MateFocusCorner otherCornerAtEnd(MateFocusCorner corner)
{
    switch (corner) {
    case MateFocusCorner::StartLeft:
        return MateFocusCorner::StartRight;
    case MateFocusCorner::StartRight:
        return MateFocusCorner::StartLeft;
    case MateFocusCorner::EndLeft:
        return MateFocusCorner::EndRight;
    case MateFocusCorner::EndRight:
        return MateFocusCorner::EndLeft;
    }
    return corner;
}

std::uint32_t cornerShapeOf(const CLVWallSpec &spec, MateFocusCorner corner)
{
    switch (corner) {
    case MateFocusCorner::StartLeft:
        return spec.startLeftWallCornerShape();
    case MateFocusCorner::EndLeft:
        return spec.endLeftWallCornerShape();
    case MateFocusCorner::EndRight:
        return spec.endRightWallCornerShape();
    case MateFocusCorner::StartRight:
        return spec.startRightWallCornerShape();
    }
    return 0;
}

void setCornerShapeOf(CLVWallSpec &spec, MateFocusCorner corner, std::uint32_t shape)
{
    switch (corner) {
    case MateFocusCorner::StartLeft:
        spec.setStartLeftWallCornerShape(shape);
        break;
    case MateFocusCorner::EndLeft:
        spec.setEndLeftWallCornerShape(shape);
        break;
    case MateFocusCorner::EndRight:
        spec.setEndRightWallCornerShape(shape);
        break;
    case MateFocusCorner::StartRight:
        spec.setStartRightWallCornerShape(shape);
        break;
    }
}

} // namespace

// The answer is the tab's place along the rail, from 0 at the wall's end to 1 at the far side.
// Butt and the joined miter fall to the default of 0. The order must agree with the stepping: a
// drag that lowers the shape, or takes a join from miter through round to bevel, has to move the
// tab towards 1.
double CLVWallLine::shiftForWallCornerShape(std::uint32_t shape)
{
    switch (shape) {
    case kWallCornerRelief:
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
    case kWallCornerJoinedBevel:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return 1.0;
    case kWallCornerOpen:
        return 0.8;
    case kWallCornerExtend:
    case kWallCornerJoinedRound:
        return 0.6;
    case kWallCornerMiter:
        return 0.4;
    case kWallCornerRound:
        return 0.2;
    default:
        return 0.0;
    }
}

// Builds the slider around its own origin, with the rail on the positive y side and the tab
// standing up to the negative. The order of the points is a contract: fromHandlePath reads
// elements 1 and 6 as the two ends of the rail's upper edge, so adding or reordering points breaks
// the dragging.
void CLVWallLine::generateWallEndHandleRect(Rect &hitRect, BezierPath &handle, std::uint32_t shape, double w)
{
    const double f = shiftForWallCornerShape(shape);
    const double length = kSliderLength * w;
    const double height = kSliderHeight * w;
    // c places the tab's edges at c - 3.5w and c - 1.7w. With f = 0, c is 0.9w and the tab runs
    // from -2.6w to -0.8w; with f = 1, c is 4.3w and it runs from 0.8w to 2.6w. Either way 0.9w of
    // rail stays free beyond the tab.
    const double c = (length - 2 * kSliderTab * w) * f + 0.9 * w;
    hitRect = Rect{{0, -height}, {length, height}};
    handle.removeAllPoints();
    const double half = length * 0.5;
    handle.moveTo({-half, 1.05 * w});
    handle.lineTo({-half, 0.25 * w});
    handle.lineTo({c - half, 0.25 * w});
    handle.lineTo({c - half, -1.05 * w});
    handle.lineTo({c - 1.7 * w, -1.05 * w});
    handle.lineTo({c - 1.7 * w, 0.25 * w});
    handle.lineTo({half, 0.25 * w});
    handle.lineTo({half, 1.05 * w});
    handle.closePath();
}

std::uint32_t CLVWallLine::drawFormCornerShape(MateFocusCorner corner) const
{
    switch (corner) {
    case MateFocusCorner::StartLeft:
        return drawFormStartLeftWallCornerShape();
    case MateFocusCorner::EndLeft:
        return drawFormEndLeftWallCornerShape();
    case MateFocusCorner::EndRight:
        return drawFormEndRightWallCornerShape();
    case MateFocusCorner::StartRight:
        return drawFormStartRightWallCornerShape();
    }
    return 0;
}

// Builds the slider in its own coordinates, then mirrors, turns and moves it to the corner. theta
// is taken as the wall's direction from start to end, for the end corners too. The shape comes
// from the drawn form, while a drag steps the shape kept in the wall's settings.
void CLVWallLine::generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double theta)
{
    const std::uint32_t shape = drawFormCornerShape(corner);
    handle.removeAllPoints();
    // A relief or an arrow shows no slider, and leaves no hit area behind: a rectangle kept from
    // an earlier shape would let an unseen handle step the corner.
    if (!shapeHasSlider(shape) || path().elementCount() < 2) {
        hitRect = kZeroRect;
        return;
    }
    const double w = halfHandleWidth();
    const CLVGraphicStyle *style = graphicStyle().get();
    // d runs from the centre line to the middle of the slider. With thickness 10, a drawn line of
    // width 2 and w = 4 it is 5 + 1 + 4.2, which is 10.2, plus the handle break.
    double d = wallSpec().wallThickness() * 0.5;
    if (style && style->drawsLine())
        d += style->lineWidth() * 0.5;
    d += wallHandleBreakWithHalfHandleWidth(w) + kSliderHeight * w * 0.5;
    BezierPath own;
    Rect ownRect;
    generateWallEndHandleRect(ownRect, own, shape, w);
    const Point u{std::cos(theta), std::sin(theta)};
    const Point L{std::sin(theta), -std::cos(theta)};
    const Point R{-L.x, -L.y};
    const bool atStart = isStartCorner(corner);
    const Point anchor = atStart ? startWallPoint() : endWallPoint();
    // Half the rail's length, 3.5w, is added inwards along the wall, so that the slider begins
    // level with the wall's end instead of straddling it.
    const Point offset = (isLeftCorner(corner) ? L : R) * d + u * (atStart ? 3.5 * w : -3.5 * w);
    // On the right side the slider is turned by half a circle, which keeps the rail next to the
    // wall and the tab pointing away from it on both faces.
    const double rotation = isLeftCorner(corner) ? theta : normalizeAngle(theta + kPi);
    // The mirror keeps the zero end of the rail at the wall's end for all four corners. At the end
    // left, the local x of -3.5w becomes 3.5w, and the inward offset of -3.5w brings it to the end
    // point. Element 1 is thus always the outer end and element 6 the inner one.
    const bool mirror = corner == MateFocusCorner::EndLeft || corner == MateFocusCorner::StartRight;
    const double cosR = std::cos(rotation);
    const double sinR = std::sin(rotation);
    const auto place = [&](Point p) {
        if (mirror)
            p.x = -p.x;
        return anchor + offset + Point{p.x * cosR - p.y * sinR, p.x * sinR + p.y * cosR};
    };
    for (Index i = 0; i < own.elementCount(); ++i) {
        if (own.elementAt(i) == PathElement::ClosePath) {
            handle.closePath();
            continue;
        }
        const Point p = place(own.elementPoints(i).front());
        if (own.elementAt(i) == PathElement::MoveTo)
            handle.moveTo(p);
        else
            handle.lineTo(p);
    }
    // The hit area is the upright box around the placed outline, so on a slanted wall it is larger
    // than the slider.
    if (handle.elementCount() > 0)
        hitRect = handle.bounds();
}

// Rebuilds the cached outline that drawWallThicknessHandleInView paints and answers its bounds.
// The old outline is cleared before the early return, so a wall without two points, or a handle
// width of zero, leaves nothing to draw or hit.
Rect CLVWallLine::generateWallThicknessHandleRect()
{
    const double w = halfHandleWidth();
    const Point s = startWallPoint();
    const Point r = startWallAngleReferencePoint();
    const double theta = angleBetweenPoints(s, r);
    const double h = wallSpec().wallThickness() * 0.5;
    const Rect own{{0, 0}, {5 * w, 2.6 * w}};
    thicknessHandlePath_.removeAllPoints();
    thicknessHandlePath_.setLineWidth(w / 3);
    if (path().elementCount() < 2 || w <= 0)
        return kZeroRect;
    // The handle sits halfway along the wall, held between 11.2w and 24.5w from the start. With w
    // = 4, a length of 100 gives 50, a length of 60 is raised to 44.8, and a length of 400 is cut
    // to 98.
    const double along = std::min(24.5 * w, std::max(11.2 * w, distanceBetweenPoints(s, r) * 0.5));
    const Point u{std::cos(theta), std::sin(theta)};
    const Point R{-std::sin(theta), std::cos(theta)};
    // Stepping back 2.5w, half the handle's length, centres it on that distance, and R * h puts
    // its inner edge on the wall's right face.
    const Point origin = s + u * (along - 2.5 * w) + R * h;
    const auto place = [&](Point p) {
        return origin + Point{p.x * u.x - p.y * u.y, p.x * u.y + p.y * u.x};
    };
    thicknessHandlePath_.moveTo(place({0, 0}));
    thicknessHandlePath_.lineTo(place({own.width(), 0}));
    thicknessHandlePath_.lineTo(place({own.width(), own.height()}));
    thicknessHandlePath_.lineTo(place({0, own.height()}));
    thicknessHandlePath_.closePath();
    return thicknessHandlePath_.bounds();
}

// The base class draws the handle for walls at right angles. At other angles the turned outline is
// painted here, and it must have been generated beforehand, since an empty one draws nothing. A
// locked wall shows it outlined instead of filled.
void CLVWallLine::drawWallThicknessHandleInView(GraphicViewHost *view)
{
    if (isRightAngleMultiple(angleBetweenPoints(startWallPoint(), startWallAngleReferencePoint()))) {
        CLVWallPath::drawWallThicknessHandleInView(view);
        return;
    }
    GraphicsContext *context = GraphicsContext::current();
    if (!context || thicknessHandlePath_.isEmpty())
        return;
    if (moveLock()) {
        context->setStrokeColor(wallThicknessHandleColor());
        context->strokePath(thicknessHandlePath_);
    } else {
        context->setFillColor(wallThicknessHandleColor());
        context->fillPath(thicknessHandlePath_);
    }
}

// The start marker is left out for a locked wall, under either cloak, and where the path has fewer
// than two elements. The outline is stroked after the fill so that it stays visible on top.
void CLVWallLine::overlayStartHandle()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || moveLock() || verticesGraphicCloak() || guidelinesGraphicCLoak() || path().elementCount() < 2)
        return;
    BezierPath marker = startHandlePath(halfHandleWidth());
    context->setFillColor(documentServices().theme.color(kThemeGraphicHandleColor, windowIsMain()));
    context->fillPath(marker);
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    if (statics.outlineHandles) {
        marker.setLineWidth(double(0.3333f) * halfHandleWidth());
        marker.setLineCapStyle(LineCap::Round);
        marker.setLineJoinStyle(LineJoin::Round);
        context->setStrokeColor(statics.handleOutlineColor.value_or(kWhiteGraphicsColor));
        context->strokePath(marker);
    }
}

// The cached thickness handle is in the same coordinates as the wall, so it has to move along or
// it would be painted at the old place until it is next generated.
void CLVWallLine::moveBoundsWithVector(double dx, double dy)
{
    CLVWallPath::moveBoundsWithVector(dx, dy);
    movePathWithVector(thicknessHandlePath_, Point{dx, dy});
}

// Answers the rail's outer end and the vector from there to its inner end. An empty path, as left
// for a corner without a slider, fails the count and leaves both outputs untouched.
bool CLVWallLine::fromHandlePath(const BezierPath &handle, Point *referencePoint, Point *referenceVector)
{
    if (handle.elementCount() < 8)
        return false;
    const Point inner = handle.elementPoints(1).front();
    const Point far = handle.elementPoints(6).front();
    *referencePoint = inner;
    *referenceVector = far - inner;
    return true;
}

// moveDistance is a share of the rail, positive away from the wall's end. One call moves at most
// one shape, however long the drag, and the run stops at relief and at butt. Shapes outside the
// run stay as they are, except for the arrows below.
std::uint32_t CLVWallLine::resizeWallCornerShape(std::uint32_t shape, double moveDistance)
{
    if (moveDistance > kCornerStep) {
        if (shape > kWallCornerRelief && shape <= kWallCornerButt)
            return shape - 1;
        return shape;
    }
    if (moveDistance < -kCornerStep) {
        if (shape >= kWallCornerRelief && shape < kWallCornerButt)
            return shape + 1;
        // An arrow is not part of the run, so a drag towards the wall's end takes it back in at
        // the open corner; a drag the other way leaves it alone.
        if (shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow || shape == kWallCornerDotArrow)
            return kWallCornerOpen;
    }
    return shape;
}

// Like the corner step, but with the larger threshold and only three styles: away from the wall's
// end it goes miter, round, bevel, and back the other way. Bevel and miter are the stops, and an
// unknown style is returned unchanged.
std::uint32_t CLVWallLine::resizeWallJoinStyle(std::uint32_t style, double moveDistance)
{
    if (moveDistance > kJoinStep) {
        if (style == kWallJoinMiter)
            return kWallJoinRound;
        if (style == kWallJoinRound)
            return kWallJoinBevel;
    } else if (moveDistance < -kJoinStep) {
        if (style == kWallJoinBevel)
            return kWallJoinRound;
        if (style == kWallJoinRound)
            return kWallJoinMiter;
    }
    return style;
}

// The vector goes both ways. It is left as given when something stepped, and set to zero when the
// drag was too short or the shape already at its stop.
void CLVWallLine::resizeWallEndKnobByVector(MateFocusCorner corner, Point &vector, const Rect &)
{
    Point reference;
    Point rail;
    // When this corner has no slider, the rail of the other corner at the same end serves, as both
    // run along the wall in the same direction. With neither there is no scale to measure by, and
    // nothing happens.
    if (!fromHandlePath(wallEndHandlePath(corner), &reference, &rail)
        && !fromHandlePath(wallEndHandlePath(otherCornerAtEnd(corner)), &reference, &rail))
        return;
    const double railLength = pointDistance(rail, Point{});
    if (railLength <= 0)
        return;
    // The drag is projected on the rail and divided by its length. With w = 4 the rail is 28 long:
    // a drag of 7 straight along it gives 0.25 and passes both thresholds, while the same drag at
    // 60 degrees gives 0.125, enough for a corner but not for a join.
    const double t = std::cos(angleDifference(angleBetweenPoints(Point{}, vector), angleBetweenPoints(Point{}, rail)))
                     * pointDistance(vector, Point{}) / railLength;
    const bool atStart = isStartCorner(corner);
    CLVWallSpec &spec = mutableWallSpec();
    // At a mated end the join style is tried first. If it does not step, the drag still goes on to
    // the corner shape below.
    if (atStart ? spec.startMated() : spec.endMated()) {
        const std::uint32_t style = atStart ? spec.startWallJoinStyle() : spec.endWallJoinStyle();
        const std::uint32_t stepped = resizeWallJoinStyle(style, t);
        if (stepped != style) {
            // The undo is registered before the setting is changed, so that it records the old
            // one.
            registerWallSpecUndo(spec);
            if (atStart)
                spec.setStartWallJoinStyle(stepped);
            else
                spec.setEndWallJoinStyle(stepped);
            didChange();
            // The join is shared with the walls that meet at this point, so the mating there is
            // checked again after the style changes.
            checkMateWallEndsWithKeyPoint(std::optional<Point>(atStart ? startWallPoint() : endWallPoint()));
            return;
        }
    }
    const std::uint32_t shape = cornerShapeOf(spec, corner);
    const std::uint32_t stepped = resizeWallCornerShape(shape, t);
    if (stepped != shape) {
        registerWallSpecUndo(spec);
        setCornerShapeOf(spec, corner, stepped);
        didChange();
        return;
    }
    // Nothing stepped: the drag gathers until it passes the threshold.
    vector = Point{};
}

// Turns the drag into a new thickness, spreads it through the joined walls, and only then mends
// the joins and refreshes what is shown.
void CLVWallLine::resizeWallThicknessByVector(Point &vector)
{
    const Point s = startWallPoint();
    const Point r = startWallAngleReferencePoint();
    const double current = wallSpec().wallThickness();
    const double w = halfHandleWidth();
    // Taking off the quarter turn makes the cosine below measure the part of the drag square to
    // the wall; movement along it counts for nothing.
    const double phi = normalizeAngle(angleDifference(angleBetweenPoints(Point{}, vector), angleBetweenPoints(s, r)) - kPi / 2);
    const CLVGraphicStyle *style = graphicStyle().get();
    const DocumentControllerHost *controller = graphicController();
    // The least thickness also depends on the line: 0.75 of its width when it is drawn, otherwise
    // 1.5 times the document's least line width, or 0.75 without a controller. With w = 4 the
    // handle's own limit of 12 outweighs a line of width 4, which asks for 3.
    const double leastLine = style && style->drawsLine() ? style->lineWidth() * 0.75
                                                         : (controller ? controller->minLineWidth() : 0.5) * 1.5;
    const double least = std::max(kLeastThickness * w, leastLine);
    // The factor 2 is there because the thickness lies half on each side of the centre line: a
    // drag of 3 straight outwards takes 10 to 16, and the dragged face moves by 3.
    const double wanted = std::max(least, current + pointDistance(vector, Point{}) * std::cos(phi) * 2);
    // With w = 4 the limit is 0.36, so a drag of 0.1 outwards, a change of 0.2, is not taken and
    // the vector is zeroed. A wall already at its least thickness and dragged narrower ends here
    // too, because wanted then equals current.
    if (std::fabs(wanted - current) <= kLeastThickness * w * kThicknessStill) {
        vector = Point{};
        return;
    }
    // This wall must be in the list from the start. The walk below marks visited walls by their
    // presence in it, and a neighbour would otherwise lead back here.
    GraphicList walls{shared_from_this()};
    setAndCheckWallThickness(wanted, walls, allWallMateGraphics());
    // The joins are checked after every wall has its new thickness, since a check made during the
    // walk would meet neighbours of mixed thickness.
    if (walls.size() > 1) {
        for (const std::shared_ptr<CLVGraphic> &graphic : walls) {
            if (CLVWallPath *wall = wallGraphicOf(graphic.get())) {
                wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->startWallPoint()), walls);
                wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->endWallPoint()), walls);
            }
        }
    }
    GraphicViewHost *view = graphicController() ? graphicController()->graphicView() : nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : walls) {
        if (view)
            view->invalidateGraphic(*graphic);
        graphic->invalidateBounds();
        graphic->clearEffects();
        graphic->notifyConnectedGraphicsOfChange();
    }
    if (view && view->shouldCheckRuler() && controller && !controller->sizeHoldOffSync())
        if (CLVDocument *document = graphicDocument())
            NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                                     document);
}

// Walks depth first through the walls whose ends meet this one's, adding each to calling, and sets
// this wall's own thickness last. check is the full set of candidates and is passed on unchanged.
void CLVWallLine::setAndCheckWallThickness(double thickness, GraphicList &calling, const GraphicList &check)
{
    const double current = wallSpec().wallThickness();
    const double mean = (current + thickness) * 0.5;
    // The change must be over half a percent of the mean: 10 to 10.04 is about 0.4 percent and is
    // ignored, 10 to 10.1 is about 1 percent and goes on. Testing the mean first also keeps a zero
    // out of the division. The walk stops at a wall that already has the thickness, though that
    // wall stays in calling.
    if (!(mean > 0.001 && std::fabs(thickness - current) / mean > 0.005))
        return;
    // With automatic mating off nothing is spread, but the wall still takes its own new thickness
    // below.
    if (wallSpec().autoMate()) {
        const double near = halfHandleWidth() * 0.5;
        const Point s = startWallPoint();
        const Point e = endWallPoint();
        for (const std::shared_ptr<CLVGraphic> &graphic : check) {
            if (!graphic || graphic.get() == this)
                continue;
            // The bounds first: of a large drawing only the few walls at this one's ends pass.
            const Rect bounds = graphic->visibleBounds();
            const bool startInside = rectContainsPoint(bounds, s);
            if (!startInside && !rectContainsPoint(bounds, e))
                continue;
            if (!graphic->graphicClass().isKindOf(CLVWallLine::staticGraphicClass()))
                continue;
            CLVWallPath *other = wallGraphicOf(graphic.get());
            if (!other || !other->wallSpec().autoMate())
                continue;
            const Point os = other->startWallPoint();
            const Point oe = other->endWallPoint();
            bool qualifies = false;
            // Ends may meet in any pairing, start to start or start to end, and both walls must
            // allow mating at the very ends that touch. The end point is tried only if the start
            // did not already qualify.
            if (startInside)
                qualifies = (distanceBetweenPoints(s, os) < near && automateAllowedForStartWallPath()
                             && other->automateAllowedForStartWallPath())
                            || (distanceBetweenPoints(s, oe) < near && automateAllowedForStartWallPath()
                                && other->automateAllowedForEndWallPath());
            if (!qualifies && rectContainsPoint(bounds, e))
                qualifies = (distanceBetweenPoints(e, os) < near && automateAllowedForEndWallPath()
                             && other->automateAllowedForStartWallPath())
                            || (distanceBetweenPoints(e, oe) < near && automateAllowedForEndWallPath()
                                && other->automateAllowedForEndWallPath());
            if (!qualifies || std::find(calling.begin(), calling.end(), graphic) != calling.end())
                continue;
            // The neighbour is added before the recursion, not after it; this is what ends the
            // walk on a closed ring of walls, where the last one meets the first again.
            calling.push_back(graphic);
            other->setAndCheckWallThickness(thickness, calling, check);
        }
    }
    if (GraphicViewHost *view = graphicController() ? graphicController()->graphicView() : nullptr)
        view->invalidateGraphic(*this);
    setWallThickness(thickness);
}

} // namespace velloran
