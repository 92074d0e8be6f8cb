// The snapping of a placed or dragged point: the snap grid first (it excludes every other
// snap), then the vertices, ends and centres of the graphics on screen within the snap radius,
// the nearest winning; what was found shows in the canvas's vertex marker, and the snap sound
// follows every decision.

#include "model/grids/CLVGridPair.h"

#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapList.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/roles/SnapPointsRole.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/TangentSnappingRole.h"
#include "platform/ModifierFlags.h"
#include "model/roles/PathRole.h"
#include "model/roles/CropPathRole.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/group/CLVGroup.h"

#include <algorithm>
#include <functional>
#include <numbers>

#include <cmath>

namespace velloran {

namespace {

// The snap request that asks for the orientation test alone: no grid rounding, no ends.
constexpr Index kOrientationOnlySnapRequest = 4;
// The kinds handed to the marker's setSnapFound. They sort what was found for the marker and play
// no part in choosing it; the order of the tests does that.
constexpr std::int32_t kSnapFoundVertex = 3;
constexpr std::int32_t kSnapFoundOnPath = 12;
constexpr std::int32_t kSnapFoundIntersection = 15;
// What a graphic's distance answers when it offers nothing.
constexpr double kNoSnapDistance = 1000000;
constexpr double kCrossingPrecision = 0.005;
// A dragged segment's extension is looked for this many radii ahead.
constexpr double kExtensionCheckRadii = 3;
constexpr std::int32_t kSnapFoundTangent = 13;
constexpr std::int32_t kSnapFoundNormal = 14;
// The tangent search: its box grows the graphic by this many radii, each curve is sampled at six
// fractions, angles compare within 5e-5, and a root is taken at 1.5e-4 (3.75e-4 at the last).
constexpr double kTangentBoxRadii = 1.5;
constexpr int kTangentSamples = 6;
constexpr double kTangentAngleTolerance = 5e-5;
constexpr double kTangentRoot = 1.5e-4;
constexpr double kTangentLooseRoot = 3.75e-4;
constexpr int kTangentFalsePositionSteps = 4;
// The marker's second point stands this many radii from the touch point, at right angles to the
// dragged line.
constexpr double kTangentMarkRadii = 0.75;

// The signed angle from a to b in (-pi, pi].
double signedAngle(double a, double b)
{
    double difference = 0;
    (void)compareAngles(b, a, 0, &difference);
    return difference;
}

// A root of g on [f0, f1] by false position: two trial points nudged 5 % inward, then at most
// four plain steps; the better end when nothing comes close enough.
std::optional<double> falsePositionRoot(const std::function<double(double)> &g, double f0, double f1)
{
    // Ends are tested first, so a root on the edge of the interval returns at once. Past these
    // tests neither value is near zero, which keeps the division in step from being zero over
    // zero.
    double g0 = g(f0);
    double g1 = g(f1);
    if (std::fabs(g0) < kTangentRoot)
        return f0;
    if (std::fabs(g1) < kTangentRoot)
        return f1;
    // Values of one sign at both ends prove no crossing between them, so the interval is given up
    // without further evaluations of g.
    if ((g0 < 0) == (g1 < 0))
        return std::nullopt;
    // Each step replaces the end whose value has the sign of g(x), so a sign change always stays
    // between f0 and f1. Take g(f) = 2f - 0.3 on [0, 0.2]: the plain guess 0.15 is nudged to 0.16,
    // which becomes f1; the next guess, nudged back by 0.008, is 0.142 and becomes f0; the first
    // plain step then lands on 0.15. The two opposite nudges pull in both ends, where plain false
    // position can leave one standing still.
    const auto step = [&](double nudge) {
        double x = f0 + std::fabs(g0) / (std::fabs(g0) + std::fabs(g1)) * (f1 - f0);
        x += nudge * (f1 - f0);
        // A nudge can carry x past an end when the guess already lies close to it; the clamp keeps
        // g from being evaluated outside the interval.
        x = std::clamp(x, std::min(f0, f1), std::max(f0, f1));
        const double gx = g(x);
        if ((gx < 0) == (g0 < 0)) {
            f0 = x;
            g0 = gx;
        } else {
            f1 = x;
            g1 = gx;
        }
        return std::fabs(gx) < kTangentRoot ? std::optional<double>(x) : std::nullopt;
    };
    if (std::optional<double> root = step(0.05))
        return root;
    if (std::optional<double> root = step(-0.05))
        return root;
    for (int i = 0; i < kTangentFalsePositionSteps; ++i) {
        if (std::optional<double> root = step(0))
            return root;
    }
    // Any value under the strict limit has already returned, so this accepts only an end whose
    // value lies between the strict and the loose limit.
    const double best = std::fabs(g0) < std::fabs(g1) ? f0 : f1;
    return std::min(std::fabs(g0), std::fabs(g1)) < kTangentLooseRoot ? std::optional<double>(best) : std::nullopt;
}
// How near a moving point must come to a scene point to count as on it.
constexpr double kMovePointMatchRadius = 0.003;

// Which graphics' paths take part in crossings and extensions: paths and groups, but not blends
// or crops, whose paths are not what they show.
bool takesPartInCrossings(const CLVGraphic &graphic)
{
    return (graphic.role<PathRole>() || CLVGroup::asGroup(&graphic)) && !graphic.role<BlendSvgRole>()
           && !graphic.role<CropPathRole>();
}

// Compares by identity with the graphic that holds the text. A null container or a graphic without
// the containment role answers false, so two nulls never count as a match.
bool containedIn(const CLVGraphic &text, const CLVGraphic *container)
{
    const TextContainmentRole *held = text.role<TextContainmentRole>();
    const std::shared_ptr<CLVGraphic> shape = held ? held->containingGraphic() : nullptr;
    return container && shape.get() == container;
}

// The side is the full width, not the reach: a side of 0.2 around (3, 4) spans 2.9 to 3.1 across
// and 3.9 to 4.1 down.
Rect watchBoxAround(Point point, double side)
{
    return Rect{{point.x - side / 2, point.y - side / 2}, {side, side}};
}

// The crossing of `found` nearest `target`, when it is nearer than the best so far.
void keepNearestCrossing(const CLVIntersectionSpec &found, Point target, std::optional<Point> &best, double &bestDistance)
{
    // Callers start bestDistance at the snap radius, so a crossing exactly at the radius is
    // refused and best stays empty when none is nearer. The comparison is strict, so of two
    // equally near crossings the earlier one stays. Calling this again with the same best and
    // bestDistance carries the search across many pairs.
    for (Index k = 0; k < found.intersectionCount(); ++k) {
        const Point p = found.intersectionWithIndex(k);
        const double d = distanceBetweenPoints(p, target);
        if (isFinitePoint(p) && d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
}
} // namespace

// Walks from the document through its controller and view, and answers null as soon as one of them
// is absent. Callers therefore test the result each time, and it is looked up afresh instead of
// being kept.
SnapCanvasRole *CLVGridPair::snapCanvas() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    return view ? view->asSnapCanvasRole() : nullptr;
}

// Tries the tangent first, then the nearest point or centre, then crossings, then the dragged
// segment's extension, and stops at the first kind that gives a result. The vector is relative to
// fromPoint while the return value is an absolute point. The caller must pass snapped as false,
// because the later stages read it to see whether an earlier one succeeded.
Point CLVGridPair::snapEndWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped,
                                     std::uint64_t modifierFlags, SnapCanvasRole &canvas)
{
    // Leaving here changes neither the vector nor the snapped flag, so the caller may go on to the
    // guidelines, which is where an orientation-only request is answered.
    if (graphic.snapRequest() == kOrientationOnlySnapRequest || tangentFound_)
        return fromPoint;
    const double radius = snapRadius();
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    const Rect watch = watchBoxAround(target, radius);
    double best = kNoSnapDistance;
    Point bestPoint = target;
    const CLVGraphic *bestGraphic = nullptr;
    std::vector<CLVGraphic *> crossings;
    // Mode 2 looks for a normal by turning the curve's direction a quarter turn; any other nonzero
    // mode looks for a tangent. Success sets tangentFound_ only after snapCheckTangent has stored
    // the angle and touch point that continueAlongTangent reads on later calls.
    if (lookForTangent_ != 0) {
        const double adder = lookForTangent_ == 2 ? std::numbers::pi / 2 : 0;
        const Point tangent = snapCheckTangent(vector, fromPoint, graphic, canvas.onScreenVertexGraphics(), snapped, adder, canvas);
        if (*snapped) {
            tangentFound_ = true;
            return tangent;
        }
    }
    for (const std::shared_ptr<CLVGraphic> &candidate : canvas.onScreenVertexGraphics()) {
        // The dragged graphic must not snap to itself, nor a text to the shape holding it, nor a
        // shape to the text inside it, whichever of the two is being dragged.
        if (!candidate || candidate.get() == &graphic || containedIn(graphic, candidate.get())
            || containedIn(*candidate, &graphic))
            continue;
        if (!rectsIntersect(thickenFlatRect(candidate->visibleBounds()), watch))
            continue;
        // Collected before the distance test, because a graphic with no vertex near the target may
        // still cross another one there.
        if (takesPartInCrossings(*candidate))
            crossings.push_back(candidate.get());
        Point found = target;
        const double d = candidate->bestDistanceFromPoint(target, &found, watch, &graphic);
        // Since best starts at kNoSnapDistance and the comparison is strict, a graphic that offers
        // nothing can't be chosen.
        if (d < best && isFinitePoint(found)) {
            best = d;
            bestPoint = found;
            bestGraphic = candidate.get();
        }
        // A shown centre competes on the same distance as the vertices, so it wins over its own
        // graphic's ends only when it is nearer.
        if (candidate->acceptsMarkCenter() && candidate->markCenter()) {
            const Point centre = candidate->markCenterPoint();
            const double dc = distanceBetweenPoints(centre, target);
            if (dc < best) {
                best = dc;
                bestPoint = centre;
                bestGraphic = candidate.get();
            }
        }
    }
    // The marker is switched off until a result is known. It may be null; snapping then still
    // works and simply shows nothing.
    CLVSnap *marker = canvas.snapMarker(SnapObjectKind::Vertex);
    if (marker)
        marker->snapSnap(false);
    Point answer = target;
    // The one place where a result is recorded: it sets the flag that blocks the later stages as
    // well as the answer and the marker, so the three can't disagree.
    const auto mark = [&](Point at, std::int32_t kind) {
        *snapped = true;
        answer = at;
        if (marker) {
            marker->prepareForSnapCheckWithTestPoint(target, radius, &graphic, fromPoint, Rect{});
            marker->setSnapPoint(at);
            marker->setSnapFound(kind);
            marker->snapSnap(true);
        }
    };
    // A vertex or centre inside the radius beats a nearer crossing. With a radius of 0.2, a vertex
    // at 0.18 is taken even if two paths cross at 0.02, because the crossing test runs only while
    // nothing has snapped.
    if (bestGraphic && radius > best)
        mark(bestPoint, kSnapFoundVertex);
    // Holding Command leaves crossings out. Two graphics are needed, since only crossings between
    // different graphics are looked for.
    if (!*snapped && !(modifierFlags & kCommandKeyModifierFlag) && crossings.size() >= 2) {
        if (std::optional<Point> crossing = nearestCrossing(crossings, target, watch, radius))
            mark(*crossing, kSnapFoundIntersection);
    }
    // Holding Control leaves the extension out. One graphic is enough here, because the dragged
    // segment supplies the other curve. The vector still holds the unsnapped drag at this point,
    // which is what the extension must be built from.
    if (!*snapped && !(modifierFlags & kControlKeyModifierFlag) && !crossings.empty()) {
        if (std::optional<Point> extension = nearestExtension(graphic, vector, fromPoint, crossings, target, watch, radius))
            mark(*extension, kSnapFoundOnPath);
    }
    *vector = Point{answer.x - fromPoint.x, answer.y - fromPoint.y};
    return answer;
}

// Visits each unordered pair once: with three graphics, 0-1, 0-2 and 1-2. The cost grows with the
// square of the list, which the caller keeps short by collecting only graphics that touch the
// watch box.
std::optional<Point> CLVGridPair::nearestCrossing(const std::vector<CLVGraphic *> &graphics, Point target,
                                                  const Rect &watch, double radius) const
{
    std::optional<Point> best;
    double bestDistance = radius;
    CLVIntersectionSpec found;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const std::optional<BezierPath> a = bezPathForSnapping(*graphics[i]);
        if (!a)
            continue;
        for (std::size_t j = i + 1; j < graphics.size(); ++j) {
            const std::optional<BezierPath> b = bezPathForSnapping(*graphics[j]);
            if (!b)
                continue;
            // The spec is reused between pairs, so it is emptied first; otherwise the crossings of
            // earlier pairs would be gone through again.
            found.clearIntersections();
            intersect(*a, *b, watch, found, kCrossingPrecision);
            keepNearestCrossing(found, target, best, bestDistance);
        }
    }
    return best;
}

