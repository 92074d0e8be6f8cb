// Group membership and archive: the group dictionary and its bad inputs, adding members as the
// user and as code do, insertion, removal and reordering with undo, the tickled index's repair,
// dropping a member into the drawing, and the walks over the members.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "foundation/CLVError.h"
#include "model/graphic/UnknownGraphicPlaceholder.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::key;

using test::GroupFixture;
using test::TestPathGraphic;

// The error argument is optional; tests that expect a failure or a clean read pass one to look at
// it.
std::shared_ptr<CLVGraphic> readGraphic(const PlistValue &value, CLVError *error = nullptr)
{
    return CLVGraphic::graphicWithPropertyListRepresentation(value, nullptr, nullptr, error);
}

// Holds just the class name and the member list. There is no edit mode key, so a group read from
// it is Fixed unless a test adds one.
PlistDictionary groupDictionary(PlistArray members)
{
    PlistDictionary dictionary;
    dictionary.insert(key(kGraphicClassKey), PlistValue::string(key(kCLVGroupClassName)));
    dictionary.insert(key(kGroupGraphicsKey), std::move(members));
    return dictionary;
}

// Plain pointers let a test compare which members there are and in what order. They own nothing,
// so they are valid just as long as something else holds the members.
std::vector<const CLVGraphic *> membersOf(const CLVGroup &group)
{
    std::vector<const CLVGraphic *> members;
    for (const auto &member : group.groupArray())
        members.push_back(member.get());
    return members;
}

class GroupMembership : public ::testing::Test {
protected:
    // GroupEditing inherits this, and the framework runs it once for each suite, so registering
    // the same kinds again has to be harmless.
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
};

// --- the group dictionary ---------------------------------------------------------------------------

TEST_F(GroupMembership, RoundTripKeepsMembersNestingAndMode)
{
    GroupFixture fixture;
    fixture.group->setGroupEdit(kGroupEditRigid);
    fixture.group->setGraphicUUID(QStringLiteral("UUID-1"));
    // Kept for the last check, where the group read from it must write the same dictionary again;
    // that catches a key lost or added on either side.
    const PlistDictionary written = fixture.group->propertyListRepresentation();

    const auto read = std::dynamic_pointer_cast<CLVGroup>(readGraphic(written));
    ASSERT_TRUE(read);
    EXPECT_TRUE(CLVGroup::isPlainGroup(*read));
    EXPECT_EQ(read->groupEdit(), kGroupEditRigid);
    // The mode in effect is not archived, so it starts undetermined although the group's own mode
    // came back as Rigid.
    EXPECT_EQ(read->groupEditInEffect(), kGroupEditUndetermined);
    EXPECT_EQ(read->graphicUUID(), QStringLiteral("UUID-1"));
    EXPECT_EQ(read->graphicTagString(), QStringLiteral("40000000"));
    ASSERT_EQ(read->memberCount(), 3);
    EXPECT_EQ(read->groupArray()[0]->graphicType(), key(test::kTestPathClassName));
    EXPECT_EQ(read->groupArray()[1]->graphicTagString(), QStringLiteral("20000000"));
    // The nested group must come back as a real group with its own member, not just as a graphic
    // with the right tag.
    const CLVGroup *nested = CLVGroup::asGroup(read->groupArray()[2].get());
    ASSERT_TRUE(nested);
    ASSERT_EQ(nested->memberCount(), 1);
    EXPECT_EQ(nested->groupArray()[0]->graphicTagString(), QStringLiteral("50000000"));
    // The written dictionary is written again unchanged.
    EXPECT_EQ(read->propertyListRepresentation(), written);
}

