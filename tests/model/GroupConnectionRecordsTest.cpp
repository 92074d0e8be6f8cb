// Grouping, ungrouping and undo as the group sees them: text links handed to the member text
// areas that hold their ends, their undoable clean-up (and none without a document), dangling
// text links collected once, the connection marks, re-targeting over a registry that changes
// while it is walked, the undo of an ungroup checked at the registries, and the diagnostic text.
#include "model/roles/ConnectionRecordsRole.h"
#include "support/ConnectionPointsDouble.h"
#include "ModelTestSupport.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "model/group/CLVGroup.h"
#include "model/group/GroupConnectorRoles.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/GraphicRoles.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

using test::ShownDocument;

// The resolution is the one setting the text double below looks at: kTextLinkResolution makes it
// report two connection points, and another value, such as the 1 used for a plain connector, makes
// it report four.
CLVConnectorSpec recordsSpec(std::int32_t resolution)
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(resolution);
    return spec;
}

// A text area with an in-link (0) and out-link (1) point under text-link settings and four
// plain points otherwise.
class RecordsLinkText : public CLVGraphic, public CLVTextLinkTarget, public test::ConnectionPointsDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<CLVTextLinkTarget, ConnectionPointsRole>(this, role, CLVGraphic::roleFor(role));
    }
    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return allow; }
    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec) override
    {
        // These counts fix the numbers a group gives its members' points. With two such texts in a
        // row, text-link settings number them 0-1 and 2-3, while other settings number them 0-3
        // and 4-7.
        return spec.connectorResolution() == CLVConnectorSpec::kTextLinkResolution ? 2 : 4;
    }
    void setAllowTextLink(bool flag) override { allow = flag; }
    void swapWithUndoAllowTextLink(bool newFlag, bool) override { allow = newFlag; }
    void removeTextLinkedConnectors() override {}
    CLVGraphic *preTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    CLVGraphic *postTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    GraphicList linkedTextConnectors() override { return {}; }
    GraphicList linkedTextObjects() override { return {}; }
    Index inLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    Index outLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    void drawLinkTargetBoxInView(GraphicViewHost *, Index, bool, Rect *) override {}
    double editingBoxLineWidth() const override { return 0; }
    CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return this; }
    CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return this; }
    // shared_from_this() needs a text that a shared_ptr already owns, which holds for the
    // fixture's make_shared members. A text that refuses links answers with an empty list instead
    // of itself.
    GraphicList activeTextLinkTargets() override { return allow ? GraphicList{shared_from_this()} : GraphicList{}; }
    void purgeReflow() override {}

    bool allow = true;
};