std::optional<Point> CLVGridPair::nearestExtension(CLVGraphic &graphic, Point *vector, Point fromPoint,
                                                   const std::vector<CLVGraphic *> &graphics, Point target,
                                                   const Rect &watch, double radius) const
{
    // Needs a graphic that both accepts extending and can supply its tangent segment. With a
    // radius of 0.1 the check segment is asked for with a length of 0.3, and only its crossings
    // within the radius of the target count.
    TangentSnappingRole *tangents = graphic.role<TangentSnappingRole>();
    if (!graphic.acceptsExtendOrTrim() || !tangents || graphics.empty())
        return std::nullopt;
    CLVBezSegment extension;
    if (!tangents->loadExtendCheckSegment(extension, vector, fromPoint, kExtensionCheckRadii * radius))
        return std::nullopt;
    return nearestCrossingWithSegment(extension, graphics, target, watch, radius);
}

std::optional<Point> CLVGridPair::nearestCrossingWithSegment(CLVBezSegment &segment, const std::vector<CLVGraphic *> &graphics,
                                                             Point target, const Rect &watch, double radius) const
{
    std::optional<Point> best;
    double bestDistance = radius;
    CLVIntersectionSpec found;
    for (CLVGraphic *other : graphics) {
        const std::optional<BezierPath> path = bezPathForSnapping(*other);
        if (!path)
            continue;
        // The other path is cut into segments near the watch box, and each is crossed with the
        // given segment on its own. One running best distance spans all pieces and all graphics,
        // so the result is the nearest overall.
        const std::optional<CLVBezSegmentList> pieces = CLVBezSegment::segmentsForPath(*path, watch);
        if (!pieces)
            continue;
        for (const CLVBezSegmentPtr &piece : *pieces) {
            found.clearIntersections();
            segment.findIntersections(*piece, kCrossingPrecision, watch, found, false, false);
            keepNearestCrossing(found, target, best, bestDistance);
        }
    }
    return best;
}

