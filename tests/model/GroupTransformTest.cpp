// Groups under moves, transforms, flips and reversal, and the capability answers read from
// their members.
#include "support/ConnectorDouble.h"
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "attributes/CLVHatch.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/hosts/MoveServiceRoles.h"
#include "support/FakeGridPair.h"
#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velloran {
namespace {

using test::expectRectNear;
using test::TestBoxGraphic;

// Used where centres are compared after a flip, since coordinates that went through a transform
// need not be equal to the last bit.
constexpr double kTolerance = 1e-9;

class GroupTransformTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite, so the kinds are registered
    // by the time a test body builds, copies or flips a group.
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
};

// A group whose three rectangles are set and valid, as after a regeneration.
std::shared_ptr<CLVGroup> groupOf(const CLVGraphic::GraphicList &members, const Rect &bounds)
{
    // The bounds are taken as given and not worked out from the members. The three margins differ
    // so that the rectangles cannot be mistaken for one another: {0, 0, 50, 10} gives visible {-1,
    // -1, 52, 12} and selected {-6, -6, 62, 22}. The valid flags are raised last, after the
    // members and rectangles are in.
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics(members);
    group->setHiddenBounds(bounds);
    group->setVisibleBounds(rectInset(bounds, -1, -1));
    group->setSelectedBounds(rectInset(bounds, -6, -6));
    group->setHiddenBoundsValid(true);
    group->setVisibleBoundsValid(true);
    group->setSelectedBoundsValid(true);
    return group;
}

// A grid pair whose snap switches the move clears and gives back.
class SnapStateGrid : public test::FakeGridPair {
public:
    // Hands back the old switches and leaves zero behind. The caller must keep the returned value,
    // because restoreSnapState has no other source for it.
    std::uint32_t returnAndClearSnapState() override
    {
        const std::uint32_t saved = state;
        state = 0;
        return saved;
    }
    void restoreSnapState(std::uint32_t snapState) override { state = snapState; }

    // Starts above zero so that both the clearing and the restoring can be seen.
    std::uint32_t state = 0x5;
};

// A window controller that keeps a count of pushed hold-offs.
class HoldOffController : public test::FakeDocumentController, public SyncHoldOffRole {
public:
    SyncHoldOffRole *asSyncHoldOffRole() override { return this; }
    using FakeDocumentController::FakeDocumentController;
    // Both push and pop pairs work on the same stack, so a test sees a hold-off whichever pair the
    // group uses. A pop needs an earlier push, as pop_back on an empty vector is undefined.
    void pushWithUndoHoldOffSync(HoldOffLevel level) override { held.push_back(level); }
    void popWithUndoHoldOffSync() override { held.pop_back(); }
    void pushHoldOffSync(HoldOffLevel level) override { held.push_back(level); }
    void popHoldOffSync() override { held.pop_back(); }

    std::vector<HoldOffLevel> held;
};

// A document shown through the controller above, with the grid pair above.
struct MovingDocument {
    // The document and the controller are given addresses of sibling members, so a MovingDocument
    // has to stay where it was built and must not be copied.
    MovingDocument()
    {
        document.insertLayer(layer, 0);
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        controller.grid = &grid;
        document.undoManager().setGroupsByEvent(false);
    }

    test::FakeViewHost view;
    CLVDocument document;
    // Declared after the view and the document because members are initialised in declaration
    // order and the controller is built with pointers to both.
    HoldOffController controller{&document, &view};
    SnapStateGrid grid;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

// Records the grid's snap state and the controller's hold-offs while it is told of changes.
class WitnessBox : public TestBoxGraphic {
public:
    // The state is recorded before the throw, and the throw comes before the base class's
    // handling. A failing member therefore still reports what it saw, but the base class is not
    // told of the move.
    void didMoveWithVector(double dx, double dy) override
    {
        if (grid)
            statesSeen.push_back(grid->state);
        if (throwOnMove)
            throw std::runtime_error("member failed");
        TestBoxGraphic::didMoveWithVector(dx, dy);
    }
    // Copies the whole stack of hold-offs at the moment of the change, so a test can check both
    // the level and that there was just one.
    void didChange() override
    {
        if (controller)
            holdOffsSeen.push_back(controller->held);
        if (throwOnChange)
            throw std::runtime_error("member failed");
        TestBoxGraphic::didChange();
    }

