/*
 * Finds how far a dragged set of graphics should be nudged so that it lines up with the graphics
 * that stay put, and draws the marks that show the match. buildSnapListWithMovingGraphics collects
 * points and lines for both sides and sorts index orders over them; the snap methods then take the
 * proposed drag vector, search those lists and overwrite the vector with the corrected one. What
 * matched stays in two fixed-size stores, one for points and one for guides, as indexes into the
 * lists, so the lists must not change while a store is in use. drawSnap and snapBounds build their
 * paths from the stores on demand, and the path-valid flags tell them when to rebuild.
 * recordStartingBounds has to run before drawingSnapWithVector, which offsets the recorded
 * rectangle and ignores the lists.
 */
#include "model/grids/CLVSnapList.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/grids/CLVSnapDrawing.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/SnapPointsRole.h"
#include "platform/GraphicsContext.h"
#include "model/graphic/CLVGraphicClass.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velloran {

namespace {

// The shortest guide line collected is the larger of this length and kMinimumLineKnobs half
// handles: with a half handle of 4 that is 6.5 * 4 = 26.
constexpr double kMinimumLineLength = 0.08;
constexpr double kMinimumLineKnobs = 6.5;
// Lines no longer than this are treated as having no direction, so the searches skip them and the
// slider falls back to a level one.
constexpr double kShortLine = 1e-4;
constexpr double kIntersectionPrecision = 0.005;
// Stands in for the slope of an upright line. residual also returns it for an unknown kind, where
// it is large enough to fail an ordinary match radius.
constexpr double kAxisSlope = 1000000;
constexpr double kSameLine = 0.001;
// The clock is read once in this many items. Because the index must also exceed it, the first
// reading inside a graphic comes at item 40.
constexpr int kClockCheckEvery = 20;
constexpr double kPointMarkShare = 0.9;
constexpr double kSliderHalfLength = 3.0;
constexpr double kSliderHalfWidth = 1.8;
constexpr double kDrawingSnapShare = 0.8;
constexpr double kGuideStrokeWidth = 1.0;
constexpr GraphicsColor kPointFallback{1.0, 0.45, 0.0, 1.0};
constexpr GraphicsColor kGuidesFallback{0.85, 0.1, 0.6, 1.0};
constexpr GraphicsColor kSliderFallback{1.0, 0.85, 0.95, 1.0};

Point plus(Point p, Point v)
{
    return {p.x + v.x, p.y + v.y};
}

Point minus(Point p, Point q)
{
    return {p.x - q.x, p.y - q.y};
}

bool contains(const Rect &bounds, Point p)
{
    return rectContainsPoint(bounds, p);
}

// The distance of points from one line, its length taken once: a step measures many points from
// each line, and the square root is most of the cost. Gives distanceFromPointToLine's values.
class DistanceFromLine {
public:
    // Keeps one end, the direction and the length, so each later measurement costs two
    // multiplications and a division.
    DistanceFromLine(Point a, Point b) : a_(a), dx_(b.x - a.x), dy_(b.y - a.y), length_(distanceBetweenPoints(a, b)) {}
    double operator()(Point p) const
    {
        // A line without a usable length has no direction to measure across, so the answer is 0
        // instead of a division by almost nothing.
        if (length_ <= kLinePointTolerance)
            return 0;
        // The cross product over the length gives the distance to the endless line, not to the
        // segment. For the line (0,0) to (3,4) and the point (5,0): |3 * 0 - 4 * 5| / 5 = 4.
        return std::fabs(dx_ * (p.y - a_.y) - dy_ * (p.x - a_.x)) / length_;
    }

private:
    Point a_;
    double dx_;
    double dy_;
    double length_;
};

double slopeOf(Point a, Point b)
{
    const double dx = b.x - a.x;
    // Swapping the ends leaves the slope unchanged, and an upright line gets the same positive
    // value whichever way it runs.
    return std::fabs(dx) < 1e-12 ? kAxisSlope : (b.y - a.y) / dx;
}

double lineLength(const SnapElementList::Line &line)
{
    return distanceBetweenPoints(line.a, line.b);
}

// The longest of the segments joining the points.
void longestSegment(std::initializer_list<Point> points, Point *start, Point *end)
{
    // Starting below zero makes the first pair win even when all points coincide, so both ends are
    // set whenever at least two points are given. Equal lengths keep the earlier pair.
    double longest = -1;
    for (auto i = points.begin(); i != points.end(); ++i) {
        for (auto j = std::next(i); j != points.end(); ++j) {
            const double length = distanceBetweenPoints(*i, *j);
            if (length > longest) {
                longest = length;
                *start = *i;
                *end = *j;
            }
        }
    }
}

// Gives no value when there is no crossing or its coordinates are not finite; the snap methods
// then fall back to a correction from the best guide alone.
std::optional<Point> crossing(Point a1, Point a2, Point b1, Point b2)
{
    const std::optional<LineIntersection> x = intersectLines(a1, a2, b1, b2);
    if (!x || !isFinitePoint(x->point))
        return std::nullopt;
    return x->point;
}

Point footOn(Point p, Point a, Point b)
{
    return perpendicularFootOnLine(p, a, b).foot;
}

} // namespace

// Fixes the list's capacity: baseSize points and a quarter as many lines, so 400 gives 400 points
// and 100 lines. The limits outlive clear, which lets one list be refilled for each drag.
void SnapElementList::initSnapList(std::size_t baseSize)
{
    NPoints = baseSize;
    NLines = baseSize / 4;
    points.reserve(NPoints);
    lines.reserve(NLines);
    clear();
}

void SnapElementList::clear()
{
    points.clear();
    lines.clear();
}

bool SnapElementList::addPoint(Point point)
{
    // Refusing non-finite points also protects the sorting: a NaN coordinate would break the
    // ordering that stable_sort and the range searches depend on.
    if (points.size() >= NPoints || !isFinitePoint(point))
        return false;
    points.push_back(point);
    return true;
}

bool SnapElementList::addLine(Point a, Point b)
{
    // Both ends are checked, as the first end is a sort key and the second takes part in the
    // distance and slope arithmetic.
    if (lines.size() >= NLines || !isFinitePoint(a) || !isFinitePoint(b))
        return false;
    lines.push_back({a, b});
    return true;
}

CLVSnapList::CLVSnapList(const CLVDocument *document) : document_(document)
{
    sceneGraphics_.reserve(500);
    movingGraphics_.reserve(500);
    sceneSnapList_.initSnapList(kScenePoints);
    movingSnapList_.initSnapList(kMovingPoints);
    // The stores get their full size here and keep it. How many entries count is held in
    // nPointSnapStats_ and nGuideSnapStats_, so a slot past the count is stale or blank, not a
    // match.
    pointSnapStats_.resize(kPointStats);
    guideSnapStats_.resize(kGuideStats);
    for (std::vector<std::uint32_t> *order : {&sceneByX_, &sceneByY_})
        order->reserve(kScenePoints);
    for (std::vector<std::uint32_t> *order : {&movingByX_, &movingByY_})
        order->reserve(kMovingPoints);
    for (std::vector<std::size_t> *scratch : {&nearX_, &nearY_, &nearBoth_})
        scratch->reserve(kScenePoints);
}