void CLVGridPair::clearSnaps()
{
    if (SnapCanvasRole *canvas = snapCanvas()) {
        canvas->clearSnaps();
        canvas->snapMarksChanged();
    }
}

// Answers the unsnapped target whenever there is no canvas, too few graphics or no crossing, so
// the caller can use the result without a test. The marker and the redraw notice are touched only
// on success.
Point CLVGridPair::snapExtendAngleConstrainedToPath(Point vector, Point fromPoint, const CLVBezSegment &callingSegment,
                                                    CLVGraphic &callingGraphic)
{
    const Point target{fromPoint.x + vector.x, fromPoint.y + vector.y};
    SnapCanvasRole *canvas = snapCanvas();
    // With fewer than two graphics on screen the search is not begun, as a lone entry may be the
    // calling graphic itself.
    if (!canvas || canvas->onScreenVertexGraphics().size() < 2)
        return target;
    const double radius = snapRadius();
    const Rect watch = watchBoxAround(target, radius);
    std::vector<CLVGraphic *> graphics;
    for (const std::shared_ptr<CLVGraphic> &candidate : canvas->onScreenVertexGraphics()) {
        if (candidate && candidate.get() != &callingGraphic && takesPartInCrossings(*candidate)
            && rectsIntersect(thickenFlatRect(candidate->visibleBounds()), watch))
            graphics.push_back(candidate.get());
    }
    // The crossing search takes a segment it may modify, so it gets a copy and the caller's
    // segment stays as it was.
    CLVBezSegment segment(callingSegment);
    const std::optional<Point> found = nearestCrossingWithSegment(segment, graphics, target, watch, radius);
    if (!found)
        return target;
    if (CLVSnap *marker = canvas->snapMarker(SnapObjectKind::Vertex)) {
        marker->prepareForSnapCheckWithTestPoint(target, radius, &callingGraphic, fromPoint, Rect{});
        marker->setSnapPoint(*found);
        marker->setSnapFound(kSnapFoundOnPath);
        marker->snapSnap(true);
    }
    canvas->snapMarksChanged();
    return *found;
}

