// A group's rectangles and outline from its members, its knobs (its own and its members' in Free
// and Rigid mode), the resize by a bounding knob that scales the members, the clean-up of member
// connectors that leave the group, and the knob edit, node and text-link questions.
#include "support/ConnectorDouble.h"
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "support/GeometryAssertions.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::expectRectNear;
using test::boxWithBounds;
using test::TestBoxGraphic;

constexpr double kNear = 1e-9;

// On failure the message gives the actual point; in the table tests the surrounding trace adds the
// name of the row.
void expectPointNear(Point actual, Point expected, double tolerance = kNear)
{
    EXPECT_TRUE(pointsNear(actual, expected, tolerance)) << "got " << actual.x << ", " << actual.y;
}

// A group that takes only uniform scaling, whatever its members say.
class UniformGroup : public CLVGroup {
public:
    // Both answers are overridden together so that neither depends on the members. An empty group
    // of this kind therefore still takes uniform scaling.
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
};

// A group shown in a window whose half handle width is 4.
struct ShownGroup {
    // Adding the group to the shown document gives it the window whose handle size the selection
    // bounds, the knob hit tests and the minimum size depend on.
    explicit ShownGroup(std::shared_ptr<CLVGroup> made = std::make_shared<CLVGroup>()) : group(std::move(made))
    {
        shown.add(group);
    }
    // The bounds are invalidated after the member is in, so that the next question works them out
    // again with the new member included.
    void add(const std::shared_ptr<CLVGraphic> &member)
    {
        group->groupAddGraphic(member);
        group->invalidateBounds();
    }

    test::ShownDocument shown;
    std::shared_ptr<CLVGroup> group;
};

class GroupBounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
};

// --- bounds and outlines ----------------------------------------------------------------------------------

TEST_F(GroupBounds, GeometricAndDrawnBoundsKeepFlatMembers)
{
    // The members span x from 10 to 90 and y from 10 to 60. A union that skipped empty rectangles
    // would drop the line, whose height is 0, and answer the first box alone.
    CLVGroup group;
    // A horizontal line still widens the group: the union keeps lines.
    group.groupAddGraphics({boxWithBounds({10, 10, 20, 20}), boxWithBounds({50, 60, 40, 0})});
    expectRectNear(group.hiddenBounds(), {10, 10, 80, 50});
    expectRectNear(group.visibleBounds(), {10, 10, 80, 50});
    CLVGroup empty;
    EXPECT_EQ(empty.hiddenBounds(), kZeroRect);
}

TEST_F(GroupBounds, ShadowWidensTheDrawnBoundsOnlyWhenOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "shadow on" : "shadow off");
        CLVGroup group;
        group.groupAddGraphic(boxWithBounds({0, 0, 100, 50}));
        auto shadow = std::make_shared<CLVMutableShadow>();
        shadow->setShadowOn(on);
        shadow->setShadowMethod(ShadowMethod::Bitmap);
        // Straight down the page by 20, unblurred.
        shadow->setShadowDrop(20);
        // Angles turn against the downward y axis, so 270 degrees points down the page. With no
        // blur the shadow is just the shape moved by 20, and the drawn bounds must become taller
        // than 50.
        shadow->setShadowAngleDegrees(270);
        shadow->setShadowBlurRadius(0);
        group.setGraphicShadow(shadow);
        const Rect shadowBounds = group.groupShadowBounds();
        EXPECT_EQ(shadowBounds.isEmpty(), !on);
        const Rect drawn = group.visibleBounds();
        if (on) {
            // The union equals the drawn bounds exactly when the shadow lies inside them, so this
            // checks containment without fixing the shadow's size.
            EXPECT_EQ(rectUnion(drawn, shadowBounds), drawn);
            EXPECT_GT(drawn.size.height, 50);
        } else {
            expectRectNear(drawn, {0, 0, 100, 50});
        }
    }
}

