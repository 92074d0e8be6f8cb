// The polyline wall's joins at its inner vertices, its faces and its one-sided outlines.
#include "model/walls/CLVPathPath.h"

#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// Bends closer to straight than these (radians) join as if straight: a mitre or bevel face
// steps from one segment's face point to the next; a round join still draws its arc.
constexpr double kWallStraightBendTolerance = 0.02;
constexpr double kWallRoundStraightBendTolerance = 0.09;

// The left face's offset of a segment of direction a; walked backwards it is the right face.
Point wallFaceOffset(double a, double h)
{
    return {h * std::sin(a), -h * std::cos(a)};
}

// Runs the corner piece that starts a face; a corner it cannot shape (an arrow's, which needs the
// wall's arrow, or a code outside the shapes) starts the face at its plain corner instead, so
// the face never runs in from wherever the path stood.
template <class Piece>
void startAtRawCorner(BezierPath &path, Piece piece, Point rawCorner)
{
    const Index before = path.elementCount();
    piece();
    if (path.elementCount() == before)
        path.moveTo(rawCorner);
}

} // namespace

void CLVPathPath::appendNodeJoins(BezierPath &path, double halfWallThickness, std::uint32_t joinStyle, WallWalk walk) const
{
    const std::vector<Point> vertices = wallVertices();
    const std::size_t n = vertices.size();
    if (n < 3)
        return;
    const bool forward = walk == WallWalk::LeftForward;
    const double h = halfWallThickness;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        const Point a = forward ? vertices[i - 1] : vertices[i + 1];
        const Point node = vertices[i];
        const Point z = forward ? vertices[i + 1] : vertices[i - 1];
        const double aIn = angleBetweenPoints(a, node);
        const double aOut = angleBetweenPoints(node, z);
        const double bend = angleDifference(aOut, aIn);
        const Point n1 = node + wallFaceOffset(aIn, h);
        const Point n2 = node + wallFaceOffset(aOut, h);
        const Point a1 = a + wallFaceOffset(aIn, h);
        const Point z2 = z + wallFaceOffset(aOut, h);
        const std::optional<LineIntersection> meet = intersectLines(a1, n1, n2, z2);
        // The walked face lies on the outside of the bend up to a half turn.
        const bool outside = bend <= kPi;
        const auto straightWithin = [&](double tolerance) { return anglesWithinTolerance(aOut, aIn, tolerance); };
        const auto bevel = [&] {
            path.lineTo(n1);
            path.lineTo(n2);
        };
        const auto arc = [&](bool clockwise) {
            path.lineTo(n1);
            clvAppendBezierPathWithArcWithCenter(path, node, h, degreesFromRadians(angleBetweenPoints(node, n1)),
                                                 degreesFromRadians(angleBetweenPoints(node, n2)), clockwise);
        };
        // Inside a bend the faces are cut where they cross, when that lies on both face segments.
        const auto insideCut = [&] {
            const std::optional<LineIntersection> back = intersectLines(n2, z2, a1, n1);
            if (!back || !meet) {
                path.lineTo(forward ? n1 : n2);
                return;
            }
            if (!meet->outside && !back->outside)
                path.lineTo(meet->point);
        };
        switch (joinStyle) {
        case kWallJoinMiter:
            if (outside) {
                if (meet && distanceBetweenPoints(node, meet->point) / h <= wallSpec().miterLimit())
                    path.lineTo(meet->point);
                else
                    bevel();
            } else if (straightWithin(kWallStraightBendTolerance)) {
                bevel();
            } else {
                insideCut();
            }
            break;
        case kWallJoinRound:
            if (outside) {
                if (straightWithin(kWallRoundStraightBendTolerance))
                    bevel();
                else
                    arc(false);
            } else if (straightWithin(kWallRoundStraightBendTolerance)) {
                arc(true);
            } else {
                insideCut();
            }
            break;
        case kWallJoinBevel:
            if (outside || straightWithin(kWallStraightBendTolerance))
                bevel();
            else
                insideCut();
            break;
        default:
            return;
        }
    }
}

void CLVPathPath::miterLeftWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinMiter, WallWalk::LeftForward);
}

void CLVPathPath::roundLeftWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinRound, WallWalk::LeftForward);
}

void CLVPathPath::bevelLeftWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinBevel, WallWalk::LeftForward);
}

void CLVPathPath::miterRightWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinMiter, WallWalk::RightBackward);
}

void CLVPathPath::roundRightWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinRound, WallWalk::RightBackward);
}

void CLVPathPath::bevelRightWallPath(BezierPath &path, double halfWallThickness) const
{
    appendNodeJoins(path, halfWallThickness, kWallJoinBevel, WallWalk::RightBackward);
}

void CLVPathPath::appendNodeJoinsOfStyle(BezierPath &path, double halfWallThickness, WallWalk walk) const
{
    appendNodeJoins(path, halfWallThickness, wallSpec().nodesWallJoinStyle(), walk);
}

void CLVPathPath::leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    const std::vector<Point> vertices = wallVertices();
    if (vertices.size() >= 2) {
        start = vertices[vertices.size() - 2];
        end = vertices.back();
        appendNodeJoinsOfStyle(path, halfWallThickness, WallWalk::LeftForward);
    }
    CLVWallPath::leftWallPath(path, start, end, halfWallThickness);
}

