// The NURBS curve of a DXF SPLINE: knot insertion, span isolation and renumbering as the format
// keeps them, the Bezier pieces of clamped quadratic and cubic curves, the sampling of every
// other curve, points found without changing the curve, and the export of a path's cubics.
#include "formats/dxf/entities/CLVNURB.h"
#include "formats/dxf/entities/DXFSplineEntity.h"
#include "formats/dxf/entities/DXFSplineFit.h"

#include "formats/DXFBuildSupport.h"
#include "formats/dxf/DXFPairArena.h"
#include "foundation/NumberText.h"

#include <cmath>

namespace velloran {
namespace {

using test::expectNear;

std::unique_ptr<CLVNURB> curve(std::uint64_t order, const std::vector<Point> &points, const std::vector<double> &knots,
                               const std::vector<double> &weights = {})
{
    auto nurb = CLVNURB::withOrder(order, points.size());
    EXPECT_TRUE(nurb);
    for (std::size_t i = 0; i < points.size(); ++i)
        nurb->setControlPoint(points[i], i);
    for (std::size_t i = 0; i < knots.size(); ++i)
        nurb->setKnot(knots[i], i);
    for (std::size_t i = 0; i < weights.size(); ++i)
        nurb->setWeight(weights[i], i);
    return nurb;
}

std::vector<Point> zigzag(std::size_t n)
{
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i)
        points.push_back({double(i), i % 2 ? 3.0 : 0.0});
    return points;
}

struct Segments {
    std::size_t curves = 0;
    std::vector<Point> ends; // the move's point, then each curve's end
    std::vector<std::array<Point, 3>> pieces;
};

Segments segmentsOf(const BezierPath &path)
{
    Segments s;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        if (path.elementAt(i) == PathElement::MoveTo)
            s.ends.push_back(points[0]);
        if (path.elementAt(i) == PathElement::CurveTo) {
            ++s.curves;
            s.ends.push_back(points[2]);
            s.pieces.push_back({points[0], points[1], points[2]});
        }
    }
    return s;
}