TEST_F(GroupBounds, SelectedBoundsLeaveRoomForTheBorderAndTheMembersHandles)
{
    ShownGroup shown;
    // The two boxes span 0 to 100 by 0 to 50. Going out by 6 for the members and 5 for the group
    // puts the corner at -11 and adds 22 to both sizes.
    shown.add(boxWithBounds({0, 0, 40, 50}));
    shown.add(boxWithBounds({60, 0, 40, 50}));
    // Members' selected bounds reach 6 beyond them (5 of handle room and 1); the group adds its
    // border of 4 and 1 more.
    expectRectNear(shown.group->selectedBounds(), {-11, -11, 122, 72});
    EXPECT_DOUBLE_EQ(shown.group->groupBorderLineWidth(), 1);
}

TEST_F(GroupBounds, OutlineIsANewPathOnEveryCall)
{
    CLVGroup group;
    const auto box = boxWithBounds({0, 0, 10, 10});
    // The plain graphic has no outline to give, so it must neither add to the path nor stop the
    // others from being gathered.
    group.groupAddGraphics({box, boxWithBounds({20, 0, 10, 10}), std::make_shared<CLVGraphic>()});
    BezierPath both = BezierPath::withRect({0, 0, 10, 10});
    both.appendPath(BezierPath::withRect({20, 0, 10, 10}));
    const std::optional<BezierPath> first = group.bezPath();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, both);
    // Neither a later call nor a member that changes touches the path already answered.
    box->box = {0, 0, 1, 1};
    box->invalidateBounds();
    // Removes the second box. The shrunken first box and the plain graphic are left, so the path
    // is now one small rectangle.
    group.groupRemoveGraphicAtIndex(1);
    EXPECT_EQ(*group.bezPath(), BezierPath::withRect({0, 0, 1, 1}));
    EXPECT_EQ(*first, both);
    EXPECT_EQ(group.bezPathForDistribute(), BezierPath::withRect({0, 0, 1, 1}));
    // An empty group still answers a path, one without elements, and not an empty optional;
    // callers can tell it from a graphic that has no outline.
    EXPECT_TRUE(CLVGroup().bezPath()->isEmpty());
}

TEST_F(GroupBounds, RubberBandPathGathersTheMembersLeavingOutContainedText)
{
    CLVGroup group;
    const auto left = boxWithBounds({0, 0, 10, 10});
    const auto right = boxWithBounds({20, 0, 10, 10});
    // The text sits between the two boxes and far away from them, so if it were gathered the
    // expected path would differ in both order and extent.
    auto text = test::taggedGraphic<test::TestContainedText>("A0000000");
    text->containerTag = QStringLiteral("10000000");
    text->setHiddenBounds({100, 100, 5, 5});
    text->setHiddenBoundsValid(true);
    group.groupAddGraphics({left, text, right});
    group.makeBoundsValid();
    BezierPath expected = left->bezPathForRubberBandSelect();
    expected.appendPath(right->bezPathForRubberBandSelect());
    EXPECT_EQ(group.bezPathForRubberBandSelect(), expected);
}

// --- knob numbers -------------------------------------------------------------------------------------------

// Two boxes with nine knobs each: member 1 takes group knobs 10 to 19, member 2 19 to 28.
struct TwoBoxGroup {
    // The two boxes are declared ahead of the group and so exist when this body adds them. The
    // order in the list fixes the knob numbers, and Free mode lets the members' knobs be reached.
    TwoBoxGroup()
    {
        group.groupAddGraphics({first, second});
        group.setGroupEdit(kGroupEditFree);
    }
    std::shared_ptr<TestBoxGraphic> first = boxWithBounds({0, 0, 10, 10});
    std::shared_ptr<TestBoxGraphic> second = boxWithBounds({100, 200, 30, 40});
    CLVGroup group;
};

