/*
 * Keeps a connector's segments level or upright while its points are moved, and works out its
 * drawn corners. A move enters at movePointAtIndex, which asks the lock tests which coordinate a
 * neighbour shares, moves the point and then shifts the neighbours through
 * orthConnMovePointAtIndex, which does not spread further. The lock tests compare the points as
 * they stand, so they are read before the point moves. moveBy and snapConnectorEnds build on these
 * steps. The rounded or cut corners are derived from the stored path on demand, and knobs past
 * orthogonalPathBaseKnob set their radii.
 */
#include "model/connectors/CLVOrthConnector.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/CursorKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/CLVHighlighter.h"

#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

const CLVGraphicClass &CLVOrthConnector::staticGraphicClass()
{
    // Built once, on the first call. The makeDefault lambda calls staticGraphicClass again, which
    // is fine because it runs later; a call during the initialisation itself would re-enter it.
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthConnectorClassName,
        .superclass = &CLVConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthConnector>,
        .menuNameKey = "Orthogonal Connector",
        .makeDefault = [](const Rect &bounds) { return defaultOrthConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthConnector>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
        .kindFacts = kindFacts(KindFact::OrthogonalSteps),
    };
    return graphicClass;
}

CLVOrthConnector *CLVOrthConnector::asOrthConnector(CLVGraphic *graphic)
{
    // Null and graphics of other classes both give null, so callers can test the result alone.
    if (!graphic || !graphic->graphicClass().isKindOf(staticGraphicClass()))
        return nullptr;
    return static_cast<CLVOrthConnector *>(graphic);
}

const CLVGraphicClass &CLVOrthConnector::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVOrthConnector::defaultOrthConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                             const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *connector = dynamic_cast<CLVOrthConnector *>(graphic.get());
    if (!connector)
        return nullptr;
    Rect box = bounds;
    // A width of zero stands for no size given, and the height is then replaced too, whatever it
    // was.
    if (box.size.width == 0)
        box.size = {140, 75};
    const auto &style = connector->graphicStyle();
    // Half the line width is taken off each side: a 2 wide line on a 140 wide box gives an inset
    // of 1 and a run of 138. A style that draws no line needs no inset.
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double x = box.origin.x + inset, y = box.origin.y + inset;
    const double w = box.size.width - 2 * inset, h = box.size.height - 2 * inset;
    BezierPath path;
    path.moveTo({x, y + h});
    path.lineTo({x + w / 2, y + h});
    path.lineTo({x + w / 2, y + 2 * h});
    path.lineTo({x + w, y + 2 * h});
    connector->setBezPath(std::move(path));
    connector->invalidateBounds();
    return graphic;
}

namespace {

bool sameCoordinate(double a, double b)
{
    // The comparison is strict, so a gap of exactly the tolerance counts as different.
    return std::abs(a - b) < kOrthogonalTolerance;
}

// Grid snapping held off from the moment the moved point has snapped, so that its neighbours
// follow by exactly the snapped vector; put back when the move ends.
class OrthogonalSnapHold {
public:
    // Without a controller or a grid the pointer is null; clear then does nothing and the
    // destructor has nothing to put back.
    explicit OrthogonalSnapHold(const CLVGraphic &graphic)
        : grid_(graphic.graphicController() ? graphic.graphicController()->gridPair() : nullptr)
    {
    }
    ~OrthogonalSnapHold()
    {
        if (held_)
            grid_->restoreSnapState(state_);
    }
    // A copy would restore the same state a second time, so copying is ruled out.
    OrthogonalSnapHold(const OrthogonalSnapHold &) = delete;
    OrthogonalSnapHold &operator=(const OrthogonalSnapHold &) = delete;
    void clear()
    {
        // Only the first call records the state. A second one would otherwise overwrite it with
        // the cleared state, and the destructor would leave snapping off.
        if (grid_ && !held_) {
            state_ = grid_->returnAndClearSnapState();
            held_ = true;
        }
    }

private:
    GridPairHost *grid_;
    std::uint32_t state_ = 0;
    bool held_ = false;
};

constexpr double kOrthogonalPassBeyond = 0.02;

// Pushes a component 0.02 further in its own direction: 40 becomes 40.02 and -40 becomes -40.02.
// Zero would go negative, so checkVectorAtPoint tests for zero first.
double lengthened(double component)
{
    return component + (component > 0 ? kOrthogonalPassBeyond : -kOrthogonalPassBeyond);
}

} // namespace

