/*
 * Holds a plane B-spline as control points, weights and knots, and turns it into cubic Bezier
 * pieces for drawing or DXF pairs for writing. To draw, loadBezierPath rescales the knots, repeats
 * the inner ones through NURBEditor until the pieces can be read off the control points, and
 * samples the curve with loadValue where that does not work. To write, forExport or
 * loadBezSegments fills a separate segment list, which exportLoadEntityLinePairs walks. The arrays
 * depend on each other: one weight per point, and order plus point count knots after a resize.
 * Drawing may therefore lengthen the arrays while the curve keeps its shape.
 */
#include "formats/dxf/entities/CLVNURB.h"

#include "formats/dxf/DXFPairArena.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace velloran {

// Estimates the length of a cubic as the mean of its chord, which is never longer than the curve,
// and its control polygon, which is never shorter. For (0,0), (0,3), (4,3), (4,0) the polygon is
// 10 and the chord 4, so the span is 7.
double dxfBezierKnotSpan(Point start, Point control1, Point control2, Point end)
{
    const double polygon = pointDistance(start, control1) + pointDistance(control1, control2) + pointDistance(control2, end);
    return (pointDistance(start, end) + polygon) / 2;
}

namespace {

// Knots this close to the value inserted count as that value.
constexpr double kNURBInsertTolerance = 0.00001;
// Knots this close count as one value when spans are isolated, renumbered or read off.
constexpr double kNURBKnotTolerance = 0.0001;
// Weights this close to the first make a curve that draws as if it had none.
constexpr double kNURBWeightTolerance = 0.001;
// Divisors and weights no larger than this are not divided by; each use has its own fallback.
constexpr double kNURBDivisorMinimum = 0.00001;

constexpr char kNURBOrderKey[] = "Order";
constexpr char kNURBNumberControlsKey[] = "NumberControls";
constexpr char kNURBControlPointsKey[] = "ControlRationalPoints";
constexpr char kNURBWeightsKey[] = "Weights";
constexpr char kNURBKnotsKey[] = "Knots";

Point blend(Point p, Point q, double a)
{
    return Point{(1 - a) * p.x + a * q.x, (1 - a) * p.y + a * q.y};
}

// The curve's points, knots and weights as a gap buffer: the elements before the cursor in
// order, those after it in reverse, so that inserting knots from left to right shifts only the
// few elements between the cursor and the insertion rather than every element after it.
class NURBEditor {
public:
    // Keeps references to the caller's vectors, which hold only the part before the cursor while
    // the editor is at work. They must outlive it and should not be read directly until finish()
    // has run. The cursor starts at the end, so nothing is moved yet.
    NURBEditor(std::vector<Point> &points, std::vector<double> &knots, std::vector<double> &weights)
        : points_(points), knots_(knots), weights_(weights)
    {
        pointsAfter_.reserve(points.size());
        knotsAfter_.reserve(knots.size());
        weightsAfter_.reserve(weights.size());
    }
    // Ending the editor's scope is enough to make the caller's vectors whole again. Running
    // finish() a second time changes nothing.
    ~NURBEditor() { finish(); }

    [[nodiscard]] std::size_t knotCount() const { return knots_.size() + knotsAfter_.size(); }
    [[nodiscard]] std::size_t pointCount() const { return points_.size() + pointsAfter_.size(); }
    [[nodiscard]] double knot(std::size_t i) const
    {
        // The part after the cursor is stored backwards: with 3 knots before it and 2 after, index
        // 3 reads knotsAfter_[1] and index 4 reads knotsAfter_[0].
        return i < knots_.size() ? knots_[i] : knotsAfter_[knotsAfter_.size() - 1 - (i - knots_.size())];
    }