// Sorts indexes, not the points, so an index in a snap store still names the same point. These
// orders go stale as soon as the list changes and must be rebuilt after it.
void CLVSnapList::sortPoints(const SnapElementList &list, std::vector<std::uint32_t> &byX, std::vector<std::uint32_t> &byY)
{
    byX.clear();
    for (std::uint32_t i = 0; i < list.points.size(); ++i)
        byX.push_back(i);
    byY = byX;
    std::stable_sort(byX.begin(), byX.end(), [&list](std::uint32_t a, std::uint32_t b) { return list.points[a].x < list.points[b].x; });
    std::stable_sort(byY.begin(), byY.end(), [&list](std::uint32_t a, std::uint32_t b) { return list.points[a].y < list.points[b].y; });
}

// Lines are ordered by their first end alone, which is enough for linesNear because it is used for
// upright and level lines.
void CLVSnapList::sortLines(const SnapElementList &list, std::vector<std::uint32_t> &byX, std::vector<std::uint32_t> &byY)
{
    byX.clear();
    for (std::uint32_t i = 0; i < list.lines.size(); ++i)
        byX.push_back(i);
    byY = byX;
    std::stable_sort(byX.begin(), byX.end(), [&list](std::uint32_t a, std::uint32_t b) { return list.lines[a].a.x < list.lines[b].a.x; });
    std::stable_sort(byY.begin(), byY.end(), [&list](std::uint32_t a, std::uint32_t b) { return list.lines[a].a.y < list.lines[b].a.y; });
}

void CLVSnapList::linesNear(const SnapElementList &list, const std::vector<std::uint32_t> &sorted, bool byX, double at,
                            double reach, std::vector<std::size_t> &out) const
{
    out.clear();
    // The window is a hair wider than asked, so rounding at its edge cannot drop a line that the
    // caller's own delta test would accept. The caller must therefore still test the exact
    // distance.
    const double wide = reach * (1 + 1e-9) + 1e-9;
    const auto coordinate = [&](std::uint32_t i) { return byX ? list.lines[i].a.x : list.lines[i].a.y; };
    // A binary search for the first line inside the window. It needs the order sorted by the same
    // coordinate that byX selects; a mismatched pair would give arbitrary results.
    auto it = std::partition_point(sorted.begin(), sorted.end(), [&](std::uint32_t i) { return coordinate(i) <= at - wide; });
    for (; it != sorted.end() && coordinate(*it) < at + wide; ++it)
        out.push_back(*it);
    // Back in list order, so that ties and a full store are settled by the order of collection and
    // not by position on the page.
    std::sort(out.begin(), out.end());
}

void CLVSnapList::pointsNear(const SnapElementList &list, const std::vector<std::uint32_t> &sorted, bool byX, double at,
                             double reach, std::vector<std::size_t> &out) const
{
    // Finds the points whose one coordinate lies strictly within reach of the given value: around
    // 100 with a reach of 5 it takes 95.1 and 104.9 but not 95 or 105. The other coordinate is
    // left for the caller to test.
    out.clear();
    const auto coordinate = [&](std::uint32_t i) { return byX ? list.points[i].x : list.points[i].y; };
    auto it = std::partition_point(sorted.begin(), sorted.end(), [&](std::uint32_t i) { return coordinate(i) <= at - reach; });
    for (; it != sorted.end() && coordinate(*it) < at + reach; ++it)
        out.push_back(*it);
    // Back in list order, the order every search takes its candidates in.
    std::sort(out.begin(), out.end());
}

// The knob size sets the scale of the marks and of the shortest guide line. Without a document or
// a controller it is 4.
double CLVSnapList::halfHandle() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

// Must be called while the key graphic is still where the drag began: drawingSnapWithVector adds
// the whole drag vector to this rectangle, so bounds taken later would count the movement twice.
// No key graphic leaves the zero rectangle.
void CLVSnapList::recordStartingBounds(const CLVGraphic *keyGraphic)
{
    keyMovingGraphicBounds_ = keyGraphic ? const_cast<CLVGraphic *>(keyGraphic)->hiddenBounds() : kZeroRect;
}

// Splits the graphics on screen into those that stay and those that move, then fills, and
// afterwards sorts, one list for each. A moving graphic that is not among onScreen contributes
// nothing.
void CLVSnapList::buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &onScreen,
                                                  const std::vector<std::shared_ptr<CLVGraphic>> &moving,
                                                  const Rect &visibleRect, bool snapEnds, bool snapGuidelines)
{
    // Everything from the previous drag goes first, even if nothing is moving now. The stores hold
    // indexes into the lists, so their counts have to drop to zero together with the lists.
    sceneGraphics_.clear();
    movingGraphics_.clear();
    sceneSnapList_.clear();
    movingSnapList_.clear();
    sceneByX_.clear();
    sceneByY_.clear();
    sceneLinesByX_.clear();
    sceneLinesByY_.clear();
    movingByX_.clear();
    movingByY_.clear();
    nPointSnapStats_ = 0;
    nGuideSnapStats_ = 0;
    pointsPathValid_ = false;
    guidesPathValid_ = false;
    if (moving.empty())
        return;
    const auto isMoving = [&moving](const CLVGraphic *graphic) {
        return graphic && std::any_of(moving.begin(), moving.end(), [graphic](const auto &m) { return m.get() == graphic; });
    };
    const auto isOnScreen = [&onScreen](const CLVGraphic *graphic) {
        return graphic && std::any_of(onScreen.begin(), onScreen.end(), [graphic](const auto &g) { return g.get() == graphic; });
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : onScreen) {
        if (!graphic)
            continue;
        // A text held by a shape snaps with its shape.
        if (const TextContainmentRole *held = graphic->role<TextContainmentRole>()) {
            // If the container is in neither set, the text goes on and is collected by itself;
            // otherwise text and shape would both offer nearly the same positions.
            const std::shared_ptr<CLVGraphic> container = held->containingGraphic();
            if (container && (isMoving(container.get()) || isOnScreen(container.get())))
                continue;
        }
        // Graphics that stay are taken without a visibility test here, as buildSnapList checks
        // their points and lines one by one. A moving graphic is dropped when its selected bounds
        // miss the visible area.
        if (!isMoving(graphic.get()))
            sceneGraphics_.push_back(graphic);
        else if (rectsIntersect(graphic->selectedBounds(), visibleRect))
            movingGraphics_.push_back(graphic);
    }
    // A snap needs a partner on each side, so with one side empty the lists stay empty and the
    // searches return 0.
    if (sceneGraphics_.empty() || movingGraphics_.empty())
        return;
    buildSnapList(sceneSnapList_, sceneGraphics_, visibleRect, snapEnds, snapGuidelines, false);
    buildSnapList(movingSnapList_, movingGraphics_, visibleRect, snapEnds, snapGuidelines, true);
    // The orders hold indexes into the finished lists, so sorting comes last. Moving lines get no
    // order because the searches walk through them one by one.
    sortPoints(sceneSnapList_, sceneByX_, sceneByY_);
    sortPoints(movingSnapList_, movingByX_, movingByY_);
    sortLines(sceneSnapList_, sceneLinesByX_, sceneLinesByY_);
}

