// The straight wall's two outlines assembled from the pieces, its corner points and the guides
// a gradient is laid along.
#include "model/walls/CLVWallLine.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// Unit vectors for a wall running from one point to another: u along it, L and R square to it. For
// a wall along +x, u is (1, 0), L is (0, -1) and R is (0, 1).
struct WallAxes {
    Point u;
    Point L;
    Point R;
};

WallAxes wallAxes(Point from, Point to)
{
    const double theta = angleBetweenPoints(from, to);
    const Point L{std::sin(theta), -std::cos(theta)};
    return {Point{std::cos(theta), std::sin(theta)}, L, Point{-L.x, -L.y}};
}

bool isArrowShape(std::uint32_t shape)
{
    return shape == kWallCornerOpenArrow || shape == kWallCornerSweptArrow || shape == kWallCornerDotArrow;
}

bool isWallCornerShape(std::uint32_t shape)
{
    // The shapes are tested as a numeric range, here and in guideOverhang, so the order of the
    // constants matters: for a shape outside these bounds shapedCorner collapses the corner onto
    // the centre line.
    return shape >= kWallCornerRelief && shape <= kWallCornerDotArrow;
}

// A corner placed by its drawn shape: relieved and arrowed corners move inwards along the wall,
// a forward corner outwards, a relieved joint sits at its match point.
Point shapedCorner(std::uint32_t shape, Point raw, Point inward, Point match, Point centreEnd)
{
    // For a start at (0, 0), a wall along +x and h = 5, the raw left corner is (0, -5); a relief
    // moves it to (5, -5) and an extension to (-5, -5). The end corners pass u times -h, so that
    // inward points back along the wall there too.
    switch (shape) {
    case kWallCornerRelief:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return raw + inward;
    case kWallCornerExtend:
        return raw - inward;
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
        return match;
    default:
        return isWallCornerShape(shape) ? raw : centreEnd;
    }
}

} // namespace

const BezierPath &CLVWallLine::wallStrokePath()
{
    // The outline is kept while it is marked valid, has elements and keepsWallStrokePath allows
    // it; otherwise this call rebuilds it. The reference returned is to the same object, whose
    // contents the next rebuild replaces.
    if (strokeOutlineValid_ && strokeOutline_.elementCount() > 0 && keepsWallStrokePath())
        return strokeOutline_;
    // The path object is reused: emptied and built again in place.
    strokeOutline_.removeAllPoints();
    buildWallStrokePath(strokeOutline_);
    strokeOutlineValid_ = true;
    return strokeOutline_;
}

void CLVWallLine::buildWallStrokePath(BezierPath &outline) const
{
    if (path().elementCount() > 0) {
        const Point s = startWallPoint();
        const Point e = endWallPoint();
        const double h = wallSpec().wallThickness() * 0.5;
        // With a thickness of 10, h is 5: ends less than 1 apart give a square 2 wide, centred on
        // the start.
        if (distanceBetweenPoints(s, e) < 0.2 * h) {
            // Too short to show its band: a small square marks where it is.
            const double m = 0.2 * h;
            outline.moveTo({s.x - m, s.y - m});
            outline.lineTo({s.x + m, s.y - m});
            outline.lineTo({s.x + m, s.y + m});
            outline.lineTo({s.x - m, s.y + m});
            outline.closePath();
        } else {
            // The pieces go once round the wall, up the left side to the end and back along the
            // right, so their order has to stay.
            startLeftWallPath(outline, s, e, h);
            leftWallPath(outline, s, e, h);
            endLeftWallPath(outline, s, e, h);
            endRightWallPath(outline, s, e, h);
            rightWallPath(outline, s, e, h);
            startRightWallPath(outline, s, e, h);
        }
    }
}

BezierPath CLVWallLine::strokeOutlineForGuidelines() const
{
    // Being const, this may read the cached outline but does not refill it; on a miss the outline
    // is built into a local path and returned by value.
    if (strokeOutlineValid_ && strokeOutline_.elementCount() > 0 && keepsWallStrokePath())
        return strokeOutline_;
    BezierPath outline;
    buildWallStrokePath(outline);
    return outline;
}

const BezierPath &CLVWallLine::wallFillPath()
{
    if (fillOutlineValid_ && fillOutline_.elementCount() > 0)
        return fillOutline_;
    fillOutline_.removeAllPoints();
    buildWallFillPath(fillOutline_);
    fillOutlineValid_ = true;
    return fillOutline_;
}