// A connector (a text-link path when made with that class) whose ends the test sets; it loads
// and writes its target as {"SourceIndex", "DestinationTag"} and re-targets to a group as
// connectors do, unregistering from the member and registering with the group.
class RecordsConnector : public CLVGraphic, public ConnectionTargetRole, public ConnectorRole,
                         public GroupConnectorRole, public TextLinkDangleRole, public ConnectionRecordsRole {
public:
    // The class has five role bases, so each id is answered with this object seen as the matching
    // base. An id not listed goes on to CLVGraphic, which keeps the base class's own roles
    // reachable.
    GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::ConnectionTarget:
            return roleAs<ConnectionTargetRole>(this);
        case RoleId::Connector:
            return roleAs<ConnectorRole>(this);
        case GroupConnectorRole::kRoleId:
            return roleAs<GroupConnectorRole>(this);
        case TextLinkDangleRole::kRoleId:
            return roleAs<TextLinkDangleRole>(this);
        case RoleId::ConnectionRecords:
            return roleAs<ConnectionRecordsRole>(this);
        default:
            return CLVGraphic::roleFor(id);
        }
    }
    // The local static is built on the first call and shared afterwards, so all link paths refer
    // to one class object. It carries both the link path's class name and the TextLink fact.
    static const CLVGraphicClass &textLinkClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVTextLinkPathClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<RecordsConnector>, .kindFacts = kindFacts(KindFact::TextLink)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override
    {
        // The flag is read at each call, so a test has to set textLink before the connector is
        // registered anywhere that asks for its class.
        return textLink ? textLinkClass() : CLVGraphic::staticGraphicClass();
    }
    ConnectionTargetEnds connectionTargetEnds() const override { return ends; }
    void disconnectFromGraphic(CLVGraphic &) override {}
    bool allowToDangle() const override { return false; }
    void checkOrthogonal() override {}
    void setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &, bool) override {}
    // The destination's tag string and index are written and the source end is left out. A
    // connector on group index 5 gives DestinationTag "G0000000" and DestinationIndex 5.
    PlistDictionary connectionTargetPropertyListRepresentation() const override
    {
        PlistDictionary target;
        target.insert(QStringLiteral("DestinationTag"), PlistValue::string(ends.ends[1].graphicTagString));
        target.insert(QStringLiteral("DestinationIndex"), PlistValue::integer(ends.ends[1].index));
        return target;
    }
    void loadConnectionTargetPropertyList(const PlistDictionary &target) override
    {
        ends.ends[1].graphicTagString = target.value(u"DestinationTag").toString();
        ends.ends[1].index = target.value(u"DestinationIndex").toInteger();
        // The loaded tag may name a different graphic from the one held so far, so the old pointer
        // is dropped. Until setTargetGraphicForSpot() is called, the end has a tag and an index
        // but no graphic.
        ends.ends[1].graphic.reset();
    }
    void setTargetGraphicForSpot(const std::shared_ptr<CLVGraphic> &graphic, Index spot) override
    {
        // The spot is 0 for the source and 1 for the destination, and it is not range-checked
        // here. The pointer alone changes; the end keeps its tag string and index.
        ends.ends[std::size_t(spot)].graphic = graphic;
    }
    // Each call is recorded rather than stored as one flag, so a test can tell a single switch
    // from a repeated one. allowToDangle() keeps answering false whatever is set here.
    void setAllowToDangle(bool flag) override { dangleSets.push_back(flag); }
    void attachConnectorsWithGroup(CLVGraphic *group) override
    {
        ++attaches;
        // Re-targeting changes the registry of the group that is walking it.
        group->unRegisterConnectionFromGraphic(*this);
        group->registerConnectionFromGraphic(shared_from_this());
    }
    void regressConnectionWithGroup(CLVGraphic *) override {}
    void restoreConnectionsToGraphic(CLVGraphic *, const PlistDictionary &, bool) override {}
    void restoreConnectionsToGraphicWithTag(std::uint32_t, const PlistDictionary &, bool) override {}
    std::optional<PlistArray> connectorDictionaries() const override { return std::nullopt; }
    void restoreConnectionsWithConnectorDicts(const PlistArray &) override {}
    void appendHeldConnectedMarks(PlistArray &) const override {}

    bool textLink = false;
    ConnectionTargetEnds ends;
    std::vector<bool> dangleSets;
    int attaches = 0;
};

// Returning the same pointer with its concrete type lets a graphic be made and tagged in one
// expression, and the test can still reach the double's own fields.
template <class Kind>
std::shared_ptr<Kind> recordsTagged(std::shared_ptr<Kind> graphic, const char *tagString)
{
    graphic->setGraphicTagString(QString::fromLatin1(tagString));
    return graphic;
}

// Both tag strings are copied from the graphics at the time of the call, so the graphics must be
// tagged first. The path is not registered with either end; the caller does that. Its own tag is
// fixed, so two paths made in one test would share it.
std::shared_ptr<RecordsConnector> textLinkPathBetween(const std::shared_ptr<CLVGraphic> &source, Index sourceIndex,
                                                      const std::shared_ptr<CLVGraphic> &destination, Index destinationIndex)
{
    auto path = recordsTagged(std::make_shared<RecordsConnector>(), "L0000000");
    path->textLink = true;
    path->ends.connectorSpec = recordsSpec(CLVConnectorSpec::kTextLinkResolution);
    path->ends.ends[0] = {source, sourceIndex, source->graphicTagString(), 0, false};
    path->ends.ends[1] = {destination, destinationIndex, destination->graphicTagString(), 0, false};
    return path;
}