    // Inserts u after knot k (the span t(k) < u <= t(k+1)) for a curve of order p: k must be
    // below the point count.
    void insert(std::size_t k, double u, std::size_t p)
    {
        // Leaves P(k) and t(k) as the last elements before the cursor, so the new point, weight
        // and knot can simply be pushed at the end.
        moveCursor(k + 1);
        // Saved before the loop, which overwrites P(k) with its blend.
        const Point last = points_[k];
        const double lastWeight = weights_[k];
        // Points from k - p + 2 to k blend with the point before; those before keep their value,
        // and those after move one place on (the pushed P(k) becomes Q(k+1)).
        const std::ptrdiff_t lowest = std::max<std::ptrdiff_t>(1, std::ptrdiff_t(k) - std::ptrdiff_t(p) + 2);
        // Runs downwards because each point blends with its predecessor's old value; going up, it
        // would read one already replaced. The knot u is pushed only after the loop, so knot()
        // still answers from the old vector. With order 4, knots 0,0,0,0,1,1,1,1 and u = 0.5, k is
        // 3 and j runs 3, 2, 1 with a = 0.5 each time: three midpoints replace P1 to P3, and the
        // old P3 is pushed as the fifth point.
        for (std::ptrdiff_t j = std::ptrdiff_t(k); j >= lowest; --j) {
            const std::size_t at = std::size_t(j);
            const double divisor = knot(at + p - 1) - knot(at);
            const double a = std::abs(divisor) > kNURBDivisorMinimum ? (u - knot(at)) / divisor : 0;
            // A factor of 1 leaves the point as it is and a factor of 0 copies the one before.
            // Taking these cases apart keeps coordinates exact where blending could add rounding.
            if (std::abs(a - 1) <= kNURBInsertTolerance)
                continue;
            if (std::abs(a) <= kNURBInsertTolerance) {
                points_[at] = points_[at - 1];
                weights_[at] = weights_[at - 1];
            } else {
                points_[at] = blend(points_[at - 1], points_[at], a);
                weights_[at] = (1 - a) * weights_[at - 1] + a * weights_[at];
            }
        }
        points_.push_back(last);
        weights_.push_back(lastWeight);
        knots_.push_back(u);
    }

    // There are more knots than points, so moving the cursor past the last point still leaves some
    // knots behind it; the loop brings those back as well.
    void finish()
    {
        moveCursor(pointCount());
        while (!knotsAfter_.empty()) {
            knots_.push_back(knotsAfter_.back());
            knotsAfter_.pop_back();
        }
    }

private:
    // Puts the cursor of the points and weights, and of the knots, after element `position`.
    void moveCursor(std::size_t position)
    {
        while (points_.size() > position) {
            pointsAfter_.push_back(points_.back());
            points_.pop_back();
            weightsAfter_.push_back(weights_.back());
            weights_.pop_back();
        }
        while (points_.size() < position && !pointsAfter_.empty()) {
            points_.push_back(pointsAfter_.back());
            pointsAfter_.pop_back();
            weights_.push_back(weightsAfter_.back());
            weightsAfter_.pop_back();
        }
        while (knots_.size() > position) {
            knotsAfter_.push_back(knots_.back());
            knots_.pop_back();
        }
        while (knots_.size() < position && !knotsAfter_.empty()) {
            knots_.push_back(knotsAfter_.back());
            knotsAfter_.pop_back();
        }
    }

    std::vector<Point> &points_;
    std::vector<double> &knots_;
    std::vector<double> &weights_;
    std::vector<Point> pointsAfter_;
    std::vector<double> knotsAfter_;
    std::vector<double> weightsAfter_;
};

} // namespace

CLVNURB::CLVNURB(std::uint64_t order, std::uint64_t numPoints)
{
    resize(order, numPoints);
}

// The export segments and the cached path records are left out, so a copy has to make its own.
CLVNURB::CLVNURB(const CLVNURB &other)
    : order_(other.order_), numPoints_(other.numPoints_), points_(other.points_), knots_(other.knots_),
      weights_(other.weights_)
{
}

// Fewer points than the order cannot form even one span, so such a request gets null instead of a
// curve.
std::unique_ptr<CLVNURB> CLVNURB::withOrder(std::uint64_t order, std::uint64_t numPoints)
{
    if (order == 0 || numPoints < order)
        return nullptr;
    return std::make_unique<CLVNURB>(order, numPoints);
}

