// The root guide tests of a snap request: pure geometry between the snap marker asking and the
// graphic's guideline points and orienting segments, as the snapping roles give them.
#include "model/graphic/CLVGraphic.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SnappingRole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Offsets this close are a tie, which the point nearer the reference wins.
constexpr double kGuideTieTolerance = 0.0005;
// Segments no longer than this, or than this many knob half-widths, give no direction.
constexpr double kOrientMinimumLength = 0.08;
constexpr double kOrientMinimumKnobs = 6.5;
constexpr std::int32_t kSnapFoundParallel = 10;
constexpr std::int32_t kSnapFoundPerpendicular = 11;
// Together with the unturned direction, three quarter turns cover all four directions along and
// across a segment.
constexpr int kMostQuarterTurns = 3;
// A user-defined point moved by no more than this is the same reference; a reference point
// snapped by no more than this is on the grid already.
constexpr double kGridRefPointTolerance = 0.0005;
constexpr double kGridRefLandedTolerance = 0.005;

// A missing earlier reference counts as None. The points are compared only when both references
// are user-defined; for the other positions an equal position means no change.
bool gridRefChanged(const CLVGridRef *before, const CLVGridRef &after)
{
    const GridRefPosition old = before ? before->gridRefPosition() : GridRefPosition::None;
    if (old != after.gridRefPosition())
        return true;
    if (old != GridRefPosition::UserDefined)
        return false;
    const Point a = before->gridRefPoint();
    const Point b = after.gridRefPoint();
    return std::fabs(a.x - b.x) > kGridRefPointTolerance || std::fabs(a.y - b.y) > kGridRefPointTolerance;
}

// The zero rectangle limits nothing.
bool insideLimit(const Rect &limit, Point p)
{
    return limit == kZeroRect || rectContainsPoint(limit, p);
}

// Finds the guideline point that lines up best with the snap reference on one axis. The best
// offset so far lives in the snap object, so calls on several graphics in turn go on improving a
// single result.
void straightGuideTest(CLVGraphic &graphic, CLVSnap &snap, bool alongX)
{
    const Index n = guidelinePointCount(graphic);
    if (n <= 0)
        return;
    const Point reference = snap.snapReference();
    const Rect limit = snap.limitBounds();
    double delta = snap.snapDelta();
    for (Index i = 0; i < n; ++i) {
        const Point p = guidelinePointOf(graphic, i, &snap);
        if (!isFinitePoint(p) || !insideLimit(limit, p))
            continue;
        const double d = alongX ? std::fabs(p.x - reference.x) : std::fabs(p.y - reference.y);
        // Lets through offsets slightly worse than the best, so that ties reach the test below.
        // With a best of 2 at a distance of 40, an offset of 2.0003 at a distance of 15 wins; at a
        // distance of 50 it is skipped.
        if (!(d < delta + kGuideTieTolerance))
            continue;
        const double distance = distanceBetweenPoints(reference, p);
        const bool tie = !(std::fabs(d - delta) >= kGuideTieTolerance);
        if (snap.snapFound() && tie && !(snap.callDistance() > distance))
            continue;
        snap.setSnapDelta(d);
        snap.setSnapPoint(p);
        snap.setCallDistance(distance);
        snap.setSnapFound(std::int32_t(guidelineSnapKindOf(graphic, i)));
        delta = d;
    }
}

// Dereferences the controller unchecked, so the caller must have made sure there is one. A
// half-width of 4 gives a minimum of 26.
double orientMinimumLength(const CLVGraphic &graphic)
{
    const DocumentControllerHost *controller = graphic.graphicController();
    return std::max(kOrientMinimumLength, kOrientMinimumKnobs * controller->graphicHalfHandleWidth());
}

} // namespace

void CLVGraphic::callRootHGuideTest(CLVSnap &snap)
{
    // The graphic that asks is never tested against its own guideline points here; its snapping
    // role, if it has one, does that instead.
    if (snap.callingGraphic() == this) {
        if (SnappingRole *own = role<SnappingRole>())
            own->hGuideIntraTest(snap);
        return;
    }
    straightGuideTest(*this, snap, true);
}

void CLVGraphic::callRootVGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == this) {
        if (SnappingRole *own = role<SnappingRole>())
            own->vGuideIntraTest(snap);
        return;
    }
    straightGuideTest(*this, snap, false);
}