// True when the segment from i to i + 1 is upright and the one after it, if there is one, is
// level. A sideways move of i must then carry i + 1. In (0,0), (0,10), (20,10) it holds for 0; in
// (0,0), (0,10), (0,20) it does not, as the path runs straight on.
bool CLVOrthConnector::xLockedAfter(Index i) const
{
    const Index n = path().elementCount();
    if (i < 0 || i + 1 >= n)
        return false;
    const Point p = pointForPathIndex(i), q = pointForPathIndex(i + 1);
    return sameCoordinate(p.x, q.x) && (i + 1 == n - 1 || sameCoordinate(q.y, pointForPathIndex(i + 2).y));
}

// The same test looking towards the start: the segment back to i - 1 must be upright, and the one
// before that level unless i - 1 is the first point.
bool CLVOrthConnector::xLockedBefore(Index i) const
{
    if (i < 1 || i >= path().elementCount())
        return false;
    const Point p = pointForPathIndex(i), q = pointForPathIndex(i - 1);
    return sameCoordinate(p.x, q.x) && (i < 2 || sameCoordinate(q.y, pointForPathIndex(i - 2).y));
}

// The counterpart of xLockedAfter for a level segment followed by an upright one: a move of i up
// or down must carry i + 1.
bool CLVOrthConnector::yLockedAfter(Index i) const
{
    const Index n = path().elementCount();
    if (i < 0 || i + 1 >= n)
        return false;
    const Point p = pointForPathIndex(i), q = pointForPathIndex(i + 1);
    return sameCoordinate(p.y, q.y) && (i + 1 == n - 1 || sameCoordinate(q.x, pointForPathIndex(i + 2).x));
}

bool CLVOrthConnector::yLockedBefore(Index i) const
{
    if (i < 1 || i >= path().elementCount())
        return false;
    const Point p = pointForPathIndex(i), q = pointForPathIndex(i - 1);
    return sameCoordinate(p.y, q.y) && (i < 2 || sameCoordinate(q.x, pointForPathIndex(i - 2).x));
}

// Keeps a moved point from landing on a neighbour. Two points on one spot agree in both x and y,
// and the lock tests could no longer tell which way their segment runs. With the point at (10,0),
// a neighbour at (50,0) and a vector of (40,0), the vector becomes (40.02,0).
void CLVOrthConnector::checkVectorAtPoint(Point *vector, Index i) const
{
    const Index n = path().elementCount();
    if (!vector || i < 0 || i >= n)
        return;
    const Point p = pointForPathIndex(i);
    for (const Index neighbour : {i - 1, i + 1}) {
        if (neighbour < 0 || neighbour >= n)
            continue;
        const Point q = pointForPathIndex(neighbour);
        double reachedX = p.x;
        if (vector->x != 0) {
            if (sameCoordinate(p.y, q.y) && sameCoordinate(p.x + vector->x, q.x))
                vector->x = lengthened(vector->x);
            reachedX = p.x + vector->x;
        }
        // The y test uses the x the point will have reached, including any lengthening just made,
        // because the points meet only if both coordinates agree.
        if (vector->y != 0 && sameCoordinate(reachedX, q.x) && sameCoordinate(p.y + vector->y, q.y))
            vector->y = lengthened(vector->y);
    }
}

// The vector comes by value, so what the base move does to it stays here. Naming the base class's
// move skips this class's override, which would start dragging neighbours again. A loose end goes
// through bezMovePointAtIndex instead.
void CLVOrthConnector::orthConnMovePointAtIndex(Index index, Point vector)
{
    const Index n = path().elementCount();
    if ((index == 0 && !connectionTarget().isAttachedAtSpot(0)) || (index == n - 1 && !connectionTarget().isAttachedAtSpot(1)))
        bezMovePointAtIndex(index, &vector, 0);
    else
        CLVConnector::movePointAtIndex(index, &vector, 0);
}

