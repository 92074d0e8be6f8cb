// Paths on the wire: nodes made into cubic segments, waypoints fitted into nodes (the handle
// positions the spline puts them at, corners, tension and alpha), and outlines read back with
// their closing merged and each node's continuity.
#include "api/ApiPathNodes.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// JSON text goes through pathJson into the path functions, and the results come back either as a
// BezierPath read element by element or as property-list nodes read by nodePoint. The first test
// builds paths from nodes, the second derives nodes from waypoints, and the third turns finished
// graphics back into nodes. Coordinates that involve division are compared within 1e-9; those
// copied or collapsed onto a point are compared exactly.
QJsonArray pathJson(const char *text)
{
    return QJsonDocument::fromJson(text).array();
}

Point nodePoint(const PlistArray &nodes, Index index, const char *key)
{
    const PlistArray point = nodes.at(index).toDictionary().value(QString::fromLatin1(key)).toArray();
    return {point.at(0).toReal(), point.at(1).toReal()};
}

TEST(ApiPathNodes, nodesBecomeCubicSegmentsOrAClearRefusal)
{
    // Starting at -1 makes the later 0 prove that the call wrote a status on success too.
    int status = -1;
    QString message;
    const std::optional<BezierPath> open = apiBezierPathFromNodes(pathJson(R"([{"point": [0, 0]}, {"point": [10, 0], "in": [5, 5]}])"),
                                                                  false, &status, &message);
    ASSERT_TRUE(open);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(open->elementCount(), 2);
    Point points[3];
    EXPECT_EQ(open->elementAt(1, points), PathElement::CurveTo);
    // A curve element fills points with first control, second control, end. The first node has no
    // "out", so its control falls on its own point (0, 0); the second control is the "in" of the
    // next node.
    EXPECT_EQ(points[0], (Point{0, 0}));
    EXPECT_EQ(points[1], (Point{5, 5}));
    const std::optional<BezierPath> closed = apiBezierPathFromNodes(pathJson(R"([{"point": [0, 0]}, {"point": ["a", "b"]}])"), true,
                                                                    &status, &message);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->elementAt(1, points), PathElement::CurveTo);
    EXPECT_EQ(points[2], (Point{0, 0})) << "texts read as the zero point";
    // Closing adds a curve from the last node back to the first before ClosePath, so two nodes
    // give move, curve, curve, close.
    EXPECT_EQ(closed->elementAt(2), PathElement::CurveTo);
    EXPECT_EQ(closed->elementAt(3), PathElement::ClosePath);

    const std::pair<const char *, const char *> refusals[] = {
        {R"([{"point": [0, 0]}])", "a path needs at least 2 nodes"},
        {R"([{"point": [0, 0]}, {"point": [1]}])", "each node needs a \"point\": [x, y]; \"in\"/\"out\" are optional [x, y]"},
        {R"([{"point": [0, 0]}, [1, 2]])", "each node needs a \"point\": [x, y]; \"in\"/\"out\" are optional [x, y]"},
    };
    for (const auto &[body, text] : refusals) {
        // Reset for each row, or the 422 of the row before could pass for this one.
        status = 0;
        EXPECT_FALSE(apiBezierPathFromNodes(pathJson(body), false, &status, &message)) << body;
        EXPECT_EQ(status, 422);
        EXPECT_EQ(message, QLatin1String(text));
    }
}