// Segment i runs from path point i - 1 to path point i with the controls stored at i, so the
// controls at index 0 are not used. Three path points give two segments. The curve's own points
// and knots stay at the zeros from resize, since the pairs are written from the segments and the
// point count. The shortest of the three spans sets the count.
std::unique_ptr<CLVNURB> CLVNURB::forExport(std::span<const Point> pathPoints, std::span<const Point> c1Points,
                                            std::span<const Point> c2Points)
{
    const std::size_t n = std::min({pathPoints.size(), c1Points.size(), c2Points.size()});
    auto nurb = std::make_unique<CLVNURB>(3, n);
    if (n <= 1)
        return nurb;
    for (std::size_t i = 1; i < n; ++i) {
        auto segment = std::make_shared<CLVBezSegment>();
        segment->setStart(pathPoints[i - 1]);
        segment->setControl1(c1Points[i]);
        segment->setControl2(c2Points[i]);
        segment->setEnd(pathPoints[i]);
        segment->setCurved(true);
        segment->setSegValid(true);
        segment->setMoveSeg(false);
        segment->setCloseSeg(false);
        nurb->exportBSegs_.push_back(std::move(segment));
    }
    return nurb;
}

// Discards the old values, unlike setOrder and setNumPoints, which keep what still fits and fill
// the rest. All three leave order + numPoints knots.
void CLVNURB::resize(std::uint64_t order, std::uint64_t numPoints)
{
    order_ = order;
    numPoints_ = numPoints;
    points_.assign(numPoints, Point{0, 0});
    knots_.assign(order + numPoints, 0.0);
    weights_.assign(numPoints, 1.0);
}

void CLVNURB::setOrder(std::uint64_t order)
{
    order_ = order;
    knots_.resize(order_ + numPoints_, 0.0);
}

void CLVNURB::setNumPoints(std::uint64_t numPoints)
{
    numPoints_ = numPoints;
    points_.resize(numPoints, Point{0, 0});
    weights_.resize(numPoints, 1.0);
    knots_.resize(order_ + numPoints_, 0.0);
}

// An index outside the curve is ignored without a sign to the caller, here and in the two setters
// below.
void CLVNURB::setControlPoint(Point point, std::uint64_t index)
{
    if (index < numPoints_)
        points_[index] = point;
}

void CLVNURB::setWeight(double weight, std::uint64_t index)
{
    if (index < numPoints_)
        weights_[index] = weight;
}

void CLVNURB::setKnot(double knot, std::uint64_t index)
{
    if (index < knots_.size())
        knots_[index] = knot;
}

// Outside the curve the point is still written, as (0,0), so the caller does not read an unset
// value; loadKnot does the same with 0.
bool CLVNURB::loadControlPoint(Point *point, std::uint64_t index) const
{
    const bool inside = index < numPoints_;
    *point = inside ? points_[index] : Point{0, 0};
    return inside;
}

bool CLVNURB::loadKnot(double *knot, std::uint64_t index) const
{
    const bool inside = index < knots_.size();
    *knot = inside ? knots_[index] : 0;
    return inside;
}

double CLVNURB::weightAtIndex(std::uint64_t index) const
{
    return index < numPoints_ ? weights_[index] : 1.0;
}

// A point (4,6) of weight 2 gives (2,3). A weight that is negative or too near zero leaves the
// point undivided.
Point CLVNURB::weightedControlPointAtIndex(std::uint64_t index) const
{
    Point point;
    loadControlPoint(&point, index);
    const double weight = weightAtIndex(index);
    if (weight > kNURBDivisorMinimum)
        return Point{point.x / weight, point.y / weight};
    return point;
}

// Weights are compared with the first one and not with 1, because a factor common to all of them
// cancels in the division: weights of 2, 2, 2 draw the same curve as none.
bool CLVNURB::isRational() const
{
    const double weight = weights_.empty() ? 1.0 : weights_.front();
    for (const double w : weights_) {
        if (std::abs(w - weight) > kNURBWeightTolerance)
            return true;
    }
    return false;
}

// True does not have to mean that a knot was added: with order 4 and knots starting 0,0,0,0, a u
// of 0 returns at the third match with the arrays unchanged. False means that no usable span was
// found, and nothing is changed then either.
bool CLVNURB::insertKnot(double u)
{
    const std::size_t p = order_;
    const std::size_t size = knots_.size();
    std::size_t equal = 0;
    std::size_t k = size;
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (std::abs(knots_[i] - u) <= kNURBInsertTolerance) {
            ++equal;
            if (p > 1 && equal >= p - 1)
                return true;
        }
        if (knots_[i] < u && u <= knots_[i + 1]) {
            k = i;
            break;
        }
    }
    // No span holds u, or its span would blend points beyond the last.
    if (k == size || k >= numPoints_)
        return false;
    {
        // The block ends the editor before the count is raised, and its destructor puts the
        // vectors back in order.
        NURBEditor editor(points_, knots_, weights_);
        editor.insert(k, u, p);
    }
    ++numPoints_;
    return true;
}