// Turns the dragged segment about its start until it points at the touch point, and keeps its
// length. From (0, 0) with length 5 and a touch at (3, 3), the angle is pi/4 and the answer is
// about (3.54, 3.54), past the touch itself. The first touch found wins, not the nearest. On
// failure the target is returned and the vector, the flag and the stored tangent stay unchanged.
Point CLVGridPair::snapCheckTangent(Point *vector, Point fromPoint, CLVGraphic &graphic,
                                    const std::vector<std::shared_ptr<CLVGraphic>> &candidates, bool *snapped, double adder,
                                    SnapCanvasRole &canvas)
{
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    TangentSnappingRole *own = graphic.role<TangentSnappingRole>();
    if (!own || !own->acceptsTangentSnapRefine() || candidates.empty())
        return target;
    const double radius = snapRadius();
    const double rr = kTangentBoxRadii * radius;
    // The negative inset grows the box. It serves twice: to discard whole graphics and to limit
    // which curves of a path are loaded.
    const Rect box = rectInset(graphic.hiddenBounds(), -rr, -rr);
    CLVBezSegment dragged;
    double draggedAngle = 0;
    const Index count = own->loadTangentCheckAngle(&draggedAngle, &dragged, target, 0, fromPoint);
    if (count == 0)
        return target;
    // Only the first and last of the available segments are tried: a count of 4 gives indexes 0
    // and 3, a count of 1 just index 0. Index 0 was loaded by the call above, so the loop loads
    // again only for the other one.
    std::vector<Index> tries{0};
    if (count > 1)
        tries.push_back(count - 1);
    for (const Index which : tries) {
        if (which != 0 && own->loadTangentCheckAngle(&draggedAngle, &dragged, target, which, fromPoint) == 0)
            continue;
        const Point s0 = dragged.start();
        const Point s1 = dragged.end();
        const double length = distanceBetweenPoints(s0, s1);
        for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
            if (!candidate || candidate.get() == &graphic || !rectsIntersect(candidate->hiddenBounds(), box))
                continue;
            const TangentSnappingRole *theirs = candidate->role<TangentSnappingRole>();
            if (!theirs)
                continue;
            std::vector<BezierPath> paths;
            theirs->loadPathsForTangentCheck(paths);
            for (const BezierPath &path : paths) {
                CLVBezSegmentList curves;
                CLVBezSegment::loadCurvedSegments(curves, path, box);
                for (const CLVBezSegmentPtr &curve : curves) {
                    std::optional<Point> touch = tangentPointOn(*curve, s0, s1, draggedAngle, adder, rr);
                    if (!touch)
                        continue;
                    const double c = angleBetweenPoints(s0, *touch);
                    const Point answer{s0.x + length * std::cos(c), s0.y + length * std::sin(c)};
                    *vector = Point{answer.x - fromPoint.x, answer.y - fromPoint.y};
                    *snapped = true;
                    // These two values define the line along which continueAlongTangent slides the
                    // rest of the drag, so they must be stored together.
                    tangentSnapPoint_ = *touch;
                    cAngle_ = c;
                    if (CLVSnap *marker = canvas.snapMarker(SnapObjectKind::Vertex)) {
                        marker->prepareForSnapCheckWithTestPoint(target, radius, &graphic, fromPoint, Rect{});
                        marker->setSnapFound(adder != 0 ? kSnapFoundNormal : kSnapFoundTangent);
                        marker->setSnapPoint(*touch);
                        const double across = c + std::numbers::pi / 2;
                        marker->setSnapReference({touch->x + kTangentMarkRadii * radius * std::cos(across),
                                                  touch->y + kTangentMarkRadii * radius * std::sin(across)});
                        marker->snapSnap(true);
                    }
                    return answer;
                }
            }
        }
    }
    return target;
}

