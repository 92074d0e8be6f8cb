/*
 * Draws a wall with a door by adding the opening, leaf and swing arc to the two face paths, then
 * letting CLVWallFreePath finish the face. The left face runs from start to end and the right face
 * comes back, so the jamb lines and the leaf's two edges are shared out between them in that order
 * of travel. The fill is built apart from these, as two wall pieces and a closed leaf. Both read
 * the hinge side and angles from the wall settings at call time.
 */
#include "model/walls/CLVFreeDoor.h"

#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "model/graphic/GraphicKind.h"
#include "model/walls/WallOpeningFrame.h"

#include <cmath>

namespace velloran {

namespace {

// Differences such as f.theta - d.arc can fall below zero (10 - 90 = -80 degrees), so the angle is
// normalised before it is converted for the arc call.
double doorDegrees(double radians)
{
    return degreesFromRadians(normalizeAngle(radians));
}

// The door's two angles in radians: the leaf's opening and the swing arc's.
struct DoorAngles {
    double leaf;
    double arc;
    // A length, not an angle: the thickness of the leaf.
    double board;
};

DoorAngles doorAnglesOf(const CLVWallSpec &spec, double h)
{
    // Twice the half thickness h is the whole wall, so h = 5 with a fraction of 0.25 gives a board
    // 2.5 thick.
    return {radiansFromDegrees(spec.doorAngleDegrees()), radiansFromDegrees(spec.doorArcDegrees()),
            2 * h * spec.windowThicknessFraction()};
}

} // namespace

const CLVGraphicClass &CLVFreeDoor::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVFreeDoor",
        .superclass = &CLVWallFreePath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeDoor>,
        .menuNameKey = "Free Door",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFreeDoor>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Door",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeDoor::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFreeDoor::defaultGraphicWithZone(const Rect &bounds)
{
    auto door = std::make_shared<CLVFreeDoor>();
    layCentreLineAcross(*door, bounds);
    return door;
}

// Starts with lineTo, so the caller must already have set a current point. Hinged left, this face
// carries the leaf's hinge edge and the arc; hinged right, it carries the near jamb, the leaf's
// outer edge and the far jamb. The base call comes last because it continues from wherever the pen
// was left.
void CLVFreeDoor::leftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    const DoorAngles d = doorAnglesOf(wallSpec(), h);
    const double a = f.across;
    if (!wallSpec().doorHingeRight()) {
        path.lineTo(f.AL);
        path.lineTo(f.AL + WallOpeningFrame::direction(f.theta - d.leaf) * a);
        path.moveTo(f.AL + WallOpeningFrame::direction(f.theta - d.arc) * a);
        // The sweep ends at f.theta to leave the pen across the opening, ready for the rest of the
        // face. Angles rise here, for example from -90 to 0, hence false; the right-hinged arc
        // falls from 90 to 0 and passes true.
        clvAppendBezierPathWithArcWithCenter(path, f.AL, a, doorDegrees(f.theta - d.arc), doorDegrees(f.theta), false);
    } else {
        const Point outer = f.AR + WallOpeningFrame::direction(f.theta + d.leaf - kPi / 2) * d.board;
        path.lineTo(f.AL);
        path.lineTo(f.AR);
        path.lineTo(outer);
        path.lineTo(outer + WallOpeningFrame::direction(f.theta + d.leaf) * a);
        path.moveTo(f.BR);
        path.lineTo(f.BL);
    }
    CLVWallFreePath::leftWallPath(path, start, end, h);
}

// Travels from the end back to the start and supplies the parts leftWallPath leaves out for the
// same hinge side, so the two must be changed together.
void CLVFreeDoor::rightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    const DoorAngles d = doorAnglesOf(wallSpec(), h);
    const double a = f.across;
    if (!wallSpec().doorHingeRight()) {
        const Point outer = f.AL + WallOpeningFrame::direction(f.theta - d.leaf + kPi / 2) * d.board;
        path.lineTo(f.BR);
        path.lineTo(f.BL);
        // The outer edge is drawn from the tip inwards, so that the pen finishes at the near jamb,
        // where the base class picks up the face.
        path.moveTo(outer + WallOpeningFrame::direction(f.theta - d.leaf) * a);
        path.lineTo(outer);
        path.lineTo(f.AL);
        path.lineTo(f.AR);
    } else {
        path.lineTo(f.BR);
        path.moveTo(f.AR + WallOpeningFrame::direction(f.theta + d.arc) * a);
        clvAppendBezierPathWithArcWithCenter(path, f.AR, a, doorDegrees(f.theta + d.arc), doorDegrees(f.theta), true);
        path.moveTo(f.AR + WallOpeningFrame::direction(f.theta + d.leaf) * a);
        path.lineTo(f.AR);
    }
    CLVWallFreePath::rightWallPath(path, start, end, h);
}