// A member knob is the group knob less the member's base. The bases are 10 and 10 + 9 = 19, so 22
// is knob 3 of the second box. Number 19 fits knob 9 of the first and knob 0 of the second, and
// the search stops at the first.
TEST_F(GroupBounds, MemberKnobsAreNumberedAfterTheGroupsAndTheEarlierMemberWinsABoundary)
{
    struct Row {
        const char *name;
        Index groupKnob;
        int member; // 0 none
        Index memberKnob;
    };
    const Row rows[] = {
        {"first member's knob 3", 13, 1, 3},
        {"second member's knob 3", 22, 2, 3},
        {"shared number: the first member's last knob", 19, 1, 9},
        {"second member's last knob", 28, 2, 9},
        {"past the last member", 29, 0, 0},
    };
    TwoBoxGroup fixture;
    // Nine of the group's own and nine from each of the two boxes.
    EXPECT_EQ(fixture.group.nKnobs(), 27);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Point expected = row.member == 0 ? kZeroPoint
                               : row.member == 1 ? fixture.first->pointForKnob(row.memberKnob)
                                                 : fixture.second->pointForKnob(row.memberKnob);
        EXPECT_EQ(fixture.group.pointForKnob(row.groupKnob), expected);
    }
    // 27 less the base of 19 is knob 8, the bottom right corner of the second box: 100 + 30 and
    // 200 + 40.
    EXPECT_EQ(fixture.group.pointForKnob(27), (Point{130, 240}));
}

TEST_F(GroupBounds, FixedAndSolidGroupsHideTheirMembersKnobs)
{
    ShownGroup shown;
    // The document's own setting is Free throughout, so the differences below come from the mode
    // set on the group.
    shown.shown.services.groupEditOfDocument = [](const CLVDocument &) { return std::int32_t(kGroupEditFree); };
    const auto box = boxWithBounds({0, 0, 100, 50});
    shown.add(box);
    shown.group->setGroupEdit(kGroupEditFree);
    shown.group->setGroupEditInEffect(kGroupEditFree);
    // The box's own knob 8 lies where the group's knob 8 does: in Free mode the member answers.
    EXPECT_EQ(shown.group->knobUnderPoint({100, 50}), 10 + kBottomRightKnob);
    // Only the two diagonal corners of a group that takes uniform scaling alone answer.
    ShownGroup uniform(std::make_shared<UniformGroup>());
    // Top right is refused and bottom right answers. This agrees with the mask of such a group,
    // which holds knobs 1 and 8.
    uniform.add(boxWithBounds({0, 0, 100, 50}));
    EXPECT_EQ(uniform.group->groupGraphicKnobUnderPoint(kGroupEditFixed, {100, 0}), kNoKnob);
    EXPECT_EQ(uniform.group->groupGraphicKnobUnderPoint(kGroupEditFixed, {100, 50}), kBottomRightKnob);
    for (const std::int32_t mode : {kGroupEditFixed, kGroupEditSolid}) {
        SCOPED_TRACE(mode);
        // The mode set on the group and the mode in effect are separate values, and both are
        // changed so that they agree for each case.
        shown.group->setGroupEdit(mode);
        shown.group->setGroupEditInEffect(mode);
        EXPECT_EQ(shown.group->pointForKnob(13), kZeroPoint);
        // Fixed still offers the group's own corner at this point, while Solid offers no knob at
        // all.
        EXPECT_EQ(shown.group->knobUnderPoint({100, 50}), mode == kGroupEditFixed ? kBottomRightKnob : kNoKnob);
    }
}

TEST_F(GroupBounds, KnobMaskFollowsTheScalingTheGroupTakes)
{
    CLVGroup scaling;
    scaling.groupAddGraphic(boxWithBounds({0, 0, 10, 10}));
    EXPECT_EQ(scaling.knobMask(), 0xFFFFFFFFu);
    UniformGroup uniform;
    // 258 is 2 + 256, the bits for knobs 1 and 8: the top left and bottom right corners.
    EXPECT_EQ(uniform.knobMask(), 258u);
    CLVGroup rigid;
    const auto box = boxWithBounds({0, 0, 10, 10});
    // The group derives its answer from its members. With one member that refuses both kinds of
    // scaling, no knob is left.
    box->scales = false;
    box->scalesUniformly = false;
    rigid.groupAddGraphic(box);
    EXPECT_EQ(rigid.knobMask(), 0u);
}