TEST(CLVNURB, ClampedCubicsAndQuadraticsGiveTheirBezierPieces)
{
    {
        // Two pieces exactly: P0-P3 and P3-P6.
        const auto points = zigzag(7);
        auto nurb = curve(4, points, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2});
        BezierPath path;
        ASSERT_TRUE(nurb->loadBezierPath(path));
        const Segments s = segmentsOf(path);
        ASSERT_EQ(s.curves, 2u);
        expectNear(s.ends[0], points[0]);
        expectNear(s.pieces[0][0], points[1]);
        expectNear(s.pieces[0][1], points[2]);
        expectNear(s.ends[1], points[3]);
        expectNear(s.pieces[1][0], points[4]);
        expectNear(s.ends[2], points[6]);
    }
    {
        // Knots 0,0,0,0,1,2,3,3,3,3 are isolated into three pieces.
        auto nurb = curve(4, zigzag(6), {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
        auto copy = std::make_unique<CLVNURB>(*nurb);
        ASSERT_TRUE(copy->isolateSpans());
        EXPECT_EQ(copy->knots(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
        EXPECT_EQ(copy->numPoints(), 10u);
        // Isolation changes the knots, not the curve.
        for (const double u : {0.3, 1.0, 1.7, 2.5}) {
            Point before;
            Point after;
            ASSERT_TRUE(nurb->loadValue(&before, u));
            ASSERT_TRUE(copy->loadValue(&after, u));
            expectNear(after, before, 1e-9);
        }
        BezierPath path;
        ASSERT_TRUE(nurb->loadBezierPath(path));
        EXPECT_EQ(segmentsOf(path).curves, 3u);
    }
    {
        // Degree 2: quadratic pieces as cubics with controls at two thirds.
        const auto points = zigzag(7);
        auto nurb = curve(3, points, {0, 0, 0, 1, 1, 2, 2, 3, 3, 3});
        BezierPath path;
        ASSERT_TRUE(nurb->loadBezierPath(path));
        const Segments s = segmentsOf(path);
        ASSERT_EQ(s.curves, 3u);
        expectNear(s.pieces[0][0], {(points[0].x + 2 * points[1].x) / 3, (points[0].y + 2 * points[1].y) / 3});
        expectNear(s.pieces[0][1], {(points[2].x + 2 * points[1].x) / 3, (points[2].y + 2 * points[1].y) / 3});
        expectNear(s.ends[3], points[6]);
    }
}

TEST(CLVNURB, KnotsRenumberOnlyWhenTheirValuesAreNotAlreadyOrdinals)
{
    auto spaced = curve(4, zigzag(4), {0, 0, 0, 0, 10, 10, 10, 10});
    ASSERT_TRUE(spaced->normalizeUSpans());
    EXPECT_EQ(spaced->knots(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    auto ordinal = curve(4, zigzag(5), {0, 0, 0, 0, 1, 2, 2, 2, 2});
    ASSERT_TRUE(ordinal->normalizeUSpans());
    EXPECT_EQ(ordinal->knots(), (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
    auto decreasing = curve(4, zigzag(4), {0, 0, 0, 0, 2, 2, 1, 1});
    EXPECT_FALSE(decreasing->normalizeUSpans());
}

TEST(CLVNURB, OtherCurvesAreSampledAndEvaluationLeavesTheCurveAsItWas)
{
    {
        // A single-span cubic: too few points for pieces, so 2n = 8 fitted segments.
        const auto points = zigzag(4);
        auto nurb = curve(4, points, {0, 0, 0, 0, 1, 1, 1, 1});
        BezierPath path;
        ASSERT_TRUE(nurb->loadBezierPath(path));
        const Segments s = segmentsOf(path);
        EXPECT_EQ(s.curves, 8u);
        expectNear(s.ends.front(), points.front());
        expectNear(s.ends.back(), points.back(), 1e-9);
    }
    {
        // Orders other than 3 and 4 are sampled too: a quartic of 6 points gives 12 segments.
        auto nurb = curve(5, zigzag(6), {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2});
        BezierPath path;
        ASSERT_TRUE(nurb->loadBezierPath(path));
        EXPECT_EQ(segmentsOf(path).curves, 12u);
    }
    {
        // Asking for points changes neither the knots nor the points; the value is the curve's:
        // a Bezier cubic at 0.5 is (P0 + 3 P1 + 3 P2 + P3) / 8.
        const auto points = zigzag(4);
        auto nurb = curve(4, points, {0, 0, 0, 0, 1, 1, 1, 1});
        const std::vector<double> knots = nurb->knots();
        Point half;
        ASSERT_TRUE(nurb->loadValue(&half, 0.5));
        expectNear(half, {(points[0].x + 3 * points[1].x + 3 * points[2].x + points[3].x) / 8,
                          (points[0].y + 3 * points[1].y + 3 * points[2].y + points[3].y) / 8});
        EXPECT_EQ(nurb->knots(), knots);
        EXPECT_EQ(nurb->controlPoints(), points);
        EXPECT_FALSE(nurb->loadValue(&half, 1.5)) << "beyond the last knot";
    }
    {
        // Weights: a rational quarter circle (the middle weight cos 45 degrees) is sampled
        // and every point drawn lies on the circle; a weight of 0 draws nothing; equal ones
        // draw as if there were none.
        auto rational = curve(3, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
        BezierPath path;
        ASSERT_TRUE(rational->loadBezierPath(path));
        const Segments arc = segmentsOf(path);
        EXPECT_EQ(arc.curves, 6u);
        for (const auto &piece : arc.pieces)
            EXPECT_NEAR(std::hypot(piece[2].x, piece[2].y), 1.0, 1e-9);
        Point middle;
        ASSERT_TRUE(rational->loadValue(&middle, 0.5));
        expectNear(middle, {std::sqrt(0.5), std::sqrt(0.5)}, 1e-9);
        auto weightless = curve(3, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, 0, 1});
        EXPECT_FALSE(weightless->loadBezierPath(path));
        auto even = curve(4, zigzag(7), {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2});
        ASSERT_TRUE(even->loadBezierPath(path));
        expectNear(segmentsOf(path).ends[1], zigzag(7)[3]);
    }
}

TEST(CLVNURB, InsertionRefusesSpansBeyondThePoints)
{
    // An unclamped vector: a value in the last span governs points past the last one.
    auto nurb = curve(2, zigzag(3), {0, 1, 2, 3, 4});
    EXPECT_FALSE(nurb->insertKnot(3.5));
    EXPECT_EQ(nurb->numPoints(), 3u);
    EXPECT_TRUE(nurb->insertKnot(1.5));
    EXPECT_EQ(nurb->numPoints(), 4u);
    EXPECT_EQ(nurb->knots().size(), 6u);
    EXPECT_FALSE(nurb->insertKnot(-1)) << "no span holds it";
}

TEST(CLVNURB, ExportedKnotsKeepEveryPieceAsDrawn)
{
    // Curved pieces, one of them a loop back to its start and one a single point: the knots
    // grow with each piece, by no less than its chord and no more than its control polygon (not
    // at all for the point), and the SPLINE read back from the pairs draws the very pieces it
    // was made of.
    const std::vector<Point> path{{0, 0}, {10, 0}, {10, 0}, {10, 0}, {40, 25}};
    const std::vector<Point> c1{{}, {0, 8}, {20, 10}, {10, 0}, {15, 30}};
    const std::vector<Point> c2{{}, {10, 8}, {0, 10}, {10, 0}, {30, -5}};
    auto nurb = CLVNURB::forExport(path, c1, c2);
    ASSERT_EQ(nurb->exportBSegs().size(), 4u);
    DXFPairArena arena;
    DXFPairList pairs;
    nurb->exportLoadEntityLinePairs(pairs, arena);
    std::vector<double> knots;
    std::vector<double> xs;
    std::vector<double> ys;
    for (const DXFLinePair *pair : pairs) {
        const double value = pair->stringLinePair().toDouble();
        if (pair->codeLinePair() == 40)
            knots.push_back(value);
        if (pair->codeLinePair() == 10)
            xs.push_back(value);
        if (pair->codeLinePair() == 20)
            ys.push_back(value);
    }
    ASSERT_EQ(knots.size(), 17u);
    ASSERT_EQ(xs.size(), 13u);
    ASSERT_EQ(ys.size(), 13u);
    for (std::size_t piece = 0; piece < 4; ++piece) {
        const double span = knots[4 + 3 * piece] - knots[3 * piece + 1];
        const CLVBezSegment &segment = *nurb->exportBSegs()[piece];
        const double chord = pointDistance(segment.start(), segment.end());
        const double polygon = pointDistance(segment.start(), segment.control1())
            + pointDistance(segment.control1(), segment.control2()) + pointDistance(segment.control2(), segment.end());
        EXPECT_GE(span, chord - 1e-9) << "piece " << piece;
        EXPECT_LE(span, polygon + 1e-9) << "piece " << piece;
        EXPECT_EQ(span > 0, piece != 2) << "piece " << piece;
    }
    std::vector<Point> controls;
    for (std::size_t i = 0; i < xs.size(); ++i)
        controls.push_back({xs[i], ys[i]});
    // The point piece is left out of the curve read back: its knots coincide.
    std::vector<double> distinctKnots;
    std::vector<Point> drawnControls;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (i < 7 || i >= 10)
            distinctKnots.push_back(knots[i]);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (i < 7 || i >= 10)
            drawnControls.push_back(controls[i]);
    }
    auto read = curve(4, drawnControls, distinctKnots);
    BezierPath drawn;
    ASSERT_TRUE(read->loadBezierPath(drawn));
    const Segments s = segmentsOf(drawn);
    ASSERT_EQ(s.curves, 3u);
    const std::size_t made[] = {0, 1, 3};
    for (std::size_t k = 0; k < 3; ++k) {
        const CLVBezSegment &piece = *nurb->exportBSegs()[made[k]];
        expectNear(s.pieces[k][0], piece.control1(), 1e-9);
        expectNear(s.pieces[k][1], piece.control2(), 1e-9);
        expectNear(s.pieces[k][2], piece.end(), 1e-9);
    }
}

TEST(CLVNURB, ExportPairsAndPropertyList)
{
    // Three cubic segments: 72 = 14, 73 = 10, knots at the running lengths, 10 control points.
    const std::vector<Point> path{{0, 0}, {3, 0}, {3, 4}, {0, 4}};
    const std::vector<Point> c1{{}, {1, 0}, {3, 1}, {2, 4}};
    const std::vector<Point> c2{{}, {2, 0}, {3, 3}, {1, 4}};
    auto nurb = CLVNURB::forExport(path, c1, c2);
    ASSERT_EQ(nurb->exportBSegs().size(), 3u);
    DXFPairArena arena;
    DXFPairList pairs;
    nurb->exportLoadEntityLinePairs(pairs, arena);
    std::vector<double> knots;
    std::vector<Point> controls;
    for (const DXFLinePair *pair : pairs) {
        if (pair->codeLinePair() == 72)
            EXPECT_EQ(pair->stringLinePair(), QStringLiteral("14"));
        if (pair->codeLinePair() == 73)
            EXPECT_EQ(pair->stringLinePair(), QStringLiteral("10"));
        if (pair->codeLinePair() == 40)
            knots.push_back(pair->stringLinePair().toDouble());
        if (pair->codeLinePair() == 10)
            controls.push_back({pair->stringLinePair().toDouble(), 0});
    }
    // The SPLINE made for export writes its planar marker and degree before the curve's pairs.
    DXFSplineEntity spline(arena, nullptr, CLVNURB::forExport(path, c1, c2));
    spline.loadEntityLinePairs();
    QStringList head;
    bool after = false;
    for (const DXFLinePair *pair : spline.linePairsBase()) {
        if (after && head.size() < 6)
            head << QString::number(pair->codeLinePair()) + QLatin1Char(' ') + pair->stringLinePair();
        after = after || pair->stringLinePair() == QLatin1String("AcDbSpline");
    }
    EXPECT_EQ(spline.entityType(), QStringLiteral("SPLINE"));
    EXPECT_EQ(head, (QStringList{"210 0", "220 0", "230 1", "70 8", "71 3", "72 14"}));
    ASSERT_EQ(knots.size(), 14u);
    ASSERT_EQ(controls.size(), 10u);
    EXPECT_EQ(std::vector<double>(knots.begin(), knots.begin() + 4), std::vector<double>(4, 0.0));
    EXPECT_NEAR(knots[4], 3, 1e-6);
    EXPECT_EQ(knots[5], knots[4]);
    EXPECT_NEAR(knots[7], 7, 1e-6);
    EXPECT_NEAR(knots[10], 10, 1e-6);
    EXPECT_EQ(knots[13], knots[10]);

    // The property list of an order-4 curve of 5 points holds 9 knot texts, at the archive
    // precision, and reads back.
    auto five = curve(4, zigzag(5), {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    const PlistDictionary list = five->propertyListRepresentation();
    EXPECT_EQ(list.value(QStringLiteral("Order")).toString(), QStringLiteral("4"));
    EXPECT_EQ(list.value(QStringLiteral("NumberControls")).toString(), QStringLiteral("5"));
    EXPECT_EQ(list.value(QStringLiteral("Knots")).toArray().count(), 9);
    EXPECT_EQ(list.value(QStringLiteral("ControlRationalPoints")).toArray().at(1).toString(), QStringLiteral("{1, 3}"));
    CLVNURB read(1, 1);
    read.loadPropertyListRepresentation(list);
    EXPECT_EQ(read.order(), 4u);
    EXPECT_EQ(read.knots(), five->knots());
    EXPECT_EQ(read.controlPoints(), five->controlPoints());
}

TEST(DXFSpline, SplinesBuildBeziersAndHostileCountsNone)
{
    const QByteArray cubic = test::dxfText("0 SPLINE;70 8;71 3;72 11;73 7;40 0;40 0;40 0;40 0;40 1;40 1;40 1;40 2;40 2;40 2;40 2;"
                                           "10 0;20 0;10 1;20 3;10 2;20 0;10 3;20 3;10 4;20 0;10 5;20 3;10 6;20 0");
    const auto built = test::buildDXF(test::dxfFile(cubic));
    ASSERT_EQ(built.graphics.size(), 1u);
    EXPECT_EQ(segmentsOf(*test::pathOf(*built.graphics[0])).curves, 2u);
    // A count above 16 bits, or below the order, makes no curve.
    QByteArray huge = cubic;
    huge.replace("73\n7\n", "73\n40000\n");
    EXPECT_TRUE(test::buildDXF(test::dxfFile(huge)).graphics.empty());
    // So does a degree past 25, whose points would each cost the degree squared to find.
    QByteArray steep = cubic;
    steep.replace("71\n3\n", "71\n30000\n").replace("73\n7\n", "73\n32767\n");
    EXPECT_TRUE(test::buildDXF(test::dxfFile(steep)).graphics.empty());
    QByteArray few = cubic;
    few.replace("73\n7\n", "73\n3\n");
    EXPECT_TRUE(test::buildDXF(test::dxfFile(few)).graphics.empty());
}

// A spline given by its fit points alone is a smooth curve through every one of them, closed
// round when its flag says so; one fit point, or mismatched coordinates, make nothing.
TEST(DXFSpline, FitPointsAloneDrawACurveThroughThem)
{
    const char *fits = "11 0;21 0;11 10;21 5;11 20;21 0;11 30;21 5";
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        const QByteArray text = test::dxfText((QByteArray(closed ? "0 SPLINE;70 1;" : "0 SPLINE;70 0;") +
                                               "71 3;72 0;73 0;74 4;" + fits).constData());
        const auto built = test::buildDXF(test::dxfFile(text));
        ASSERT_EQ(built.graphics.size(), 1u);
        const BezierPath &path = *test::pathOf(*built.graphics[0]);
        EXPECT_EQ(segmentsOf(path).curves, closed ? 4u : 3u);
        const Point through[] = {built.doc(0, 0), built.doc(10, 5), built.doc(20, 0), built.doc(30, 5)};
        expectNear(path.elementPoints(0).front(), through[0], 1e-9);
        for (Index i = 1; i < 4; ++i)
            expectNear(path.elementPoints(i).back(), through[i], 1e-9);
    }
    EXPECT_TRUE(test::buildDXF(test::dxfFile(test::dxfText("0 SPLINE;70 0;71 3;72 0;73 0;74 1;11 0;21 0"))).graphics.empty());
    EXPECT_TRUE(test::buildDXF(test::dxfFile(test::dxfText("0 SPLINE;70 0;71 3;72 0;73 0;74 2;11 0;21 0;11 1"))).graphics.empty());
}

// Unequal knot spans shape the curve: drawn as pieces or sampled, it keeps every point where
// the knots as read put it.
TEST(CLVNURB, UnequalSpansAreDrawnAtTheirOwnKnots)
{
    struct Case {
        const char *name;
        std::uint64_t order;
        std::vector<double> knots;
    };
    const Case cases[] = {
        {"cubic pieces", 4, {0, 0, 0, 0, 1, 4, 4, 4, 4}},
        {"quadratic pieces", 3, {0, 0, 0, 0.5, 3, 3, 3}},
        {"sampled quartic", 5, {2, 2, 2, 2, 2, 3, 9, 9, 9, 9, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto drawn = curve(c.order, zigzag(c.knots.size() - c.order), c.knots);
        const CLVNURB asRead(*drawn);
        BezierPath path;
        ASSERT_TRUE(drawn->loadBezierPath(path));
        // Every point drawn lies on the curve as read, which dense samples at its own knots trace.
        std::vector<Point> traced;
        const double from = c.knots.front();
        const double to = c.knots.back();
        for (int i = 0; i <= 4000; ++i) {
            Point point;
            if (asRead.loadValue(&point, from + (to - from) * i / 4000))
                traced.push_back(point);
        }
        ASSERT_GT(traced.size(), 3000u);
        double farthest = 0;
        for (Index i = 0; i < path.elementCount(); ++i) {
            double nearest = 1e9;
            for (const Point &point : traced)
                nearest = std::min(nearest, pointDistance(path.elementPoints(i).back(), point));
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LT(farthest, 0.01);
    }
}

// Through fit points alone, the curve CAD programs draw: the control points another program's
// construction gives for the same points, with the ends' directions estimated or as given;
// points that coincide count once, and too few or unreadable points make no curve.
TEST(DXFSpline, FitPointsGiveTheCurveCADProgramsFitThroughThem)
{
    struct Case {
        const char *name;
        std::vector<Point> fits;
        std::optional<Point> start;
        std::optional<Point> end;
        std::vector<Point> controls;
    };
    const Case cases[] = {
        {"estimated ends",
         {{0, 70}, {30, 100}, {60, 70}, {90, 100}, {140, 70}},
         std::nullopt,
         std::nullopt,
         {{0, 70}, {6.324555, 82.649111}, {31.510834, 123.237738}, {60.225248, 44.694252}, {91.002779, 127.131202},
          {126.256315, 83.743685}, {140, 70}}},
        {"estimated ends, three points",
         {{0, 0}, {10, 10}, {30, 0}},
         std::nullopt,
         std::nullopt,
         {{0, 0}, {1.143324, 4.573296}, {12.517787, 15.980044}, {24.179748, 4.656202}, {30, 0}}},
        {"given tangents, scaled to unit length",
         {{0, 0}, {10, 10}, {10, 10}, {30, 0}},
         Point{5, 0},
         Point{0, -0.5},
         {{0, 0}, {4.714045, 0}, {7.854359, 18.710949}, {30, 7.45356}, {30, 0}}},
        {"two points: a straight line", {{0, 0}, {30, 40}}, std::nullopt, std::nullopt,
         {{0, 0}, {10, 40.0 / 3}, {20, 80.0 / 3}, {30, 40}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CLVNURB> fitted = dxfCurveThroughFitPoints(c.fits, c.start, c.end);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->order(), 4u);
        ASSERT_EQ(fitted->controlPoints().size(), c.controls.size());
        for (std::size_t i = 0; i < c.controls.size(); ++i)
            expectNear(fitted->controlPoints()[i], c.controls[i], 1e-5);
    }
    const double nan = std::nan("");
    for (const std::vector<Point> &none :
         {std::vector<Point>{{1, 1}}, std::vector<Point>{{1, 1}, {1, 1.0001}}, std::vector<Point>{{0, 0}, {nan, 1}, {2, 0}}}) {
        EXPECT_FALSE(dxfCurveThroughFitPoints(none));
    }
    // Read from a file, the curve is drawn through its points, their y turned into the
    // document's, and bulges past them as the construction's does.
    const auto built = test::buildDXF(test::dxfFile(
        test::dxfText("0 SPLINE;70 8;71 3;72 0;73 0;74 5;11 0;21 70;11 30;21 100;11 60;21 70;11 90;21 100;11 140;21 70")));
    ASSERT_EQ(built.graphics.size(), 1u);
    const BezierPath &path = *test::pathOf(*built.graphics[0]);
    const Segments s = segmentsOf(path);
    ASSERT_EQ(s.curves, 4u);
    expectNear(s.pieces[0][0], built.doc(6.324555, 82.649111), 1e-4);
    expectNear(s.ends[2], built.doc(60, 70), 1e-6);
    EXPECT_LT(path.bounds().origin.y, built.doc(0, 101.8).y);
    // The file's end tangents (12 and 13) are directions in its coordinates, taken into the
    // document's with its y turned.
    const auto tangents = test::buildDXF(test::dxfFile(
        test::dxfText("0 SPLINE;70 8;71 3;72 0;73 0;74 3;12 1;22 0;32 0;13 0;23 -1;33 0;11 0;21 0;11 10;21 10;11 30;21 0")));
    ASSERT_EQ(tangents.graphics.size(), 1u);
    const Segments ends = segmentsOf(*test::pathOf(*tangents.graphics[0]));
    ASSERT_EQ(ends.curves, 2u);
    expectNear(ends.pieces[0][0], tangents.doc(4.714045, 0), 1e-4);
    expectNear(ends.pieces[1][1], tangents.doc(30, 7.45356), 1e-4);
}

TEST(DXFSpline, ThirtyThousandPointsAreSampledInOnePass)
{
    // A quartic of 30,000 points goes through the sampling: 60,000 segments, built at once.
    const std::size_t n = 30000;
    QByteArray text = test::dxfText("0 SPLINE;70 8;71 4") + "72\n" + QByteArray::number(qsizetype(n + 5)) + "\n73\n"
                      + QByteArray::number(qsizetype(n)) + "\n";
    for (std::size_t i = 0; i < n + 5; ++i)
        text += "40\n" + QByteArray::number(qsizetype(std::clamp<std::size_t>(i, 4, n) - 4)) + "\n";
    for (std::size_t i = 0; i < n; ++i)
        text += "10\n" + QByteArray::number(qsizetype(i)) + "\n20\n" + (i % 2 ? "3" : "0") + "\n";
    const auto built = test::buildDXF(test::dxfFile(text));
    ASSERT_EQ(built.graphics.size(), 1u);
    EXPECT_EQ(segmentsOf(*test::pathOf(*built.graphics[0])).curves, 2 * n);
}

} // namespace
} // namespace velloran