TEST_F(GroupMembership, EditModeIsWrittenByNameExceptFixed)
{
    struct Row {
        const char *name;
        std::int32_t mode;
        std::optional<QString> written;
    };
    // Fixed and undetermined both leave the key out, and a missing key reads as Fixed. An
    // undetermined mode therefore does not survive a round trip: it comes back as Fixed.
    const Row rows[] = {
        {"free", kGroupEditFree, QStringLiteral("Free")},
        {"rigid", kGroupEditRigid, QStringLiteral("Rigid")},
        {"fixed is the missing key", kGroupEditFixed, std::nullopt},
        {"solid", kGroupEditSolid, QStringLiteral("Solid")},
        {"undetermined has no name", kGroupEditUndetermined, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGroup group;
        group.setGroupEdit(row.mode);
        const PlistDictionary written = group.propertyListRepresentation();
        const PlistValue &mode = written.value(key(kGroupEditKey));
        if (row.written)
            EXPECT_EQ(mode.toString(), *row.written);
        else
            EXPECT_TRUE(mode.isNone());
    }
}

TEST_F(GroupMembership, EditModeIsReadByExactName)
{
    struct Row {
        const char *name;
        PlistValue stored;
        std::int32_t mode;
    };
    // A missing key and a bad value differ: the first is Fixed, the second undetermined. The panel
    // settings treat the same bad input in another way and go back to the factory mode.
    const Row rows[] = {
        {"missing reads as fixed", PlistValue(), kGroupEditFixed},
        {"solid", PlistValue::string(QStringLiteral("Solid")), kGroupEditSolid},
        {"lower case is not a name", PlistValue::string(QStringLiteral("free")), kGroupEditUndetermined},
        {"a number is not a name", PlistValue::integer(820), kGroupEditUndetermined},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary = groupDictionary({});
        if (!row.stored.isNone())
            dictionary.insert(key(kGroupEditKey), row.stored);
        const auto group = std::dynamic_pointer_cast<CLVGroup>(readGraphic(dictionary));
        ASSERT_TRUE(group);
        EXPECT_EQ(group->groupEdit(), row.mode);
    }
}

TEST_F(GroupMembership, WriterLeavesOutDefaultsAndMemberAttributes)
{
    CLVGroup group;
    // The shadow and lock set here have their default state, which the writer treats like none at
    // all. The style, pattern, hatch and gradient keys stay out because those attributes belong to
    // the members.
    group.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    group.setCLVLock(std::make_shared<const CLVLock>());
    const PlistDictionary written = group.propertyListRepresentation();
    for (const char *absent : {kGraphicShadowKey, kCLVLockInfoKey, kGridRefKey, kGraphicStyleKey, kGraphicPatternKey,
                               kGraphicHatchKey, kGradinetFillKey, kMarkCenterKey, kCloakVerticesKey,
                               kFontConversionInfoKey}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(written.contains(key(absent)));
    }
    // A group without members still writes its (empty) member list.
    const PlistValue &members = written.value(key(kGroupGraphicsKey));
    // The list has to be there even when empty, so the type is asserted before its contents are
    // looked at.
    ASSERT_TRUE(members.isArray());
    EXPECT_TRUE(members.toArray().isEmpty());
    EXPECT_EQ(written.value(key(kGraphicClassKey)).toString(), key(kCLVGroupClassName));
}

TEST_F(GroupMembership, BadMemberEntriesAreLeftOutOrKept)
{
    PlistDictionary unknownClass;
    unknownClass.insert(key(kGraphicClassKey), PlistValue::string(QStringLiteral("NoSuchGraphic")));
    PlistDictionary classNotText;
    classNotText.insert(key(kGraphicClassKey), PlistValue::integer(7));
    // Five entries go in: text, a number, a list and two dictionaries. The first three are dropped
    // and the two dictionaries stay, which gives the count of two below.
    PlistArray members;
    members.append(PlistValue::string(QStringLiteral("not a dictionary")));
    members.append(PlistValue::integer(12));
    members.append(PlistArray());
    members.append(unknownClass);
    members.append(classNotText);

    CLVError error;
    const auto group = std::dynamic_pointer_cast<CLVGroup>(readGraphic(groupDictionary(members), &error));
    ASSERT_TRUE(group);
    // Bad members do not fail the read of the group around them, and no error is reported for
    // them.
    EXPECT_TRUE(error.isNull());
    // Only the dictionaries stay, as placeholders that write back what they read.
    ASSERT_EQ(group->memberCount(), 2);
    EXPECT_TRUE(dynamic_cast<UnknownGraphicPlaceholder *>(group->groupArray()[0].get()));
    // The placeholder returns the unknown dictionary unchanged, so saving a drawing again does not
    // lose a member this program cannot read.
    EXPECT_EQ(group->groupArray()[0]->propertyListRepresentation(), unknownClass);

    // A member list that is not a list gives an empty group.
    PlistDictionary wrongType = groupDictionary({});
    wrongType.insert(key(kGroupGraphicsKey), PlistValue::string(QStringLiteral("members")));
    const auto empty = std::dynamic_pointer_cast<CLVGroup>(readGraphic(wrongType));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->memberCount(), 0);
}

