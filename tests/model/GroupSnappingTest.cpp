// A group as the snapping engine sees it (which members the guide tests and the nearest-point
// search skip, cloaking, counting of points and lines) through a recording snap request, and the
// cached resize of a group: the complexity count and the uniform resize along the diagonal.
#include "InteractiveTestFixture.h"

#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVSnap.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SnappingRole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velloran {
namespace {

using test::InteractiveFixture;
using test::TestBoxGraphic;

// A snap request that records every graphic the engine's guideline test was run on.
class RecordingSnap : public CLVSnap {
public:
    using CLVSnap::CLVSnap;
    struct Visit {
        const CLVGraphic *graphic;
        CLVGraphic::GuideTestKind kind;
    };
    std::vector<Visit> visits;
};

void recordGuideTest(CLVGraphic &graphic, CLVSnap &snap, CLVGraphic::GuideTestKind kind)
{
    if (auto *recording = dynamic_cast<RecordingSnap *>(&snap))
        recording->visits.push_back({&graphic, kind});
}

// A box with snapping points, lines and a nearest point of its own, and an internal test that
// counts.
class SnappingBox : public TestBoxGraphic, public SnappingRole, public SnapPointsRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::Snapping:
            return roleAs<SnappingRole>(this);
        case RoleId::SnapPoints:
            return roleAs<SnapPointsRole>(this);
        default:
            return TestBoxGraphic::roleFor(id);
        }
    }
    void hGuideIntraTest(CLVSnap &) override {}
    void vGuideIntraTest(CLVSnap &) override {}
    Index nSnappingPoints() const override { return 2; }
    Point snappingPointAtIndex(Index index) const override { return {box.minX() + double(index), box.minY()}; }
    Index nSnappingLines() const override { return lines; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override
    {
        *a = {box.minX(), double(index)};
        *b = {box.maxX(), double(index)};
    }
    std::optional<BezierPath> bezPathForSnapping() const override { return BezierPath::withRect(box); }
    double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *) override
    {
        ++nearestAsked;
        *pointFound = box.center();
        return distanceBetweenPoints(p, box.center());
    }
    void oGuideIntraTest(CLVSnap &) override { ++intraTests; }

    Index lines = 1;
    int nearestAsked = 0;
    int intraTests = 0;
};

std::shared_ptr<SnappingBox> snappingBox(const Rect &box)
{
    return test::boxOfKind<SnappingBox>(box);
}

class GroupSnappingTest : public InteractiveFixture {
protected:
    void SetUp() override
    {
        InteractiveFixture::SetUp();
        CLVGraphic::setGuideTestFunction(recordGuideTest);
    }
    void TearDown() override { CLVGraphic::setGuideTestFunction(nullptr); }

    static bool visited(const RecordingSnap &snap, const CLVGraphic *graphic, CLVGraphic::GuideTestKind kind)
    {
        for (const RecordingSnap::Visit &visit : snap.visits) {
            if (visit.graphic == graphic && visit.kind == kind)
                return true;
        }
        return false;
    }
};

TEST_F(GroupSnappingTest, TheDraggedMemberIsSkippedByStraightGuidesAndTheNearestPoint)
{
    auto dragged = snappingBox({0, 0, 10, 10});
    auto still = snappingBox({20, 0, 10, 10});
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphic(dragged);
    group->groupAddGraphic(still);

    RecordingSnap snap(dragged.get(), {0, 0}, 5);
    hGuideTestOf(*group, snap);
    vGuideTestOf(*group, snap);
    oGuideTestOf(*group, snap);
    using Kind = CLVGraphic::GuideTestKind;
    EXPECT_FALSE(visited(snap, dragged.get(), Kind::Horizontal));
    EXPECT_FALSE(visited(snap, dragged.get(), Kind::Vertical));
    EXPECT_TRUE(visited(snap, still.get(), Kind::Horizontal));
    EXPECT_TRUE(visited(snap, still.get(), Kind::Vertical));
    // Other guides ask the dragged member too, which runs its own internal test instead.
    EXPECT_TRUE(visited(snap, still.get(), Kind::Other));
    EXPECT_FALSE(visited(snap, dragged.get(), Kind::Other));
    EXPECT_EQ(dragged->intraTests, 1);

    Point found{-1, -1};
    EXPECT_DOUBLE_EQ(group->bestDistanceFromPoint({0, 0}, &found, {-100, -100, 200, 200}, dragged.get()),
                     distanceBetweenPoints({0, 0}, {25, 5}));
    EXPECT_EQ(found, (Point{25, 5}));
    EXPECT_EQ(dragged->nearestAsked, 0);

    // Dragged itself, the group finds nothing for any guide.
    RecordingSnap own(group.get(), {0, 0}, 5);
    hGuideTestOf(*group, own);
    vGuideTestOf(*group, own);
    oGuideTestOf(*group, own);
    EXPECT_TRUE(own.visits.empty());
    Point untouched{-1, -1};
    EXPECT_EQ(group->bestDistanceFromPoint({0, 0}, &untouched, {-100, -100, 200, 200}, group.get()),
              kNoCandidateDistance);
    EXPECT_EQ(untouched, (Point{-1, -1}));
}