void CLVOrthConnector::movePointAtIndex(Index i, Point *vector, std::uint64_t modifierFlags)
{
    const Index n = path().elementCount();
    // These cases have no neighbour to carry along or must not be steered here, so the connector's
    // own move handles them, a null vector included.
    if (!vector || moveConnectionLockAppliesAtIndex(i) || i < 0 || i >= n || n < 2) {
        CLVConnector::movePointAtIndex(i, vector, modifierFlags);
        return;
    }
    OrthogonalSnapHold hold(*this);
    // A straight two-point run cannot follow a move across it and stay square, so it gets its
    // elbows before the locks are read.
    if (n == 2 && connectionTarget().isAttachedAtSpot(i == 0 ? 1 : 0))
        stepStraightRunAcross(*vector);
    if (i == 0 || i == n - 1) {
        // The path may just have grown from two points to four, so n is stale: an i of 1 then
        // stands for the last point, now at index 3.
        const Index last = path().elementCount() - 1;
        i = i == 0 ? 0 : last;
        const Index neighbour = i == 0 ? 1 : last - 1;
        // Read before the move, because moving the end breaks the shared coordinate these tests
        // look for.
        const bool xLocked = i == 0 ? xLockedAfter(0) : xLockedBefore(last);
        const bool yLocked = i == 0 ? yLockedAfter(0) : yLockedBefore(last);
        CLVConnector::movePointAtIndex(i, vector, modifierFlags);
        // Comes after the end's own move, which may still snap. The neighbour below must follow by
        // that same vector without snapping on its own.
        hold.clear();
        if (xLocked)
            orthConnMovePointAtIndex(neighbour, {vector->x, 0});
        else if (yLocked)
            orthConnMovePointAtIndex(neighbour, {0, vector->y});
        return;
    }
    const bool startAttached = connectionTarget().isAttachedAtSpot(0);
    const bool endAttached = connectionTarget().isAttachedAtSpot(1);
    if ((i == 1 && startAttached) || (i == n - 2 && endAttached)) {
        // With one point between two attached ends, either direction would tilt a segment. The
        // vector is zeroed so the caller sees that nothing moved.
        if (n == 3 && startAttached && endAttached) {
            // Both ends hold the elbow between them.
            *vector = {};
            return;
        }
        // The segment from the attached end keeps its direction; the segment beyond moves whole.
        const bool fromStart = i == 1 && startAttached;
        // The partner lies on the far side of i from the attached end. In (0,0), (50,0), (50,40),
        // (100,40) with the start attached, moving point 1 by (10,5) drops the 5, since the first
        // segment is level, and points 1 and 2 both go to x = 60.
        const Index partner = fromStart ? 2 : i - 1;
        if (fromStart ? xLockedBefore(1) : xLockedAfter(i))
            vector->x = 0;
        else if (fromStart ? yLockedBefore(1) : yLockedAfter(i))
            vector->y = 0;
        // Both points are checked before either one moves, so the two share one final vector and
        // their segment keeps its direction.
        checkVectorAtPoint(vector, i);
        checkVectorAtPoint(vector, partner);
        for (const Index moved : {i, partner}) {
            // Each point gets a fresh copy, so a change the first move makes to its vector does
            // not reach the second.
            Point step = *vector;
            CLVPath::movePointAtIndex(moved, &step, modifierFlags);
        }
        return;
    }
    const bool xLocked = xLockedAfter(i);
    const bool yLocked = yLockedAfter(i);
    checkVectorAtPoint(vector, i);
    CLVConnector::movePointAtIndex(i, vector, modifierFlags);
    hold.clear();
    // With neither lock there is no right angle after this point to preserve, and the neighbours
    // stay.
    if (!xLocked && !yLocked)
        return;
    // Each neighbour takes only the component it shares. With no end attached, moving point 1 of
    // (0,0), (50,0), (50,40), (100,40) by (5,7) gives (55,7); point 2 takes (5,0) to (55,40) and
    // point 0 takes (0,7) to (0,7).
    Point after = xLocked ? Point{vector->x, 0} : Point{0, vector->y};
    Point before = xLocked ? Point{0, vector->y} : Point{vector->x, 0};
    checkVectorAtPoint(&after, i + 1);
    orthConnMovePointAtIndex(i + 1, after);
    checkVectorAtPoint(&before, i - 1);
    orthConnMovePointAtIndex(i - 1, before);
}

