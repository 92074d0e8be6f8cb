// The kinds that paint around a centre (rings, conic sectors, blend strips, bursts) drawn into an
// image and checked by their pixels.
#include "attributes/CLVGradientFill.h"
#include "attributes/GradientBurstBands.h"
#include "attributes/GradientGeometry.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

// Its green is 0, which grey() also reads for black, so the checks for unpainted points compare
// the whole pixel with this colour instead.
constexpr QRgb kRadialBackground = qRgb(255, 0, 0);
// The 100-point square every case fills, centred on (100, 100).
const BezierPath kRadialSquare = BezierPath::withRect({50, 50, 100, 100});

struct RadialPicture {
    QImage image{200, 200, QImage::Format_ARGB32_Premultiplied};
    // One channel is enough, since these cases draw runs from black to white.
    int grey(int x, int y) const { return qGreen(image.pixel(x, y)); }
    // Degrees run clockwise on screen because y grows downwards: 90 at distance 30 reads (100,
    // 130). At 45 and 35 each offset is 24.7, rounded to (125, 125). Below 50 the point stays
    // inside the square at any angle.
    int greyAtPolar(double degrees, double distance) const
    {
        const double a = degrees * M_PI / 180;
        return grey(static_cast<int>(std::lround(100 + distance * std::cos(a))),
                    static_cast<int>(std::lround(100 + distance * std::sin(a))));
    }
};

RadialPicture radialDrawn(const CLVGradientFill &fill, const BezierPath &outline = kRadialSquare)
{
    RadialPicture result;
    result.image.fill(kRadialBackground);
    GraphicsContext context(result.image, 1);
    // Taken before drawing and compared after it, so a fill that saves the graphics state without
    // restoring it fails in every case that draws through here.
    const Index depth = context.graphicsStateDepth();
    fill.drawGradientFill(context, &outline);
    EXPECT_EQ(context.graphicsStateDepth(), depth);
    // The context paints into result.image, so it is finished before the picture is handed back to
    // be read.
    context.finish();
    return result;
}

CLVMutableGradientFill radialBlackToWhite(GradientFillType type, std::int64_t levels)
{
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    // The colours and settings are applied after the conversion from Vertical, so the pictures
    // rest on these values and not on what the conversion leaves behind.
    CLVMutableGradientFill fill(plain, type);
    fill.setStartGradientColor(Color::gray(0, 1));
    fill.setEndGradientColor(Color::gray(1, 1));
    fill.setLevelsOfGradient(levels);
    fill.setGradientRadius(0);
    fill.setGradientAngle(0);
    fill.setSymmetryAngle(0);
    fill.setOverlap(1);
    return fill;
}

} // namespace

TEST(GradientRadialDrawing, SpotRingsOfLevelsFour)
{
    // ρ is the corner distance 70.7: rings of radius 61.9, 44.2, 26.5 and 8.8 in the colours at
    // 0, 1/3, 2/3 and 1, over a base fill at 0.
    const RadialPicture picture = radialDrawn(radialBlackToWhite(GradientFillType::Spot, 4));
    // (52, 52) is 67.9 from the centre, beyond the largest ring, so it shows the base fill.
    EXPECT_EQ(picture.grey(52, 52), 0);
    EXPECT_EQ(picture.greyAtPolar(0, 48), 0);
    // 35 lies between the radii 26.5 and 44.2, so the pixel has the colour at 1/3: 255 / 3 = 85.
    // In the same way 20 falls in the ring at 2/3, which is 170.
    EXPECT_NEAR(picture.greyAtPolar(45, 35), 85, 3);
    EXPECT_NEAR(picture.greyAtPolar(200, 20), 170, 3);
    EXPECT_EQ(picture.greyAtPolar(0, 4), 255);
    // The point is 60 from the centre, within the largest ring's 61.9 but left of the square's
    // edge at 50, so it stays red only if the rings are clipped to the outline.
    EXPECT_EQ(picture.image.pixel(40, 100), kRadialBackground);
}