TEST_F(GroupSnappingTest, CloakedMembersGiveNoPointsButTheirLinesCount)
{
    auto cloaked = snappingBox({0, 0, 10, 10});
    cloaked->setCloakVertices(true);
    cloaked->lines = 2;
    auto open = snappingBox({20, 0, 10, 10});
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphic(cloaked);
    group->groupAddGraphic(open);

    SnapPointsRole *points = group->role<SnapPointsRole>();
    ASSERT_EQ(points, &group->snapping()) << "the group answers its members' snapping";
    EXPECT_EQ(points->nSnappingPoints(), 2);
    EXPECT_EQ(points->snappingPointAtIndex(1), (Point{21, 0}));
    EXPECT_EQ(points->snappingPointAtIndex(2), kZeroPoint);
    ASSERT_TRUE(points->bezPathForSnapping());
    EXPECT_EQ(points->bezPathForSnapping()->bounds(), (Rect{20, 0, 10, 10}));

    EXPECT_EQ(points->nSnappingLines(), 3);
    Point a{-7, -7};
    Point b{-7, -7};
    points->snappingLineAtIndex(2, &a, &b);
    EXPECT_EQ(a, (Point{20, 0}));
    EXPECT_EQ(b, (Point{30, 0}));
    points->snappingLineAtIndex(1, &a, &b);
    EXPECT_EQ(a, (Point{0, 1}));
    // Past the end the outputs are left alone.
    points->snappingLineAtIndex(3, &a, &b);
    EXPECT_EQ(a, (Point{0, 1}));

    // The nearest-point search reads the member's own cloak only.
    Point found;
    EXPECT_DOUBLE_EQ(group->bestDistanceFromPoint({5, 5}, &found, {-100, -100, 200, 200}, nullptr),
                     distanceBetweenPoints({5, 5}, {25, 5}));
    EXPECT_EQ(cloaked->nearestAsked, 0);
}

// A crop snaps like any group but offers no snapping path; a pivot group runs the root test on
// itself rather than on its members.
TEST_F(GroupSnappingTest, CropsAndPivotGroupsAnswerTheirOwnSnapping)
{
    auto crop = std::make_shared<CLVCrop>();
    crop->groupAddGraphic(snappingBox({0, 0, 10, 10}));
    const SnapPointsRole *cropPoints = crop->role<SnapPointsRole>();
    ASSERT_NE(cropPoints, nullptr);
    EXPECT_NE(cropPoints, &crop->snapping());
    EXPECT_FALSE(bezPathForSnapping(*crop).has_value());
    EXPECT_EQ(cropPoints->nSnappingPoints(), 2);
    EXPECT_TRUE(acceptsSnap(*crop));
    EXPECT_EQ(crop->role<GuideTestRole>(), &crop->snapping());

    auto member = snappingBox({0, 0, 10, 10});
    auto pivot = std::make_shared<CLVPivotInteractive>();
    pivot->groupAddGraphic(member);
    RecordingSnap snap(nullptr, {0, 0}, 5);
    hGuideTestOf(*pivot, snap);
    using Kind = CLVGraphic::GuideTestKind;
    EXPECT_TRUE(visited(snap, pivot.get(), Kind::Horizontal));
    EXPECT_FALSE(visited(snap, member.get(), Kind::Horizontal));
    EXPECT_EQ(guidelinePointCount(*pivot), pivot->guidelinePoints());
    EXPECT_EQ(snappingBoundsOf(*pivot), (Rect{0, 0, 10, 10}));
}

