// The orthogonal connector under the conversions, the knife and the insert picker. Each edit
// answers a new graphic and keeps every segment horizontal or vertical: a dropped vertex merges
// its corner into the next, an inserted vertex comes as a jog of two.
#include "model/connectors/CLVOrthConnector.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/KnifeRoles.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/connectors/CLVOrthogonalPath.h"
#include "model/path/variants/CLVContinuousBezier.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Strictly closer than the tolerance: 10 and 10.005 count as one coordinate, 10 and 10.02 do not.
// The edits below test x with it to tell a vertical segment from a horizontal one.
bool orthEditSameCoordinate(double a, double b)
{
    return std::abs(a - b) < kOrthogonalTolerance;
}

// Compares descriptor addresses, not names or ancestry, so a class derived from one of these three
// does not match. This relies on staticGraphicClass() answering the same object at each call.
bool orthEditClassIsOrthogonal(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVOrthConnector::staticGraphicClass() || &graphicClass == &CLVOrthogonalPath::staticGraphicClass()
           || &graphicClass == &CLVOrthRadiusPath::staticGraphicClass();
}

bool orthEditClassIsCurvePath(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVBezier::staticGraphicClass() || &graphicClass == &CLVContinuousBezier::staticGraphicClass();
}

BezierPath orthEditPolyline(const std::vector<Point> &points)
{
    BezierPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
    return path;
}

} // namespace

// --- conversions ------------------------------------------------------------------------------

bool CLVOrthConnector::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The parameter hides the method of the same name, hence this->. The own class is refused here
    // because convertToClass answers it with an empty list.
    if (&graphicClass == &this->graphicClass())
        return false;
    return CLVConnector::acceptsConvertToClass(graphicClass) || orthEditClassIsOrthogonal(graphicClass);
}

CLVGraphic::GraphicList CLVOrthConnector::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    if (orthEditClassIsCurvePath(graphicClass)) {
        std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
        auto curve = pathGraphicPointerOf(made);
        if (!curve)
            return {};
        curve->clvinitWithCLVBez(*this);
        curve->setGraphicDocument(graphicDocument());
        // The corners as they are drawn, rounded or cut.
        const std::optional<BezierPath> drawn = bezPathForDrawing();
        // Set after the takeover from this connector, so that newBezFromOldLines and the bounds
        // work from the drawn outline. When bezPathForDrawing answers none, the plain path stands
        // in.
        curve->setBezPath(drawn ? *drawn : path());
        curve->newBezFromOldLines();
        curve->invalidateBounds();
        return {made};
    }
    if (orthEditClassIsOrthogonal(graphicClass)) {
        std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
        CLVOrthConnector *converted = asOrthConnector(made.get());
        if (!converted)
            return {};
        converted->setGraphicDocument(graphicDocument());
        // A virtual call, so the target class decides what it takes: CLVOrthogonalPath one corner
        // radius, CLVOrthRadiusPath one for each interior vertex.
        converted->clidnitWithOrthConnector(*this);
        return {made};
    }
    return CLVConnector::convertToClass(graphicClass);
}

// --- the knife --------------------------------------------------------------------------------

const CLVGraphicClass &CLVOrthConnector::singleSegmentPieceClass() const
{
    return CLVConnector::staticGraphicClass();
}

CLVGraphic::GraphicList CLVOrthConnector::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return CLVConnector::cutWithKnife(knife);
    const KnifeCut cut = cutter->knifeCut();
    const Index n = path().elementCount();
    if (n == 0)
        return {};
    const bool atVertex = cut.cutVertex != -1;
    const CLVGraphicClass &own = graphicClass();
    const CLVGraphicClass &single = singleSegmentPieceClass();
    // With three points or fewer, a cut at a vertex leaves no piece with a turn, so both get the
    // single-segment class.
    if (n < 4 && atVertex)
        return cutConnectorToClasses(single, single, cut);
    if (cut.cutSegment != 0 || atVertex) {
        // A cut in the last segment leaves the tail a single segment, unless it took a vertex.
        const bool tailSingle = n == cut.cutSegment + 2 && !atVertex;
        // Four points cut inside segment 2 leave the tail only the stretch from the cut to the
        // last point (4 == 2 + 2). Cut inside segment 1, the tail still holds a corner and stays
        // in this class.
        return cutConnectorToClasses(own, tailSingle ? single : own, cut);
    }
    return cutConnectorToClasses(single, own, cut);
}

