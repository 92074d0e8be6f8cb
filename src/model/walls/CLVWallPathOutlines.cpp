// The outline pieces of one straight wall segment: the four shaped corners, with the fill forms
// of the right-hand pieces that close the band, and the two faces.
#include "model/walls/CLVWallPath.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"

#include <cmath>

namespace velloran {

namespace {

// The segment's frame with half thickness h: the unit vector u along it, L to its left face and
// R = -L to its right face.
struct WallSegmentFrame {
    Point s;
    Point e;
    Point u;
    Point L;
    Point R;
    double h;
};

// The left normal is the direction turned by minus 90 degrees. A wall from (0, 0) to (100, 0) has
// u = (1, 0), L = (0, -1) and R = (0, 1); the examples below use this wall with h = 5.
WallSegmentFrame wallSegmentFrame(Point start, Point end, double h)
{
    const double theta = angleBetweenPoints(start, end);
    const Point u{std::cos(theta), std::sin(theta)};
    const Point L{std::sin(theta), -std::cos(theta)};
    return {start, end, u, L, Point{-L.x, -L.y}, h};
}

// The direction of q seen from x, in degrees, as the arcs take it.
double wallDirectionDegrees(Point x, Point q)
{
    return degreesFromRadians(angleBetweenPoints(x, q));
}

// An arc through increasing angles, joined to the current point by a line.
void appendWallArc(BezierPath &path, Point centre, double radius, double fromDegrees, double toDegrees)
{
    // Increasing angles suit every corner because the outline runs start, left face, end, right
    // face. On the example wall the four quarter turns go 180 to 270, 270 to 360, 0 to 90 and 90
    // to 180.
    clvAppendBezierPathWithArcWithCenter(path, centre, radius, fromDegrees, toDegrees, false);
}

Point midpointOf(Point a, Point b)
{
    return Point{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// Shapes whose face stops h short of the wall's end, leaving room for the relief or the arrowhead.
bool isRelievedOrArrowShape(std::uint32_t shape)
{
    return shape == kWallCornerRelief || shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow
           || shape == kWallCornerDotArrow;
}

// Shapes whose face runs to the match point kept in the wall spec instead of a point worked out
// from the segment.
bool isMatchPointSideShape(std::uint32_t shape)
{
    return shape == kWallCornerJointRelief || shape == kWallCornerJoinedRelief || shape == kWallCornerJoinedMiter;
}

// Shapes whose face runs exactly to the wall's end. Extend is in none of the three groups, as its
// face goes h further, and the side methods test for it separately.
bool isPlainSideShape(std::uint32_t shape)
{
    return shape == kWallCornerOpen || shape == kWallCornerMiter || shape == kWallCornerRound || shape == kWallCornerButt
           || shape == kWallCornerJoinedBevel || shape == kWallCornerJoinedRound;
}

// The arrowhead drawn in place of the corners of one end: A is the arrow size, K how far the
// wings reach out from the centre line. At the start the head points back along the wall.
struct WallArrowHead {
    Point tip;
    Point leftWing;
    Point rightWing;
    // The swept wings lean back towards the wall by 0.3 A.
    Point sweptLeftWing;
    Point sweptRightWing;
    // The dot: its centre and radius, and its far point (behind the start, beyond the end).
    Point dotCentre;
    double dotRadius = 0;
    Point dotFarPoint;
};

// With h = 5, A = 20 and K = 15 at (0, 0), the base is (5, 0), the tip (-20, 0) and the wings (5,
// -15) and (5, 15); the swept wings move to x = 11.
WallArrowHead startArrowHead(const WallSegmentFrame &f, double A, double K)
{
    const Point base = f.s + f.u * f.h;
    WallArrowHead head;
    head.tip = f.s - f.u * A;
    head.leftWing = base + f.L * K;
    head.rightWing = base + f.R * K;
    head.sweptLeftWing = head.leftWing + f.u * (0.3 * A);
    head.sweptRightWing = head.rightWing + f.u * (0.3 * A);
    head.dotCentre = base - f.u * (0.5 * A);
    // The radius is chosen so that the circle passes through both points where the faces stop, (5,
    // -5) and (5, 5) in the example. With the centre at (-5, 0) it is about 11.18, and the dot
    // meets the faces without a gap.
    head.dotRadius = distanceBetweenPoints(base + f.L * f.h, head.dotCentre);
    head.dotFarPoint = head.dotCentre - f.u * head.dotRadius;
    return head;
}

// Mirrors startArrowHead along the wall, while left and right keep their sides. For an end at
// (100, 0) with the same sizes the base is (95, 0), the tip (120, 0) and the dot's centre (105,
// 0).
WallArrowHead endArrowHead(const WallSegmentFrame &f, double A, double K)
{
    const Point base = f.e - f.u * f.h;
    WallArrowHead head;
    head.tip = f.e + f.u * A;
    head.leftWing = base + f.L * K;
    head.rightWing = base + f.R * K;
    head.sweptLeftWing = head.leftWing - f.u * (0.3 * A);
    head.sweptRightWing = head.rightWing - f.u * (0.3 * A);
    head.dotCentre = base + f.u * (0.5 * A);
    head.dotRadius = distanceBetweenPoints(base + f.L * f.h, head.dotCentre);
    head.dotFarPoint = head.dotCentre + f.u * head.dotRadius;
    return head;
}

} // namespace

// Turns an arrow form into the corner shape that stands in for both corners of the arrow's end.
std::uint32_t CLVWallPath::wallCornerShapeWithArrowForm(int form)
{
    switch (form) {
    case 1:
    case 20:
        return kWallCornerOpenArrow;
    case 2:
    case 3:
    case 4:
    case 5:
    case 17:
    case 18:
    case 22:
        return kWallCornerSweptArrow;
    case 11:
    case 12:
    case 13:
        return kWallCornerDotArrow;
    default:
        // Other forms from 0 to 34 get a butt end, so 0 and 23 do; negative forms and those above
        // 34 leave the end open.
        return form >= 0 && form <= 34 ? kWallCornerButt : kWallCornerOpen;
    }
}

// A separate list from the drawing groups: 2, 4 and 5 are refused although they map to the swept
// head, and 23 is accepted although it maps to a butt end.
bool CLVWallPath::acceptsArrowForm(int form) const
{
    switch (form) {
    case 1:
    case 3:
    case 11:
    case 12:
    case 13:
    case 17:
    case 18:
    case 20:
    case 22:
    case 23:
        return true;
    default:
        return false;
    }
}

bool CLVWallPath::arrowShownAtStart() const
{
    return arrow() && arrow()->arrowAtFrontEnd();
}

bool CLVWallPath::arrowShownAtEnd() const
{
    return arrow() && arrow()->arrowAtBackEnd();
}

// Scales with the wall: an arrow of size 8 on a wall 10 thick comes to 8 * 10 * 0.25 = 20. Without
// an arrow it is 0.
double CLVWallPath::arrowSize() const
{
    return arrow() ? arrow()->arrowSize() * wallSpec_.wallThickness() * 0.25 : 0;
}

// The head is arrowSize plus h long from tip to base, and the pitch opens it. A pitch of 135 gives
// tan(45) = 1, so a size of 20 with h = 5 reaches 25. Pitches between 90 and 180 give a positive
// reach; near 90 it grows without bound.
double CLVWallPath::arrowWingReach(double halfWallThickness) const
{
    const double pitch = arrow() ? arrow()->arrowPitchInDegrees() : 0;
    return std::tan(radiansFromDegrees(180 - pitch)) * (arrowSize() + halfWallThickness);
}

// An arrow at the front overrides the spec's shape for this corner. The start right variant
// applies the same test, so both halves of the arrowhead agree.
std::uint32_t CLVWallPath::drawFormStartLeftWallCornerShape() const
{
    return arrow() && arrow()->arrowAtFrontEnd() ? wallCornerShapeWithArrowForm(arrow()->arrowForm())
                                                 : wallSpec_.startLeftWallCornerShape();
}

std::uint32_t CLVWallPath::drawFormStartRightWallCornerShape() const
{
    return arrow() && arrow()->arrowAtFrontEnd() ? wallCornerShapeWithArrowForm(arrow()->arrowForm())
                                                 : wallSpec_.startRightWallCornerShape();
}

// Depends on the back end alone: a wall with an arrow only at its front keeps the spec's shapes
// here.
std::uint32_t CLVWallPath::drawFormEndLeftWallCornerShape() const
{
    return arrow() && arrow()->arrowAtBackEnd() ? wallCornerShapeWithArrowForm(arrow()->arrowForm())
                                                : wallSpec_.endLeftWallCornerShape();
}

std::uint32_t CLVWallPath::drawFormEndRightWallCornerShape() const
{
    return arrow() && arrow()->arrowAtBackEnd() ? wallCornerShapeWithArrowForm(arrow()->arrowForm())
                                                : wallSpec_.endRightWallCornerShape();
}

// Opens the left run, so the drawn shapes begin with a moveTo, and finishes where leftWallPath
// takes over. On the example wall relief starts at (5, -5), open at (0, -5) and extend at (-5,
// -5).
void CLVWallPath::startLeftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.s + f.L * h;
    // Read from the spec as stored; it does not follow from start, end or h, so it has to be kept
    // in step with the wall when the wall moves.
    const Point match = wallSpec_.startLeftWallMatchPoint();
    switch (drawFormStartLeftWallCornerShape()) {
    case kWallCornerRelief:
        path.moveTo(face + f.u * h);
        break;
    case kWallCornerOpen:
        path.moveTo(face);
        break;
    case kWallCornerExtend:
        path.moveTo(face - f.u * h);
        break;
    case kWallCornerMiter:
        // Starts at the point on the axis h behind the start, (-5, 0), which is also where
        // startRightWallPath ends a miter, so two mitred corners meet there.
        path.moveTo(f.s - f.u * h);
        path.lineTo(face);
        break;
    case kWallCornerRound:
        path.moveTo(f.s - f.u * h);
        appendWallArc(path, f.s, h, wallDirectionDegrees(f.s, f.s - f.u * h), wallDirectionDegrees(f.s, face));
        break;
    case kWallCornerButt:
        path.moveTo(f.s);
        path.lineTo(face);
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        path.moveTo(match);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.moveTo(match);
        path.lineTo(face);
        break;
    case kWallCornerJoinedRound:
        path.moveTo(match);
        // The radius is h however far the match point lies from the start; if that distance
        // differs, the arc is joined to the match point by a straight line.
        appendWallArc(path, f.s, h, wallDirectionDegrees(f.s, match), wallDirectionDegrees(f.s, face));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        // An arrow shape without the wall's arrow has no head to draw.
        if (!arrowShownAtStart())
            break;
        const WallArrowHead head = startArrowHead(f, arrowSize(), arrowWingReach(h));
        const Point wing = drawFormStartLeftWallCornerShape() == kWallCornerSweptArrow ? head.sweptLeftWing : head.leftWing;
        // Begins halfway along the edge from tip to wing, where startRightWallPath ends. The tip
        // thus falls inside the right run as a true corner instead of being split between two line
        // ends.
        path.moveTo(midpointOf(head.tip, wing));
        path.lineTo(wing);
        path.lineTo(f.s + f.u * h + f.L * h);
        break;
    }
    case kWallCornerDotArrow: {
        if (!arrowShownAtStart())
            break;
        const WallArrowHead head = startArrowHead(f, arrowSize(), arrowWingReach(h));
        path.moveTo(head.dotFarPoint);
        // The far point lies on the axis behind the start, so its direction is the same from f.s
        // as from the dot's centre: 180 degrees on the example wall.
        appendWallArc(path, head.dotCentre, head.dotRadius, wallDirectionDegrees(f.s, head.dotFarPoint),
                      wallDirectionDegrees(head.dotCentre, f.s + f.u * h + f.L * h));
        break;
    }
    default:
        break;
    }
}

// Extends the current run along the left face, so startLeftWallPath must have set the current
// point. Where it stops depends on the end's shape: x = 95 for relief and arrows, 105 for extend,
// 100 for plain shapes, or the match point.
void CLVWallPath::leftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const std::uint32_t shape = drawFormEndLeftWallCornerShape();
    if (isRelievedOrArrowShape(shape))
        path.lineTo(f.e - f.u * h + f.L * h);
    else if (shape == kWallCornerExtend)
        path.lineTo(f.e + f.u * h + f.L * h);
    else if (isMatchPointSideShape(shape))
        path.lineTo(wallSpec_.endLeftWallMatchPoint());
    else if (isPlainSideShape(shape))
        path.lineTo(f.e + f.L * h);
}

