#include "formats/dxf/entities/DXFSplineFit.h"

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// Fit points nearer than this (document points) are one: a zero chord would give two equal
// knots and no equation for the point between them.
constexpr double kFitPointTolerance = 0.001;
// A pivot this small leaves the tridiagonal system unsolved rather than divided by noise.
constexpr double kPivotMinimum = 1e-12;

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

double length(Point a) { return std::hypot(a.x, a.y); }

bool finite(Point a) { return std::isfinite(a.x) && std::isfinite(a.y); }

// The unit vector along a, or none for a vector of no length.
std::optional<Point> unit(Point a)
{
    const double l = length(a);
    if (!(l > 0) || !std::isfinite(l))
        return std::nullopt;
    return a * (1 / l);
}

// Akima's five-point tangent at a point between the chords q1 and q2, with q0 before q1 and q3
// after q2: q1 and q2 mixed by how sharply the chords turn on the far side of each; two
// straight pairs weigh alike.
Point fivePointTangent(Point q0, Point q1, Point q2, Point q3)
{
    const double before = std::abs(cross(q0, q1));
    const double after = std::abs(cross(q2, q3));
    const double alpha = before + after > 0 ? before / (before + after) : 0.5;
    return q1 * (1 - alpha) + q2 * alpha;
}

// The start direction from the chords c1 and c2 of the first three points; the two chords
// before the start are extrapolated, each continuing the change of the two after it.
Point estimatedStartDirection(Point c1, Point c2)
{
    const Point c0 = c1 * 2 - c2;
    const Point cBefore = c0 * 2 - c1;
    return fivePointTangent(cBefore, c0, c1, c2);
}

// The cubic basis functions that do not vanish at u in the span [knots[span], knots[span + 1])
// (de Boor and Cox's recurrence, "The NURBS Book" A2.2): N[span - 3] .. N[span].
void cubicBasis(const std::vector<double> &knots, std::size_t span, double u, double basis[4])
{
    double left[4] = {};
    double right[4] = {};
    basis[0] = 1;
    for (std::size_t j = 1; j <= 3; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0;
        for (std::size_t r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double temp = denominator != 0 ? basis[r] / denominator : 0;
            basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        basis[j] = saved;
    }
}

} // namespace

std::unique_ptr<CLVNURB> dxfCurveThroughFitPoints(std::span<const Point> fitPoints, std::optional<Point> startTangent,
                                                 std::optional<Point> endTangent)
{
    std::vector<Point> q;
    q.reserve(fitPoints.size());
    for (const Point &point : fitPoints) {
        if (!finite(point))
            return nullptr;
        if (q.empty() || pointDistance(q.back(), point) > kFitPointTolerance)
            q.push_back(point);
    }
    if (q.size() < 2)
        return nullptr;
    const std::size_t n = q.size() - 1;
    // The parameters: running chord lengths, so that the knots are in document points (the
    // curve's shape does not depend on the parameters' scale, and the NURB's knot tolerance is
    // then a distance).
    std::vector<double> t(n + 1, 0.0);
    for (std::size_t k = 1; k <= n; ++k)
        t[k] = t[k - 1] + pointDistance(q[k - 1], q[k]);
    const double total = t[n];
    if (!(total > 0) || !std::isfinite(total))
        return nullptr;

    // Derivatives with respect to the chord length have unit length: a tangent of the file's,
    // else the five-point estimate, else (two points) the chord.
    const Point firstChord = q[1] - q[0];
    const Point lastChord = q[n] - q[n - 1];
    std::optional<Point> start = startTangent ? unit(*startTangent) : std::nullopt;
    std::optional<Point> end = endTangent ? unit(*endTangent) : std::nullopt;
    if (!start)
        start = unit(n >= 2 ? estimatedStartDirection(firstChord, q[2] - q[1]) : firstChord);
    if (!end) {
        // The end's estimate is the start's on the points taken backwards, turned round.
        const std::optional<Point> back = unit(n >= 2 ? estimatedStartDirection(q[n - 1] - q[n], q[n - 2] - q[n - 1])
                                                      : q[n - 1] - q[n]);
        if (back)
            end = *back * -1;
    }
    if (!start)
        start = unit(firstChord);
    if (!end)
        end = unit(lastChord);
    if (!start || !end)
        return nullptr;

    // Knots: four at each end, each interior parameter once; n + 7 knots for n + 3 points.
    std::vector<double> knots;
    knots.reserve(n + 7);
    knots.insert(knots.end(), 4, 0.0);
    knots.insert(knots.end(), t.begin() + 1, t.end() - 1);
    knots.insert(knots.end(), 4, total);

    std::vector<Point> p(n + 3);
    p[0] = q[0];
    p[1] = q[0] + *start * (knots[4] / 3);
    p[n + 2] = q[n];
    p[n + 1] = q[n] - *end * ((total - knots[n + 2]) / 3);

    // Each interior fit point Q[k], at the knot t[k] (span k + 3), lies on P[k], P[k + 1] and
    // P[k + 2] alone: a tridiagonal system in P[2] .. P[n], the known P[1] and P[n + 1] moved
    // to the right-hand side, solved by forward elimination and back substitution (Thomas).
    const std::size_t unknowns = n - 1;
    if (unknowns > 0) {
        std::vector<double> upper(unknowns, 0.0);
        std::vector<Point> rhs(unknowns);
        double previousUpper = 0;
        for (std::size_t r = 0; r < unknowns; ++r) {
            const std::size_t k = r + 1;
            double basis[4];
            cubicBasis(knots, k + 3, t[k], basis);
            const double a = basis[0];
            const double b = basis[1];
            const double c = basis[2];
            Point right = q[k];
            if (r == 0)
                right = right - p[1] * a;
            if (r + 1 == unknowns)
                right = right - p[n + 1] * c;
            const double pivot = b - (r > 0 ? a * previousUpper : 0);
            if (!(std::abs(pivot) > kPivotMinimum))
                return nullptr;
            upper[r] = r + 1 < unknowns ? c / pivot : 0;
            rhs[r] = (right - (r > 0 ? rhs[r - 1] * a : Point{})) * (1 / pivot);
            previousUpper = upper[r];
        }
        for (std::size_t r = unknowns; r-- > 0;) {
            p[r + 2] = rhs[r] - (r + 1 < unknowns ? p[r + 3] * upper[r] : Point{});
            if (!finite(p[r + 2]))
                return nullptr;
        }
    }

    std::unique_ptr<CLVNURB> curve = CLVNURB::withOrder(4, p.size());
    if (!curve)
        return nullptr;
    for (std::size_t i = 0; i < knots.size(); ++i)
        curve->setKnot(knots[i], i);
    for (std::size_t i = 0; i < p.size(); ++i)
        curve->setControlPoint(p[i], i);
    return curve;
}

} // namespace velloran