// Works in two stages: a coarse scan asks whether the curve anywhere turns through the dragged
// direction near the line, and only then is the exact point solved for. Empty means that neither
// direction along the curve gave a point within reach.
std::optional<Point> CLVGridPair::tangentPointOn(const CLVBezSegment &curve, Point s0, Point s1, double draggedAngle,
                                                 double adder, double reach) const
{
    const auto direction = [&](double f) {
        double tangent = 0;
        return normalizeAngle(curve.loadTangent(&tangent, f) + adder);
    };
    const auto nearLine = [&](double f) { return distanceFromPointToLine(curve.evalAtPercentAlong(f), s0, s1) < reach; };
    // A line can touch a curve running with it or against it, so the curve's direction is tried as
    // it is and turned by half a circle.
    for (const double side : {0.0, std::numbers::pi}) {
        double firstDifference = 0;
        const int firstSign = compareAngles(normalizeAngle(direction(0) + side), draggedAngle, kTangentAngleTolerance, &firstDifference);
        bool kept = false;
        for (int k = 1; k < kTangentSamples && !kept; ++k) {
            const double f = double(k) / (kTangentSamples - 1);
            const double before = double(k - 1) / (kTangentSamples - 1);
            double difference = 0;
            const int sign = compareAngles(normalizeAngle(direction(f) + side), draggedAngle, kTangentAngleTolerance, &difference);
            // A change of sign against the first sample means the curve passed through the dragged
            // angle. The sign also flips where the difference wraps at half a turn, and the limit
            // of a quarter turn rules that out. The curve must also come near the dragged line at
            // one of the interval's ends or its middle.
            if (sign != firstSign && std::fabs(difference) < std::numbers::pi / 2)
                kept = nearLine((before + f) / 2) || nearLine(before) || nearLine(f);
        }
        if (!kept)
            continue;
        // Zero where the curve's direction, with its turns added, equals the direction from s0 to
        // that same point. For s0 at (0, 0) and a circle of radius 3 about (5, 0), that holds at
        // (3.2, 2.4), where both angles are about 0.6435.
        const auto g = [&](double f) {
            return signedAngle(normalizeAngle(direction(f) + side), angleBetweenPoints(s0, curve.evalAtPercentAlong(f)));
        };
        // The step of 0.2 is one divided by kTangentSamples - 1, so it has to change together with
        // that constant or the intervals no longer cover the curve from 0 to 1.
        for (int k = 0; k < kTangentSamples - 1; ++k) {
            const std::optional<double> root = falsePositionRoot(g, k * 0.2, (k + 1) * 0.2);
            if (!root || *root < 0 || *root > 1)
                continue;
            const Point p = curve.evalAtPercentAlong(*root);
            if (distanceFromPointToLine(p, s0, s1) < reach)
                return p;
            // A root out of reach ends the search for this direction; later intervals are not
            // tried, and the loop moves on to the opposite direction.
            break;
        }
    }
    return std::nullopt;
}