void CLVFreeDoor::buildWallFillPath(BezierPath &outline) const
{
    // A door with no path leaves the outline untouched, before its end points are asked for.
    if (path().elementCount() == 0)
        return;
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    const double h = wallSpec().wallThickness() * 0.5;
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), s, e, h);
    // The wall from the start to the near jamb.
    startLeftWallPath(outline, s, e, h);
    outline.lineTo(f.AL);
    outline.lineTo(f.AR);
    // The call is qualified because this class's own override would add the leaf and arc to the
    // wall piece. The same holds for the left face below.
    CLVWallFreePath::rightWallPath(outline, s, e, h);
    fillStartRightWallPath(outline, s, e, h);
    // The wall from the far jamb to the end.
    outline.moveTo(f.BL);
    CLVWallFreePath::leftWallPath(outline, s, e, h);
    endLeftWallPath(outline, s, e, h);
    fillEndRightWallPath(outline, s, e, h);
    outline.lineTo(f.BR);
    outline.lineTo(f.BL);
    if (wallSpec().doorHingeRight())
        hingeRightDoorFillPath(outline, s, e, h);
    else
        hingeLeftDoorFillPath(outline, s, e, h);
}

void CLVFreeDoor::hingeLeftDoorFillPath(BezierPath &path, Point start, Point end, double h) const
{
    doorLeafFillPath(path, start, end, h, false);
}

void CLVFreeDoor::hingeRightDoorFillPath(BezierPath &path, Point start, Point end, double h) const
{
    doorLeafFillPath(path, start, end, h, true);
}

void CLVFreeDoor::doorLeafFillPath(BezierPath &path, Point start, Point end, double h, bool hingeRight) const
{
    const WallOpeningFrame f = WallOpeningFrame::make(wallSpec(), start, end, h);
    const DoorAngles d = doorAnglesOf(wallSpec(), h);
    const double a = f.across;
    const Point hinge = hingeRight ? f.AR : f.AL;
    const double phi = hingeRight ? f.theta + d.leaf : f.theta - d.leaf;
    const Point tip = hinge + WallOpeningFrame::direction(phi) * a;
    // The board's thickness is laid a quarter turn back towards the closed position. With f.theta
    // 0 and a right-hinged leaf open at 90 degrees, it lies along 0 degrees, on the opening's
    // side.
    const Point outerTip = tip + WallOpeningFrame::direction(hingeRight ? phi - kPi / 2 : phi + kPi / 2) * d.board;
    path.moveTo(hinge);
    path.lineTo(tip);
    // The leaf's end follows the swing circle instead of a straight cut. For a length of 80 and a
    // board of 4 the arc runs from 90 to about 87.1 degrees, stopping just short of outerTip.
    clvAppendBezierPathWithArcWithCenter(path, hinge, a, doorDegrees(phi),
                                         degreesFromRadians(angleBetweenPoints(hinge, outerTip)), hingeRight);
    path.lineTo(outerTip - WallOpeningFrame::direction(phi) * a);
    path.lineTo(hinge);
}

std::shared_ptr<CLVGraphic> CLVFreeDoor::flipWithFlipSpec(int flipSpec)
{
    switch (flipSpec) {
    case 1:
    case 2:
    case 5:
        // The hinge side shapes the outlines, so they are invalidated after the change. Two such
        // flips restore the door.
        mutableWallSpec().setDoorHingeRight(!wallSpec().doorHingeRight());
        invalidateWallOutlines();
        return shared_from_this();
    case 3:
    case 4:
        return CLVWallFreePath::flipWithFlipSpec(flipSpec);
    default:
        return shared_from_this();
    }
}

} // namespace velloran