    // Both pointers are null until a test sets them, and a null pointer means that nothing is
    // recorded.
    const SnapStateGrid *grid = nullptr;
    const HoldOffController *controller = nullptr;
    bool throwOnMove = false;
    bool throwOnChange = false;
    std::vector<std::uint32_t> statesSeen;
    std::vector<std::vector<HoldOffLevel>> holdOffsSeen;
};

std::shared_ptr<WitnessBox> witnessBox(const Rect &box)
{
    auto witness = std::make_shared<WitnessBox>();
    witness->box = box;
    witness->makeBoundsValid();
    return witness;
}

// Text that fills a shape; the shape moves it.
class CountingContainedText : public test::TestContainedText {
public:
    void didMoveWithVector(double dx, double dy) override
    {
        ++moves;
        TestContainedText::didMoveWithVector(dx, dy);
    }
    int moves = 0;
};

// A wall that joins automatically and records where it was asked to join its ends.
class TestWall : public TestBoxGraphic, public WallPathRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<WallPathRole>(this, role, TestBoxGraphic::roleFor(role)); }
    // Only the question without a point is answered, with the wall itself. shared_from_this needs
    // the wall to be owned by a shared_ptr, so it cannot be made on the stack for this call.
    std::optional<GraphicList> wallMateGraphicsAtPoint(std::optional<Point> point) override
    {
        if (point)
            return std::nullopt;
        return GraphicList{shared_from_this()};
    }
    // Both ends are read from the current box at half its height, so they follow a move: the box
    // {5, 0, 100, 10} gives (5, 5) and (105, 5).
    Point startWallPoint() const override { return {box.minX(), box.midY()}; }
    Point endWallPoint() const override { return {box.maxX(), box.midY()}; }
    void checkMateWallEndsWithKeyPoint(Point keyPoint) override { joinedAt.push_back(keyPoint); }
    void freeJoinsOfCopy() override {}
    void establishWallConnections() override {}

    std::vector<Point> joinedAt;
};

// A connector with both ends attached where the test says.
class EndsConnector : public CLVGraphic, public ConnectionTargetRole, public ConnectorEndRole, public test::ConnectorDouble {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return test::answerRoles<ConnectionTargetRole, ConnectorEndRole, ConnectorRole>(this, id, CLVGraphic::roleFor(id));
    }
    ConnectionTargetEnds connectionTargetEnds() const override { return ends; }
    // Only the address is noted and the ends stay attached, so the list shows whom the connector
    // was told to let go of, in the order of the calls.
    void unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index, Index) override
    {
        disconnectedFrom.push_back(&graphic);
    }
    // Nothing here leaves the drawing.
    void unRegisterConnectionToGraphic(CLVGraphic &) override {}

    // Writes the end directly and does not tell the graphic, so the attachment is known to the
    // connector alone. An end already set at that spot is replaced.
    void attach(Index spot, const std::shared_ptr<CLVGraphic> &graphic)
    {
        ConnectionTargetInfo info;
        info.graphic = graphic;
        info.index = 2;
        ends.setTargetInfo(info, spot);
    }

    ConnectionTargetEnds ends;
    std::vector<const CLVGraphic *> disconnectedFrom;
};

// --- moves ---------------------------------------------------------------------------------------