// Projects the drag onto the stored tangent direction, so only movement along it counts. A vector
// of (3, 4) with cAngle_ 0 has length 5 and gives q = 3, so the end lies 3 to the right of
// fromPoint. A drag pointing backwards gives a negative q and slides the other way.
Point CLVGridPair::continueAlongTangent(Point *vector, Point fromPoint, SnapCanvasRole *canvas)
{
    const double length = std::hypot(vector->x, vector->y);
    const double t = angleOfVector(vector->x, vector->y);
    const double q = length * std::cos(normalizeAngle(t - cAngle_));
    Point answer{fromPoint.x + q * std::cos(cAngle_), fromPoint.y + q * std::sin(cAngle_)};
    std::int32_t kind = lookForTangent_ == 2 ? kSnapFoundNormal : kSnapFoundTangent;
    // Close to the touch point the end settles on it exactly, and the marker reports a vertex
    // instead of a tangent or normal.
    if (distanceBetweenPoints(answer, tangentSnapPoint_) < snapRadius()) {
        answer = tangentSnapPoint_;
        kind = kSnapFoundVertex;
    }
    *vector = Point{answer.x - fromPoint.x, answer.y - fromPoint.y};
    if (CLVSnap *marker = canvas ? canvas->snapMarker(SnapObjectKind::Vertex) : nullptr) {
        marker->setSnapFound(kind);
        marker->setSnapPoint(tangentSnapPoint_);
        marker->snapSnap(true);
        canvas->snapMarksChanged();
    }
    return answer;
}

// Without a canvas there are no markers to collect results in, so the base class answers instead.
Point CLVGridPair::snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped)
{
    if (SnapCanvasRole *canvas = snapCanvas())
        return snapGuidelinesWithVector(vector, fromPoint, graphic, snapped, *canvas);
    return GridPairHost::snapGuidelinesWithVector(vector, fromPoint, graphic, snapped);
}

// The markers do the searching: each candidate is offered to them, they keep what they find, and
// the answer is put together afterwards. The horizontal marker supplies the x and the vertical one
// the y. Request 2 leaves out the horizontal test, 3 the vertical, 1 adds orientation to both, and
// 4 tests orientation alone.
Point CLVGridPair::snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped,
                                            SnapCanvasRole &canvas)
{
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    const Rect limit = canvas.visibleSnapRect();
    if (limit == kZeroRect || !rectContainsPoint(limit, target))
        return target;
    CLVSnap *h = canvas.snapMarker(SnapObjectKind::HorizontalGuide);
    CLVSnap *v = canvas.snapMarker(SnapObjectKind::VerticalGuide);
    CLVSnap *o = canvas.snapMarker(SnapObjectKind::Orient);
    // Unlike the vertex marker, these three hold the search results themselves, so the search
    // can't run if one is absent.
    if (!h || !v || !o)
        return target;
    const double radius = snapRadius();
    for (CLVSnap *marker : {h, v, o})
        marker->prepareForSnapCheckWithTestPoint(target, radius, &graphic, fromPoint, limit);
    const Index request = graphic.snapRequest();
    const CLVGraphic::GraphicList connected = graphic.connectedGraphics();
    for (const std::shared_ptr<CLVGraphic> &candidate : canvas.onScreenGuidelineGraphics()) {
        if (!candidate
            || std::any_of(connected.begin(), connected.end(), [&](const auto &c) { return c.get() == candidate.get(); }))
            continue;
        // Grows the bounds by the radius so that a target just outside still counts. Bounds from 2
        // to 5 with a radius of 0.1 accept an x of 1.95 but not 1.9, as the comparisons are
        // strict.
        const Rect b = rectInset(snappingBoundsOf(*candidate), -radius, -radius);
        const bool spansX = target.x > b.minX() && target.x < b.maxX();
        const bool spansY = target.y > b.minY() && target.y < b.maxY();
        if (request == kOrientationOnlySnapRequest) {
            oGuideTestOf(*candidate, *o);
            continue;
        }
        if (request != 2 && spansX)
            hGuideTestOf(*candidate, *h);
        if (request != 3 && spansY)
            vGuideTestOf(*candidate, *v);
        if (request == 1)
            oGuideTestOf(*candidate, *o);
    }
    Point answer = target;
    const bool hFound = h->snapFound();
    const bool vFound = v->snapFound();
    // Orientation outranks the guides. If exactly one guide was also found, the point where it
    // meets the orientation line is preferred, provided it lies within the radius. With the line y
    // = x, a guide at x = 3 and a target of (3.05, 2.98), that point is (3, 3), about 0.054 away.
    // With both guides found, the orientation point stands alone.
    if (request != 0 && o->snapFound()) {
        *snapped = true;
        answer = *o->snapPoint();
        if (hFound != vFound) {
            const Point b = o->bGraphicOrientPoint();
            const Point a = o->aGraphicOrientPoint();
            // Each guide is given to the intersection as two points 10 apart; the distance only
            // fixes the line's direction.
            const std::optional<LineIntersection> x =
                hFound ? intersectLines(b, a, {h->snapPoint()->x, target.y + 10}, {h->snapPoint()->x, target.y})
                       : intersectLines(b, a, {target.x + 10, v->snapPoint()->y}, {target.x, v->snapPoint()->y});
            if (x && isFinitePoint(x->point) && distanceBetweenPoints(x->point, target) < radius) {
                answer = x->point;
                for (CLVSnap *found : {h, v}) {
                    if (found->snapFound()) {
                        found->setSnapReference(answer);
                        found->snapSnap(true);
                    }
                }
                o->setAGraphicOrientPoint(answer);
            }
        }
        o->snapSnap(true);
    } else if (hFound || vFound) {
        *snapped = true;
        // A coordinate without a guide keeps its dragged value: target (3.05, 7) with only x = 3
        // found becomes (3, 7).
        answer = Point{hFound ? h->snapPoint()->x : target.x, vFound ? v->snapPoint()->y : target.y};
        for (CLVSnap *found : {h, v}) {
            if (found->snapFound()) {
                found->setSnapReference(answer);
                found->snapSnap(true);
            }
        }
    }
    *vector = Point{answer.x - fromPoint.x, answer.y - fromPoint.y};
    return answer;
}