// Collects guide lines, snapping points and path crossings, graphic by graphic, until the list is
// full or the time is up. Whatever was gathered by then is kept, so on a crowded drawing the
// graphics at the front are favoured.
void CLVSnapList::buildSnapList(SnapElementList &list, const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                const Rect &bounds, bool snapEnds, bool snapGuidelines, bool movingList)
{
    // The clock starts anew for each list, so the scene and the moving graphics each have the full
    // budget.
    buildClock_.start();
    const double budgetMs = kBuildBudgetSeconds * 1000;
    const auto outOfTime = [this, budgetMs] { return double(buildClock_.elapsed()) >= budgetMs; };
    const double minimum = std::max(kMinimumLineLength, kMinimumLineKnobs * halfHandle());
    // Each graphic's snapping bounds once, for the crossings' pairing below.
    snappingBounds_.clear();
    // Filled in step with graphics, so that index g means the same graphic in both. It stays empty
    // without snapEnds, and the loop below leaves each graphic before reading it in that case.
    if (snapEnds) {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            snappingBounds_.push_back(snappingBoundsOf(*graphic));
    }
    for (std::size_t g = 0; g < graphics.size() && !list.full() && !outOfTime(); ++g) {
        CLVGraphic &graphic = *graphics[g];
        // Different switches apply to the two sides: one hides a graphic's lines while it moves,
        // the other while it stays and others are dragged past it.
        const bool cloakedLines = movingList ? graphic.cloakGuidelines() : graphic.guidelinesGraphicCLoak();
        if (snapGuidelines && !cloakedLines) {
            const bool guideLine = graphic.graphicClass().hasKindFact(KindFact::GuideLine);
            const Index count = snappingLineCountOf(graphic);
            for (Index i = 0; i < count && list.lines.size() < list.NLines; ++i) {
                if (i > kClockCheckEvery && i % kClockCheckEvery == 0 && outOfTime())
                    break;
                Point a;
                Point b;
                snappingLineOf(graphic, i, &a, &b);
                // A line normally needs an end inside the visible area. A guide line is exempt, as
                // it can cross the view with both ends outside, but it too must exceed the minimum
                // length.
                if ((guideLine || contains(bounds, a) || contains(bounds, b)) && distanceBetweenPoints(a, b) > minimum)
                    list.addLine(a, b);
            }
        }
        // Leaving here skips the graphic's points and also the search for crossings that starts
        // from it; its lines have already been collected.
        if (!snapEnds || graphic.verticesGraphicCloak())
            continue;
        const Index count = snappingPointCountOf(graphic);
        for (Index i = 0; i < count && list.points.size() < list.NPoints; ++i) {
            if (i > kClockCheckEvery && i % kClockCheckEvery == 0 && outOfTime())
                break;
            const Point p = snappingPointOf(graphic, i);
            if (contains(bounds, p))
                list.addPoint(p);
        }
        const std::optional<BezierPath> path = bezPathForSnapping(graphic);
        if (!path)
            continue;
        // The bounds are compared before the other path is built, so pairs that cannot touch cost
        // no more than a rectangle test.
        const Rect &own = snappingBounds_[g];
        // Starting after g handles each pair once; a full pass would add the same crossings twice
        // and use up the capacity.
        for (std::size_t h = g + 1; h < graphics.size() && list.points.size() < list.NPoints; ++h) {
            if (!rectsIntersect(snappingBounds_[h], own))
                continue;
            // Intersecting two paths can be slow, so the clock is read before each pair that
            // overlaps instead of at intervals.
            if (outOfTime())
                break;
            CLVGraphic &later = *graphics[h];
            const std::optional<BezierPath> other = bezPathForSnapping(later);
            if (!other)
                continue;
            // The collection is shared by all pairs. Without clearing it, the crossings of earlier
            // pairs would be added again.
            crossings_.clearIntersections();
            intersect(*path, *other, bounds, crossings_, kIntersectionPrecision);
            for (Index k = 0; k < crossings_.intersectionCount(); ++k) {
                const Point p = crossings_.intersectionWithIndex(k);
                if (contains(bounds, p))
                    list.addPoint(p);
            }
        }
    }
}

// --- point snap ---------------------------------------------------------------------------------

std::size_t CLVSnapList::pointSnapWithVector(Point *vector, double snapRadius, double matchRadius)
{
    // Takes the proposed drag vector and, if some moving point lands within snapRadius of a scene
    // point, replaces it with the one that makes the closest pair coincide. Example: moving point
    // (10,10), vector (5,0), scene point (17,11), radius 4: the point lands at (15,10), 2.24 away,
    // and the vector becomes (7,1). The return value is the number of pairs to mark; with 0 found
    // the vector is untouched.
    pointsPathValid_ = false;
    nPointSnapStats_ = 0;
    if (!vector || sceneSnapList_.points.empty())
        return 0;
    const Point v = *vector;
    for (std::size_t m = 0; m < movingSnapList_.points.size() && nPointSnapStats_ < kPointStats; ++m) {
        const Point moved = plus(movingSnapList_.points[m], v);
        // The sorted order narrows the search to a strip in x. The test on y then discards most of
        // the strip before a square root is taken.
        pointsNear(sceneSnapList_, sceneByX_, true, moved.x, snapRadius, nearX_);
        for (const std::size_t si : nearX_) {
            if (nPointSnapStats_ >= kPointStats)
                break;
            const Point scene = sceneSnapList_.points[si];
            if (!(std::fabs(moved.y - scene.y) < snapRadius))
                continue;
            const double d = distanceBetweenPoints(moved, scene);
            if (d < snapRadius)
                pointSnapStats_[nPointSnapStats_++] = {m, scene, d};
        }
    }
    if (nPointSnapStats_ == 0)
        return 0;
    // The strict comparison keeps the earliest pair on equal distances, so the result does not
    // flicker between equal candidates while the lists stay the same.
    std::size_t best = 0;
    for (std::size_t i = 1; i < nPointSnapStats_; ++i) {
        if (pointSnapStats_[i].distance < pointSnapStats_[best].distance)
            best = i;
    }
    const PointSnapStat chosen = pointSnapStats_[best];
    *vector = minus(chosen.scenePoint, movingSnapList_.points[chosen.movingIndex]);
    // The distances were measured with the proposed vector. Measured again with the corrected one,
    // they show which other pairs now coincide as well, and those get a mark too.
    if (nPointSnapStats_ > 1) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < nPointSnapStats_; ++i) {
            PointSnapStat stat = pointSnapStats_[i];
            stat.distance = distanceBetweenPoints(plus(movingSnapList_.points[stat.movingIndex], *vector), stat.scenePoint);
            // Compacting in place is sound because kept never runs ahead of i, so an entry is read
            // before its slot can be overwritten.
            if (stat.distance < matchRadius)
                pointSnapStats_[kept++] = stat;
        }
        nPointSnapStats_ = kept;
    } else {
        // Set to an exact zero because buildPointsPath compares with 0 to choose between the oval
        // and the square.
        pointSnapStats_[0].distance = 0;
    }
    return nPointSnapStats_;
}

// --- guide snaps --------------------------------------------------------------------------------

void CLVSnapList::resetGuides()
{
    // Blanks the used slots as well as the count, and marks the path stale so that the old guides
    // are not drawn again.
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i)
        guideSnapStats_[i] = GuideSnapStat{};
    nGuideSnapStats_ = 0;
    guidesPathValid_ = false;
}