TEST_F(GroupTransformTest, MoveShiftsMembersAndTheGroupRectanglesWithoutRegenerating)
{
    auto left = TestBoxGraphic::make({0, 0, 10, 10});
    auto right = TestBoxGraphic::make({20, 0, 10, 10});
    auto shape = TestBoxGraphic::make({40, 0, 10, 10});
    auto text = std::make_shared<CountingContainedText>();
    // The container is itself a member of the group. The group must leave such text to its shape,
    // or it would be moved twice; the count of zero below checks that.
    text->container = shape;
    text->setHiddenBounds({42, 2, 6, 6});
    text->setHiddenBoundsValid(true);
    auto group = groupOf({left, right, shape, text}, {0, 0, 50, 10});
    // Taken after the group is built, so that only bounds worked out during the move would raise
    // the sum.
    const int generationsBefore = left->boundsGenerations + right->boundsGenerations;

    // A move comes as two calls with the same vector. Later tests use them singly:
    // didMoveWithVector alone shifts the group's rectangles, and moveBy alone makes connectors let
    // go.
    group->moveBy(10, 0);
    group->didMoveWithVector(10, 0);

    expectRectNear(left->box, {10, 0, 10, 10});
    expectRectNear(right->box, {30, 0, 10, 10});
    expectRectNear(left->storedHiddenBounds(), {10, 0, 10, 10});
    EXPECT_EQ(left->boundsGenerations + right->boundsGenerations, generationsBefore);
    EXPECT_EQ(left->moves, (std::vector<Point>{{10, 0}}));
    EXPECT_EQ(text->moves, 0);
    EXPECT_TRUE(group->hiddenBoundsValid() && group->visibleBoundsValid() && group->selectedBoundsValid());
    // The stored rectangles are shifted by the vector and keep their sizes and margins: 0, -1 and
    // -6 become 10, 9 and 4.
    expectRectNear(group->storedHiddenBounds(), {10, 0, 50, 10});
    expectRectNear(group->storedVisibleBounds(), {9, -1, 52, 12});
    expectRectNear(group->storedSelectedBounds(), {4, -6, 62, 22});
}

TEST_F(GroupTransformTest, MoveIsIgnoredWhileTheGroupBoundsAreInvalid)
{
    auto box = TestBoxGraphic::make({0, 0, 10, 10});
    auto group = groupOf({box}, {0, 0, 10, 10});
    // Clearing the hidden flag alone is enough. The visible rectangle keeps its place although its
    // own flag is still set, and the member is not told of the move.
    group->setHiddenBoundsValid(false);
    group->didMoveWithVector(10, 0);
    EXPECT_TRUE(box->moves.empty());
    expectRectNear(group->storedVisibleBounds(), {-1, -1, 12, 12});
}

TEST_F(GroupTransformTest, MovedWallsJoinTheirEndsAgainAtTheirNewPlaces)
{
    auto wall = std::make_shared<TestWall>();
    wall->box = {0, 0, 100, 10};
    wall->makeBoundsValid();
    auto group = groupOf({TestBoxGraphic::make({0, 20, 10, 10}), wall}, {0, 0, 100, 30});

    group->moveBy(5, 0);
    group->didMoveWithVector(5, 0);

    // The box has gone from x 0 to x 5 before the ends are read, start first and then end. Joining
    // too early would have recorded (0, 5) and (100, 5).
    EXPECT_EQ(wall->joinedAt, (std::vector<Point>{{5, 5}, {105, 5}}));
    const std::optional<CLVGraphic::GraphicList> mates = group->wallMateGraphicsAtPoint(std::nullopt);
    ASSERT_TRUE(mates.has_value());
    EXPECT_EQ(*mates, CLVGraphic::GraphicList{wall});
    // Without a wall among its members the group gives an empty optional, not an empty list.
    EXPECT_FALSE(groupOf({TestBoxGraphic::make({0, 0, 1, 1})}, {0, 0, 1, 1})->wallMateGraphicsAtPoint(std::nullopt));
}