TEST(GradientRadialDrawing, SpotCentreMovesOnlyOutsideTheDeadZone)
{
    CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::Spot, 4);
    const GradientHostGeometry host = GradientHostGeometry::fromOutline(kRadialSquare);
    fill.setGradientRadius(1);
    EXPECT_EQ(fill.gradientFillCenterForGraphic(host), (Point{100, 100}));
    // The radius is a percentage of the half diagonal: 50 moves the centre 35.4 to the right at
    // angle 0. The radius of 1 above would have moved it 0.7, and is ignored.
    fill.setGradientRadius(50);
    const Point moved = fill.gradientFillCenterForGraphic(host);
    EXPECT_NEAR(moved.x, 100 + 0.5 * std::hypot(50, 50), 1e-9);
    EXPECT_NEAR(moved.y, 100, 1e-9);
    // The SVG centre has no dead zone.
    fill.setGradientRadius(1);
    EXPECT_NEAR(fill.gradientFillCenterForBez(host).x, 100 + 0.01 * std::hypot(50, 50), 1e-9);
}

TEST(GradientRadialDrawing, RectangleWorkShapeHasTheHostProportionsAndHoldsTheOutline)
{
    const CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::Rectangle, 4);
    const BezierPath wide = BezierPath::withRect({0, 0, 200, 100});
    const GradientHostGeometry host = GradientHostGeometry::fromOutline(wide);
    const std::optional<BezierPath> shape = fill.workPath(host, wide, {100, 50}, 20);
    ASSERT_TRUE(shape);
    const Rect bounds = shape->bounds();
    EXPECT_NEAR(bounds.width() / bounds.height(), 2, 1e-9);
    // The shape must be at least as wide as the outline to cover it, yet stay under 212, so that
    // little of the run is lost outside.
    EXPECT_GE(bounds.width(), 200);
    EXPECT_LT(bounds.width(), 200 * 1.06);
    EXPECT_FALSE(radialBlackToWhite(GradientFillType::Conical, 4).workPath(host, wide, {100, 50}, 20));
}

TEST(GradientRadialDrawing, ConicalSectorsOfLevelsThree)
{
    // Sectors 60 degrees wide centred at ±30 (start colour), ±90 (middle) and ±150 (end colour).
    const RadialPicture picture = radialDrawn(radialBlackToWhite(GradientFillType::Conical, 3));
    // The probes keep 10 degrees or more from 60 and 120, where the colours change. The seams at 0
    // and 180 join sectors of equal colour, so 180 itself can be probed.
    for (const double degrees : {10.0, 30.0, 50.0, -10.0, -30.0, -50.0})
        EXPECT_EQ(picture.greyAtPolar(degrees, 30), 0) << degrees;
    for (const double degrees : {75.0, 90.0, 105.0, -75.0, -90.0, -105.0})
        EXPECT_NEAR(picture.greyAtPolar(degrees, 30), 128, 2) << degrees;
    for (const double degrees : {130.0, 150.0, 180.0, -130.0, -150.0})
        EXPECT_EQ(picture.greyAtPolar(degrees, 30), 255) << degrees;
}

TEST(GradientRadialDrawing, ConicBlendRunsFromTheEndColourAtTheCentreToTheStartAtTheRim)
{
    const RadialPicture picture = radialDrawn(radialBlackToWhite(GradientFillType::ConicBlend, 12));
    EXPECT_GT(picture.greyAtPolar(20, 3), 220);
    EXPECT_LT(picture.greyAtPolar(20, 48), 60);
    EXPECT_GT(picture.greyAtPolar(20, 25), picture.greyAtPolar(20, 45));
}

TEST(GradientRadialDrawing, ConicBlendWithAPatternColourPaintsNoStrips)
{
    CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::ConicBlend, 12);
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    // One pattern colour is enough to stop the strips; the end colour is still plain white.
    fill.setStartGradientColor(Color::pattern(tile));
    const RadialPicture picture = radialDrawn(fill);
    // Only the clipped context was opened: the background shows through.
    EXPECT_EQ(picture.image.pixel(100, 100), kRadialBackground);
}

TEST(GradientRadialDrawing, BlendStripCounts)
{
    struct Case {
        double walk, chord;
        int strips;
    };
    // The counts fit four strips per chord length of walk, held between 4 and 5000: 10 / 8 × 4
    // gives 5, 1 / 10 × 4 = 0.4 is raised to 4, and 4,000,000 is cut to 5000.
    for (const Case c : {Case{100, 10, 40}, Case{1, 10, 4}, Case{100000, 0.1, 5000}, Case{10, 8, 5}})
        EXPECT_EQ(conicBlendStripCount(c.walk, c.chord), c.strips) << c.walk << " " << c.chord;
}