void CLVWallLine::buildWallFillPath(BezierPath &outline) const
{
    if (path().elementCount() == 0)
        return;
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    const double h = wallSpec().wallThickness() * 0.5;
    // The fill differs from the stroke in two ways: the right-hand pieces at both ends are fill
    // variants, and a very short wall gets no square.
    startLeftWallPath(outline, s, e, h);
    leftWallPath(outline, s, e, h);
    endLeftWallPath(outline, s, e, h);
    fillEndRightWallPath(outline, s, e, h);
    rightWallPath(outline, s, e, h);
    fillStartRightWallPath(outline, s, e, h);
}

Point CLVWallLine::rawStartLeftWallPathPoint() const
{
    const WallAxes a = wallAxes(startWallPoint(), startWallAngleReferencePoint());
    return startWallPoint() + a.L * (wallSpec().wallThickness() * 0.5);
}

Point CLVWallLine::rawStartRightWallPathPoint() const
{
    const WallAxes a = wallAxes(startWallPoint(), startWallAngleReferencePoint());
    return startWallPoint() + a.R * (wallSpec().wallThickness() * 0.5);
}

Point CLVWallLine::rawEndLeftWallPathPoint() const
{
    // The reference point comes first here, so u still runs in the wall's direction and Left is
    // the same side as at the start.
    const WallAxes a = wallAxes(endWallAngleReferencePoint(), endWallPoint());
    return endWallPoint() + a.L * (wallSpec().wallThickness() * 0.5);
}

Point CLVWallLine::rawEndRightWallPathPoint() const
{
    const WallAxes a = wallAxes(endWallAngleReferencePoint(), endWallPoint());
    return endWallPoint() + a.R * (wallSpec().wallThickness() * 0.5);
}

Point CLVWallLine::startLeftWallPathPoint() const
{
    const double h = wallSpec().wallThickness() * 0.5;
    const WallAxes a = wallAxes(startWallPoint(), startWallAngleReferencePoint());
    return shapedCorner(drawFormStartLeftWallCornerShape(), rawStartLeftWallPathPoint(), a.u * h,
                        wallSpec().startLeftWallMatchPoint(), startWallPoint());
}

Point CLVWallLine::startRightWallPathPoint() const
{
    const double h = wallSpec().wallThickness() * 0.5;
    const WallAxes a = wallAxes(startWallPoint(), startWallAngleReferencePoint());
    return shapedCorner(drawFormStartRightWallCornerShape(), rawStartRightWallPathPoint(), a.u * h,
                        wallSpec().startRightWallMatchPoint(), startWallPoint());
}

Point CLVWallLine::endLeftWallPathPoint() const
{
    const double h = wallSpec().wallThickness() * 0.5;
    const WallAxes a = wallAxes(endWallAngleReferencePoint(), endWallPoint());
    return shapedCorner(drawFormEndLeftWallCornerShape(), rawEndLeftWallPathPoint(), a.u * -h,
                        wallSpec().endLeftWallMatchPoint(), endWallPoint());
}

Point CLVWallLine::endRightWallPathPoint() const
{
    const double h = wallSpec().wallThickness() * 0.5;
    const WallAxes a = wallAxes(endWallAngleReferencePoint(), endWallPoint());
    return shapedCorner(drawFormEndRightWallCornerShape(), rawEndRightWallPathPoint(), a.u * -h,
                        wallSpec().endRightWallMatchPoint(), endWallPoint());
}

void CLVWallLine::loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner)
{
    // The face's own line, not where the corners would end it: both left shapes Open meanwhile.
    CLVWallSpec &spec = mutableWallSpec();
    // The corner points depend on the shapes stored in the spec, so both are saved, replaced, and
    // put back once the two points are read. Without the restore the wall would lose the shapes a
    // mate has set.
    const std::uint32_t start = spec.startLeftWallCornerShape();
    const std::uint32_t end = spec.endLeftWallCornerShape();
    spec.setStartLeftWallCornerShape(kWallCornerOpen);
    spec.setEndLeftWallCornerShape(kWallCornerOpen);
    path.moveTo(startLeftWallPathPoint());
    path.lineTo(endLeftWallPathPoint());
    spec.setStartLeftWallCornerShape(start);
    spec.setEndLeftWallCornerShape(end);
}