TEST(ApiPathNodes, fittingPlacesTheHandlesTheSplineAsks)
{
    const QJsonArray corner = pathJson("[[0, 0], [100, 0], [100, 100]]");
    bool hasCorner = false;
    const std::optional<PlistArray> nodes = apiFitNodesForPoints(corner, false, 0.5, 0, &hasCorner);
    ASSERT_TRUE(nodes);
    EXPECT_FALSE(hasCorner);
    // With an end node the handle lies a third along the chord: 100 / 3 from the start, and 100 -
    // 100 / 3 = 200 / 3 at the far end.
    EXPECT_NEAR(nodePoint(*nodes, 0, "out").x, 100.0 / 3, 1e-9);
    EXPECT_NEAR(nodePoint(*nodes, 2, "in").y, 200.0 / 3, 1e-9);
    const Point in = nodePoint(*nodes, 1, "in");
    const Point out = nodePoint(*nodes, 1, "out");
    EXPECT_NEAR((out.x - 100) - (out.y - 0), 0, 1e-9) << "parallel to (100, 100)";
    EXPECT_NEAR((100 - in.x) - (0 - in.y), 0, 1e-9);

    const std::optional<PlistArray> cornered =
        apiFitNodesForPoints(pathJson(R"([[0, 0], {"point": [100, 0], "corner": true}, [100, 100]])"), false, 0.5, 0, &hasCorner);
    ASSERT_TRUE(cornered);
    EXPECT_TRUE(hasCorner);
    // A corner splits the spline, so the waypoint acts as an end on both sides and its handles
    // follow their own segments: "in" at x 66.7, "out" at y 33.3.
    EXPECT_NEAR(nodePoint(*cornered, 1, "in").x, 100 - 100.0 / 3, 1e-9);
    EXPECT_NEAR(nodePoint(*cornered, 1, "out").y, 100.0 / 3, 1e-9);

    // Full tension shrinks the handles to nothing, onto the waypoint. The corner flag may be null.
    const std::optional<PlistArray> taut = apiFitNodesForPoints(corner, false, 0.5, 1, nullptr);
    EXPECT_EQ(nodePoint(*taut, 1, "in"), (Point{100, 0}));
    EXPECT_EQ(nodePoint(*taut, 1, "out"), (Point{100, 0}));

    // Uniform: P ± (Pn − Pp) / 6 at an inner waypoint, whatever the spacing.
    const std::optional<PlistArray> uniform = apiFitNodesForPoints(pathJson("[[0, 0], [10, 0], [100, 0]]"), false, 0, 0, nullptr);
    // (100 - 0) / 6 is 16.67, so "out" is at 26.67 and "in" at -6.67, beyond the previous
    // waypoint.
    EXPECT_NEAR(nodePoint(*uniform, 1, "out").x, 10 + 100.0 / 6, 1e-9);
    EXPECT_NEAR(nodePoint(*uniform, 1, "in").x, 10 - 100.0 / 6, 1e-9);

    for (const char *bad : {"[[0, 0]]", "[[0, 0], 5]", R"([[0, 0], {"tension": 1}])", "[[0, 0], [1]]"})
        EXPECT_FALSE(apiFitNodesForPoints(pathJson(bad), false, 0.5, 0, nullptr)) << bad;
}

TEST(ApiPathNodes, outlinesReadBackWithTheirClosingMerged)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 20, 10));
    const PlistDictionary box = apiPathSpecForGraphic(*rectangle).toDictionary();
    EXPECT_TRUE(box.value(u"closed").toBoolean());
    const PlistArray corners = box.value(u"nodes").toArray();
    EXPECT_EQ(corners.count(), 4);
    for (const PlistValue &node : corners)
        EXPECT_EQ(node.toDictionary().value(u"continuity").toString(), QStringLiteral("corner"));

    // A curve that ends on its first point: the two end nodes become one, smooth there.
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath &path = bezier->bezPath();
    path.moveTo({0, 0});
    // curveTo takes the end point first and then the two controls, unlike the order elementAt
    // gives.
    path.curveTo({100, 0}, {0, -10}, {100, -10});
    path.curveTo({0, 0}, {100, 10}, {0, 20});
    const PlistDictionary loop = apiPathSpecForGraphic(*bezier).toDictionary();
    EXPECT_TRUE(loop.value(u"closed").toBoolean());
    const PlistArray nodes = loop.value(u"nodes").toArray();
    ASSERT_EQ(nodes.count(), 2);
    EXPECT_EQ(nodes.at(0).toDictionary().value(u"continuity").toString(), QStringLiteral("smooth"));
    // The merged node takes its "in" from the closing curve's second control. It points opposite
    // to "out" at (0, -10), with length 20 against 10, hence smooth.
    EXPECT_EQ(nodePoint(nodes, 0, "in"), (Point{0, 20}));
    EXPECT_EQ(apiPathSpecForGraphic(CLVGraphic()).toString(), QStringLiteral("none"));
}

} // namespace
} // namespace velloran