void CLVOrthConnector::stepStraightRunAcross(Point vector)
{
    const Point a = pointForPathIndex(0), b = pointForPathIndex(1);
    const bool horizontal = sameCoordinate(a.y, b.y) && !sameCoordinate(a.x, b.x);
    const bool vertical = sameCoordinate(a.x, b.x) && !sameCoordinate(a.y, b.y);
    // A move along the run only changes its length, so elbows are added just when part of the
    // vector goes across it. A slanted run, or one whose two points coincide, is left as it is.
    if (!(horizontal && !sameCoordinate(vector.y, 0)) && !(vertical && !sameCoordinate(vector.x, 0)))
        return;
    // Two elbows at the middle, on one spot for now: the moved end's neighbour takes the
    // cross part of the move, and the run becomes a step.
    const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    BezierPath stepped;
    stepped.moveTo(a);
    stepped.lineTo(middle);
    stepped.lineTo(middle);
    stepped.lineTo(b);
    // For (0,0) to (100,0) with the end moved by (0,30), the path becomes (0,0), (50,0), (50,0),
    // (100,0). The move that follows takes the last two points down, which leaves (0,0), (50,0),
    // (50,30), (100,30).
    setBezPath(std::move(stepped));
    invalidateBounds();
}

std::unique_ptr<CLVMouseTrail> CLVOrthConnector::firstPointBez(Point point)
{
    std::unique_ptr<CLVMouseTrail> trail = CLVConnector::firstPointBez(point);
    // Doubles the last point, so that the drag has a second point to pull; createWithPoint does
    // nothing with fewer than two.
    bezPath().lineTo(pointForPathIndex(lastPointIndex()));
    return trail ? std::move(trail) : std::make_unique<CLVMouseTrail>();
}

void CLVOrthConnector::createWithPoint(CLVMouseTrail *trail, Point point)
{
    if (!trail || path().elementCount() < 2)
        return;
    const Index last = lastPointIndex();
    Point vector = point - pointForPathIndex(last);
    // The connector's move is named so that the last point moves alone, without dragging its
    // neighbour.
    CLVConnector::movePointAtIndex(last, &vector, 0);
    trail->setPathConstraint(pathConstraint());
    // The trail gets the point where the end really landed, which can differ from the pointer's
    // position.
    trail->addPoint(pointForPathIndex(lastPointIndex()), bezPath());
}

// Answers whether point k + 1 is worth keeping. It is not when it lies on point k or in the middle
// of a level or upright run: for (0,0), (50,0), (100,0) the answer at 0 is false. An index with no
// following point answers true.
bool CLVOrthConnector::pointsNonlinearAndDistinctFromIndex(Index k) const
{
    const Index n = path().elementCount();
    if (k < 0 || k > n - 2)
        return true;
    // Without a window there is no handle size: the orthogonality tolerance stands in.
    const double d = distinctDistance() > 0 ? distinctDistance() : kOrthogonalTolerance;
    const Point a = pointForPathIndex(k), b = pointForPathIndex(k + 1);
    if (std::hypot(b.x - a.x, b.y - a.y) < d)
        return false;
    if (k + 1 == n - 1)
        return true;
    const Point v = pointForPathIndex(k + 2);
    // When the two following points coincide, the first is kept here and the second falls to the
    // distance test at the next index.
    if (std::hypot(v.x - b.x, v.y - b.y) < d)
        return true;
    if (std::abs(a.x - b.x) < d)
        return !(std::abs(b.x - v.x) < d);
    if (std::abs(a.y - b.y) < d)
        return !(std::abs(b.y - v.y) < d);
    return true;
}

