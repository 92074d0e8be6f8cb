// A layer's scale converts what the user reads and types, and a change of scale keeps the
// graphics at their real-world places and sizes (or, without scaling, at their coordinates).
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::TestBoxGraphic;

constexpr double kScaleTestPi = std::numbers::pi;

// The scale is changed in place, so passing a layer's own scale sets up that layer directly. The
// units are fixed to points, which leaves the factor, the origin and the axis directions as the
// only influences on the results.
void setScaleAxes(CLVScale &scale, Point origin, double factor, bool plusToRight, bool plusDown)
{
    scale.setOrigin(origin);
    scale.setScaleScale(factor);
    scale.setUnits(CLVUnits::points());
    scale.setPlusToRight(plusToRight);
    scale.setPlusDown(plusDown);
}

TEST(LayerScaleConversions, positionsLengthsRectanglesAndAngles)
{
    CLVLayer layer;
    // With x to the right, 130 - 100 = 30. With y upwards the difference is turned round, 50 - 20
    // = 30, so a point above the origin has a positive y.
    setScaleAxes(layer.clvScale(), {100, 50}, 1, true, false);
    EXPECT_DOUBLE_EQ(layer.xNativePositionFromXScreenPosition(130), 30);
    EXPECT_DOUBLE_EQ(layer.yNativePositionFromYScreenPosition(20), 30);
    EXPECT_EQ(layer.nativePositionFromScreenPosition({130, 20}), (Point{30, 30}));
    EXPECT_DOUBLE_EQ(layer.xScreenPositionFromXNativePosition(30), 130);
    EXPECT_DOUBLE_EQ(layer.yScreenPositionFromYNativePosition(30), 20);

    // At a factor of 100 a length of 2 becomes 200. The plain length has no sign of direction;
    // only the variants for one axis turn negative, here for x because it runs to the left.
    setScaleAxes(layer.clvScale(), {}, 100, false, true);
    EXPECT_DOUBLE_EQ(layer.docLengthFromNativeLength(2), 200);
    EXPECT_DOUBLE_EQ(layer.xDocLengthFromNativeLength(2), -200);
    EXPECT_DOUBLE_EQ(layer.yDocLengthFromNativeLength(2), 200);
    EXPECT_DOUBLE_EQ(layer.nativeLengthFromDocLength(200), 2);
    EXPECT_DOUBLE_EQ(layer.xNativeLengthFromDocLength(200), -2);

    setScaleAxes(layer.clvScale(), {5, 5}, 1, true, false);
    // The origin is subtracted, 0 - 5 = -5, and the width and height stay positive although y
    // points upwards.
    EXPECT_EQ(layer.docRectFromNativeRect({0, 0, 10, 10}), (Rect{-5, -5, 10, 10}));

    struct AngleRow {
        const char *name;
        bool plusToRight;
        bool plusDown;
        double native;
        double expected;
    };
    // Reversing x gives pi - a, reversing y gives 2pi - a, and reversing both gives pi + a. The
    // result is brought back below a full turn, which is why 0 with y up stays 0 and does not
    // become 2pi.
    const AngleRow angles[] = {
        {"0 with x reversed is pi", false, true, 0, kScaleTestPi},
        {"pi/2 with both reversed is 3pi/2", false, false, kScaleTestPi / 2, 3 * kScaleTestPi / 2},
        {"pi/4 with y up is 7pi/4", true, false, kScaleTestPi / 4, 7 * kScaleTestPi / 4},
        {"0 with y up stays 0", true, false, 0, 0},
        {"unchanged with both axes natural", true, true, 1.25, 1.25},
    };
    for (const AngleRow &row : angles) {
        SCOPED_TRACE(row.name);
        setScaleAxes(layer.clvScale(), {}, 1, row.plusToRight, row.plusDown);
        EXPECT_NEAR(layer.docAngleFromNativeAngle(row.native), row.expected, 1e-12);
        // Reversing one axis turns clockwise into anticlockwise, and reversing both cancels out,
        // so the direction is kept exactly when the two flags are equal.
        EXPECT_EQ(layer.docClockwiseFromNativeClockwise(true), row.plusToRight == row.plusDown);
    }
}

