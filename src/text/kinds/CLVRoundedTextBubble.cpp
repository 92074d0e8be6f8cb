// The rounded bubble's outline, its base on the box grown by the radius, and its radius knob.
#include "model/hosts/DocumentServices.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include "foundation/Angles.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

const CLVGraphicClass &CLVRoundedTextBubble::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVRoundedTextBubbleClassName,
        .superclass = &CLVTextBubble::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRoundedTextBubble>,
        .menuNameKey = "Rounded Text Bubble",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicOfClass(staticGraphicClass(), bounds); },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRoundedTextBubble::graphicClass() const
{
    return staticGraphicClass();
}

// The knob in the middle of the side that carries the tip. For an edge that is none of the four it
// gives 0, and editKnobAllowedWithNodes then refuses knob 0 alone.
Index bubbleTipEdgeMidpointKnob(std::uint64_t edge)
{
    switch (edge) {
    case kTextBubbleEdgeLeft: return 4;
    case kTextBubbleEdgeTop: return 2;
    case kTextBubbleEdgeRight: return 5;
    case kTextBubbleEdgeBottom: return 7;
    default: return 0;
    }
}

// Limits a radius to half the shorter side: 30 in a box of 100 by 40 becomes 20. The comparison
// with 0 comes last, so a negative size or radius also ends at 0.
double CLVRoundedTextBubble::adjustRadius(double radius, const Rect &rect)
{
    return std::max(0.0, std::min(radius, std::min(rect.width(), rect.height()) / 2));
}

Point CLVRoundedTextBubble::baseHandlePoint()
{
    const Rect box = hiddenBounds();
    const double r = radiusTextBubble();
    // The tip's fractions are measured on the box grown by the radius on each side, not on the
    // text box: 100 by 40 with a radius of 10 is 120 by 60, and 0.5 across lies 60 from the grown
    // left side.
    const double x = box.minX() - r, y = box.minY() - r, w = box.width() + 2 * r, h = box.height() + 2 * r;
    switch (edgeForTip()) {
    case kTextBubbleEdgeLeft: return {x, y + positionDownFractTip() * h};
    case kTextBubbleEdgeTop: return {x + positionAcrossFractTip() * w, y};
    case kTextBubbleEdgeRight: return {x + w, y + positionDownFractTip() * h};
    case kTextBubbleEdgeBottom: return {x + positionAcrossFractTip() * w, y + h};
    default: return {x, y};
    }
}

void CLVRoundedTextBubble::buildBubblePath(BezierPath &path)
{
    const Rect box = hiddenBounds();
    const double x = box.minX(), y = box.minY(), w = box.width(), h = box.height();
    // Limited to the box's present size for this outline only; the stored radius is left as it is.
    const double ra = adjustRadius(radiusTextBubble(), box);
    // The rounding lies outside the text box, so the straight sides run the full width and height
    // of the box at a distance of the radius.
    const Rect outer{{x - ra, y - ra}, {w + 2 * ra, h + 2 * ra}};
    const std::uint64_t edge = edgeForTip();
    const double base = tipBase();
    Point centre;
    switch (edge) {
    case kTextBubbleEdgeTop: centre = {outer.minX() + positionAcrossFractTip() * outer.width(), outer.minY()}; break;
    case kTextBubbleEdgeRight: centre = {outer.maxX(), outer.minY() + positionDownFractTip() * outer.height()}; break;
    case kTextBubbleEdgeBottom: centre = {outer.minX() + positionAcrossFractTip() * outer.width(), outer.maxY()}; break;
    // Serves the left side and any value that is no side. In the latter case the centre goes
    // unused, because no call of side below matches the edge and no tip is drawn.
    default: centre = {outer.minX(), outer.minY() + positionDownFractTip() * outer.height()}; break;
    }
    const double theta = normalizeAngle(edgeNormalRadians(edge) + radiansFromDegrees(angleFromNormalDegreesTip()));
    // Draws one straight side, broken by the tip if it stands there. With a base of 20 centred at
    // 50 on the top side, the line stops at 40, the tip leads to 60 and the last line goes on to
    // the corner. The direction must be that of travel, or the base ends would change places.
    const auto side = [&](std::uint64_t sideEdge, Point end, Point direction) {
        if (sideEdge == edge) {
            path.lineTo(centre - (base / 2) * direction);
            appendBubbleTip(path, {centre + (base / 2) * direction, centre, base, tipHeight(), theta, angleBendDegreesTip()});
        }
        path.lineTo(end);
    };
    // Each corner is one cubic with its controls half the radius from the ends, towards the corner.
    const auto corner = [&](Point end, Point fromDirection, Point toDirection) {
        // The corner starts wherever the path stands, so each call must directly follow its side.
        const Point start = path.currentPoint();
        // With a radius of 10, a corner from (100, -10) to (110, 0) has its controls at (105, -10)
        // and (110, -5). With a radius of 0 all four points coincide and the corner is square.
        path.curveTo(end, start + (ra / 2) * fromDirection, end - (ra / 2) * toDirection);
    };
    // The order below is clockwise from the top side's left end; the last corner comes back to
    // this point before the path is closed.
    path.moveTo({x, y - ra});
    side(kTextBubbleEdgeTop, {x + w, y - ra}, {1, 0});
    corner({x + w + ra, y}, {1, 0}, {0, 1});
    side(kTextBubbleEdgeRight, {x + w + ra, y + h}, {0, 1});
    corner({x + w, y + h + ra}, {0, 1}, {-1, 0});
    side(kTextBubbleEdgeBottom, {x, y + h + ra}, {-1, 0});
    corner({x - ra, y + h}, {-1, 0}, {0, -1});
    side(kTextBubbleEdgeLeft, {x - ra, y}, {0, -1});
    corner({x, y - ra}, {0, -1}, {1, 0});
    path.closePath();
}

