// Content metrics over selections, the measurement reports of the bounds, and connection
// points round them.
#include "ModelTestSupport.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/roles/ContentMetricsRole.h"
#include "support/MetricGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

using test::MetricGraphic;

// Makes count separate graphics from the same held codes and value, so a test sets how often a
// metric occurs by the counts it asks for. An empty held list gives graphics that hold nothing.
CLVGraphic::GraphicList graphicsHolding(std::size_t count, std::vector<std::int32_t> held, double value = 1)
{
    CLVGraphic::GraphicList graphics;
    for (std::size_t i = 0; i < count; ++i)
        graphics.push_back(std::make_shared<MetricGraphic>(held, value));
    return graphics;
}

// Copies the pointers, so the lists share the graphics themselves. The arguments must be different
// lists: growing one while reading its own iterators is undefined.
void append(CLVGraphic::GraphicList &to, const CLVGraphic::GraphicList &from) { to.insert(to.end(), from.begin(), from.end()); }

TEST(GraphicMetrics, baseAnswersAndNames)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    // Without the metrics role the free functions have nobody to ask, so the answers checked below
    // are their fallbacks: None, false and 0.0.
    EXPECT_EQ(graphic->role<ContentMetricsRole>(), nullptr);
    EXPECT_EQ(graphicPrimaryContentMetric(*graphic), kContentMetricNone);
    EXPECT_FALSE(graphicHasContent(*graphic, kContentMetricArea));
    EXPECT_EQ(graphicMetricForContent(*graphic, kContentMetricArea), 0.0);
    // The position in this array is the metric code, so the order and the case of the words are
    // part of the check.
    const char *words[] = {"Length", "Area", "Chars", "Words", "bytes", "None"};
    for (std::int32_t code = 0; code <= 5; ++code)
        EXPECT_EQ(contentMetricName(code), QString::fromLatin1(words[code]));
    EXPECT_TRUE(contentMetricName(6).isNull());
    EXPECT_TRUE(contentMetricName(-1).isNull());
}

TEST(GraphicMetrics, prevailingMetric)
{
    EXPECT_EQ(prevailingContentMetric({}), kContentMetricNone);

    // The text after position 20 is never asked while only one metric was seen.
    auto paths = graphicsHolding(30, {kContentMetricLength});
    // One text more than there are paths: a count over the full list would answer Chars by 31 to
    // 30, so Length shows that it stopped early.
    auto texts = graphicsHolding(31, {kContentMetricChars});
    CLVGraphic::GraphicList mostlyPaths = paths;
    append(mostlyPaths, texts);
    EXPECT_EQ(prevailingContentMetric(mostlyPaths), kContentMetricLength);

    // Three kinds among the first 21: counting goes on to the end.
    CLVGraphic::GraphicList mixed = graphicsHolding(1, {kContentMetricArea});
    append(mixed, graphicsHolding(1, {kContentMetricWords}));
    append(mixed, graphicsHolding(19, {kContentMetricLength}));
    // The first 21 are 1 Area, 1 Words and 19 Length. Stopping there would answer Length; going on
    // finds 25 Chars, which beats 19.
    append(mixed, graphicsHolding(25, {kContentMetricChars}));
    EXPECT_EQ(prevailingContentMetric(mixed), kContentMetricChars);

    // Equal counts: the metric seen first.
    CLVGraphic::GraphicList tie = graphicsHolding(2, {kContentMetricWords});
    append(tie, graphicsHolding(2, {kContentMetricArea}));
    EXPECT_EQ(prevailingContentMetric(tie), kContentMetricWords);
}

TEST(GraphicMetrics, offeredMetricsStartWithThePrevailingOne)
{
    // All five graphics hold Length and three hold Area, yet Area is expected first: the
    // prevailing metric goes ahead of the ranking by count, which orders the rest.
    CLVGraphic::GraphicList graphics = graphicsHolding(3, {kContentMetricArea, kContentMetricLength});
    append(graphics, graphicsHolding(2, {kContentMetricChars, kContentMetricWords, kContentMetricLength}));
    std::vector<std::int32_t> metrics{99};
    contentMetricsOfGraphics(graphics, metrics);
    // Appended after what was there; Length (5) before Chars and Words (2 each, lower code first).
    EXPECT_EQ(metrics, (std::vector<std::int32_t>{99, kContentMetricArea, kContentMetricLength, kContentMetricChars,
                                                   kContentMetricWords}));

    metrics.clear();
    contentMetricsOfGraphics(graphicsHolding(2, {}), metrics);
    // Graphics that hold nothing still yield one entry, None, not an empty list.
    EXPECT_EQ(metrics, std::vector<std::int32_t>{kContentMetricNone});
}