void CLVOrthConnector::lastPointBezInView(BezierCreationHost *)
{
    const Index n = path().elementCount();
    // Two points or fewer are the least a connector can have, so nothing is dropped from them.
    if (n <= 2)
        return;
    // The kept points; each following point is dropped until the test at the last tested index
    // answers that the next one is worth keeping.
    std::vector<Point> kept{pointForPathIndex(0)};
    for (Index k = 0; k < n - 1; ++k) {
        if (pointsNonlinearAndDistinctFromIndex(k))
            kept.push_back(pointForPathIndex(k + 1));
    }
    BezierPath rebuilt;
    rebuilt.moveTo(kept.front());
    for (std::size_t i = 1; i < kept.size(); ++i)
        rebuilt.lineTo(kept[i]);
    // Set only after the loop, because every test must read the path as it was drawn and not a
    // half-thinned one.
    setBezPath(std::move(rebuilt));
    invalidateBounds();
}

void CLVOrthConnector::checkOrthogonal()
{
    const Index n = path().elementCount();
    if (n < 3)
        return;
    std::vector<Point> points;
    for (Index i = 0; i < n; ++i)
        points.push_back(pointForPathIndex(i));
    // The longer span of the first segment decides its direction, and a tie counts as upright.
    // From there the directions alternate.
    bool horizontal = std::abs(points[1].x - points[0].x) > std::abs(points[1].y - points[0].y);
    // Each point is set against its predecessor as already corrected, so the order matters. If 3
    // and 2 exceed the tolerance, (0,0), (50,3), (52,40) becomes (0,0), (50,0), (50,40). The first
    // point never moves, but the last one can.
    for (std::size_t i = 1; i < points.size(); ++i, horizontal = !horizontal) {
        if (horizontal && std::abs(points[i].y - points[i - 1].y) > kOrthogonalTolerance)
            points[i].y = points[i - 1].y;
        else if (!horizontal && std::abs(points[i].x - points[i - 1].x) > kOrthogonalTolerance)
            points[i].x = points[i - 1].x;
    }
    BezierPath rebuilt;
    rebuilt.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        rebuilt.lineTo(points[i]);
    setBezPath(std::move(rebuilt));
    invalidateBounds();
}

void CLVOrthConnector::moveBy(double dx, double dy)
{
    const CLVConnectionTarget &ends = connectionTarget();
    const Index n = path().elementCount();
    const bool startAttached = ends.isAttachedAtSpot(0), endAttached = ends.isAttachedAtSpot(1);
    const bool startLocked = ends.moveConnectionLockForSpot(0), endLocked = ends.moveConnectionLockForSpot(1);
    // With no attached end, or with both locked to graphics that move along, the shape is carried
    // whole and no segment needs care.
    if (n < 2 || (!startAttached && !endAttached) || (startLocked && endLocked)) {
        CLVPath::moveBy(dx, dy);
        return;
    }
    const Point v{dx, dy};
    if (startLocked || endLocked) {
        // The locked end goes with its graphic; its segment keeps its direction by taking the
        // neighbour along across it.
        const Index end = startLocked ? 0 : n - 1;
        const Index neighbour = startLocked ? 1 : n - 2;
        // Read before the end moves, as in movePointAtIndex.
        const bool xLocked = startLocked ? xLockedAfter(0) : xLockedBefore(n - 1);
        const bool yLocked = startLocked ? yLockedAfter(0) : yLockedBefore(n - 1);
        Point moved = v;
        CLVConnector::movePointAtIndex(end, &moved, 0);
        if (xLocked)
            orthConnMovePointAtIndex(neighbour, {v.x, 0});
        else if (yLocked)
            orthConnMovePointAtIndex(neighbour, {0, v.y});
        invalidateBounds();
        return;
    }
    // Every other interior point drags its neighbours, which moves the interior as a whole; an
    // attached end is no interior point and stays.
    for (Index i = (startAttached && endAttached && n == 3) ? 3 : 1; i < n - 1; i += 2) {
        Point moved = v;
        // With five points (0,0), (50,0), (50,40), (100,40), (100,80), both ends attached and a
        // move of (10,5), snapping aside, i = 1 shifts points 1 and 2 by (10,0) and i = 3 shifts
        // points 3 and 2 by (0,5). Point 2 thus gets the full move and both ends stay.
        movePointAtIndex(i, &moved, 0);
    }
    if (!startAttached) {
        // The coordinate shared with point 1 was already moved when that point was dragged, so
        // only the other one is added; adding both would count it twice.
        Point moved{xLockedAfter(0) ? 0 : v.x, !xLockedAfter(0) && yLockedAfter(0) ? 0 : v.y};
        bezMovePointAtIndex(0, &moved, 0);
    }
    if (!endAttached && n % 2 == 1) {
        Point moved{xLockedBefore(n - 1) ? 0 : v.x, !xLockedBefore(n - 1) && yLockedBefore(n - 1) ? 0 : v.y};
        bezMovePointAtIndex(n - 1, &moved, 0);
    }
    invalidateBounds();
}

