// A gradient fill carried along by a flip or a quarter turn of its graphic: its directions, its
// axis kind and colour order, its burst rectangle, and what it leaves alone.
#include "attributes/CLVGradientFill.h"
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

AffineTransform flipX() { return AffineTransform::scaling(-1, 1); }
AffineTransform flipY() { return AffineTransform::scaling(1, -1); }
AffineTransform turn(double degrees) { return AffineTransform::rotationDegrees(degrees); }

// A flip about a centre away from the origin: only the directions count.
AffineTransform flipXAbout(Point centre)
{
    AffineTransform t = AffineTransform::translation(-centre.x, -centre.y);
    t.append(flipX());
    t.append(AffineTransform::translation(centre.x, centre.y));
    return t;
}

CLVMutableGradientFill fillOf(GradientFillType type, double angleDegrees = 0)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setStartGradientColor(Color::srgb(1, 0, 0));
    fill.setEndGradientColor(Color::srgb(0, 0, 1));
    fill.setGradientAngle(angleDegrees * kDegree);
    return fill;
}

double angleDifferenceNear(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2 * std::numbers::pi));
}

TEST(GradientFillTransform, anglesFollowTheirDirections)
{
    struct Row {
        const char *name;
        GradientFillType type;
        AffineTransform transform;
        double before;
        double after;
    };
    const Row rows[] = {
        {"shade flipped across", GradientFillType::Shade, flipX(), 30, 150},
        {"shade flipped about a far centre", GradientFillType::Shade, flipXAbout({300, -40}), 30, 150},
        {"shade flipped up", GradientFillType::Shade, flipY(), 30, 330},
        {"shade turned +90", GradientFillType::Shade, turn(90), 30, 120},
        {"shade turned -90", GradientFillType::Shade, turn(-90), 30, 300},
        {"bitmap linear both", GradientFillType::BitmapLinear, AffineTransform::scaling(-1, -1), 30, 210},
        {"spot centre offset", GradientFillType::Spot, flipX(), 0, 180},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableGradientFill fill = fillOf(row.type, row.before);
        fill.applyTransform(row.transform);
        EXPECT_LT(angleDifferenceNear(fill.gradientAngle(), row.after * kDegree), 1e-9);
        EXPECT_EQ(fill.gradientFillType(), row.type);
        EXPECT_EQ(fill.startGradientColor(), Color::srgb(1, 0, 0));
    }

    // A conic kind's symmetry angle turns too; a flip done twice gives the fill back.
    CLVMutableGradientFill conic = fillOf(GradientFillType::Conical, 40);
    conic.setSymmetryAngle(10 * kDegree);
    conic.applyTransform(flipY());
    EXPECT_LT(angleDifferenceNear(conic.symmetryAngle(), 350 * kDegree), 1e-9);
    conic.applyTransform(flipY());
    EXPECT_LT(angleDifferenceNear(conic.gradientAngle(), 40 * kDegree), 1e-9);
    EXPECT_LT(angleDifferenceNear(conic.symmetryAngle(), 10 * kDegree), 1e-9);
}