TEST_F(GroupTransformTest, SnappingIsOffWhileMembersMoveAndComesBackOnEveryWayOut)
{
    MovingDocument shown;
    auto member = witnessBox({0, 0, 10, 10});
    member->grid = &shown.grid;
    auto group = groupOf({member}, {0, 0, 10, 10});
    // Being in a layer of the shown document is what lets the group reach the controller and its
    // grid; the loose group at the end of the test has neither.
    shown.layer->insertGraphic(group, 0);
    // Raised again after the insertion, because a group with invalid hidden bounds ignores the
    // move and the member would then record nothing.
    group->setHiddenBoundsValid(true);

    group->didMoveWithVector(3, 0);
    EXPECT_EQ(member->statesSeen, std::vector<std::uint32_t>{0});
    EXPECT_EQ(shown.grid.state, 0x5u);

    // The member fails while the switches are cleared. The exception has to reach the caller and
    // the old state has to be back by then, so the restoring cannot depend on the normal way out.
    member->throwOnMove = true;
    EXPECT_THROW(group->didMoveWithVector(3, 0), std::runtime_error);
    EXPECT_EQ(shown.grid.state, 0x5u);

    // Without a controller nothing is saved or restored, and the move still happens.
    member->throwOnMove = false;
    auto loose = groupOf({TestBoxGraphic::make({0, 0, 10, 10})}, {0, 0, 10, 10});
    loose->didMoveWithVector(3, 0);
    expectRectNear(loose->storedHiddenBounds(), {3, 0, 10, 10});
}

TEST_F(GroupTransformTest, MembersChangeUnderOneFullHoldOffThatIsPoppedAfterwards)
{
    MovingDocument shown;
    auto first = witnessBox({0, 0, 10, 10});
    auto second = witnessBox({20, 0, 10, 10});
    first->controller = second->controller = &shown.controller;
    auto group = groupOf({first, second}, {0, 0, 30, 10});
    shown.layer->insertGraphic(group, 0);

    group->didChange();

    const std::vector<HoldOffLevel> full{HoldOffLevel::Full};
    // Each member saw a stack holding one Full level. The hold-off is thus pushed before the first
    // member and popped after the last, not once per member, which would give the same result only
    // if it were read afterwards.
    EXPECT_EQ(first->holdOffsSeen, std::vector<std::vector<HoldOffLevel>>{full});
    EXPECT_EQ(second->holdOffsSeen, std::vector<std::vector<HoldOffLevel>>{full});
    EXPECT_TRUE(shown.controller.held.empty());
    // The second member fails after the hold-off was pushed, and the empty stack below shows that
    // the pop also happens when an exception passes through.
    second->throwOnChange = true;
    EXPECT_THROW(group->didChange(), std::runtime_error);
    EXPECT_TRUE(shown.controller.held.empty());
    // A group outside any window changes its members all the same.
    auto loose = witnessBox({0, 0, 1, 1});
    groupOf({loose}, {0, 0, 1, 1})->didChange();
    EXPECT_EQ(loose->changes, 1);
}

TEST_F(GroupTransformTest, ConnectorMembersLetGoOfGraphicsOutsideTheGroupOnly)
{
    auto outside = TestBoxGraphic::make({200, 0, 10, 10}, "70000000");
    auto inside = TestBoxGraphic::make({0, 0, 10, 10}, "10000000");
    auto connector = std::make_shared<EndsConnector>();
    auto group = groupOf({inside, connector}, {0, 0, 10, 10});
    group->setGraphicTag(0x42);
    // The outer group encloses the connector's own group. An end attached to it is kept, although
    // the outer group is not a member of the moved one; only the graphic that stands in neither
    // group is let go.
    auto outer = groupOf({group}, {0, 0, 10, 10});
    connector->attach(ConnectionTargetEnds::kSourceSpot, outside);
    connector->attach(ConnectionTargetEnds::kDestinationSpot, outer);

    group->moveBy(1, 0);
    EXPECT_EQ(connector->disconnectedFrom, std::vector<const CLVGraphic *>{outside.get()});
}

