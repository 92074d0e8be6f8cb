// Reaching through a group: which member a click tickles and a drag moves, the group's hit and
// opacity tests, the member collections of the attribute palettes, connected graphics, and the
// flags, layer, tags and metrics that pass between a group and its members.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "attributes/CLVLock.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DecorationRoles.h"
#include "support/RoleAnswers.h"
#include "support/PathRoleDouble.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::GroupFixture;

// A member whose drawn bounds are its geometric bounds, with scripted answers.
class PickMember : public CLVGraphic, public ContentMetricsRole {
public:
    // The base class's answer is passed along as the fallback, so a member keeps the roles
    // CLVGraphic already gives it and adds ContentMetricsRole. Without this the group could not
    // find the area figures that the metrics test sums.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<ContentMetricsRole>(this, role, CLVGraphic::roleFor(role)); }
    // Storing the rectangle and marking it valid before returning means that both the caller and
    // later readers of the cached visible bounds see the hidden bounds. The tests can then reason
    // with one rectangle per member, with no line width or shadow added to it.
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(hiddenBounds());
        setVisibleBoundsValid(true);
        return hiddenBounds();
    }
    bool graphicIsOpaque() const override { return opaque; }
    // The point is ignored and the answer is whatever the test put in hit. The distance is logged
    // before the answer is given, so a miss leaves a trace too, and an empty askedDistances proves
    // that the group never consulted this member.
    bool graphicHitPoint(Point, double distance) override
    {
        askedDistances.push_back(distance);
        return hit;
    }
    // Content exists only for the area metric and only above zero. A member left at the default
    // area of 0 therefore reports none, which lets a test mix members with and without content in
    // one group.
    bool hasContent(std::int32_t metric) override { return metric == kContentMetricArea && area > 0; }
    double metricForContent(std::int32_t metric) override { return metric == kContentMetricArea ? area : 0; }
    std::int32_t primaryContentMetric() override { return kContentMetricNone; }
    bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *) override
    {
        return boundsReport(kind);
    }
    bool acceptsHatch() const override { return hatch; }

    bool opaque = false;
    bool hit = false;
    bool hatch = false;
    double area = 0;
    std::vector<double> askedDistances;
};

// Each call makes a separate graphic, so several members with equal bounds are still told apart by
// address and by index.
std::shared_ptr<PickMember> member(const Rect &bounds)
{
    return test::graphicWithBounds<PickMember>(bounds);
}

// Marking both rectangles valid keeps the given values in use instead of having them worked out
// from the members. A group can thus be given bounds its members would not produce: the drag test
// sets a width of 30 on a group whose second member reaches to 50.
void setDrawnBounds(CLVGraphic &graphic, const Rect &bounds)
{
    graphic.setHiddenBounds(bounds);
    graphic.setHiddenBoundsValid(true);
    graphic.setVisibleBounds(bounds);
    graphic.setVisibleBoundsValid(true);
}

// Only the move lock is set, and each graphic gets a lock object of its own, so locking one member
// does not touch its neighbours. Where the tests below speak of a locked member, they mean one
// locked against moving.
void lockAgainstMoving(CLVGraphic &graphic)
{
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setMoveLock(true);
    graphic.setCLVLock(lock);
}

// Path kinds as the decoration collections see them: the path class itself and a line, which
// derives from it.
class PickingBezier : public PickMember, public ArrowRole, public AnnotationRole {
public:
    // The path role is held in the member pathRole rather than inherited, so it has to be answered
    // by hand before the inherited roles are tried. Arrow and annotation roles come from the
    // object itself, and the rest falls through to PickMember.
    GraphicRole *roleFor(RoleId role) override
    {
        if (role == PathRole::kRoleId)
            return roleAs<PathRole>(&pathRole);
        return test::answerRoles<ArrowRole, AnnotationRole>(this, role, PickMember::roleFor(role));
    }
    // The function-local static is built on the first call and keeps one address for the whole
    // run. PickingLine points to it as its superclass, and graphicClass() hands out the same
    // object, so the class of a graphic can be compared by identity.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVBezierClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PickingBezier>,
                                                  .kindFacts = kindFacts(KindFact::FreePath)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool arrowIsOn() const override { return arrowOn; }
    bool annotationInUse() const override { return annotated; }