TEST_F(GroupMembership, UnreadableOwnFillsAreReplaced)
{
    // A group writes no fills of its own; a foreign dictionary with unreadable ones must not
    // leave the group without them while a member's gradient is on.
    auto gradient = std::make_shared<CLVMutableGradientFill>();
    gradient->setGradientFillType(GradientFillType::Vertical);
    gradient->setStartGradientColor(Color());
    TestPathGraphic member;
    member.setGradientFill(gradient);
    PlistArray members;
    // The gradient reaches the group through the member's archived form, as it would from a stored
    // drawing.
    members.append(member.propertyListRepresentation());
    PlistDictionary dictionary = groupDictionary(members);
    // A number and a text stand where the fill and the pattern should be, so neither can be read
    // into the group itself.
    dictionary.insert(key(kGradinetFillKey), PlistValue::integer(3));
    dictionary.insert(key(kGraphicPatternKey), PlistValue::string(QStringLiteral("x")));

    const auto group = std::dynamic_pointer_cast<CLVGroup>(readGraphic(dictionary));
    ASSERT_TRUE(group);
    // The group answers from its member here. This has to hold first, because a gradient that is
    // on is what makes the colour walks below ask for fills.
    ASSERT_TRUE(group->gradientFillIsOn());
    struct Colors : ColorCollector {
        void addColor(const Color &) override { ++colors; }
        // A null fill is accepted but not counted, so the total tells how many real fills were
        // handed over.
        void addGradientFill(const std::shared_ptr<const CLVGradientFill> &fill) override { fills += fill ? 1 : 0; }
        int colors = 0;
        int fills = 0;
    } collected;
    group->addColorsToColorList(collected);
    group->addColorsToPairColorList(collected);
    // One fill is counted over both walks together.
    EXPECT_EQ(collected.fills, 1);
    // Group and member are two graphics but count as four, while the five plain graphics of
    // GroupFixture count as five. A gradient that is on adds to the count, for the group as for
    // the member.
    EXPECT_EQ(group->graphicCount(), 4);
}

// Empty groups nested the given number of levels deep.
PlistDictionary nestedGroups(int levels)
{
    // Starts from one empty group and wraps it once per level, so 10 levels give 11 groups.
    // Building from the inside out in a loop keeps this helper itself from recursing, however many
    // levels are asked for.
    PlistDictionary dictionary = groupDictionary({});
    for (int level = 0; level < levels; ++level) {
        PlistArray members;
        members.append(dictionary);
        dictionary = groupDictionary(members);
    }
    return dictionary;
}