TEST(GraphicMetrics, sumsTheFirst32Graphics)
{
    EXPECT_EQ(sumMetricForContent({}, kContentMetricLength), 0.0);
    const auto forty = graphicsHolding(40, {kContentMetricLength}, 2.5);
    // 32 x 2.5 = 80; all forty would give 100.
    EXPECT_DOUBLE_EQ(sumMetricForContent(forty, kContentMetricLength), 80.0);
    EXPECT_EQ(sumMetricForContent(forty, kContentMetricArea), 0.0);
    EXPECT_DOUBLE_EQ(sumMetricForContent(std::span(forty).first(3), kContentMetricLength), 7.5);
}

// A refused report comes back as an empty vector, the same as a report without entries; where the
// difference matters, the test asks graphicDimensionReport directly.
std::vector<double> reportValues(CLVGraphic &graphic, std::int32_t kind)
{
    std::vector<double> values;
    const auto report = graphicDimensionReport(graphic, kind, 0, nullptr);
    if (report) {
        for (const CLVReportInfo &info : *report)
            values.push_back(info.value());
    }
    return values;
}

TEST(GraphicMetrics, reportsOfTheBounds)
{
    // Origin (2, 5), 3 wide and 4 high: perimeter 2 x (3 + 4) = 14, area 3 x 4 = 12, centre (2 +
    // 1.5, 5 + 2) = (3.5, 7).
    auto rectangle = graphicWithBounds({2, 5, 3, 4});
    EXPECT_EQ(reportValues(*rectangle, kReportPerimeter), std::vector<double>{14});
    EXPECT_EQ(reportValues(*rectangle, kReportArea), std::vector<double>{12});
    EXPECT_EQ(reportValues(*rectangle, kReportPositionAndSize), (std::vector<double>{2, 5, 3, 4}));
    EXPECT_EQ(reportValues(*rectangle, kReportCenter), (std::vector<double>{3.5, 7}));
    EXPECT_EQ(reportValues(*rectangle, kReportPair), (std::vector<double>{3.5, 7}));
    const auto sizes = graphicDimensionReport(*rectangle, kReportPositionAndSize, 0, nullptr);
    ASSERT_TRUE(sizes);
    EXPECT_EQ((*sizes)[2].kind(), ReportValueKind::Width);
    EXPECT_EQ((*sizes)[3].kind(), ReportValueKind::Height);

    // A circle's bounds give the square round it: area d^2, perimeter 4d.
    const double d = 2 * std::numbers::sqrt2;
    auto circle = graphicWithBounds({-std::numbers::sqrt2, -std::numbers::sqrt2, d, d});
    // at() throws if the report was refused, so the test fails instead of reading past the end of
    // an empty vector.
    EXPECT_DOUBLE_EQ(reportValues(*circle, kReportArea).at(0), 8.0);
    EXPECT_DOUBLE_EQ(reportValues(*circle, kReportPerimeter).at(0), 4 * d);

    // For an unsupported kind the question and the report must agree: false, and no report at all.
    for (std::int32_t kind : {540, 542, 549, 554}) {
        EXPECT_FALSE(graphicSupportsDimensionReport(*rectangle, kind)) << kind;
        EXPECT_FALSE(graphicDimensionReport(*rectangle, kind, 0, nullptr).has_value()) << kind;
    }
    for (std::int32_t kind : {541, 550, 551, 552, 553})
        EXPECT_TRUE(graphicSupportsDimensionReport(*rectangle, kind)) << kind;
}

CLVConnectorSpec specWithResolution(std::int32_t resolution, bool center = false)
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(resolution);
    spec.setConnectCenter(center);
    return spec;
}