    bool arrowOn = false;
    bool annotated = false;
    test::PathRoleDouble pathRole;
};

// Inherits the arrow and annotation switches but reports a class of its own, with the path class
// as its superclass. That makes it a path by descent without being exactly the path class, the
// difference on which the arrow and annotation collections part ways.
class PickingLine : public PickingBezier {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVLine",
                                                  .superclass = &PickingBezier::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PickingLine>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A subgroup that can itself claim to take a hatch. The collection test uses it to show that such
// a group is listed as one graphic in its own right instead of being replaced by its members.
class HatchedSubGroup : public test::TestSubGroup {
public:
    bool acceptsHatch() const override { return hatch; }
    bool hatch = false;
};

// Keeps the order of the list, so comparing two results checks sequence as well as content. The
// pointers do not own anything: the graphics must be held elsewhere, by the test's locals or by
// the group, while the result is in use.
std::vector<const CLVGraphic *> memberPointers(const CLVGraphic::GraphicList &graphics)
{
    std::vector<const CLVGraphic *> result;
    for (const auto &graphic : graphics)
        result.push_back(graphic.get());
    return result;
}

class GroupPicking : public ::testing::Test {
protected:
    // The test framework calls this once, before the first test of the suite, so the kinds are
    // registered a single time and shared by the tests that follow.
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
};

// --- picking members -----------------------------------------------------------------------------------

TEST_F(GroupPicking, RepeatedClicksStepThroughUnlockedMembersUnderThePoint)
{
    // locked is the index of the member to lock, or kNotFound for none; tickled is the starting
    // index; clicks holds the index expected after each successive click. The state carries over
    // from click to click within a row, so the order of the entries matters.
    struct Row {
        const char *name;
        Index locked;
        Index tickled;
        std::vector<Index> clicks;
    };
    const Row rows[] = {
        {"none locked", kNotFound, 0, {1, 2, 0, 1}},
        {"a locked member is passed over", 1, 0, {2, 0, 2, 0}},
        {"a locked tickled member gives way to the first unlocked", 1, 1, {0, 2, 0}},
    };
    // The three members lie exactly on top of each other, so the point never decides between them,
    // only the stepping does. With member 1 locked and 0 tickled, the first click skips 1 and
    // lands on 2, the second wraps round to 0, and so on. When the locked member 1 is itself the
    // tickled one, the first click goes to 0, not on to 2.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGroup group;
        for (int i = 0; i < 3; ++i)
            group.groupAddGraphic(member({0, 0, 10, 10}));
        if (row.locked != kNotFound)
            lockAgainstMoving(*group.groupArray()[std::size_t(row.locked)]);
        group.setLastTickledMember(row.tickled);
        for (Index expected : row.clicks) {
            group.clickTickledWithMousePoint({5, 5});
            EXPECT_EQ(group.lastTickledMember(), expected);
        }
    }
}

TEST_F(GroupPicking, ClickOutsideTheTickledMemberTakesTheBackmostEvenWhenLocked)
{
    CLVGroup group;
    setDrawnBounds(group, {0, 0, 30, 10});
    const auto locked = member({0, 0, 10, 10});
    lockAgainstMoving(*locked);
    // Members 0 and 1 share the same square and member 2 stands apart from x = 20 to 30. With
    // member 2 tickled, a click at x = 5 falls outside it, so there is no stepping: the search
    // starts afresh from the back and stops at member 0 although it is locked.
    group.groupAddGraphics({locked, member({0, 0, 10, 10}), member({20, 0, 10, 10})});
    group.setLastTickledMember(2);

    group.clickTickledWithMousePoint({5, 5});
    EXPECT_EQ(group.lastTickledMember(), 0);
    // The tickled member is locked, so a drag moves the whole group.
    EXPECT_EQ(group.moveGraphicWithSelectionPoint({5, 5}, 0), &group);

    // No member under the point: nothing changes.
    group.clickTickledWithMousePoint({15, 5});
    EXPECT_EQ(group.lastTickledMember(), 0);
}