TEST_F(GroupBounds, MemberKnobDragIsHandedToItsOwnerAndRenumberedBack)
{
    TwoBoxGroup fixture;
    // The second member's right centre knob (group 19 + 5) dragged through its left edge: the box
    // now holds it by its left centre knob.
    Point vector{-50, 0};
    // The right edge moves from 130 to 80 and passes the left edge at 100, so the box becomes 80
    // to 100. The member answers in its own numbers, and the group adds the base of 19 again.
    EXPECT_EQ(fixture.group.resizeByMovingKnob(24, vector, 0), 19 + kLeftCenterKnob);
    EXPECT_EQ(fixture.second->hiddenBounds(), (Rect{80, 200, 20, 40}));
    EXPECT_EQ(fixture.first->hiddenBounds(), (Rect{0, 0, 10, 10}));
    // No owner: nothing moves and the knob is answered as it came.
    Point none{5, 5};
    // The last member knob is 28, so 40 has no owner. The vector also keeps its value here, unlike
    // the drag with a value that is not finite, which zeroes it.
    EXPECT_EQ(fixture.group.resizeByMovingKnob(40, none, 0), 40);
    EXPECT_EQ(none, (Point{5, 5}));
}

// --- resizing by a bounding knob ----------------------------------------------------------------------------