void CLVOrthConnector::snapConnectorEnds()
{
    if (!graphicDocument() || path().elementCount() == 0)
        return;
    Point offsets[2];
    // A false answer means there is nothing to snap, and neither the view nor the path is touched.
    if (!endSnapOffsets(offsets))
        return;
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    {
        // The ends land on their connection points, not on the grid.
        OrthogonalSnapHold hold(*this);
        // Cleared before the first move here, since the offsets are exact. The holds inside
        // movePointAtIndex put back the cleared state, and this outer one brings back the original
        // when the block ends.
        hold.clear();
        const Point zero{};
        for (Index spot = 0; spot < 2; ++spot) {
            // The last index is read anew for the second end, because moving the first can turn
            // two points into four.
            if (!(offsets[spot] == zero))
                movePointAtIndex(spot == 0 ? 0 : lastPointIndex(), &offsets[spot], 0);
        }
    }
    finishEndSnap();
}

// Square corners need no work and give the stored path. A join value outside the four known ones
// gives no path at all.
std::optional<BezierPath> CLVOrthConnector::bezPathForDrawing()
{
    const std::int32_t join = connectionTarget().connectorSpec().orthogonalJoin();
    switch (join) {
    case CLVConnectorSpec::kOrthogonalJoinSquare:
        return path();
    case CLVConnectorSpec::kOrthogonalJoinRadius:
    case CLVConnectorSpec::kOrthogonalJoinSmooth:
    case CLVConnectorSpec::kOrthogonalJoinMiter:
        return connectorPathWithOrthogonalJoin(join);
    default:
        return std::nullopt;
    }
}

// Walks the inner corners and replaces each by a line to its entry and a curve or bevel to its
// exit. The pen holds the last exit, so a corner can use only what the previous one left of their
// common leg.
BezierPath CLVOrthConnector::connectorPathWithOrthogonalJoin(std::int32_t join) const
{
    const Index n = path().elementCount();
    BezierPath drawn;
    if (n == 0)
        return drawn;
    // How far along the corner's legs its curve's controls reach: a fuller curve for Smooth.
    const double k = join == CLVConnectorSpec::kOrthogonalJoinSmooth ? 0.9 : 0.5;
    Point pen = pointForPathIndex(0);
    drawn.moveTo(pen);
    for (Index i = 2; i < n; ++i) {
        const Point v = pointForPathIndex(i - 1);
        const Point next = pointForPathIndex(i);
        const double r = radiusForPoint(i - 1);
        // A corner without a usable radius stays sharp.
        if (r <= kOrthogonalTolerance) {
            drawn.lineTo(v);
            pen = v;
            continue;
        }
        const auto sign = [](double d) { return d < 0 ? -1.0 : 1.0; };
        Point entry = v, exit = v, entryControl = v, exitControl = v;
        if (std::abs(pen.x - v.x) > kOrthogonalTolerance) {
            // Coming in horizontally, leaving vertically.
            const double rho = std::min({r, std::abs(v.x - pen.x), std::abs(next.y - pen.y) / 2});
            // The radius is held to the rest of the incoming leg and half the outgoing one. For
            // (0,0), (100,0), (100,30), (200,30) and a radius of 20, the first corner gets min(20,
            // 100, 15) = 15: entry (85,0), exit (100,15). The second then has 15 left and starts
            // just where the first ended.
            const double in = sign(v.x - pen.x), out = sign(next.y - v.y);
            entry = {v.x - in * rho, v.y};
            exit = {v.x, v.y + out * rho};
            // The controls lie on the legs, a share k of the way from entry or exit to the corner.
            // With an entry of (85,0) and a radius of 15, k = 0.5 gives (92.5,0) and 0.9 gives
            // (98.5,0).
            entryControl = {entry.x + in * k * rho, v.y};
            exitControl = {v.x, exit.y - out * k * rho};
        } else {
            const double rho = std::min({r, std::abs(v.y - pen.y), std::abs(next.x - pen.x) / 2});
            const double in = sign(v.y - pen.y), out = sign(next.x - v.x);
            entry = {v.x, v.y - in * rho};
            exit = {v.x + out * rho, v.y};
            entryControl = {v.x, entry.y + in * k * rho};
            exitControl = {exit.x - out * k * rho, v.y};
        }
        drawn.lineTo(entry);
        if (join == CLVConnectorSpec::kOrthogonalJoinMiter)
            drawn.lineTo(exit);
        else
            drawn.curveTo(exit, entryControl, exitControl);
        pen = exit;
    }
    // Covers a two-point path as well, for which the loop never runs; a single point leaves just
    // the move.
    if (n > 1)
        drawn.lineTo(pointForPathIndex(n - 1));
    return drawn;
}

