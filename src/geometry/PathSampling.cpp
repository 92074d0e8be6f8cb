#include "geometry/PathSampling.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathQueries.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// A per-index segment that is drawn: valid, and not the jump from a close to the next subpath.
bool samplingDrawnSegment(const CLVBezSegment &segment)
{
    return segment.segValid() && !(segment.moveSeg() && !(segment.stateSeg() & CLVBezSegment::kSegKindMask));
}

// Calls visit(point) for the ten samples of every drawn segment.
template<typename Visit>
void samplingVisitSamples(const BezierPath &path, Visit visit)
{
    CLVBezSegment segment;
    const Index count = bezSegmentCount(path);
    for (Index i = 0; i < count; ++i) {
        segment.loadFromPath(path, i);
        if (!samplingDrawnSegment(segment))
            continue;
        for (int k = 0; k < kPathSamplesPerSegment; ++k) {
            const Point p = segment.evalAtPercentAlong(double(k) / kPathSamplesPerSegment);
            if (isFinitePoint(p))
                visit(p);
        }
    }
}

// --- crossings with axis-parallel lines ----------------------------------------------------------

// The value of the cubic Bernstein polynomial with coefficients v at t.
double crossingBernstein(const std::array<double, 4> &v, double t)
{
    const double u = 1 - t;
    return u * u * u * v[0] + 3 * t * u * u * v[1] + 3 * t * t * u * v[2] + t * t * t * v[3];
}

// Parameters in [0, 1], ascending, at which the polynomial is zero. Its turning points split
// [0, 1] into pieces on which it is monotone; a piece whose ends differ in sign holds exactly
// one root, found by bisection. A polynomial that vanishes everywhere (a segment lying along
// the line) has no crossing.
int crossingRoots(const std::array<double, 4> &v, double roots[3])
{
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0)
        return 0;
    // Derivative / 3 in power form: a t^2 + b t + c.
    const double d0 = v[1] - v[0], d1 = v[2] - v[1], d2 = v[3] - v[2];
    const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), c = d0;
    double breaks[4] = {0, 0, 0, 0};
    int breakCount = 1;
    const auto addTurn = [&](double t) {
        if (t > 0 && t < 1)
            breaks[breakCount++] = t;
    };
    if (std::fabs(a) > kPathCrossingQuadraticShare * (std::fabs(b) + std::fabs(c))) {
        const double discriminant = b * b - 4 * a * c;
        if (discriminant > 0) {
            // The stable pair: no cancellation between b and the root of the discriminant.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            addTurn(q / a);
            if (q != 0)
                addTurn(c / q);
        }
    } else if (b != 0) {
        addTurn(-c / b);
    }
    if (breakCount == 3 && breaks[2] < breaks[1])
        std::swap(breaks[1], breaks[2]);
    breaks[breakCount++] = 1;

    int count = 0;
    const auto addRoot = [&](double t) {
        if (count == 0 || roots[count - 1] != t)
            roots[count++] = t;
    };
    for (int piece = 0; piece + 1 < breakCount && count < 3; ++piece) {
        double low = breaks[piece], high = breaks[piece + 1];
        double fLow = crossingBernstein(v, low);
        const double fHigh = crossingBernstein(v, high);
        if (fLow == 0) {
            addRoot(low);
            continue;
        }
        if (!(fLow * fHigh < 0))
            continue;
        for (int step = 0; step < kPathCrossingBisectionSteps && low < high; ++step) {
            const double middle = 0.5 * (low + high);
            if (middle <= low || middle >= high)
                break;
            const double f = crossingBernstein(v, middle);
            if ((f < 0) == (fLow < 0)) {
                low = middle;
                fLow = f;
            } else {
                high = middle;
            }
        }
        addRoot(0.5 * (low + high));
    }
    if (count < 3 && crossingBernstein(v, 1) == 0)
        addRoot(1);
    return count;
}