// The vector is both input and output: it arrives as the raw drag from fromPoint and leaves as the
// snapped one, or unchanged if nothing applies.
void CLVGridPair::snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags)
{
    if (!vector)
        return;
    SnapCanvasRole *canvas = snapCanvas();
    // Once a tangent was found, the rest of the drag slides along it.
    if (tangentFound_) {
        (void)continueAlongTangent(vector, fromPoint, canvas);
        return;
    }
    if (canvas)
        canvas->clearSnaps();
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    if (snapGrid().snapsToGrid()) {
        // Grid snapping excludes every other snap, marks nothing and plays nothing.
        if (graphic.snapRequest() != kOrientationOnlySnapRequest) {
            // An empty result means no grid point was accepted, and the drag keeps its raw vector.
            if (std::optional<Point> snapped = snapGrid().gridPointNear(target, origin_, softSnap_, snapRadius()))
                *vector = Point{snapped->x - fromPoint.x, snapped->y - fromPoint.y};
        }
        // A snap request holds for one call only, so it is cleared on this path as well as at the
        // end.
        graphic.setSnapRequest(0);
        if (canvas)
            canvas->snapMarksChanged();
        return;
    }
    // A tangent search goes ahead even when snapping to ends is off or the graphic doesn't accept
    // snaps.
    if (canvas && (((snapEnds_ || snapGuidelines_) && acceptsSnap(graphic)) || lookForTangent_ != 0)) {
        bool snapped = false;
        if (snapEnds_ || lookForTangent_ != 0)
            (void)snapEndWithVector(vector, fromPoint, graphic, &snapped, modifierFlags, *canvas);
        const bool angleLocked = graphic.clvLock() && graphic.clvLock()->angleLock();
        // Guides get their turn only if the ends found nothing, as they would otherwise pull the
        // point off its vertex. An angle lock rules them out too. The sound comes after both, so
        // one call makes one decision heard.
        if (snapGuidelines_ && !snapped && !angleLocked)
            (void)snapGuidelinesWithVector(vector, fromPoint, graphic, &snapped, *canvas);
        doSnapSound(snapped);
    }
    graphic.setSnapRequest(0);
    if (canvas)
        canvas->snapMarksChanged();
}

// Starts from a zero vector, so the target is the point itself and any snap appears as the offset
// added back. Passing no modifier flags leaves crossings and extensions enabled.
Point CLVGridPair::pointSnap(Point point, CLVGraphic &graphic)
{
    Point vector{0, 0};
    snapVectorPointer(&vector, point, graphic, 0);
    return Point{point.x + vector.x, point.y + vector.y};
}

// --- moving graphics ----------------------------------------------------------------------------

CLVSnapList *CLVGridPair::snapList() const
{
    SnapCanvasRole *canvas = snapCanvas();
    // The list kind is only ever made as a CLVSnapList (canvas/snapping/GridSnapFactory).
    return canvas ? dynamic_cast<CLVSnapList *>(canvas->snapMarker(SnapObjectKind::List)) : nullptr;
}