void CLVWallLine::loadRightMateIntersectPath(BezierPath &path, MateFocusCorner)
{
    CLVWallSpec &spec = mutableWallSpec();
    const std::uint32_t start = spec.startRightWallCornerShape();
    const std::uint32_t end = spec.endRightWallCornerShape();
    spec.setStartRightWallCornerShape(kWallCornerOpen);
    spec.setEndRightWallCornerShape(kWallCornerOpen);
    // Runs from end to start, the opposite of the left face and the direction the outline takes
    // along this side.
    path.moveTo(endRightWallPathPoint());
    path.lineTo(startRightWallPathPoint());
    spec.setStartRightWallCornerShape(start);
    spec.setEndRightWallCornerShape(end);
}

double CLVWallLine::gradientHeight() const
{
    const double W = wallSpec().wallThickness();
    const std::shared_ptr<const CLVArrow> &heads = arrow();
    if (!heads || (!heads->arrowAtFrontEnd() && !heads->arrowAtBackEnd()))
        return W;
    const int form = heads->arrowForm();
    const double A = arrowSize();
    switch (form) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 17:
    case 18:
    case 20:
    case 22:
    case 24:
    case 25:
    case 29:
    case 31:
        // With W = 10, A = 20 and a pitch of 135 degrees, tan(45 degrees) is 1 and the height is
        // (5 + 20) * 2 = 50. The tangent is positive for pitches between 90 and 180 degrees and
        // grows steeply towards 90.
        return std::tan(radiansFromDegrees(180 - heads->arrowPitchInDegrees())) * (W * 0.5 + A) * 2;
    case 11:
    case 12:
    case 13:
    case 33:
    case 34:
        return std::sqrt((W + A) * (W + A) + W * W);
    default:
        return W;
    }
}

namespace {

// How far a guide reaches past an end by the end's shapes; the relieved and joined-relief
// shapes take the start-right corner's (as the outlines lay them out).
double guideOverhang(std::uint32_t shape, std::uint32_t startRight, double h, double miterLimit, double A, bool atEnd)
{
    const auto bySecond = [&]() -> double {
        if (startRight >= kWallCornerRelief && startRight <= kWallCornerJoinedRound)
            return h;
        if (isArrowShape(startRight))
            return A;
        if (startRight == kWallCornerJoinedMiter)
            return miterLimit * h;
        return 0;
    };
    switch (shape) {
    case kWallCornerJoinedBevel:
        return atEnd ? miterLimit * h : h;
    case kWallCornerJoinedRound:
        return h;
    case kWallCornerJoinedMiter:
        return miterLimit * h;
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return A;
    default:
        // The cases above have already taken their shapes, so this range covers the ones left
        // between Relief and JoinedRelief; a shape outside it adds no overhang.
        return shape >= kWallCornerRelief && shape <= kWallCornerJoinedRelief ? bySecond() : 0;
    }
}

} // namespace

void CLVWallLine::constructGradientPaths(BezierPath &left, BezierPath &right) const
{
    left.removeAllPoints();
    right.removeAllPoints();
    if (path().elementCount() == 0)
        return;
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    const double m = gradientHeight() * 0.5;
    // The negated test also stops on a NaN distance. Both guides are then left empty, so callers
    // have to expect paths without elements.
    if (!(distanceBetweenPoints(s, e) > 0.2 * m))
        return;
    const double limit = wallSpec().miterLimit();
    const double A = arrowSize();
    const std::uint32_t startRight = drawFormStartRightWallCornerShape();

    const WallAxes a = wallAxes(s, startWallAngleReferencePoint());
    // Both guides use the overhang of the left corner's shape, so they start level with each
    // other. m takes the place of h: with m = 10 and a miter limit of 4, a mitered start moves
    // both first points 40 back from s.
    const double g = guideOverhang(drawFormStartLeftWallCornerShape(), startRight, m, limit, A, false);
    left.moveTo(s - a.u * g + a.L * m);
    right.moveTo(s - a.u * g + a.R * m);

    const Point er = endWallAngleReferencePoint();
    // The end has axes of its own, taken from its own reference point, so the offsets are square
    // to the wall there.
    const WallAxes b = wallAxes(er, e);
    const std::uint32_t endLeft = drawFormEndLeftWallCornerShape();
    // A recognised end shape adds a point m past the end before the last one. With m = 10 and an
    // arrow shape of size 30, each guide passes 10 beyond the end and finishes 30 beyond it.
    if (isWallCornerShape(endLeft)) {
        left.lineTo(e + b.u * m + b.L * m);
        right.lineTo(e + b.u * m + b.R * m);
    }
    const double ge = guideOverhang(endLeft, startRight, m, limit, A, true);
    left.lineTo(e + b.u * ge + b.L * m);
    right.lineTo(e + b.u * ge + b.R * m);
}

} // namespace velloran