std::optional<Point> CLVRoundedTextBubble::handlePointForKnob(Index knob)
{
    if (knob == kBubbleRadiusKnob)
        return radiusHandlePoint();
    return CLVTextBubble::handlePointForKnob(knob);
}

// The radius knob is tested first, so it wins where its hit area overlaps another knob's. Its
// point is mapped before the test, as the point given is in the drawing's coordinates.
Index CLVRoundedTextBubble::textBoxKnobUnderPoint(Point point)
{
    if (rectContainsPoint(handleHitRectAtPoint(mappedBubblePoint(radiusHandlePoint())), point))
        return kBubbleRadiusKnob;
    return CLVTextBubble::textBoxKnobUnderPoint(point);
}

Index CLVRoundedTextBubble::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kBubbleRadiusKnob)
        return CLVTextBubble::resizeByMovingKnob(knob, vector, modifierFlags);
    // Taken before the radius changes, since the movement reported at the end is measured from it.
    const Point before = mappedBubblePoint(radiusHandlePoint());
    // The movement along the diagonal from the lower-left corner into the box.
    const double diagonal = normalizeAngle(7 * kPi / 4 + rotateRadiansText());
    const double length = std::hypot(vector.x, vector.y);
    const double direction = length > kAngleDirectionTolerance ? angleOfVector(vector.x, vector.y) : 0;
    // Only movement along the diagonal changes the radius: (10, -10) on an unrotated box adds
    // about 14.1, while (10, 10) runs across it and adds nothing.
    const double along = length * std::cos(angleDifference(diagonal, direction));
    const double radius = radiusTextBubble() + along;
    setRadiusTextBubble(radius < 0 ? 0 : adjustRadius(radius, hiddenBounds()));
    // The outline and both bounds depend on the radius, so all three are marked out of date here.
    invalidateBubblePath();
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    // The caller's vector is replaced by the distance the handle really moved, which can differ
    // from the pointer's once the radius reaches a limit.
    vector = mappedBubblePoint(radiusHandlePoint()) - before;
    showTxtBubbleField(kTxtBubbleFieldCorner);
    return kBubbleRadiusKnob;
}

// Refuses the middle knob of the side where the tip stands, such as knob 4 for a tip on the left;
// the nodes and the conflict are not looked at.
bool CLVRoundedTextBubble::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode>, std::optional<CLVNode> *) const
{
    return knob != bubbleTipEdgeMidpointKnob(edgeForTip());
}

void CLVRoundedTextBubble::drawTipHandles(GraphicViewHost *view)
{
    CLVTextBubble::drawTipHandles(view);
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Filled before the radius handle is drawn, so that the handle stays on top.
    fillCoreBoxFrame(*context);
    const DocumentControllerHost *controller = graphicController();
    drawHandleAtPoint(radiusHandlePoint(), view,
                      documentServices().theme.color(kBubbleBaseWidthThemeColor, !controller || controller->windowIsMain()));
}

} // namespace velloran