// Goes on from the point where leftWallPath stopped and never lifts the pen, so the left face and
// its end corner form one line.
void CLVWallPath::endLeftWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.e + f.L * h;
    const Point match = wallSpec_.endLeftWallMatchPoint();
    const std::uint32_t shape = drawFormEndLeftWallCornerShape();
    switch (shape) {
    case kWallCornerExtend:
        path.lineTo(f.e + f.u * h + f.L * h);
        break;
    case kWallCornerMiter:
        path.lineTo(f.e + f.u * h);
        break;
    case kWallCornerRound: {
        // Turning 90 degrees on from the left face gives the wall's own direction, so the arc ends
        // on the axis at (105, 0).
        const double from = wallDirectionDegrees(f.e, face);
        appendWallArc(path, f.e, h, from, from + 90);
        break;
    }
    // Covers only the left half of the cap, down to the centre line; endRightWallPath draws the
    // other half from the same point.
    case kWallCornerButt:
        path.lineTo(f.e);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        // For a joined miter leftWallPath has already reached the match point and this adds no
        // length; for a joined bevel it is the slanted edge from the face.
        path.lineTo(match);
        break;
    case kWallCornerJoinedRound:
        appendWallArc(path, f.e, h, wallDirectionDegrees(f.e, face), wallDirectionDegrees(f.e, match));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        // An arrow shape without the wall's arrow has no head to draw.
        if (!arrowShownAtEnd())
            break;
        const WallArrowHead head = endArrowHead(f, arrowSize(), arrowWingReach(h));
        // Stops at the tip, leaving the right wing to fillEndRightWallPath.
        path.lineTo(shape == kWallCornerSweptArrow ? head.sweptLeftWing : head.leftWing);
        path.lineTo(head.tip);
        break;
    }
    case kWallCornerDotArrow: {
        if (!arrowShownAtEnd())
            break;
        const WallArrowHead head = endArrowHead(f, arrowSize(), arrowWingReach(h));
        // Draws the half of the dot from the left face round to the far point.
        appendWallArc(path, head.dotCentre, head.dotRadius, wallDirectionDegrees(head.dotCentre, f.e - f.u * h + f.L * h),
                      wallDirectionDegrees(f.e, head.dotFarPoint));
        break;
    }
    default:
        // Relieved, open and joined-relief ends leave the face's end as the corner.
        break;
    }
}