bool registryHolds(const CLVGraphic &graphic, const CLVGraphic &connector)
{
    // The qualified name switches off virtual dispatch, so a group is asked for the connections
    // held in its own registry and not for an answer an override might put together. The match is
    // by address, so an equal tag does not count.
    const auto connected = graphic.CLVGraphic::connectedGraphics();
    return std::any_of(connected.begin(), connected.end(), [&](const auto &g) { return g.get() == &connector; });
}

struct RecordsGroup {
    RecordsGroup()
    {
        group->setGraphicTagString(QStringLiteral("G0000000"));
        // The member initialisers below run before this body, so the texts are already tagged and
        // the group exists. The order matters: first is numbered before second.
        group->groupAddGraphics({first, second});
    }
    std::shared_ptr<RecordsLinkText> first = recordsTagged(std::make_shared<RecordsLinkText>(), "A0000000");
    std::shared_ptr<RecordsLinkText> second = recordsTagged(std::make_shared<RecordsLinkText>(), "B0000000");
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
};

TEST(GroupConnectionRecords, aLinkWithBothEndsOnTheGroupReachesBothTextAreas)
{
    RecordsGroup fixture;
    // Out of the first text (group index 1) into the second (group index 2).
    auto path = textLinkPathBetween(fixture.group, 1, fixture.group, 2);
    // The path is handed to the group alone, yet both texts must end up holding it. Under
    // text-link settings group index 1 is point 1 of the first text, its out-link, and index 2 is
    // point 0 of the second, its in-link.
    fixture.group->registerConnectionFromGraphic(path);
    EXPECT_TRUE(registryHolds(*fixture.group, *path));
    EXPECT_TRUE(registryHolds(*fixture.first, *path));
    EXPECT_TRUE(registryHolds(*fixture.second, *path));

    // Both texts already hold the path here, so putting the links back has to notice that and
    // leave a single entry.
    fixture.group->reinstateTextLinks();
    EXPECT_EQ(fixture.first->connectedGraphicTagStrings().size(), 1u) << "never registered twice";

    fixture.group->cleanTextLinksWithConnector(*path);
    EXPECT_FALSE(registryHolds(*fixture.first, *path));
    EXPECT_FALSE(registryHolds(*fixture.second, *path));

    // The path has just been cleaned from both texts, so an entry found after the next call could
    // have come from that call alone.
    fixture.first->allow = fixture.second->allow = false;
    fixture.group->reinstateTextLinks();
    EXPECT_FALSE(registryHolds(*fixture.first, *path)) << "a group that allows no links reinstates none";
}

TEST(GroupConnectionRecords, aLayerPutsAGroupsTextLinksBackWithoutAnyInstalledFunction)
{
    ShownDocument shown;
    RecordsGroup fixture;
    shown.add(fixture.group);
    auto path = textLinkPathBetween(fixture.group, 1, fixture.group, 2);
    fixture.group->registerConnectionFromGraphic(path);
    // Cleaning first makes the later checks meaningful: the texts no longer hold the path, so
    // finding it again shows that the layer's update put it there.
    fixture.group->cleanTextLinksWithConnector(*path);
    ASSERT_FALSE(registryHolds(*fixture.first, *path));

    shown.layer->updateTextLinks();
    EXPECT_TRUE(registryHolds(*fixture.first, *path));
    EXPECT_TRUE(registryHolds(*fixture.second, *path));

    // Another reinstater given in its place: the group's own is not asked.
    fixture.group->cleanTextLinksWithConnector(*path);
    // The empty function takes the place of the default work, so the first text stays without the
    // path. The call after it, with no argument, restores the link and shows that the replacement
    // lasted for one call.
    shown.layer->updateTextLinks([](CLVGraphic &) {});
    EXPECT_FALSE(registryHolds(*fixture.first, *path));
    shown.layer->updateTextLinks();
    EXPECT_TRUE(registryHolds(*fixture.first, *path));
}