bool CLVNURB::loadValue(Point *point, double u) const
{
    *point = Point{0, 0};
    if (knots_.empty() || numPoints_ == 0)
        return false;
    const double first = knots_.front();
    const double last = knots_.back();
    // At the first knot the search below would find no span in front of it and fail, so both ends
    // are answered with the end points themselves. The tolerance also accepts a u that rounding
    // has put just outside the range.
    if (std::abs(u - first) <= kNURBKnotTolerance) {
        *point = points_.front();
        return true;
    }
    if (std::abs(u - last) <= kNURBKnotTolerance) {
        *point = points_.back();
        return true;
    }
    // The span t(k) < u <= t(k+1).
    const auto found = std::lower_bound(knots_.begin(), knots_.end(), u);
    if (found == knots_.begin() || found == knots_.end())
        return false;
    const std::size_t k = std::size_t(found - knots_.begin()) - 1;
    if (k >= numPoints_)
        return false;
    const std::ptrdiff_t d = std::ptrdiff_t(order_) - 1;
    // Near the start of a curve whose first knot is not repeated, the window of order points
    // reaches below index 0. The clamps repeat the end element there instead of reading outside
    // the vectors.
    const auto indexAt = [](std::ptrdiff_t i) { return std::size_t(std::max<std::ptrdiff_t>(i, 0)); };
    const auto knotAt = [this](std::ptrdiff_t i) { return knots_[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(knots_.size()) - 1))]; };
    // de Boor's algorithm on a copy of the span's points, in homogeneous coordinates (each point
    // multiplied by its weight), so that a rational curve (a circle or a conic drawn as a
    // spline) keeps its shape; with equal weights this is the plain algorithm.
    const bool rational = isRational();
    std::vector<Point> span(std::size_t(d + 1));
    std::vector<double> spanWeights(std::size_t(d + 1), 1.0);
    for (std::ptrdiff_t j = 0; j <= d; ++j) {
        const std::size_t at = indexAt(std::ptrdiff_t(k) - d + j);
        const double w = rational ? weights_[at] : 1.0;
        span[std::size_t(j)] = Point{points_[at].x * w, points_[at].y * w};
        spanWeights[std::size_t(j)] = w;
    }
    // Each round blends neighbours and leaves one useful point fewer, until the value stands in
    // the last slot; j runs down so that slot j - 1 still holds the previous round. With order 3,
    // knots 0,0,0,1,1,1 and points (0,0), (1,2), (2,0), u = 0.5 gives (0.5,1) and (1.5,1) in the
    // first round and (1,1) in the second.
    for (std::ptrdiff_t r = 1; r <= d; ++r) {
        for (std::ptrdiff_t j = d; j >= r; --j) {
            const std::ptrdiff_t i = j + std::ptrdiff_t(k) - d;
            const double divisor = knotAt(i + d - r + 1) - knotAt(i);
            const double a = std::abs(divisor) > kNURBDivisorMinimum ? (u - knotAt(i)) / divisor : 0;
            span[std::size_t(j)] = blend(span[std::size_t(j - 1)], span[std::size_t(j)], a);
            spanWeights[std::size_t(j)] = (1 - a) * spanWeights[std::size_t(j - 1)] + a * spanWeights[std::size_t(j)];
        }
    }
    const double w = spanWeights[std::size_t(d)];
    // Written as a negated comparison so that a NaN weight is refused too. The point stays (0,0)
    // on this failure.
    if (!(std::abs(w) > kNURBDivisorMinimum) || !std::isfinite(w))
        return false;
    *point = Point{span[std::size_t(d)].x / w, span[std::size_t(d)].y / w};
    return true;
}

