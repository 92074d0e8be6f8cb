// The radial shape of a Bitmap Radial fill: its stored keys, its part in the fill's identity and
// its drawing, checked by the pixels of small fixtures whose colours are known at given places.
#include "attributes/CLVGradientFill.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "support/PdfProbe.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

constexpr QRgb kShapeBackground = qRgb(0, 255, 0);

// Red at the focal circle (the end colour) to blue at the end circle (the start colour).
CLVMutableGradientFill shapeRedToBlue(std::optional<GradientRadialShape> shape)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::BitmapRadial);
    fill.setStartGradientColor(Color::srgb(0, 0, 1));
    fill.setEndGradientColor(Color::srgb(1, 0, 0));
    fill.setRadialShape(shape);
    return fill;
}

GradientRadialShape radialShapeOf(AffineTransform ellipse, Point focus = {}, double focalRadius = 0,
                            GradientSpread spread = GradientSpread::Pad)
{
    return GradientRadialShape{ellipse, focus, focalRadius, spread};
}

QImage shapeDrawnInto(const CLVGradientFill &fill, const Rect &box)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(kShapeBackground);
    GraphicsContext context(image, 1);
    const BezierPath outline = BezierPath::withRect(box);
    fill.drawGradientFill(context, &outline);
    context.finish();
    return image;
}

// The fill drawn on a PDF page: the file's bytes.
QByteArray shapeDrawnAsPdf(const CLVGradientFill &fill, const Rect &box)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        QPainter painter(&writer);
        GraphicsContext context(painter);
        const BezierPath outline = BezierPath::withRect(box);
        fill.drawGradientFill(context, &outline);
        context.finish();
    }
    return buffer.data();
}

// How far along the run from red (0) to blue (1) a pixel is.
double shapeRunAt(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qBlue(pixel) / 255.0;
}

} // namespace

TEST(GradientRadialShape, StoredUnderItsOwnKeysAndReadBack)
{
    const GradientRadialShape shape =
        radialShapeOf({0.4, 0, 0.1, 0.25, 0.5, 0.45}, {-0.3, 0.2}, 0.125, GradientSpread::Reflect);
    const CLVGradientFill fill(shapeRedToBlue(shape));
    const PlistDictionary stored = fill.propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("RadialEllipse")).toString(), QStringLiteral("matrix 0.4 0 0.1 0.25 0.5 0.45"));
    EXPECT_EQ(stored.value(QStringLiteral("RadialFocus")).toString(), QStringLiteral("{-0.3, 0.2}"));
    EXPECT_EQ(stored.value(QStringLiteral("RadialFocalRadius")).toString(), QStringLiteral("0.125"));
    EXPECT_EQ(stored.value(QStringLiteral("RadialSpread")).toString(), QStringLiteral("Reflect"));

    for (const CLVGradientFill &read : {CLVGradientFill(stored), CLVGradientFill(CLVMutableGradientFill(stored))}) {
        ASSERT_TRUE(read.radialShape());
        EXPECT_EQ(read.radialShape()->ellipse, shape.ellipse);
        EXPECT_EQ(read.radialShape()->focus, shape.focus);
        EXPECT_EQ(read.radialShape()->focalRadius, 0.125);
        EXPECT_EQ(read.radialShape()->spread, GradientSpread::Reflect);
        EXPECT_TRUE(read.targetMatches(fill));
    }

    // A small ellipse keeps its proportions through the stored text.
    const GradientRadialShape tiny = radialShapeOf({0.00012345, 0, 0, 0.00023456, 0.5, 0.5});
    const CLVGradientFill tinyRead(CLVGradientFill(shapeRedToBlue(tiny)).propertyListRepresentation());
    ASSERT_TRUE(tinyRead.radialShape());
    EXPECT_NEAR(tinyRead.radialShape()->ellipse.m11 / tiny.ellipse.m11, 1, 1e-4);
    EXPECT_NEAR(tinyRead.radialShape()->ellipse.m22 / tiny.ellipse.m22, 1, 1e-4);

    // Pad and no focal radius write neither key; a fill without a shape writes none of them.
    const PlistDictionary plain = CLVGradientFill(shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}))).propertyListRepresentation();
    EXPECT_TRUE(plain.contains(QStringLiteral("RadialEllipse")));
    EXPECT_FALSE(plain.contains(QStringLiteral("RadialFocalRadius")));
    EXPECT_FALSE(plain.contains(QStringLiteral("RadialSpread")));
    const PlistDictionary none = CLVGradientFill(shapeRedToBlue(std::nullopt)).propertyListRepresentation();
    EXPECT_FALSE(none.contains(QStringLiteral("RadialEllipse")));
    EXPECT_FALSE(none.contains(QStringLiteral("RadialFocus")));
}

