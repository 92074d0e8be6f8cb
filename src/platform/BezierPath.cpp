// The element store of the Bezier path: element kinds, their points and the stroke settings in
// one block shared between copies and detached on the first change of a shared copy. The
// bounds are computed on first request and kept until the elements change.
#include "platform/BezierPath.h"

#include "platform/AffineTransform.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

namespace velloran {

namespace {

constexpr double kPathDefaultLineWidth = 1.0;
constexpr double kPathDefaultMiterLimit = 10.0;
constexpr double kPathDefaultFlatness = 0.6;

// The miter limits paths hold, each once, in the order first used: a path keeps the index of
// its limit in a byte of its block rather than the limit itself, so that the limit costs a
// drawing of a million paths nothing. The list only grows (an index, once given, names its
// limit for the program's life); a limit that finds no room left is kept by its path in its own
// stroke settings. The first entry is the factory default; the application sets its own default
// at start-up, and the default can change while the program runs: a path keeps the limit it was
// made with.
class MiterLimitTable {
public:
    static constexpr std::uint8_t kOwnLimit = 255;

    MiterLimitTable() { values_[0].store(kPathDefaultMiterLimit, std::memory_order_relaxed); }

    [[nodiscard]] double at(std::uint8_t index) const { return values_[index].load(std::memory_order_relaxed); }
    [[nodiscard]] std::uint8_t defaultIndex() const { return default_.load(std::memory_order_acquire); }
    [[nodiscard]] double defaultLimit() const { return defaultLimit_.load(std::memory_order_relaxed); }
    void setDefault(double limit)
    {
        const std::lock_guard lock(mutex_);
        defaultLimit_.store(limit, std::memory_order_relaxed);
        default_.store(indexLocked(limit), std::memory_order_release);
    }
    // The index of the limit, kOwnLimit when the list is full without it or it is not finite.
    [[nodiscard]] std::uint8_t indexOf(double limit)
    {
        // A limit that is no number never equals an entry: it would fill the list one path at a time.
        if (!std::isfinite(limit))
            return kOwnLimit;
        const std::lock_guard lock(mutex_);
        return indexLocked(limit);
    }

private:
    std::uint8_t indexLocked(double limit)
    {
        const int used = used_.load(std::memory_order_relaxed);
        for (int index = 0; index < used; ++index)
            if (values_[index].load(std::memory_order_relaxed) == limit)
                return std::uint8_t(index);
        if (used == kOwnLimit)
            return kOwnLimit;
        values_[used].store(limit, std::memory_order_relaxed);
        used_.store(used + 1, std::memory_order_release);
        return std::uint8_t(used);
    }