TEST(GroupConnectionRecords, unregisteringALinkPathIsUndoneAndNeedsNoDocument)
{
    {
        ShownDocument shown;
        RecordsGroup fixture;
        shown.add(fixture.group);
        auto path = textLinkPathBetween(fixture.group, 1, fixture.group, 2);
        fixture.group->registerConnectionFromGraphic(path);
        UndoManager &undo = shown.document.undoManager();
        // The group's own removal and the clean-up in the two texts fall inside one undo group, so
        // the single undo() below has to bring the link back to both texts.
        undo.beginUndoGrouping();
        fixture.group->unRegisterConnectionFromGraphic(*path);
        undo.endUndoGrouping();
        EXPECT_FALSE(registryHolds(*fixture.group, *path));
        EXPECT_FALSE(registryHolds(*fixture.first, *path));
        ASSERT_TRUE(undo.undo());
        EXPECT_TRUE(registryHolds(*fixture.first, *path));
        EXPECT_TRUE(registryHolds(*fixture.second, *path));
    }
    // This group was never added to a document, so there is no undo manager to reach. The clean-up
    // of the members must not depend on finding one.
    RecordsGroup alone;
    auto path = textLinkPathBetween(alone.group, 1, alone.group, 2);
    alone.group->registerConnectionFromGraphic(path);
    alone.group->unRegisterConnectionFromGraphic(*path);
    EXPECT_FALSE(registryHolds(*alone.first, *path)) << "cleaned even though no undo can be kept";
}

TEST(GroupConnectionRecords, dangleIsTurnedOnOncePerPath)
{
    RecordsGroup fixture;
    auto path = textLinkPathBetween(fixture.group, 1, fixture.group, 2);
    fixture.group->registerConnectionFromGraphic(path);
    // The same path is handed over a second time through the other registering call. It must still
    // appear once in the result and have its flag set once, which the single entry in dangleSets
    // confirms.
    fixture.group->reRegisterConnectionToGraphic(path);
    // This connector keeps textLink false, so its class is the plain one. Though registered with
    // the group, it must be missing from the collected list.
    auto plain = recordsTagged(std::make_shared<RecordsConnector>(), "C0000000");
    fixture.group->registerConnectionFromGraphic(plain);
    const auto collected = fixture.group->flipOnAllowToDangle();
    ASSERT_TRUE(collected);
    EXPECT_EQ(*collected, (CLVGraphic::GraphicList{path}));
    EXPECT_EQ(path->dangleSets, (std::vector<bool>{true}));
    // With nothing registered the answer is an empty optional, not an empty list, so callers have
    // to test it before reading the paths.
    EXPECT_FALSE(RecordsGroup().group->flipOnAllowToDangle());
}

TEST(GroupConnectionRecords, marksNeedAConnectedGraphicOnTheGroup)
{
    RecordsGroup fixture;
    auto memberConnector = recordsTagged(std::make_shared<RecordsConnector>(), "M0000000");
    fixture.first->registerConnectionFromGraphic(memberConnector);
    EXPECT_FALSE(fixture.group->connectedMarks()) << "members' connectors alone give no marks";

    auto connector = recordsTagged(std::make_shared<RecordsConnector>(), "C0000000");
    connector->ends.ends[1] = {fixture.group, 5, QStringLiteral("G0000000"), 0, false};
    fixture.group->registerConnectionFromGraphic(connector);
    const std::optional<PlistArray> marks = fixture.group->connectedMarks();
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->count(), 2);
    // A mark is an array of three: the connector's tag, the tag of the graphic it is connected to,
    // and the connector's target dictionary. The group's own marks come first and the member's
    // follow.
    const PlistArray &own = marks->at(0).toArray();
    EXPECT_EQ(own.at(0).toString(), QStringLiteral("C0000000"));
    EXPECT_EQ(own.at(1).toString(), QStringLiteral("G0000000"));
    EXPECT_EQ(own.at(2).toDictionary().value(u"DestinationIndex").toInteger(), 5);
    EXPECT_EQ(marks->at(1).toArray().at(1).toString(), QStringLiteral("A0000000"));
}