bool CLVSnapList::addGuide(const GuideSnapStat &stat)
{
    // A full store refuses the guide. The searches then give up the inner loop, and the best is
    // chosen from those already stored.
    if (nGuideSnapStats_ >= kGuideStats)
        return false;
    guideSnapStats_[nGuideSnapStats_++] = stat;
    return true;
}

// The guide needing the smallest correction, the earliest one on a tie. The store must not be
// empty: with no guides it would still answer 0, so callers test the count first.
std::size_t CLVSnapList::bestGuide() const
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < nGuideSnapStats_; ++i) {
        if (guideSnapStats_[i].delta < guideSnapStats_[best].delta)
            best = i;
    }
    return best;
}

// Decides whether a second guide runs in a direction different enough from the best one that both
// can be met at once. Two nearly parallel guides would cross far away or not at all. Slopes are
// read for guides with neither alignment flag, so what an aligned guide stores as its slope does
// not matter here.
bool CLVSnapList::qualifiesAsSecond(const GuideSnapStat &best, const GuideSnapStat &other) const
{
    const bool bestSloped = !best.xAligned && !best.yAligned;
    const bool otherSloped = !other.xAligned && !other.yAligned;
    // yAligned means a level guide, so a sloped partner must be steeper than 0.25, about 14
    // degrees from level.
    if (best.yAligned)
        return other.xAligned || (otherSloped && std::fabs(other.slope) > 0.25);
    // The mirror case for an upright guide: a slope under 4 keeps the partner about 14 degrees or
    // more away from upright.
    if (best.xAligned)
        return other.yAligned || (otherSloped && std::fabs(other.slope) < 4);
    if (!bestSloped)
        return false;
    const double s = std::fabs(best.slope);
    if (other.xAligned)
        return s < 4;
    if (other.yAligned)
        return s > 0.25;
    // Two sloped guides must be roughly square to each other, judged by the size of their slopes.
    // 2 and -0.5 pass: the sizes differ by 1.5 and the product has size 1. 2 and 3 fail, as the
    // product 6 is far from 1.
    return std::fabs(s - std::fabs(other.slope)) > 0.2 && std::fabs(std::fabs(best.slope * other.slope) - 1) <= 0.5;
}

// The closest guide that can be combined with the best one, or -1 when there is none, which is why
// the result is signed.
std::ptrdiff_t CLVSnapList::secondGuide(std::size_t best) const
{
    std::ptrdiff_t second = -1;
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        if (i == best || !qualifiesAsSecond(guideSnapStats_[best], guideSnapStats_[i]))
            continue;
        if (second < 0 || guideSnapStats_[i].delta < guideSnapStats_[std::size_t(second)].delta)
            second = std::ptrdiff_t(i);
    }
    return second;
}

// How far a guide is from being met once the vector v is applied, 0 being an exact fit.
// filterGuides uses it to drop guides that were near the proposed position but not the corrected
// one. The kind decides whether movingIndex and sceneIndex refer to points or to lines, so the two
// must be set together.
double CLVSnapList::residual(const GuideSnapStat &stat, Point v) const
{
    switch (GuideKind(stat.kind)) {
    case GuideKind::LineOnLine: {
        const SnapElementList::Line &m = movingSnapList_.lines[stat.movingIndex];
        const SnapElementList::Line &s = sceneSnapList_.lines[stat.sceneIndex];
        if (stat.xAligned)
            return std::fabs(s.a.x - (m.a.x + v.x));
        if (stat.yAligned)
            return std::fabs(s.a.y - (m.a.y + v.y));
        // The smaller of the two end distances counts, in the same way as delta is formed for
        // sloped lines in guideSnapWithVector.
        return std::min(distanceFromPointToLine(s.a, plus(m.a, v), plus(m.b, v)),
                        distanceFromPointToLine(s.b, plus(m.a, v), plus(m.b, v)));
    }
    case GuideKind::PointOnLine: {
        const Point p = plus(movingSnapList_.points[stat.movingIndex], v);
        const SnapElementList::Line &s = sceneSnapList_.lines[stat.sceneIndex];
        if (stat.xAligned)
            return std::fabs(p.x - s.a.x);
        if (stat.yAligned)
            return std::fabs(p.y - s.a.y);
        return distanceFromPointToLine(p, s.a, s.b);
    }
    case GuideKind::LineThroughPoint: {
        const SnapElementList::Line &m = movingSnapList_.lines[stat.movingIndex];
        const Point q = sceneSnapList_.points[stat.sceneIndex];
        if (stat.xAligned)
            return std::fabs(q.x - (m.a.x + v.x));
        if (stat.yAligned)
            return std::fabs(q.y - (m.a.y + v.y));
        return distanceFromPointToLine(q, plus(m.a, v), plus(m.b, v));
    }
    case GuideKind::PointOnPoint: {
        const Point p = plus(movingSnapList_.points[stat.movingIndex], v);
        const Point q = sceneSnapList_.points[stat.sceneIndex];
        return stat.xAligned ? std::fabs(p.x - q.x) : std::fabs(p.y - q.y);
    }
    }
    return kAxisSlope;
}

// Works out the segment to draw for a guide, stretched over all the points involved, and the place
// of its slider. It needs the final vector, since the moving points are drawn where they end up.
void CLVSnapList::fillGuideSegment(GuideSnapStat &stat, Point v) const
{
    switch (GuideKind(stat.kind)) {
    case GuideKind::LineOnLine: {
        const SnapElementList::Line &m = movingSnapList_.lines[stat.movingIndex];
        const SnapElementList::Line &s = sceneSnapList_.lines[stat.sceneIndex];
        // On one common line the longest segment spans everything: pieces from y = 0 to 20 and
        // from 50 to 70 give one guide from 0 to 70. No marker is set, as buildGuidesPath draws no
        // slider for this kind.
        longestSegment({plus(m.a, v), plus(m.b, v), s.a, s.b}, &stat.guideStart, &stat.guideEnd);
        break;
    }
    case GuideKind::PointOnLine: {
        const Point p = plus(movingSnapList_.points[stat.movingIndex], v);
        const SnapElementList::Line &s = sceneSnapList_.lines[stat.sceneIndex];
        longestSegment({p, s.a, s.b}, &stat.guideStart, &stat.guideEnd);
        // The slider sits on the point that meets the line: here the moved point, for
        // LineThroughPoint the scene point.
        stat.markerPoint = p;
        break;
    }
    case GuideKind::LineThroughPoint: {
        const SnapElementList::Line &m = movingSnapList_.lines[stat.movingIndex];
        const Point q = sceneSnapList_.points[stat.sceneIndex];
        longestSegment({q, plus(m.a, v), plus(m.b, v)}, &stat.guideStart, &stat.guideEnd);
        stat.markerPoint = q;
        break;
    }
    case GuideKind::PointOnPoint:
        stat.guideStart = plus(movingSnapList_.points[stat.movingIndex], v);
        stat.guideEnd = sceneSnapList_.points[stat.sceneIndex];
        stat.markerPoint = stat.guideEnd;
        break;
    }
}