// Repeats each inner knot until it stands order - 1 times, at which point the curve touches a
// control point there and its pieces can be read off. With order 4, knots 0,0,0,0,1,2,2,2,2 and 5
// points, the 1 is inserted twice more: 11 knots and 7 points, two cubics sharing the fourth
// point.
bool CLVNURB::isolateSpans()
{
    if (knots_.empty())
        return false;
    const std::size_t p = order_;
    const std::size_t wanted = p > 1 ? p - 1 : 0;
    NURBEditor editor(points_, knots_, weights_);
    std::size_t i = 0;
    std::size_t inserted = 0;
    while (i < editor.knotCount()) {
        const double value = editor.knot(i);
        std::size_t count = 0;
        // The count stops at the order, so a longer run of equal knots is taken as several groups.
        while (i + count < editor.knotCount() && count < p && std::abs(editor.knot(i + count) - value) <= kNURBKnotTolerance)
            ++count;
        // A knot that does not match itself, such as NaN, or an order of 0 would count nothing;
        // one step forward keeps the loop from standing still.
        if (count == 0)
            count = 1;
        std::size_t added = 0;
        // Knots of a value are inserted in the span before the group's first knot.
        while (count + added < wanted && i >= 1 && i - 1 < numPoints_ + inserted) {
            editor.insert(i - 1, value, p);
            ++added;
            ++inserted;
        }
        // New knots went in before the group, so both are stepped over and the next value starts
        // at i.
        i += count + added;
    }
    editor.finish();
    numPoints_ += inserted;
    return true;
}

// Replaces the distinct knot values by 0, 1, 2 and so on: 0,0,2,5 becomes 0,0,1,2. Unequal spans
// become equal, which can change the curve, so the drawing path uses rescaleKnots instead. The
// first pass only reads, and falling knots are therefore refused with nothing altered.
bool CLVNURB::normalizeUSpans()
{
    if (knots_.empty())
        return false;
    double distinct = knots_.front();
    std::size_t ordinal = 0;
    bool renumber = false;
    for (const double knot : knots_) {
        if (knot < distinct - kNURBKnotTolerance)
            return false;
        if (knot > distinct + kNURBKnotTolerance) {
            distinct = knot;
            ++ordinal;
            if (std::abs(distinct - double(ordinal)) > kNURBKnotTolerance)
                renumber = true;
        }
    }
    if (!renumber)
        return true;
    distinct = knots_.front();
    ordinal = 0;
    for (double &knot : knots_) {
        // The comparison uses the knot's old value, which is overwritten only afterwards.
        if (knot > distinct + kNURBKnotTolerance) {
            distinct = knot;
            ++ordinal;
        }
        knot = double(ordinal);
    }
    return true;
}

bool CLVNURB::rescaleKnots()
{
    if (knots_.empty())
        return false;
    const double first = knots_.front();
    const double last = knots_.back();
    double distinct = first;
    std::size_t spans = 0;
    for (const double knot : knots_) {
        if (!std::isfinite(knot) || knot < distinct - kNURBKnotTolerance)
            return false;
        distinct = std::max(distinct, knot);
    }
    for (std::size_t i = 1; i < knots_.size(); ++i) {
        if (knots_[i] > knots_[i - 1])
            ++spans;
    }
    const double range = last - first;
    // Knots already from 0 in spans about 1 keep their values exactly.
    if (spans == 0 || !(range > 0) || (first == 0 && std::abs(range - double(spans)) <= kNURBKnotTolerance))
        return true;
    // One map of the form a + b u for every knot: the parameter's scale alone changes, never the
    // curve, and the spans then average one, the scale the tolerances are set at.
    const double scale = double(spans) / range;
    for (double &knot : knots_)
        knot = (knot - first) * scale;
    return true;
}

// Not a read-only call: rescaling and isolating change the knots and can add points, although the
// shape stays. A rational curve keeps its arrays.
bool CLVNURB::loadBezierPath(BezierPath &path)
{
    if (knots_.empty() || weights_.empty())
        return false;
    const double first = knots_.front();
    for (const double knot : knots_) {
        if (knot < first - kNURBKnotTolerance)
            return false;
    }
    // A rational curve has no exact cubic pieces: it is sampled, every weight positive.
    if (isRational()) {
        for (const double w : weights_) {
            if (!(w > 0) || !std::isfinite(w))
                return false;
        }
        // Sampled at its own knots: renumbering them would bend a curve of unequal spans.
        std::vector<PathSegmentRecord> records;
        if (!sampleCubics(&records))
            return false;
        path.removeAllPoints();
        appendPathSegmentsToBezierPath(path, records);
        segsData_ = std::move(records);
        hasSegsData_ = true;
        return true;
    }
    if (!rescaleKnots())
        return false;
    // The exact readers step through points and knots together, so they are tried only when the
    // knot count is exactly points plus order.
    const auto direct = [this](std::size_t order) {
        return order_ == order && knots_.size() >= order && numPoints_ >= order && knots_.size() == numPoints_ + order;
    };
    if (direct(4)) {
        isolateSpans();
        if (loadBezierPathOrder4(path))
            return true;
    } else if (direct(3)) {
        isolateSpans();
        if (loadBezierPathOrder3(path))
            return true;
    }
    // Every other curve, and one whose pieces could not be read off, is sampled.
    return loadBezierPathFallBack(path);
}