// One coordinate of the segment (y when alongY, else x) as a cubic, less `level`.
std::array<double, 4> crossingCoefficients(const SegmentCurve &c, bool alongY, double level)
{
    const auto coordinate = [&](Point p) { return (alongY ? p.y : p.x) - level; };
    const double p0 = coordinate(c.start), p3 = coordinate(c.end);
    switch (c.kind) {
    case SegmentKind::Cubic:
        return {p0, coordinate(c.control1), coordinate(c.control2), p3};
    case SegmentKind::Quadratic: {
        // Raised to a cubic: the same curve.
        const double q = coordinate(c.control1);
        return {p0, p0 + 2.0 / 3.0 * (q - p0), p3 + 2.0 / 3.0 * (q - p3), p3};
    }
    default:
        return {p0, p0 + (p3 - p0) / 3.0, p0 + 2.0 * (p3 - p0) / 3.0, p3};
    }
}

struct RectEdge {
    bool horizontal; // bottom and top: the line y = level from low to high in x
    double level;
    double low, high;
};

// The first crossing of the segment with the edge strictly between the edge's corners.
bool crossingWithEdge(const CLVBezSegment &segment, const RectEdge &edge, Point &point, double &t)
{
    const SegmentCurve curve = segment.curve();
    double roots[3];
    const int count = crossingRoots(crossingCoefficients(curve, edge.horizontal, edge.level), roots);
    for (int k = 0; k < count; ++k) {
        Point p = segmentCurvePoint(curve, roots[k]);
        const double along = edge.horizontal ? p.x : p.y;
        if (!(along > edge.low && along < edge.high))
            continue;
        (edge.horizontal ? p.y : p.x) = edge.level;
        point = p;
        t = roots[k];
        return true;
    }
    return false;
}

// The edge as a two-point line's quick bounds: its thin axis widened, as segments' are.
Rect crossingEdgeBounds(const RectEdge &edge)
{
    const double w = kQuickBoundsWidening;
    return edge.horizontal ? Rect{edge.low, edge.level - w, edge.high - edge.low, 2 * w}
                           : Rect{edge.level - w, edge.low, 2 * w, edge.high - edge.low};
}

// --- ovals ---------------------------------------------------------------------------------------

// cos and sin, exact at the right angles so that a turned oval keeps its axes exact.
void ovalCosSin(double angle, double &cosine, double &sine)
{
    const double quarters = angle / (kPi / 2);
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
        cosine = kCos[q];
        sine = kSin[q];
        return;
    }
    cosine = std::cos(angle);
    sine = std::sin(angle);
}

} // namespace

bool pathContainsPathPoints(const BezierPath &outer, const BezierPath &inner)
{
    for (Index i = 0; i < inner.elementCount(); ++i)
        for (Point p : inner.elementPoints(i))
            if (!clvPathContainsPoint(outer, p))
                return false;
    return true;
}

Point pathSampledCenter(const BezierPath &path)
{
    double sumX = 0, sumY = 0;
    Index count = 0;
    samplingVisitSamples(path, [&](Point p) {
        sumX += p.x;
        sumY += p.y;
        ++count;
    });
    if (count == 0)
        return kZeroPoint;
    return {sumX / double(count), sumY / double(count)};
}

double maxSampledDistanceToPath(const BezierPath &path, Point point)
{
    double largest = 0;
    samplingVisitSamples(path, [&](Point p) { largest = std::max(largest, pointDistance(point, p)); });
    return largest;
}