// Starts a separate run for the right side, apart from arrowheads. The pen is lifted between the
// two corners, so an open end shows no line from (100, -5) to (100, 5).
void CLVWallPath::endRightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.e + f.R * h;
    const Point match = wallSpec_.endRightWallMatchPoint();
    const std::uint32_t shape = drawFormEndRightWallCornerShape();
    switch (shape) {
    case kWallCornerRelief:
        path.moveTo(face - f.u * h);
        break;
    case kWallCornerOpen:
        path.moveTo(face);
        break;
    case kWallCornerExtend:
        path.moveTo(face + f.u * h);
        break;
    case kWallCornerMiter:
        path.moveTo(f.e + f.u * h);
        path.lineTo(face);
        break;
    case kWallCornerRound:
        path.moveTo(f.e + f.u * h);
        appendWallArc(path, f.e, h, wallDirectionDegrees(f.e, f.e + f.u * h), wallDirectionDegrees(f.e, face));
        break;
    case kWallCornerButt:
        path.moveTo(f.e);
        path.lineTo(face);
        break;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        path.moveTo(match);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.moveTo(match);
        path.lineTo(face);
        break;
    case kWallCornerJoinedRound:
        path.moveTo(match);
        appendWallArc(path, f.e, h, wallDirectionDegrees(f.e, match), wallDirectionDegrees(f.e, face));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        // The head continues the left run, so that its tip is a corner of one line.
        if (arrowShownAtEnd())
            fillEndRightWallPath(path, start, end, h);
        break;
    default:
        break;
    }
}