TEST_F(GroupBounds, BoundingKnobResizeTable)
{
    enum Kind { Scaling, UniformOnly };
    struct Row {
        const char *name;
        Kind kind;
        Rect bounds;
        Index knob;
        Point vector;
        std::uint64_t flags;
        bool centreLock;
        // The knob held after the drag, which differs from the one passed in when the group was
        // mirrored.
        Index answer;
        Rect after;
        // How far the held corner or edge really moved, written back through the vector argument.
        // It differs from the drag whenever a limit, a flip or a shared factor comes in.
        Point moved;
    };
    constexpr std::uint64_t kOption = kOptionModifierFlag;
    constexpr std::uint64_t kCommand = CLVGraphic::kCommandModifierFlag;
    // Command on corner 8 of 100 x 50 dragged by (20, 0): the width grows by the drag's share along
    // the diagonal, 20 cos a with cos a = 100 / sqrt(12500).
    const double along = 20 * 100 / std::sqrt(12500.0);
    // Two rows worked out: the right centre knob dragged by -150 makes the width 100 - 150 = -50,
    // so the group is mirrored at width 50 around its centre, from 25 to 75, and the edge went
    // from 100 to 25. In uniform mode (-150, 10) gives factors -0.5 and 1.1; their sizes average
    // 0.8 and the flip is dropped, leaving 80 by 80 around the centre.
    const Row rows[] = {
        {"flat group: top centre refused", Scaling, {0, 0, 100, 0}, 2, {0, 5}, 0, false, 2, {0, 0, 100, 0}, {0, 0}},
        {"flat group: bottom centre refused", Scaling, {0, 0, 100, 0}, 7, {0, 5}, 0, false, 7, {0, 0, 100, 0}, {0, 0}},
        {"flat group: corner scales across only, about the left edge", Scaling, {0, 0, 100, 0}, 3, {10, 7}, 0, false, 3,
         {0, 0, 110, 0}, {10, 0}},
        {"upright line: right centre refused", Scaling, {0, 0, 0, 100}, 5, {10, 0}, 0, false, 5, {0, 0, 0, 100}, {0, 0}},
        {"through the opposite edge: mirrored and halved about the centre", Scaling, {0, 0, 100, 50}, 5, {-150, 0}, 0,
         false, kLeftCenterKnob, {25, 0, 50, 50}, {-75, 0}},
        {"never narrower than four half handles", Scaling, {0, 0, 100, 50}, 5, {-98, 0}, 0, false, 5, {0, 0, 16, 50},
         {-84, 0}},
        {"downwards through the bottom edge flips vertically", Scaling, {0, 0, 100, 50}, 2, {0, 75}, 0, false,
         kBottomCenterKnob, {0, 12.5, 100, 25}, {0, 37.5}},
        {"uniform only: both axes take the mean", UniformOnly, {0, 0, 100, 100}, 8, {10, 0}, 0, false, 8,
         {0, 0, 105, 105}, {5, 5}},
        {"uniform only: a single flip is dropped", UniformOnly, {0, 0, 100, 100}, 8, {-150, 10}, 0, false, 8,
         {10, 10, 80, 80}, {-10, -10}},
        {"Option scales about the centre", Scaling, {0, 0, 100, 50}, 5, {10, 0}, kOption, false, 5, {-5, 0, 110, 50},
         {5, 0}},
        {"the centre lock scales about the centre", Scaling, {0, 0, 100, 50}, 5, {10, 0}, 0, true, 5,
         {-5, 0, 110, 50}, {5, 0}},
        {"plain drag keeps the opposite corner", Scaling, {0, 0, 100, 50}, 1, {10, 20}, 0, false, 1, {10, 20, 90, 30},
         {10, 20}},
        {"Command on a corner keeps the aspect ratio", Scaling, {0, 0, 100, 50}, 8, {20, 0}, kCommand, false, 8,
         {0, 0, 100 + along, 50 + along / 2}, {along, along / 2}},
        {"Command: a height below the minimum is refused", Scaling, {0, 0, 100, 50}, 8, {-95, 0}, kCommand, false, 8,
         {0, 0, 100, 50}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new group for every row, because a resize changes the members and would spoil the
        // starting bounds of the next row.
        ShownGroup shown(row.kind == UniformOnly ? std::make_shared<UniformGroup>() : std::make_shared<CLVGroup>());
        shown.add(boxWithBounds(row.bounds));
        if (row.centreLock) {
            auto lock = std::make_shared<CLVMutableLock>();
            lock->setCenterLock(true);
            shown.group->setCLVLock(lock);
        }
        // The vector is both input and output, so the table's constant needs a copy that the
        // resize can overwrite.
        Point vector = row.vector;
        EXPECT_EQ(shown.group->resizeByMovingKnob(row.knob, vector, row.flags), row.answer);
        // The bounds come from the scaled members, so this also shows that the members were
        // carried along and not just the group's rectangle.
        expectRectNear(shown.group->hiddenBounds(), row.after, 1e-6);
        expectPointNear(vector, row.moved, 1e-6);
    }
}

TEST_F(GroupBounds, FlipMirrorsTheMembersAndBadVectorsChangeNothing)
{
    ShownGroup shown;
    const auto box = boxWithBounds({0, 0, 100, 50});
    shown.add(box);
    Point vector{-150, 0};
    (void)shown.group->resizeByMovingKnob(kRightCenterKnob, vector, 0);
    ASSERT_EQ(box->transforms.size(), 1u);
    // A width of 100 dragged by -150 is a factor of -0.5. The minus sign reaches the member and
    // mirrors it, which its bounds alone could not show.
    EXPECT_DOUBLE_EQ(box->transforms[0].m11, -0.5);
    EXPECT_DOUBLE_EQ(box->transforms[0].m22, 1);

    // A vector with one value that is not finite is turned down as a whole: the knob comes back as
    // it was, the vector is zeroed, and no member receives a transform. Otherwise one bad value
    // could spread into the coordinates of every member.
    for (const Point bad : {Point{std::nan(""), 0}, Point{0, INFINITY}}) {
        Point v = bad;
        EXPECT_EQ(shown.group->resizeByMovingKnob(kBottomRightKnob, v, 0), kBottomRightKnob);
        EXPECT_EQ(v, (Point{0, 0}));
    }
    EXPECT_EQ(box->transforms.size(), 1u);
}

TEST_F(GroupBounds, KnobTrackingLineShowsForCommandOrUniformScalingAndIsNeverHiddenHere)
{
    CLVGroup group;
    group.groupAddGraphic(boxWithBounds({0, 0, 10, 10}));
    group.checkKnobTrackingWithModifiers(0);
    EXPECT_FALSE(group.knobTrackingLineShown());
    group.checkKnobTrackingWithModifiers(CLVGraphic::kCommandModifierFlag);
    EXPECT_TRUE(group.knobTrackingLineShown());
    // Letting go of Command does not take the line away: this check turns it on and leaves it on.
    group.checkKnobTrackingWithModifiers(0);
    EXPECT_TRUE(group.knobTrackingLineShown());
    UniformGroup uniform;
    uniform.checkKnobTrackingWithModifiers(0);
    EXPECT_TRUE(uniform.knobTrackingLineShown());
}

// --- connectors among the members ---------------------------------------------------------------------------

// A connector whose two ends are set by the test and which records the ends it is told to drop.
class EndConnector : public CLVGraphic, public ConnectionTargetRole, public ConnectorEndRole, public test::ConnectorDouble {
public:
    // Answers the three connector roles from this object and leaves any other role to the base
    // graphic, so the group finds the connector the way it asks any member.
    GraphicRole *roleFor(RoleId id) override
    {
        return test::answerRoles<ConnectionTargetRole, ConnectorEndRole, ConnectorRole>(this, id, CLVGraphic::roleFor(id));
    }
    ConnectionTargetEnds connectionTargetEnds() const override { return ends; }
    // Records the call and leaves the ends attached, so a test can compare exactly which ends were
    // dropped and in what order.
    void unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index targetIndex, Index spot) override
    {
        dropped.push_back({&graphic, targetIndex, spot});
    }
    // Nothing here leaves the drawing.
    void unRegisterConnectionToGraphic(CLVGraphic &) override {}
    void attach(Index spot, const std::shared_ptr<CLVGraphic> &graphic, Index index)
    {
        ConnectionTargetInfo info;
        info.graphic = graphic;
        info.index = index;
        ends.setTargetInfo(info, spot);
    }

    // Identifies the graphic by its address. The equality compares all three values, so the right
    // graphic at the wrong spot or index counts as a difference.
    struct Drop {
        const CLVGraphic *graphic;
        Index index;
        Index spot;
        friend bool operator==(const Drop &, const Drop &) = default;
    };
    ConnectionTargetEnds ends;
    std::vector<Drop> dropped;
};

