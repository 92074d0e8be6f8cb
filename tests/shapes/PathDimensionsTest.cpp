// A path's connection points, report items and graphic count, as connectors and dimensions
// ask for them.
#include "model/path/CLVBezier.h"

#include "attributes/CLVArrow.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The first point becomes the move and the others lines. With closed set, the line back to the
// start comes from closePath(), so the first point must not be repeated in the list.
std::shared_ptr<CLVBezier> dimensionPath(std::initializer_list<Point> points, bool closed)
{
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    bool first = true;
    for (const Point &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closePath();
    bezier->setBezPath(std::move(path));
    bezier->invalidateBounds();
    return bezier;
}

// The resolution is the number of connection steps on each segment; center adds the path's centre
// as one more point.
CLVConnectorSpec dimensionSpec(std::int32_t resolution, bool center)
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(resolution);
    spec.setConnectCenter(center);
    return spec;
}

// A missing report and an empty one both give an empty list, so callers can compare kinds without
// checking the optional first.
std::vector<ReportValueKind> reportKinds(const std::optional<std::vector<CLVReportInfo>> &items)
{
    std::vector<ReportValueKind> kinds;
    if (items)
        for (const CLVReportInfo &item : *items)
            kinds.push_back(item.kind());
    return kinds;
}

TEST(PathConnections, countsAndPointsAlongTheSegments)
{
    auto open = dimensionPath({{0, 0}, {30, 0}, {30, 40}, {60, 40}}, false);
    auto closed = dimensionPath({{0, 0}, {30, 0}, {30, 40}}, true);
    const CLVConnectorSpec four = dimensionSpec(4, true);
    EXPECT_EQ(open->numSegments(), 3);
    // Three segments of 4 steps give 12 points, the end of the path makes 13 and the centre 14.
    EXPECT_EQ(open->maxConnectionsForConnectorSpec(four), 14);
    // The closing line counts as a third segment, again 12 points. The end falls on the start and
    // is not counted twice, so only the centre is added: 13.
    EXPECT_EQ(closed->maxConnectionsForConnectorSpec(four), 13);
    // A negative resolution allows no connection, even with the centre asked for. A resolution of
    // 0 leaves exactly one, the centre, whether or not the centre flag is set.
    EXPECT_EQ(open->maxConnectionsForConnectorSpec(dimensionSpec(-1, true)), 0);
    EXPECT_EQ(open->maxConnectionsForConnectorSpec(dimensionSpec(0, false)), 1);

    const Point centre = open->nativeCenterGraphic();
    // With resolution 0 the index does not matter: 3 is beyond the single connection and still
    // gives the centre.
    EXPECT_EQ(open->pointForConnectionIndex(3, dimensionSpec(0, false)), centre);
    EXPECT_EQ(open->pointForConnectionIndex(13, four), centre);
    EXPECT_EQ(open->pointForConnectionIndex(0, four), (Point{0, 0}));
    // Index 6 is 4 + 2: segment 1, from (30, 0) to (30, 40), at 2/4 of its length.
    EXPECT_EQ(open->pointForConnectionIndex(6, four), (Point{30, 20}));
    EXPECT_EQ(open->pointForConnectionIndex(12, four), (Point{60, 40}));
    // Without the centre the last index is the end too.
    EXPECT_EQ(open->pointForConnectionIndex(12, dimensionSpec(4, false)), (Point{60, 40}));
    // An empty path has no segment to walk along and answers the origin.
    EXPECT_EQ(CLVBezier().pointForConnectionIndex(2, four), (Point{0, 0}));
}

