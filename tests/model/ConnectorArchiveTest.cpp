// The connector base: the stored forms of its settings, its connection target and its graphic
// dictionary, and the ends that follow the graphics they are attached to.
#include "model/connectors/CLVOrthConnector.h"

#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Returns the value as text, so the checks compare the stored spelling, such as "YES" or "Halves",
// and not a converted number or flag.
QString connectorStoredText(const PlistDictionary &dictionary, const char *key)
{
    return dictionary.value(QString::fromLatin1(key)).toString();
}

TEST(ConnectorSpecArchive, theSixKeysAsTextAndTheirReading)
{
    CLVConnectorSpec spec;
    const PlistValue plain = spec.propertyListRepresentation();
    ASSERT_TRUE(plain.isDictionary()) << "without a store the dictionary itself";
    const PlistDictionary written = plain.toDictionary();
    EXPECT_EQ(written.count(), 6);
    EXPECT_EQ(connectorStoredText(written, "ConnectorResolution"), QStringLiteral("Halves"));
    EXPECT_EQ(connectorStoredText(written, "SnapDistance"), QStringLiteral("2"));
    EXPECT_EQ(connectorStoredText(written, "DynamicSnapDistance"), QStringLiteral("YES"));
    EXPECT_EQ(connectorStoredText(written, "OrthogonalJoin"), QStringLiteral("Square"));
    EXPECT_EQ(connectorStoredText(written, "OrthogonalJoinRadius"), QStringLiteral("3"));
    EXPECT_EQ(connectorStoredText(written, "ConnectCenter"), QStringLiteral("YES"));
    // With the dynamic distance on, a half handle width of 3 turns the stored 2 into 12. With it
    // off, the same width gives the plain 2.
    EXPECT_DOUBLE_EQ(spec.snapDistanceWithHalfHandleWidth(3), 12);
    spec.setDynamicSnapDistance(false);
    EXPECT_DOUBLE_EQ(spec.snapDistanceWithHalfHandleWidth(3), 2);

    struct DivisorRow {
        std::int32_t resolution;
        std::int32_t divisor;
    };
    // Resolutions 10 and 3 are their own divisors, the negative ones give 0, and 7 and 0 fall back
    // to 1. A caller that divides by the result has to handle the 0 first.
    for (const DivisorRow row : {DivisorRow{10, 10}, {-1, 0}, {-2, 0}, {7, 1}, {0, 1}, {3, 3}}) {
        spec.setConnectorResolution(row.resolution);
        EXPECT_EQ(spec.segmentDivisor(), row.divisor) << row.resolution;
    }

    // An unknown name doesn't fail: "Sevenths" gives 2, the resolution a new spec has and stores
    // as "Halves". An unknown join name likewise gives the square join; the radius join is spelled
    // "Radius", so "Rounded" isn't recognised.
    EXPECT_EQ(CLVConnectorSpec::connectorResolutionFromName(QStringLiteral("Sevenths"), false), 2);
    EXPECT_EQ(CLVConnectorSpec::connectorResolutionFromName(QStringLiteral("Text Link"), false), -2);
    EXPECT_EQ(CLVConnectorSpec::orthogonalJoinFromName(QStringLiteral("Rounded"), false),
              CLVConnectorSpec::kOrthogonalJoinSquare);
    // The other direction has no fallback: a number without a name gives an empty result.
    EXPECT_FALSE(CLVConnectorSpec::nameFromConnectorResolution(7, false));
    EXPECT_EQ(CLVConnectorSpec::nameFromConnectorResolution(-2, false), QStringLiteral("Text Link"));
    EXPECT_EQ(CLVConnectorSpec::allNamesForConnectionResolution().size(), 7) << "text links are never listed";
    EXPECT_EQ(CLVConnectorSpec::allNamesForOrthogonalJoin().size(), 4);

    // A dictionary with the join alone changes the join alone.
    CLVConnectorSpec read;
    PlistDictionary onlyJoin;
    onlyJoin.insert(QStringLiteral("OrthogonalJoin"), PlistValue::string(QStringLiteral("Radius")));
    // Keys missing from the dictionary leave their settings alone, so the resolution and the snap
    // distance keep the 2 they had from construction.
    read.loadPropertyListRepresentation(PlistValue(onlyJoin));
    EXPECT_EQ(read.orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    EXPECT_EQ(read.connectorResolution(), 2);
    EXPECT_DOUBLE_EQ(read.snapDistance(), 2);
}

TEST(ConnectorSpecArchive, equalSettingsAreStoredOnceAsIndexTexts)
{
    // One store serves all the rows, so their order matters: each expected index depends on the
    // entries the earlier rows left behind. The three distinct entries get 0, 16 and 32, so the
    // index texts go up in steps of 16, not 1.
    CLVArchiveStore store;
    struct Row {
        const char *name;
        double snapDistance;
        double radius;
        const char *index;
    };
    // 2 and 5 apart: two entries; radii 0.01 apart: shared with the first.
    const Row rows[] = {
        {"the first", 2, 3, "0"},
        {"the same again", 2, 3, "0"},
        {"another snap distance", 5, 3, "16"},
        {"a radius 0.01 off", 2, 3.01, "0"},
        {"a radius 0.05 off", 2, 3.05, "32"},
    };
    // Equality has a tolerance somewhere between 0.01 and 0.05: radius 3.01 shares entry 0 with
    // radius 3, while 3.05 gets an entry of its own.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVConnectorSpec spec;
        spec.setSnapDistance(row.snapDistance);
        spec.setOrthogonalJoinRadius(row.radius);
        // Setting the store is what changes the written form from a dictionary to an index text.
        spec.setArchiveStoreRef(&store);
        const PlistValue written = spec.propertyListRepresentation();
        ASSERT_TRUE(written.isString());
        EXPECT_EQ(written.toString(), QString::fromLatin1(row.index));

        // An index text reads back through the store.
        CLVConnectorSpec read;
        // No row uses 9, so a matching distance after the load must have come from the store.
        read.setSnapDistance(9);
        read.setArchiveStoreRef(&store);
        read.loadPropertyListRepresentation(written);
        EXPECT_DOUBLE_EQ(read.snapDistance(), row.snapDistance);
    }
    // Without a store an index text resolves to nothing and changes nothing.
    CLVConnectorSpec alone;
    alone.setSnapDistance(9);
    // "16" was a valid index in the store above, but this spec has no store to look it up in, so
    // the 9 stays.
    alone.loadPropertyListRepresentation(PlistValue::string(QStringLiteral("16")));
    EXPECT_DOUBLE_EQ(alone.snapDistance(), 9);
}