// Looks for a segment that the line from the calling graphic's orienting point to the snap
// reference nearly parallels or crosses at a right angle, and offers the end point that would make
// it exact.
void CLVGraphic::callRootOGuideTest(CLVSnap &snap)
{
    const Index n = orientSegmentCountOf(*this);
    if (n <= 0)
        return;
    if (snap.callingGraphic() == this) {
        if (SnappingRole *own = role<SnappingRole>())
            own->oGuideIntraTest(snap);
        return;
    }
    // The minimum length needs the window's knob size: outside a window nothing is tested.
    const CLVGraphic *calling = snap.callingGraphic();
    if (!calling || !graphicController())
        return;
    const Point r = snap.snapReference();
    const Point a = calling->referenceOrientSnap();
    const double length = distanceBetweenPoints(r, a);
    const double minimum = orientMinimumLength(*this);
    // Straight across or down belongs to the horizontal and vertical tests.
    if (!(length > minimum) || isRightAngleMultiple(angleBetweenPoints(r, a)))
        return;
    double delta = snap.snapDelta();
    const Rect limit = snap.limitBounds();
    for (Index i = 0; i < n; ++i) {
        Point s0;
        Point s1;
        loadOrientOf(*this, i, &s0, &s1);
        if (!(distanceBetweenPoints(s0, s1) > minimum) || !insideLimit(limit, s0) || !insideLimit(limit, s1))
            continue;
        double u = angleBetweenPoints(s0, s1);
        if (isRightAngleMultiple(u))
            continue;
        // Candidates lie on a circle about the orienting point, so snapping changes the direction
        // of the line and keeps its length.
        const auto candidateAt = [&](double angle) { return Point{a.x + length * std::cos(angle), a.y + length * std::sin(angle)}; };
        Point c = candidateAt(u);
        double e = distanceBetweenPoints(c, r);
        int turns = 0;
        // Turns the segment's direction by quarter turns until a candidate comes near enough. For
        // a line of length 100 at 118 degrees and a segment at 30, one turn gives 120 degrees and
        // a candidate about 3.5 away; with a delta of 5 the loop stops there, and the odd turn
        // makes it perpendicular.
        while (e > delta + kGuideTieTolerance && turns < kMostQuarterTurns) {
            u = normalizeAngle(u + std::numbers::pi / 2);
            ++turns;
            c = candidateAt(u);
            e = distanceBetweenPoints(c, r);
        }
        // Needed because the loop also ends when its turns run out with every candidate still too
        // far away.
        if (!(e < delta + kGuideTieTolerance))
            continue;
        // A half turn is parallel again.
        const std::int32_t kind = turns % 2 == 1 ? kSnapFoundPerpendicular : kSnapFoundParallel;
        // Among equally good directions, the segment whose line passes closer to the reference
        // wins.
        const double cd = distanceFromPointToLine(r, s0, s1);
        if (snap.snapFound() && !(std::fabs(e - delta) >= kGuideTieTolerance) && !(snap.callDistance() > cd))
            continue;
        snap.setSnapDelta(e);
        snap.setSnapPoint(c);
        snap.setCallDistance(cd);
        snap.setSnapFound(kind);
        // Records both lines of the match: the calling graphic's, from the snapped end to its
        // orienting point, and the segment it was matched with.
        snap.setAGraphicOrientPoint(c);
        snap.setBGraphicOrientPoint(a);
        snap.setAReferenceOrientPoint(s0);
        snap.setBReferenceOrientPoint(s1);
        delta = e;
    }
}

void CLVGraphic::applyGridRef(std::shared_ptr<const CLVGridRef> gridRef, const std::function<void(Point, Point)> &move)
{
    if (!gridRef)
        return;
    // Has to be read before the new reference is set. Holding the shared pointer also keeps the
    // old reference alive while alignToNewGridRef compares against it through a raw pointer.
    const std::shared_ptr<const CLVGridRef> before = this->gridRef();
    setGridRef(gridRef);
    alignToNewGridRef(before.get(), move);
}

// Hands the move callback the old and the snapped position of the reference point. The new
// reference must already be set, and it stays set when no move follows.
void CLVGraphic::alignToNewGridRef(const CLVGridRef *before, const std::function<void(Point, Point)> &move)
{
    const std::shared_ptr<const CLVGridRef> gridRef = this->gridRef();
    if (!gridRef || !gridRefChanged(before, *gridRef) || gridRef->gridRefPosition() == GridRefPosition::MouseDown)
        return;
    DocumentGridPair *pair = graphicDocument() ? documentContext()->gridPair() : nullptr;
    GridPairHost *host = pair ? pair->gridPairHost() : nullptr;
    if (!host || !host->snapsToGrid() || !move)
        return;
    const Rect bounds = hiddenBounds();
    const Point from = gridRef->gridRefPointWithRect(&bounds, this, nullptr);
    const Point to = host->pointSnap(from, *this);
    // A reference point at x 10.2 that snaps to 10 is moved; one at 10.003 is within the tolerance
    // and stays, which spares a move too small to matter.
    if (isFinitePoint(to) && distanceBetweenPoints(from, to) > kGridRefLandedTolerance)
        move(from, to);
}

} // namespace velloran