// Null when there is no canvas, no such marker or a marker of another class; moveSnapWithList
// accepts that and passes the null on.
CLVSnapDrawing *CLVGridPair::snapDrawingMarker() const
{
    SnapCanvasRole *canvas = snapCanvas();
    return canvas ? dynamic_cast<CLVSnapDrawing *>(canvas->snapMarker(SnapObjectKind::Drawing)) : nullptr;
}

void CLVGridPair::buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool snapEnds,
                                                  bool snapGuidelines)
{
    SnapCanvasRole *canvas = snapCanvas();
    CLVSnapList *list = snapList();
    if (!canvas || !list)
        return;
    // The scene side comes from the visible graphics, not the vertex graphics that point snapping
    // uses. The flags come from the caller, while moveSnapWithList goes by the members snapEnds_
    // and snapGuidelines_.
    list->buildSnapListWithMovingGraphics(canvas->onScreenVisibleGraphics(), graphics, canvas->visibleSnapRect(), snapEnds,
                                          snapGuidelines);
}

void CLVGridPair::recordStartingBounds(const Rect &, CLVGraphic &keyGraphic)
{
    // The rectangle argument is ignored; the list is given the key graphic itself.
    if (CLVSnapList *list = snapList())
        list->recordStartingBounds(&keyGraphic);
}

// Runs the stages in order of priority: points, then guides, then the edges of the drawing and its
// pages. The first that succeeds ends the search, and true tells the caller to sound a snap. Each
// stage begins by switching the list's mark off, so it shows only for the stage that succeeded.
bool CLVGridPair::moveSnapWithList(Point *vector, CLVGraphic &keyGraphic, CLVSnapList &list)
{
    const double radius = snapRadius();
    const double match = matchRadius();
    if (snapEnds_) {
        list.snapSnap(false);
        if (list.pointSnapWithVector(vector, radius, kMovePointMatchRadius) > 0) {
            list.snapSnap(true);
            return true;
        }
    }
    if (snapGuidelines_) {
        list.snapSnap(false);
        // The tests short-circuit, so once one kind of guide has matched, the later ones can't
        // change the vector again.
        if (list.guideSnapWithVector(vector, radius, match) > 0
            || list.snapMovingPointsAgainstSceneGuidesWithVector(vector, radius, match) > 0
            || list.snapMovingLinesAgainstScenePointsWithVector(vector, radius, match) > 0
            || list.snapPointsHorizontalVerticalWithVector(vector, radius, match) > 0) {
            list.snapSnap(true);
            return true;
        }
    }
    if (!snapDrawing_ || !document_)
        return false;
    CLVSnapDrawing *drawing = snapDrawingMarker();
    // Clears the earlier result before the drawing and page tests get this marker.
    if (drawing)
        drawing->setSnapFound(0);
    list.snapSnap(false);
    const Rect whole = documentContextOf(document_)->boundsOfDrawing();
    // The whole drawing is tried before any single page, so its edges win over page edges.
    if (list.drawingSnapWithVector(vector, radius, whole, whole, drawing))
        return true;
    const CLVPagesSpec &pages = layerDocumentContextOf(document_)->pagesSpec();
    const std::int64_t count = pages.pagesAcross() * pages.pagesDown();
    if (count <= 1)
        return false;
    const Rect key = keyGraphic.hiddenBounds();
    // Pages are numbered from 0 across the full count: 2 across and 3 down gives 0 to 5. Only
    // pages that the key graphic's bounds touch are tried, and the first that snaps wins.
    for (Index page = 0; page < Index(count); ++page) {
        const Rect bounds = documentContextOf(document_)->boundsOfPage(page);
        if (rectsIntersect(bounds, key) && list.drawingSnapWithVector(vector, radius, bounds, whole, drawing))
            return true;
    }
    return false;
}

void CLVGridPair::moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool useSnapList,
                                        std::uint64_t modifierFlags)
{
    if (!vector)
        return;
    SnapCanvasRole *canvas = snapCanvas();
    CLVSnapList *list = useSnapList ? snapList() : nullptr;
    // Without the list the move snaps as a placed point would.
    if (!list || snapGrid().snapsToGrid()) {
        snapVectorPointer(vector, fromPoint, keyGraphic, modifierFlags);
        return;
    }
    if (canvas)
        canvas->clearSnaps();
    bool snapped = false;
    // The modifier flags have no effect on this path; they matter only when the move falls back to
    // snapVectorPointer.
    if ((snapEnds_ || snapGuidelines_ || snapDrawing_) && acceptsSnap(keyGraphic)) {
        snapped = moveSnapWithList(vector, keyGraphic, *list);
        doSnapSound(snapped);
    }
    keyGraphic.setSnapRequest(0);
    if (canvas)
        canvas->snapMarksChanged();
}

} // namespace velloran