TEST(GradientRadialDrawing, RectSidesAndCornersSeenFromTheCentre)
{
    const GradientRectCorners rect(Rect{0, 0, 100, 100}, {50, 50});
    EXPECT_EQ(rectSideForAngle(rect, 0.1), GradientRectSide::Right);
    EXPECT_EQ(rectSideForAngle(rect, M_PI / 2), GradientRectSide::Bottom);
    EXPECT_EQ(rectSideForAngle(rect, M_PI), GradientRectSide::Left);
    EXPECT_EQ(rectSideForAngle(rect, 3 * M_PI / 2), GradientRectSide::Top);
    const Point bottom = rectSideIntersection(rect, GradientRectSide::Bottom, M_PI / 2, {50, 50});
    EXPECT_NEAR(bottom.x, 50, 1e-9);
    // The side fixes y exactly, while x comes through the cosine of a rounded π / 2 and needs a
    // tolerance.
    EXPECT_EQ(bottom.y, 100);
    EXPECT_EQ(cornerBetweenRectSides(GradientRectSide::Top, GradientRectSide::Right, rect), (Point{100, 0}));
    // Opposite sides share no corner; the answer for them is (0, 0).
    EXPECT_EQ(cornerBetweenRectSides(GradientRectSide::Left, GradientRectSide::Right, rect), (Point{0, 0}));
}

TEST(GradientRadialDrawing, RectBurstBandsOfTheDefaultAndAMovedRectangle)
{
    CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::RectBurst, 100);
    fill.setBurstRect({0.25, 0.25, 0.5, 0.5});
    // The innermost band is a square of side 50.25, the outermost one of side 99.75.
    const GradientHostGeometry host = GradientHostGeometry::fromOutline(kRadialSquare);
    const GradientBurstBands bands(fill, host, kRadialSquare);
    BezierPath band;
    // The burst rectangle is in fractions of the host's box, here 50 wide, and a band's side is 50
    // + 50t. The first of 100 levels has its middle at t = 0.005, which gives 50.25.
    bands.bandPath(0.5 / 100, band);
    EXPECT_NEAR(band.bounds().width(), 50.25, 1e-6);
    bands.bandPath(1 - 0.5 / 100, band);
    EXPECT_NEAR(band.bounds().width(), 99.75, 1e-6);

    const RadialPicture centred = radialDrawn(fill);
    EXPECT_GT(centred.grey(100, 100), 250);
    EXPECT_LT(centred.grey(50, 100), 10);

    // The inner square now spans 100 to 150 on both axes.
    fill.setBurstRect({0.5, 0.5, 0.5, 0.5});
    const RadialPicture moved = radialDrawn(fill);
    EXPECT_GT(moved.grey(137, 137), 250);
    // (70, 70) is 20 of the 50 points from the outer corner to the inner one, so about 0.4 × 255 =
    // 102. With the centred rectangle it would be 20 of 25, about 204, and fail.
    EXPECT_LT(moved.grey(70, 70), 130);
}

TEST(GradientRadialDrawing, BurstWithAnEmptyShapePaintsOnlyTheStartColour)
{
    CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::Burst, 20);
    fill.setBurstPath(BezierPath());
    const RadialPicture picture = radialDrawn(fill);
    EXPECT_EQ(picture.grey(100, 100), 0);
    EXPECT_EQ(picture.grey(140, 60), 0);
}

TEST(GradientRadialDrawing, BurstSymmetryNearAWholeTurnLeavesTheBurstUnturned)
{
    CLVMutableGradientFill fill = radialBlackToWhite(GradientFillType::RectBurst, 10);
    fill.setBurstRect({0.25, 0.25, 0.5, 0.5});
    const GradientHostGeometry host = GradientHostGeometry::fromOutline(kRadialSquare);
    BezierPath plain;
    GradientBurstBands(fill, host, kRadialSquare).bandPath(0.3, plain);
    // The angle is in radians, and these two lie just above zero and just below a whole turn, so
    // both ends of the range must count as no turn.
    for (const double symmetry : {0.0005, 2 * M_PI - 0.0005}) {
        fill.setSymmetryAngle(symmetry);
        BezierPath turned;
        GradientBurstBands(fill, host, kRadialSquare).bandPath(0.3, turned);
        EXPECT_EQ(turned, plain) << symmetry;
    }
    // An eighth of a turn cannot lay a square back on itself, as a quarter turn would, so the band
    // has to differ.
    fill.setSymmetryAngle(M_PI / 4);
    BezierPath twisted;
    GradientBurstBands(fill, host, kRadialSquare).bandPath(0.3, twisted);
    EXPECT_NE(twisted, plain);
}