// With resolution 4, index / 4 picks the segment and index % 4 the step on it; a remainder of 0 is
// a vertex. The path measures 30 + 40 + 30 = 100, which is the value of the length and perimeter
// rows. In the "free" row index 9 lies a quarter into segment 2, yet the report gives the vertex
// where that segment starts, (30, 40).
TEST(PathReports, itemsOfEachKind)
{
    auto path = dimensionPath({{0, 0}, {30, 0}, {30, 40}, {60, 40}}, false);
    const CLVConnectorSpec four = dimensionSpec(4, false);
    const CLVConnectorSpec centre = dimensionSpec(0, false);
    using K = ReportValueKind;
    const struct {
        const char *name;
        std::int32_t kind;
        Index index;
        const CLVConnectorSpec *spec;
        std::vector<ReportValueKind> kinds;
        // Runs parallel to kinds: value i belongs to kind i, so both lists of a row need the same
        // length.
        std::vector<double> values;
    } rows[] = {
        {"centre, auto", kReportAuto, 0, &centre, {K::CenterX, K::CenterY}, {30, 20}},
        {"centre, pair", kReportPair, 0, &centre, {K::PairX, K::PairY}, {30, 20}},
        {"auto at a vertex", kReportAuto, 4, &four, {K::XValue, K::YValue}, {30, 0}},
        {"auto between vertices", kReportAuto, 5, &four, {K::Length}, {100}},
        {"free", kReportFree, 9, &four, {K::XValue, K::YValue}, {30, 40}},
        {"length", kReportLength, 0, &four, {K::Length}, {100}},
        {"delta X-Y between vertices", kReportDeltaXY, 5, &four, {K::DeltaX, K::DeltaY}, {0, 40}},
        {"slope between vertices", kReportSlope, 1, &four, {K::Slope}, {0}},
        {"Bezier on a horizontal segment", kReportBezier, 1, &four, {K::XValue, K::YValue, K::Length}, {0, 0, 30}},
        {"Bezier past the last segment", kReportBezier, 12, &four, {K::XValue, K::YValue}, {60, 40}},
        {"perimeter", kReportPerimeter, 0, &four, {K::Perimeter}, {100}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The pair kind is exempt: dimensionReport() answers it here whatever
        // supportsDimensionReport() says about it.
        EXPECT_TRUE(path->supportsDimensionReport(row.kind) || row.kind == kReportPair);
        const auto items = path->dimensionReport(row.kind, row.index, row.spec);
        // Stops the test on a mismatch, because the loop below dereferences items and indexes it
        // by the row's values.
        ASSERT_EQ(reportKinds(items), row.kinds);
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_NEAR((*items)[i].value(), row.values[i], 1e-9);
    }
    // Between points of equal x the path reports no slope and leaves it to the base.
    const auto vertical = path->dimensionReport(kReportSlope, 5, &four);
    // No report at all passes too, as the loop then has nothing to visit.
    for (const ReportValueKind kind : reportKinds(vertical))
        EXPECT_NE(kind, K::Slope);
    // A diagonal straight segment reports both deltas; a curve its controls.
    auto diagonal = dimensionPath({{0, 0}, {30, 40}}, false);
    // The segment runs 30 across and 40 down, so neither delta is zero; the horizontal segment in
    // the table gives its length in their place.
    EXPECT_EQ(reportKinds(diagonal->dimensionReport(kReportBezier, 0, &four)),
              (std::vector<K>{K::XValue, K::YValue, K::DeltaX, K::DeltaY}));
    auto curve = std::make_shared<CLVBezier>();
    BezierPath curved;
    curved.moveTo({0, 0});
    // The end point comes first, then the two controls: the curve ends at (30, 0).
    curved.curveTo({30, 0}, {10, 10}, {20, 10});
    curve->setBezPath(curved);
    EXPECT_EQ(reportKinds(curve->dimensionReport(kReportBezier, 0, &four)),
              (std::vector<K>{K::XValue, K::YValue, K::Control1X, K::Control1Y, K::Control2X, K::Control2Y}));
}

TEST(PathReports, graphicCountGrowsWithSegmentsAndDecorations)
{
    // The points alternate between y 10 and y 0, so neighbouring segments never line up. Arrow,
    // dash and brush are cleared to leave the number of segments as the only thing that can raise
    // the count.
    const auto zigzag = [](int segments) {
        auto bezier = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo({0, 0});
        for (int i = 1; i <= segments; ++i)
            path.lineTo({10.0 * i, (i % 2) * 10.0});
        bezier->setBezPath(std::move(path));
        bezier->setArrow(nullptr);
        bezier->setDashPattern(nullptr);
        bezier->setBrush(nullptr);
        return bezier;
    };
    // The qualified call skips the override and gives the base class's own count, from which the
    // others are measured.
    const Index base = zigzag(3)->CLVGraphic::graphicCount();
    EXPECT_EQ(zigzag(3)->graphicCount(), base);
    // The samples fit one extra graphic for each full twenty segments: 3 give none, 25 give one,
    // 45 give two.
    EXPECT_EQ(zigzag(25)->graphicCount(), base + 1);
    EXPECT_EQ(zigzag(45)->graphicCount(), base + 2);
    auto arrowed = zigzag(25);
    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    arrowed->setArrow(std::make_shared<const CLVArrow>(front));
    // Makes sure the string "YES" was read as a front arrow; without one the count below would say
    // nothing about arrows.
    ASSERT_TRUE(arrowed->arrow()->arrowAtFrontEnd());
    // One for the 25 segments and one for the arrow.
    EXPECT_EQ(arrowed->graphicCount(), base + 2);
}

} // namespace
} // namespace velloran