class EndTextLink : public EndConnector {
public:
    // The description is a static local, so every call returns the same object and a comparison by
    // address works. The kind fact marks it as a text link; there is no factory for it.
    const CLVGraphicClass &graphicClass() const override
    {
        static const CLVGraphicClass linkClass{.name = kCLVTextLinkPathClassName,
                                               .superclass = &CLVGraphic::staticGraphicClass(),
                                               .make = nullptr, .kindFacts = kindFacts(KindFact::TextLink)};
        return linkClass;
    }
};

// Scaling moves the connector with the group, so an end on something that stays behind no longer
// fits. An end on the group itself or on a group around it is kept, and a text-link path keeps its
// ends wherever they lead.
TEST_F(GroupBounds, ScalingDropsOnlyTheConnectorEndsAttachedOutsideTheGroup)
{
    struct Row {
        const char *name;
        bool textLink;
        bool spot1OnOuterGroup;
    };
    const Row rows[] = {
        {"end on an outside graphic dropped, end on the group kept", false, false},
        {"end on a group holding the group kept", false, true},
        {"a text-link path keeps both ends", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto outer = test::taggedGraphic<CLVGroup>("70000000");
        auto group = test::taggedGraphic<CLVGroup>("60000000");
        auto outside = test::taggedGraphic<TestBoxGraphic>("80000000");
        auto connector = row.textLink ? std::make_shared<EndTextLink>() : std::make_shared<EndConnector>();
        group->groupAddGraphics({boxWithBounds({0, 0, 100, 50}), connector});
        outer->groupAddGraphic(group);
        connector->attach(0, outside, 3);
        // The cast gives both branches of the choice one pointer type.
        connector->attach(1, row.spot1OnOuterGroup ? std::shared_ptr<CLVGraphic>(outer) : group, 5);

        group->scaleGroupGraphics(AffineTransform::scaling(2, 2), {0, 0});
        // Spot 0 on the outside box with index 3 is the one end expected to go, and a drop of spot
        // 1 would add a second entry and fail the comparison.
        const std::vector<EndConnector::Drop> expected =
            row.textLink ? std::vector<EndConnector::Drop>{} : std::vector<EndConnector::Drop>{{outside.get(), 3, 0}};
        EXPECT_EQ(connector->dropped, expected);
    }
}

TEST_F(GroupBounds, ScalingIsAppliedAboutTheHoldPointWithTheShadowWhenAsked)
{
    CLVGroup group;
    const auto box = boxWithBounds({10, 10, 10, 10});
    group.groupAddGraphic(box);
    // The hold point stays fixed while the rest moves away from it: x from 10 to 20 becomes 10 to
    // 30, and y = 10 becomes 20 + (10 - 20) * 3 = -10 while y = 20 stays.
    group.scaleGroupGraphics(AffineTransform::scaling(2, 3), {10, 20});
    EXPECT_EQ(box->hiddenBounds(), (Rect{10, -10, 20, 30}));
    // The group's bounds follow without the test invalidating them, so the scaling itself has to
    // do that.
    EXPECT_EQ(group.hiddenBounds(), (Rect{10, -10, 20, 30}));
}

// --- knob edits, nodes and text links -------------------------------------------------------------------------

TEST_F(GroupBounds, KnobEditCheckByMode)
{
    TwoBoxGroup fixture;
    fixture.group.setGraphicTag(4);
    // The first number is a graphic's tag and the second a knob. The node with tag 9 belongs to
    // another graphic and is passed over; (4, 12) is a member's knob, which Free mode skips and
    // Rigid takes; (4, 5) is the edited knob itself.
    const std::vector<CLVNode> nodes{CLVNode(9, 1), CLVNode(4, 12), CLVNode(4, 3), CLVNode(4, 5)};
    struct Row {
        const char *name;
        std::int32_t mode;
        Index knob;
        bool allowed;
        std::optional<CLVNode> conflict;
    };
    // Being allowed and having a conflict are separate answers: a row can be allowed and still
    // name the conflicting node.
    const Row rows[] = {
        {"Free, group knob: the first other group knob below 9 conflicts", kGroupEditFree, 5, true, CLVNode(4, 3)},
        {"Free, member knob: the member answers", kGroupEditFree, 13, false, std::nullopt},
        {"Free, no owner", kGroupEditFree, 40, true, std::nullopt},
        {"Rigid: the rectangle rule takes the first other node of the group", kGroupEditRigid, 5, true, CLVNode(4, 12)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture.group.setGroupEdit(row.mode);
        fixture.group.setGroupEditInEffect(row.mode);
        std::optional<CLVNode> conflict;
        EXPECT_EQ(fixture.group.editKnobAllowedWithNodes(row.knob, nodes, &conflict), row.allowed);
        EXPECT_EQ(conflict, row.conflict);
    }
    // The same member knob is allowed once no nodes are selected, and a null pointer is accepted
    // by callers that do not want the conflict.
    EXPECT_TRUE(fixture.group.editKnobAllowedWithNodes(13, {}, nullptr));
}

TEST_F(GroupBounds, NodeSelectionAndItsRepaintSquare)
{
    ShownGroup shown;
    shown.add(boxWithBounds({0, 0, 100, 50}));
    shown.group->setGraphicTag(4);
    std::vector<CLVNode> nodes;
    // The square reaches from (90, 40) to (110, 60) and holds the corner at (100, 50), knob 8.
    shown.group->selectNodes(nodes, {90, 40, 20, 20});
    EXPECT_EQ(nodes, (std::vector<CLVNode>{CLVNode(4, kBottomRightKnob)}));
    // A node of the group is selected already: nothing more.
    shown.group->selectNodes(nodes, {-10, -10, 20, 20});
    EXPECT_EQ(nodes.size(), 1u);
    // 2.9 half handle widths and 2 points across.
    expectRectNear(shown.group->selectedBoundsRectForNode(CLVNode(4, kBottomRightKnob)), {93.2, 43.2, 13.6, 13.6});
}

// A text area with link knobs 13 and 14 of its 14 knobs.
class LinkKnobText : public TestBoxGraphic, public CLVTextLinkTarget, public TextLinkKnobRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<CLVTextLinkTarget, TextLinkKnobRole>(this, role, TestBoxGraphic::roleFor(role));
    }
    // More knobs than the usual nine, which moves the base of any member that comes after this one
    // in a group.
    LinkKnobText() { knobCount = 14; }
    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return true; }
    bool isLinkKnob(Index knob) override { return knob == 13 || knob == 14; }
    // Differs from isLinkKnob for knob 13, so a test can see that the two questions are passed on
    // separately.
    bool textLinkAllowedToKnob(Index knob) override { return knob == 14; }
    // Needs the object to be owned by a shared pointer, as the tests do with make_shared.
    LinkKnobOwner linkKnobOwner(Index knob) override { return {shared_from_this(), knob}; }

    void setAllowTextLink(bool) override {}
    void swapWithUndoAllowTextLink(bool, bool) override {}
    void removeTextLinkedConnectors() override {}
    CLVGraphic *preTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    CLVGraphic *postTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    GraphicList linkedTextConnectors() override { return {}; }
    GraphicList linkedTextObjects() override { return {}; }
    Index inLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    Index outLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    // Notes what was asked and hands out the target box, but accepts a null rectangle from a
    // caller that wants none.
    void drawLinkTargetBoxInView(GraphicViewHost *, Index index, bool draw, Rect *handleRect) override
    {
        boxRequests.push_back({index, draw});
        if (handleRect)
            *handleRect = box;
    }
    double editingBoxLineWidth() const override { return 0; }
    CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return nullptr; }
    CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return nullptr; }
    GraphicList activeTextLinkTargets() override { return {shared_from_this()}; }
    void purgeReflow() override {}

    // The target box to answer. It is kept apart from the hidden bounds so that a test can tell
    // which of the two was used.
    Rect box;
    std::vector<std::pair<Index, bool>> boxRequests;
};

