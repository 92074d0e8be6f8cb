/*
 * Finds the knob at an open end of a path, and trims or extends such an end to where it meets
 * other graphics. An end code or the nearness of the point picks the end; its segment, or for
 * extending the way ahead of it, becomes a scratch segment that is crossed with the paths of the
 * graphics the host loads. Trimming cuts at the crossing nearest the end, extending moves the end
 * to the first one ahead. A path with PathEndTrimRole is changed through that role, other paths
 * directly and under a named undo action. Without a usable crossing the path stays as it is.
 */
#include "model/path/ends/PathEnds.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathQueries.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathSwaps.h"
#include "model/path/ends/PathEndsHost.h"

#include <cmath>
#include <limits>
#include <optional>

namespace velloran {

namespace {

// The flatness and touching distance of the crossing search.
constexpr double kPathEndCrossingLimit = 0.005;
// A trim never cuts within 1 % of the segment's ends.
constexpr double kPathEndTrimGuard = 0.01;
// How exactly a recorded split must lie at the chosen crossing's distance.
constexpr double kPathEndSplitMatch = 0.0001;

// The on-path point of an element that ends a segment: a move's or line's point, a curve's end.
std::optional<Point> pathEndPoint(const BezierPath &path, Index element)
{
    // A curve's control points come before its end point, so the last point is the one on the
    // path.
    switch (path.elementAt(element)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
    case PathElement::CurveTo:
    case PathElement::QuadraticCurveTo:
        return path.elementPoints(element).back();
    case PathElement::ClosePath:
        break;
    }
    return std::nullopt;
}

// Guarantees a first segment and a first point; the callers read elementPoints(0)[0] relying on
// this.
bool pathEndsUsable(const BezierPath &path)
{
    return path.elementCount() >= 2 && path.elementAt(0) == PathElement::MoveTo;
}

// End code 2: the start only when the point lies strictly nearer to it.
bool pathEndIsStart(const BezierPath &path, Point point, BezierEnd end)
{
    // An explicit start or end code settles the choice, and the point is then not looked at.
    if (end != BezierEnd::Nearer)
        return end == BezierEnd::Start;
    const Index last = path.elementCount() - 1;
    Point endPoint = kZeroPoint;
    if (path.elementAt(last) == PathElement::LineTo)
        endPoint = path.elementPoints(last)[0];
    else if (path.elementAt(last) == PathElement::CurveTo)
        endPoint = path.elementPoints(last)[2];
    return pointDistance(point, path.elementPoints(0)[0]) < pointDistance(point, endPoint);
}

// The crossings of the scratch segment with the other graphics' paths inside the box.
std::vector<Point> pathEndCrossings(CLVBezSegment &scratch, const CLVGraphic::GraphicList &graphics,
                                    const CLVBezier &self, const Rect &watchBox, bool loadSplits)
{
    // The crossings come in the order of the graphics and their segments, not by distance, so each
    // caller must search for the nearest one itself.
    std::vector<Point> crossings;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The list may contain the path itself, whose own segments must not stop or cut it.
        if (!graphic || graphic.get() == &self)
            continue;
        const std::optional<BezierPath> other = bezPathForSnapping(*graphic);
        if (!other)
            continue;
        const std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(*other, watchBox);
        if (!segments)
            continue;
        for (const CLVBezSegmentPtr &segment : *segments) {
            CLVIntersectionSpec found;
            // With loadSplits set, the crossings are also recorded on the scratch segment as split
            // fractions, which trimKnobAtPoint reads afterwards. This is why scratch is not const.
            scratch.findCrossOverIntersections(*segment, kPathEndCrossingLimit, watchBox, found, false, loadSplits);
            for (Index i = 0; i < found.intersectionCount(); ++i) {
                const Point crossing = found.intersectionWithIndex(i);
                // The negative inset grows the box by 0.005 on each side, so a crossing on its
                // very edge is not lost to rounding.
                if (rectContainsPoint(rectInset(watchBox, -kPathEndCrossingLimit, -kPathEndCrossingLimit), crossing))
                    crossings.push_back(crossing);
            }
        }
    }
    return crossings;
}

// An end rebuilt from its numbers grows along the way on it names, segment by segment, to the
// first crossing with another path on screen; its own end point is no stop.
bool extendOwnPathEnd(CLVBezier &path, PathEndTrimRole &own, Point point, BezierEnd end, PathEndsHost &host)
{
    const BezierPath ownPath = own.pathEndTrimPath();
    if (!pathEndsUsable(ownPath))
        return false;
    const bool atStart = pathEndIsStart(ownPath, point, end);
    // The way ahead begins at the moving end itself, so its first point is the end's present
    // place.
    const BezierPath ahead = own.pathEndExtendPath(atStart);
    if (!pathEndsUsable(ahead)) {
        host.beep();
        return false;
    }
    const Point moving = ahead.elementPoints(0)[0];
    // Segments are tried in order and the first with a crossing wins, even if a later one bends
    // back closer to the end.
    for (Index i = 0; i + 1 < ahead.elementCount(); ++i) {
        const PathElement kind = ahead.elementAt(i + 1);
        if (!pathEndPoint(ahead, i)
            || (kind != PathElement::LineTo && kind != PathElement::CurveTo && kind != PathElement::QuadraticCurveTo))
            break;
        CLVBezSegment scratch(ahead, i);
        // A horizontal or vertical segment has bounds without height or width; thickened, they can
        // still contain crossings.
        const Rect watchBox = thickenFlatRect(scratch.quickSegBounds());
        CLVGraphic::GraphicList graphics;
        host.loadOnScreenGraphics(graphics, watchBox);
        // Along a segment of at most a quarter turn the distance from its start grows with the way.
        std::optional<Point> best;
        for (const Point &crossing : pathEndCrossings(scratch, graphics, path, watchBox, false)) {
            // An end that already touches another path would otherwise find that contact and grow
            // by nothing.
            if (pointDistance(crossing, moving) <= kPathEndCrossingLimit)
                continue;
            if (!best || pointDistance(crossing, scratch.start()) < pointDistance(*best, scratch.start()))
                best = crossing;
        }
        if (best)
            return own.extendPathEndToPoint(atStart, *best);
    }
    host.beep();
    return false;
}

} // namespace