// Needs four identical start knots and at least seven points, that is two pieces sharing a point.
// Any other layout returns false, and loadBezierPath goes on to sampling.
bool CLVNURB::loadBezierPathOrder4(BezierPath &path)
{
    const std::vector<double> &t = knots_;
    const std::vector<Point> &p = points_;
    if (t.size() < 4 || p.size() < 7 || !(t[0] == t[1] && t[1] == t[2] && t[2] == t[3]))
        return false;
    std::vector<PathSegmentRecord> records;
    records.push_back({p[0], p[1], p[2], p[3], kPathSegmentValid | kPathSegmentStartsSubpath | kPathSegmentCubic});
    std::size_t point = 3;
    std::size_t knot = 4;
    // Each knot group after the start opens the next piece, which begins at the point the last one
    // ended on, hence the step of 3. For knots 0,0,0,0,1,1,1,2,2,2,2 the loop runs once and adds
    // points 3 to 6.
    while (knot < t.size() && point + 3 < p.size()) {
        std::size_t group = 0;
        while (knot + group < t.size() && group < 4 && std::abs(t[knot + group] - t[knot]) <= kNURBKnotTolerance)
            ++group;
        if (group != 3 && group != 4)
            return false;
        records.push_back({p[point], p[point + 1], p[point + 2], p[point + 3], kPathSegmentValid | kPathSegmentCubic});
        point += 3;
        knot += group;
    }
    // Path and cache are replaced only once every piece has been read, so an earlier false leaves
    // both as they were.
    path.removeAllPoints();
    appendPathSegmentsToBezierPath(path, records);
    segsData_ = std::move(records);
    hasSegsData_ = true;
    return true;
}

bool CLVNURB::loadBezierPathOrder3(BezierPath &path)
{
    const std::vector<double> &t = knots_;
    const std::vector<Point> &p = points_;
    if (t.size() < 3 || p.size() < 6 || !(t[0] == t[1] && t[1] == t[2]))
        return false;
    // Raises a quadratic to the same curve as a cubic: each control lies two thirds of the way
    // from an end to the quadratic's control. For (0,0), (3,3), (6,0) they are (2,2) and (4,2).
    const auto quadratic = [](Point s, Point q1, Point q2, std::uint32_t flags) {
        return PathSegmentRecord{s, Point{(s.x + 2 * q1.x) / 3, (s.y + 2 * q1.y) / 3},
                                 Point{(q2.x + 2 * q1.x) / 3, (q2.y + 2 * q1.y) / 3}, q2, flags};
    };
    std::vector<PathSegmentRecord> records;
    records.push_back(quadratic(p[0], p[1], p[2], kPathSegmentValid | kPathSegmentStartsSubpath | kPathSegmentCubic));
    std::size_t point = 2;
    std::size_t knot = 3;
    // As for order 4, but pieces share every second point, so groups are of 2 or 3 knots and the
    // step is 2.
    while (knot < t.size() && point + 2 < p.size()) {
        std::size_t group = 0;
        while (knot + group < t.size() && group < 3 && std::abs(t[knot + group] - t[knot]) <= kNURBKnotTolerance)
            ++group;
        if (group != 2 && group != 3)
            return false;
        records.push_back(quadratic(p[point], p[point + 1], p[point + 2], kPathSegmentValid | kPathSegmentCubic));
        point += 2;
        knot += group;
    }
    path.removeAllPoints();
    appendPathSegmentsToBezierPath(path, records);
    segsData_ = std::move(records);
    hasSegsData_ = true;
    return true;
}