TEST_F(GroupBounds, LinkKnobQuestionsReachTheMemberThatTakesLinks)
{
    CLVGroup group;
    group.groupAddGraphics({std::make_shared<LinkKnobText>(), boxWithBounds({0, 0, 10, 10})});
    struct Row {
        const char *name;
        std::int32_t mode;
        Index knob;
        bool isLink;
        bool allowed;
    };
    // The text's base is 10, so 24 is its knob 14, and the box starts at 10 + 14 = 24, which makes
    // 26 its knob 2. Number 24 fits both members, and the earlier one, the text, answers.
    const Row rows[] = {
        {"the text's knob 14", kGroupEditFree, 24, true, true},
        {"the text's knob 13", kGroupEditRigid, 23, true, false},
        {"the text's knob 3", kGroupEditFree, 13, false, false},
        {"a knob of the box, which takes no links", kGroupEditFree, 26, false, false},
        {"Fixed hides the members' knobs", kGroupEditFixed, 24, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        group.setGroupEdit(row.mode);
        group.setGroupEditInEffect(row.mode);
        EXPECT_EQ(group.isLinkKnob(row.knob), row.isLink);
        EXPECT_EQ(group.textLinkAllowedToKnob(row.knob), row.allowed);
    }
}

TEST_F(GroupBounds, SelectedBoundsTakeInTextLinkedToAMember)
{
    ShownGroup shown;
    auto text = std::make_shared<LinkKnobText>();
    text->setHiddenBounds({0, 0, 40, 50});
    text->setHiddenBoundsValid(true);
    text->box = {300, 300, 10, 10};
    shown.add(text);
    // Taken before the link exists, as the base for the comparison below.
    const Rect plain = shown.group->selectedBounds();

    auto link = test::taggedGraphic<EndTextLink>("90000000");
    link->setHiddenBounds({-100, 0, 50, 5});
    link->setHiddenBoundsValid(true);
    link->setVisibleBounds({-100, 0, 50, 5});
    link->setVisibleBoundsValid(true);
    link->attach(0, shown.group, 1);
    // The link runs from the group at spot 0 to its own member at spot 1. The index 0 given here
    // is the one that comes back in the box request at the end.
    link->attach(1, text, 0);
    // The link is not a member of the group; the group learns of it through this registration. The
    // bounds must then be invalidated, or the answer worked out for the plain case could be given
    // again.
    shown.group->registerConnectionFromGraphic(link);
    shown.group->invalidateBounds();
    const Rect linked = shown.group->selectedBounds();
    // The path's drawn bounds and the target box at the end that is not the group.
    expectRectNear(linked, rectUnion(rectUnion(plain, {-100, 0, 50, 5}), {300, 300, 10, 10}));
    // The last request asks for the box without drawing it: working out the bounds must not paint
    // anything.
    EXPECT_EQ(text->boxRequests.back(), (std::pair<Index, bool>{0, false}));
}

} // namespace
} // namespace velloran