    std::mutex mutex_;
    std::array<std::atomic<double>, kOwnLimit> values_{};
    std::atomic<int> used_{1};
    std::atomic<std::uint8_t> default_{0};
    std::atomic<double> defaultLimit_{kPathDefaultMiterLimit};
};

MiterLimitTable &miterLimits()
{
    static MiterLimitTable table;
    return table;
}

// Every block of path data, and every change of its elements, takes the next stamp: a stamp
// names one content for the program's life (64 bits do not run out).
std::atomic<std::uint64_t> pathStamps{0};
std::uint64_t nextPathStamp() { return pathStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

// States of the cached bounds. Readers that find them dirty compute them; the first to move the
// state from dirty to busy stores its result and publishes it as ready. Others use their own
// result, so no reader ever waits and no field is written by two threads.
enum : int { kFactsDirty = 0, kFactsBusy = 1, kFactsReady = 2 };
// A path of no more points than this finds its boxes again each time it is asked.
constexpr qsizetype kUncachedFactsPoints = 8;

// Smallest box holding the finite points given to it. Points with a NaN or infinite coordinate
// are left out, so one bad point does not turn the whole box into NaN.
struct PathBoundsBox {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(Point p)
    {
        if (!isFinitePoint(p))
            return;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    [[nodiscard]] bool isEmpty() const { return !(minX <= maxX); }
    [[nodiscard]] Rect rect() const { return isEmpty() ? kZeroRect : Rect(minX, minY, maxX - minX, maxY - minY); }
};

// --- one-dimensional curve helpers --------------------------------------------------------

double cubicValueAt(double p0, double p1, double p2, double p3, double t)
{
    // Bernstein form: exact at t = 0 and t = 1, which keeps the ends of neighbouring segments
    // identical for the crossing count.
    const double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

double quadraticValueAt(double p0, double p1, double p2, double t)
{
    const double s = 1 - t;
    return s * s * p0 + 2 * s * t * p1 + t * t * p2;
}

// Parameters strictly inside (0, 1) where the cubic's coordinate has a zero derivative, sorted;
// answers how many (0 to 2). The derivative divided by 3 is a t^2 + b t + c.
int cubicExtremaParameters(double p0, double p1, double p2, double p3, double out[2])
{
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    double roots[2];
    int found = 0;
    const double scale = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (!(scale > 0))
        return 0;
    if (std::fabs(a) <= 1e-12 * scale) {
        if (b != 0)
            roots[found++] = -c / b;
    } else {
        const double discriminant = b * b - 4 * a * c;
        if (discriminant >= 0) {
            // The citardauq form avoids cancelling two nearly equal numbers.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            roots[found++] = q / a;
            if (q != 0)
                roots[found++] = c / q;
        }
    }
    int kept = 0;
    for (int i = 0; i < found; ++i) {
        if (roots[i] > 0 && roots[i] < 1)
            out[kept++] = roots[i];
    }
    if (kept == 2 && out[0] > out[1])
        std::swap(out[0], out[1]);
    return kept;
}

// The parameter strictly inside (0, 1) where the quadratic's coordinate turns, if any.
int quadraticExtremumParameter(double p0, double p1, double p2, double out[1])
{
    const double denominator = p0 - 2 * p1 + p2;
    if (denominator == 0)
        return 0;
    const double t = (p0 - p1) / denominator;
    if (!(t > 0 && t < 1))
        return 0;
    out[0] = t;
    return 1;
}

Point cubicPointAt(Point p0, Point p1, Point p2, Point p3, double t)
{
    return {cubicValueAt(p0.x, p1.x, p2.x, p3.x, t), cubicValueAt(p0.y, p1.y, p2.y, p3.y, t)};
}

Point quadraticPointAt(Point p0, Point p1, Point p2, double t)
{
    return {quadraticValueAt(p0.x, p1.x, p2.x, t), quadraticValueAt(p0.y, p1.y, p2.y, t)};
}

// --- crossing count --------------------------------------------------------------------------

// Counts how the outline crosses the ray from the tested point towards +x. Every piece is taken
// over the half-open span [lower y, upper y), so a vertex shared by two pieces counts once and
// the crossing at exactly the tested x does not count: on an axis-aligned square the minimum
// edges are inside and the maximum edges outside, as for rectangles.
class PathCrossingCounter {
public:
    explicit PathCrossingCounter(Point p) : p_(p) {}

    [[nodiscard]] bool inside(WindingRule rule) const
    {
        return rule == WindingRule::EvenOdd ? (crossings_ % 2) != 0 : winding_ != 0;
    }

    void line(Point a, Point b)
    {
        if (!spansRow(a.y, b.y))
            return;
        const double x = a.x + (p_.y - a.y) * (b.x - a.x) / (b.y - a.y);
        count(x, a.y, b.y);
    }

    void cubic(Point p0, Point p1, Point p2, Point p3)
    {
        const double lowY = std::min({p0.y, p1.y, p2.y, p3.y});
        const double highY = std::max({p0.y, p1.y, p2.y, p3.y});
        if (!(p_.y >= lowY && p_.y <= highY) || std::max({p0.x, p1.x, p2.x, p3.x}) <= p_.x)
            return;
        double split[4] = {0, 0, 0, 1};
        const int extrema = cubicExtremaParameters(p0.y, p1.y, p2.y, p3.y, split + 1);
        split[extrema + 1] = 1;
        const bool allRight = std::min({p0.x, p1.x, p2.x, p3.x}) > p_.x;
        const auto y = [&](double t) { return cubicValueAt(p0.y, p1.y, p2.y, p3.y, t); };
        const auto x = [&](double t) { return cubicValueAt(p0.x, p1.x, p2.x, p3.x, t); };
        monotonePieces(split, extrema + 2, y, x, allRight);
    }

    void quadratic(Point p0, Point p1, Point p2)
    {
        const double lowY = std::min({p0.y, p1.y, p2.y});
        const double highY = std::max({p0.y, p1.y, p2.y});
        if (!(p_.y >= lowY && p_.y <= highY) || std::max({p0.x, p1.x, p2.x}) <= p_.x)
            return;
        double split[3] = {0, 0, 1};
        const int extrema = quadraticExtremumParameter(p0.y, p1.y, p2.y, split + 1);
        split[extrema + 1] = 1;
        const bool allRight = std::min({p0.x, p1.x, p2.x}) > p_.x;
        const auto y = [&](double t) { return quadraticValueAt(p0.y, p1.y, p2.y, t); };
        const auto x = [&](double t) { return quadraticValueAt(p0.x, p1.x, p2.x, t); };
        monotonePieces(split, extrema + 2, y, x, allRight);
    }

private:
    [[nodiscard]] bool spansRow(double y0, double y1) const
    {
        if (y0 == y1)
            return false;
        const double low = std::min(y0, y1);
        const double high = std::max(y0, y1);
        return p_.y >= low && p_.y < high;
    }

    void count(double crossingX, double fromY, double toY)
    {
        if (!(crossingX > p_.x))
            return;
        winding_ += toY > fromY ? 1 : -1;
        ++crossings_;
    }

    // The pieces between consecutive split parameters are monotone in y; each meets the row at
    // most once, found by bisection (capped at 80 halvings, far below double resolution).
    template <typename YAt, typename XAt>
    void monotonePieces(const double *split, int boundaries, YAt y, XAt x, bool allRight)
    {
        double t0 = split[0];
        double y0 = y(t0);
        for (int i = 1; i < boundaries; ++i) {
            const double t1 = split[i];
            const double y1 = y(t1);
            if (spansRow(y0, y1)) {
                if (allRight) {
                    count(std::numeric_limits<double>::infinity(), y0, y1);
                } else {
                    double lo = t0;
                    double hi = t1;
                    const bool rising = y1 > y0;
                    for (int step = 0; step < 80 && lo < hi; ++step) {
                        const double mid = 0.5 * (lo + hi);
                        if (mid <= lo || mid >= hi)
                            break;
                        if ((y(mid) < p_.y) == rising)
                            lo = mid;
                        else
                            hi = mid;
                    }
                    count(x(0.5 * (lo + hi)), y0, y1);
                }
            }
            t0 = t1;
            y0 = y1;
        }
    }

    Point p_;
    Index winding_ = 0;
    Index crossings_ = 0;
};

} // namespace

// --- the shared block ---------------------------------------------------------------------------

namespace {

// The stroke settings a path keeps for whoever strokes it by them: most paths of a drawing keep
// the defaults (their graphics stroke them by their styles), so they stand out of line, made the
// first time one is set.
struct PathStrokeSettings {
    double lineWidth = kPathDefaultLineWidth;
    double flatness = kPathDefaultFlatness;
    std::vector<double> dashPattern;
    double dashPhase = 0;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    // The path's miter limit when the list of limits had no room for it.
    double ownMiterLimit = kPathDefaultMiterLimit;

    bool operator==(const PathStrokeSettings &) const = default;
};

const PathStrokeSettings &defaultPathStrokeSettings()
{
    static const PathStrokeSettings defaults;
    return defaults;
}

// The settings alike, but for a miter limit of their own, which counts only where the path's
// limit has no index (the comparison asks each path for its limit).
bool sameStrokeSettingsBesidesMiterLimit(const PathStrokeSettings &a, const PathStrokeSettings &b)
{
    return a.lineWidth == b.lineWidth && a.flatness == b.flatness && a.dashPattern == b.dashPattern && a.dashPhase == b.dashPhase
        && a.lineCap == b.lineCap && a.lineJoin == b.lineJoin;
}

std::unique_ptr<PathStrokeSettings> copiedStrokeSettings(const std::unique_ptr<PathStrokeSettings> &settings)
{
    return settings ? std::make_unique<PathStrokeSettings>(*settings) : nullptr;
}

} // namespace

namespace {

// The first-point indexes of a path's elements, out of line: a pointer's room while there are
// none, as in every straight path. Copies copy the indexes.
class FirstPointIndexes {
public:
    FirstPointIndexes() = default;
    FirstPointIndexes(const FirstPointIndexes &other)
        : list_(other.empty() ? nullptr : std::make_unique<std::vector<Index>>(*other.list_))
    {
    }
    FirstPointIndexes &operator=(const FirstPointIndexes &) = delete;

    [[nodiscard]] bool empty() const { return !list_ || list_->empty(); }
    [[nodiscard]] std::size_t size() const { return list_ ? list_->size() : 0; }
    [[nodiscard]] Index operator[](std::size_t index) const { return (*list_)[index]; }
    [[nodiscard]] Index &operator[](std::size_t index) { return (*list_)[index]; }
    void reserve(std::size_t count)
    {
        if (count > 0)
            made().reserve(count);
    }
    void resize(std::size_t count)
    {
        if (count > 0 || list_)
            made().resize(count);
    }
    void push_back(Index index) { made().push_back(index); }
    void clear()
    {
        if (list_)
            list_->clear();
    }

private:
    std::vector<Index> &made()
    {
        if (!list_)
            list_ = std::make_unique<std::vector<Index>>();
        return *list_;
    }

    std::unique_ptr<std::vector<Index>> list_;
};

} // namespace

struct BezierPath::Data {
    // Room in the block itself for the elements of a line (a move and a line-to, one point
    // each): a drawing of many lines has no element arrays beside its paths' blocks.
    QVarLengthArray<PathElement, 8> kinds;
    // The index into points of each element's first point; empty while every element has one
    // point (moves and lines: a straight path), whose first point is then its own index.
    FirstPointIndexes firstPoint;
    QVarLengthArray<Point, 2> points;
    // 32 bits hold more curves than memory does.
    std::uint32_t cubicCount = 0;
    std::uint32_t quadraticCount = 0;
    // What the elements and the winding rule are as they stand (BezierPath::contentStamp): a
    // copy holds the same, a change of them takes the next stamp, one of the stroke settings not.
    std::uint64_t stamp = nextPathStamp();

    std::unique_ptr<PathStrokeSettings> stroke;
    WindingRule windingRule = WindingRule::NonZero;
    // The miter limit's index in the list of limits (MiterLimitTable), or kOwnLimit for the
    // stroke settings' own.
    std::uint8_t miterLimitIndex = MiterLimitTable::kOwnLimit;

    // Cached facts, kept as extremes rather than origin and size so that a translation moves
    // them exactly. Out of line, and only for a path of more than a few points: those of a line
    // or a box are found again at once, and a drawing of a million lines holds no boxes beside
    // its points.
    struct CachedFacts {
        PathBoundsBox controlBox;
        PathBoundsBox exactBox;
    };
    mutable std::atomic<int> factsState{kFactsDirty};
    mutable std::unique_ptr<CachedFacts> cached;

    Data() { setMiterLimit(miterLimits().defaultIndex(), miterLimits().defaultLimit()); }
    Data(const Data &other)
        : kinds(other.kinds), firstPoint(other.firstPoint), points(other.points), cubicCount(other.cubicCount),
          quadraticCount(other.quadraticCount), stamp(other.stamp),
          stroke(copiedStrokeSettings(other.stroke)), windingRule(other.windingRule), miterLimitIndex(other.miterLimitIndex)
    {
        if (other.factsState.load(std::memory_order_acquire) == kFactsReady && other.cached) {
            cached = std::make_unique<CachedFacts>(*other.cached);
            factsState.store(kFactsReady, std::memory_order_relaxed);
        }
    }
    Data &operator=(const Data &) = delete;

    void copySettingsFrom(const Data &other)
    {
        windingRule = other.windingRule;
        stroke = copiedStrokeSettings(other.stroke);
        miterLimitIndex = other.miterLimitIndex;
    }

    [[nodiscard]] const PathStrokeSettings &strokeSettings() const { return stroke ? *stroke : defaultPathStrokeSettings(); }
    [[nodiscard]] double miterLimit() const
    {
        return miterLimitIndex == MiterLimitTable::kOwnLimit ? strokeSettings().ownMiterLimit : miterLimits().at(miterLimitIndex);
    }
    // The limit under its index in the list, or in the stroke settings when it has none.
    void setMiterLimit(std::uint8_t index, double limit)
    {
        miterLimitIndex = index;
        if (index == MiterLimitTable::kOwnLimit)
            strokeToChange().ownMiterLimit = limit;
    }
    [[nodiscard]] PathStrokeSettings &strokeToChange()
    {
        if (!stroke)
            stroke = std::make_unique<PathStrokeSettings>();
        return *stroke;
    }

    [[nodiscard]] Index count() const { return static_cast<Index>(kinds.size()); }
    [[nodiscard]] bool valid(Index index) const { return index >= 0 && index < count(); }
    [[nodiscard]] Index firstPointOf(Index index) const
    {
        return firstPoint.empty() ? index : firstPoint[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] std::span<const Point> pointsOf(Index index) const
    {
        return {points.data() + firstPointOf(index),
                static_cast<std::size_t>(pathElementPointCount(kinds[static_cast<std::size_t>(index)]))};
    }

    void append(PathElement kind, std::initializer_list<Point> elementPoints)
    {
        const std::size_t oldPoints = points.size();
        const std::size_t oldElements = kinds.size();
        const bool listed = !firstPoint.empty() || pathElementPointCount(kind) != 1;
        if (listed && firstPoint.size() < oldElements) {
            // The first element of another point count: the elements before it list theirs,
            // in the room made for the elements.
            firstPoint.reserve(std::max(static_cast<std::size_t>(kinds.capacity()), oldElements + 1));
            firstPoint.resize(oldElements);
            for (std::size_t i = 0; i < oldElements; ++i)
                firstPoint[i] = static_cast<Index>(i);
        }
        points.append(elementPoints.begin(), static_cast<qsizetype>(elementPoints.size()));
        try {
            if (listed)
                firstPoint.push_back(static_cast<Index>(oldPoints));
            kinds.push_back(kind);
        } catch (...) {
            points.resize(oldPoints);
            if (listed)
                firstPoint.resize(oldElements);
            throw;
        }
        if (kind == PathElement::CurveTo)
            ++cubicCount;
        else if (kind == PathElement::QuadraticCurveTo)
            ++quadraticCount;
    }

    void clearElements()
    {
        kinds.clear();
        firstPoint.clear();
        points.clear();
        cubicCount = 0;
        quadraticCount = 0;
    }

    // The move-to that begins the subpath holding element `index`; the zero point when none.
    [[nodiscard]] Point subpathStart(Index index) const
    {
        for (Index i = std::min(index, count() - 1); i >= 0; --i) {
            if (kinds[static_cast<std::size_t>(i)] == PathElement::MoveTo)
                return points[static_cast<std::size_t>(firstPointOf(i))];
        }
        return kZeroPoint;
    }

    // A close-path is followed by the move-to to its subpath's start that the path adds itself.
    [[nodiscard]] bool endsWithCloseAndMove() const
    {
        const Index n = count();
        return n >= 2 && kinds[static_cast<std::size_t>(n - 1)] == PathElement::MoveTo
            && kinds[static_cast<std::size_t>(n - 2)] == PathElement::ClosePath;
    }

    void invalidate() { factsState.store(kFactsDirty, std::memory_order_relaxed); }

    void computeBoxes(PathBoundsBox &controlBox, PathBoundsBox &exactBox) const;
    void facts(PathBoundsBox &controlBox, PathBoundsBox &exactBox) const;
};

void BezierPath::Data::computeBoxes(PathBoundsBox &controlBox, PathBoundsBox &exactBox) const
{
    for (const Point &p : points)
        controlBox.add(p);
    Point current;
    for (Index i = 0; i < count(); ++i) {
        const auto pts = pointsOf(i);
        switch (kinds[static_cast<std::size_t>(i)]) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            exactBox.add(pts[0]);
            current = pts[0];
            break;
        case PathElement::CurveTo: {
            exactBox.add(pts[2]);
            double t[2];
            for (int n = cubicExtremaParameters(current.x, pts[0].x, pts[1].x, pts[2].x, t); n > 0; --n)
                exactBox.add(cubicPointAt(current, pts[0], pts[1], pts[2], t[n - 1]));
            for (int n = cubicExtremaParameters(current.y, pts[0].y, pts[1].y, pts[2].y, t); n > 0; --n)
                exactBox.add(cubicPointAt(current, pts[0], pts[1], pts[2], t[n - 1]));
            current = pts[2];
            break;
        }
        case PathElement::QuadraticCurveTo: {
            exactBox.add(pts[1]);
            double t[1];
            if (quadraticExtremumParameter(current.x, pts[0].x, pts[1].x, t) != 0)
                exactBox.add(quadraticPointAt(current, pts[0], pts[1], t[0]));
            if (quadraticExtremumParameter(current.y, pts[0].y, pts[1].y, t) != 0)
                exactBox.add(quadraticPointAt(current, pts[0], pts[1], t[0]));
            current = pts[1];
            break;
        }
        case PathElement::ClosePath:
            current = subpathStart(i);
            break;
        }
    }
}

void BezierPath::Data::facts(PathBoundsBox &controlBox, PathBoundsBox &exactBox) const
{
    if (factsState.load(std::memory_order_acquire) == kFactsReady) {
        controlBox = cached->controlBox;
        exactBox = cached->exactBox;
        return;
    }
    computeBoxes(controlBox, exactBox);
    if (points.size() <= kUncachedFactsPoints)
        return;
    int expected = kFactsDirty;
    if (factsState.compare_exchange_strong(expected, kFactsBusy, std::memory_order_acquire)) {
        if (!cached)
            cached = std::make_unique<CachedFacts>();
        cached->controlBox = controlBox;
        cached->exactBox = exactBox;
        factsState.store(kFactsReady, std::memory_order_release);
    }
}

namespace {

const BezierPath::Data &emptyPathData()
{
    static const BezierPath::Data empty;
    return empty;
}

} // namespace

// --- life cycle -----------------------------------------------------------------------------------

BezierPath::BezierPath() = default;
BezierPath::BezierPath(const BezierPath &) = default;
BezierPath::BezierPath(BezierPath &&) noexcept = default;
BezierPath &BezierPath::operator=(const BezierPath &) = default;
BezierPath &BezierPath::operator=(BezierPath &&) noexcept = default;
BezierPath::~BezierPath() = default;

void BezierPath::reserveElements(Index elements, Index points)
{
    if (elements <= 0 && points <= 0)
        return;
    Data &d = detach();
    d.kinds.reserve(d.kinds.size() + std::max<Index>(elements, 0));
    // Room for the first points is made only once a path lists them.
    if (!d.firstPoint.empty())
        d.firstPoint.reserve(d.firstPoint.size() + std::size_t(std::max<Index>(elements, 0)));
    d.points.reserve(d.points.size() + std::max<Index>(points, 0));
}

BezierPath::Data &BezierPath::detach()
{
    if (!d_) {
        d_ = std::make_shared<Data>();
    } else if (d_.use_count() != 1) {
        d_ = std::make_shared<Data>(*d_);
    } else {
        // Sole owner: pairs with the release in the reference-count drop of the last other
        // owner, so the cache it may have filled is visible before we overwrite it.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *d_;
}

BezierPath::Data &BezierPath::detachElements()
{
    Data &d = detach();
    d.stamp = nextPathStamp();
    return d;
}

namespace {

const BezierPath::Data &pathDataOf(const std::shared_ptr<BezierPath::Data> &d) { return d ? *d : emptyPathData(); }

} // namespace

// --- elements -------------------------------------------------------------------------------------

Index BezierPath::elementCount() const { return pathDataOf(d_).count(); }

PathElement BezierPath::elementAt(Index index) const
{
    const Data &d = pathDataOf(d_);
    return d.valid(index) ? d.kinds[static_cast<std::size_t>(index)] : PathElement::ClosePath;
}

std::span<const Point> BezierPath::elementPoints(Index index) const
{
    const Data &d = pathDataOf(d_);
    return d.valid(index) ? d.pointsOf(index) : std::span<const Point>();
}

PathElement BezierPath::elementAt(Index index, Point points[3]) const
{
    const Data &d = pathDataOf(d_);
    if (!d.valid(index))
        return PathElement::ClosePath;
    if (points != nullptr)
        std::ranges::copy(d.pointsOf(index), points);
    return d.kinds[static_cast<std::size_t>(index)];
}

void BezierPath::setElementPoints(Index index, std::span<const Point> points)
{
    if (!pathDataOf(d_).valid(index) || points.empty())
        return;
    Data &d = detachElements();
    const auto count = std::min(points.size(), d.pointsOf(index).size());
    std::copy_n(points.begin(), count, d.points.begin() + d.firstPointOf(index));
    d.invalidate();
}

bool BezierPath::hasCurves() const
{
    const Data &d = pathDataOf(d_);
    return d.cubicCount + d.quadraticCount > 0;
}

Index BezierPath::curveCount() const
{
    const Data &d = pathDataOf(d_);
    return Index(d.cubicCount) + Index(d.quadraticCount);
}

std::uint64_t BezierPath::contentStamp() const { return d_ ? d_->stamp : 0; }

// The block's size is what a drawing of millions of lines pays for each of them.
static_assert(sizeof(BezierPath::Data) <= 200, "a path's data block grew");

bool BezierPath::hasQuadratics() const { return pathDataOf(d_).quadraticCount > 0; }

Point BezierPath::currentPoint() const
{
    const Data &d = pathDataOf(d_);
    if (d.kinds.empty())
        return kZeroPoint;
    if (d.kinds.back() == PathElement::ClosePath)
        return d.subpathStart(d.count() - 1);
    return d.points.back();
}

// --- building -----------------------------------------------------------------------------------

void BezierPath::moveTo(Point p)
{
    Data &d = detachElements();
    if (d.endsWithCloseAndMove())
        d.points.back() = p; // the new subpath takes the place of the implied one
    else
        d.append(PathElement::MoveTo, {p});
    d.invalidate();
}

void BezierPath::lineTo(Point p)
{
    Data &d = detachElements();
    if (d.kinds.empty())
        d.append(PathElement::MoveTo, {kZeroPoint});
    d.append(PathElement::LineTo, {p});
    d.invalidate();
}

void BezierPath::curveTo(Point end, Point control1, Point control2)
{
    Data &d = detachElements();
    if (d.kinds.empty())
        d.append(PathElement::MoveTo, {kZeroPoint});
    d.append(PathElement::CurveTo, {control1, control2, end});
    d.invalidate();
}

void BezierPath::quadraticCurveTo(Point end, Point control)
{
    Data &d = detachElements();
    if (d.kinds.empty())
        d.append(PathElement::MoveTo, {kZeroPoint});
    d.append(PathElement::QuadraticCurveTo, {control, end});
    d.invalidate();
}

void BezierPath::closePath()
{
    const Data &current = pathDataOf(d_);
    if (current.kinds.empty() || current.endsWithCloseAndMove())
        return; // nothing to close, or closed with nothing drawn since
    Data &d = detachElements();
    const Point start = d.subpathStart(d.count() - 1);
    d.append(PathElement::ClosePath, {});
    d.append(PathElement::MoveTo, {start});
    d.invalidate();
}

void BezierPath::appendPath(const BezierPath &other)
{
    // Hold the other block: when other is this path, detaching must not pull it from under us.
    const std::shared_ptr<Data> source = other.d_;
    if (!source || source->kinds.empty())
        return;
    Data &d = detachElements();
    Index first = 0;
    if (d.endsWithCloseAndMove() && source->kinds.front() == PathElement::MoveTo) {
        d.points.back() = source->points.front();
        first = 1;
    }
    for (Index i = first; i < source->count(); ++i) {
        const auto pts = source->pointsOf(i);
        const PathElement kind = source->kinds[static_cast<std::size_t>(i)];
        switch (pts.size()) {
        case 0:
            d.append(kind, {});
            break;
        case 1:
            d.append(kind, {pts[0]});
            break;
        case 2:
            d.append(kind, {pts[0], pts[1]});
            break;
        default:
            d.append(kind, {pts[0], pts[1], pts[2]});
            break;
        }
    }
    d.invalidate();
}

void BezierPath::removeAllPoints()
{
    if (!d_ || d_->kinds.empty())
        return;
    if (d_.use_count() != 1) {
        // Shared: start a fresh block with the settings rather than copy elements to drop them.
        // A path emptied while a copy keeps it is mostly a work path about to be filled with as
        // many elements again (a gradient's bands, one after another): room for them is made at
        // once, not grown element by element.
        auto fresh = std::make_shared<Data>();
        fresh->copySettingsFrom(*d_);
        fresh->kinds.reserve(d_->kinds.size());
        fresh->firstPoint.reserve(d_->firstPoint.size());
        fresh->points.reserve(d_->points.size());
        d_ = std::move(fresh);
        return;
    }
    Data &d = detachElements();
    d.clearElements();
    d.invalidate();
}

// --- facts --------------------------------------------------------------------------------------

Rect BezierPath::controlPointBounds() const
{
    PathBoundsBox controlBox;
    PathBoundsBox exactBox;
    pathDataOf(d_).facts(controlBox, exactBox);
    return controlBox.rect();
}

Rect BezierPath::bounds() const
{
    PathBoundsBox controlBox;
    PathBoundsBox exactBox;
    pathDataOf(d_).facts(controlBox, exactBox);
    return exactBox.rect();
}

bool BezierPath::containsPoint(Point p) const { return containsPointWithRule(p, windingRule()); }

bool BezierPath::containsPointWithRule(Point p, WindingRule rule) const
{
    const Data &d = pathDataOf(d_);
    if (!isFinitePoint(p) || d.kinds.empty())
        return false;
    PathBoundsBox controlBox;
    PathBoundsBox exactBox;
    d.facts(controlBox, exactBox);
    if (!(p.x >= controlBox.minX && p.x <= controlBox.maxX && p.y >= controlBox.minY && p.y <= controlBox.maxY))
        return false;

    // Every subpath counts as closed by a line back to its start, as when filling.
    PathCrossingCounter counter(p);
    Point start;
    Point current;
    for (Index i = 0; i < d.count(); ++i) {
        const auto pts = d.pointsOf(i);
        switch (d.kinds[static_cast<std::size_t>(i)]) {
        case PathElement::MoveTo:
            counter.line(current, start);
            start = current = pts[0];
            break;
        case PathElement::LineTo:
            counter.line(current, pts[0]);
            current = pts[0];
            break;
        case PathElement::CurveTo:
            counter.cubic(current, pts[0], pts[1], pts[2]);
            current = pts[2];
            break;
        case PathElement::QuadraticCurveTo:
            counter.quadratic(current, pts[0], pts[1]);
            current = pts[1];
            break;
        case PathElement::ClosePath:
            counter.line(current, start);
            current = start;
            break;
        }
    }
    counter.line(current, start);
    return counter.inside(rule);
}

// --- transforms -----------------------------------------------------------------------------------

void BezierPath::transform(const AffineTransform &t)
{
    if (!d_ || d_->kinds.empty() || t.isIdentity())
        return;
    Data &d = detachElements();
    for (Point &p : d.points)
        p = t.transformPoint(p);
    const bool translationOnly = t.m11 == 1 && t.m12 == 0 && t.m21 == 0 && t.m22 == 1;
    if (translationOnly && d.factsState.load(std::memory_order_relaxed) == kFactsReady) {
        // Adding the same number to every coordinate keeps their order, so the cached extremes
        // move exactly with the points.
        for (PathBoundsBox *box : {&d.cached->controlBox, &d.cached->exactBox}) {
            if (box->isEmpty())
                continue;
            box->minX += t.tX;
            box->maxX += t.tX;
            box->minY += t.tY;
            box->maxY += t.tY;
            if (!std::isfinite(box->minX) || !std::isfinite(box->minY) || !std::isfinite(box->maxX)
                || !std::isfinite(box->maxY))
                d.invalidate();
        }
    } else {
        d.invalidate();
    }
}

BezierPath BezierPath::transformed(const AffineTransform &t) const
{
    BezierPath copy(*this);
    copy.transform(t);
    return copy;
}

BezierPath AffineTransform::transformPath(const BezierPath &path) const { return path.transformed(*this); }

// --- stroke settings ------------------------------------------------------------------------------

double BezierPath::lineWidth() const { return pathDataOf(d_).strokeSettings().lineWidth; }
// Drawing sets a graphic's style on a copy of its path at every redraw: a setting it holds already
// leaves the copy sharing the path's data, rather than copying every element.
void BezierPath::setLineWidth(double width)
{
    if (lineWidth() != width)
        detach().strokeToChange().lineWidth = width;
}
LineCap BezierPath::lineCapStyle() const { return pathDataOf(d_).strokeSettings().lineCap; }
void BezierPath::setLineCapStyle(LineCap cap)
{
    if (lineCapStyle() != cap)
        detach().strokeToChange().lineCap = cap;
}
LineJoin BezierPath::lineJoinStyle() const { return pathDataOf(d_).strokeSettings().lineJoin; }
void BezierPath::setLineJoinStyle(LineJoin join)
{
    if (lineJoinStyle() != join)
        detach().strokeToChange().lineJoin = join;
}
double BezierPath::miterLimit() const { return d_ ? d_->miterLimit() : defaultMiterLimit(); }
double BezierPath::defaultMiterLimit() { return miterLimits().defaultLimit(); }
void BezierPath::setDefaultMiterLimit(double limit)
{
    if (std::isfinite(limit) && limit >= 1)
        miterLimits().setDefault(limit);
}
void BezierPath::setMiterLimit(double limit)
{
    if (!d_ || d_->miterLimit() != limit)
        detach().setMiterLimit(miterLimits().indexOf(limit), limit);
}
double BezierPath::flatness() const { return pathDataOf(d_).strokeSettings().flatness; }
void BezierPath::setFlatness(double flatness)
{
    if (this->flatness() != flatness)
        detach().strokeToChange().flatness = flatness;
}
WindingRule BezierPath::windingRule() const { return pathDataOf(d_).windingRule; }
void BezierPath::setWindingRule(WindingRule rule)
{
    // Drawing sets the style's rule on every redraw: the same rule leaves the path as it is.
    if (windingRule() != rule)
        detachElements().windingRule = rule;
}
const std::vector<double> &BezierPath::dashPattern() const { return pathDataOf(d_).strokeSettings().dashPattern; }
double BezierPath::dashPhase() const { return pathDataOf(d_).strokeSettings().dashPhase; }

void BezierPath::setLineDash(std::vector<double> pattern, double phase)
{
    if (pattern == dashPattern() && (pattern.empty() || phase == dashPhase()))
        return;
    Data &d = detach();
    // A solid line on a path without settings of its own needs none.
    if (pattern.empty() && !d.stroke)
        return;
    PathStrokeSettings &stroke = d.strokeToChange();
    // Without a pattern the line is solid and a phase means nothing; keep it at zero so that
    // two solid paths compare equal.
    stroke.dashPhase = pattern.empty() ? 0 : phase;
    stroke.dashPattern = std::move(pattern);
}

// --- comparison -----------------------------------------------------------------------------------

bool operator==(const BezierPath &a, const BezierPath &b)
{
    const BezierPath::Data &x = pathDataOf(a.d_);
    const BezierPath::Data &y = pathDataOf(b.d_);
    if (&x == &y)
        return true;
    return x.kinds == y.kinds && x.points == y.points && x.miterLimit() == y.miterLimit() && x.windingRule == y.windingRule
        && sameStrokeSettingsBesidesMiterLimit(x.strokeSettings(), y.strokeSettings());
}

bool BezierPath::sameElementsWithin(const BezierPath &other, double tolerance) const
{
    if (elementCount() != other.elementCount())
        return false;
    for (Index i = 0; i < elementCount(); ++i) {
        if (elementAt(i) != other.elementAt(i))
            return false;
        const std::span<const Point> mine = elementPoints(i);
        const std::span<const Point> theirs = other.elementPoints(i);
        if (mine.size() != theirs.size())
            return false;
        for (std::size_t k = 0; k < mine.size(); ++k) {
            if (!pointsNear(mine[k], theirs[k], tolerance))
                return false;
        }
    }
    return true;
}

} // namespace velloran
