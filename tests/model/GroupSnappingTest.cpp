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
    Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index, Point *a, Point *b) override
    {
        *a = box.origin;
        *b = {box.maxX(), box.maxY()};
    }

    Index lines = 1;
    int nearestAsked = 0;
    int intraTests = 0;
};

std::shared_ptr<SnappingBox> snappingBox(const Rect &box)
{
    return test::boxOfKind<SnappingBox>(box);
}

using GroupSnappingTest = InteractiveFixture;

TEST_F(GroupSnappingTest, TheDraggedMemberIsSkippedByStraightGuidesAndTheNearestPoint)
{
    auto dragged = snappingBox({0, 0, 10, 10});
    auto still = snappingBox({20, 0, 10, 10});
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphic(dragged);
    group->groupAddGraphic(still);

    // The dragged member's right edge (x 10) is nearer the reference than the other's left (x 20),
    // and its top-left corner nearer than the other's; only the other member is tested.
    CLVSnap horizontal(dragged.get(), {12, 50}, 10);
    hGuideTestOf(*group, horizontal);
    ASSERT_TRUE(horizontal.snapFound());
    EXPECT_EQ(*horizontal.snapPoint(), (Point{20, 10}));
    EXPECT_EQ(horizontal.snapKind(), 7) << "the bottom left corner";
    CLVSnap vertical(dragged.get(), {0, 12}, 10);
    vGuideTestOf(*group, vertical);
    ASSERT_TRUE(vertical.snapFound());
    EXPECT_EQ(*vertical.snapPoint(), (Point{20, 10}));
    // The slanted test asks the dragged member too, which runs its own internal test instead.
    CLVSnap slanted(dragged.get(), {0, 0}, 5);
    oGuideTestOf(*group, slanted);
    EXPECT_EQ(dragged->intraTests, 1);

    Point found{-1, -1};
    EXPECT_DOUBLE_EQ(group->bestDistanceFromPoint({0, 0}, &found, {-100, -100, 200, 200}, dragged.get()),
                     distanceBetweenPoints({0, 0}, {25, 5}));
    EXPECT_EQ(found, (Point{25, 5}));
    EXPECT_EQ(dragged->nearestAsked, 0);

    // Dragged itself, the group finds nothing for any guide.
    CLVSnap own(group.get(), {12, 12}, 10);
    hGuideTestOf(*group, own);
    vGuideTestOf(*group, own);
    oGuideTestOf(*group, own);
    EXPECT_FALSE(own.snapFound());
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
    // The pivot group's own outline gives its corner as a vertex (3), where the member's bounds
    // would give a top-left corner (4).
    CLVSnap snap(nullptr, {0.5, 50}, 1);
    hGuideTestOf(*pivot, snap);
    ASSERT_TRUE(snap.snapFound());
    EXPECT_EQ(snap.snapPoint()->x, 0);
    EXPECT_EQ(snap.snapKind(), 3);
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