// The box starts 20 to the right of the origin and 40 below it, at a scale of 1:50. The expected
// rectangles in the tests below follow from these offsets.
struct ScaledLayer : test::ShownDocument {
    ScaledLayer()
    {
        setScaleAxes(layer->clvScale(), {10, 10}, 50, true, true);
        box = add(TestBoxGraphic::make({30, 50, 40, 20}));
    }
    std::shared_ptr<TestBoxGraphic> box;
};

TEST(LayerScaleChange, halvingTheFactorHalvesTheGraphicsAndUndoRestoresBoth)
{
    ScaledLayer fixture;
    // A copy is needed because setCLVScale is given the old scale next to the new one while it
    // changes the layer's own.
    CLVScale oldScale = fixture.layer->clvScale();
    CLVScale newScale = oldScale;
    newScale.setScaleScale(100);
    fixture.document.undoManager().beginUndoGrouping();
    fixture.layer->setCLVScale(newScale, oldScale, true);
    fixture.document.undoManager().endUndoGrouping();
    // From 1:50 to 1:100 everything shrinks by 50 / 100. The offsets 20 and 40 become 10 and 20,
    // which puts the corner at 20, 30, and the size 40 by 20 becomes 20 by 10.
    EXPECT_EQ(fixture.box->box, (Rect{20, 30, 20, 10}));
    EXPECT_EQ(fixture.layer->clvScale().scaleScale(), 100);

    // One undo must bring back the box and the scale together; a scale restored alone would give
    // the graphics other real-world sizes.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.box->box, (Rect{30, 50, 40, 20}));
    EXPECT_EQ(fixture.layer->clvScale().scaleScale(), 50);
    ASSERT_TRUE(fixture.document.undoManager().redo());
    EXPECT_EQ(fixture.box->box, (Rect{20, 30, 20, 10}));
    EXPECT_EQ(fixture.layer->clvScale().scaleScale(), 100);
}

TEST(LayerScaleChange, withoutScalingOnlyTheScaleChanges)
{
    ScaledLayer fixture;
    CLVScale newScale = fixture.layer->clvScale();
    newScale.setScaleScale(100);
    newScale.setOrigin({0, 0});
    newScale.setPlusDown(false);
    // The last argument switches off the conversion: factor, origin and y direction all change,
    // yet the box keeps its coordinates and so stands for other real-world values.
    fixture.layer->setCLVScale(newScale, fixture.layer->clvScale(), false);
    EXPECT_EQ(fixture.box->box, (Rect{30, 50, 40, 20}));
    EXPECT_EQ(fixture.layer->clvScale().scaleScale(), 100);
    EXPECT_FALSE(fixture.layer->clvScale().plusDown());
}

TEST(LayerScaleChange, keepsGraphicsInPlaceWithoutUndo)
{
    struct Row {
        const char *name;
        Point origin;
        double factor;
        bool plusDown;
        Rect expected;
    };
    // Traced from the offsets 20 and 40: with y reversed the box's edges at 40 and 60 below the
    // origin go to 40 and 60 above it, so its top is 10 - 60 = -50. The new origin moves it by 5
    // and -3. At 1:25 the offsets double to 40 and 80, which gives 50, 90. A factor of zero must
    // not be divided by, so the box stays.
    const Row rows[] = {
        {"plusDown reversed mirrors top to bottom about the origin", {10, 10}, 50, false, {30, -50, 40, 20}},
        {"a new origin moves by the difference", {15, 7}, 50, true, {35, 47, 40, 20}},
        {"a factor of zero is skipped", {10, 10}, 0, true, {30, 50, 40, 20}},
        {"1:50 to 1:25 doubles", {10, 10}, 25, true, {50, 90, 80, 40}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScaledLayer fixture;
        CLVScale newScale = fixture.layer->clvScale();
        newScale.setOrigin(row.origin);
        newScale.setScaleScale(row.factor);
        newScale.setPlusDown(row.plusDown);
        // No old scale is passed, so the layer has to convert from the one it still holds before
        // taking the new one.
        fixture.layer->setWithoutUndoCLVScale(newScale);
        EXPECT_EQ(fixture.box->box, row.expected);
        // This covers both the scale and the moved graphics: neither may leave an undo step
        // behind.
        EXPECT_FALSE(fixture.document.undoManager().canUndo());
        EXPECT_EQ(fixture.layer->clvScale().origin(), row.origin);
    }
}

} // namespace
} // namespace velloran