// Reduces the store to the guides that hold under the final vector v and fills in their segments.
// Indexes into the store, best and second included, are no longer valid afterwards.
void CLVSnapList::filterGuides(std::size_t best, std::ptrdiff_t second, Point v, double matchRadius)
{
    // A lone guide is the one the vector was computed from, so it is kept without a test.
    if (nGuideSnapStats_ == 1) {
        fillGuideSegment(guideSnapStats_[0], v);
        return;
    }
    // Copies, not references: the loop compacts the store in place and may overwrite the slots of
    // the best and second guides while later ones are still compared with them.
    const GuideSnapStat bestStat = guideSnapStats_[best];
    const bool pointOnPoint = GuideKind(bestStat.kind) == GuideKind::PointOnPoint;
    const std::optional<GuideSnapStat> secondStat =
        second >= 0 ? std::optional<GuideSnapStat>(guideSnapStats_[std::size_t(second)]) : std::nullopt;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        GuideSnapStat stat = guideSnapStats_[i];
        bool keep = false;
        if (pointOnPoint) {
            const Point q = sceneSnapList_.points[stat.sceneIndex];
            const bool sameAxis = stat.xAligned == bestStat.xAligned;
            // A guide on the best guide's axis is compared with the best, one on the other axis
            // with the second. Without a second guide that axis was not corrected, so its guides
            // are dropped.
            const GuideSnapStat *against = sameAxis ? &bestStat : (secondStat ? &*secondStat : nullptr);
            if (against) {
                // The scene points must share the coordinate, within matchRadius, so that the
                // guides kept lie on the same drawn line.
                const Point r = sceneSnapList_.points[against->sceneIndex];
                keep = (stat.xAligned ? std::fabs(q.x - r.x) : std::fabs(q.y - r.y)) < matchRadius
                       && residual(stat, v) < matchRadius;
            }
        } else {
            // Other kinds stay if they run the same way as the best guide or could have served as
            // its second, and if the final vector really meets them.
            const bool sameClass = (stat.xAligned && bestStat.xAligned) || (stat.yAligned && bestStat.yAligned)
                                   || (!stat.xAligned && !stat.yAligned && !bestStat.xAligned && !bestStat.yAligned
                                       && std::fabs(stat.slope - bestStat.slope) < kSameLine);
            keep = (sameClass || qualifiesAsSecond(bestStat, stat)) && residual(stat, v) < matchRadius;
        }
        if (keep) {
            fillGuideSegment(stat, v);
            guideSnapStats_[kept++] = stat;
        }
    }
    // Slots behind the new count are blanked so that no old segment or index remains there.
    for (std::size_t i = kept; i < nGuideSnapStats_; ++i)
        guideSnapStats_[i] = GuideSnapStat{};
    nGuideSnapStats_ = kept;
}

// Lines up moving lines with scene lines of the same direction. It collects the pairs within
// snapRadius, tries to satisfy the best and a second one together, otherwise the best alone, and
// then filters the rest. On a return of 0 the guide store is empty, the state the point and line
// searches below need when they run next.
std::size_t CLVSnapList::guideSnapWithVector(Point *vector, double snapRadius, double matchRadius)
{
    resetGuides();
    if (!vector || movingSnapList_.lines.empty() || sceneSnapList_.lines.empty())
        return 0;
    const Point v = *vector;
    for (std::size_t mi = 0; mi < movingSnapList_.lines.size(); ++mi) {
        const SnapElementList::Line &m0 = movingSnapList_.lines[mi];
        if (!(lineLength(m0) > kShortLine))
            continue;
        const Point ma = plus(m0.a, v);
        const Point mb = plus(m0.b, v);
        // matchRadius is the tolerance for calling a line upright or level. A line shorter than it
        // both ways counts as upright, since that test comes first.
        const bool vertical = std::fabs(ma.x - mb.x) < matchRadius;
        const bool horizontal = !vertical && std::fabs(ma.y - mb.y) < matchRadius;
        const DistanceFromLine fromMoving(ma, mb);
        // An upright or level line only lines up with scene lines whose first end is within
        // reach across (or down); a slanted one looks at them all.
        const std::vector<std::size_t> *candidates = nullptr;
        if (vertical || horizontal) {
            linesNear(sceneSnapList_, vertical ? sceneLinesByX_ : sceneLinesByY_, vertical, vertical ? ma.x : ma.y, snapRadius,
                      nearX_);
            candidates = &nearX_;
        }
        // Without candidates, k is itself the index of the scene line; with them it is a position
        // in the candidate list.
        const std::size_t count = candidates ? candidates->size() : sceneSnapList_.lines.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t si = candidates ? (*candidates)[k] : k;
            const SnapElementList::Line &s = sceneSnapList_.lines[si];
            GuideSnapStat stat;
            stat.movingIndex = mi;
            stat.sceneIndex = si;
            stat.kind = int(GuideKind::LineOnLine);
            if (vertical) {
                if (!(std::fabs(s.a.x - s.b.x) < matchRadius))
                    continue;
                stat.delta = std::fabs(s.a.x - ma.x);
                stat.xAligned = true;
            } else if (horizontal) {
                if (!(std::fabs(s.a.y - s.b.y) < matchRadius))
                    continue;
                stat.delta = std::fabs(s.a.y - ma.y);
                stat.yAligned = true;
                stat.slope = 0;
            } else {
                const double d1 = fromMoving(s.a);
                const double d2 = fromMoving(s.b);
                // Both scene ends must be near the moving line and at nearly equal distance, which
                // means almost parallel. With distances 3 and 3.2 and a matchRadius of 0.5 the
                // pair passes with a delta of 3; with 3 and 4 it fails.
                if (!(d1 < snapRadius && d2 < snapRadius && std::fabs(d1 - d2) < matchRadius))
                    continue;
                stat.delta = std::min(d1, d2);
                stat.slope = slopeOf(ma, mb);
            }
            // Needed for the aligned cases, since linesNear returns lines from a slightly wider
            // window than snapRadius.
            if (!(stat.delta < snapRadius))
                continue;
            if (!addGuide(stat))
                break;
        }
    }
    if (nGuideSnapStats_ == 0)
        return 0;
    const std::size_t best = bestGuide();
    const std::ptrdiff_t second = secondGuide(best);
    const GuideSnapStat &b = guideSnapStats_[best];
    const SnapElementList::Line &bm = movingSnapList_.lines[b.movingIndex];
    const SnapElementList::Line &bs = sceneSnapList_.lines[b.sceneIndex];
    const Point start = plus(bm.a, v);
    bool solved = false;
    if (second >= 0) {
        const SnapElementList::Line &ss = sceneSnapList_.lines[guideSnapStats_[std::size_t(second)].sceneIndex];
        // With two guides the first end of the best moving line goes to the crossing of both scene
        // lines. Scene lines x = 100 and y = 50 with that end at (98,51) give (100,50), a shift of
        // about 2.24. A crossing beyond snapRadius would make the drag jump, so it is refused.
        if (const std::optional<Point> x = crossing(bs.a, bs.b, ss.a, ss.b); x && distanceBetweenPoints(*x, start) < snapRadius) {
            *vector = minus(*x, bm.a);
            solved = true;
        }
    }
    if (!solved) {
        // With one guide the end moves square to the scene line, so the position along the line
        // stays as dragged.
        const Point foot = footOn(start, bs.a, bs.b);
        // The foot can be farther off than delta suggests, because delta was measured from the
        // ends of the scene line to the moving one and the two need not be exactly parallel. In
        // that case the snap is given up and the vector stays as it came.
        if (!(distanceBetweenPoints(foot, start) < snapRadius)) {
            resetGuides();
            return 0;
        }
        *vector = minus(foot, bm.a);
    }
    // Comes after the vector is final, as the filter judges and draws the guides by it.
    filterGuides(best, second, *vector, matchRadius);
    return nGuideSnapStats_;
}