void CLVPathPath::rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const
{
    if (wallVertices().size() >= 2)
        appendNodeJoinsOfStyle(path, halfWallThickness, WallWalk::RightBackward);
    CLVWallPath::rightWallPath(path, start, end, halfWallThickness);
}

void CLVPathPath::gradientWallPath(BezierPath &path, double m) const
{
    const std::vector<Point> v = wallVertices();
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
        const Point A = v[k - 1];
        const Point N = v[k];
        const Point Z = v[k + 1];
        const double aIn = angleBetweenPoints(A, N);
        const double aOut = angleBetweenPoints(N, Z);
        const double tau = angleDifference(aOut, aIn);
        const Point offIn = wallFaceOffset(aIn, m);
        const Point offOut = wallFaceOffset(aOut, m);
        const Point n1 = N + offIn;
        const Point n2 = N + offOut;
        const Point middle{(n1.x + n2.x) * 0.5, (n1.y + n2.y) * 0.5};
        std::optional<LineIntersection> meet;
        if (tau > kPi) {
            if (!anglesWithinTolerance(aOut, aIn, kWallStraightBendTolerance))
                meet = intersectLines(n2, Z + offOut, A + offIn, n1);
        } else {
            meet = intersectLines(A + offIn, n1, n2, Z + offOut);
        }
        path.lineTo(meet ? meet->point : middle);
    }
}

void CLVPathPath::constructGradientPaths(BezierPath &left, BezierPath &right) const
{
    CLVWallFreePath::constructGradientPaths(left, right);
    if (path().elementCount() < 3 || left.isEmpty() || right.isEmpty())
        return;
    // The straight wall's guides run from the start piece to the end pieces: the inner vertices
    // go between the first point and the rest.
    const double m = gradientHeight() * 0.5;
    const auto withInner = [this](const BezierPath &guide, double signedHalf) {
        BezierPath made;
        made.moveTo(guide.elementPoints(0).front());
        gradientWallPath(made, signedHalf);
        for (Index i = 1; i < guide.elementCount(); ++i)
            made.lineTo(guide.elementPoints(i).back());
        return made;
    };
    left = withInner(left, m);
    right = withInner(right, -m);
}

void CLVPathPath::buildWallStrokePath(BezierPath &outline) const
{
    const std::vector<Point> v = wallVertices();
    const std::size_t n = v.size();
    if (path().elementCount() < 3 || n < 3) {
        CLVWallFreePath::buildWallStrokePath(outline);
        return;
    }
    const double h = wallSpec().wallThickness() * 0.5;
    startLeftWallPath(outline, v[0], v[1], h);
    leftWallPath(outline, v[n - 2], v[n - 1], h);
    endLeftWallPath(outline, v[n - 2], v[n - 1], h);
    endRightWallPath(outline, v[n - 2], v[n - 1], h);
    rightWallPath(outline, v[0], v[1], h);
    startRightWallPath(outline, v[0], v[1], h);
}

void CLVPathPath::buildWallFillPath(BezierPath &outline) const
{
    const std::vector<Point> v = wallVertices();
    const std::size_t n = v.size();
    if (path().elementCount() < 3 || n < 3) {
        CLVWallFreePath::buildWallFillPath(outline);
        return;
    }
    const double h = wallSpec().wallThickness() * 0.5;
    startLeftWallPath(outline, v[0], v[1], h);
    leftWallPath(outline, v[n - 2], v[n - 1], h);
    endLeftWallPath(outline, v[n - 2], v[n - 1], h);
    fillEndRightWallPath(outline, v[n - 2], v[n - 1], h);
    rightWallPath(outline, v[0], v[1], h);
    fillStartRightWallPath(outline, v[0], v[1], h);
}

void CLVPathPath::loadLeftWallPath(BezierPath &path) const
{
    const std::vector<Point> vertices = wallVertices();
    const std::size_t n = vertices.size();
    if (n < 2)
        return;
    const double h = wallSpec().wallThickness() * 0.5;
    startAtRawCorner(path, [&] { startLeftWallPath(path, vertices[0], vertices[1], h); },
                     vertices[0] + wallFaceOffset(angleBetweenPoints(vertices[0], vertices[1]), h));
    leftWallPath(path, vertices[n - 2], vertices[n - 1], h);
    endLeftWallPath(path, vertices[n - 2], vertices[n - 1], h);
}

void CLVPathPath::loadRightWallPath(BezierPath &path) const
{
    const std::vector<Point> vertices = wallVertices();
    const std::size_t n = vertices.size();
    if (n < 2)
        return;
    // The stroke outline's right run rather than the fill's: the fill forms would start at the
    // first vertex and cut straight to the last one, across the band of any bent wall.
    const double h = wallSpec().wallThickness() * 0.5;
    startAtRawCorner(path, [&] { endRightWallPath(path, vertices[n - 2], vertices[n - 1], h); },
                     vertices[n - 1] - wallFaceOffset(angleBetweenPoints(vertices[n - 2], vertices[n - 1]), h));
    rightWallPath(path, vertices[0], vertices[1], h);
    startRightWallPath(path, vertices[0], vertices[1], h);
}

} // namespace velloran
