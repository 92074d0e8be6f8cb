/*
 * Feeds hand-made outlines to the functions that recognise lines, rectangles, ovals, circles and
 * rounded rectangles, and to those that turn straight curves into lines. Most cases are tables
 * that set shapes to be accepted beside near misses that differ in one respect, so that the
 * tolerances are held from both sides. The outputs are often filled with marker values first,
 * because a failed check must leave them alone. The last case runs degenerate and NaN paths
 * through the recognisers together.
 */
#include "geometry/ShapeRecognition.h"

#include "foundation/Angles.h"
#include "geometry/PathSegmentRecord.h"
#include "platform/AffineTransform.h"

#include "PathEditingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace velloran {
namespace {

using namespace pathedit;

// The first point becomes the move-to and the others become lines. Closing adds a close-path, not
// a line back to the first point.
BezierPath polygon(std::initializer_list<Point> points, bool close = true)
{
    BezierPath path;
    for (Point p : points)
        path.isEmpty() ? path.moveTo(p) : path.lineTo(p);
    if (close)
        path.closePath();
    return path;
}

// --- lines and rectangles --------------------------------------------------------------------------

TEST(ShapeRecognition, Lines)
{
    // A path counts as a line only when it draws exactly one segment. The two lines through (5, 5)
    // and (6, 6) are refused although they lie on one straight line, whereas a single curve with
    // its controls on the chord is accepted.
    struct Row {
        const char *name;
        BezierPath path;
        bool line;
    } rows[] = {
        {"a line", build().m(0, 0).l(5, 5), true},
        {"a straight cubic", build().m(0, 0).c(1, 1, 4, 4, 5, 5), true},
        {"a straight quadratic", build().m(0, 0).q(2, 2, 5, 5), true},
        {"a curve", build().m(0, 0).c(0, 5, 5, 5, 5, 0), false},
        {"two lines", build().m(0, 0).l(5, 5).l(6, 6), false},
        {"a lone move-to", build().m(0, 0), false},
        {"a closed line", build().m(0, 0).l(5, 5).z(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // No row has a point at (-1, -1), so these markers reveal any write to the outputs after a
        // refusal.
        Point from{-1, -1}, to{-1, -1};
        EXPECT_EQ(checkForLineFrom(row.path, from, to), row.line);
        if (row.line) {
            EXPECT_EQ(from, Point(0, 0));
            EXPECT_EQ(to, Point(5, 5));
        } else {
            EXPECT_EQ(from, Point(-1, -1)) << "left alone";
        }
    }
}

TEST(ShapeRecognition, AxisAlignedRectangles)
{
    // The corners are (10, 20) and (40, 60). The rows reach them in either direction, from
    // different corners and with extra points along the sides.
    const Rect expected(10, 20, 30, 40);
    struct Row {
        const char *name;
        BezierPath path;
        bool rectangle;
    } rows[] = {
        {"the platform's rectangle", BezierPath::withRect(expected), true},
        {"the other way round", polygon({{10, 20}, {10, 60}, {40, 60}, {40, 20}}), true},
        {"starting at another corner", polygon({{40, 60}, {10, 60}, {10, 20}, {40, 20}}), true},
        {"closed by a last line", polygon({{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}, false), true},
        {"a last line and a close-path", polygon({{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}), true},
        {"corners and middles of the sides",
         polygon({{10, 20}, {25, 20}, {40, 20}, {40, 40}, {40, 60}, {25, 60}, {10, 60}, {10, 40}}), true},
        {"within the tolerance", polygon({{10, 20}, {40, 20.0005}, {40, 60}, {10.0005, 60}}), true},
        // Near misses.
        {"a corner off by 0.01", polygon({{10, 20}, {40, 20.01}, {40, 60}, {10, 60}}), false},
        {"turned by a degree",
         BezierPath::withRect(expected).transformed(AffineTransform::rotationDegrees(1)), false},
        {"a middle point off its side",
         polygon({{10, 20}, {25, 20}, {40, 20}, {40, 40}, {40, 60}, {25, 60}, {10, 60}, {12, 40}}), false},
        {"a spike before the way back", polygon({{10, 20}, {40, 20}, {40, 60}, {10, 60}, {90, 90}, {10, 20.3}}, false),
         false},
        {"open", polygon({{10, 20}, {40, 20}, {40, 60}, {10, 60}}, false), false},
        {"a curved side", build().m(10, 20).l(40, 20).l(40, 60).q(25, 70, 10, 60).z(), false},
        {"a triangle", polygon({{10, 20}, {40, 20}, {40, 60}}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Rect rect(-1, -1, -1, -1);
        ASSERT_EQ(checkForRectangle(row.path, rect), row.rectangle);
        if (row.rectangle) {
            // The comparison needs some slack because one accepted row has corners that are off by
            // 0.0005.
            EXPECT_TRUE(rectsNear(rect, expected, 0.001));
        } else {
            EXPECT_EQ(rect, Rect(-1, -1, -1, -1));
        }
    }
}

// The rectangle of the given size turned by `angle` about its centre, traced counter-clockwise
// (towards +y) from the corner the first side leaves.
BezierPath rotatedRectangle(Point centre, double width, double height, double angle)
{
    // u points along the width, and v is u turned by a quarter towards +y. With angle 0, centre
    // (10, 5) and size 20 by 10 the corners are (0, 0), (20, 0), (20, 10) and (0, 10).
    const Point u{std::cos(angle), std::sin(angle)}, v{-std::sin(angle), std::cos(angle)};
    const Point p0 = centre - (width / 2) * u - (height / 2) * v;
    return polygon({p0, p0 + width * u, p0 + width * u + height * v, p0 + height * v});
}

TEST(ShapeRecognition, RotatedRectangles)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    // The fixed angles sit where a result can jump: just above 0, just below a full turn, and at
    // quarter turns, where a sine or cosine is close to zero. Random angles fill in the rest.
    std::vector<double> angles{0, 1e-7, 2 * kPi - 1e-7, kPi / 2, kPi, 3 * kPi / 2 + 1e-4};
    for (int k = 0; k < 20; ++k)
        angles.push_back(2 * kPi * unit(rng));
    for (double angle : angles) {
        SCOPED_TRACE(angle);
        const Point centre{200 * unit(rng) - 100, 200 * unit(rng) - 100};
        // Sizes run from 1 to 101, so a side never shrinks to nothing and the direction of the
        // first side stays defined.
        const double width = 1 + 100 * unit(rng), height = 1 + 100 * unit(rng);
        Point c;
        double w = 0, h = 0, a = 0;
        ASSERT_TRUE(checkForRotatedRectangle(rotatedRectangle(centre, width, height, angle), c, w, h, a));
        EXPECT_TRUE(pointsNear(c, centre, 1e-9));
        EXPECT_NEAR(w, width, 1e-9);
        EXPECT_NEAR(h, height, 1e-9);
        // The difference is folded before the comparison, since an angle just below a full turn
        // and one just above 0 mean nearly the same direction though their values lie 2 pi apart.
        EXPECT_NEAR(std::fabs(signedAngle(angleDifference(a, angle))), 0.0, 1e-9);
    }

    Point c;
    double w = 0, h = 0, a = 0;
    // The first side runs towards +y and the second towards +x. The plain rectangle check accepts
    // either direction of travel, but this one does not.
    const BezierPath clockwise = polygon({{0, 0}, {0, 10}, {20, 10}, {20, 0}});
    EXPECT_FALSE(checkForRotatedRectangle(clockwise, c, w, h, a)) << "the second side turns the other way";
    const BezierPath anticlockwise = polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    ASSERT_TRUE(checkForRotatedRectangle(anticlockwise, c, w, h, a));
    EXPECT_EQ(c, Point(10, 5));

    // Near misses: a parallelogram, a trapezoid, a kite.
    const BezierPath misses[] = {
        polygon({{0, 0}, {20, 0}, {20.1, 10}, {0.1, 10}}),
        polygon({{0, 0}, {20, 0}, {19.9, 10}, {0.1, 10}}),
        polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10.05}}),
        build().m(0, 0).l(20, 0).l(20, 10).l(0, 10).l(-5, 5).l(0, 0.001),
    };
    // The misses bend the 20 by 10 rectangle by only 0.05 to 0.1, or add further points to it.
    for (const BezierPath &miss : misses)
        EXPECT_FALSE(checkForRotatedRectangle(miss, c, w, h, a)) << describe(miss);
}

// --- ovals and circles ---------------------------------------------------------------------------

// Four quarter arcs from the end of the x axis, with controls `share` of the half-axes from
// their ends; `start` turns the starting point by quarters.
BezierPath quarterArcs(const Rect &r, double share, int start = 0, bool close = true)
{
    const Point c = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    // The ends go round towards +y, starting at the +x end. Each tangent gives the direction of
    // travel at its end, scaled to the half-axis it runs along.
    Point ends[4] = {{c.x + rx, c.y}, {c.x, c.y + ry}, {c.x - rx, c.y}, {c.x, c.y - ry}};
    Point tangents[4] = {{0, ry}, {-rx, 0}, {0, -ry}, {rx, 0}};
    BezierPath path;
    path.moveTo(ends[start % 4]);
    // Each arc leaves its first end along that end's tangent and arrives along the next one's. For
    // the square (0, 0, 10, 10) with a share of 0.55, the first arc runs from (10, 5) to (5, 10)
    // with controls (10, 7.75) and (7.75, 10).
    for (int k = start; k < start + 4; ++k) {
        const int a = k % 4, b = (k + 1) % 4;
        path.curveTo(ends[b], ends[a] + share * tangents[a], ends[b] - share * tangents[b]);
    }
    if (close)
        path.closePath();
    return path;
}

TEST(ShapeRecognition, Ovals)
{
    const Rect r(-30, 10, 60, 24);
    // The share that makes a cubic follow a quarter circle closely. The table also accepts 0.55,
    // while 0.9 bulges too far and 0.3 too little.
    const double kappa = 0.5522847498307936;
    struct Row {
        const char *name;
        BezierPath path;
        bool oval;
    } rows[] = {
        {"the platform's oval", BezierPath::withOval(r), true},
        {"starting at the top", quarterArcs(r, kappa, 1), true},
        {"a circle with controls at 0.55", quarterArcs({0, 0, 10, 10}, 0.55), true},
        {"reversed", quarterArcs(r, kappa).transformed(AffineTransform::scaling(1, -1)), true},
        // Near misses.
        {"without the move-to after the close-path", build().m(30, 22).c(30, 28.6, 16.6, 34, 0, 34)
                                                         .c(-16.6, 34, -30, 28.6, -30, 22)
                                                         .c(-30, 15.4, -16.6, 10, 0, 10)
                                                         .c(16.6, 10, 30, 15.4, 30, 22).m(30, 22),
         false},
        {"a squircle", quarterArcs(r, 0.9), false},
        {"a pinched oval", quarterArcs(r, 0.3), false},
        {"turned", BezierPath::withOval(r).transformed(AffineTransform::rotationDegrees(10)), false},
        {"a kink at a joint", build().m(30, 22).c(30, 28.6, 16.6, 34, 0, 34).c(-16.6, 34, -30, 28.6, -30, 22)
                                  .c(-30, 15.4, -16.6, 10, 0, 10).c(16.6, 10, 30, 15, 30, 22).z(),
         false},
        {"four lines", polygon({{30, 22}, {0, 34}, {-30, 22}, {0, 10}}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Rect found(-1, -1, -1, -1);
        ASSERT_EQ(checkForOval(row.path, found), row.oval);
        if (row.oval) {
            // Compared with the path's own bounds and not with r, because some rows draw another
            // rectangle: the mirrored oval lies at negative y, and the circle is only 10 wide.
            EXPECT_TRUE(rectsNear(found, row.path.bounds(), 1e-9));
        }
    }
}

TEST(ShapeRecognition, CirclesOfShortLines)
{
    Rect rect;
    ASSERT_TRUE(checkForShortSegmentCircle(polygonPath({5, -5}, 50, 40), rect));
    // Centre (5, -5) and radius 50 give a box from (-45, -55) to (55, 45).
    EXPECT_TRUE(rectsNear(rect, {-45, -55, 100, 100}, 1e-9));
    // 24 sides are still enough for a circle; the 12 sides among the misses are not.
    EXPECT_TRUE(checkForShortSegmentCircle(polygonPath({0, 0}, 50, 24), rect));

    BezierPath dented = polygonPath({0, 0}, 50, 40);
    // Room for three points, as many as a curve element holds; a line fills only the first.
    Point p[3];
    dented.elementAt(7, p);
    // The polygon is centred on the origin, so scaling a vertex by 49/50 pulls it straight
    // inwards, from radius 50 to 49.
    const Point pulled = p[0] * (49.0 / 50.0);
    dented.setElementPoints(7, std::span<const Point>(&pulled, 1));
    // After the polygon with too few sides come one vertex out of place, a stretch of 2 percent in
    // height, a true oval made of curves, and a circle of radius 0.02.
    const BezierPath misses[] = {
        polygonPath({0, 0}, 50, 12),
        dented,
        polygonPath({0, 0}, 50, 40).transformed(AffineTransform::scaling(1, 1.02)),
        BezierPath::withOval({0, 0, 100, 100}),
        polygonPath({0, 0}, 0.02, 40),
    };
    for (const BezierPath &miss : misses)
        EXPECT_FALSE(checkForShortSegmentCircle(miss, rect)) << describe(miss);
}

// --- rounded rectangles ----------------------------------------------------------------------------

TEST(ShapeRecognition, RoundedRectangleOutlines)
{
    BezierPath path;
    addRoundedRectangle(path, {0, 0, 100, 50}, {2, 4, 6, 8});
    // The controls lie halfway along each radius here: the corner of radius 2 has its controls at
    // 1. The ellipse version below uses the share 0.5523 instead, so a radius of 10 puts the
    // control at 10 - 5.5228 = 4.4772.
    EXPECT_EQ(describe(path), "M 2 0 C 1 0 0 1 0 2 L 0 46 C 0 48 2 50 4 50 L 94 50 C 97 50 100 47 100 44 "
                              "L 100 8 C 100 4 96 0 92 0 Z M 2 0");
    BezierPath ellipse;
    createRoundedEllipseRectangle(ellipse, {0, 0, 100, 50}, 10, 5);
    EXPECT_EQ(describe(ellipse), "M 10 0 C 4.4772 0 0 2.2386 0 5 L 0 45 C 0 47.7614 4.4772 50 10 50 L 90 50 "
                                 "C 95.5228 50 100 47.7614 100 45 L 100 5 C 100 2.2386 95.5228 0 90 0 Z M 10 0");
    // A single radius must give the same outline as four equal ones.
    BezierPath same;
    addRoundedRectangle(same, {0, 0, 100, 50}, 5);
    BezierPath four;
    addRoundedRectangle(four, {0, 0, 100, 50}, {5, 5, 5, 5});
    EXPECT_EQ(describe(same), describe(four));
}

TEST(ShapeRecognition, RoundedRectangles)
{
    const Rect r(10, 20, 100, 50);
    struct Row {
        const char *name;
        BezierPath path;
        std::uint32_t kind;
        // Expected radii go round from the corner at the smallest x and y towards +x. The builder
        // takes its radii round the other way, so an outline built with {2, 4, 6, 8} is reported
        // as {2, 8, 6, 4}.
        std::array<double, 4> radii;
    };
    BezierPath equal, different, ellipse;
    addRoundedRectangle(equal, r, 5);
    addRoundedRectangle(different, r, {2, 4, 6, 8}); // bottom-left, top-left, top-right, bottom-right
    createRoundedEllipseRectangle(ellipse, r, 7, 7);
    // Starting with a corner: a move-to on the left side, the corner to the bottom side first.
    const BezierPath cornerFirst = build()
                                       .m(10, 27)
                                       .c(10, 23, 13, 20, 17, 20)
                                       .l(107, 20)
                                       .c(109, 20, 110, 21, 110, 23)
                                       .l(110, 66)
                                       .c(110, 68, 108, 70, 106, 70)
                                       .l(15, 70)
                                       .c(12, 70, 10, 68, 10, 65)
                                       .z();
    // Starting with a side, four different radii (4 ending at the start, then 1, 2, 3).
    const BezierPath sideFirst = build()
                                     .m(14, 20)
                                     .l(109, 20)
                                     .c(109.5, 20, 110, 20.5, 110, 21)
                                     .l(110, 68)
                                     .c(110, 69, 109, 70, 108, 70)
                                     .l(13, 70)
                                     .c(11.5, 70, 10, 68.5, 10, 67)
                                     .l(10, 24)
                                     .c(10, 22, 12, 20, 14, 20)
                                     .z();
    // Corners cut inwards: quarter arcs about the rectangle's corners.
    const double k = 0.5522847498307936 * 5;
    // k is about 2.76 for the radius 5. At (105, 20) the first control goes straight into the
    // rectangle, to (105, 22.76), whereas a convex corner would keep it on the side's line.
    const BezierPath concave = build()
                                   .m(15, 20)
                                   .l(105, 20)
                                   .c(105, 20 + k, 110 - k, 25, 110, 25)
                                   .l(110, 65)
                                   .c(110 - k, 65, 105, 70 - k, 105, 70)
                                   .l(15, 70)
                                   .c(15, 70 - k, 10 + k, 65, 10, 65)
                                   .l(10, 25)
                                   .c(10 + k, 25, 15, 20 + k, 15, 20)
                                   .z();
    const Row rows[] = {
        {"equal radii, from the records", equal, 67, {5, 5, 5, 5}},
        {"four radii, from the records", different, 65, {2, 8, 6, 4}},
        {"quarter ellipses", ellipse, 67, {7, 7, 7, 7}},
        {"starting with a corner", cornerFirst, 65, {7, 3, 4, 5}},
        {"starting with a side", sideFirst, 65, {4, 1, 2, 3}},
        {"concave corners", concave, 131, {5, 5, 5, 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RoundedRectDescription d{};
        // The tolerance is an input inside the result structure, so it has to be set before the
        // call. The check at the end of the loop makes sure it comes back unchanged.
        d.tolerance = 0.02;
        ASSERT_TRUE(checkForRoundedRectangle(row.path, d)) << describe(row.path);
        EXPECT_EQ(d.kind, row.kind);
        EXPECT_TRUE(rectsNear(d.rect, r, 1e-9));
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(d.radius[c], row.radii[c], 1e-9) << c;
        EXPECT_EQ(d.tolerance, 0.02);
    }

    // Near misses: a corner bulging past its side, a tilted outline, a rectangle, an oval.
    BezierPath bulging = sideFirst;
    // The points replace element 2, the first corner, in the order control, control, end. Its ends
    // stay in place, but the second control lies at x = 110.5, which is 0.5 beyond the side at 110
    // and far over the tolerance of 0.02.
    const Point bulge[3] = {{109.5, 20}, {110.5, 20.5}, {110, 21}};
    bulging.setElementPoints(2, bulge);
    // Two degrees over a width of 100 lift one end of a side by about 3.5.
    BezierPath tilted = equal.transformed(AffineTransform::rotationDegrees(2));
    for (const BezierPath &miss : {bulging, tilted, BezierPath::withRect(r), BezierPath::withOval(r)}) {
        RoundedRectDescription d{};
        d.tolerance = 0.02;
        // A marker that none of the accepted rows above expects, so a kind written before the
        // refusal would show.
        d.kind = 7;
        EXPECT_FALSE(checkForRoundedRectangle(miss, d)) << describe(miss);
        EXPECT_EQ(d.kind, 7u) << "left alone";
    }
}

TEST(ShapeRecognition, StraighteningAxisAlignedRecords)
{
    const auto cubic = [](Point s, Point c1, Point c2, Point e) {
        // The extra high bits have nothing to do with the kind of segment. They are there to show
        // that a change from cubic to line rewrites only the kind.
        return PathSegmentRecord{s, c1, c2, e, kPathSegmentValid | kPathSegmentCubic | 0x5000000};
    };
    const auto line = [](Point s, Point e) { return PathSegmentRecord{s, {}, {}, e, kPathSegmentValid | kPathSegmentLine}; };
    std::vector<PathSegmentRecord> records{
        cubic({0, 0}, {0, 3}, {0, 7}, {0, 10}),          // vertical and straight: a line
        cubic({0, 10}, {0, 10.01}, {0.01, 10}, {0, 10}), // no extent: deleted
        cubic({0, 10}, {3, 10}, {7, 10.5}, {10, 10}),    // bent: stays
        line({10, 10}, {10.005, 10}),                    // shorter than the tolerance: deleted
        cubic({10, 10}, {13, 13}, {17, 17}, {20, 20}),   // straight on the diagonal: a line
        line({20, 20}, {20, 30}),
    };
    // The count goes in as 6 and comes back as 4; the later checks go by it and not by the size of
    // the vector.
    Index count = 6;
    // True reports that something was changed, either a curve turned into a line or a record
    // deleted.
    EXPECT_TRUE(straightenAxisAlignedSegments(records, count, 0.02));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(records[0].flags, kPathSegmentValid | kPathSegmentLine | 0x5000000u) << "the user's bits stay";
    // A record that becomes a line has its controls reset, so no old curve data stays behind.
    EXPECT_EQ(records[0].control1, kZeroPoint);
    // The records that remain move down in order: the old records 0, 2, 4 and 5 are now 0, 1, 2
    // and 3.
    EXPECT_EQ(records[1].start, Point(0, 10));
    EXPECT_EQ(records[1].flags & kPathSegmentCubic, kPathSegmentCubic);
    EXPECT_EQ(records[2].flags & kPathSegmentLine, kPathSegmentLine);
    EXPECT_EQ(records[3].end, Point(20, 30));
    // A second run finds nothing left to do, which shows that the result is stable and that the
    // bent cubic is not worn down step by step.
    EXPECT_FALSE(straightenAxisAlignedSegments(records, count, 0.02));
}

// --- straight curves -----------------------------------------------------------------------------

TEST(ShapeRecognition, LinearPaths)
{
    BezierPath linear;
    // The controls of both curves lie on their chords, so each curve becomes a single line to its
    // end, and the close-path is carried over.
    const BezierPath straight = build().m(0, 0).c(1, 0, 2, 0, 3, 0).q(3, 2, 3, 5).l(0, 5).z();
    ASSERT_TRUE(checkForLinear(straight, linear));
    EXPECT_EQ(describe(linear), "M 0 0 L 3 0 L 3 5 L 0 5 Z M 0 0");

    const BezierPath lines = build().m(0, 0).l(3, 0).l(3, 5);
    ASSERT_TRUE(checkForLinear(lines, linear));
    EXPECT_EQ(describe(linear), describe(lines));

    // The output gets contents of its own first. The quadratic below bends away from its chord,
    // and that one curve makes the whole call fail, so the line already found for the cubic must
    // not reach the output.
    linear = build().m(9, 9);
    EXPECT_FALSE(checkForLinear(build().m(0, 0).c(1, 0, 2, 0, 3, 0).q(5, 2, 3, 5), linear));
    EXPECT_EQ(describe(linear), "M 9 9") << "left alone";
    // An empty path counts as linear, and success replaces the output: the earlier move-to (9, 9)
    // is gone.
    EXPECT_TRUE(checkForLinear(BezierPath(), linear));
    EXPECT_TRUE(linear.isEmpty());
}

TEST(ShapeRecognition, DegeneratePathsAreNoShape)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Every comparison with NaN is false, so a check that only refuses when a difference exceeds
    // its tolerance would let these paths through. The last entry has finite points, but they all
    // coincide, which leaves an oval of no size.
    const BezierPath paths[] = {
        BezierPath(),
        build().m(1, 1),
        build().m(1, 1).z(),
        build().m(nan, 0).l(10, 0).l(10, nan).l(0, 10).z(),
        build().m(nan, nan).c(nan, 0, 0, nan, nan, nan).c(nan, 0, 0, nan, nan, nan).c(nan, 0, 0, nan, nan, nan)
            .c(nan, 0, 0, nan, nan, nan).z(),
        polygonPath({nan, 0}, 50, 40),
        quarterArcs({0, 0, 0, 0}, 0.55),
    };
    for (const BezierPath &path : paths) {
        SCOPED_TRACE(describe(path));
        Point a, b;
        Rect rect;
        // Left without values on purpose of the loop's checks: each call must refuse, and nothing
        // here reads the outputs afterwards.
        double w, h, angle;
        RoundedRectDescription d{};
        // The rounded-rectangle check takes its tolerance from the structure, so a zero left here
        // would make a refusal too easy to earn.
        d.tolerance = 0.02;
        EXPECT_FALSE(checkForLineFrom(path, a, b));
        EXPECT_FALSE(checkForRectangle(path, rect));
        EXPECT_FALSE(checkForRotatedRectangle(path, a, w, h, angle));
        EXPECT_FALSE(checkForOval(path, rect));
        EXPECT_FALSE(checkForShortSegmentCircle(path, rect));
        EXPECT_FALSE(checkForRoundedRectangle(path, d));
    }
}

} // namespace
} // namespace velloran
