// The free-transform group's handles and drags: hit rectangles only once drawn, the rotate drag
// with and without Shift, the skew drag, the scale drag and its mirror, drags along an axis of no
// size, and the handles checked by their pixels.
#include "InteractiveTestFixture.h"

#include "platform/GraphicsContext.h"
#include "support/FakeUserInterfaceTheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

using test::InteractiveFixture;
using test::outlinePointOf;
using test::TestBoxGraphic;

constexpr std::uint64_t kShift = CLVGraphic::kShiftModifierFlag;
constexpr GraphicsColor kHandleGreen{0, 1, 0, 1};

// The drag that takes a point round the centre by the angle.
Point dragTurning(Point point, Point centre, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const Point d = point - centre;
    return Point{centre.x + c * d.x - s * d.y, centre.y + s * d.x + c * d.y} - point;
}

class FreeTransformHandlesTest : public InteractiveFixture {
protected:
    void SetUp() override
    {
        InteractiveFixture::SetUp();
        theme.colors[kThemeFreeTransformColor] = kHandleGreen;
        services.theme = theme.handle();
    }

    bool isHandleColorAt(const QImage &image, Point point) const { return isColorNear(image, point, kHandleGreen); }

    test::FakeUserInterfaceTheme theme;
};

TEST_F(FreeTransformHandlesTest, RotateAndSkewHandlesAreHitOnlyOnceDrawn)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember());
    const Point corner = outlinePointOf(*group, 2);
    EXPECT_EQ(group->knobUnderPoint(corner + Point{2, -2}), kNoKnob);
    (void)drawHandlesOf(*group, 160);
    for (Index slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        const Rect rect = group->skewHandleRect(slot);
        EXPECT_GT(rect.width(), 0);
        EXPECT_EQ(group->knobUnderPoint(rect.center()), CLVFreeTransformInteractive::kFirstRotateKnob + slot);
    }
    // The group's own knobs come first.
    EXPECT_EQ(group->knobUnderPoint(group->pointForKnob(kBottomRightKnob)), kBottomRightKnob);
}

TEST_F(FreeTransformHandlesTest, AQuarterTurnDragOfKnob10)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember());
    const Point centre{50, 10};
    const Point corner{100, 0};
    Point vector = dragTurning(corner, centre, std::numbers::pi / 2);
    const Point asked = vector;
    EXPECT_EQ(group->resizeByMovingKnob(10, vector, 0), 10);
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9);
    EXPECT_NEAR(vector.x, asked.x, 1e-9);
    EXPECT_NEAR(vector.y, asked.y, 1e-9);
    EXPECT_EQ(group->graphicTransform()->tX, 0);
}