int pathCrossingsWithRect(const BezierPath &path, const Rect &rect, Point *first, Point *second)
{
    if (path.elementCount() < 2)
        return 0;
    const Rect r = rectStandardized(rect);
    const RectEdge edges[4] = {
        {true, r.minY(), r.minX(), r.maxX()},  // bottom
        {true, r.maxY(), r.minX(), r.maxX()},  // top
        {false, r.minX(), r.minY(), r.maxY()}, // left
        {false, r.maxX(), r.minY(), r.maxY()}, // right
    };
    Rect edgeBounds[4];
    for (int e = 0; e < 4; ++e)
        edgeBounds[e] = crossingEdgeBounds(edges[e]);
    bool edgeUsed[4] = {false, false, false, false};
    Point found[2];
    double position[2] = {0, 0};
    int crossings = 0;

    CLVBezSegment segment;
    const Index count = bezSegmentCount(path);
    for (Index i = 0; i < count && crossings < 2; ++i) {
        segment.loadFromPath(path, i);
        if (!samplingDrawnSegment(segment))
            continue;
        const Rect bounds = segment.quickSegBounds();
        if (!rectsIntersect(bounds, r))
            continue;
        for (int e = 0; e < 4 && crossings < 2; ++e) {
            if (edgeUsed[e] || !rectsIntersect(bounds, edgeBounds[e]))
                continue;
            double t = 0;
            if (crossingWithEdge(segment, edges[e], found[crossings], t)) {
                position[crossings] = double(i) + t;
                edgeUsed[e] = true;
                ++crossings;
            }
        }
    }
    if (crossings == 2 && position[1] < position[0])
        std::swap(found[0], found[1]);
    if (crossings >= 1 && first)
        *first = found[0];
    if (crossings == 2 && second)
        *second = found[1];
    return crossings;
}

void buildOvalPath(BezierPath &path, bool reversed, double width, double height, Point centre, double rotation)
{
    path.removeAllPoints();
    if (!std::isfinite(width) || !std::isfinite(height) || !isFinitePoint(centre) || !std::isfinite(rotation))
        return;
    const double major = std::max(width, height), minor = std::min(width, height);
    const double a = major / 2;
    const double s = reversed ? 1.0 : -1.0;

    // One quadrant by the parallelogram construction: point k is where the line from (a, 0) to
    // (x_k, s minor) meets the line from (-a, 0) to (a, y_k); both lines step evenly along the
    // sides of the rectangle around the quadrant, so their crossings lie on the ellipse.
    Point quadrant[kOvalQuadrantPoints + 1];
    quadrant[0] = {a, 0};
    Point previous = kZeroPoint;
    for (int k = 1; k <= kOvalQuadrantPoints; ++k) {
        const double xk = a - k * major / kOvalQuadrantPoints;
        const double yk = s * k * minor / kOvalQuadrantPoints;
        const double d = s * minor * major - (xk - a) * yk;
        if (d + 1 != 1) {
            const double t = major * yk / d;
            previous = {(1 - t) * a + t * xk, t * s * minor};
        }
        quadrant[k] = previous;
    }

    const auto pointOf = [&](int quarter, int i) {
        switch (quarter) {
        case 0:
            return quadrant[i];
        case 1: {
            const Point q = quadrant[kOvalQuadrantPoints - i];
            return Point{-q.x, q.y};
        }
        case 2:
            return Point{-quadrant[i].x, -quadrant[i].y};
        default: {
            const Point q = quadrant[kOvalQuadrantPoints - i];
            return Point{q.x, -q.y};
        }
        }
    };
    // A move, four quarters of curves, a close.
    constexpr int curvesPerQuarter = (kOvalQuadrantPoints + 2) / 3;
    path.reserveElements(2 + 4 * curvesPerQuarter, 2 + 4 * 3 * curvesPerQuarter);
    path.moveTo(quadrant[0]);
    CLVBezSegment fit;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int j = 0; j < kOvalQuadrantPoints; j += 3) {
            fit.loadBezSegmentForStart(pointOf(quarter, j), pointOf(quarter, j + 1), pointOf(quarter, j + 2),
                                       pointOf(quarter, j + 3));
            path.curveTo(fit.end(), fit.control1(), fit.control2());
        }
    }
    path.closePath();

    double cosine = 1, sine = 0;
    ovalCosSin(rotation + (width < height ? kPi / 2 : 0), cosine, sine);
    path.transform({cosine, sine, -sine, cosine, centre.x, centre.y});
}

} // namespace velloran