// Makes two cubics per control point, each laid through its start and three further values of the
// curve. Five points give 10 cubics over 30 equal parameter steps. The result approximates the
// curve between those values. A failure can leave some records behind, so callers pass a local
// list and drop it.
bool CLVNURB::sampleCubics(std::vector<PathSegmentRecord> *records) const
{
    if (knots_.empty() || numPoints_ == 0)
        return false;
    const double first = knots_.front();
    const double last = knots_.back();
    const std::size_t segments = 2 * numPoints_;
    const double step = (last - first) / double(3 * segments);
    Point start;
    if (!loadValue(&start, first))
        return false;
    records->clear();
    records->reserve(segments);
    for (std::size_t s = 0; s < segments; ++s) {
        Point p[3];
        for (std::size_t j = 0; j < 3; ++j) {
            // Each parameter from the first knot, so that rounding does not gather along the curve.
            const double u = s + 1 == segments && j == 2 ? last : first + double(3 * s + j + 1) * step;
            if (!loadValue(&p[j], u))
                return false;
        }
        PathSegmentRecord record;
        record.flags = s == 0 ? kPathSegmentStartsSubpath : 0;
        setCubicPathSegmentThroughPoints(record, start, p[0], p[1], p[2]);
        records->push_back(record);
        start = p[2];
    }
    return true;
}

// The path is emptied first and stays empty when sampling fails. Cached records are used without
// looking at the knots again. A refusal by rescaleKnots is not final here, since sampling decides
// whether a path can be made.
bool CLVNURB::loadBezierPathFallBack(BezierPath &path)
{
    path.removeAllPoints();
    if (hasSegsData_) {
        appendPathSegmentsToBezierPath(path, segsData_);
        return true;
    }
    rescaleKnots();
    std::vector<PathSegmentRecord> records;
    if (!sampleCubics(&records))
        return false;
    appendPathSegmentsToBezierPath(path, records);
    segsData_ = std::move(records);
    hasSegsData_ = true;
    return true;
}

bool CLVNURB::loadBezSegments()
{
    std::vector<PathSegmentRecord> records;
    if (!sampleCubics(&records))
        return false;
    // The old segments are dropped only after sampling has succeeded, so a failure keeps them.
    exportBSegs_.clear();
    exportBSegs_.reserve(records.size());
    for (const PathSegmentRecord &record : records) {
        auto segment = std::make_shared<CLVBezSegment>();
        segment->setStart(record.start);
        segment->setControl1(record.control1);
        segment->setControl2(record.control2);
        segment->setEnd(record.end);
        segment->setCurved(true);
        segment->setSegValid(true);
        exportBSegs_.push_back(std::move(segment));
    }
    return true;
}

void CLVNURB::appendSegmentsToPath(BezierPath &path) const
{
    for (const CLVBezSegmentPtr &segment : exportBSegs_)
        segment->appendToPath(path);
}

// Writes the pieces as one cubic spline. The counts are taken from numPoints_ and agree with the
// lists when there are n - 1 segments and n is at least 2, as forExport makes them: for n = 3, 4 +
// 3 + 4 = 11 knots and 2 * 3 + 1 = 7 points.
void CLVNURB::exportLoadEntityLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    const std::int64_t n = std::int64_t(numPoints_);
    pairs.push_back(arena.add(DXFLinePair::integer(72, 3 * n + 2)));
    pairs.push_back(arena.add(DXFLinePair::integer(73, 3 * n - 2)));
    const auto knot = [&](double value, int times) {
        for (int i = 0; i < times; ++i)
            pairs.push_back(arena.add(DXFLinePair::real(40, value)));
    };
    knot(0.0, 4);
    double length = 0;
    for (std::size_t i = 0; i < exportBSegs_.size(); ++i) {
        const CLVBezSegment &piece = *exportBSegs_[i];
        length += dxfBezierKnotSpan(piece.start(), piece.control1(), piece.control2(), piece.end());
        // Inner joints get three equal knots and the end four, matching the four zeros at the
        // start. The value is the running length, so the parameter advances roughly with distance
        // along the curve.
        knot(length, i + 1 < exportBSegs_.size() ? 3 : 4);
    }
    const auto point = [&](Point p) {
        pairs.push_back(arena.add(DXFLinePair::real(10, p.x)));
        pairs.push_back(arena.add(DXFLinePair::real(20, p.y)));
        pairs.push_back(arena.add(DXFLinePair::real(30, 0.0)));
    };
    // A segment's end is the next one's start, so only the last end is written separately.
    for (const CLVBezSegmentPtr &segment : exportBSegs_) {
        point(segment->start());
        point(segment->control1());
        point(segment->control2());
    }
    if (!exportBSegs_.empty())
        point(exportBSegs_.back()->end());
}