TEST_F(GroupPicking, ClickTickleInvalidatesTheGroupOnlyWhenAMemberIsChosen)
{
    CLVGroup group;
    group.groupAddGraphics({member({0, 0, 10, 10}), member({0, 0, 10, 10})});
    // The bounds must be valid before the first click, or the check that a miss leaves them valid
    // would prove nothing. The click at 50 hits neither member. The one at 5 steps from the
    // initial index 0 to 1 and drops the group's bounds.
    group.makeBoundsValid();
    group.clickTickledWithMousePoint({50, 50});
    EXPECT_TRUE(group.hiddenBoundsValid());
    group.clickTickledWithMousePoint({5, 5});
    EXPECT_FALSE(group.hiddenBoundsValid());
    EXPECT_EQ(group.lastTickledMember(), 1);
}

TEST_F(GroupPicking, DragMovesTheTickledMemberOnlyInAFreeGroup)
{
    struct Row {
        const char *name;
        std::int32_t mode;
        Point point;
        bool lockTickled;
        bool movesMember;
    };
    // The tickled member spans x = 20 to 50 while the group's drawn bounds end at 30. The point at
    // x = 45 is therefore inside the member yet outside the group, and expecting the group there
    // shows that the member's own rectangle is not enough. Each remaining row changes one
    // condition of the first: the lock, the point or the edit mode.
    const Row rows[] = {
        {"free, inside the tickled member", kGroupEditFree, {25, 5}, false, true},
        {"free, tickled member locked", kGroupEditFree, {25, 5}, true, false},
        {"free, beside the tickled member", kGroupEditFree, {5, 5}, false, false},
        {"free, outside the group", kGroupEditFree, {45, 5}, false, false},
        {"rigid, inside the tickled member", kGroupEditRigid, {25, 5}, false, false},
        {"solid, inside the tickled member", kGroupEditSolid, {25, 5}, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGroup group;
        setDrawnBounds(group, {0, 0, 30, 10});
        const auto tickled = member({20, 0, 30, 10});
        group.groupAddGraphics({member({0, 0, 10, 10}), tickled});
        group.setLastTickledMember(1);
        group.setGroupEdit(row.mode);
        if (row.lockTickled)
            lockAgainstMoving(*tickled);
        EXPECT_EQ(group.moveGraphicWithSelectionPoint(row.point, 0),
                  row.movesMember ? static_cast<CLVGraphic *>(tickled.get()) : &group);
    }

    // With no members the stored index 0 refers to nothing. Both calls must cope with that: the
    // click leaves the index at 0 and the drag falls back to the group.
    CLVGroup empty;
    empty.clickTickledWithMousePoint({0, 0});
    EXPECT_EQ(empty.lastTickledMember(), 0);
    EXPECT_EQ(empty.moveGraphicWithSelectionPoint({0, 0}, 0), &empty);
}

TEST_F(GroupPicking, MembersWithoutContainedTextLeaveOutTextInsideShapes)
{
    GroupFixture fixture;
    auto inside = std::make_shared<test::TestContainedText>();
    // The container tag is what marks this text as sitting inside a shape. The second text is left
    // without one and so counts as a member standing on its own, which has to stay in the result
    // after the fixture's own members.
    inside->containerTag = QStringLiteral("10000000");
    auto standing = std::make_shared<test::TestContainedText>();
    fixture.group->groupAddGraphics({inside, standing});
    EXPECT_EQ(memberPointers(fixture.group->groupArrayNoContainedObjects()),
              (std::vector<const CLVGraphic *>{fixture.path.get(), fixture.plain.get(), fixture.nested.get(), standing.get()}));
}

// --- hit tests and opacity -------------------------------------------------------------------------------

TEST_F(GroupPicking, SelectionHitTestGrowsTheRightBoundsByTheRightMargin)
{
    // Being static, the variable can be used by the lambda without a capture. It stays at the free
    // mode throughout, while the rows set the group's own mode, so the fixed and solid rows also
    // show that the group's mode decides and not the document's.
    static std::int32_t documentMode = kGroupEditFree;
    test::ShownDocument shown;
    shown.services.groupEditOfDocument = [](const CLVDocument &) { return documentMode; };
    shown.controller.halfHandleWidth = 4;
    shown.controller.hitDistance = 16;
    const auto group = shown.add(std::make_shared<CLVGroup>());
    setDrawnBounds(*group, {0, 0, 100, 100});
    group->setSelectedBounds({-10, -10, 120, 120});
    group->setSelectedBoundsValid(true);

    struct Row {
        const char *name;
        bool selected;
        std::int32_t mode;
        double x;
        bool hit;
    };
    // The drawn bounds end at x = 100 and the selected bounds, starting at -10 with a width of
    // 120, end at 110. Unselected, the margin is the hit distance: 100 + 16 = 116, so 115 hits and
    // 117 misses. Selected, it is the half handle width of 4: fixed and solid end at 104, free and
    // rigid at 114, which is why x = 113 hits in rigid mode but misses in solid.
    const Row rows[] = {
        {"unselected, within the hit distance", false, kGroupEditFixed, 115, true},
        {"unselected, beyond the hit distance", false, kGroupEditFixed, 117, false},
        {"fixed, within the border of the drawn bounds", true, kGroupEditFixed, 103, true},
        {"fixed, beyond it", true, kGroupEditFixed, 105, false},
        {"free, within the border of the selected bounds", true, kGroupEditFree, 113, true},
        {"free, beyond it", true, kGroupEditFree, 115, false},
        {"rigid uses the selected bounds", true, kGroupEditRigid, 113, true},
        {"solid uses the drawn bounds", true, kGroupEditSolid, 113, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        group->assignGroupEdit(row.mode);
        // Both rectangles are set again for each row, after the mode is assigned, so that neither
        // the mode change nor an earlier row can influence which bounds the hit test finds.
        setDrawnBounds(*group, {0, 0, 100, 100});
        group->setSelectedBounds({-10, -10, 120, 120});
        group->setSelectedBoundsValid(true);
        // The qualified name calls the base class version directly, without virtual dispatch, so
        // the selected state is set on this graphic alone and not by way of the group's own
        // handling of its members.
        group->CLVGraphic::setSelected(row.selected);
        EXPECT_EQ(group->graphicIsUnderPoint({row.x, 50}), row.hit);
    }
}

TEST_F(GroupPicking, PreciseHitAsksOnlyMembersNearThePoint)
{
    CLVGroup group;
    const auto far = member({100, 100, 10, 10});
    far->hit = true;
    const auto nearMiss = member({0, 0, 10, 10});
    const auto nearHit = member({0, 0, 10, 10});
    nearHit->hit = true;
    // The member that answers no comes before the one that answers yes, and its log must hold
    // exactly one entry. This shows that a miss does not end the walk and that the distance
    // reaches the members unchanged.
    group.groupAddGraphics({far, nearMiss, nearHit});

    // The near members end at x = 10, which a distance of 3 extends to 13. A point at 12 is inside
    // that and the members are asked; at 14 they are passed over, and the result is false even
    // though nearHit would have said yes.
    EXPECT_TRUE(group.graphicHitPoint({12, 5}, 3));
    EXPECT_TRUE(far->askedDistances.empty());
    EXPECT_EQ(nearMiss->askedDistances, std::vector<double>{3});
    EXPECT_FALSE(group.graphicHitPoint({14, 5}, 3));

    // A selected group is hit anywhere; an unselected empty one nowhere.
    group.CLVGraphic::setSelected(true);
    EXPECT_TRUE(group.graphicHitPoint({1000, 1000}, 0));
    CLVGroup empty;
    EXPECT_FALSE(empty.graphicHitPoint({0, 0}, 100));
}

TEST_F(GroupPicking, OpacityComesFromTheMembers)
{
    CLVGroup group;
    EXPECT_FALSE(group.graphicIsOpaque());
    EXPECT_FALSE(group.graphicIsOpaqueAndContainsPoint({5, 5}));

    const auto opaqueElsewhere = member({50, 50, 10, 10});
    opaqueElsewhere->opaque = true;
    const auto clearHere = member({0, 0, 10, 10});
    // One member is opaque but lies elsewhere, the other contains the point but is clear. The
    // group as a whole counts as opaque through the first, yet it must not claim to cover the
    // point until the second becomes opaque too.
    group.groupAddGraphics({opaqueElsewhere, clearHere});
    EXPECT_TRUE(group.graphicIsOpaque());
    // Opaque and containing must hold for one and the same member.
    EXPECT_FALSE(group.graphicIsOpaqueAndContainsPoint({5, 5}));
    clearHere->opaque = true;
    EXPECT_TRUE(group.graphicIsOpaqueAndContainsPoint({5, 5}));
}

// --- member collections -------------------------------------------------------------------------------

TEST_F(GroupPicking, AttributeCollectionsExpandOnlyPlainGroups)
{
    CLVGroup group;
    const auto hatched = member({0, 0, 1, 1});
    hatched->hatch = true;
    const auto plain = member({0, 0, 1, 1});
    auto nested = std::make_shared<CLVGroup>();
    const auto nestedHatched = member({0, 0, 1, 1});
    nestedHatched->hatch = true;
    const auto nestedPlain = member({0, 0, 1, 1});
    nested->groupAddGraphics({nestedPlain, nestedHatched});
    auto subGroup = std::make_shared<HatchedSubGroup>();
    // This plain group is buried inside a subgroup. If the collections walked into subgroups, its
    // member would turn up in the results, so its absence is what the expected lists below prove.
    auto insideSubGroup = std::make_shared<CLVGroup>();
    insideSubGroup->groupAddGraphic(member({0, 0, 1, 1}));
    subGroup->groupAddGraphic(insideSubGroup);
    group.groupAddGraphics({hatched, nested, plain, subGroup});

    // Members of the nested plain group take its place in the sequence, between the graphics
    // before and after it, and the nested group itself does not appear. The subgroup stands as a
    // single entry at the end.
    const std::vector<const CLVGraphic *> everyOne{hatched.get(), nestedPlain.get(), nestedHatched.get(), plain.get(),
                                                   subGroup.get()};
    EXPECT_EQ(memberPointers(group.expandedGraphicStyleGraphics()), everyOne);
    EXPECT_EQ(memberPointers(group.expandedWallSpecGraphics()), everyOne);
    EXPECT_EQ(memberPointers(group.expandedGraphicHatchGraphics()),
              (std::vector<const CLVGraphic *>{hatched.get(), nestedHatched.get()}));
    subGroup->hatch = true;
    EXPECT_EQ(memberPointers(group.expandedGraphicHatchGraphics()),
              (std::vector<const CLVGraphic *>{hatched.get(), nestedHatched.get(), subGroup.get()}));

    CLVGroup empty;
    EXPECT_TRUE(empty.expandedGraphicStyleGraphics().empty());
}

TEST_F(GroupPicking, ArrowsAreCollectedFromExactPathsAndAnnotationsFromAnyKind)
{
    auto arrowPath = std::make_shared<PickingBezier>();
    arrowPath->arrowOn = true;
    auto plainPath = std::make_shared<PickingBezier>();
    plainPath->annotated = true;
    auto arrowLine = std::make_shared<PickingLine>();
    arrowLine->arrowOn = true;
    arrowLine->annotated = true;
    auto nestedArrowPath = std::make_shared<PickingBezier>();
    nestedArrowPath->arrowOn = true;
    auto nested = std::make_shared<CLVGroup>();
    nested->groupAddGraphic(nestedArrowPath);
    CLVGroup group;
    // The line has its arrow on and is annotated, so its own state would admit it to both
    // collections. It is missing from the arrows purely because its class is not the path class
    // itself, while the nested path shows that plain groups are still opened.
    group.groupAddGraphics({arrowPath, plainPath, arrowLine, nested, member({0, 0, 1, 1})});

    EXPECT_EQ(memberPointers(group.expandedArrowGraphics()),
              (std::vector<const CLVGraphic *>{arrowPath.get(), nestedArrowPath.get()}));
    EXPECT_EQ(memberPointers(group.expandedAnnotationGraphics()),
              (std::vector<const CLVGraphic *>{plainPath.get(), arrowLine.get()}));
}

TEST_F(GroupPicking, PathsInARectangleAreFoundThroughEveryGroupKind)
{
    // Its left edge lies at x = 10, exactly where the search rectangle ends, so the two share an
    // edge and no area. Such contact counts as being in the rectangle.
    const auto touching = test::graphicWithBounds<PickingBezier>({10, 0, 5, 5});
    const auto line = test::graphicWithBounds<PickingLine>({2, 2, 2, 2});
    const auto away = test::graphicWithBounds<PickingBezier>({50, 50, 5, 5});
    const auto notAPath = member({2, 2, 2, 2});
    auto subGroup = std::make_shared<test::TestSubGroup>();
    const auto inSubGroup = test::graphicWithBounds<PickingBezier>({3, 3, 1, 1});
    subGroup->groupAddGraphic(inSubGroup);
    // The subgroup's own bounds are set to overlap the search rectangle, because a group is tested
    // by its bounds before its members are looked at. Unlike the attribute collections, this
    // search does enter a subgroup.
    setDrawnBounds(*subGroup, {3, 3, 1, 1});
    // A group lying beyond the rectangle is not searched, whatever its members' bounds say.
    auto awayGroup = std::make_shared<CLVGroup>();
    awayGroup->groupAddGraphic(test::graphicWithBounds<PickingBezier>({1, 1, 1, 1}));
    setDrawnBounds(*awayGroup, {60, 60, 5, 5});
    CLVGroup group;
    group.groupAddGraphics({touching, line, away, notAPath, subGroup, awayGroup});

    CLVGraphic::GraphicList found;
    group.expandedBezierGraphics(found, {0, 0, 10, 10});
    EXPECT_EQ(memberPointers(found), (std::vector<const CLVGraphic *>{touching.get(), line.get(), inSubGroup.get()}));
}

TEST_F(GroupPicking, AllAndGradientCollectionsForwardThroughAnyGroup)
{
    GroupFixture fixture;
    // A path that refuses attributes still belongs in the full list but must not be among the
    // gradient graphics. The nested path appears in both, which shows that each call is passed on
    // to the inner group.
    fixture.path->acceptsAttributes = false;
    CLVGraphic::GraphicList all;
    fixture.group->expandedAllGraphics(all);
    EXPECT_EQ(memberPointers(all),
              (std::vector<const CLVGraphic *>{fixture.path.get(), fixture.plain.get(), fixture.nestedPath.get()}));
    CLVGraphic::GraphicList gradients;
    fixture.group->expandedAllGradientFillGraphics(gradients);
    EXPECT_EQ(memberPointers(gradients), std::vector<const CLVGraphic *>{fixture.nestedPath.get()});
    CLVGraphic::GraphicList active;
    fixture.group->expandedActiveGradientFillGraphics(active);
    EXPECT_TRUE(active.empty());
}

TEST_F(GroupPicking, ConnectedGraphicsListEachGraphicOnce)
{
    GroupFixture fixture;
    EXPECT_TRUE(fixture.group->connectedGraphics().empty());
    auto shared = test::taggedGraphic<test::TestConnector>("C1000000");
    auto memberOnly = test::taggedGraphic<test::TestConnector>("C2000000");
    auto nestedOnly = test::taggedGraphic<test::TestConnector>("C3000000");
    // One connector is attached both to the group and to a member, so it is met twice but may be
    // listed once. The group's own connection comes first and the one from the nested group last,
    // leaving the member's connector in between.
    fixture.group->registerConnectionFromGraphic(shared);
    fixture.path->registerConnectionFromGraphic(shared);
    fixture.path->registerConnectionFromGraphic(memberOnly);
    fixture.nestedPath->registerConnectionFromGraphic(nestedOnly);
    const std::vector<const CLVGraphic *> connected = memberPointers(fixture.group->connectedGraphics());
    ASSERT_EQ(connected.size(), 3u);
    EXPECT_EQ(connected.front(), shared.get());
    EXPECT_EQ(std::count(connected.begin(), connected.end(), memberOnly.get()), 1);
    EXPECT_EQ(connected.back(), nestedOnly.get());
}

// --- propagation to the members ----------------------------------------------------------------------------

TEST_F(GroupPicking, SelectionReachesEveryMemberButTextLinkPaths)
{
    GroupFixture fixture;
    auto link = std::make_shared<test::TestTextLinkPath>();
    fixture.group->groupAddGraphic(link);
    CLVGraphic &asGraphic = *fixture.group;
    asGraphic.setSelected(true);
    EXPECT_TRUE(fixture.group->selected());
    EXPECT_TRUE(fixture.path->selected());
    EXPECT_TRUE(fixture.nestedPath->selected());
    EXPECT_FALSE(link->selected());
    asGraphic.setSelected(false);
    EXPECT_FALSE(fixture.nestedPath->selected());
}

TEST_F(GroupPicking, MatchingMarksEveryGroupAboveAMatchedGraphic)
{
    {
        GroupFixture fixture;
        fixture.nestedPath->setMatched(true);
        // Only the innermost path is matched beforehand. The mark travels upwards, so both groups
        // become matched, while the nested flag goes to the matched graphic itself and not to the
        // group that holds it.
        fixture.group->markMatchGraphics();
        EXPECT_TRUE(fixture.group->matched());
        EXPECT_TRUE(fixture.nested->matched());
        EXPECT_TRUE(fixture.nestedPath->matchedGroupNested());
        EXPECT_FALSE(fixture.nested->matchedGroupNested());
    }
    {
        GroupFixture fixture;
        fixture.group->markMatchGraphics();
        EXPECT_FALSE(fixture.group->matched());
    }
    {
        // A group already matched is not walked again.
        GroupFixture fixture;
        fixture.group->setMatched(true);
        fixture.path->setMatched(true);
        fixture.group->markMatchGraphics();
        EXPECT_FALSE(fixture.path->matchedGroupNested());
    }
}

TEST_F(GroupPicking, LayerAndTagsComeFromTheMembers)
{
    GroupFixture fixture;
    CLVLayer layer;
    CLVGraphic &asGraphic = *fixture.group;
    asGraphic.setGraphicLayer(&layer);
    EXPECT_EQ(fixture.nestedPath->graphicLayer(), &layer);
    EXPECT_EQ(fixture.group->graphicLayer(), &layer);

    std::vector<QString> tags;
    fixture.group->loadGraphicTags(tags);
    EXPECT_EQ(tags, (std::vector<QString>{QStringLiteral("10000000"), QStringLiteral("20000000"), QStringLiteral("50000000")}));
}

TEST_F(GroupPicking, ContentMetricsComeFromTheMembers)
{
    CLVGroup group;
    EXPECT_FALSE(group.hasContent(kContentMetricArea));
    EXPECT_EQ(group.primaryContentMetric(), kContentMetricNone);
    const auto small = member({0, 0, 1, 1});
    small->area = 2;
    const auto large = member({0, 0, 1, 1});
    large->area = 5;
    // The first member has no area, so the answer that there is content must come from a later
    // one. The group adds up its members: 0 + 2 + 5 = 7.
    group.groupAddGraphics({member({0, 0, 1, 1}), small, large});
    EXPECT_TRUE(group.hasContent(kContentMetricArea));
    EXPECT_FALSE(group.hasContent(kContentMetricLength));
    EXPECT_DOUBLE_EQ(group.metricForContent(kContentMetricArea), 7);
}

} // namespace
} // namespace velloran