TEST(ConnectionTargetArchive, attachedEndsAreWrittenAndReadKeyByKey)
{
    CLVConnectionTarget target;
    EXPECT_EQ(target.propertyListRepresentation().count(), 1) << "detached ends write only the settings";
    // The value comes first and the spot second. Index 0 is a real connection point and is written
    // as "0", so it must not be taken to mean detached.
    target.setTargetIndex(0, 0);
    target.setTargetGraphicTagString(QStringLiteral("0000ABCD"), 0);
    const PlistDictionary written = target.propertyListRepresentation();
    EXPECT_EQ(connectorStoredText(written, "GraphicTargetIndexStart"), QStringLiteral("0"));
    EXPECT_EQ(connectorStoredText(written, "GraphicIdStart"), QStringLiteral("0000ABCD"));
    EXPECT_FALSE(written.contains(QStringLiteral("GraphicIdEnd")));

    CLVConnectionTarget read;
    // Gives the end a tag in advance, to show what a partial dictionary leaves alone. The start
    // has a tag but no index, so its tag is skipped. The end has an index but no tag, so it takes
    // index 3 and keeps "00001111".
    read.setTargetGraphicTagString(QStringLiteral("00001111"), 1);
    PlistDictionary partial;
    partial.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(QStringLiteral("00002222")));
    partial.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QStringLiteral("3")));
    read.loadPropertyListRepresentation(partial);
    EXPECT_TRUE(read.targetGraphicTagStringForSpot(0).isEmpty()) << "a tag without its index is not read";
    EXPECT_EQ(read.targetIndexForSpot(1), 3);
    EXPECT_EQ(read.targetGraphicTagStringForSpot(1), QStringLiteral("00001111"));

    // 5 is neither spot, and the answer is still a valid one.
    EXPECT_EQ(CLVConnectionTarget::otherSpotForSpot(5), 0);
    // Both locks are set so that the copy can show it leaves them behind: they belong to a move in
    // progress, not to the connection.
    target.setMoveConnectionLock(true, 0);
    target.setMoveConnectionLock(true, 1);
    const CLVConnectionTarget copy = target.copyConnectionTarget();
    EXPECT_FALSE(copy.moveConnectionLockForSpot(0));
    EXPECT_FALSE(copy.moveConnectionLockForSpot(1));
}

struct ConnectorDrawing {
    ConnectorDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
    }
    // Hands back the same pointer with its own type, so a connector can be added and used as a
    // connector without another cast. Inserting at the current count puts it last in the layer.
    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        document.insertGraphic(graphic, Index(layer->graphics().size()));
        return graphic;
    }
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

