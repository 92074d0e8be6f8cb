// The on-screen gradient adjuster: where its knobs stand, when it is drawn, what its knobs hit,
// and how a drag turns the angle and sets the radius (Shift snapping to 30 degrees).
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"

#include "foundation/Angles.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"

#include "GraphicPanelTestDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

// The radius is on the 0 to 100 scale that the drag rows below show. The angle comes in degrees
// and is converted, because the fill's setter takes radians.
CLVMutableGradientFill adjusterTestFill(GradientFillType type, double radius, double angleDegrees)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setGradientRadius(radius);
    fill.setGradientAngle(radiansFromDegrees(angleDegrees));
    fill.setStartGradientColor(Color::gray(0));
    fill.setEndGradientColor(Color::gray(1));
    return fill;
}

// A spot of radius 50 at angle 0 over a graphic centred at (100, 100) with R0 = 50 and hw = 3.
constexpr Rect kAdjusterTestBounds{50, 50, 100, 100};

TEST(GradientOnScreenAdjuster, TheKnobStandsAtTheRadiusAlongTheAngle)
{
    const GradientAdjusterGeometry spot =
        GradientAdjusterGeometry::with(kAdjusterTestBounds, adjusterTestFill(GradientFillType::Spot, 50, 0), 3);
    EXPECT_DOUBLE_EQ(spot.r0, 50);
    EXPECT_NEAR(spot.knob.x, 125, 1e-9);
    EXPECT_NEAR(spot.knob.y, 100, 1e-9);
    // Kinds without a radius show 0.95 of it: 0.77 of R0.
    const GradientAdjusterGeometry shade =
        GradientAdjusterGeometry::with(kAdjusterTestBounds, adjusterTestFill(GradientFillType::Shade, 0, 90), 3);
    EXPECT_NEAR(shade.knob.y - shade.center.y, 0.77 * 50, 1e-9) << "the angle runs down the page";
}

// Each row starts again from a spot of radius 50 at angle 0. The radius comes from the distance by
// the inverse rule: 30 from the centre is 30 / 50 = 0.6, and (0.6 - 0.2) / 0.6 gives two thirds,
// 200 / 3 on the scale. Distances above 40 stop at 100, those below 10 at 0.
TEST(GradientOnScreenAdjuster, DraggingTheKnobSetsAngleAndRadius)
{
    struct AdjusterDragRow {
        const char *name;
        Point to;
        std::uint64_t flags;
        double radius;
        double angleDegrees;
    };
    const Point c{100, 100};
    // Points by angle and distance, with y growing downwards, so at(90, 30) is (100, 130).
    const auto at = [c](double degrees, double distance) {
        return Point{c.x + distance * std::cos(radiansFromDegrees(degrees)), c.y + distance * std::sin(radiansFromDegrees(degrees))};
    };
    const AdjusterDragRow rows[] = {
        {"two thirds out", {130, 100}, 0, 200.0 / 3, 0},
        {"past the outer limit", {140, 100}, 0, 100, 0},
        {"far beyond", {400, 100}, 0, 100, 0},
        {"near the centre keeps the angle", {101, 101}, 0, 0, 0},
        {"turned to 90 degrees", {100, 130}, 0, 200.0 / 3, 90},
        {"Shift: 44 degrees snaps to 30", at(44, 30), kShiftKeyModifierFlag, 200.0 / 3, 30},
        {"Shift: 46 degrees snaps to 60", at(46, 30), kShiftKeyModifierFlag, 200.0 / 3, 60},
        {"Control: only the radius", at(90, 30), kControlKeyModifierFlag, 200.0 / 3, 0},
        {"Command: only the angle", at(90, 30), kCommandKeyModifierFlag, 50, 90},
    };
    for (const AdjusterDragRow &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableGradientFill fill = adjusterTestFill(GradientFillType::Spot, 50, 0);
        const GradientAdjusterGeometry geometry = GradientAdjusterGeometry::with(kAdjusterTestBounds, fill, 3);
        // The vector goes in as the wanted movement from the knob's old place and comes back as
        // the movement really made. For the target (400, 100) its x goes in as 275 and comes back
        // as 15, since the knob stops at 140.
        Point vector = row.to - geometry.knob;
        dragGradientAdjusterKnob(fill, geometry, kGradientAdjustKnob, vector, row.flags);
        EXPECT_NEAR(fill.gradientRadius(), row.radius, 1e-9);
        EXPECT_NEAR(degreesFromRadians(fill.gradientAngle()), row.angleDegrees, 1e-9);
        // The vector becomes the knob's own movement: it lands where the new fill shows it.
        const GradientAdjusterGeometry after = GradientAdjusterGeometry::with(kAdjusterTestBounds, fill, 3);
        EXPECT_NEAR(geometry.knob.x + vector.x, after.knob.x, 1e-9);
        EXPECT_NEAR(geometry.knob.y + vector.y, after.knob.y, 1e-9);
    }
}