TEST(GroupConnectionRecords, attachingWalksACopyOfTheRegistry)
{
    RecordsGroup fixture;
    auto one = recordsTagged(std::make_shared<RecordsConnector>(), "C1000000");
    auto two = recordsTagged(std::make_shared<RecordsConnector>(), "C2000000");
    fixture.group->registerConnectionFromGraphic(one);
    fixture.group->registerConnectionFromGraphic(two);
    // Each attach removes the connector from the registry and registers it again. Walking a live
    // list that appends, [C1, C2] would turn into [C2, C1] after the first step, so the second
    // step would meet C1 again and miss C2.
    fixture.group->attachConnectedGroupGraphics();
    EXPECT_EQ(one->attaches, 1);
    EXPECT_EQ(two->attaches, 1);
}

TEST(GroupConnectionRecords, undoingAnUngroupPointsConnectorsAtTheGroupAgain)
{
    ShownDocument shown;
    RecordsGroup fixture;
    shown.add(fixture.group);
    // A plain connector on the second text's point 1 (group index 5), and a link into it.
    auto connector = shown.add(recordsTagged(std::make_shared<RecordsConnector>(), "C0000000"));
    connector->ends.connectorSpec = recordsSpec(1);
    connector->ends.ends[1] = {fixture.group, 5, QStringLiteral("G0000000"), 0, false};
    // The target is saved while the end still points at the group, so it holds tag "G0000000" and
    // index 5. The undo further down needs exactly these values, since the end itself is
    // overwritten in between.
    const PlistDictionary connectorTarget = connector->connectionTargetPropertyListRepresentation();
    auto path = shown.add(textLinkPathBetween(fixture.group, 1, fixture.group, 2));
    const PlistDictionary pathTarget = path->connectionTargetPropertyListRepresentation();

    // As the ungroup left them: the connector registered with the member that holds its point.
    fixture.second->registerConnectionFromGraphic(connector);
    fixture.group->deleteConnections();
    // After an ungroup the end uses the member's own numbering. Plain settings give each text four
    // points, so group index 5 becomes 5 - 4 = 1 on the second text.
    connector->ends.ends[1] = {fixture.second, 1, QStringLiteral("B0000000"), 0, false};

    // The group receives a tag string and a saved target, not the connector itself, which is why
    // the connector and the path were both added to the document beforehand.
    fixture.group->restoreRegisteredConnectionsAfterUngroupUndoConnector(QStringLiteral("C0000000"), connectorTarget);
    fixture.group->restoreRegisteredConnectionsAfterUngroupUndoConnector(QStringLiteral("L0000000"), pathTarget);
    EXPECT_TRUE(registryHolds(*fixture.group, *connector));
    EXPECT_FALSE(registryHolds(*fixture.second, *connector));
    EXPECT_EQ(connector->ends.ends[1].graphic.lock(), fixture.group);
    EXPECT_EQ(connector->ends.ends[1].index, 5);
    EXPECT_TRUE(registryHolds(*fixture.group, *path));
    EXPECT_TRUE(registryHolds(*fixture.second, *path)) << "the link stays with the text area";

    // This tag belongs to a member text, which has no connector role. The lookup can find a
    // graphic and still has to leave the registry alone.
    fixture.group->restoreRegisteredConnectionsAfterUngroupUndoConnector(QStringLiteral("A0000000"), connectorTarget);
    EXPECT_FALSE(registryHolds(*fixture.group, *fixture.first)) << "not a connector: nothing";
}

TEST(GroupConnectionRecords, theDescriptionNestsTheMembersOneLevelDeeper)
{
    RecordsGroup fixture;
    auto outer = std::make_shared<CLVGroup>();
    outer->groupAddGraphic(fixture.group);
    // Skipping empty parts keeps a closing line break from adding a piece to the count. Each level
    // adds four spaces: the outer count starts at column 0, the nested group's at 4 and its first
    // text's line at 8.
    const QStringList lines = outer->groupConnectionDescriptionWithIndent(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], QStringLiteral("Group graphics count: 1."));
    EXPECT_EQ(lines[3], QStringLiteral("    Group graphics count: 2."));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("        ")));
    EXPECT_EQ(lines[6], QStringLiteral("    End Group"));
    EXPECT_EQ(lines[7], QStringLiteral("End Group"));
}

} // namespace
} // namespace velloran