// Draws the same corners as endRightWallPath but joins them to the left run with lines, because a
// fill needs the band as one continuous outline.
void CLVWallPath::fillEndRightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.e + f.R * h;
    const Point match = wallSpec_.endRightWallMatchPoint();
    const std::uint32_t shape = drawFormEndRightWallCornerShape();
    switch (shape) {
    case kWallCornerRelief:
        // Passes through the wall's end point before returning to (95, 5), so the fill reaches the
        // centre line between the two relieved corners.
        path.lineTo(f.e);
        path.lineTo(face - f.u * h);
        break;
    case kWallCornerOpen:
        path.lineTo(face);
        break;
    case kWallCornerExtend:
        path.lineTo(face + f.u * h);
        break;
    case kWallCornerMiter:
        path.lineTo(f.e + f.u * h);
        path.lineTo(face);
        break;
    case kWallCornerRound:
        // The two corners of an end may have different shapes. After a round left corner this line
        // has no length; after another shape it brings the path to the start of the arc.
        path.lineTo(f.e + f.u * h);
        appendWallArc(path, f.e, h, wallDirectionDegrees(f.e, f.e + f.u * h), wallDirectionDegrees(f.e, face));
        break;
    case kWallCornerButt:
        path.lineTo(f.e);
        path.lineTo(face);
        break;
    case kWallCornerJointRelief:
        path.lineTo(f.e);
        path.lineTo(f.e);
        path.lineTo(match);
        break;
    case kWallCornerJoinedRelief:
    case kWallCornerJoinedMiter:
        // Going by way of the end point keeps the fill attached to the centre line instead of
        // cutting straight from the left corner to the match point.
        path.lineTo(f.e);
        path.lineTo(match);
        break;
    case kWallCornerJoinedBevel:
        path.lineTo(f.e);
        path.lineTo(match);
        path.lineTo(face);
        break;
    case kWallCornerJoinedRound:
        path.lineTo(f.e);
        path.lineTo(match);
        appendWallArc(path, f.e, h, wallDirectionDegrees(f.e, match), wallDirectionDegrees(f.e, face));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        // An arrow shape without the wall's arrow has no head to draw.
        if (!arrowShownAtEnd())
            break;
        const WallArrowHead head = endArrowHead(f, arrowSize(), arrowWingReach(h));
        // Comes from the tip that endLeftWallPath reached, then returns to the right face h before
        // the end, where rightWallPath begins.
        path.lineTo(shape == kWallCornerSweptArrow ? head.sweptRightWing : head.rightWing);
        path.lineTo(f.e - f.u * h + f.R * h);
        break;
    }
    case kWallCornerDotArrow: {
        if (!arrowShownAtEnd())
            break;
        const WallArrowHead head = endArrowHead(f, arrowSize(), arrowWingReach(h));
        // Completes the dot from its far point to the right face; together with the arc of
        // endLeftWallPath it goes all the way round outside the wall.
        appendWallArc(path, head.dotCentre, head.dotRadius, wallDirectionDegrees(f.e, head.dotFarPoint),
                      wallDirectionDegrees(head.dotCentre, f.e - f.u * h + f.R * h));
        break;
    }
    default:
        break;
    }
}

