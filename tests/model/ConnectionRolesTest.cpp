// Which kinds take the connection roles, and connections that go through them: a connector
// joining two rectangles follows them when their group moves, the group offers its members'
// points, and reading a drawing whose group holds a connector attaches it again.
#include "model/connectors/CLVOrthConnector.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionAttachingRole.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "model/roles/ConnectionPointsRole.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Takes the kind as a class object, so one call can make a rectangle or either connector. The
// result is typed as the base graphic, and a caller that needs the connector interface has to cast
// it down.
std::shared_ptr<CLVGraphic> makeOfClass(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    return graphicClass.defaultGraphicWithZone(bounds);
}

// Filled by position, both in answersOf and in the table of expected answers. As the fields are
// all bool, a changed order here compiles without complaint and compares the wrong roles.
struct RoleAnswers {
    bool points, connector, upkeep, moveLock, records, attaching;
};

// A role the graphic doesn't take comes back as a null pointer, so only presence is recorded and
// no role is called.
RoleAnswers answersOf(CLVGraphic &graphic)
{
    return {graphic.role<ConnectionPointsRole>() != nullptr, graphic.role<ConnectorRole>() != nullptr,
            graphic.role<ConnectionUpkeepRole>() != nullptr, graphic.role<ConnectionMoveLockRole>() != nullptr,
            graphic.role<ConnectionRecordsRole>() != nullptr, graphic.role<ConnectionAttachingRole>() != nullptr};
}

TEST(ConnectionRoles, eachKindAnswersTheRolesOfWhatItIs)
{
    struct Row {
        const char *name;
        std::shared_ptr<CLVGraphic> graphic;
        RoleAnswers expected;
    };
    const Rect box{{0, 0}, {100, 50}};
    // Roles go by kind, not by content: the group here is empty and still answers upkeep, move
    // lock and records. It differs from a connector only in the connector role itself. No row
    // takes the attaching role.
    const std::vector<Row> rows{
        {"plain graphic", std::make_shared<CLVGraphic>(), {false, false, false, false, false, false}},
        {"rectangle", makeOfClass(CLVRectangle::staticGraphicClass(), box), {true, false, false, false, false, false}},
        // A connector locks its own ends while it moves with the graphics they are on, and
        // re-targets them when those graphics are grouped and ungrouped.
        {"connector", makeOfClass(CLVConnector::staticGraphicClass(), box), {true, true, true, true, true, false}},
        {"orthogonal connector", makeOfClass(CLVOrthConnector::staticGraphicClass(), box), {true, true, true, true, true, false}},
        {"group", std::make_shared<CLVGroup>(), {true, false, true, true, true, false}},
    };
    for (const Row &row : rows) {
        // Has to stop the test, because the next line dereferences the graphic.
        ASSERT_NE(row.graphic, nullptr) << row.name;
        const RoleAnswers got = answersOf(*row.graphic);
        EXPECT_EQ(got.points, row.expected.points) << row.name;
        EXPECT_EQ(got.connector, row.expected.connector) << row.name;
        EXPECT_EQ(got.upkeep, row.expected.upkeep) << row.name;
        EXPECT_EQ(got.moveLock, row.expected.moveLock) << row.name;
        EXPECT_EQ(got.records, row.expected.records) << row.name;
        EXPECT_EQ(got.attaching, row.expected.attaching) << row.name;
        // isConnector() must agree with the connector role, so a group, which takes most of the
        // connection roles, still answers false.
        EXPECT_EQ(row.graphic->isConnector(), row.expected.connector) << row.name;
    }
}

// Two 100 by 100 rectangles with a gap from x = 100 to x = 300, and a connector made in the zone x
// 120 to 280, y 20 to 80. It starts off touching neither, so any attachment comes from the attach
// calls.
struct ConnectedDrawing {
    ConnectedDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        left = makeOfClass(CLVRectangle::staticGraphicClass(), {{0, 0}, {100, 100}});
        right = makeOfClass(CLVRectangle::staticGraphicClass(), {{300, 0}, {100, 100}});
        connector = std::dynamic_pointer_cast<CLVConnector>(
            makeOfClass(CLVConnector::staticGraphicClass(), {{120, 20}, {160, 60}}));
        // Inserting at the current count appends, which gives left 0, right 1 and connector 2. The
        // reading test relies on the rectangles being at 0 and 1. The cast gives the braced list a
        // single element type.
        for (const auto &graphic : {left, right, std::static_pointer_cast<CLVGraphic>(connector)})
            document.insertGraphic(graphic, Index(layer->graphics().size()));
        // Without a window there is no handle size: a fixed capture distance.
        connector->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
        // The ends are dragged only after the capture distance is fixed, since the drag is what
        // attaches them.
        attach(0, *left, 2);
        attach(connector->lastPointIndex(), *right, 0);
    }
    // Drags the connector's end onto the graphic's connection point.
    void attach(Index end, CLVGraphic &graphic, Index point)
    {
        // Target minus current position, so the end lands exactly on the connection point and even
        // a small capture distance is enough. The end is given as a path index, not as a spot.
        Point vector = graphic.pointForConnectionIndex(point, spec()) - connector->pointForPathIndex(end);
        connector->movePointAtIndex(end, &vector, 0);
    }
    const CLVConnectorSpec &spec() const { return connector->connectionTarget().connectorSpec(); }
    // A spot is 0 for the start and 1 for the end, while a path index counts the points, so spot 1
    // has to be translated to the last one.
    Point endPoint(Index spot) const
    {
        return connector->pointForPathIndex(spot == 0 ? 0 : connector->lastPointIndex());
    }
    // Uses the index the connector recorded when it attached, not the one the drag aimed at. The
    // graphic passed must be the one attached at that spot.
    Point targetPoint(Index spot, CLVGraphic &graphic) const
    {
        return graphic.pointForConnectionIndex(connector->connectionTarget().targetIndexForSpot(spot), spec());
    }

    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::shared_ptr<CLVGraphic> left, right;
    std::shared_ptr<CLVConnector> connector;
};