// --- cached resize --------------------------------------------------------------------------------

class GroupCachedResizeTest : public InteractiveFixture {
protected:
    // A 100 x 50 group that takes only uniform scaling, with a snapshot taken.
    std::shared_ptr<CLVUniformScaleInteractive> cachedGroup(const Rect &box = {0, 0, 100, 50}, bool centreLock = false)
    {
        member = TestBoxGraphic::make(box);
        auto group = wrap<CLVUniformScaleInteractive>(member, false);
        if (centreLock) {
            CLVMutableLock lock;
            lock.setCenterLock(true);
            group->setCLVLock(std::make_shared<const CLVLock>(static_cast<const CLVLock &>(lock)));
        }
        (void)group->hiddenBounds();
        (void)group->visibleBounds();
        group->setHiddenCacheBounds(group->hiddenBounds());
        group->setVisibleCacheBounds(group->visibleBounds());
        group->setSelectedCacheBounds(group->visibleBounds());
        QImage snapshot(20, 10, QImage::Format_ARGB32_Premultiplied);
        snapshot.fill(Qt::red);
        group->setGraphicCacheImage(snapshot);
        return group;
    }

    std::shared_ptr<TestBoxGraphic> member;
};

TEST_F(GroupCachedResizeTest, UniformResizeAlongTheDiagonal)
{
    const double length = std::sqrt(125.0);
    struct Case {
        const char *name;
        Index knob;
        Point vector;
        bool centreLock;
        Rect expected;
        Point moved;
    };
    const Case cases[] = {
        {"knob 8 along the diagonal", kBottomRightKnob, {10, 5}, false, {0, 0, 100 + length, 50 + length / 2},
         {length, length / 2}},
        {"centre lock", kBottomRightKnob, {10, 5}, true,
         {-length, -length / 2, 100 + 2 * length, 50 + length}, {length, length / 2}},
        {"across the diagonal", kBottomRightKnob, {5, -10}, false, {0, 0, 100, 50}, {0, 0}},
        {"knob 1 shrinking", kTopLeftKnob, {10, 5}, false, {length, length / 2, 100 - length, 50 - length / 2},
         {length, length / 2}},
        {"below five", kTopLeftKnob, {90, 45}, false, {0, 0, 100, 50}, {0, 0}},
        {"another knob", kTopCenterKnob, {0, 5}, false, {0, 0, 100, 50}, {0, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto group = cachedGroup({0, 0, 100, 50}, c.centreLock);
        Point vector = c.vector;
        EXPECT_EQ(group->cacheResizeByMovingKnob(c.knob, vector, 0), c.knob);
        test::expectRectNear(group->storedHiddenBounds(), c.expected, 1e-9);
        EXPECT_NEAR(vector.x, c.moved.x, 1e-9);
        EXPECT_NEAR(vector.y, c.moved.y, 1e-9);
        // The members are never touched during the drag.
        EXPECT_EQ(member->box, (Rect{0, 0, 100, 50}));
        EXPECT_TRUE(member->transforms.empty());
    }

    // A group 4 points wide takes the ordinary resize, which scales the members.
    auto thin = cachedGroup({0, 0, 4, 50});
    Point vector{0, 10};
    thin->cacheResizeByMovingKnob(kBottomRightKnob, vector, 0);
    EXPECT_FALSE(member->transforms.empty());
}

TEST_F(GroupCachedResizeTest, ComplexityCountReachesSixteen)
{
    auto group = std::make_shared<CLVGroup>();
    for (int i = 0; i < 14; ++i)
        group->groupAddGraphic(TestBoxGraphic::make({double(i), 0, 1, 1}));
    // The group's own 1 and fourteen members of 1.
    EXPECT_FALSE(group->requiresCacheResize());
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    group->setGraphicShadow(std::make_shared<const CLVShadow>(static_cast<const CLVShadow &>(shadow)));
    EXPECT_TRUE(group->requiresCacheResize());

    // A free-transform group is always resized live.
    auto free = std::make_shared<CLVFreeTransformInteractive>();
    for (int i = 0; i < 20; ++i)
        free->groupAddGraphic(TestBoxGraphic::make({double(i), 0, 1, 1}));
    EXPECT_FALSE(free->requiresCacheResize());
}

} // namespace
} // namespace velloran