// --- transforms ------------------------------------------------------------------------------------

TEST_F(GroupTransformTest, TransformPropertiesDecideBetweenAMoveAndMemberTransforms)
{
    struct Row {
        const char *name;
        std::uint32_t properties;
        bool moved;
    };
    const Row rows[] = {
        {"pure translation", kTransformPropertyValid | kTransformPropertyPureTranslation, true},
        {"identity", kTransformPropertyValid | kTransformPropertyIdentity, true},
        {"rotation", kTransformPropertyValid | kTransformPropertyRotates, false},
        {"uneven scaling", kTransformPropertyValid | kTransformPropertyScales | kTransformPropertyScalesUnevenly, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto box = TestBoxGraphic::make({0, 0, 10, 10});
        auto group = groupOf({box}, {0, 0, 10, 10});
        CLVAffineTrans transform;
        // The matrix moves by 7 in all the rows, even where the flags say identity or rotation.
        // The route is therefore chosen from the property flags alone and not from the matrix.
        transform.translate(7, 0);
        group->transformGraphicTransformProperties(&transform, row.properties);
        if (row.moved) {
            // On the move route the member is not handed the properties, and the group's rectangle
            // is shifted along with it.
            EXPECT_TRUE(box->propertiesSeen.empty());
            expectRectNear(group->storedHiddenBounds(), {7, 0, 10, 10});
        } else {
            // On the other route the member gets the flags unchanged and moves itself, while the
            // group's stored rectangle stays where it was.
            EXPECT_EQ(box->propertiesSeen, std::vector<std::uint32_t>{row.properties});
            expectRectNear(group->storedHiddenBounds(), {0, 0, 10, 10});
        }
        expectRectNear(box->box, {7, 0, 10, 10});
    }
}

TEST_F(GroupTransformTest, ClassForTransformPropertiesNamesTheGroupOnlyWhenAMemberNeedsOne)
{
    const std::uint32_t rotation = kTransformPropertyValid | kTransformPropertyRotates;
    auto path = TestBoxGraphic::make({0, 0, 1, 1});
    auto group = groupOf({path, TestBoxGraphic::make({2, 0, 1, 1})}, {0, 0, 3, 1});
    EXPECT_EQ(group->classForTransformProperties(rotation), nullptr);
    path->needsTransformClass = true;
    ASSERT_NE(group->classForTransformProperties(rotation), nullptr);
    EXPECT_STREQ(group->classForTransformProperties(rotation), kCLVGroupClassName);
    // The member still asks for a class here, but a pure translation is carried out as a move, so
    // the group names none.
    EXPECT_EQ(group->classForTransformProperties(kTransformPropertyValid | kTransformPropertyPureTranslation), nullptr);
}

// --- flips -----------------------------------------------------------------------------------------

TEST_F(GroupTransformTest, FlipsInPlaceAboutTheGroupCentre)
{
    // The group's centre is (20, 20); the box sits 10 to the right of it.
    struct Row {
        int spec;
        Rect expected;
    };
    // The box's centre (35, 20) is 15 to the right of the group's. Specs 1 and 5 take that offset
    // to 15 left, 3 to (0, 15) and 4 to (0, -15); the last two also exchange width and height, so
    // 10 by 4 becomes 4 by 10. Spec 2 leaves the box in place, because it is already centred on y
    // = 20.
    const Row rows[] = {
        {1, {0, 18, 10, 4}}, {2, {30, 18, 10, 4}}, {3, {18, 30, 4, 10}},
        {4, {18, 0, 4, 10}}, {5, {0, 18, 10, 4}},
        // Codes outside 1 to 5 change nothing.
        {0, {30, 18, 10, 4}}, {6, {30, 18, 10, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        auto box = TestBoxGraphic::make({30, 18, 10, 4});
        auto group = groupOf({box, TestBoxGraphic::make({0, 0, 40, 40})}, {0, 0, 40, 40});
        EXPECT_EQ(group->flipWithFlipSpec(row.spec), group);
        expectRectNear(box->box, row.expected);
        // The count is needed for spec 2, whose box looks the same as after a code that does
        // nothing: one transform against none.
        EXPECT_EQ(box->transforms.size(), (row.spec >= 1 && row.spec <= 5) ? 1u : 0u);
    }
}

TEST_F(GroupTransformTest, FlipWithASwappingMemberAnswersANewGroupOfFlippedCopies)
{
    struct Row {
        int spec;
        Point center;
    };
    // The swapping member's centre (35, 20) is 15 right of the group's centre (20, 20).
    const Row rows[] = {{1, {5, 20}}, {2, {35, 20}}, {3, {20, 35}}, {4, {20, 5}}, {5, {5, 20}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        auto swapping = TestBoxGraphic::make({30, 18, 10, 4}, "10000000");
        swapping->swapsOnFlip = true;
        auto still = TestBoxGraphic::make({0, 0, 40, 40}, "20000000");
        // A subclass is used so that the check of the answer's class can tell a group of the
        // receiver's own kind from a plain CLVGroup.
        auto group = std::make_shared<test::TestSubGroup>();
        group->groupAddGraphics({swapping, still});
        group->setHiddenBounds({0, 0, 40, 40});
        group->setHiddenBoundsValid(true);

        std::shared_ptr<CLVGraphic> answer = group->flipWithFlipSpec(row.spec);
        ASSERT_NE(answer, group);
        ASSERT_EQ(&answer->graphicClass(), &test::TestSubGroup::staticGraphicClass());
        const auto &members = CLVGroup::asGroup(answer.get())->groupArray();
        ASSERT_EQ(members.size(), 2u);
        // The cast is unchecked. It relies on the new group keeping the member order and on the
        // flipped copy being of the same kind as the original.
        auto *flipped = static_cast<TestBoxGraphic *>(members[0].get());
        EXPECT_EQ(flipped->flippedBy, row.spec);
        EXPECT_TRUE(pointsNear(flipped->box.center(), row.center, kTolerance));
        // The member that needs no swap is copied as well, so the old and new groups share
        // nothing. Its centre is the group's own centre and stays at (20, 20) under all five
        // specs.
        EXPECT_NE(members[1], still);
        EXPECT_TRUE(pointsNear(members[1]->hiddenBounds().center(), {20, 20}, kTolerance));
        // The receiver is left as it was, for the undo of the replacement.
        EXPECT_EQ(group->groupArray(), (CLVGraphic::GraphicList{swapping, still}));
        expectRectNear(swapping->box, {30, 18, 10, 4});
    }
}

TEST_F(GroupTransformTest, FlipAnswersTheGroupWhenAMemberGivesNoFlippedCopy)
{
    auto swapping = TestBoxGraphic::make({30, 18, 10, 4});
    swapping->swapsOnFlip = true;
    // The member asks for a swap but then gives no copy. The group answers itself instead of a
    // partial group, and the refusing member keeps its box.
    swapping->refusesFlip = true;
    auto group = groupOf({TestBoxGraphic::make({0, 0, 40, 40}), swapping}, {0, 0, 40, 40});
    EXPECT_EQ(group->flipWithFlipSpec(1), group);
    expectRectNear(swapping->box, {30, 18, 10, 4});
}

// --- reversal ----------------------------------------------------------------------------------------

TEST_F(GroupTransformTest, ReversalGivesANewGroupThatSharesNoMemberWithTheOld)
{
    auto path = TestBoxGraphic::make({0, 0, 10, 10}, "10000000");
    auto image = TestBoxGraphic::make({20, 0, 10, 10}, "20000000");
    // A member that cannot be reversed must not be lost: the new group holds an unreversed copy,
    // which carries the same tag as the original.
    image->reverses = false;
    auto group = groupOf({path, image}, {0, 0, 30, 10});

    std::shared_ptr<CLVGraphic> answer = group->reversePath();
    ASSERT_NE(answer, group);
    const auto &members = CLVGroup::asGroup(answer.get())->groupArray();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(static_cast<TestBoxGraphic &>(*members[0]).reversed);
    EXPECT_NE(members[1], image);
    EXPECT_EQ(members[1]->graphicTagString(), QStringLiteral("20000000"));
    // The old group keeps its own members, and they stay unreversed, so it can be put back in
    // place of the new one.
    EXPECT_EQ(group->groupArray(), (CLVGraphic::GraphicList{path, image}));
    EXPECT_FALSE(path->reversed);
}

// --- capabilities ----------------------------------------------------------------------------------

TEST_F(GroupTransformTest, CapabilitiesNeedEveryMemberOrAnyMember)
{
    auto empty = std::make_shared<CLVGroup>();
    // Questions that need all members are true for an empty group, as there is no member to say
    // no. Questions that need just one, such as dashes or a swap on flipping, are false for the
    // same reason.
    EXPECT_TRUE(empty->acceptsUniformScalingTransform() && empty->acceptsScalingTransform()
                && empty->acceptsRotationTransform() && empty->acceptsReversePath() && empty->acceptsGradientFill()
                && empty->acceptsPattern() && empty->acceptsHatch() && empty->acceptsFill());
    EXPECT_FALSE(empty->acceptsDashes());
    EXPECT_FALSE(empty->flipRequiesSwap(1));
    EXPECT_TRUE(empty->acceptsShadow() && empty->acceptsStyle() && acceptsSnap(*empty) && empty->acceptsCenterLock());
    EXPECT_TRUE(empty->requireReplaceForTrackingKnob(3));

    auto dashed = TestBoxGraphic::make({0, 0, 1, 1});
    dashed->takesDashes = true;
    auto uniformOnly = TestBoxGraphic::make({0, 0, 1, 1});
    uniformOnly->scales = false;
    auto group = groupOf({dashed, uniformOnly}, {0, 0, 1, 1});
    // One member that takes dashes is enough for the group, while one that cannot scale is enough
    // to refuse scaling. Uniform scaling is asked separately and holds until that member gives it
    // up too.
    EXPECT_TRUE(group->acceptsDashes());
    EXPECT_FALSE(group->acceptsScalingTransform());
    EXPECT_TRUE(group->acceptsUniformScalingTransform());
    uniformOnly->scalesUniformly = false;
    EXPECT_FALSE(group->acceptsUniformScalingTransform());
}

TEST_F(GroupTransformTest, HatchGoesToTheMembersThatTakeIt)
{
    auto path = TestBoxGraphic::make({0, 0, 1, 1});
    auto image = TestBoxGraphic::make({0, 0, 1, 1});
    image->takesHatch = false;
    auto group = groupOf({image, path}, {0, 0, 1, 1});
    const std::shared_ptr<const CLVHatch> hatch = std::make_shared<const CLVHatch>();
    // Read before the change, so the later check compares with whatever the image held at the
    // start and assumes no particular value.
    const std::shared_ptr<const CLVHatch> imageHatch = image->graphicHatch();

    group->setGraphicHatch(hatch);
    EXPECT_EQ(path->graphicHatch(), hatch);
    EXPECT_EQ(image->graphicHatch(), imageHatch);
    // The image comes first but takes no hatch, so the group's answer is read from the path behind
    // it. The comparison is of pointers: it is the same hatch object, not an equal one.
    EXPECT_EQ(group->graphicHatch(), hatch);
    // Accepting needs all the members, yet the setter above still served the one that could take
    // the hatch. A caller cannot conclude from false here that setting a hatch has no effect.
    EXPECT_FALSE(group->acceptsHatch());
    EXPECT_EQ(groupOf({image}, {0, 0, 1, 1})->graphicHatch(), nullptr);
}

} // namespace
} // namespace velloran