// Taking out an interior vertex alone could leave a slanted segment, so the points around it are
// rebuilt as one corner. For (0,0), (10,0), (10,20), (40,20), (40,50) and k = 2 the result is
// (0,0), (40,0), (40,50). A k of 1 needs at least four points, because it is handled as 2 and
// point k + 1 is read; dropVertexToClass calls this only above three.
BezierPath CLVOrthConnector::pathWithoutVertex(Index k) const
{
    const Index n = path().elementCount();
    std::vector<Point> points;
    if (k <= 0) {
        for (Index i = 1; i < n; ++i)
            points.push_back(pointForPathIndex(i));
        return orthEditPolyline(points);
    }
    if (k >= n - 1) {
        for (Index i = 0; i < n - 1; ++i)
            points.push_back(pointForPathIndex(i));
        return orthEditPolyline(points);
    }
    // The second point has no corner before it to merge into: it goes with the third.
    if (k == 1)
        k = 2;
    for (Index i = 0; i <= k - 2; ++i)
        points.push_back(pointForPathIndex(i));
    const Point kept = points.back();
    const Point a = pointForPathIndex(k - 1), v = pointForPathIndex(k + 1);
    // One corner stands for A, the vertex and V, turning the way the segment into A ran.
    points.push_back(orthEditSameCoordinate(kept.x, a.x) ? Point{a.x, v.y} : Point{v.x, a.y});
    // V stays only where it is the path's end. Further in it would lie in the middle of a straight
    // run, as (40,20) does between (40,0) and (40,50).
    if (k + 1 == n - 1)
        points.push_back(v);
    for (Index i = k + 2; i < n; ++i)
        points.push_back(pointForPathIndex(i));
    return orthEditPolyline(points);
}

// The copy keeps its class and, for CLVOrthRadiusPath, the old list of radii, which that class
// then fits to the new path. This connector stays unchanged. Bounds are invalidated after the path
// is replaced, and registration comes last, on the finished copy. A negative tickledVertex leaves
// that setting alone.
std::shared_ptr<CLVGraphic> CLVOrthConnector::copyWithPath(BezierPath newPath, Index tickledVertex) const
{
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    auto *made = asOrthConnector(copy.get());
    if (!made)
        return nullptr;
    made->clearAllHighlighters();
    made->setBezPath(std::move(newPath));
    made->invalidateBounds();
    if (tickledVertex >= 0)
        made->setLastTickledVertex(tickledVertex);
    made->registerWithTargetGraphics();
    return copy;
}

CLVGraphic::GraphicList CLVOrthConnector::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    const Index n = path().elementCount();
    // From four points on a turn remains after the drop, so headClass is ignored and the result
    // keeps this connector's class.
    if (n > 3) {
        std::shared_ptr<CLVGraphic> dropped = copyWithPath(pathWithoutVertex(cut.cutVertex), -1);
        return dropped ? GraphicList{dropped} : GraphicList{};
    }
    if (n < 3)
        return CLVConnector::dropVertexToClass(headClass, cut);
    // Three points: the straight piece between the ends.
    std::shared_ptr<CLVGraphic> made = headClass.make ? headClass.make() : nullptr;
    auto straight = pathGraphicPointerOf(made);
    if (!straight)
        return {};
    straight->clvinitWithCLVBez(*this);
    straight->clearAllHighlighters();
    straight->setBezPath(orthEditPolyline({pointForPathIndex(0), pointForPathIndex(2)}));
    straight->invalidateBounds();
    takeEndsInto(made);
    return {made};
}

// --- the insert picker ------------------------------------------------------------------------