// --- corner radius knobs -------------------------------------------------------------------------

namespace {

Point unitToward(Point from, Point to)
{
    const double length = distanceBetweenPoints(from, to);
    // Coinciding points have no direction and give a zero vector in place of a division by zero.
    return length > 0 ? Point{(to.x - from.x) / length, (to.y - from.y) / length} : Point{};
}

int quadrantOfDirection(Point from, Point to)
{
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    // atan2 answers from -pi to pi; negative angles are turned once round, so -pi/2 becomes 3
    // pi/2.
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angleQuadrant(angle);
}

} // namespace

// The middle between the two neighbours lies inside the corner, so its direction names the
// corner's inner quadrant. The vertex must have a neighbour on each side, which radiusFromPoint
// checks first.
int CLVOrthConnector::quadForVertex(Index vertex) const
{
    const Point v = pointForPathIndex(vertex);
    const Point before = pointForPathIndex(vertex - 1), after = pointForPathIndex(vertex + 1);
    return quadrantOfDirection(v, {(before.x + after.x) / 2, (before.y + after.y) / 2});
}

double CLVOrthConnector::radiusFromPoint(Point point, Index vertex) const
{
    const Index n = path().elementCount();
    if (vertex <= 0 || vertex >= n - 1 || path().elementAt(vertex) != PathElement::LineTo)
        return 0;
    const Point v = pointForPathIndex(vertex);
    // A point dragged out of the corner's inner quadrant means no radius, so pulling the knob past
    // the vertex squares the corner.
    if (quadrantOfDirection(v, point) != quadForVertex(vertex))
        return 0;
    // A knob for radius r sits r along both legs, at a distance of r times the root of 2. From
    // (100,0), a point at (80,20) is about 28.28 away and gives 20.
    return distanceBetweenPoints(v, point) / std::sqrt(2.0);
}

Point CLVOrthConnector::pointForKnob(Index knob)
{
    const Index base = orthogonalPathBaseKnob();
    if (knob <= base)
        return CLVConnector::pointForKnob(knob);
    // Knob base + 1 belongs to vertex 1, as the first point has no corner. Numbers that reach the
    // last point get a zero point.
    const Index corner = knob - base;
    if (corner >= lastPointIndex())
        return {};
    const Point v = pointForPathIndex(corner);
    // At least half a handle's width, so that the knob of a sharp corner does not sit on the
    // vertex itself.
    const double t = std::max(radiusForPoint(corner), halfHandleWidth());
    const Point back = unitToward(v, pointForPathIndex(corner - 1));
    const Point forward = unitToward(v, pointForPathIndex(corner + 1));
    const Point knobPoint{v.x + t * (back.x + forward.x), v.y + t * (back.y + forward.y)};
    const Rect bounds = rectInset(hiddenBounds(), -halfHandleWidth(), -halfHandleWidth());
    // std::clamp needs a lower limit no greater than the upper one; the inner max keeps that true
    // even for an inverted rectangle.
    return {std::clamp(knobPoint.x, bounds.minX(), std::max(bounds.minX(), bounds.maxX())),
            std::clamp(knobPoint.y, bounds.minY(), std::max(bounds.minY(), bounds.maxY()))};
}

