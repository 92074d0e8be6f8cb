/*
 * Resizes and transforms a group by moving its members' centres and leaving their sizes alone. A
 * knob drag becomes scale factors for the rectangle around the centres plus a hold point;
 * scaleGroupGraphics turns these into one transform, and moveMemberCentres applies it to each
 * centre and shifts the member by the difference. Other transforms reach the same helper directly,
 * except rotations, which go to the base group. The knob is measured before and after the scale,
 * so the caller learns how far it really went.
 */
#include "model/group/CLVBindGroup.h"

#include "attributes/CLVLock.h"
#include "foundation/CLVAffineTrans.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicOrder.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

// An axis of the centres bounds this short or shorter is not scaled.
constexpr double kBindAxisMinimum = 0.05;
// The centres may come no closer than this many half-handle widths.
constexpr double kBindLeastSizeHandles = 4;

// Knobs are numbered row by row from the top left, skipping the middle: 1 2 3, then 4 5, then 6 7
// 8. A corner answers true to one horizontal and one vertical test, an edge knob to one test only.
bool bindKnobOnLeft(Index knob)
{
    return knob == 1 || knob == 4 || knob == 6;
}

bool bindKnobOnRight(Index knob)
{
    return knob == 3 || knob == 5 || knob == 8;
}

bool bindKnobOnTop(Index knob)
{
    return knob == 1 || knob == 2 || knob == 3;
}

bool bindKnobOnBottom(Index knob)
{
    return knob == 6 || knob == 7 || knob == 8;
}

} // namespace

const CLVGraphicClass &CLVBindGroup::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVBindGroupClassName,
        .superclass = &CLVGroup::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBindGroup>,
        .menuNameKey = "Bind Group",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBindGroup::graphicClass() const
{
    return staticGraphicClass();
}

Rect CLVBindGroup::boundsOfCenters() const
{
    return allNativeCentersBounds(groupArray());
}

Index CLVBindGroup::groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Taken before any member moves, because the vector handed back is the difference from this
    // point.
    const Point knobPoint = groupPointForKnob(knob);
    const Rect centres = boundsOfCenters();
    const double x = centres.origin.x;
    const double y = centres.origin.y;
    const double w = centres.width();
    const double h = centres.height();
    const DocumentControllerHost *controller = graphicController();
    const double leastSize = controller ? kBindLeastSizeHandles * controller->graphicHalfHandleWidth() : 0;
    const bool scalesWidth = w > kBindAxisMinimum;
    const bool scalesHeight = h > kBindAxisMinimum;

    // A pure edge knob along an axis that cannot scale moves nothing at all.
    if (((knob == 4 || knob == 5) && !scalesWidth) || ((knob == 2 || knob == 7) && !scalesHeight)) {
        vector = kZeroPoint;
        return knob;
    }
    double newWidth = w;
    double newHeight = h;
    // Dragging a left or top knob in the positive direction shrinks the bounds, hence the minus.
    // With a width of 100, a left knob moved by 20 gives 80 and a factor of 0.8, with the right
    // edge held.
    if (scalesWidth && bindKnobOnLeft(knob))
        newWidth = w - vector.x;
    if (scalesWidth && bindKnobOnRight(knob))
        newWidth = w + vector.x;
    if (scalesHeight && bindKnobOnTop(knob))
        newHeight = h - vector.y;
    if (scalesHeight && bindKnobOnBottom(knob))
        newHeight = h + vector.y;
    // One axis below the limit refuses the whole drag, so a corner never scales along just one of
    // its axes for this reason.
    if ((scalesWidth && newWidth < leastSize) || (scalesHeight && newHeight < leastSize)) {
        vector = kZeroPoint;
        return knob;
    }
    // An axis too short to scale gets the factor 1, which also avoids dividing by a width or
    // height near zero.
    const double sx = scalesWidth ? newWidth / w : 1;
    const double sy = scalesHeight ? newHeight / h : 1;

    const std::shared_ptr<const CLVLock> &lock = clvLock();
    Point hold;
    // Held at the centre, both sides share the change: growing from 100 to 120 moves each edge of
    // the centres bounds by 10.
    if ((modifierFlags & kOptionKeyModifierFlag) || (lock && lock->centerLock()))
        hold = centres.center();
    else
        hold = {bindKnobOnLeft(knob) ? x + w : x, bindKnobOnTop(knob) ? y + h : y};
    scaleGroupGraphics(AffineTransform::scaling(sx, sy), hold);
    vector = groupPointForKnob(knob) - knobPoint;
    return knob;
}

void CLVBindGroup::moveMemberCentres(const AffineTransform &transform, bool validateBounds)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (validateBounds)
            member->makeBoundsValid();
        const Point centre = member->nativeCenterGraphic();
        if (member->isConnector())
            cleanConnectorForGroupModification(*member);
        // Only the centre goes through the transform. Doubling about the origin takes a centre at
        // (30, 10) to (60, 20), so the member is shifted by (30, 10) and keeps its size.
        const Point moved = transform.transformPoint(centre);
        const double dx = moved.x - centre.x;
        const double dy = moved.y - centre.y;
        member->moveBy(dx, dy);
        member->didMoveWithVector(dx, dy);
    }
}

void CLVBindGroup::scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool)
{
    // A point is moved to the origin, mapped by the scale, and moved back.
    AffineTransform aboutHold = AffineTransform::translation(-holdPoint.x, -holdPoint.y);
    // The order of the appends matters. With a hold at x = 100 and a factor of 0.8, a centre at 50
    // goes to -50, then -40, then 60.
    aboutHold.append(scale);
    aboutHold.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    moveMemberCentres(aboutHold, false);
    didChange();
}

void CLVBindGroup::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    if (transform.pureRotation() || transform.purePivotRotation()) {
        CLVGroup::transformGraphicAndGradientFill(transform, includeShadow);
        return;
    }
    moveMemberCentres(transform, true);
    clearEffects();
}

GraphicsColor CLVBindGroup::graphicHandleColor() const
{
    const DocumentControllerHost *controller = graphicController();
    return documentServices().theme.color(kThemeBindGroupIndicatorColor, controller ? controller->windowIsMain() : true);
}

} // namespace velloran