TEST(ConnectionRoles, aConnectorBetweenTwoRectanglesInAGroupFollowsTheGroup)
{
    ConnectedDrawing drawing;
    ASSERT_TRUE(drawing.connector->connectionTarget().isAttachedAtSpot(0));
    ASSERT_TRUE(drawing.connector->connectionTarget().isAttachedAtSpot(1));
    ASSERT_EQ(drawing.endPoint(0), drawing.targetPoint(0, *drawing.left));

    // The connector stays outside this group, so it can follow only through its attachments to the
    // members.
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({drawing.left, drawing.right});
    EXPECT_FALSE(group->hasConnector());
    // The group numbers its members' points one member after another. With n points on each of
    // these equal rectangles, 0 to n-1 belong to the left one and n to 2n-1 to the right one, so
    // group index n is the right one's point 0.
    const Index memberPoints = drawing.left->maxConnectionsForConnectorSpec(drawing.spec());
    EXPECT_EQ(group->maxConnectionsForConnectorSpec(drawing.spec()), 2 * memberPoints);
    EXPECT_EQ(group->pointForConnectionIndex(memberPoints, drawing.spec()),
              drawing.right->pointForConnectionIndex(0, drawing.spec()));
    EXPECT_EQ(group->graphicWithConnectionIndex(memberPoints, &drawing.spec()), drawing.right.get());

    // Taken before the move. The checks of ends against targets would also pass if nothing had
    // moved; the comparison with this point shifted by (40, 25) would not.
    const Point rightEndBefore = drawing.endPoint(1);
    group->makeBoundsValid();
    group->moveBy(40, 25);
    group->didMoveWithVector(40, 25);
    EXPECT_EQ(drawing.endPoint(0), drawing.targetPoint(0, *drawing.left));
    EXPECT_EQ(drawing.endPoint(1), drawing.targetPoint(1, *drawing.right));
    EXPECT_EQ(drawing.endPoint(1), (Point{rightEndBefore.x + 40, rightEndBefore.y + 25}));

    // With the connector a member, the group holds one and passes the snapping on to it.
    group->setGroupArray({drawing.left, drawing.right, drawing.connector});
    EXPECT_TRUE(group->hasConnector());
    // Only the left member moves, not the group, so the start has to be brought back to its target
    // by the group's upkeep role.
    drawing.left->moveBy(0, 30);
    group->role<ConnectionUpkeepRole>()->snapConnectorEnds();
    EXPECT_EQ(drawing.endPoint(0), drawing.targetPoint(0, *drawing.left));
}

TEST(ConnectionRoles, aDrawingWithAGroupHoldingAConnectorReadsBackAttachedAndWritesTheSameBytes)
{
    ConnectedDrawing drawing;
    auto group = std::make_shared<CLVGroup>();
    // Taken out of the layer before it joins the group, so it is written once, as a member. The
    // layer then holds left, right and the group, the three graphics counted after reading.
    drawing.document.removeGraphic(drawing.connector);
    group->setGroupArray({drawing.connector});
    drawing.document.insertGraphic(group, Index(drawing.layer->graphics().size()));

    const PlistDictionary written = drawing.layer->propertyListRepresentation();
    auto read = std::make_shared<CLVLayer>();
    ASSERT_TRUE(read->loadLayerPropertyListRepresentation(written, nullptr));
    ASSERT_EQ(read->graphics().size(), 3u);
    // Linking is a separate step after loading, and the target checks below depend on it.
    EXPECT_TRUE(read->linkConnectors()) << "the group answers that it holds a connector";
    const auto readGroup = CLVGroup::asGroup(read->graphics().back());
    ASSERT_NE(readGroup, nullptr);
    const auto readConnector = std::dynamic_pointer_cast<CLVConnector>(readGroup->groupArray().front());
    ASSERT_NE(readConnector, nullptr);
    // Compares addresses with the graphics of the layer just read: the ends must hold the new
    // rectangles, not those of the drawing that was written.
    EXPECT_EQ(readConnector->connectionTarget().targetGraphicOForSpot(0).get(), read->graphics()[0].get());
    EXPECT_EQ(readConnector->connectionTarget().targetGraphicOForSpot(1).get(), read->graphics()[1].get());
    EXPECT_EQ(read->propertyListRepresentation(), written);
}

} // namespace
} // namespace velloran