// Places moving points on scene lines. New guides are added behind those already in the store, and
// the best one's indexes are read as a point and a line, so the store must hold no guides of
// another kind on entry; guideSnapWithVector leaves it empty when it returns 0.
std::size_t CLVSnapList::snapMovingPointsAgainstSceneGuidesWithVector(Point *vector, double snapRadius, double matchRadius)
{
    guidesPathValid_ = false;
    if (!vector || movingSnapList_.points.empty() || sceneSnapList_.lines.empty())
        return 0;
    const Point v = *vector;
    for (std::size_t si = 0; si < sceneSnapList_.lines.size(); ++si) {
        const SnapElementList::Line &s = sceneSnapList_.lines[si];
        if (!(lineLength(s) > kShortLine))
            continue;
        const bool vertical = std::fabs(s.a.x - s.b.x) < matchRadius;
        const bool horizontal = !vertical && std::fabs(s.a.y - s.b.y) < matchRadius;
        const DistanceFromLine fromScene(s.a, s.b);
        const std::vector<std::size_t> *candidates = nullptr;
        if (vertical || horizontal) {
            // The moving points are sorted by their positions before the drag, so the drag is
            // taken off the line's coordinate instead. For a line at x = 100 and a drag of 30 the
            // search looks around 70.
            pointsNear(movingSnapList_, vertical ? movingByX_ : movingByY_, vertical, vertical ? s.a.x - v.x : s.a.y - v.y,
                       snapRadius, nearX_);
            candidates = &nearX_;
        }
        const std::size_t count = candidates ? candidates->size() : movingSnapList_.points.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t mi = candidates ? (*candidates)[k] : k;
            const Point p = plus(movingSnapList_.points[mi], v);
            GuideSnapStat stat;
            stat.movingIndex = mi;
            stat.sceneIndex = si;
            stat.kind = int(GuideKind::PointOnLine);
            stat.xAligned = vertical;
            stat.yAligned = horizontal;
            stat.slope = vertical || horizontal ? kAxisSlope : slopeOf(s.a, s.b);
            stat.delta = vertical ? std::fabs(p.x - s.a.x) : horizontal ? std::fabs(p.y - s.a.y) : fromScene(p);
            // A full store ends the work on this line; guides found so far still take part in the
            // choice.
            if (stat.delta < snapRadius && !addGuide(stat))
                break;
        }
    }
    if (nGuideSnapStats_ == 0)
        return 0;
    const std::size_t best = bestGuide();
    const std::ptrdiff_t second = secondGuide(best);
    const GuideSnapStat &b = guideSnapStats_[best];
    const Point p0 = movingSnapList_.points[b.movingIndex];
    const Point p = plus(p0, v);
    const SnapElementList::Line &bs = sceneSnapList_.lines[b.sceneIndex];
    bool solved = false;
    if (second >= 0) {
        const SnapElementList::Line &ss = sceneSnapList_.lines[guideSnapStats_[std::size_t(second)].sceneIndex];
        // The point goes to the crossing of both scene lines if that lies within snapRadius of
        // where it was dragged; otherwise it drops onto the best line alone.
        if (const std::optional<Point> x = crossing(bs.a, bs.b, ss.a, ss.b); x && distanceBetweenPoints(*x, p) < snapRadius) {
            *vector = minus(*x, p0);
            solved = true;
        }
    }
    if (!solved)
        *vector = minus(footOn(p, bs.a, bs.b), p0);
    filterGuides(best, second, *vector, matchRadius);
    return nGuideSnapStats_;
}

// The reverse case: moves the graphics so that a moving line, extended if need be, passes through
// a scene point. As in the search above, found guides join those in the store, which must not hold
// another kind on entry.
std::size_t CLVSnapList::snapMovingLinesAgainstScenePointsWithVector(Point *vector, double snapRadius, double matchRadius)
{
    guidesPathValid_ = false;
    if (!vector || movingSnapList_.lines.empty() || sceneSnapList_.points.empty())
        return 0;
    const Point v = *vector;
    for (std::size_t mi = 0; mi < movingSnapList_.lines.size(); ++mi) {
        const SnapElementList::Line &m0 = movingSnapList_.lines[mi];
        if (!(lineLength(m0) > kShortLine))
            continue;
        const Point ma = plus(m0.a, v);
        const Point mb = plus(m0.b, v);
        const bool vertical = std::fabs(ma.x - mb.x) < matchRadius;
        const bool horizontal = !vertical && std::fabs(ma.y - mb.y) < matchRadius;
        const DistanceFromLine fromMoving(ma, mb);
        const std::vector<std::size_t> *candidates = nullptr;
        if (vertical || horizontal) {
            // Scene points do not move with the drag, so the search uses the line's dragged
            // position directly.
            pointsNear(sceneSnapList_, vertical ? sceneByX_ : sceneByY_, vertical, vertical ? ma.x : ma.y, snapRadius, nearX_);
            candidates = &nearX_;
        }
        const std::size_t count = candidates ? candidates->size() : sceneSnapList_.points.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t si = candidates ? (*candidates)[k] : k;
            const Point q = sceneSnapList_.points[si];
            GuideSnapStat stat;
            stat.movingIndex = mi;
            stat.sceneIndex = si;
            stat.kind = int(GuideKind::LineThroughPoint);
            stat.xAligned = vertical;
            stat.yAligned = horizontal;
            stat.slope = vertical || horizontal ? kAxisSlope : slopeOf(ma, mb);
            stat.delta = vertical ? std::fabs(q.x - ma.x) : horizontal ? std::fabs(q.y - ma.y) : fromMoving(q);
            if (stat.delta < snapRadius && !addGuide(stat))
                break;
        }
    }
    if (nGuideSnapStats_ == 0)
        return 0;
    const std::size_t best = bestGuide();
    const std::ptrdiff_t second = secondGuide(best);
    const GuideSnapStat &b = guideSnapStats_[best];
    const SnapElementList::Line &bm = movingSnapList_.lines[b.movingIndex];
    const Point bq = sceneSnapList_.points[b.sceneIndex];
    const Point ba = plus(bm.a, v);
    const Point bb = plus(bm.b, v);
    bool solved = false;
    if (second >= 0) {
        const GuideSnapStat &s = guideSnapStats_[std::size_t(second)];
        const SnapElementList::Line &sm = movingSnapList_.lines[s.movingIndex];
        const Point sq = sceneSnapList_.points[s.sceneIndex];
        const Point sa = plus(sm.a, v);
        const Point sb = plus(sm.b, v);
        // Two lines are to pass through two points at once. Where they cross now is compared with
        // where lines of the same directions through the two points would cross, and the
        // difference is the extra shift. Upright line x = 10 with point (12,0) and level line y =
        // 20 with point (0,21): the crossing goes from (10,20) to (12,21), a shift of (2,1).
        const std::optional<Point> moved = crossing(ba, bb, sa, sb);
        const std::optional<Point> target = crossing(bq, plus(bq, minus(bb, ba)), sq, plus(sq, minus(sb, sa)));
        if (moved && target && distanceBetweenPoints(*moved, *target) < snapRadius) {
            *vector = plus(v, minus(*target, *moved));
            solved = true;
        }
    }
    // With one guide the line moves by the shortest way, from the foot of the scene point on the
    // line to the point itself.
    if (!solved)
        *vector = plus(v, minus(bq, footOn(bq, ba, bb)));
    filterGuides(best, second, *vector, matchRadius);
    return nGuideSnapStats_;
}