// Returns the knob number of the open end under the point, or 0 when there is none, including for
// a path that is closed, unselected or has a single element.
Index openEndKnobAtPoint(CLVBezier &path, Point point)
{
    const BezierPath &p = path.path();
    const Index n = p.elementCount();
    if (!path.selected() || !rectContainsPoint(path.selectedBounds(), point) || pathIsClosed(p) || n <= 1)
        return 0;
    Index knob = 0;
    // The loop does not stop at a hit, so where both ends lie under the point the last element
    // wins.
    for (const Index i : {Index(0), n - 1}) {
        const PathElement kind = p.elementAt(i);
        const std::optional<Point> end = pathEndPoint(p, i);
        if (!end || !rectContainsPoint(path.handleRectAtPoint(*end), point))
            continue;
        knob = kind == PathElement::MoveTo || kind == PathElement::LineTo ? 9 + i : n + 9 + i;
    }
    return knob;
}

// Cuts the end segment at the crossing nearest the chosen end and keeps the part on the path's
// side. The distance of that crossing is found first, then the recorded split that lies at the
// same distance.
bool trimKnobAtPoint(CLVBezier &path, Point point, BezierEnd end, PathEndsHost &host)
{
    PathEndTrimRole *own = path.role<PathEndTrimRole>();
    // Kept in a local because p may refer to it for the rest of the function.
    const BezierPath ownPath = own ? own->pathEndTrimPath() : BezierPath();
    const BezierPath &p = own ? ownPath : path.path();
    if (!pathEndsUsable(p))
        return false;
    const Index n = p.elementCount();
    const bool atStart = pathEndIsStart(p, point, end);
    // A segment is numbered by the element it starts from, so the last of n elements ends segment
    // n - 2.
    const Index segmentIndex = atStart ? 0 : n - 2;
    if (!atStart && !pathEndPoint(p, n - 2))
        return false;
    // An end made by a close element is refused here, as it is no open end.
    const PathElement kind = p.elementAt(segmentIndex + 1);
    if (kind != PathElement::LineTo && kind != PathElement::CurveTo && kind != PathElement::QuadraticCurveTo)
        return false;
    auto scratch = std::make_shared<CLVBezSegment>(p, segmentIndex);
    const Point trimmedEnd = atStart ? scratch->start() : scratch->end();
    const Rect watchBox = thickenFlatRect(scratch->quickSegBounds());

    CLVGraphic::GraphicList graphics;
    host.loadOnScreenGraphics(graphics, watchBox);
    // One graphic alone may be the path itself, so fewer than two are treated as nothing to cut
    // with.
    if (graphics.size() <= 1) {
        host.beep();
        return false;
    }
    const std::vector<Point> crossings = pathEndCrossings(*scratch, graphics, path, watchBox, true);
    std::optional<double> nearest;
    for (const Point &crossing : crossings) {
        const double d = pointDistance(crossing, trimmedEnd);
        if (!nearest || d < *nearest)
            nearest = d;
    }
    if (!nearest) {
        host.beep();
        return false;
    }
    // On a line from (0, 0) to (100, 0) trimmed at its end, crossings at x = 30 and x = 80 lie 70
    // and 20 away. The nearest is 20, so the split at 0.8 matches and the part from 0 to 80 is
    // kept.
    for (const double t : scratch->splitFractionsAlong()) {
        if (t <= kPathEndTrimGuard || t >= 1 - kPathEndTrimGuard)
            continue;
        if (std::abs(pointDistance(scratch->evalAtPercentAlong(t), trimmedEnd) - *nearest) > kPathEndSplitMatch)
            continue;
        const CLVBezSegmentList parts = scratch->divideAtFraction(t);
        if (parts.size() != 2)
            continue;
        // The first part ends at the cut whichever end is trimmed, so its end is the point to pass
        // on.
        if (own)
            return own->trimPathEndToPoint(atStart, parts[0]->end());
        // Trimming the start keeps the part after the cut, trimming the end the part before it.
        const CLVBezSegmentPtr &kept = atStart ? parts[1] : parts[0];
        const std::shared_ptr<CLVBezier> self = std::dynamic_pointer_cast<CLVBezier>(path.shared_from_this());
        CLVDocument *document = path.graphicDocument();
        // Both are needed for the undoable swap and are tested before anything is changed.
        if (!document || !self)
            return false;
        swapWithUndoCLVBezSeg(*document, self, kept, std::make_shared<CLVBezSegment>(p, segmentIndex), segmentIndex);
        documentContextOf(document)->undoManager().setActionName(QString::fromLatin1(kTrimActionName));
        return true;
    }
    host.beep();
    return false;
}