TEST(GradientRadialShape, KeptOnlyWhenUsableAndOnlyByBitmapRadial)
{
    // Flat or not finite ellipses, a focus that is no number and a negative focal radius keep no
    // shape, set or stored.
    for (const GradientRadialShape &bad : {radialShapeOf({1, 0, 2, 0, 0, 0}), radialShapeOf({NAN, 0, 0, 1, 0, 0}),
                                           radialShapeOf({1, 0, 0, 1, 0, 0}, {NAN, 0}), radialShapeOf({1, 0, 0, 1, 0, 0}, {}, -0.1)})
        EXPECT_FALSE(shapeRedToBlue(bad).radialShape());
    PlistDictionary stored = CLVGradientFill(shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}))).propertyListRepresentation();
    stored.insert(QStringLiteral("RadialEllipse"), PlistValue::string(QStringLiteral("matrix 1 1 1 1 0 0")));
    EXPECT_FALSE(CLVGradientFill(stored).radialShape());

    // Another kind keeps none: read from a dictionary, set, or converted to.
    PlistDictionary spot = CLVGradientFill(shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}))).propertyListRepresentation();
    spot.insert(QStringLiteral("GradientFillClass"), PlistValue::string(QStringLiteral("CLVSpotGradientFill")));
    EXPECT_FALSE(CLVGradientFill(spot).radialShape());
    CLVMutableGradientFill changed = shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}));
    EXPECT_FALSE(CLVMutableGradientFill(changed, GradientFillType::Spot).radialShape());
    changed.setGradientFillType(GradientFillType::Spot);
    changed.setGradientFillType(GradientFillType::BitmapRadial);
    EXPECT_FALSE(changed.radialShape());

    // A user's new radius or angle goes back to the program's own radial form; the same value
    // set again (a palette applying every setting) keeps the shape.
    CLVMutableGradientFill moved = shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}));
    moved.setGradientRadius(moved.gradientRadius());
    moved.setGradientAngle(moved.gradientAngle());
    EXPECT_TRUE(moved.radialShape());
    moved.setGradientRadius(20);
    EXPECT_FALSE(moved.radialShape());
}

TEST(GradientRadialShape, PartOfTheFillsIdentity)
{
    const CLVGradientFill base(shapeRedToBlue(radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}, {0.2, 0})));
    const CLVGradientFill copy(base);
    ASSERT_TRUE(copy.radialShape());
    EXPECT_TRUE(copy.targetMatches(base));
    EXPECT_EQ(copy.hashIndex(), base.hashIndex());
    // Within the stored texts' precision they are one; each setting beyond it tells them apart.
    EXPECT_TRUE(CLVGradientFill(shapeRedToBlue(radialShapeOf({0.500001, 0, 0, 0.5, 0.5, 0.5}, {0.2, 0}))).targetMatches(base));
    for (const GradientRadialShape &other :
         {radialShapeOf({0.5, 0, 0, 0.6, 0.5, 0.5}, {0.2, 0}), radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}, {0.2, 0.1}),
          radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}, {0.2, 0}, 0.1),
          radialShapeOf({0.5, 0, 0, 0.5, 0.5, 0.5}, {0.2, 0}, 0, GradientSpread::Repeat)})
        EXPECT_FALSE(CLVGradientFill(shapeRedToBlue(other)).targetMatches(base));
    EXPECT_FALSE(CLVGradientFill(shapeRedToBlue(std::nullopt)).targetMatches(base));
    EXPECT_FALSE(base.targetMatches(CLVGradientFill(shapeRedToBlue(std::nullopt))));
}

TEST(GradientRadialShape, EllipseFollowsTheBoundsNotTheirCorners)
{
    // A circle of half the box in the box's unit square is an ellipse 100 wide and 50 high on a
    // 200 × 100 box: blue beyond it, along either axis, well inside the box's corners.
    const CLVGradientFill fill(shapeRedToBlue(radialShapeOf({0.25, 0, 0, 0.25, 0.5, 0.5})));
    const QImage image = shapeDrawnInto(fill, {0, 50, 200, 100});
    EXPECT_NEAR(shapeRunAt(image, 100, 100), 0, 0.03);
    EXPECT_NEAR(shapeRunAt(image, 125, 100), 0.5, 0.03);
    EXPECT_NEAR(shapeRunAt(image, 100, 112), 0.5, 0.05);
    EXPECT_NEAR(shapeRunAt(image, 160, 100), 1, 0.01);
    EXPECT_NEAR(shapeRunAt(image, 100, 140), 1, 0.01);
    EXPECT_EQ(image.pixel(100, 40), kShapeBackground);

    // A skew leans it to the right below its middle: a point below and right of the middle is
    // nearer its centre than on the upright ellipse (0.88 there), its mirror image beyond it.
    const CLVGradientFill skewed(shapeRedToBlue(radialShapeOf({0.25, 0, 0.25, 0.25, 0.5, 0.5})));
    const QImage leaning = shapeDrawnInto(skewed, {0, 50, 200, 100});
    EXPECT_NEAR(shapeRunAt(leaning, 137, 112), 0.55, 0.05);
    EXPECT_NEAR(shapeRunAt(leaning, 63, 112), 1, 0.01);
}