Index CLVOrthConnector::knobUnderPoint(Point point)
{
    if (connectionTarget().connectorSpec().orthogonalJoin() != CLVConnectorSpec::kOrthogonalJoinSquare) {
        const Index base = orthogonalPathBaseKnob();
        // Corner knobs are tested before the connector's other handles, so they win where the two
        // overlap.
        for (Index knob = base + 1; knob <= base + cornerKnobCount(); ++knob) {
            if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
                return knob;
        }
    }
    return CLVConnector::knobUnderPoint(point);
}

GraphicsColor CLVOrthConnector::orthogonalVertexColor(Index index) const
{
    const CLVHighlighter *highlighter = highlighterForVertexCheckWithDocument(index);
    return documentServices().theme.color(highlighter && highlighter->hVertex ? kThemeGraphicHandleHighlightColor : kThemeOrthogonalVertexColor,
                         windowIsMain());
}

GraphicsColor CLVOrthConnector::graphicHandleColorForIndex(Index index) const
{
    const Index n = path().elementCount();
    if (index == 0 || index == n - 1)
        return CLVConnector::graphicHandleColorForIndex(index);
    if (n == 3 && index == 1) {
        const bool bothHold = connectionTarget().isAttachedAtSpot(0) && connectionTarget().isAttachedAtSpot(1);
        // The elbow between two attached ends cannot move: it shows in the attached colour.
        return bothHold ? documentServices().theme.color(kThemeConnectorLockedOnColor, false) : GraphicsColor{0.5, 0.5, 0.5, 1};
    }
    return orthogonalVertexColor(index);
}

void CLVOrthConnector::drawHandlesInView(GraphicViewHost *view)
{
    // The path's drawing would take a dragged corner knob for a control knob and draw its line.
    const Index tracking = noteTrackingKnob();
    const bool cornerTracked = tracking > orthogonalPathBaseKnob();
    if (cornerTracked)
        setNoteTrackingKnob(0);
    CLVConnector::drawHandlesInView(view);
    // Put back before the corner knobs are drawn, because drawOrthogonalConnectorHandlesInView
    // reads it to draw the dragged knob's link.
    if (cornerTracked)
        setNoteTrackingKnob(tracking);
    if (!matchedGroupNested())
        drawOrthogonalConnectorHandlesInView(view);
}

void CLVOrthConnector::drawOrthogonalConnectorHandlesInView(GraphicViewHost *view)
{
    const std::int32_t join = connectionTarget().connectorSpec().orthogonalJoin();
    if (join != CLVConnectorSpec::kOrthogonalJoinRadius && join != CLVConnectorSpec::kOrthogonalJoinSmooth
        && join != CLVConnectorSpec::kOrthogonalJoinMiter)
        return;
    const GraphicsColor color = documentServices().theme.color(kThemeOrthogonalRadiusKnobColor, windowIsMain());
    const Index base = orthogonalPathBaseKnob();
    for (Index knob = base + 1; knob <= base + cornerKnobCount(); ++knob)
        drawHandleAtPoint(pointForKnob(knob), view, color);
    if (noteTrackingKnob() > base)
        drawCornerTrackingLinkForKnob(noteTrackingKnob());
}

Index CLVOrthConnector::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Index base = orthogonalPathBaseKnob();
    if (knob <= base)
        return CLVConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    const Index corner = knob - base;
    const Point old = pointForKnob(knob);
    // The radius comes from where the knob would land, so a diagonal drag is not required: any
    // point in the inner quadrant is turned into a distance from the vertex.
    takeCornerRadius(radiusFromPoint({old.x + vector.x, old.y + vector.y}, corner), corner);
    didChange();
    const Point now = pointForKnob(knob);
    // Reports how far the knob really went, read back after the change. Radius limits, the
    // diagonal and the clamping in pointForKnob can all make this differ from the requested
    // vector.
    vector = {now.x - old.x, now.y - old.y};
    return knob;
}

} // namespace velloran