TEST_F(GroupMembership, DeepNestingFailsTheReadWithAnError)
{
    struct Row {
        const char *name;
        int levels;
        bool read;
    };
    // The two depths lie far apart on purpose of not fixing the exact limit: 10 must pass and 500
    // must not.
    const Row rows[] = {{"a few levels read whole", 10, true}, {"hundreds of levels fail", 500, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVError error;
        // Too deep a nesting returns no graphic at all and sets the error. It is not cut off at
        // the limit, and it is not passed over like a bad member entry.
        EXPECT_EQ(readGraphic(nestedGroups(row.levels), &error) != nullptr, row.read);
        EXPECT_EQ(error.isNull(), row.read);
    }
}

TEST_F(GroupMembership, TextIsReattachedOnlyToAShapeReadBeforeIt)
{
    const auto shape = test::taggedGraphic<TestPathGraphic>("A0000000");
    const auto text = test::taggedGraphic<test::TestContainedText>("B0000000");
    // The text names its shape by tag, which is all the archive has to link the two after reading.
    text->containerTag = shape->graphicTagString();

    // Both rounds use the same two graphics and differ in the order of the members.
    for (const bool shapeFirst : {true, false}) {
        SCOPED_TRACE(shapeFirst ? "shape first" : "text first");
        CLVGroup group;
        if (shapeFirst)
            group.groupAddGraphics({shape, text});
        else
            group.groupAddGraphics({text, shape});
        const auto read = std::dynamic_pointer_cast<CLVGroup>(readGraphic(group.propertyListRepresentation()));
        ASSERT_TRUE(read);
        const std::shared_ptr<CLVGraphic> readShape = read->groupGraphicWithTagString(QStringLiteral("A0000000"));
        ASSERT_TRUE(readShape);
        // Members are read in list order, and the text looks for its shape when its own turn
        // comes. With the shape first there is one connection; with the text first the shape does
        // not exist yet and the link is not made later.
        EXPECT_EQ(readShape->connectedGraphics().size(), shapeFirst ? 1u : 0u);
    }
}

// --- adding members ------------------------------------------------------------------------------------

// A shape with a connector and a text area attached.
struct ConnectedShape {
    // The members below are initialised before this body runs, so the three graphics already exist
    // when they are connected.
    ConnectedShape()
    {
        shape->registerConnectionFromGraphic(connector);
        shape->registerConnectionFromGraphic(text);
    }

    // The tests unpack this struct by position into shape, connector and text, so the order of
    // these three members must stay as it is.
    std::shared_ptr<TestPathGraphic> shape = test::taggedGraphic<TestPathGraphic>("A0000000");
    std::shared_ptr<test::TestConnector> connector = test::taggedGraphic<test::TestConnector>("C0000000");
    std::shared_ptr<test::TestContainedText> text = test::taggedGraphic<test::TestContainedText>("B0000000");
};

TEST_F(GroupMembership, UserBuiltGroupTakesConnectorsAndLinkedText)
{
    const auto [shape, connector, text] = ConnectedShape();
    const auto group = std::make_shared<CLVGroup>();
    CLVGraphic::GraphicList added;
    // Passing the list is what makes this an addition by the user: it brings in the text attached
    // to the shape, and the list receives what was really added.
    group->groupAddGraphic(shape, &added);
    // Adding a member again and adding null are both ignored and leave no entry in the list, so it
    // ends with two graphics, the shape and its text.
    group->groupAddGraphic(shape, &added);
    group->groupAddGraphic(nullptr, &added);

    EXPECT_EQ(membersOf(*group), (std::vector<const CLVGraphic *>{shape.get(), text.get()}));
    EXPECT_EQ(added.size(), 2u);
    // The connector now points at the group; the text stays attached to its shape.
    // The group's own registry; its connectedGraphics() also lists what its members hold.
    const auto onGroup = group->CLVGraphic::connectedGraphics();
    ASSERT_EQ(onGroup.size(), 1u);
    EXPECT_EQ(onGroup[0], connector);
    const auto onShape = shape->connectedGraphics();
    // The connector has left the shape for the group, and the text is what remains.
    ASSERT_EQ(onShape.size(), 1u);
    EXPECT_EQ(onShape[0], text);
}

TEST_F(GroupMembership, AddingInCodeMovesOnlyConnectors)
{
    const auto [shape, connector, text] = ConnectedShape();

    CLVGroup group;
    // Without the list the text stays outside the group, though still attached to the shape. The
    // connector moves to the group in both ways of adding.
    group.groupAddGraphic(shape);
    EXPECT_EQ(membersOf(group), (std::vector<const CLVGraphic *>{shape.get()}));
    EXPECT_EQ(group.CLVGraphic::connectedGraphics(), CLVGraphic::GraphicList{connector});
    EXPECT_EQ(shape->connectedGraphics(), CLVGraphic::GraphicList{text});
}

TEST_F(GroupMembership, GroupPathsBuildsAFixedGroupInTheFirstGraphicsDocument)
{
    test::ShownDocument shown;
    // The first graphic is in the document and the second is not, so the checks below show that
    // the group takes its document from the first and hands it on to the second.
    const auto first = shown.add(test::graphicWithBounds(Rect{0, 0, 10, 10}));
    const auto second = std::make_shared<CLVGraphic>();

    const CLVGraphic::GraphicList made = CLVGroup::groupPaths({first, second});
    ASSERT_EQ(made.size(), 1u);
    auto *group = CLVGroup::asGroup(made[0].get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->memberCount(), 2);
    EXPECT_EQ(group->graphicDocument(), &shown.document);
    EXPECT_EQ(second->graphicDocument(), &shown.document);
    // The own mode and the mode in effect are both set at once, without waiting for
    // determineGroupEdit().
    EXPECT_EQ(group->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditFixed);

    // An empty list still gives one group, with no members and the mode Free instead of Fixed, so
    // a caller can count on one result.
    const CLVGraphic::GraphicList empty = CLVGroup::groupPaths({});
    ASSERT_EQ(empty.size(), 1u);
    auto *emptyGroup = CLVGroup::asGroup(empty[0].get());
    ASSERT_TRUE(emptyGroup);
    EXPECT_EQ(emptyGroup->memberCount(), 0);
    EXPECT_EQ(emptyGroup->groupEdit(), kGroupEditFree);
}

// --- insertion, removal, reordering --------------------------------------------------------------------

class GroupEditing : public GroupMembership {
protected:
    // Nothing done here may leave a step to undo, because MovesPastTheEndsDoNothing expects an
    // empty undo stack after moves that change nothing.
    GroupEditing()
    {
        for (int k = 0; k < 5; ++k)
            members.push_back(std::make_shared<CLVGraphic>());
        group->groupAddGraphics(members);
        shown.add(group);
    }

    // One user step, as the event loop would group it.
    template <class Step>
    void step(Step &&body)
    {
        // Whatever the body registers falls into one group, so a single undo() takes the whole
        // step back.
        shown.document.undoManager().beginUndoGrouping();
        body();
        shown.document.undoManager().endUndoGrouping();
    }

    bool undo()
    {
        // The event group has to be closed first, so that undo() works on finished steps and not
        // on one still open.
        shown.document.undoManager().closeEventGroup();
        return shown.document.undoManager().undo();
    }

    // Declared first and so destroyed last, after the fixture's own pointers to the group and its
    // members.
    test::ShownDocument shown;
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
    // The members in their first order; the tests compare the group's array with this after an
    // undo.
    CLVGraphic::GraphicList members;
};

TEST_F(GroupEditing, SendToFrontAndUndo)
{
    group->setLastTickledMember(2);
    step([this] { group->sendLastTickledToFront(); });
    EXPECT_EQ(group->groupArray()[4], members[2]);
    // The front is the end of the list, so the member moves from index 2 to 4, and the tickled
    // index goes with it to keep naming the same member.
    EXPECT_EQ(group->lastTickledMember(), 4);
    EXPECT_EQ(shown.document.undoManager().undoActionName(), QStringLiteral("Change Group Member Position"));
    ASSERT_TRUE(undo());
    // Comparing the whole list shows that the members which had moved down are back in place as
    // well.
    EXPECT_EQ(group->groupArray(), members);
}

TEST_F(GroupEditing, MovesPastTheEndsDoNothing)
{
    // Index 0 is already at the back and index 4 at the front. Such a move must not register an
    // undo either, or the user would get a step that does nothing.
    group->setLastTickledMember(0);
    step([this] { group->sendLastTickledBackward(); });
    group->setLastTickledMember(4);
    step([this] { group->sendLastTickledForward(); });
    EXPECT_EQ(group->groupArray(), members);
    EXPECT_FALSE(shown.document.undoManager().canUndo());
}

TEST_F(GroupEditing, RemoveAndInsertUndoEachOther)
{
    step([this] { group->groupRemoveGraphicAtIndex(1); });
    EXPECT_EQ(group->memberCount(), 4);
    // A removed member loses its document at once, although the fixture still holds it.
    EXPECT_EQ(members[1]->graphicDocument(), nullptr);
    ASSERT_TRUE(undo());
    EXPECT_EQ(group->groupArray(), members);
    EXPECT_EQ(members[1]->graphicDocument(), &shown.document);
    // Undoing the removal puts the same object back at index 1, and the insertion makes it the
    // tickled member.
    EXPECT_EQ(group->lastTickledMember(), 1);

    const auto extra = std::make_shared<CLVGraphic>();
    // Insertion is checked in the other direction: its undo is a removal, which restores the five
    // members.
    step([&] { group->groupInsertGraphic(extra, 3); });
    EXPECT_EQ(group->groupArray()[3], extra);
    ASSERT_TRUE(undo());
    EXPECT_EQ(group->groupArray(), members);
}

TEST_F(GroupEditing, TickledIndexIsRepairedBeforeUse)
{
    // Removing the first member leaves the index below the members.
    step([this] { group->groupRemoveGraphicAtIndex(0); });
    EXPECT_EQ(group->lastTickledMember(), -1);
    // The index -1 is first repaired to 0 and then the move is made. The group now holds members 1
    // to 4 of the fixture, so member 1 goes from index 0 to 1 and the tickled index follows it.
    step([this] { group->sendLastTickledForward(); });
    EXPECT_EQ(group->lastTickledMember(), 1);
    EXPECT_EQ(group->groupArray()[1], members[1]);

    struct Row {
        const char *name;
        Index stored;
        Index repaired;
    };
    // Four members remain after the removal, so indices 0 to 3 are valid. An index outside them
    // goes to 0, not to the nearest valid one: both 4 and 5 become 0, not 3.
    const Row rows[] = {{"inside", 2, 2}, {"past the end", 5, 0}, {"at the count", 4, 0}, {"negative", -1, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        group->setLastTickledMember(row.stored);
        EXPECT_EQ(group->lastTickledGraphic(), group->groupArray()[std::size_t(row.repaired)]);
        // The repaired index is stored in the group, not just used for the one lookup.
        EXPECT_EQ(group->lastTickledMember(), row.repaired);
    }
    // An empty group has no member to repair the index to, so the answer is null.
    EXPECT_EQ(CLVGroup().lastTickledGraphic(), nullptr);
}

TEST_F(GroupEditing, DropPutsTheMemberBehindTheGroup)
{
    test::SelectionRecordingView view;
    // The controller and the view are local to this test while the document belongs to the
    // fixture, so the document must let go of the controller before the test ends.
    test::FakeDocumentController controller{&shown.document, &view};
    shown.document.setGraphicController(&controller);
    const auto behind = shown.add(std::make_shared<CLVGraphic>());
    // The added graphic lies at index 1, in front of the group. Moving it to 0 puts the group at
    // 1, so a drop that used a fixed index 0 would be noticed.
    shown.layer->removeGraphicAtIndex(1);
    shown.layer->insertGraphic(behind, 0);
    ASSERT_EQ(group->graphicLayerIndex(), 1);

    group->setLastTickledMember(3);
    step([this] { group->dropLastTickled(); });
    EXPECT_EQ(group->memberCount(), 4);
    ASSERT_EQ(shown.layer->graphics().size(), 3u);
    // The dropped member takes the group's old index 1 and pushes the group to 2. A lower index is
    // further back, so the member lies directly behind the group.
    EXPECT_EQ(shown.layer->graphics()[1], members[3]);
    EXPECT_EQ(shown.layer->graphics()[2], group);
    // The log keeps the order of the selection calls, which ends with the dropped member.
    EXPECT_EQ(view.selectionLog, (std::vector<const CLVGraphic *>{nullptr, group.get(), members[3].get()}));
    // The controller above is about to go out of scope, and the document would be left with a
    // dangling pointer.
    shown.document.setGraphicController(nullptr);
}

// --- walks ----------------------------------------------------------------------------------------------

TEST_F(GroupMembership, ImageTilesAreStitchedFromFourUp)
{
    int stitches = 0;
    const ImageTilingFunctions tiling{
        .nextImageTileGroup =
            [](CLVGraphic::GraphicList &images, Index *tilesPerRow) -> std::optional<CLVGraphic::GraphicList> {
            if (images.size() < 2)
                return std::nullopt;
            *tilesPerRow = 2;
            // Takes all the images at once. The clear() matters because a vector that was moved
            // from has no guaranteed contents; with the list surely empty, a further call returns
            // nothing and the grouping ends.
            CLVGraphic::GraphicList group = std::move(images);
            images.clear();
            return group;
        },
        .imageFromTileGroup =
            [&stitches](const CLVGraphic::GraphicList &, Index) {
                ++stitches;
                // A real image, since the test tells a stitched tile by its replacement image not
                // being null.
                return QImage(4, 4, QImage::Format_ARGB32);
            },
    };
    enum class Holder { Outer, NestedPlain, NestedSubclass };
    struct Row {
        const char *name;
        int tiles;
        Holder holder;
        Index membersAfter;
    };
    const Row rows[] = {
        {"three tiles stay", 3, Holder::Outer, 3},
        {"four tiles become one", 4, Holder::Outer, 1},
        {"a nested plain group is stitched too", 4, Holder::NestedPlain, 1},
        {"a nested subclass group is left alone", 4, Holder::NestedSubclass, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        stitches = 0;
        const auto outer = std::make_shared<CLVGroup>();
        std::shared_ptr<CLVGroup> holder = outer;
        // The tiles go into the nested group in these rows, while the check is still started on
        // the outer one, which has to pass it down.
        if (row.holder != Holder::Outer) {
            holder = row.holder == Holder::NestedSubclass ? std::make_shared<test::TestSubGroup>()
                                                          : std::make_shared<CLVGroup>();
            outer->groupAddGraphic(holder);
        }
        // Keeps the tiles alive after the group has dropped them, so that the first one can still
        // be asked for its replacement image.
        std::vector<std::shared_ptr<test::TestImageTile>> tiles;
        for (int k = 0; k < row.tiles; ++k) {
            tiles.push_back(std::make_shared<test::TestImageTile>());
            holder->groupAddGraphic(tiles.back());
        }
        outer->imageTilingCheck(tiling);
        EXPECT_EQ(holder->memberCount(), row.membersAfter);
        // One member left means that stitching took place, as no row starts with a single tile.
        // The first tile then carries the stitched image.
        EXPECT_EQ(!tiles.front()->replaced.isNull(), row.membersAfter == 1);
        EXPECT_EQ(stitches, row.membersAfter == 1 ? 1 : 0);
    }
    // Tiles turned another way than the first do not count towards the four.
    CLVGroup turned;
    for (int k = 0; k < 4; ++k) {
        auto tile = std::make_shared<test::TestImageTile>();
        // The scaled tile leaves three that match the first, one short of four, so the group keeps
        // all its members.
        if (k == 3)
            tile->setGraphicTransform(CLVAffineTrans(AffineTransform::scaling(2, 2)));
        turned.groupAddGraphic(tile);
    }
    turned.imageTilingCheck(tiling);
    EXPECT_EQ(turned.memberCount(), 4);
}

TEST_F(GroupMembership, SingleElementFreeTransformsAreReplacedInPlace)
{
    GroupFixture fixture;
    const auto inner = std::make_shared<CLVGraphic>();
    // Tells the test path to offer this graphic in its place.
    fixture.path->replaceWith = {inner};
    CLVGraphic::GraphicList unused;
    // The replacement happens inside the group's member list, at the index of the old member. The
    // group itself is not replaced, so the list passed in stays empty.
    fixture.group->replacementsForSingleElementFreeTransforms(unused);
    EXPECT_EQ(membersOf(*fixture.group),
              (std::vector<const CLVGraphic *>{inner.get(), fixture.plain.get(), fixture.nested.get()}));
    EXPECT_TRUE(unused.empty());
}

TEST_F(GroupMembership, LibraryConversionReplacesOnlyMembersThatNeedIt)
{
    GroupFixture fixture;
    EXPECT_FALSE(fixture.group->requiresLibraryConversion());
    // One member in need of conversion is enough for the group to report that it needs it as well.
    fixture.path->needsLibraryConversion = true;
    ASSERT_TRUE(fixture.group->requiresLibraryConversion());
    const auto converted = std::dynamic_pointer_cast<CLVGroup>(fixture.group->convertForLibrary());
    ASSERT_TRUE(converted);
    ASSERT_EQ(converted->memberCount(), 3);
    EXPECT_EQ(converted->groupArray()[0]->nameGraphic(), QStringLiteral("library form"));
    // Members that need no conversion are copied, not shared, so the converted group can be
    // changed without touching the source.
    EXPECT_NE(converted->groupArray()[1], fixture.plain);
    // The source group keeps its old member; the conversion works on a new group.
    EXPECT_EQ(fixture.group->groupArray()[0], fixture.path);
}

TEST_F(GroupMembership, TagTreeAndInspectorRows)
{
    GroupFixture fixture;
    std::vector<QString> path;
    EXPECT_TRUE(fixture.group->buildItemTagTree(path, QStringLiteral("50000000")));
    // The path runs from the outermost group down to the graphic looked for, both ends included.
    EXPECT_EQ(path, (std::vector<QString>{QStringLiteral("40000000"), QStringLiteral("30000000"),
                                          QStringLiteral("50000000")}));
    path.clear();
    EXPECT_FALSE(fixture.group->buildItemTagTree(path, QStringLiteral("90000000")));
    // A failed search must also take back the tags it noted on the way down, so the path is as
    // empty as before.
    EXPECT_TRUE(path.empty());

    EXPECT_EQ(fixture.group->gPropertyForKey(QStringLiteral("GProperty_1")), QStringLiteral("Graphics: 3"));
    EXPECT_EQ(fixture.group->gPropertyChildrenCount(), 3);
    // The rows list the members from front to back, the reverse of the array. With three members,
    // row k is member 2 - k, so row 0 is the nested group and row 2 the path. Rows outside 0 to 2
    // give null.
    EXPECT_EQ(fixture.group->gPropertyChildAtIndex(0), fixture.nested);
    EXPECT_EQ(fixture.group->gPropertyChildAtIndex(2), fixture.path);
    EXPECT_EQ(fixture.group->gPropertyChildAtIndex(3), nullptr);
    EXPECT_EQ(fixture.group->gPropertyChildAtIndex(-1), nullptr);
}

TEST_F(GroupMembership, CrossoversAndReflowReachMembers)
{
    GroupFixture fixture;
    EXPECT_FALSE(fixture.group->hasCrossOverWithActiveBounds());
    fixture.path->crossOverActive = true;
    EXPECT_TRUE(fixture.group->hasCrossOverWithActiveBounds());
    // A nested group's path does not count: the nested group takes no crossover itself.
    fixture.path->crossOverActive = false;
    // The nested path is two levels down, and the outer group asks its direct members, so this one
    // stays unnoticed.
    fixture.nestedPath->crossOverActive = true;
    EXPECT_FALSE(fixture.group->hasCrossOverWithActiveBounds());

    const auto text = std::make_shared<test::TestContainedText>();
    fixture.group->groupAddGraphic(text);
    fixture.group->purgeReflow();
    // One call reaches the text member exactly once.
    EXPECT_EQ(text->reflows, 1);
}

} // namespace
} // namespace velloran
