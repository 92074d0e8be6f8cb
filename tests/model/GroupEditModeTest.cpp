// Group edit modes, copies, lookups, the answering member of the fill and line attributes, and
// what a group passes on to its members or answers from them.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVPanelStates.h"

#include <gtest/gtest.h>

#include <set>

namespace velloran {
namespace {

using test::GroupFixture;
using test::TestPathGraphic;

// The application mode lives in a shared object that outlasts a test, so TearDown puts the factory
// mode back after each one. Without that, a test that sets another mode would change the result of
// later tests that count on Fixed, depending on the run order.
class GroupEditMode : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
    void TearDown() override
    {
        CLVPanelStates::shared().setGroupEdit(CLVPanelStates::kFactoryGroupEdit);
    }
};

// The document's mode as the test sets it.
std::int32_t testDocumentMode = kGroupEditFixed;

TEST_F(GroupEditMode, ModeInEffectCombinesOwnStoredAndDocumentModes)
{
    // Zero marks a row whose group is never added to the document, so that just the own and stored
    // modes can count.
    constexpr std::int32_t kNoDocument = 0;
    struct Row {
        const char *name;
        std::int32_t own;
        std::int32_t document;
        std::int32_t stored;
        std::int32_t inEffect;
        std::int32_t storedAfter;
    };
    // An undetermined stored mode first takes the own mode, and that is what stays stored. The
    // result is then the highest of the own, stored and document modes. In the first row Free is
    // stored, but the Fixed document lifts the result to Fixed. An undetermined own or document
    // mode overrides the others, and the result is never written back: the last row answers Solid
    // while Free stays stored.
    const Row rows[] = {
        {"document is a floor", kGroupEditFree, kGroupEditFixed, kGroupEditUndetermined, kGroupEditFixed, kGroupEditFree},
        {"own mode above a free document", kGroupEditRigid, kGroupEditFree, kGroupEditUndetermined, kGroupEditRigid,
         kGroupEditRigid},
        {"stored mode above both", kGroupEditFree, kGroupEditFree, kGroupEditSolid, kGroupEditSolid, kGroupEditSolid},
        {"undetermined document", kGroupEditFree, kGroupEditUndetermined, kGroupEditSolid, kGroupEditUndetermined,
         kGroupEditSolid},
        {"undetermined own mode", kGroupEditUndetermined, kGroupEditFree, kGroupEditRigid, kGroupEditUndetermined,
         kGroupEditRigid},
        {"no document, stored undetermined", kGroupEditRigid, kNoDocument, kGroupEditUndetermined, kGroupEditRigid,
         kGroupEditRigid},
        {"no document, stored above own", kGroupEditFree, kNoDocument, kGroupEditSolid, kGroupEditSolid, kGroupEditSolid},
        {"no document, own above stored", kGroupEditSolid, kNoDocument, kGroupEditFree, kGroupEditSolid, kGroupEditFree},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row keeps the state of one row out of the next.
        test::ShownDocument shown;
        // The drawing's own mode, as its services read it.
        shown.services.groupEditOfDocument = [](const CLVDocument &) { return testDocumentMode; };
        const auto group = std::make_shared<CLVGroup>();
        if (row.document != kNoDocument)
            shown.add(group);
        // The lambda reads this variable when it is called, so the value has to be in place before
        // determineGroupEdit(). The own and stored modes are set after the add, so the group
        // enters the call with exactly the row's values.
        testDocumentMode = row.document;
        group->setGroupEdit(row.own);
        group->setGroupEditInEffect(row.stored);
        EXPECT_EQ(group->determineGroupEdit(), row.inEffect);
        EXPECT_EQ(group->groupEditInEffect(), row.storedAfter);
    }
}

TEST_F(GroupEditMode, DocumentsStartFromTheApplicationMode)
{
    // No groupEditOfDocument replacement is installed here, so the mode comes by the default route
    // from CLVPanelStates.
    test::ShownDocument shown;
    const auto group = shown.add(std::make_shared<CLVGroup>());
    // The factory mode is Fixed, so a new Free group behaves as Fixed.
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFixed);
    // The shared mode changes after the document and the group exist, and the same group must
    // follow it. This also shows that the first call did not store the document's Fixed in the
    // group: a stored Fixed would outrank Free in the second call.
    CLVPanelStates::shared().setGroupEdit(kGroupEditFree);
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFree);
}