// The shade is dragged towards (78.5, 140): it turns, but its stored radius stays 12 and its knob
// stays on the fixed circle of 0.77 × 50 = 38.5.
TEST(GradientOnScreenAdjuster, AShadeKeepsItsRadiusAndTheSymmetryKnobSnaps)
{
    CLVMutableGradientFill shade = adjusterTestFill(GradientFillType::Shade, 12, 0);
    const GradientAdjusterGeometry geometry = GradientAdjusterGeometry::with(kAdjusterTestBounds, shade, 3);
    Point vector{-60, 40};
    dragGradientAdjusterKnob(shade, geometry, kGradientAdjustKnob, vector, 0);
    EXPECT_DOUBLE_EQ(shade.gradientRadius(), 12);
    EXPECT_NEAR(std::hypot(geometry.knob.x + vector.x - 100, geometry.knob.y + vector.y - 100), 0.77 * 50, 1e-9);

    CLVMutableGradientFill conical = adjusterTestFill(GradientFillType::Conical, 50, 0);
    const GradientAdjusterGeometry cone = GradientAdjusterGeometry::with(kAdjusterTestBounds, conical, 3);
    // The target lies at 100 degrees, and the nearest multiple of 30 is 90. Its distance of 44 is
    // about that of the symmetry circle at R0 = 50.
    const Point target{100 + 44 * std::cos(radiansFromDegrees(100)), 100 + 44 * std::sin(radiansFromDegrees(100))};
    Point symmetry = target - cone.symmetryKnob;
    dragGradientAdjusterKnob(conical, cone, kSymmetryAdjustKnob, symmetry, kShiftKeyModifierFlag);
    EXPECT_NEAR(degreesFromRadians(conical.symmetryAngle()), 90, 1e-9);
    EXPECT_DOUBLE_EQ(conical.gradientRadius(), 50) << "the symmetry knob leaves the radius";
}

class GradientAdjusterDrawTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    // addRectangle has already put the rectangle into the document's first layer with a small
    // default shape; the bounds asked for replace that shape here.
    std::shared_ptr<CLVRectangle> adjusted(const Rect &bounds, GradientFillType type)
    {
        auto rectangle = addRectangle();
        rectangle->bezCreateWithRect(bounds);
        rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(adjusterTestFill(type, 50, 0)));
        return rectangle;
    }
    // Draws the adjuster into a white image of the drawing's size.
    QImage drawAdjuster(CLVGraphic &graphic)
    {
        // At scale 1 a pixel's coordinates are the drawing's own, so pixels can be compared with
        // knob places directly.
        QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        // The adjuster is given no context, so it draws into the one this scope makes current.
        // finish() comes before the image is returned, so that the drawing is complete in it.
        const GraphicsContextScope scope(context);
        adjuster.drawOnScreenAdjusterToGraphic(*graphic.gradientFill(), graphic);
        context.finish();
        return image;
    }

    GradientOnScreenAdjuster adjuster;
};

TEST_F(GradientAdjusterDrawTest, DrawnOnlyOverAGraphicLargeEnoughAndItsKnobsAreHit)
{
    controller.halfHandleWidth = 3;
    auto wide = adjusted({50, 70, 100, 60}, GradientFillType::Spot);
    const QImage drawn = drawAdjuster(*wide);
    // R0 = 30 > 24: the knob at (100 + 30 × 0.5, 100).
    EXPECT_NE(drawn.pixelColor(115, 100), QColor(Qt::white));
    EXPECT_EQ(adjuster.knobUnderPoint(*wide->gradientFill(), *wide, {115, 100}), kGradientAdjustKnob);
    EXPECT_EQ(adjuster.knobUnderPoint(*wide->gradientFill(), *wide, {130, 100}), 0);
    EXPECT_EQ(adjuster.cursorPointForKnob(kGradientAdjustKnob, *wide), (Point{115, 100}));

    // Narrowed to 40 × 60 (R0 = 20 ≤ 24): nothing drawn, and the old knob place answers 0.
    wide->bezCreateWithRect({95, 70, 40, 60});
    wide->generateAllBounds();
    const QImage hidden = drawAdjuster(*wide);
    // (115, 100) is now the centre of the narrowed graphic (95 + 40 / 2), so a white pixel there
    // also shows that nothing is drawn in its middle.
    EXPECT_EQ(hidden.pixelColor(115, 100), QColor(Qt::white));
    EXPECT_EQ(adjuster.knobUnderPoint(*wide->gradientFill(), *wide, {115, 100}), 0);

    // Conical fills add the symmetry circle and its knob; a radial blend shows none.
    auto cone = adjusted({50, 50, 100, 100}, GradientFillType::Conical);
    (void)drawAdjuster(*cone);
    EXPECT_EQ(adjuster.knobUnderPoint(*cone->gradientFill(), *cone, {144, 100}), kSymmetryAdjustKnob);
    auto blend = adjusted({50, 50, 100, 100}, GradientFillType::RadialBlend);
    (void)drawAdjuster(*blend);
    // Same bounds and same point as for the cone, so the 0 comes from the fill's kind alone.
    EXPECT_EQ(adjuster.knobUnderPoint(*blend->gradientFill(), *blend, {144, 100}), 0);
}

} // namespace