// Runs back towards the start, against the wall's direction, and picks its stopping point by the
// shape at the start: x = 5 for relief and arrows, -5 for extend, 0 for plain shapes, or the match
// point.
void CLVWallPath::rightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const std::uint32_t shape = drawFormStartRightWallCornerShape();
    if (isRelievedOrArrowShape(shape))
        path.lineTo(f.s + f.u * h + f.R * h);
    else if (shape == kWallCornerExtend)
        path.lineTo(f.s - f.u * h + f.R * h);
    else if (isMatchPointSideShape(shape))
        path.lineTo(wallSpec_.startRightWallMatchPoint());
    else if (isPlainSideShape(shape))
        path.lineTo(f.s + f.R * h);
}

// Finishes the stroked right run without closing it, so shapes that leave the end open, such as
// relief, get no line across to the left face.
void CLVWallPath::startRightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.s + f.R * h;
    const Point match = wallSpec_.startRightWallMatchPoint();
    const std::uint32_t shape = drawFormStartRightWallCornerShape();
    switch (shape) {
    case kWallCornerMiter:
        path.lineTo(f.s - f.u * h);
        break;
    case kWallCornerRound: {
        // The right face lies 90 degrees on from the wall's direction, so another 90 points back
        // along the wall and the arc ends at (-5, 0), where a round start left corner begins.
        const double from = wallDirectionDegrees(f.s, face);
        appendWallArc(path, f.s, h, from, from + 90);
        break;
    }
    case kWallCornerButt:
        path.lineTo(f.s);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.lineTo(match);
        break;
    case kWallCornerJoinedRound:
        appendWallArc(path, f.s, h, wallDirectionDegrees(f.s, face), wallDirectionDegrees(f.s, match));
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        // An arrow shape without the wall's arrow has no head to draw.
        if (!arrowShownAtStart())
            break;
        const WallArrowHead head = startArrowHead(f, arrowSize(), arrowWingReach(h));
        const bool swept = shape == kWallCornerSweptArrow;
        path.lineTo(swept ? head.sweptRightWing : head.rightWing);
        path.lineTo(head.tip);
        // Stops at the same midpoint where startLeftWallPath began, which completes the head with
        // the tip as a joined corner.
        path.lineTo(midpointOf(swept ? head.sweptLeftWing : head.leftWing, head.tip));
        break;
    }
    case kWallCornerDotArrow: {
        if (!arrowShownAtStart())
            break;
        const WallArrowHead head = startArrowHead(f, arrowSize(), arrowWingReach(h));
        appendWallArc(path, head.dotCentre, head.dotRadius, wallDirectionDegrees(head.dotCentre, f.s + f.u * h + f.R * h),
                      wallDirectionDegrees(f.s, head.dotFarPoint));
        break;
    }
    default:
        // Relieved, open, extended and joined-relief starts end the run at the face.
        break;
    }
}