TEST(GradientRadialShape, FocusSpreadAndCone)
{
    const Rect box{0, 0, 200, 200};
    // The end circle fills the box (radius 100 about its middle); the focus half-way to its
    // right edge, where the run starts.
    const AffineTransform fitted{0.5, 0, 0, 0.5, 0.5, 0.5};
    const QImage focal = shapeDrawnInto(shapeRedToBlue(radialShapeOf(fitted, {0.5, 0})), box);
    EXPECT_NEAR(shapeRunAt(focal, 150, 100), 0, 0.02);
    // Half-way from the focus to the circle: to the right 25 points, to the left 75.
    EXPECT_NEAR(shapeRunAt(focal, 175, 100), 0.5, 0.03);
    EXPECT_NEAR(shapeRunAt(focal, 75, 100), 0.5, 0.03);

    // Reflect and repeat beyond an end circle of radius 40 about the middle.
    const AffineTransform small{0.2, 0, 0, 0.2, 0.5, 0.5};
    const QImage reflected = shapeDrawnInto(shapeRedToBlue(radialShapeOf(small, {}, 0, GradientSpread::Reflect)), box);
    const QImage repeated = shapeDrawnInto(shapeRedToBlue(radialShapeOf(small, {}, 0, GradientSpread::Repeat)), box);
    EXPECT_NEAR(shapeRunAt(reflected, 160, 100), 0.5, 0.04);
    EXPECT_NEAR(shapeRunAt(reflected, 178, 100), 0.05, 0.04);
    EXPECT_NEAR(shapeRunAt(repeated, 160, 100), 0.5, 0.04);
    EXPECT_NEAR(shapeRunAt(repeated, 178, 100), 0.95, 0.04);

    // A focal circle holding the end circle (radius 70 about the middle): the run goes inwards,
    // the first colour outside the focal circle and the last inside the end circle.
    const QImage inwards = shapeDrawnInto(shapeRedToBlue(radialShapeOf(small, {}, 1.75)), box);
    EXPECT_NEAR(shapeRunAt(inwards, 100, 100), 1, 0.01);
    EXPECT_NEAR(shapeRunAt(inwards, 155, 100), 0.5, 0.04);
    EXPECT_NEAR(shapeRunAt(inwards, 185, 100), 0, 0.01);

    // A focus outside the circle makes the cone the two touch, and nothing is painted beyond it.
    const QImage cone = shapeDrawnInto(shapeRedToBlue(radialShapeOf(small, {2, 0})), box);
    EXPECT_NE(cone.pixel(150, 100), kShapeBackground);
    EXPECT_NEAR(shapeRunAt(cone, 20, 100), 1, 0.01);
    EXPECT_EQ(cone.pixel(150, 30), kShapeBackground);
    EXPECT_EQ(cone.pixel(195, 100), kShapeBackground);

    // A focus on the edge: the half of the plane on the centre's side of the tangent there is
    // painted, the last colour beyond the circle, and nothing beyond the tangent.
    for (const double focalRadius : {0.0, 0.25}) {
        const QImage edge = shapeDrawnInto(shapeRedToBlue(radialShapeOf(small, {1 - focalRadius, 0}, focalRadius)), box);
        // The centre lies on the circle of t = (1 − 2 fr) / (2 (1 − fr)).
        EXPECT_NEAR(shapeRunAt(edge, 100, 100), (1 - 2 * focalRadius) / (2 * (1 - focalRadius)), 0.03) << focalRadius;
        EXPECT_NEAR(shapeRunAt(edge, 20, 20), 1, 0.01) << focalRadius;
        EXPECT_NEAR(shapeRunAt(edge, 137, 190), 1, 0.01) << focalRadius;
        EXPECT_EQ(edge.pixel(143, 100), kShapeBackground) << focalRadius;
        EXPECT_EQ(edge.pixel(190, 10), kShapeBackground) << focalRadius;
    }
}

TEST(GradientRadialShape, PdfOutputPaintsReflectedConesThroughAnImage)
{
    // A vector engine repeats a run period by period until the circles hold the page, which a
    // cone never does: drawn through an image instead, and done. A run inside its circle stays a
    // vector shading.
    const AffineTransform small{0.2, 0, 0, 0.2, 0.5, 0.5};
    const QByteArray cone =
        shapeDrawnAsPdf(shapeRedToBlue(radialShapeOf(small, {2, 0}, 0, GradientSpread::Reflect)), {0, 0, 200, 200});
    EXPECT_TRUE(cone.contains("/Subtype /Image"));
    const QByteArray inside =
        shapeDrawnAsPdf(shapeRedToBlue(radialShapeOf(small, {0.5, 0}, 0, GradientSpread::Reflect)), {0, 0, 200, 200});
    EXPECT_FALSE(inside.contains("/Subtype /Image"));
    EXPECT_TRUE(test::pdfReadableText(inside).contains("/ShadingType 3"));
}