// Aligns moving points with scene points straight above, below or beside them, correcting x and y
// separately. The store must be free of other kinds of guide on entry, since all indexes are read
// as points here.
std::size_t CLVSnapList::snapPointsHorizontalVerticalWithVector(Point *vector, double snapRadius, double matchRadius)
{
    guidesPathValid_ = false;
    if (!vector || movingSnapList_.points.empty() || sceneSnapList_.points.empty())
        return 0;
    const Point v = *vector;
    for (std::size_t mi = 0; mi < movingSnapList_.points.size() && nGuideSnapStats_ < kGuideStats; ++mi) {
        const Point p = plus(movingSnapList_.points[mi], v);
        pointsNear(sceneSnapList_, sceneByX_, true, p.x, snapRadius, nearX_);
        pointsNear(sceneSnapList_, sceneByY_, false, p.y, snapRadius, nearY_);
        nearBoth_.clear();
        // set_union needs both inputs sorted, which pointsNear ensures, and lists a scene point
        // near in both directions once.
        std::set_union(nearX_.begin(), nearX_.end(), nearY_.begin(), nearY_.end(), std::back_inserter(nearBoth_));
        for (const std::size_t si : nearBoth_) {
            const Point q = sceneSnapList_.points[si];
            GuideSnapStat stat;
            stat.movingIndex = mi;
            stat.sceneIndex = si;
            stat.kind = int(GuideKind::PointOnPoint);
            // x is tested first, so a scene point close in both directions is recorded as an x
            // alignment and gives a single guide.
            if (std::fabs(p.x - q.x) < snapRadius) {
                stat.xAligned = true;
                stat.delta = std::fabs(p.x - q.x);
            } else if (std::fabs(p.y - q.y) < snapRadius) {
                stat.yAligned = true;
                stat.slope = 0;
                stat.delta = std::fabs(p.y - q.y);
            } else {
                continue;
            }
            if (!addGuide(stat))
                break;
        }
    }
    if (nGuideSnapStats_ == 0)
        return 0;
    const std::size_t best = bestGuide();
    const std::ptrdiff_t second = secondGuide(best);
    // Starts from the dragged position, so an axis without a guide keeps its value.
    Point corrected = v;
    const auto align = [&](const GuideSnapStat &stat) {
        const Point p0 = movingSnapList_.points[stat.movingIndex];
        const Point q = sceneSnapList_.points[stat.sceneIndex];
        if (stat.xAligned)
            corrected.x = q.x - p0.x;
        else
            corrected.y = q.y - p0.y;
    };
    // A second guide is on the other axis, as qualifiesAsSecond demands, so the two calls set
    // different coordinates and neither undoes the other.
    if (second >= 0)
        align(guideSnapStats_[std::size_t(second)]);
    align(guideSnapStats_[best]);
    *vector = corrected;
    filterGuides(best, second, *vector, matchRadius);
    return nGuideSnapStats_;
}

// --- drawing snap -------------------------------------------------------------------------------

bool CLVSnapList::drawingSnapWithVector(Point *vector, double snapRadius, const Rect &pageBounds,
                                        const Rect &fullDrawingBounds, CLVSnapDrawing *snapDrawing)
{
    // Cleared before any early return, so that a marker from the previous step does not survive a
    // step without a snap.
    if (snapDrawing)
        snapDrawing->setSnapFound(0);
    if (!vector)
        return false;
    // The page pulls over a shorter distance than the graphics: with a snapRadius of 10 it reaches
    // 8.
    const double r = kDrawingSnapShare * snapRadius;
    const Rect &start = keyMovingGraphicBounds_;
    // Worked out afresh at each call, because a successful try changes the vector and later tests
    // must see the moved rectangle.
    const auto key = [&] { return rectOffset(start, vector->x, vector->y); };
    const Rect &page = pageBounds;
    std::uint32_t found = 0;
    // Shifts the vector by the whole gap and records which page line was met. With the page centre
    // at 300, the key centre at 296 and r = 8, x grows by 4.
    const auto tryX = [&](double at, double to, std::uint32_t flag) {
        if (std::fabs(at - to) < r) {
            vector->x += to - at;
            found |= flag;
            return true;
        }
        return false;
    };
    const auto tryY = [&](double at, double to, std::uint32_t flag) {
        if (std::fabs(at - to) < r) {
            vector->y += to - at;
            found |= flag;
            return true;
        }
        return false;
    };
    const double pageMidX = page.center().x;
    const double pageMidY = page.center().y;
    // The order sets the priority on each axis: centre on page centre, then an edge on the page
    // centre, then the near edge on the near page edge, then the far ones. Once an axis has
    // snapped, the later tries for it are skipped, since another would pull it off again. x and y
    // are independent and can both snap.
    bool xSnapped = tryX(key().center().x, pageMidX, kDrawingSnapCenterX);
    bool ySnapped = tryY(key().center().y, pageMidY, kDrawingSnapCenterY);
    // The || stops at the first edge that fits, so the vector is shifted once at most here.
    if (!xSnapped)
        xSnapped = tryX(key().minX(), pageMidX, kDrawingSnapCenterX) || tryX(key().maxX(), pageMidX, kDrawingSnapCenterX);
    if (!ySnapped)
        ySnapped = tryY(key().minY(), pageMidY, kDrawingSnapCenterY) || tryY(key().maxY(), pageMidY, kDrawingSnapCenterY);
    if (!xSnapped)
        xSnapped = tryX(key().minX(), page.minX(), kDrawingSnapMinX);
    if (!ySnapped)
        ySnapped = tryY(key().minY(), page.minY(), kDrawingSnapMinY);
    // Asks the flags, not xSnapped, which the try just above may have left false; a centre or
    // near-edge match rules out the far edge.
    if (!(found & (kDrawingSnapCenterX | kDrawingSnapMinX)))
        tryX(key().maxX(), page.maxX(), kDrawingSnapMaxX);
    if (!(found & (kDrawingSnapCenterY | kDrawingSnapMinY)))
        tryY(key().maxY(), page.maxY(), kDrawingSnapMaxY);
    if (!found)
        return false;
    snapSnap(true);
    if (snapDrawing) {
        snapDrawing->addSnapFound(found);
        snapDrawing->setDrawingReferenceRect(pageBounds, fullDrawingBounds);
        snapDrawing->snapSnap(true);
    }
    return true;
}

// --- drawing ------------------------------------------------------------------------------------