TEST(GradientFillTransform, axisKindsTakeTheAxisTheirRunNowLiesAlongReadBackwardsWhereItTurnedRound)
{
    struct Row {
        const char *name;
        GradientFillType type;
        AffineTransform transform;
        GradientFillType after;
        bool backwards;
    };
    // Vertical runs from the start colour at the bottom up to the end colour; Horizontal from
    // the left to the right.
    const Row rows[] = {
        {"vertical flipped across", GradientFillType::Vertical, flipX(), GradientFillType::Vertical, false},
        {"vertical flipped up", GradientFillType::Vertical, flipY(), GradientFillType::Vertical, true},
        {"vertical turned +90", GradientFillType::Vertical, turn(90), GradientFillType::Horizontal, false},
        {"vertical turned -90", GradientFillType::Vertical, turn(-90), GradientFillType::Horizontal, true},
        {"horizontal flipped across", GradientFillType::Horizontal, flipX(), GradientFillType::Horizontal, true},
        {"horizontal turned +90", GradientFillType::Horizontal, turn(90), GradientFillType::Vertical, true},
        {"bitmap vertical flipped up", GradientFillType::BitmapVertical, flipY(), GradientFillType::BitmapVertical, true},
        {"bitmap horizontal turned -90", GradientFillType::BitmapHorizontal, turn(-90),
         GradientFillType::BitmapVertical, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableGradientFill fill = fillOf(row.type);
        fill.setIntermediateColors({Color::srgb(0, 1, 0)});
        fill.setIntermediateTransitions({0.25});
        fill.setStartGradient(10);
        fill.setFinishGradient(70);
        fill.applyTransform(row.transform);
        EXPECT_EQ(fill.gradientFillType(), row.after);
        EXPECT_EQ(fill.startGradientColor(), row.backwards ? Color::srgb(0, 0, 1) : Color::srgb(1, 0, 0));
        ASSERT_EQ(fill.intermediateTransitions().size(), 1u);
        EXPECT_NEAR(fill.intermediateTransitions().front(), row.backwards ? 0.75 : 0.25, 1e-12);
        // Read backwards, the part of the run shown is the mirror of the one shown before.
        EXPECT_NEAR(fill.startGradient(), row.backwards ? 30 : 10, 1e-12);
        EXPECT_NEAR(fill.finishGradient(), row.backwards ? 90 : 70, 1e-12);
    }

    // The colour at each place of the run is the one the mirrored place had.
    CLVMutableGradientFill before = fillOf(GradientFillType::Vertical);
    before.setStartGradient(10);
    before.setFinishGradient(70);
    CLVMutableGradientFill after = before;
    after.applyTransform(flipY());
    for (double x : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(x);
        const std::optional<Color> mirrored = before.colorForPercent(1 - x);
        const std::optional<Color> now = after.colorForPercent(x);
        ASSERT_TRUE(mirrored && now);
        EXPECT_NEAR(now->components[0], mirrored->components[0], 1e-6);
        EXPECT_NEAR(now->components[2], mirrored->components[2], 1e-6);
    }
}

TEST(GradientFillTransform, burstAndRadialShapesMirrorInTheUnitSquareAndBadTransformsChangeNothing)
{
    CLVMutableGradientFill burst = fillOf(GradientFillType::RectBurst, 20);
    burst.setBurstRect({0.1, 0.2, 0.3, 0.4});
    burst.applyTransform(flipX());
    EXPECT_NEAR(burst.burstRect().minX(), 0.6, 1e-12);
    EXPECT_NEAR(burst.burstRect().minY(), 0.2, 1e-12);
    EXPECT_NEAR(burst.burstRect().width(), 0.3, 1e-12);
    EXPECT_NEAR(burst.burstRect().height(), 0.4, 1e-12);
    burst.applyTransform(turn(90));
    EXPECT_NEAR(burst.burstRect().width(), 0.4, 1e-12);
    EXPECT_NEAR(burst.burstRect().height(), 0.3, 1e-12);

    // A radial run read from elsewhere keeps its two circles, its ellipse mirrored in the bounds
    // taken as the unit square.
    CLVMutableGradientFill radial = fillOf(GradientFillType::BitmapRadial);
    GradientRadialShape shape;
    shape.ellipse = AffineTransform{0.2, 0, 0, 0.3, 0.25, 0.5};
    shape.focus = {0.4, 0};
    shape.focalRadius = 0.1;
    radial.setRadialShape(shape);
    ASSERT_TRUE(radial.radialShape());
    radial.applyTransform(flipX());
    ASSERT_TRUE(radial.radialShape());
    const Point centre = radial.radialShape()->ellipse.transformPoint({0, 0});
    const Point rim = radial.radialShape()->ellipse.transformPoint({1, 0});
    EXPECT_NEAR(centre.x, 0.75, 1e-12);
    EXPECT_NEAR(centre.y, 0.5, 1e-12);
    EXPECT_NEAR(rim.x, 0.55, 1e-12);
    EXPECT_EQ(radial.radialShape()->focus, (Point{0.4, 0}));
    EXPECT_EQ(radial.radialShape()->focalRadius, 0.1);

    for (const AffineTransform &bad : {AffineTransform::scaling(0, 1), AffineTransform::scaling(NAN, 1)}) {
        CLVMutableGradientFill shade = fillOf(GradientFillType::Shade, 30);
        shade.applyTransform(bad);
        EXPECT_EQ(shade.gradientAngle(), 30 * kDegree);
    }
    // A fill that is off stays off and as it was.
    CLVMutableGradientFill off;
    off.setGradientAngle(30 * kDegree);
    off.applyTransform(flipX());
    EXPECT_EQ(off.gradientFillType(), GradientFillType::None);
    EXPECT_EQ(off.gradientAngle(), 30 * kDegree);
}

} // namespace
} // namespace velloran