// Sends a straight ray from a reference point through the moving end and puts that end on the
// nearest crossing beyond it.
bool extendKnobAtPoint(CLVBezier &path, Point point, BezierEnd end, PathEndsHost &host)
{
    // A path rebuilt from its numbers would lose a moved vertex at its next rebuild: it grows by
    // its numbers.
    if (PathEndTrimRole *own = path.role<PathEndTrimRole>())
        return extendOwnPathEnd(path, *own, point, end, host);
    const BezierPath &p = path.path();
    if (!pathEndsUsable(p))
        return false;
    const Index n = p.elementCount();
    const bool atStart = pathEndIsStart(p, point, end);
    Point moving;
    Point reference;
    if (atStart) {
        moving = p.elementPoints(0)[0];
        const PathElement next = p.elementAt(1);
        // For a curve the first point is its first control point, so the ray leaves along the
        // curve's tangent at the start; for a line it is the next vertex.
        if (next == PathElement::CurveTo || next == PathElement::MoveTo || next == PathElement::LineTo)
            reference = p.elementPoints(1)[0];
        else
            return false;
    } else {
        const PathElement last = p.elementAt(n - 1);
        const std::optional<Point> lastEnd = pathEndPoint(p, n - 1);
        if (!lastEnd || last == PathElement::MoveTo)
            return false;
        moving = *lastEnd;
        if (last == PathElement::CurveTo) {
            // The second control point sets the direction in which the curve arrives at its end.
            reference = p.elementPoints(n - 1)[1];
        } else {
            const PathElement before = p.elementAt(n - 2);
            if (before == PathElement::ClosePath || before == PathElement::QuadraticCurveTo)
                return false;
            reference = p.elementPoints(n - 2).back();
        }
    }

    CLVGraphic::GraphicList graphics;
    // Along an axis the canvas's rectangle may be flat; thickened, crossings on it still count.
    const Rect watchBox = thickenFlatRect(host.loadOnScreenTargetFromPoint(reference, moving, graphics));
    if (graphics.empty())
        return false;
    const double angle = std::atan2(moving.y - reference.y, moving.x - reference.x);
    // The diagonal is the longest distance within the box, so from an end inside it the ray
    // reaches the edge in any direction: a box of 300 by 400 gives 500.
    const double reach = std::hypot(watchBox.width(), watchBox.height());
    CLVBezSegment scratch;
    // The ray starts at the reference, not at the moving end, so it also runs over the stretch
    // before the end; the loop below drops the crossings found there.
    scratch.setStart(reference);
    scratch.setEnd(moving + Point{std::cos(angle), std::sin(angle)} * reach);
    scratch.setLinearControls();
    scratch.setSegValid(true);
    scratch.setCurved(false);
    scratch.setLineSeg(true);
    scratch.setCloseSeg(false);
    scratch.setSegmentLength(pointDistance(scratch.start(), scratch.end()));

    std::optional<Point> best;
    for (const Point &crossing : pathEndCrossings(scratch, graphics, path, watchBox, false)) {
        const double d = pointDistance(crossing, moving);
        // The path's own end is no stop, nor anything behind it.
        if (d <= kPathEndCrossingLimit)
            continue;
        const Point ahead = crossing - moving;
        // The dot product with the ray's direction tells ahead from behind. With the reference at
        // (0, 0) and the end at (10, 0), a crossing at (4, 0) gives -6 and is skipped.
        if (ahead.x * std::cos(angle) + ahead.y * std::sin(angle) <= 0)
            continue;
        if (!best || d < pointDistance(*best, moving))
            best = crossing;
    }
    if (!best) {
        host.beep();
        return false;
    }
    // The vertex is given by its element index, the first or the last.
    const Index vertex = atStart ? 0 : n - 1;
    path.swapPoint(*best, vertex, moving);
    // The end is moved even without a document; just the undo action's name depends on one.
    if (CLVDocument *document = path.graphicDocument())
        documentContextOf(document)->undoManager().setActionName(QString::fromLatin1(kExtendActionName));
    return true;
}

} // namespace velloran