// Ends the fill outline that startLeftWallPath opened. Where closePath is used it returns to that
// first point, so the closing edge depends on the start left shape.
void CLVWallPath::fillStartRightWallPath(BezierPath &path, Point start, Point end, double h) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, h);
    const Point face = f.s + f.R * h;
    const Point match = wallSpec_.startRightWallMatchPoint();
    const std::uint32_t shape = drawFormStartRightWallCornerShape();
    switch (shape) {
    case kWallCornerRelief:
    case kWallCornerButt:
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        // Closing from the start point rather than from the face takes the fill to the centre
        // line: a relieved start goes (5, 5), (0, 0) and back to (5, -5).
        path.lineTo(f.s);
        path.closePath();
        break;
    case kWallCornerOpen:
        // The closing edge itself forms the square start, straight across from the right face to
        // the left.
        path.closePath();
        break;
    case kWallCornerExtend:
        path.lineTo(face - f.u * h);
        path.closePath();
        break;
    case kWallCornerMiter:
        path.lineTo(f.s - f.u * h);
        break;
    case kWallCornerRound: {
        const double from = wallDirectionDegrees(f.s, face);
        appendWallArc(path, f.s, h, from, from + 90);
        path.closePath();
        break;
    }
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.lineTo(match);
        // The detour through the start point keeps the area around the centre line inside the fill
        // when the two match points differ.
        path.lineTo(f.s);
        path.closePath();
        break;
    case kWallCornerJoinedRound:
        appendWallArc(path, f.s, h, wallDirectionDegrees(f.s, face), wallDirectionDegrees(f.s, match));
        path.lineTo(f.s);
        path.closePath();
        break;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow: {
        // An arrow shape without the wall's arrow has no head to draw.
        if (!arrowShownAtStart())
            break;
        const WallArrowHead head = startArrowHead(f, arrowSize(), arrowWingReach(h));
        path.lineTo(shape == kWallCornerSweptArrow ? head.sweptRightWing : head.rightWing);
        path.lineTo(head.tip);
        // The outline began midway between the tip and the left wing, so the closing edge lies
        // along that side of the head and leaves it straight.
        path.closePath();
        break;
    }
    case kWallCornerDotArrow:
        // The stroke form can be reused because its arc already ends at the dot's far point, where
        // startLeftWallPath began.
        if (arrowShownAtStart())
            startRightWallPath(path, start, end, h);
        break;
    default:
        break;
    }
}

} // namespace velloran
