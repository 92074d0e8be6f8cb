/*
 * Checks strokeBoundsWithDrawsLine in two ways: against boxes worked out by hand, and against a
 * reference that walks the outline of the stroke in small steps. referenceStrokeBox turns a path
 * into runs of cubic pieces and hands each run to addSubpath, which adds the offset sides, joins
 * and caps to one Box. expectTight then compares the result with that box or with a hand-made one.
 * KnownShapes also holds the reference itself to the hand-made boxes, which gives the comparison
 * with random paths its footing.
 */
#include "geometry/StrokeBounds.h"

#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

namespace velloran {
namespace {

using namespace pathtest;

// Caps and joins share the values 0 to 2 and the type unsigned, so swapping the two arguments in a
// call still compiles.
constexpr unsigned kButt = 0, kRoundCap = 1, kSquare = 2;
constexpr unsigned kMiter = 0, kRoundJoin = 1, kBevel = 2;
constexpr double kE = kStrokeBoundsTolerance;

// --- an independent reference: the stroke's outline sampled densely ----------------------------

struct Piece {
    // p[0] and p[3] lie on the curve. Within a subpath each piece starts where the one before it
    // ended, and the joins rely on that.
    Point p[4]; // a cubic; lines and quadratics raised to cubics
};

Point piecePoint(const Piece &c, double t) { return cubicPoint(c.p[0], c.p[1], c.p[2], c.p[3], t); }

// The direction of travel at t, looked up a little way along where the derivative vanishes.
Point pieceDirection(const Piece &c, double t)
{
    const double u = 1 - t;
    // The derivative of the cubic without its factor 3, which does not matter because the result
    // is scaled to length 1.
    Point d = (c.p[1] - c.p[0]) * (u * u) + (c.p[2] - c.p[1]) * (2 * t * u) + (c.p[3] - c.p[2]) * (t * t);
    // Happens at an end whose control point coincides with it. The step goes forward in the first
    // half and backward in the second, so the point looked up stays within 0 to 1.
    if (std::hypot(d.x, d.y) < 1e-9)
        d = t < 0.5 ? piecePoint(c, t + 1e-4) - piecePoint(c, t) : piecePoint(c, t) - piecePoint(c, t - 1e-4);
    const double length = std::hypot(d.x, d.y);
    // A piece of no length has no direction. The zero vector keeps NaN out of the box and puts
    // both offset points on the piece itself.
    return length > 0 ? d * (1 / length) : Point{};
}

struct Box {
    // Starts inside out, so the first point added sets all four sides. The order of the members
    // matters twice: minY and the maxima are initialised from minX, and boxOf fills them by
    // position.
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    void add(Point p)
    {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
};

void addArc(Box &box, Point centre, double h, double from, double sweep)
{
    // Both ends are included. A full circle goes in half-degree steps from angle 0, so it lands on
    // all four extremes; a half circle goes in quarter-degree steps and misses an extreme by a few
    // millionths of h at most.
    for (int k = 0; k <= 720; ++k) {
        const double a = from + sweep * k / 720;
        box.add(centre + Point{std::cos(a), std::sin(a)} * h);
    }
}

void addSubpath(Box &box, const std::vector<Piece> &pieces, bool closed, double h, unsigned cap, unsigned join,
                double miterLimit)
{
    // Reached for a move-to with nothing drawn before it and after a close-path. Without this
    // return, n - 1 would wrap around and front() would have no piece to give.
    if (pieces.empty())
        return;
    for (const Piece &c : pieces) {
        // Both t = 0 and t = 1 are sampled, so the corners of butt ends and of bevelled joins are
        // already in the box. That is why neither style has a branch below.
        for (int k = 0; k <= 10000; ++k) {
            const double t = k / 10000.0;
            const Point p = piecePoint(c, t), d = pieceDirection(c, t);
            box.add(p + Point{-d.y, d.x} * h);
            box.add(p - Point{-d.y, d.x} * h);
        }
    }
    const std::size_t n = pieces.size();
    // An open run has one join fewer than it has pieces. A closed one also joins its last piece to
    // its first, and a single closed piece is joined to itself.
    for (std::size_t i = 0; i < (closed ? n : n - 1); ++i) {
        const Piece &in = pieces[i], &out = pieces[(i + 1) % n];
        const Point v = in.p[3], u1 = pieceDirection(in, 1), u2 = pieceDirection(out, 0);
        if (join == kRoundJoin) {
            addArc(box, v, h, 0, 2 * std::numbers::pi);
        } else if (join == kMiter) {
            // The sum of two unit directions is 2 cos(turn / 2) long, so 2 / sum is the miter's
            // length in half widths. For a right angle the sum is 1.414 and the ratio 1.414: with
            // h = 5 the tip lies 7.07 out on the diagonal, which is 5 along each axis.
            const double sum = std::hypot(u1.x + u2.x, u1.y + u2.y);
            const Point outer = u1 - u2;
            const double outerLength = std::hypot(outer.x, outer.y);
            // A sum of 0 is a full reversal, whose miter would be endless; an outer length of 0
            // means the path runs straight on and has no corner. In both cases, and beyond the
            // limit, the bevel corners sampled above remain.
            if (sum > 0 && outerLength > 0 && 2 / sum <= miterLimit)
                box.add(v + outer * ((2 / sum) * h / outerLength));
        }
    }
    if (closed)
        return;
    // u must point out of the line. The round cap sweeps the half circle from a quarter turn
    // before u to a quarter turn after it, and the square cap adds the two corners h beyond the
    // end.
    const auto addCap = [&](Point v, Point u) {
        if (cap == kRoundCap)
            addArc(box, v, h, std::atan2(u.y, u.x) - std::numbers::pi / 2, std::numbers::pi);
        else if (cap == kSquare) {
            box.add(v + u * h + Point{-u.y, u.x} * h);
            box.add(v + u * h - Point{-u.y, u.x} * h);
        }
    };
    // The direction of travel at the start points into the line, so it is reversed.
    addCap(pieces.front().p[0], pieceDirection(pieces.front(), 0) * -1);
    addCap(pieces.back().p[3], pieceDirection(pieces.back(), 1));
}

// Control points at the thirds make the cubic run at even speed, so its derivative vanishes only
// when a equals b.
Piece straightPiece(Point a, Point b) { return {{a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b}}; }

// Subpaths of drawn pieces; close-paths add their closing line when it has a length.
Box referenceStrokeBox(const BezierPath &path, double h, unsigned cap, unsigned join, double miterLimit)
{
    Box box;
    std::vector<Piece> pieces;
    Point current, start;
    Point p[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, p)) {
        case PathElement::MoveTo:
            addSubpath(box, pieces, false, h, cap, join, miterLimit);
            pieces.clear();
            current = start = p[0];
            break;
        case PathElement::LineTo:
            pieces.push_back(straightPiece(current, p[0]));
            current = p[0];
            break;
        case PathElement::CurveTo:
            pieces.push_back({{current, p[0], p[1], p[2]}});
            current = p[2];
            break;
        case PathElement::QuadraticCurveTo:
            // Control points two thirds of the way from each end to the quadratic's control point
            // give exactly the same curve.
            pieces.push_back({{current, current + (p[0] - current) * (2.0 / 3), p[1] + (p[0] - p[1]) * (2.0 / 3),
                               p[1]}});
            current = p[1];
            break;
        case PathElement::ClosePath:
            // A closing line of no length would have no direction and would spoil the join between
            // the last real piece and the first.
            if (current != start)
                pieces.push_back(straightPiece(current, start));
            addSubpath(box, pieces, true, h, cap, join, miterLimit);
            pieces.clear();
            // Drawing that follows a close-path without a move-to continues from the subpath's
            // start.
            current = start;
            break;
        }
    }
    // The last open subpath has no move-to after it to hand it over.
    addSubpath(box, pieces, false, h, cap, join, miterLimit);
    return box;
}

// The result holds the reference and lies at most `slack` beyond it on every side.
void expectTight(const Rect &r, const Box &ref, double slack)
{
    EXPECT_LE(r.minX(), ref.minX + 1e-9);
    EXPECT_LE(r.minY(), ref.minY + 1e-9);
    EXPECT_GE(r.maxX(), ref.maxX - 1e-9);
    EXPECT_GE(r.maxY(), ref.maxY - 1e-9);
    EXPECT_GE(r.minX(), ref.minX - slack);
    EXPECT_GE(r.minY(), ref.minY - slack);
    EXPECT_LE(r.maxX(), ref.maxX + slack);
    EXPECT_LE(r.maxY(), ref.maxY + slack);
}

Box boxOf(double minX, double minY, double maxX, double maxY) { return {minX, minY, maxX, maxY}; }

// --- known shapes, by hand -----------------------------------------------------------------------

TEST(StrokeBounds, KnownShapes)
{
    const BezierPath line = polyline({{0, 0}, {100, 0}});
    const BezierPath rect = polyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true);
    const BezierPath openRect = polyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    const BezierPath circle = BezierPath::withOval({-50, -50, 100, 100});
    // Legs 10 apart at 100 long meet at a vertex whose miter is 1 / sin(atan(0.1)) = 10.05 half
    // widths long.
    const BezierPath vee = polyline({{0, 0}, {100, 10}, {0, 20}});
    // The tip is 5 * 10.05 = 50.25 past the vertex, at x = 150.25. The ratio 10.05 lies between
    // the limits 10 and 11 of the two vee rows, so one bevels and the other keeps its tip.
    const double veeTip = 100 + 5 * std::sqrt(1.01) / 0.1;
    // The offset of a leg's side split along the axes: 0.4975 in x and 4.975 in y.
    const double veeAcross = 5 * 0.1 / std::sqrt(1.01), veeAlong = 5 / std::sqrt(1.01);
    struct Row {
        const char *name;
        BezierPath path;
        double width;
        unsigned cap, join;
        double miterLimit;
        Box expected;
    } rows[] = {
        {"line, butt", line, 10, kButt, kMiter, 10, boxOf(0, -5, 100, 5)},
        {"line, square", line, 10, kSquare, kMiter, 10, boxOf(-5, -5, 105, 5)},
        {"line, round", line, 10, kRoundCap, kMiter, 10, boxOf(-5, -5, 105, 5)},
        {"rectangle, miter", rect, 10, kButt, kMiter, 10, boxOf(-5, -5, 105, 55)},
        {"rectangle, bevel", rect, 10, kButt, kBevel, 10, boxOf(-5, -5, 105, 55)},
        {"rectangle, round", rect, 10, kRoundCap, kRoundJoin, 10, boxOf(-5, -5, 105, 55)},
        {"rectangle, miter limit 1", rect, 10, kButt, kMiter, 1, boxOf(-5, -5, 105, 55)},
        {"open rectangle, butt", openRect, 10, kButt, kMiter, 10, boxOf(0, -5, 105, 55)},
        {"open rectangle, square", openRect, 10, kSquare, kBevel, 10, boxOf(-5, -5, 105, 55)},
        {"open rectangle, round", openRect, 10, kRoundCap, kRoundJoin, 10, boxOf(-5, -5, 105, 55)},
        {"circle", circle, 10, kButt, kMiter, 10, boxOf(-55, -55, 55, 55)},
        {"vee, mitered", vee, 10, kButt, kMiter, 11, boxOf(-veeAcross, -veeAlong, veeTip, 20 + veeAlong)},
        {"vee, beyond the miter limit", vee, 10, kButt, kMiter, 10,
         boxOf(-veeAcross, -veeAlong, 100 + veeAcross, 20 + veeAlong)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Rect r = strokeBoundsWithDrawsLine(row.path, true, row.width, row.cap, row.join, row.miterLimit);
        expectTight(r, row.expected, kE + 1e-9);
        // The independent reference agrees with the hand-computed box.
        const Box ref = referenceStrokeBox(row.path, row.width / 2, row.cap, row.join, row.miterLimit);
        // Looser than the check above, since the reference only samples the outline.
        EXPECT_NEAR(ref.minX, row.expected.minX, 1e-3);
        EXPECT_NEAR(ref.maxX, row.expected.maxX, 1e-3);
        EXPECT_NEAR(ref.minY, row.expected.minY, 1e-3);
        EXPECT_NEAR(ref.maxY, row.expected.maxY, 1e-3);
    }
}

TEST(StrokeBounds, ThinAndUndrawnLines)
{
    // Half the width below the tolerance: the line's own width, centred on it.
    const Rect thin = strokeBoundsWithDrawsLine(polyline({{7, 0}, {7, 100}}), true, 0.02, kButt, kMiter, 10);
    // Compared to rounding error rather than within kE: 7 - 0.01 = 6.99, with no margin added.
    EXPECT_NEAR(thin.minX(), 6.99, 1e-12);
    EXPECT_NEAR(thin.width(), 0.02, 1e-12);
    EXPECT_NEAR(thin.minY(), 0, 1e-12);
    EXPECT_NEAR(thin.maxY(), 100, 1e-12);

    // Not drawn: the tight bounds of the curves, however wide the line would be.
    BezierPath arch;
    arch.moveTo({0, 0});
    // curveTo takes the end point first, then the two control points. This curve ends at (100, 0)
    // and peaks halfway at 3/4 of its controls' height, hence 75 and not 100 in the expected box.
    arch.curveTo({100, 0}, {0, 100}, {100, 100});
    const Rect tight = strokeBoundsWithDrawsLine(arch, false, 40, kSquare, kMiter, 10);
    expectTight(tight, boxOf(0, 0, 100, 75), kE + 1e-9);
    const Rect flat = strokeBoundsWithDrawsLine(polyline({{0, 3}, {100, 3}}), false, 40, kSquare, kMiter, 10);
    EXPECT_EQ(flat, (Rect{0, 3, 100, 0}));
}

// The curve whose stroke reaches farthest where the curve itself does not: it arrives at its
// highest point steeply, while a little lower its tangent lies nearly flat.
TEST(StrokeBounds, CurveBodyReachingBeyondItsEnds)
{
    BezierPath hook;
    hook.moveTo({0, 0});
    // At t = 0.5 the curve is at y = 1.25 and heads along (7.5, 2.5), so its side reaches 1.25 +
    // 9.9 * 0.949 = 10.64. The butt end at (20, 10) reaches only y = 10.
    hook.curveTo({20, 10}, {10, 0}, {20, 0});
    for (unsigned cap : {kButt, kRoundCap, kSquare}) {
        SCOPED_TRACE(cap);
        const Rect r = strokeBoundsWithDrawsLine(hook, true, 19.8, cap, kMiter, 10);
        expectTight(r, referenceStrokeBox(hook, 9.9, cap, kMiter, 10), kE + 1e-3);
    }
}

TEST(StrokeBounds, ClosedCurveJoinsItsEndToItsStart)
{
    // A teardrop of one cubic: its point at the origin has legs at atan(0.3) to the x axis, a
    // miter 1 / sin(atan(0.3)) = 3.48 half widths long.
    BezierPath drop;
    drop.moveTo({0, 0});
    drop.curveTo({0, 0}, {100, 30}, {100, -30});
    drop.closePath();
    // The tip points left, to x = -5 * 3.48 = -17.4. Limit 4 admits the ratio and limit 3 does
    // not.
    const double ratio = std::sqrt(1.09) / 0.3;
    Rect r = strokeBoundsWithDrawsLine(drop, true, 10, kButt, kMiter, 4);
    EXPECT_GE(r.minX(), -5 * ratio - kE - 1e-9);
    EXPECT_LE(r.minX(), -5 * ratio);
    expectTight(r, referenceStrokeBox(drop, 5, kButt, kMiter, 4), kE + 1e-3);
    r = strokeBoundsWithDrawsLine(drop, true, 10, kButt, kMiter, 3);
    expectTight(r, referenceStrokeBox(drop, 5, kButt, kMiter, 3), kE + 1e-3);
    // The bevel corners lie at x = -5 * 0.3 / sqrt(1.09) = -1.44.
    EXPECT_GT(r.minX(), -2) << "beyond the limit the point is bevelled";
}

TEST(StrokeBounds, AgreeWithTheSampledOutline)
{
    // The fixed seed gives the trials the same starting state on each run.
    std::mt19937 engine(17);
    const unsigned caps[] = {kButt, kRoundCap, kSquare};
    const unsigned joins[] = {kMiter, kRoundJoin, kBevel};
    const double limits[] = {1, 4, 10};
    const double halfWidths[] = {1.5, 6, 20};
    int trial = 0;
    for (double h : halfWidths) {
        for (unsigned cap : caps) {
            for (unsigned join : joins) {
                for (double limit : limits) {
                    for (int k = 0; k < 2; ++k, ++trial) {
                        const BezierPath path = randomPath(engine, 2 + trial % 5, 300);
                        SCOPED_TRACE(testing::Message() << "trial " << trial << " h " << h << " cap " << cap
                                                        << " join " << join << " limit " << limit);
                        // The function takes the full width and the reference half of it.
                        const Rect r = strokeBoundsWithDrawsLine(path, true, 2 * h, cap, join, limit);
                        // The reference's samples miss a little of the outline where a curve
                        // turns sharply against a wide line.
                        expectTight(r, referenceStrokeBox(path, h, cap, join, limit), kE + 0.005 * h);
                    }
                }
            }
        }
    }
}

TEST(StrokeBounds, StyleAndDegenerateInput)
{
    const BezierPath line = polyline({{0, 0}, {100, 0}});
    // 7 is not a cap: butt.
    EXPECT_EQ(strokeBoundsWithDrawsLine(line, true, 10, 7, kRoundJoin, 10),
              strokeBoundsWithDrawsLine(line, true, 10, kButt, kRoundJoin, 10));
    EXPECT_EQ(strokeBoundsWithDrawsLine(BezierPath(), true, 10, kButt, kMiter, 10), kZeroRect);

    // A lone move-to and a zero-length line count as points with round ends.
    for (const BezierPath &dot : {polyline({{5, 5}}), polyline({{5, 5}, {5, 5}})}) {
        const Rect r = strokeBoundsWithDrawsLine(dot, true, 4, kButt, kMiter, 10);
        // The box is given by hand because the reference has no round dot for these paths: a lone
        // move-to leaves its box empty, and a zero-length line gives just the point.
        expectTight(r, boxOf(3, 3, 7, 7), kE + 1e-9);
    }
    // Widths that are not positive numbers draw nothing wide.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double width : {nan, -10.0, 0.0}) {
        const Rect r = strokeBoundsWithDrawsLine(line, true, width, kSquare, kMiter, nan);
        // Exact equality: neither the square cap nor a tolerance may widen the line, and the NaN
        // miter limit must not leak into the result.
        EXPECT_EQ(r, (Rect{0, 0, 100, 0}));
    }
    // Points that are not numbers are left out.
    BezierPath broken = polyline({{0, 0}, {100, 0}, {nan, 50}, {100, 50}});
    const Rect r = strokeBoundsWithDrawsLine(broken, true, 10, kButt, kBevel, 10);
    EXPECT_TRUE(std::isfinite(r.minX()) && std::isfinite(r.maxX()));
    EXPECT_TRUE(std::isfinite(r.minY()) && std::isfinite(r.maxY()));
    // Only one-sided checks, so the test does not settle how the points around the missing one are
    // connected. The first line, at y = 0 and 5 wide on each side, must still count.
    EXPECT_LE(r.minY(), -5);
    EXPECT_GE(r.maxX(), 100);
}

} // namespace
} // namespace velloran
