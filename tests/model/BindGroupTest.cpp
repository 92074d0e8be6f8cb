// The bind group: knob drags and transforms move the members' centres and never their size,
// except rotations, which turn them.
#include "BezierTestSupport.h"
#include "GroupTestFixture.h"

#include "foundation/CLVAffineTrans.h"
#include "model/group/CLVBindGroup.h"
#include "platform/EventTracking.h"
#include "support/ThemedDocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The box reaches 10 to each side of the centre, which gives the 20 by 20 size that the size
// checks expect.
std::shared_ptr<test::TestBoxGraphic> circleAt(Point centre)
{
    auto circle = test::TestBoxGraphic::make({centre.x - 10, centre.y - 10, 20, 20});
    circle->oval = true;
    return circle;
}

std::shared_ptr<CLVBindGroup> bindOf(const std::vector<Point> &centres)
{
    auto group = std::make_shared<CLVBindGroup>();
    for (const Point centre : centres)
        group->groupAddGraphic(circleAt(centre));
    return group;
}

// Rounds to thousandths so that whole lists can be compared exactly despite small errors from
// scaling. The order is that of the group's own array.
std::vector<Point> memberCentres(CLVGroup &group)
{
    std::vector<Point> centres;
    for (const auto &member : group.groupArray()) {
        const Point c = member->nativeCenterGraphic();
        centres.push_back({std::round(c.x * 1000) / 1000, std::round(c.y * 1000) / 1000});
    }
    return centres;
}

void expectSizesKept(CLVGroup &group, Size size)
{
    for (const auto &member : group.groupArray()) {
        EXPECT_NEAR(member->hiddenBounds().width(), size.width, 1e-9);
        EXPECT_NEAR(member->hiddenBounds().height(), size.height, 1e-9);
    }
}

