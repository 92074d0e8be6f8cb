// The outline pieces of one straight wall segment: the four shaped corners and the two faces.
#include "model/walls/CLVWallPath.h"

#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"

#include <cmath>

namespace velloran {

namespace {

// The segment's frame: u along it, l to its left face, r = -l to its right face, each of length h.
struct WallSegmentFrame {
    Point s;
    Point e;
    Point u;
    Point l;
    Point r;
};

WallSegmentFrame wallSegmentFrame(Point start, Point end, double h)
{
    const double theta = angleBetweenPoints(start, end);
    const Point u{std::cos(theta) * h, std::sin(theta) * h};
    const Point l{std::sin(theta) * h, -std::cos(theta) * h};
    return {start, end, u, l, Point{-l.x, -l.y}};
}

// The direction of q seen from x, in degrees, as the arcs take it.
double wallDirectionDegrees(Point x, Point q)
{
    return degreesFromRadians(angleBetweenPoints(x, q));
}

// An arc through increasing angles, joined to the current point by a line.
void appendWallArc(BezierPath &path, Point centre, double radius, double fromDegrees, double toDegrees)
{
    clvAppendBezierPathWithArcWithCenter(path, centre, radius, fromDegrees, toDegrees, false);
}

bool isRelievedOrArrowShape(std::uint32_t shape)
{
    return shape == kWallCornerRelief || shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow
           || shape == kWallCornerDotArrow;
}

bool isMatchPointSideShape(std::uint32_t shape)
{
    return shape == kWallCornerJointRelief || shape == kWallCornerJoinedRelief || shape == kWallCornerJoinedMiter;
}

bool isPlainSideShape(std::uint32_t shape)
{
    return shape == kWallCornerOpen || shape == kWallCornerMiter || shape == kWallCornerRound || shape == kWallCornerButt
           || shape == kWallCornerJoinedBevel || shape == kWallCornerJoinedRound;
}

// The corner a face run starts from: `corner` the segment's end point there, `outward` the
// half-thickness vector pointing away from the segment, `face` the face's end point and `match`
// the point a joined end meets the other wall at. The start of the left face and the end of the
// right face are drawn alike.
void openWallCorner(BezierPath &path, std::uint32_t shape, Point corner, Point outward, Point face, Point match,
                    double halfWallThickness)
{
    switch (shape) {
    case kWallCornerRelief:
        path.moveTo(face - outward);
        break;
    case kWallCornerOpen:
        path.moveTo(face);
        break;
    case kWallCornerExtend:
        path.moveTo(face + outward);
        break;
    case kWallCornerMiter:
        path.moveTo(corner + outward);
        path.lineTo(face);
        break;
    case kWallCornerRound:
        path.moveTo(corner + outward);
        appendWallArc(path, corner, halfWallThickness, wallDirectionDegrees(corner, corner + outward),
                      wallDirectionDegrees(corner, face));
        break;
    case kWallCornerButt:
        path.moveTo(corner);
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
        appendWallArc(path, corner, halfWallThickness, wallDirectionDegrees(corner, match), wallDirectionDegrees(corner, face));
        break;
    default:
        break;
    }
}

} // namespace

void CLVWallPath::startLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    openWallCorner(path, drawFormStartLeftWallCornerShape(), f.s, Point{-f.u.x, -f.u.y}, f.s + f.l,
                   wallSpec_.startLeftWallMatchPoint(), halfWallThickness);
}

void CLVWallPath::leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    const std::uint32_t shape = drawFormEndLeftWallCornerShape();
    if (isRelievedOrArrowShape(shape))
        path.lineTo(f.e - f.u + f.l);
    else if (shape == kWallCornerExtend)
        path.lineTo(f.e + f.u + f.l);
    else if (isMatchPointSideShape(shape))
        path.lineTo(wallSpec_.endLeftWallMatchPoint());
    else if (isPlainSideShape(shape))
        path.lineTo(f.e + f.l);
}

void CLVWallPath::endLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    const Point face = f.e + f.l;
    const Point match = wallSpec_.endLeftWallMatchPoint();
    switch (drawFormEndLeftWallCornerShape()) {
    case kWallCornerExtend:
        path.lineTo(f.e + f.u + f.l);
        break;
    case kWallCornerMiter:
        path.lineTo(f.e + f.u);
        break;
    case kWallCornerRound: {
        const double from = wallDirectionDegrees(f.e, face);
        appendWallArc(path, f.e, halfWallThickness, from, from + 90);
        break;
    }
    case kWallCornerButt:
        path.lineTo(f.e);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.lineTo(match);
        break;
    case kWallCornerJoinedRound:
        appendWallArc(path, f.e, halfWallThickness, wallDirectionDegrees(f.e, face), wallDirectionDegrees(f.e, match));
        break;
    default:
        // Relieved, open and joined-relief ends leave the face's end as the corner.
        break;
    }
}

void CLVWallPath::endRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    openWallCorner(path, drawFormEndRightWallCornerShape(), f.e, f.u, f.e + f.r, wallSpec_.endRightWallMatchPoint(),
                   halfWallThickness);
}

void CLVWallPath::rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    const std::uint32_t shape = drawFormStartRightWallCornerShape();
    if (isRelievedOrArrowShape(shape))
        path.lineTo(f.s + f.u + f.r);
    else if (shape == kWallCornerExtend)
        path.lineTo(f.s - f.u + f.r);
    else if (isMatchPointSideShape(shape))
        path.lineTo(wallSpec_.startRightWallMatchPoint());
    else if (isPlainSideShape(shape))
        path.lineTo(f.s + f.r);
}

void CLVWallPath::startRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const WallSegmentFrame f = wallSegmentFrame(start, end, halfWallThickness);
    const Point face = f.s + f.r;
    switch (drawFormStartRightWallCornerShape()) {
    case kWallCornerMiter:
        path.lineTo(f.s - f.u);
        break;
    case kWallCornerRound: {
        const double from = wallDirectionDegrees(f.s, face);
        appendWallArc(path, f.s, halfWallThickness, from, from + 90);
        break;
    }
    case kWallCornerButt:
        path.lineTo(f.s);
        break;
    case kWallCornerJoinedBevel:
    case kWallCornerJoinedMiter:
        path.lineTo(wallSpec_.startRightWallMatchPoint());
        break;
    case kWallCornerJoinedRound:
        appendWallArc(path, f.s, halfWallThickness, wallDirectionDegrees(f.s, face),
                      wallDirectionDegrees(f.s, wallSpec_.startRightWallMatchPoint()));
        break;
    default:
        // Relieved, open, extended and joined-relief starts end the run at the face.
        break;
    }
}

} // namespace velloran