TEST(GraphicMetrics, divisorsAndConnectionCounts)
{
    struct Case {
        std::int32_t resolution;
        std::int32_t divisor;
        Index connections;
    };
    // Without the centre, the connections are four sides times the divisor, so resolution 3 gives
    // 12. Resolutions -2 and -1 switch the side points off, while 5 and -3 fall back to divisor 1.
    const Case cases[] = {{-2, 0, 0}, {-1, 0, 0}, {0, 1, 4}, {1, 1, 4}, {2, 2, 8}, {3, 3, 12},
                          {4, 4, 16}, {5, 1, 4},  {10, 10, 40}, {-3, 1, 4}};
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    for (const Case &c : cases) {
        EXPECT_EQ(specWithResolution(c.resolution).segmentDivisor(), c.divisor) << c.resolution;
        EXPECT_EQ(graphic->maxConnectionsForConnectorSpec(specWithResolution(c.resolution)), c.connections) << c.resolution;
        // The centre adds one connection only where side points exist: resolution 2 goes from 8 to
        // 9, but -1 stays at 0.
        const Index withCenter = c.connections == 0 ? 0 : c.connections + 1;
        EXPECT_EQ(graphic->maxConnectionsForConnectorSpec(specWithResolution(c.resolution, true)), withCenter) << c.resolution;
    }
}

TEST(GraphicMetrics, connectionPointsRunRoundTheBounds)
{
    auto graphic = graphicWithBounds({0, 0, 100, 40});
    const CLVConnectorSpec two = specWithResolution(2, true);
    // Divisor 2 cuts the sides into steps of 50 across and 20 down, so index 3 is one step past
    // the corner (100, 0). Index 8 follows the eight side points and is the centre, because this
    // spec connects it; 9 is one step along the top again.
    const std::pair<Index, Point> expected[] = {{0, {0, 0}},    {1, {50, 0}},  {2, {100, 0}}, {3, {100, 20}},
                                                {4, {100, 40}}, {5, {50, 40}}, {6, {0, 40}},  {7, {0, 20}},
                                                {8, {50, 20}},  {9, {50, 0}}};
    for (const auto &[index, point] : expected)
        EXPECT_EQ(graphic->pointForConnectionIndex(index, two), point) << index;
    // Beyond the last side the steps run along the top side again.
    EXPECT_EQ(graphic->pointForConnectionIndex(8, specWithResolution(2)), Point(0, 0));
    // No side points: every index answers the centre.
    for (std::int32_t resolution : {-2, -1, 0})
        EXPECT_EQ(graphic->pointForConnectionIndex(3, specWithResolution(resolution)), Point(50, 20)) << resolution;
    // A negative index names no side point.
    EXPECT_EQ(graphic->pointForConnectionIndex(-1, two), Point(50, 20));
    // The centre is answered even by a spec that does not connect it.
    EXPECT_EQ(graphic->pointForConnectionIndex(-7, specWithResolution(2)), Point(50, 20));
}

TEST(GraphicMetrics, nearestConnectionPoint)
{
    ShownDocument doc;
    // This is the 4 in the snap distance worked out below, so it has to be set before the queries.
    doc.controller.halfHandleWidth = 4;
    auto graphic = doc.add(graphicWithBounds({0, 0, 100, 40}));
    CLVConnectorSpec spec = specWithResolution(2, true);
    spec.setSnapDistance(1); // dynamic: 1 x 2 x 4 = 8 points

    EXPECT_EQ(graphic->connectionIndexNearestPoint({50, 0}, spec, nullptr), 1);
    EXPECT_EQ(graphic->connectionIndexNearestPoint({97, 18}, spec, nullptr), 3);
    EXPECT_EQ(graphic->connectionIndexNearestPoint({52, 21}, spec, nullptr), 8);
    // 25 away from both (50, 0) and (100, 0), well outside the 8 points.
    EXPECT_EQ(graphic->connectionIndexNearestPoint({75, 0}, spec, nullptr), -1);
    // Straight on a point, but the graphic passed as the last argument is this one, so it offers
    // nothing.
    EXPECT_EQ(graphic->connectionIndexNearestPoint({50, 0}, spec, graphic.get()), -1);
    // Halfway between two points, the higher index wins.
    spec.setDynamicSnapDistance(false);
    // Now the distance counts as it stands. (25, 0) is 25 from index 0 at (0, 0) and from index 1
    // at (50, 0), both within 30, so the tie decides.
    spec.setSnapDistance(30);
    EXPECT_EQ(graphic->connectionIndexNearestPoint({25, 0}, spec, nullptr), 1);
    // A distance of 0 reaches nothing, not even a point that is hit exactly.
    spec.setSnapDistance(0);
    EXPECT_EQ(graphic->connectionIndexNearestPoint({50, 0}, spec, nullptr), -1);
    spec.setSnapDistance(30);
    // This resolution has no connections, so the centre is not offered either, although the spec
    // still connects it and the point lies on it.
    spec.setConnectorResolution(-2);
    EXPECT_EQ(graphic->connectionIndexNearestPoint({50, 20}, spec, nullptr), -1);
}

} // namespace
} // namespace velloran