TEST(Connector, anEndDraggedOntoAGraphicAttachesAndFollowsIt)
{
    ConnectorDrawing drawing;
    const auto box = drawing.add(std::dynamic_pointer_cast<CLVGraphic>(
        CLVRectangle::staticGraphicClass().defaultGraphicWithZone({{200, 0}, {100, 100}})));
    ASSERT_NE(box, nullptr);
    const auto connector = drawing.add(std::dynamic_pointer_cast<CLVConnector>(
        CLVConnector::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 100}})));
    ASSERT_NE(connector, nullptr);
    // Without a window there is no handle size: a fixed capture distance of 2 points.
    connector->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    const CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    const Point wanted = box->pointForConnectionIndex(0, spec);
    // Path index 1 is the end of this two-point connector. The difference carries it exactly onto
    // the box's point 0, within the fixed capture distance.
    Point vector = wanted - connector->pointForPathIndex(1);
    connector->movePointAtIndex(1, &vector, 0);
    ASSERT_TRUE(connector->connectionTarget().isAttachedAtSpot(1));
    // The recorded index is what ties the end to the box, so the later checks ask for that point
    // again after the box has moved.
    const Index index = connector->connectionTarget().targetIndexForSpot(1);
    EXPECT_EQ(connector->pointForPathIndex(1), box->pointForConnectionIndex(index, spec));

    // Kept to show that snapping moves only the attached end: the box goes 10 to the right and the
    // start must not go with it.
    const Point start = connector->pointForPathIndex(0);
    box->moveBy(10, 0);
    // What a moved graphic sends each connector registered with it.
    connector->snapConnectorEnds();
    EXPECT_EQ(connector->pointForPathIndex(1), box->pointForConnectionIndex(index, spec));
    EXPECT_EQ(connector->pointForPathIndex(0), start) << "the detached start stays";

    // Reversed, the ends exchange their records.
    connector->reverseConnectorPath();
    EXPECT_TRUE(connector->connectionTarget().isAttachedAtSpot(0));
    EXPECT_FALSE(connector->connectionTarget().isAttachedAtSpot(1));
}

TEST(Connector, theDictionaryCarriesTheTargetInfoUnderItsClassName)
{
    CLVOrthConnector connector;
    EXPECT_STREQ(connector.graphicClass().name, "CLVOrthConnector");
    // Both class names must resolve to a class, as the name is how a stored graphic's kind is
    // found again.
    ASSERT_NE(graphicClassNamed(u"CLVOrthConnector"), nullptr);
    ASSERT_NE(graphicClassNamed(u"CLVConnector"), nullptr);
    // No graphic carries this tag and there is no document, so the round trip covers only the
    // stored index and tag, not the linking to a graphic.
    connector.connectionTarget().setTargetIndex(2, 1);
    connector.connectionTarget().setTargetGraphicTagString(QStringLiteral("0000BEEF"), 1);
    const PlistDictionary written = connector.propertyListRepresentation();
    ASSERT_TRUE(written.contains(QStringLiteral("TargetInfo")));
    CLVOrthConnector read;
    read.loadPropertyListRepresentation(written);
    EXPECT_EQ(read.connectionTarget().targetIndexForSpot(1), 2);
    EXPECT_EQ(read.connectionTarget().targetGraphicTagStringForSpot(1), QStringLiteral("0000BEEF"));
    EXPECT_FALSE(read.connectionTarget().isAttachedAtSpot(0));
}

TEST(OrthConnector, endingACreationDropsRepeatedAndStraightThroughPoints)
{
    CLVOrthConnector connector;
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({0, 0});
    path.lineTo({50, 0});
    path.lineTo({100, 0});
    path.lineTo({100, 60});
    connector.setBezPath(path);
    // Ends the creation, which is when the path is cleaned up; no view is needed for it. The
    // second (0, 0) repeats the first, and (50, 0) lies on the straight run from (0, 0) to (100,
    // 0), so both go. (100, 0) stays because the path turns there, leaving three of the five
    // points.
    connector.lastPointBezInView(nullptr);
    std::vector<Point> kept;
    // The count is read after the clean-up. The path has only a move and lines, so each element
    // stands for one point.
    for (Index i = 0; i < connector.path().elementCount(); ++i)
        kept.push_back(connector.pointForPathIndex(i));
    EXPECT_EQ(kept, (std::vector<Point>{{0, 0}, {100, 0}, {100, 60}}));
}

} // namespace
} // namespace velloran
