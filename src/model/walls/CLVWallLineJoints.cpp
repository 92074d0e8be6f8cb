// Joining wall ends. A mate joins two walls: both corners of the junction are computed, the
// outside one shaped by the master wall's join style (bevel, round, miter up to the miter
// limit), the inside one relieved to where the faces cross. A joint joins three or more: the
// walls are ordered counterclockwise around the junction and each is joined with its neighbour
// by the one pair of faces that bounds the sector between them.
//
// Every pair registers the undo of both walls' settings before it changes them, so that undoing
// the step that joined them gives every wall its settings back.
#include "model/walls/CLVWallLine.h"

#include "model/graphic/GraphicKind.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Radians, about 1.15 degrees. Faces this close to parallel are not intersected, because their
// crossing runs away from the junction: two equally thick walls leaving it 0.02 apart would meet
// about 1 / sin(0.01), or 100 half thicknesses, out.
constexpr double kParallelWallTolerance = 0.02;
constexpr double kPi = std::numbers::pi;

enum class Face { Left, Right };

Point midpointOfPoints(Point a, Point b)
{
    return Point{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// One wall's end at a junction: P the junction, Q the next point along the wall.
struct WallEnd {
    // Not owned. The setters below are const because they change the wall through this pointer and
    // leave the WallEnd itself as it was.
    CLVWallLine *wall;
    bool atStart;
    Point P;
    Point Q;

    // The end segment in the wall's own direction.
    [[nodiscard]] Point first() const { return atStart ? P : Q; }
    [[nodiscard]] Point second() const { return atStart ? Q : P; }
    [[nodiscard]] double direction() const { return angleBetweenPoints(first(), second()); }
    // The direction leading away from the junction. At a wall's end that is the opposite of its
    // own direction: a wall running at 0 that ends here has the outward angle pi.
    [[nodiscard]] double outward() const { return normalizeAngle(atStart ? direction() : direction() + kPi); }
    // Left lies a quarter turn below the wall's direction and Right a quarter turn above it. At
    // the start outward equals that direction, so Right is counterclockwise; at the end outward is
    // reversed and the two swap.
    [[nodiscard]] Face ccwFace() const { return atStart ? Face::Right : Face::Left; }
    [[nodiscard]] Face cwFace() const { return atStart ? Face::Left : Face::Right; }
    [[nodiscard]] double half() const { return wall->wallSpec().wallThickness() * 0.5; }
    // Displacement from the centre line to a face, h long and square to the end segment. For
    // direction 0 and h = 5, Left is (0, -5) and Right is (0, 5). wallAxes uses the same sides,
    // and the two must agree or match points land on the opposite face.
    [[nodiscard]] Point offset(Face face, double h) const
    {
        const double a = direction();
        return face == Face::Left ? Point{h * std::sin(a), -h * std::cos(a)} : Point{-h * std::sin(a), h * std::cos(a)};
    }
    [[nodiscard]] Point faceAtP(Face face, double h) const { return P + offset(face, h); }
    [[nodiscard]] Point faceAtQ(Face face, double h) const { return Q + offset(face, h); }
    [[nodiscard]] bool allowed() const
    {
        return atStart ? wall->automateAllowedForStartWallPath() : wall->automateAllowedForEndWallPath();
    }
    [[nodiscard]] std::uint32_t joinStyle() const
    {
        return atStart ? wall->wallSpec().startWallJoinStyle() : wall->wallSpec().endWallJoinStyle();
    }
    void setJoinStyle(std::uint32_t style) const
    {
        CLVWallSpec &spec = wall->mutableWallSpec();
        if (atStart)
            spec.setStartWallJoinStyle(style);
        else
            spec.setEndWallJoinStyle(style);
    }
    void setShape(Face face, std::uint32_t shape) const
    {
        CLVWallSpec &spec = wall->mutableWallSpec();
        if (atStart)
            face == Face::Left ? spec.setStartLeftWallCornerShape(shape) : spec.setStartRightWallCornerShape(shape);
        else
            face == Face::Left ? spec.setEndLeftWallCornerShape(shape) : spec.setEndRightWallCornerShape(shape);
    }
    [[nodiscard]] MateFocusCorner focusCorner(Face face) const
    {
        if (atStart)
            return face == Face::Left ? MateFocusCorner::StartLeft : MateFocusCorner::StartRight;
        return face == Face::Left ? MateFocusCorner::EndLeft : MateFocusCorner::EndRight;
    }
    void setMatch(Face face, Point point) const
    {
        CLVWallSpec &spec = wall->mutableWallSpec();
        if (atStart)
            face == Face::Left ? spec.setStartLeftWallMatchPoint(point) : spec.setStartRightWallMatchPoint(point);
        else
            face == Face::Left ? spec.setEndLeftWallMatchPoint(point) : spec.setEndRightWallMatchPoint(point);
    }
    void setMated() const
    {
        CLVWallSpec &spec = wall->mutableWallSpec();
        if (atStart)
            spec.setStartMated(true);
        else
            spec.setEndMated(true);
    }
};

// Where two face lines cross, with whether the crossing lies off the first and off the second
// face segment; nothing for parallel lines.
struct FaceCrossing {
    Point point;
    bool outsideFirst;
    bool outsideSecond;
};

std::optional<FaceCrossing> crossFaces(const WallEnd &a, Face faceA, double hA, const WallEnd &b, Face faceB, double hB)
{
    const Point a1 = a.first() + a.offset(faceA, hA);
    const Point a2 = a.second() + a.offset(faceA, hA);
    const Point b1 = b.first() + b.offset(faceB, hB);
    const Point b2 = b.second() + b.offset(faceB, hB);
    const std::optional<LineIntersection> ab = intersectLines(a1, a2, b1, b2);
    // Both orders are needed: the outside flag of a result speaks for the segment passed first,
    // while the crossing point is taken from ab.
    const std::optional<LineIntersection> ba = intersectLines(b1, b2, a1, a2);
    if (!ab || !ba)
        return std::nullopt;
    return FaceCrossing{ab->point, ab->outside, ba->outside};
}

void registerBoth(const WallEnd &a, const WallEnd &b)
{
    const CLVWallSpec copyA = a.wall->wallSpec();
    const CLVWallSpec copyB = b.wall->wallSpec();
    a.wall->registerWallSpecUndo(copyA);
    b.wall->registerWallSpecUndo(copyB);
}

// One pair of a joint: A's counterclockwise face against B's clockwise face, the faces that
// bound the sector from A to B.
void joinPair(const WallEnd &A, const WallEnd &B, std::uint32_t style)
{
    // Both ends have to allow automation before anything is registered or changed; otherwise this
    // pair is skipped and the rest of the ring is still joined.
    if (!A.allowed() || !B.allowed())
        return;
    registerBoth(A, B);
    const double hB = B.half();
    A.wall->mateWallSpecWithWall(*B.wall);
    const double hA = A.half();
    const Face faceA = A.ccwFace();
    const Face faceB = B.cwFace();
    std::optional<FaceCrossing> crossing;
    if (!anglesWithinTolerance(A.direction(), B.direction(), kParallelWallTolerance))
        crossing = crossFaces(A, faceA, hA, B, faceB, hB);
    for (const WallEnd *end : {&A, &B})
        end->setJoinStyle(style);
    // Relief is the starting shape on both faces; the outside branch below overwrites it when the
    // style has a shape of its own. The other face of each wall is left to the neighbouring pair.
    A.setShape(faceA, kWallCornerJointRelief);
    B.setShape(faceB, kWallCornerJointRelief);
    if (!crossing) {
        A.setMatch(faceA, A.faceAtP(faceA, hA));
        B.setMatch(faceB, B.faceAtP(faceB, hB));
    } else {
        // The sector swept counterclockwise from A to B. Above pi the two faces meet on the
        // outside of the bend: with A leaving at 0 and B at 3 pi / 2, faces of half thickness h
        // cross at (-h, h) from P, away from both walls. The bevel point of that corner is (-h /
        // 2, h / 2).
        const double d = normalizeAngle(angleDifference(B.outward(), A.outward()));
        if (d > kPi) {
            Point corner = crossing->point;
            std::optional<std::uint32_t> shape;
            const Point bevel = midpointOfPoints(A.faceAtP(faceA, hA), B.faceAtP(faceB, hB));
            switch (style) {
            case kWallJoinBevel:
                corner = bevel;
                shape = kWallCornerJoinedBevel;
                break;
            case kWallJoinRound: {
                // Turned by pi, the outward angles point away from the walls, so their bisector
                // aims at the outside corner. For 3 pi / 2 and 0 they become pi / 2 and pi, which
                // gives 3 pi / 4.
                const double b = bisectAngles(normalizeAngle(B.outward() + kPi), normalizeAngle(A.outward() + kPi));
                corner = A.P + Point{hA * std::cos(b), hA * std::sin(b)};
                shape = kWallCornerJoinedRound;
                break;
            }
            case kWallJoinMiter:
                // The limit is compared with the corner's distance from the junction in half
                // thicknesses. Two equal walls at a right angle give sqrt(2), about 1.41; at 30
                // degrees it is 1 / sin(15 degrees), about 3.86. Past the limit the corner is
                // bevelled, though both ends keep miter as their join style.
                if (distanceBetweenPoints(A.P, corner) / hA > A.wall->wallSpec().miterLimit()) {
                    corner = bevel;
                    shape = kWallCornerJoinedBevel;
                } else {
                    shape = kWallCornerJoinedMiter;
                }
                break;
            // Another style sets no shape, so both faces stay relieved and match at the crossing
            // itself.
            default:
                break;
            }
            if (shape) {
                A.setShape(faceA, *shape);
                B.setShape(faceB, *shape);
            }
            A.setMatch(faceA, corner);
            B.setMatch(faceB, corner);
            A.setMated();
            B.setMated();
            return;
        }
        // An inside corner. The sharper it is, the farther out the faces cross: with half
        // thickness 10 and 30 degrees between the walls, 10 / tan(15 degrees), about 37 along the
        // wall. An end segment 30 long does not reach that point, so its match falls back to the
        // face's point at Q.
        const bool narrow = d < kPi / 2;
        A.setMatch(faceA, narrow && crossing->outsideFirst ? A.faceAtQ(faceA, hA) : crossing->point);
        B.setMatch(faceB, narrow && crossing->outsideSecond ? B.faceAtQ(faceB, hB) : crossing->point);
    }
    A.setMated();
    B.setMated();
}

enum class MateKind { StartToStart, StartToEnd, EndToEnd };

// The mate of two walls: both corners of the junction.
bool matePair(const WallEnd &A, const WallEnd &B, MateKind kind, bool selfMaster)
{
    if (!A.allowed() || !B.allowed())
        return false;
    registerBoth(A, B);
    // The master's mate call runs before the half thicknesses and the style are read, so the
    // geometry below uses the settings it leaves.
    if (selfMaster)
        A.wall->mateWallSpecWithWall(*B.wall);
    else
        B.wall->mateWallSpecWithWall(*A.wall);
    const double hB = B.half();
    const double hA = A.half();
    if (anglesWithinTolerance(A.direction(), B.direction(), kParallelWallTolerance)) {
        // The walls continue each other or overlap: the faces run on.
        for (Face face : {Face::Left, Face::Right}) {
            A.setShape(face, kWallCornerOpen);
            B.setShape(face, kWallCornerOpen);
        }
        A.setMated();
        B.setMated();
        return true;
    }
    const std::optional<FaceCrossing> ccw = crossFaces(A, A.ccwFace(), hA, B, B.cwFace(), hB);
    const std::optional<FaceCrossing> cw = crossFaces(A, A.cwFace(), hA, B, B.ccwFace(), hB);
    // Without both crossings no corner can be computed, so shapes and match points stay as they
    // are; the ends still count as mated and the call succeeds.
    if (!ccw || !cw) {
        A.setMated();
        B.setMated();
        return true;
    }
    const WallEnd &master = selfMaster ? A : B;
    const WallEnd &follower = selfMaster ? B : A;
    std::uint32_t style = master.joinStyle();
    const double limit = master.wall->wallSpec().miterLimit();
    // The follower takes the master's style before the miter limit is applied. A miter that is too
    // long is bevelled in this junction alone, and both walls keep the miter setting.
    follower.setJoinStyle(style);
    // The crossing on A's left face. When both ends are given the same junction point, the two
    // crossings mirror each other through it, so this distance also holds for the outside corner.
    const FaceCrossing &leftCrossing = A.atStart ? *cw : *ccw;
    if (style == kWallJoinMiter && distanceBetweenPoints(A.P, leftCrossing.point) / hA > limit)
        style = kWallJoinBevel;

    const double d = angleDifference(B.outward(), A.outward());
    // More than pi from A counterclockwise to B puts the outside of the bend in that sector. A at
    // 0 with B at 3 pi / 2 is such a case; with B at pi / 2 the two crossings swap roles.
    const bool outsideIsCcw = d > kPi;
    const FaceCrossing &outside = outsideIsCcw ? *ccw : *cw;
    const FaceCrossing &inside = outsideIsCcw ? *cw : *ccw;
    // The faces of each corner: A's and B's.
    const Face outsideA = outsideIsCcw ? A.ccwFace() : A.cwFace();
    const Face outsideB = outsideIsCcw ? B.cwFace() : B.ccwFace();
    const Face insideA = outsideIsCcw ? A.cwFace() : A.ccwFace();
    const Face insideB = outsideIsCcw ? B.ccwFace() : B.cwFace();

    std::optional<std::uint32_t> shape;
    Point corner = outside.point;
    switch (style) {
    case kWallJoinBevel:
        shape = kWallCornerJoinedBevel;
        corner = midpointOfPoints(A.faceAtP(outsideA, hA), B.faceAtP(outsideB, hB));
        break;
    case kWallJoinRound: {
        shape = kWallCornerJoinedRound;
        // Here the turn by pi follows the bisecting. Outward angles of 0 and pi / 2 bisect at pi /
        // 4, so the match point lies hA from P in the direction 5 pi / 4, behind both walls.
        const double c = normalizeAngle(bisectAngles(B.outward(), A.outward()) + kPi);
        corner = A.P + Point{hA * std::cos(c), hA * std::sin(c)};
        break;
    }
    case kWallJoinMiter:
        shape = kWallCornerJoinedMiter;
        break;
    default:
        break;
    }
    if (shape) {
        A.setShape(outsideA, *shape);
        B.setShape(outsideB, *shape);
        A.setMatch(outsideA, corner);
        B.setMatch(outsideB, corner);

        A.setShape(insideA, kWallCornerJoinedRelief);
        B.setShape(insideB, kWallCornerJoinedRelief);
        bool fallbackA = inside.outsideFirst;
        bool fallbackB = inside.outsideSecond;
        // When the outside is counterclockwise the inside angle is 2 pi - d: a d of 300 degrees
        // leaves 60, which is narrow, and 240 leaves 120, which is not. The other wall, and both
        // walls in the other kinds, fall back whenever the crossing is off their face.
        if (kind == MateKind::EndToEnd) {
            // The wall whose counterclockwise face bounds the inside corner gives up the far
            // crossing only for a corner narrower than a right angle.
            const bool narrow = outsideIsCcw ? d > 3 * kPi / 2 : d < kPi / 2;
            if (outsideIsCcw)
                fallbackB = fallbackB && narrow;
            else
                fallbackA = fallbackA && narrow;
        }
        A.setMatch(insideA, fallbackA ? A.faceAtQ(insideA, hA) : inside.point);
        B.setMatch(insideB, fallbackB ? B.faceAtQ(insideB, hB) : inside.point);
        // A curved wall moves the inside corner to where the faces truly cross.
        const MateFocusCorner cornerA = A.focusCorner(insideA);
        const MateFocusCorner cornerB = B.focusCorner(insideB);
        // The second wall tries when the first call returns false, with the corners swapped so
        // that the calling wall's own corner comes first.
        if (!A.wall->refineReliefMateWithWall(*B.wall, A.P, cornerA, cornerB))
            B.wall->refineReliefMateWithWall(*A.wall, A.P, cornerB, cornerA);
    }
    A.setMated();
    B.setMated();
    return true;
}

CLVWallLine *straightWallOf(CLVWallPath &wall)
{
    return graphicOfKind<CLVWallLine>(&wall);
}

} // namespace

bool CLVWallLine::freeMateStartToStart(CLVWallLine &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd)
{
    return matePair(WallEnd{this, true, ourStart, ourEnd}, WallEnd{&other, true, otherStart, otherEnd},
                    MateKind::StartToStart, true);
}

bool CLVWallLine::freeMateEndToEnd(CLVWallLine &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd)
{
    // At an end the junction P is the wall's end point, so the points go in swapped: ourStart
    // becomes Q, the point that gives the end segment its direction.
    return matePair(WallEnd{this, false, ourEnd, ourStart}, WallEnd{&other, false, otherEnd, otherStart},
                    MateKind::EndToEnd, true);
}

bool CLVWallLine::freeMateStartToEnd(CLVWallPath &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                                     bool selfMaster)
{
    CLVWallLine *wall = straightWallOf(other);
    if (!wall)
        return false;
    return matePair(WallEnd{this, true, ourStart, ourEnd}, WallEnd{wall, false, otherEnd, otherStart},
                    MateKind::StartToEnd, selfMaster);
}

bool CLVWallLine::freeMateWallEnds(CLVWallPath &otherPath, std::optional<Point> keyPoint)
{
    CLVWallLine *other = straightWallOf(otherPath);
    if (!other)
        return false;
    const double md = wallMatchDistance();
    const auto near = [md](Point a, Point b) { return distanceBetweenPoints(a, b) < md; };
    const Point As = startWallPoint();
    const Point Ae = endWallPoint();
    const Point Bs = other->startWallPoint();
    const Point Be = other->endWallPoint();
    const Point Asr = startWallAngleReferencePoint();
    const Point Aer = endWallAngleReferencePoint();
    const Point Bsr = other->startWallAngleReferencePoint();
    const Point Ber = other->endWallAngleReferencePoint();
    // With a key point at most one pair of ends is mated, this wall's start being tried before its
    // end. K stands in for both end points, so the corners are computed around one shared junction
    // even if the ends lie slightly apart.
    if (keyPoint) {
        const Point K = *keyPoint;
        if (near(As, K)) {
            if (near(Bs, K))
                return freeMateStartToStart(*other, K, Asr, K, Bsr);
            if (near(Be, K))
                return freeMateStartToEnd(*other, K, Asr, Ber, K, true);
            return false;
        }
        if (near(Ae, K)) {
            // An end-to-start mate is run from the other wall, because freeMateStartToEnd takes
            // the start from the calling side; passing false keeps this wall the master.
            if (near(Bs, K))
                return other->freeMateStartToEnd(*this, K, Bsr, Aer, K, false);
            if (near(Be, K))
                return freeMateEndToEnd(*other, Aer, K, Ber, K);
        }
        return false;
    }
    // Without a key point all four pairings are checked, since two walls can meet at both ends.
    // The answer is that of the last pairing tried, and stays false when no ends are near.
    bool answer = false;
    if (near(As, Bs))
        answer = freeMateStartToStart(*other, As, Asr, As, Bsr);
    if (near(As, Be))
        answer = freeMateStartToEnd(*other, As, Asr, Ber, As, true);
    if (near(Ae, Bs))
        answer = other->freeMateStartToEnd(*this, Bs, Bsr, Aer, Ae, false);
    if (near(Ae, Be))
        answer = freeMateEndToEnd(*other, Aer, Ae, Ber, Ae);
    return answer;
}

// Joins this wall with the listed walls that touch one of its ends. The list must not hold this
// wall: it would pass the distance test and enter the ring twice.
bool CLVWallLine::jointWallEnds(const std::vector<CLVWallPath *> &walls, std::optional<Point> keyPoint)
{
    const double md = wallMatchDistance();
    const auto near = [md](Point a, Point b) { return distanceBetweenPoints(a, b) < md; };
    const Point S = startWallPoint();
    const Point E = endWallPoint();
    std::optional<bool> atStart;
    std::uint32_t style = kWallJoinBevel;
    if (keyPoint) {
        // The nearer end is the junction, and an exact tie goes to the end. Its join style is used
        // for the whole ring; without a key point the style stays bevel.
        atStart = distanceBetweenPoints(E, *keyPoint) > distanceBetweenPoints(S, *keyPoint);
        style = *atStart ? wallSpec().startWallJoinStyle() : wallSpec().endWallJoinStyle();
    }
    std::vector<CLVWallLine *> taken;
    for (CLVWallPath *candidate : walls) {
        CLVWallLine *wall = candidate ? straightWallOf(*candidate) : nullptr;
        if (!wall)
            continue;
        const Point Ws = wall->startWallPoint();
        const Point We = wall->endWallPoint();
        const bool atS = near(Ws, S) || near(We, S);
        const bool atE = near(Ws, E) || near(We, E);
        // The first wall that touches decides which end is the junction, the start being tested
        // first. Later walls must touch that same end, so the order of the list can matter.
        if (!atStart) {
            if (atS)
                atStart = true;
            else if (atE)
                atStart = false;
            else
                continue;
            taken.push_back(wall);
        } else if (*atStart ? atS : atE) {
            taken.push_back(wall);
        }
    }
    if (taken.empty())
        return true;
    // A single neighbour is mated instead, which also shapes the second corner of the junction.
    if (taken.size() == 1)
        return freeMateWallEnds(*taken.front(), keyPoint);
    const Point P = *atStart ? S : E;
    const double reference = angleBetweenPoints(P, *atStart ? approachToStart() : approachToEnd());
    // Counterclockwise from this wall's own outward direction.
    const auto relativeAngle = [P, reference](CLVWallLine *wall) {
        const bool fromStart = distanceBetweenPoints(wall->startWallPoint(), P) < distanceBetweenPoints(wall->endWallPoint(), P);
        const double direction = fromStart ? angleBetweenPoints(wall->startWallPoint(), wall->startWallAngleReferencePoint())
                                           : angleBetweenPoints(wall->endWallPoint(), wall->endWallAngleReferencePoint());
        return angleDifference(direction, reference);
    };
    // Sorting comes before the first joinPair, so the compared angles do not shift as settings
    // change. Walls at the same angle keep their list order.
    std::stable_sort(taken.begin(), taken.end(),
                     [&](CLVWallLine *a, CLVWallLine *b) { return relativeAngle(a) < relativeAngle(b); });
    std::vector<CLVWallLine *> ring{this};
    ring.insert(ring.end(), taken.begin(), taken.end());
    // The index wraps so that the last wall is joined with this one. With this wall at 0 and
    // others at 120 and 240 degrees the pairs are 0-120, 120-240 and 240-0; each wall gets its
    // counterclockwise face from one pair and its clockwise face from another.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        CLVWallLine *a = ring[i];
        CLVWallLine *b = ring[(i + 1) % ring.size()];
        // Each wall's end at the junction: the end nearer the joint point.
        const auto endOf = [P](CLVWallLine *wall) {
            const bool start = distanceBetweenPoints(P, wall->endWallPoint()) > distanceBetweenPoints(P, wall->startWallPoint());
            return WallEnd{wall, start, P, start ? wall->approachToStart() : wall->approachToEnd()};
        };
        joinPair(endOf(a), endOf(b), style);
    }
    return true;
}

