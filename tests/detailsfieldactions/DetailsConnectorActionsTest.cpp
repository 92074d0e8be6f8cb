// A connector's ends chosen on its page: connection indexes and layer positions wrap, the
// connector's own position is stepped over, and a straight connector's length and angle move its
// free end (its start when the end is attached). Each change is one step that undo takes back.
#include "detailsfieldactions/DetailsLineFixture.h"

#include "foundation/PlaneGeometry.h"
#include "model/connectors/CLVConnector.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/groups/DetailsConnectorActions.h"
#include "ui/details/DetailsFieldAction.h"

namespace velloran::test {
namespace {

// Rectangle A, the connector above it and rectangle B above that, in the layer's order.
struct ConnectorPage : DetailsLineFixture {
    ConnectorPage()
    {
        a = addRectangle({{0, 0}, {40, 40}});
        connector = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(u"CLVConnector")->make());
        connector->bezPath().moveTo({100, 100});
        connector->bezPath().lineTo({200, 100});
        connector->invalidateBounds();
        addQuietly(connector);
        b = addRectangle({{300, 0}, {40, 40}});
        select({connector});
    }
    [[nodiscard]] Index points(const CLVGraphic &graphic) const
    {
        return const_cast<CLVGraphic &>(graphic).maxConnectionsForConnectorSpec(connector->connectionTarget().connectorSpec());
    }
    [[nodiscard]] CLVGraphic *endGraphic(Index spot) const
    {
        return connector->connectionTarget().targetGraphicOForSpot(spot).get();
    }
    // The layer position of a graphic, as the field shows it.
    static QString position(const CLVGraphic &graphic) { return QString::number(graphic.graphicLayerIndex()); }
    [[nodiscard]] Index endIndex(Index spot) const { return connector->connectionTarget().targetIndexForSpot(spot); }
    std::shared_ptr<CLVRectangle> a, b;
    std::shared_ptr<CLVConnector> connector;
};

TEST(DetailsConnectorActions, theAttachedGraphicStepsOverTheConnectorAndIndexesWrap)
{
    ConnectorPage f;
    ASSERT_EQ(f.shownPage(), "Connector");
    // A free end has no position: the connector's own steps down, onto A.
    ASSERT_EQ(f.connector->graphicLayerIndex(), f.a->graphicLayerIndex() + 1);
    ASSERT_EQ(f.b->graphicLayerIndex(), f.a->graphicLayerIndex() + 2);
    f.type("connectorStartGraphicIndexTextField", f.position(*f.connector));
    ASSERT_EQ(f.endGraphic(0), f.a.get());
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Connector Attach Graphic");
    const Index count = f.points(*f.a);
    ASSERT_GT(count, 2);
    EXPECT_EQ(f.endIndex(0), count - 1);
    EXPECT_EQ(f.connector->path().elementPoints(0)[0], f.a->pointForConnectionIndex(count - 1, f.connector->connectionTarget().connectorSpec()));
    // From A (below the connector) its own position steps up, onto B.
    f.type("connectorStartGraphicIndexTextField", f.position(*f.connector));
    EXPECT_EQ(f.endGraphic(0), f.b.get());
    f.undo();
    EXPECT_EQ(f.endGraphic(0), f.a.get());

    // Connection indexes wrap: -1 the last, the count the first.
    f.type("connectorStartAttachIndexTextField", QStringLiteral("1"));
    EXPECT_EQ(f.endIndex(0), 1);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Connector Attach Index");
    f.type("connectorStartAttachIndexTextField", QString::number(count));
    EXPECT_EQ(f.endIndex(0), 0);
    f.type("connectorStartAttachIndexTextField", QStringLiteral("-1"));
    EXPECT_EQ(f.endIndex(0), count - 1);
    f.undo();
    f.undo();
    EXPECT_EQ(f.endIndex(0), 1);

    // Undone to the start: the end is free where it was.
    for (int i = 0; i < 2; ++i)
        f.undo();
    EXPECT_EQ(f.endGraphic(0), nullptr);
    EXPECT_EQ(f.connector->path().elementPoints(0)[0], (Point{100, 100}));
}

TEST(DetailsConnectorActions, lengthAndAngleMoveTheStartWhenTheEndIsAttached)
{
    ConnectorPage f;
    f.type("connectorEndGraphicIndexTextField", f.position(*f.b));
    ASSERT_EQ(f.endGraphic(1), f.b.get());
    const Point end = f.connector->path().elementPoints(1)[0];
    const Point start = f.connector->path().elementPoints(0)[0];

    f.type("connectorLengthTextField", QStringLiteral("50"));
    EXPECT_EQ(f.connector->path().elementPoints(1)[0], end);
    EXPECT_NEAR(distanceBetweenPoints(f.connector->path().elementPoints(0)[0], end), 50, 1e-9);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Connector Length");
    f.undo();
    EXPECT_NEAR(f.connector->path().elementPoints(0)[0].x, start.x, 1e-9);

    // The angle reads plain degrees with y up; the one shown typed again changes nothing.
    f.type("connectorAngleTextField", f.text("connectorAngleTextField"));
    EXPECT_FALSE(f.undoManager().undoActionName() == "Change Connector Angle");
    f.type("connectorAngleTextField", QStringLiteral("90"));
    const Point turned = f.connector->path().elementPoints(0)[0];
    EXPECT_EQ(f.connector->path().elementPoints(1)[0], end);
    EXPECT_NEAR(turned.x, end.x, 1e-9);
    EXPECT_GT(turned.y, end.y); // the end lies up from the start
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Connector Angle");
    f.undo();
    EXPECT_NEAR(f.connector->path().elementPoints(0)[0].y, start.y, 1e-9);
}

TEST(DetailsConnectorActions, anotherResolutionResnapsTheEndsAsOneStep)
{
    ConnectorPage f;
    f.type("connectorStartGraphicIndexTextField", f.position(*f.a));
    ASSERT_EQ(f.endGraphic(0), f.a.get());
    const std::int32_t before = f.connector->connectionTarget().connectorSpec().connectorResolution();
    const std::int32_t other = before == 0 ? 4 : 0;
    connectorPrecisionAction(f.drawer(), other);
    EXPECT_EQ(f.connector->connectionTarget().connectorSpec().connectorResolution(), other);
    EXPECT_LT(f.endIndex(0), f.points(*f.a));
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Connector Resolution");
    f.undo();
    EXPECT_EQ(f.connector->connectionTarget().connectorSpec().connectorResolution(), before);
}

} // namespace
} // namespace velloran::test