TEST_F(FreeTransformHandlesTest, ShiftLandsTheAbsoluteRotationOnFifteenDegrees)
{
    struct Case {
        const char *name;
        double startDegrees;
        double dragDegrees;
        double expected;
    };
    const Case cases[] = {
        {"20 on an upright group", 0, 20, 15},
        {"3 on a group at 7", 7, 3, 15},
        {"5 on an upright group", 0, 5, 0},
        {"without Shift", 0, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto group = wrap<CLVFreeTransformInteractive>(rectangleMember());
        group->setRotationRadians(c.startDegrees * std::numbers::pi / 180);
        const Point corner = outlinePointOf(*group, 0);
        Point vector = dragTurning(corner, group->pivotPoint(), c.dragDegrees * std::numbers::pi / 180);
        const bool shift = std::string_view(c.name) != "without Shift";
        group->resizeByMovingKnob(9, vector, shift ? kShift : 0);
        EXPECT_NEAR(group->rotationDegrees(), c.expected, 1e-6);
    }
}

TEST_F(FreeTransformHandlesTest, Knob13SkewsAcrossByTheHeight)
{
    auto group = wrap<CLVFreeTransformInteractive>(TestBoxGraphic::make({0, 0, 100, 40}));
    Point vector{10, 3};
    EXPECT_EQ(group->resizeByMovingKnob(13, vector, 0), 13);
    const AffineTransform skewed = group->freeLinearPart();
    EXPECT_DOUBLE_EQ(skewed.m21, -0.5);
    EXPECT_DOUBLE_EQ(skewed.m11, 1);
    EXPECT_DOUBLE_EQ(skewed.m12, 0);
    EXPECT_DOUBLE_EQ(skewed.m22, 1);
    // The top middle moved across only.
    EXPECT_NEAR(vector.x, 10, 1e-9);
    EXPECT_NEAR(vector.y, 0, 1e-9);
}

TEST_F(FreeTransformHandlesTest, ScaleDragHalvesTheVectorAndMirrorsOnlyWhenScalingIsTaken)
{
    // Without Option, a drag of 10 widens by 5 and reports twice the knob's move.
    auto group = wrap<CLVFreeTransformInteractive>(test::linelessBoxOfKind<TestBoxGraphic>({0, 0, 100, 20}));
    const Point before = group->pointForKnob(kRightCenterKnob);
    Point vector{10, 0};
    EXPECT_EQ(group->resizeByMovingKnob(kRightCenterKnob, vector, 0), kRightCenterKnob);
    EXPECT_NEAR(group->hiddenBounds().width(), 105, 1e-9);
    EXPECT_NEAR(vector.x, 2 * (group->pointForKnob(kRightCenterKnob).x - before.x), 1e-9);
    EXPECT_NEAR(vector.x, 5, 1e-9);

    for (const bool scales : {true, false}) {
        SCOPED_TRACE(scales);
        auto member = rectangleMember();
        member->scales = scales;
        auto mirrored = wrap<CLVFreeTransformInteractive>(member);
        Point across{-300, 0};
        const Index knob = mirrored->resizeByMovingKnob(kRightCenterKnob, across, 0);
        EXPECT_EQ(knob, scales ? kLeftCenterKnob : kRightCenterKnob);
        EXPECT_EQ(mirrored->freeLinearPart().m11 < 0, scales);
        EXPECT_NEAR(mirrored->hiddenBounds().width(), 50, 1e-9);
    }

    // Never narrower than four half-handle widths.
    auto narrow = wrap<CLVFreeTransformInteractive>(rectangleMember());
    Point squeeze{-196, 0};
    narrow->resizeByMovingKnob(kRightCenterKnob, squeeze, 0);
    EXPECT_NEAR(narrow->hiddenBounds().width(), 16, 1e-9);
}

TEST_F(FreeTransformHandlesTest, DragsAlongAnAxisOfNoSizeChangeNothingThere)
{
    auto line = wrap<CLVFreeTransformInteractive>(horizontalLine());
    // Skewing a horizontal edge needs the height.
    Point skew{10, 0};
    line->resizeByMovingKnob(13, skew, 0);
    EXPECT_EQ(line->freeLinearPart(), AffineTransform::identity());
    EXPECT_EQ(skew, (Point{0, 0}));

    // The vertical edge of the line is there to skew along.
    Point down{0, 5};
    line->resizeByMovingKnob(15, down, 0);
    EXPECT_TRUE(std::isfinite(line->freeLinearPart().m12));
    EXPECT_NEAR(line->freeLinearPart().m12, 0.1, 1e-12);

    // Scaling a flat axis does nothing to it and reports no movement there.
    auto flat = wrap<CLVFreeTransformInteractive>(horizontalLine());
    Point corner{10, 10};
    flat->resizeByMovingKnob(kBottomRightKnob, corner, 0);
    const AffineTransform scaled = flat->freeLinearPart();
    EXPECT_TRUE(std::isfinite(scaled.m22));
    EXPECT_DOUBLE_EQ(scaled.m22, 1);
    EXPECT_NEAR(scaled.m11, 1.05, 1e-12);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    const Rect bounds = flat->hiddenBounds();
    EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
}

TEST_F(FreeTransformHandlesTest, HandlesDrawnOnARotatedGroup)
{
    auto group = wrap<CLVFreeTransformInteractive>(TestBoxGraphic::make({60, 70, 40, 20}));
    group->setRotationRadians(0.5);
    const QImage image = drawHandlesOf(*group, 160);
    // The first triangle is hollow, the other three and the four kites solid.
    EXPECT_FALSE(isHandleColorAt(image, group->skewHandleRect(0).center()));
    for (Index slot = 1; slot < 8; ++slot)
        EXPECT_TRUE(isHandleColorAt(image, group->skewHandleRect(slot).center())) << slot;
    // The triangles sit at the turned corners.
    EXPECT_TRUE(rectContainsPoint(rectInset(group->skewHandleRect(1), -0.5, -0.5), outlinePointOf(*group, 2)));
}

} // namespace
} // namespace velloran