// Stores the corner's match point without touching its shape; shapedCorner uses that point for the
// two relieved joint shapes.
void CLVWallLine::setRefinedReliefMatePoint(Point point, MateFocusCorner corner)
{
    CLVWallSpec &spec = mutableWallSpec();
    switch (corner) {
    case MateFocusCorner::StartLeft:
        spec.setStartLeftWallMatchPoint(point);
        break;
    case MateFocusCorner::EndLeft:
        spec.setEndLeftWallMatchPoint(point);
        break;
    case MateFocusCorner::EndRight:
        spec.setEndRightWallMatchPoint(point);
        break;
    case MateFocusCorner::StartRight:
        spec.setStartRightWallMatchPoint(point);
        break;
    }
}

void CLVWallLine::loadReliefMatePath(BezierPath &path, MateFocusCorner corner)
{
    if (corner == MateFocusCorner::StartLeft || corner == MateFocusCorner::EndLeft)
        loadLeftMateIntersectPath(path, corner);
    else
        loadRightMateIntersectPath(path, corner);
}

// Puts the match point back to the raw corner, half a thickness square off the wall's end, so that
// a relieved joint no longer reaches for a crossing.
void CLVWallLine::resetReliefWithMateFocusCorner(MateFocusCorner corner)
{
    switch (corner) {
    case MateFocusCorner::StartLeft:
        setRefinedReliefMatePoint(rawStartLeftWallPathPoint(), corner);
        break;
    case MateFocusCorner::EndLeft:
        setRefinedReliefMatePoint(rawEndLeftWallPathPoint(), corner);
        break;
    case MateFocusCorner::EndRight:
        setRefinedReliefMatePoint(rawEndRightWallPathPoint(), corner);
        break;
    case MateFocusCorner::StartRight:
        setRefinedReliefMatePoint(rawStartRightWallPathPoint(), corner);
        break;
    }
}

} // namespace velloran