TEST_F(GroupEditMode, ReadGroupSettlesOnFixed)
{
    // The mode written is the group's own. The mode in effect does not come back from the archive,
    // so a read group starts undetermined, and the first determineGroupEdit() stores the own mode
    // in its place. The group is in no document here, so nothing else can lift the result.
    CLVGroup written;
    written.setGroupEdit(kGroupEditFixed);
    const auto read = std::dynamic_pointer_cast<CLVGroup>(
        CLVGraphic::graphicWithPropertyListRepresentation(written.propertyListRepresentation(), nullptr, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->groupEditInEffect(), kGroupEditUndetermined);
    EXPECT_EQ(read->determineGroupEdit(), kGroupEditFixed);
    EXPECT_EQ(read->groupEditInEffect(), kGroupEditFixed);
}

TEST_F(GroupEditMode, AssignSetsBothModes)
{
    test::ShownDocument shown;
    // The bounds are not empty, so the group has an area to mark dirty.
    const auto group = shown.add(test::graphicWithBounds<CLVGroup>(Rect{0, 0, 10, 10}));
    // Drops what adding the group has already recorded, so the dirty rectangles checked below come
    // from assignGroupEdit() alone.
    shown.view.clearRecords();
    group->assignGroupEdit(kGroupEditSolid);
    EXPECT_EQ(group->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditSolid);
    EXPECT_FALSE(shown.view.dirtyRects.empty());
    // The assignment registers no undo of its own; a caller that wants the change undoable has to
    // see to that.
    EXPECT_FALSE(shown.document.undoManager().canUndo());
}

TEST_F(GroupEditMode, NamesAndCodes)
{
    struct Row {
        std::int32_t mode;
        std::optional<QString> name;
    };
    // The two codes without a name stand at either end of the table. A missing name is a null
    // optional, not an empty string.
    const Row rows[] = {
        {818, std::nullopt},
        {kGroupEditFree, QStringLiteral("Free")},
        {kGroupEditRigid, QStringLiteral("Rigid")},
        {kGroupEditFixed, QStringLiteral("Fixed")},
        {kGroupEditSolid, QStringLiteral("Solid")},
        {kGroupEditUndetermined, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(CLVGroup::groupEditName(row.mode, false), row.name);
        // Codes without a name have no text to convert back, so the reverse direction is checked
        // for the four named modes.
        if (row.name) {
            EXPECT_EQ(CLVGroup::groupEditFromString(*row.name, false), row.mode);
        }
    }
    // Matching is case sensitive, and text that matches no name, a null string included, gives the
    // undetermined mode instead of a default.
    EXPECT_EQ(CLVGroup::groupEditFromString(QStringLiteral("free"), false), kGroupEditUndetermined);
    EXPECT_EQ(CLVGroup::groupEditFromString(QString(), true), kGroupEditUndetermined);
    // The order of the names is checked too, so a list filled from them keeps its sequence.
    EXPECT_EQ(CLVGroup::groupEditNameStrings(),
              (QStringList{QStringLiteral("Free"), QStringLiteral("Rigid"), QStringLiteral("Fixed"), QStringLiteral("Solid")}));
}

TEST_F(GroupEditMode, PanelStatesKeepTheApplicationMode)
{
    struct Row {
        const char *name;
        PlistValue stored;
        std::int32_t mode;
    };
    const Row rows[] = {
        {"missing", PlistValue(), kGroupEditFixed},
        {"rigid", PlistValue::string(QStringLiteral("Rigid")), kGroupEditRigid},
        {"unknown name keeps the factory mode", PlistValue::string(QStringLiteral("Loose")), kGroupEditFixed},
        {"wrong type", PlistValue::integer(819), kGroupEditFixed},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary settings;
        // An empty value stands for a key that is absent, which is a different input from a key
        // holding a value of the wrong type.
        if (!row.stored.isNone())
            settings.insert(QString::fromLatin1(CLVPanelStates::kGroupEditKey), row.stored);
        CLVPanelStates states;
        // Solid is the result of no row, so a read that left the earlier mode alone would fail in
        // each of them. Bad or missing input therefore means going back to the factory mode, not
        // keeping the present one.
        states.setGroupEdit(kGroupEditSolid);
        states.readFromPropertyList(settings);
        EXPECT_EQ(states.groupEdit(), row.mode);
    }
    CLVPanelStates states;
    states.setGroupEdit(kGroupEditFree);
    PlistDictionary written;
    states.writeToPropertyList(written);
    // The key is spelled out instead of using kGroupEditKey, so a change to the constant's text,
    // which would make settings already saved unreadable, fails here.
    EXPECT_EQ(written.value(QStringLiteral("GroupEdit")).toString(), QStringLiteral("Free"));
}

// --- copies -----------------------------------------------------------------------------------------------

std::set<QString> tagsOf(CLVGraphic &graphic)
{
    // The walk lists the graphic itself as well as what it holds at any depth, so the set also has
    // the group's own tag.
    CLVGraphic::GraphicList all;
    graphic.addIndividualGraphicsToMutableArray(all);
    std::set<QString> tags;
    for (const auto &g : all)
        tags.insert(g->graphicTagString());
    return tags;
}

TEST_F(GroupEditMode, CopyRetagsMembersOnlyInADocument)
{
    GroupFixture fixture;
    fixture.group->setLastTickledMember(2);
    fixture.group->setGroupEdit(kGroupEditRigid);
    fixture.group->setGroupEditInEffect(kGroupEditSolid);
    // Taken before copying, as the reference for both the loose and the placed copy.
    const std::set<QString> sourceTags = tagsOf(*fixture.group);

    // Outside a document the copies keep their tags.
    const auto loose = std::dynamic_pointer_cast<CLVGroup>(fixture.group->copyWithZone());
    ASSERT_TRUE(loose);
    EXPECT_EQ(tagsOf(*loose), sourceTags);
    EXPECT_EQ(loose->lastTickledMember(), 2);
    EXPECT_EQ(loose->groupEdit(), kGroupEditRigid);
    EXPECT_EQ(loose->groupEditInEffect(), kGroupEditSolid);
    // Equal tags alone could mean shared members; the differing pointer shows that the member was
    // copied too.
    EXPECT_NE(loose->groupArray()[0], fixture.path);

    // The loose copy has to be made before this point, because the same copyWithZone() call gives
    // new tags once the group is in a document.
    test::ShownDocument shown;
    shown.add(fixture.group);
    const auto placed = std::dynamic_pointer_cast<CLVGroup>(fixture.group->copyWithZone());
    ASSERT_TRUE(placed);
    // Guards the fixed indices used in the loop below.
    ASSERT_EQ(placed->memberCount(), 3);
    // Every member of the copied tree, nested ones included, has a new tag.
    for (const auto &member : {placed->groupArray()[0], placed->groupArray()[2],
                               CLVGroup::asGroup(placed->groupArray()[2].get())->groupArray()[0]}) {
        EXPECT_EQ(sourceTags.count(member->graphicTagString()), 0u);
        EXPECT_TRUE(shown.document.isUniqueTag(member->graphicTag(), nullptr));
        // A graphic holds its tag as a number and as text, and retagging has to change both
        // together.
        EXPECT_EQ(graphicTagFromString(member->graphicTagString()), member->graphicTag());
    }
}

TEST_F(GroupEditMode, CopyWithConnectionsKeepsTagsAndConnections)
{
    GroupFixture fixture;
    const auto connector = test::taggedGraphic<test::TestConnector>("C0000000");
    // The connector hangs on the group itself, not on a member, so the copy's own connections are
    // what is compared at the end.
    fixture.group->registerConnectionFromGraphic(connector);
    test::ShownDocument shown;
    shown.add(fixture.group);

    const auto copy = std::dynamic_pointer_cast<CLVGroup>(fixture.group->copyIncludingConnectionsWithZone());
    ASSERT_TRUE(copy);
    // The group is in a document, where copyWithZone() would give new tags. This kind of copy
    // keeps them, down to the nested path.
    EXPECT_EQ(tagsOf(*copy).count(QStringLiteral("50000000")), 1u);
    EXPECT_EQ(copy->groupArray()[0]->graphicTagString(), fixture.path->graphicTagString());
    // The lists compare pointers, so the copy refers to the same connector as the source and not
    // to a copy of it.
    EXPECT_EQ(copy->connectedGraphics(), CLVGraphic::GraphicList{connector});
}

// --- lookups and counts ------------------------------------------------------------------------------------

TEST_F(GroupEditMode, LookupsSearchDepthFirst)
{
    GroupFixture fixture;
    fixture.nestedPath->setNameGraphic(QStringLiteral("deep"));
    fixture.nestedPath->setGraphicUUID(QStringLiteral("U-5"));
    CLVGroup &group = *fixture.group;
    // Tag 5 and the text 50000000 find the same graphic, so the text form has the lowest digit
    // first. Tag 4 is the group's own: the search includes the graphic it starts from.
    EXPECT_EQ(group.graphicWithTag(5), fixture.nestedPath.get());
    EXPECT_EQ(group.graphicWithTag(4), &group);
    EXPECT_EQ(group.graphicWithTagString(QStringLiteral("50000000")), fixture.nestedPath.get());
    EXPECT_EQ(group.graphicWithName(QStringLiteral("deep")), fixture.nestedPath.get());
    EXPECT_EQ(group.graphicWithUUID(QStringLiteral("U-5")), fixture.nestedPath.get());
    EXPECT_EQ(group.graphicWithTag(9), nullptr);
    // Only direct members for the group's own lookup.
    EXPECT_EQ(group.groupGraphicWithTagString(QStringLiteral("50000000")), nullptr);
    EXPECT_EQ(group.groupGraphicWithTagString(QStringLiteral("30000000")), fixture.nested);

    EXPECT_TRUE(group.matchTag(5, nullptr));
    // The second argument leaves out a graphic together with what it holds. Tag 5 sits inside the
    // nested group, so passing that group hides it, and passing the outer group hides even its own
    // tag 4.
    EXPECT_FALSE(group.matchTag(5, fixture.nested.get()));
    EXPECT_FALSE(group.matchTag(4, &group));

    // The group of three answers with itself, the nested group of one with its single member.
    EXPECT_EQ(group.focusGraphic(), &group);
    EXPECT_EQ(fixture.nested->focusGraphic(), fixture.nestedPath.get());
    EXPECT_EQ(group.graphicForReference(), fixture.path);
    EXPECT_EQ(CLVGroup().graphicForReference(), nullptr);
    // Five graphics in all, none with a shadow or gradient fill on.
    EXPECT_EQ(group.graphicCount(), 5);

    CLVGraphic::GraphicList all;
    group.addIndividualGraphicsToMutableArray(all);
    // Members come before the group that holds them, so the nested path precedes the nested group
    // and the outer group is last.
    const CLVGraphic::GraphicList expected{fixture.path, fixture.plain, fixture.nestedPath, fixture.nested,
                                           fixture.group};
    EXPECT_EQ(all, expected);
}

TEST_F(GroupEditMode, ImageIconFromSixteenMembers)
{
    CLVGroup group;
    EXPECT_FALSE(group.requiresImageIcon());
    // Fifteen members are still below the limit; the one added after the loop is the sixteenth and
    // turns the answer.
    for (int k = 0; k < 15; ++k)
        group.groupAddGraphic(std::make_shared<CLVGraphic>());
    EXPECT_FALSE(group.requiresImageIcon());
    group.groupAddGraphic(std::make_shared<CLVGraphic>());
    EXPECT_TRUE(group.requiresImageIcon());
}

// --- attributes --------------------------------------------------------------------------------------------

TEST_F(GroupEditMode, AttributesComeFromTheAnsweringMember)
{
    CLVGroup group;
    const auto tickled = std::make_shared<TestPathGraphic>();
    // This member is the last tickled one but refuses attributes, so the group has to pass over it
    // and ask the first member that accepts them.
    tickled->acceptsAttributes = false;
    const auto first = std::make_shared<TestPathGraphic>();
    const auto second = std::make_shared<TestPathGraphic>();
    group.groupAddGraphics({tickled, first, second});
    group.setLastTickledMember(0);
    const auto firstStyle = std::make_shared<const CLVGraphicStyle>();
    first->setGraphicStyle(firstStyle);
    EXPECT_EQ(group.groupStyleGraphic(), first.get());
    EXPECT_EQ(group.graphicStyle(), firstStyle);

    // Both styles are kept before the change, so that comparing pointers afterwards shows who was
    // left alone: the group's own style and the refusing member.
    const std::shared_ptr<const CLVGraphicStyle> ownStyle = group.groupGraphicStyle();
    const std::shared_ptr<const CLVGraphicStyle> tickledStyle = tickled->graphicStyle();
    const auto newStyle = std::make_shared<const CLVGraphicStyle>();
    group.setGraphicStyle(newStyle);
    EXPECT_EQ(first->graphicStyle(), newStyle);
    EXPECT_EQ(second->graphicStyle(), newStyle);
    EXPECT_EQ(tickled->graphicStyle(), tickledStyle);
    EXPECT_EQ(group.groupGraphicStyle(), ownStyle);

    // A tickled member that takes the attribute answers for it.
    group.setLastTickledMember(2);
    // Index 2 is now the tickled member and accepts, so it goes ahead of the first member, which
    // would accept as well.
    EXPECT_EQ(group.groupGadientGraphic(), second.get());
    EXPECT_EQ(group.gradientFill(), second->gradientFill());

    // With no member to answer, the getters return null and the switches read as off; the group
    // does not fall back on its own style.
    CLVGroup none;
    none.groupAddGraphic(tickled);
    EXPECT_EQ(none.graphicStyle(), nullptr);
    EXPECT_EQ(none.graphicPattern(), nullptr);
    EXPECT_FALSE(none.gradientFillIsOn());
    EXPECT_FALSE(none.patternIsOn());
}

// --- back references and forwarded operations --------------------------------------------------------------

TEST_F(GroupEditMode, MembersFollowTheGroupsDocument)
{
    GroupFixture fixture;
    test::ShownDocument shown;
    shown.add(fixture.group);
    // The nested path is two levels down, so the document and view have to be passed on through
    // the nested group.
    EXPECT_EQ(fixture.nestedPath->graphicDocument(), &shown.document);
    EXPECT_EQ(fixture.nestedPath->graphicView(), &shown.view);

    // Clearing has to reach as deep as setting did, or nested members would keep pointers to a
    // document they have left.
    fixture.group->cleanControllerTriad();
    EXPECT_EQ(fixture.group->graphicDocument(), nullptr);
    EXPECT_EQ(fixture.nestedPath->graphicDocument(), nullptr);
    EXPECT_EQ(fixture.nestedPath->graphicView(), nullptr);

    PlistDictionary scale;
    scale.insert(QStringLiteral("Unit"), PlistValue::string(QStringLiteral("6")));
    fixture.group->setTravelingScaleDictionary(scale);
    EXPECT_EQ(fixture.nestedPath->travelingScaleDictionary(), scale);
    EXPECT_EQ(fixture.group->travelingScaleDictionary(), scale);

    fixture.group->recurseUUID(true);
    EXPECT_TRUE(fixture.nestedPath->graphicUUID().has_value());
    EXPECT_TRUE(fixture.group->graphicUUID().has_value());
}

} // namespace
} // namespace velloran