void CLVSnapList::removeColinears()
{
    // Joins guides lying on the same line into one, so that overlapping dashes do not blur each
    // other. It needs the segments from fillGuideSegment and lowers nGuideSnapStats_, so the count
    // after drawing can be smaller than the number a snap method returned.
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        GuideSnapStat &first = guideSnapStats_[i];
        const double length = distanceBetweenPoints(first.guideStart, first.guideEnd);
        if (!(length > kShortLine))
            continue;
        std::size_t j = i + 1;
        while (j < nGuideSnapStats_) {
            const GuideSnapStat &later = guideSnapStats_[j];
            const bool sloped = !first.xAligned && !first.yAligned && !later.xAligned && !later.yAligned;
            // Level guides are compared by y and upright ones by x; sloped ones need equal slopes
            // and a start that lies on the first line, since parallel guides can run side by side.
            const bool sameLine =
                (first.yAligned && later.yAligned && std::fabs(first.guideStart.y - later.guideStart.y) < kSameLine)
                || (first.xAligned && later.xAligned && std::fabs(first.guideStart.x - later.guideStart.x) < kSameLine)
                || (sloped && std::fabs(first.slope - later.slope) < kSameLine
                    && distanceFromPointToLine(later.guideStart, first.guideStart, first.guideEnd) < kSameLine
                    && distanceFromPointToLine(later.guideStart, first.guideStart, first.guideEnd) < kSameLine * length);
            if (!sameLine) {
                ++j;
                continue;
            }
            Point s;
            Point e;
            // The first guide takes over the full extent of both, so the later one can go without
            // losing any of the drawn line.
            longestSegment({first.guideStart, first.guideEnd, later.guideStart, later.guideEnd}, &s, &e);
            first.guideStart = s;
            first.guideEnd = e;
            // Closes the gap by moving the rest down one slot. j stays put afterwards, because the
            // next guide to compare has just moved into it.
            for (std::size_t k = j; k + 1 < nGuideSnapStats_; ++k)
                guideSnapStats_[k] = guideSnapStats_[k + 1];
            --nGuideSnapStats_;
            guideSnapStats_[nGuideSnapStats_] = GuideSnapStat{};
        }
    }
}

void CLVSnapList::buildPointsPath()
{
    pointsPath_.removeAllPoints();
    const double half = kPointMarkShare * halfHandle();
    for (std::size_t i = 0; i < nPointSnapStats_; ++i) {
        const Point at = pointSnapStats_[i].scenePoint;
        const Rect box{{at.x - half, at.y - half}, {2 * half, 2 * half}};
        // An oval marks a pair that coincides exactly, a square one that is within matchRadius.
        // With a half handle of 4 the box is 7.2 wide.
        if (pointSnapStats_[i].distance == 0)
            pointsPath_.appendOval(box);
        else
            pointsPath_.appendRect(box);
    }
    pointsPath_.setLineWidth(kGuideStrokeWidth);
    pointsPathValid_ = true;
}

void CLVSnapList::buildGuidesPath()
{
    guidesPath_.removeAllPoints();
    sliderPath_.removeAllPoints();
    // Done before any segment is added, since it changes both the segments and their number.
    if (nGuideSnapStats_ > 1)
        removeColinears();
    const double s = halfHandle();
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        const GuideSnapStat &stat = guideSnapStats_[i];
        guidesPath_.moveTo(stat.guideStart);
        guidesPath_.lineTo(stat.guideEnd);
        if (stat.kind == int(GuideKind::LineOnLine))
            continue;
        const double length = distanceBetweenPoints(stat.guideStart, stat.guideEnd);
        // The unit direction of the guide. If both ends coincide there is nothing to divide by, so
        // the slider is laid level.
        const Point along = length > kShortLine ? Point{(stat.guideEnd.x - stat.guideStart.x) / length,
                                                        (stat.guideEnd.y - stat.guideStart.y) / length}
                                                  : Point{1, 0};
        const Point across{-along.y, along.x};
        const Point m = stat.markerPoint;
        const double l = kSliderHalfLength * s;
        const double w = kSliderHalfWidth * s;
        // A diamond round the marker point, long along the guide and narrower across it: with a
        // half handle of 4 it is 24 long and 14.4 wide.
        sliderPath_.moveTo({m.x + along.x * l, m.y + along.y * l});
        sliderPath_.lineTo({m.x + across.x * w, m.y + across.y * w});
        sliderPath_.lineTo({m.x - along.x * l, m.y - along.y * l});
        sliderPath_.lineTo({m.x - across.x * w, m.y - across.y * w});
        sliderPath_.closePath();
    }
    guidesPath_.setLineWidth(moveGuideStrokeWidth());
    guidesPath_.setLineDash({5, 2}, 0);
    sliderPath_.setLineWidth(moveGuideStrokeWidth());
    guidesPathValid_ = true;
}

// Point marks take precedence: while the point store holds anything, the guides are not drawn.
// Paths are built here if the last search marked them stale.
void CLVSnapList::drawSnap()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !showSnap())
        return;
    context->saveGraphicsState();
    if (nPointSnapStats_ > 0) {
        if (!pointsPathValid_)
            buildPointsPath();
        context->setStrokeColor(documentServicesOf(document_).theme.namedColor(u"CLV_Snap_Point").value_or(kPointFallback));
        context->strokePath(pointsPath_);
    } else if (nGuideSnapStats_ > 0) {
        if (!guidesPathValid_)
            buildGuidesPath();
        const GraphicsColor guides = documentServicesOf(document_).theme.namedColor(u"CLV_Snap_Guides").value_or(kGuidesFallback);
        context->setStrokeColor(guides);
        context->strokePath(guidesPath_);
        // The path is empty when all guides are line on line. The fill comes after the stroke and
        // so covers the inner half of the outline.
        if (!sliderPath_.isEmpty()) {
            context->strokePath(sliderPath_);
            context->setFillColor(documentServicesOf(document_).theme.namedColor(u"CLV_Snap_Slider").value_or(kSliderFallback));
            context->fillPath(sliderPath_);
        }
    }
    context->restoreGraphicsState();
}

// The area the marks cover, chosen by the same precedence as in drawSnap. It builds stale paths
// itself, so it can be called before drawing, and it gives the zero rectangle when nothing has
// snapped.
Rect CLVSnapList::snapBounds()
{
    Rect bounds = kZeroRect;
    if (nPointSnapStats_ > 0) {
        if (!pointsPathValid_)
            buildPointsPath();
        // The negative inset grows the box, since half of the stroke's width lies outside the
        // path.
        if (!pointsPath_.isEmpty())
            bounds = rectUnion(bounds, rectInset(pointsPath_.bounds(), -kGuideStrokeWidth, -kGuideStrokeWidth));
    } else if (nGuideSnapStats_ > 0) {
        if (!guidesPathValid_)
            buildGuidesPath();
        const double w = moveGuideStrokeWidth();
        if (!guidesPath_.isEmpty())
            bounds = rectUnion(bounds, rectInset(guidesPath_.bounds(), -w, -w));
        if (!sliderPath_.isEmpty())
            bounds = rectUnion(bounds, rectInset(sliderPath_.bounds(), -w, -w));
    }
    return bounds;
}

} // namespace velloran