TEST(BindGroup, knobFiveSpreadsTheCentresFromTheLeftOrAboutTheMiddleWithOption)
{
    struct Row {
        const char *name;
        std::uint64_t flags;
        std::vector<Point> centres;
        double knobMove;
    };
    // The centres span 100 and the drag adds 50, a factor of 1.5 in both rows. Holding the left
    // centre sends 50 to 75 and 100 to 150. Holding the middle splits the growth, so the right
    // side moves by 25 and the vector reports 25.
    const Row rows[] = {
        {"no modifier: the left centre holds", 0, {{0, 0}, {75, 0}, {150, 0}}, 50},
        {"Option: the middle holds", kOptionKeyModifierFlag, {{-25, 0}, {50, 0}, {125, 0}}, 25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto group = bindOf({{0, 0}, {50, 0}, {100, 0}});
        Point vector{50, 0};
        EXPECT_EQ(group->groupResizeByMovingKnob(5, vector, row.flags), 5);
        EXPECT_EQ(memberCentres(*group), row.centres);
        EXPECT_NEAR(vector.x, row.knobMove, 1e-9);
        EXPECT_NEAR(vector.y, 0, 1e-9);
        expectSizesKept(*group, {20, 20});
    }
}

TEST(BindGroup, centresOnOneVerticalLineTakeOnlyHeightChanges)
{
    // The centres have no width, so there is no horizontal span to scale. A sideways drag is
    // refused and its vector set to zero.
    auto group = bindOf({{0, 0}, {0, 50}, {0, 100}});
    Point sideways{40, 0};
    group->groupResizeByMovingKnob(5, sideways, 0);
    EXPECT_EQ(sideways, kZeroPoint);
    EXPECT_EQ(memberCentres(*group), (std::vector<Point>{{0, 0}, {0, 50}, {0, 100}}));

    // The height grows from 100 to 150, which takes 50 to 75. The 30 points sideways are dropped
    // from the vector while the vertical part still applies.
    Point corner{30, 50};
    group->groupResizeByMovingKnob(8, corner, 0);
    EXPECT_EQ(memberCentres(*group), (std::vector<Point>{{0, 0}, {0, 75}, {0, 150}}));
    EXPECT_NEAR(corner.x, 0, 1e-9);
}

TEST(BindGroup, centresComeNoCloserThanFourHalfHandleWidths)
{
    test::BezierTestWindow window; // half handle width 4: the least size is 16
    auto group = bindOf({{0, 0}, {50, 0}, {100, 0}});
    // Naming the base class bypasses virtual dispatch, so just the base version of the call runs
    // on the group.
    group->CLVGraphic::copyControllerTriad(&window.controller, nullptr);
    // Would leave a span of 10, under the least size of 16. The drag is refused whole rather than
    // stopped at 16, so the centres and the zeroed vector show no partial move.
    Point shrink{-90, 0};
    group->groupResizeByMovingKnob(5, shrink, 0);
    EXPECT_EQ(shrink, kZeroPoint);
    EXPECT_EQ(memberCentres(*group), (std::vector<Point>{{0, 0}, {50, 0}, {100, 0}}));

    // Leaves a span of 20, which is allowed; the factor 0.2 takes 50 to 10 and 100 to 20.
    Point enough{-80, 0};
    group->groupResizeByMovingKnob(5, enough, 0);
    EXPECT_EQ(memberCentres(*group), (std::vector<Point>{{0, 0}, {10, 0}, {20, 0}}));

    // Wider than 0.05 but narrower than the least size: a height-only drag is refused too.
    auto narrow = bindOf({{0, 0}, {10, 100}});
    narrow->CLVGraphic::copyControllerTriad(&window.controller, nullptr);
    Point down{0, 20};
    narrow->groupResizeByMovingKnob(7, down, 0);
    EXPECT_EQ(down, kZeroPoint);
    // Brings the width from 10 to 20, past the least size, so the same 20 points of height that
    // were refused above are now accepted.
    Point widen{10, 20};
    narrow->groupResizeByMovingKnob(8, widen, 0);
    EXPECT_EQ(memberCentres(*narrow), (std::vector<Point>{{0, 0}, {20, 120}}));
}

TEST(BindGroup, rotationTurnsTheMembersAndScalingMovesOnlyTheirCentres)
{
    auto group = std::make_shared<CLVBindGroup>();
    auto bar = test::TestBoxGraphic::make({-20, -5, 40, 10});
    auto other = circleAt({100, 0});
    group->groupAddGraphics({bar, other});

    // Doubling sends the centre at 100 to 200, yet the bar stays 40 wide.
    CLVAffineTrans scale(AffineTransform::scaling(2, 2));
    group->transformGraphicAndGradientFill(scale);
    EXPECT_EQ(memberCentres(*group), (std::vector<Point>{{0, 0}, {200, 0}}));
    EXPECT_NEAR(bar->hiddenBounds().width(), 40, 1e-9);

    CLVAffineTrans turn(AffineTransform::rotationDegrees(90));
    // Marks the transform as a rotation before it is applied. The bar then turns in place of
    // merely moving, and its 40 by 10 bounds become 10 by 40.
    turn.setPureRotation(true);
    group->transformGraphicAndGradientFill(turn);
    EXPECT_NEAR(bar->hiddenBounds().width(), 10, 1e-6);
    EXPECT_NEAR(bar->hiddenBounds().height(), 40, 1e-6);
}

TEST(BindGroup, handleColourIsTheBindIndicator)
{
    test::ThemedDocument drawing;
    drawing.theme.colors[kThemeBindGroupIndicatorColor] = {0.1, 0.2, 0.3, 1};
    // Declared after the themed document it points to, so it is destroyed first.
    CLVBindGroup group;
    group.setGraphicDocument(&drawing.document);
    EXPECT_EQ(group.graphicHandleColor(), (GraphicsColor{0.1, 0.2, 0.3, 1}));
    EXPECT_FALSE(CLVBindGroup().requiresCacheResize());
}

} // namespace
} // namespace velloran