BezierPath CLVOrthConnector::pathWithJogAtCut(const KnifeCut &cut, double e) const
{
    const Index n = path().elementCount();
    if (n < 2)
        return path();
    // A cut segment outside the path is pulled to the nearest real one, so that points s and s + 1
    // exist below.
    const Index s = std::clamp<Index>(cut.cutSegment, 0, n - 2);
    const Point insert = cut.cutPoint;
    std::vector<Point> points;
    for (Index i = 0; i < s; ++i)
        points.push_back(pointForPathIndex(i));
    if (s >= 1) {
        const Point pv = pointForPathIndex(s - 1), a = pointForPathIndex(s), b = pointForPathIndex(s + 1);
        // The part before the insert point steps back by e towards pv, and the part after it goes
        // d the other way. With pv (0,0), a (100,0), b (100,80), insert (100,30) and e = 6, the
        // new points are (94,0), (94,30), (106,30), (106,80). In the last segment d is only e,
        // which gives x2 = 100, so the path's end does not move.
        const double d = s + 1 == n - 1 ? e : 2 * e;
        if (orthEditSameCoordinate(a.x, b.x)) {
            const double x = pv.x < a.x ? a.x - e : a.x + e;
            const double x2 = a.x > pv.x ? x + d : x - d;
            points.insert(points.end(), {{x, a.y}, {x, insert.y}, {x2, insert.y}, {x2, b.y}});
        } else {
            const double y = pv.y < a.y ? a.y - e : a.y + e;
            const double y2 = a.y > pv.y ? y + d : y - d;
            points.insert(points.end(), {{a.x, y}, {insert.x, y}, {insert.x, y2}, {b.x, y2}});
        }
        for (Index i = s + 2; i < n; ++i)
            points.push_back(pointForPathIndex(i));
        return orthEditPolyline(points);
    }
    const Point p0 = pointForPathIndex(0), p1 = pointForPathIndex(1);
    const bool vertical = orthEditSameCoordinate(p0.x, p1.x);
    if (n == 2) {
        // A lone straight segment has no third point to turn the jog by: it bulges to the side
        // of the segment the insert point lies on, and comes back onto the segment before its end.
        const double along = vertical ? p1.y - p0.y : p1.x - p0.x;
        const double dir = along < 0 ? -1 : 1;
        // At most half the segment, so that a short one still has room: with e = 6 a segment of
        // length 8 gets a bulge 4 wide.
        const double width = std::min(e, std::abs(along) / 2);
        // Where the bulge starts along the segment: at the insert point, short of the end.
        const double from = std::clamp(((vertical ? insert.y - p0.y : insert.x - p0.x)) * dir, 0.0,
                                       std::abs(along) - width);
        points.push_back(p0);
        if (vertical) {
            // From (0,0) to (0,100) with e = 6 and the insert point (3,40), the path becomes
            // (0,0), (0,40), (6,40), (6,46), (0,46), (0,100). An insert point exactly on the
            // segment bulges towards the greater x.
            const double x = insert.x < p0.x ? p0.x - e : p0.x + e;
            const double y0 = p0.y + dir * from, y1 = y0 + dir * width;
            points.insert(points.end(), {{p0.x, y0}, {x, y0}, {x, y1}, {p0.x, y1}});
        } else {
            const double y = insert.y < p0.y ? p0.y - e : p0.y + e;
            const double x0 = p0.x + dir * from, x1 = x0 + dir * width;
            points.insert(points.end(), {{x0, p0.y}, {x0, y}, {x1, y}, {x1, p0.y}});
        }
        points.push_back(p1);
        return orthEditPolyline(points);
    }
    const Point p2 = pointForPathIndex(2);
    points.push_back(p0);
    if (vertical) {
        // The jog turns towards p2, so the corner at p1 slides along the second segment instead of
        // doubling back. (0,0), (0,50), (80,50) with the insert point (0,20) and e = 6 gives
        // (0,0), (0,20), (6,20), (6,50), (80,50); the start stays put.
        const double x = p1.x < p2.x ? p0.x + e : p0.x - e;
        points.insert(points.end(), {{p0.x, insert.y}, {x, insert.y}, {x, p1.y}});
    } else {
        const double y = p1.y < p2.y ? p0.y + e : p0.y - e;
        points.insert(points.end(), {{insert.x, p0.y}, {insert.x, y}, {p1.x, y}});
    }
    for (Index i = 2; i < n; ++i)
        points.push_back(pointForPathIndex(i));
    return orthEditPolyline(points);
}

CLVGraphic::GraphicList CLVOrthConnector::addVertexWithInsertPicker(CLVGraphic &insertPicker)
{
    const auto *picker = std::as_const(insertPicker).role<KnifeRole>();
    if (!picker)
        return CLVConnector::addVertexWithInsertPicker(insertPicker);
    const KnifeCut cut = picker->knifeCut();
    // Without a window the jog is as wide as a handle at the usual size.
    const double e = 2 * (halfHandleWidth() > 0 ? halfHandleWidth() : 3.0);
    std::shared_ptr<CLVGraphic> inserted = path().elementCount() < 2 ? copyWithPath(path(), cut.cutSegment)
                                                                      : copyWithPath(pathWithJogAtCut(cut, e), cut.cutSegment);
    return inserted ? GraphicList{inserted} : GraphicList{};
}

} // namespace velloran