// Numbers are stored as text, under the same keys that loadPropertyListRepresentation reads.
PlistDictionary CLVNURB::propertyListRepresentation() const
{
    const int digits = kExportNumberDigits;
    PlistDictionary list;
    list.insert(QString::fromLatin1(kNURBOrderKey), PlistValue::string(QString::number(qlonglong(order_))));
    list.insert(QString::fromLatin1(kNURBNumberControlsKey), PlistValue::string(QString::number(qlonglong(numPoints_))));
    PlistArray points;
    PlistArray weights;
    for (std::size_t i = 0; i < numPoints_; ++i) {
        points.append(PlistValue::string(compactPointString(digits, points_[i])));
        weights.append(PlistValue::string(compactNumberString(digits, weights_[i])));
    }
    PlistArray knots;
    for (const double knot : knots_)
        knots.append(PlistValue::string(compactNumberString(digits, knot)));
    list.insert(QString::fromLatin1(kNURBControlPointsKey), PlistValue(std::move(points)));
    list.insert(QString::fromLatin1(kNURBWeightsKey), PlistValue(std::move(weights)));
    list.insert(QString::fromLatin1(kNURBKnotsKey), PlistValue(std::move(knots)));
    return list;
}

// Without an order nothing changes, and without a point count only the order does. Lists that are
// too short are filled up: points with (0,0), weights with 1 and knots with their own index.
void CLVNURB::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const PlistValue order = propertyList.value(QString::fromLatin1(kNURBOrderKey));
    if (order.isNone())
        return;
    // Counts beyond what a SPLINE can hold are not made.
    const auto count = [](const PlistValue &value) {
        // Text that is not a number parses as 0. The upper bound also limits how much memory a
        // list can make resize ask for.
        return std::uint64_t(std::clamp<qlonglong>(value.toString().toLongLong(), 0, 32767));
    };
    const std::uint64_t newOrder = count(order);
    const PlistValue number = propertyList.value(QString::fromLatin1(kNURBNumberControlsKey));
    if (number.isNone()) {
        setOrder(newOrder);
        return;
    }
    const std::uint64_t n = count(number);
    // The vectors must have the new sizes before the loops below write by index; when both sizes
    // already match, the values are simply overwritten.
    if (n != numPoints_ || newOrder + n != knots_.size())
        resize(newOrder, n);
    order_ = newOrder;
    const PlistArray points = propertyList.value(QString::fromLatin1(kNURBControlPointsKey)).toArray();
    const PlistArray weights = propertyList.value(QString::fromLatin1(kNURBWeightsKey)).toArray();
    const PlistValue knotsValue = propertyList.value(QString::fromLatin1(kNURBKnotsKey));
    const PlistArray knots = knotsValue.toArray();
    for (std::size_t i = 0; i < n; ++i) {
        points_[i] = Index(i) < points.count() ? pointFromString(points.at(Index(i)).toString()) : Point{0, 0};
        weights_[i] = Index(i) < weights.count() ? weights.at(Index(i)).toString().toDouble() : 1.0;
    }
    for (std::size_t i = 0; i < knots_.size(); ++i)
        knots_[i] = Index(i) < knots.count() ? knots.at(Index(i)).toString().toDouble() : double(i);
    // The cached records belong to the curve just replaced, and the fallback would otherwise draw
    // them.
    hasSegsData_ = false;
    segsData_.clear();
}

QString CLVNURB::description() const
{
    QString text = QStringLiteral("CLVNURB order %1, %2 control points, %3 knots\n").arg(order_).arg(numPoints_).arg(knots_.size());
    for (std::size_t i = 0; i < numPoints_; ++i)
        text += QStringLiteral("point %1: (%2, %3) weight %4\n").arg(i).arg(points_[i].x).arg(points_[i].y).arg(weights_[i]);
    for (std::size_t i = 0; i < knots_.size(); ++i)
        text += QStringLiteral("knot %1: %2\n").arg(i).arg(knots_[i]);
    return text;
}

} // namespace velloran
