// Alpha, blend modes, transparency layers, shadows and the blur behind them.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContext_p.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace velloran;

namespace {

using test::alphaAt;

constexpr GraphicsColor kRed{1, 0, 0, 1};

// At scale 1 a point is a pixel, so the tests can probe the image at the coordinates they draw
// with.
std::unique_ptr<GraphicsContext> imageContext(double side = 80)
{
    auto context = GraphicsContext::makeImageContext({side, side}, 1);
    EXPECT_NE(context, nullptr);
    return context;
}

} // namespace

TEST(GraphicsContextLayers, ALayerCompositesOnceWithItsAlpha)
{
    struct Row {
        const char *name;
        bool layer;
        int overlapAlpha;
    };
    // Two overlapping opaque squares at alpha 0.5: one composite keeps the overlap at 0.5,
    // separate fills stack to 0.75.
    for (const Row &row : {Row{"in a layer", true, 128}, Row{"without a layer", false, 191}}) {
        SCOPED_TRACE(row.name);
        auto context = imageContext();
        context->setAlpha(0.5);
        if (row.layer) {
            context->beginTransparencyLayer();
            // Inside the layer alpha starts again at 1. The 0.5 is held back for the moment the
            // whole layer is composited; if it also applied to the fills, the result would be too
            // faint.
            EXPECT_EQ(context->alpha(), 1.0);
            EXPECT_EQ(context->transparencyLayerDepth(), 1);
        }
        context->fillRect({10, 10, 30, 30});
        context->fillRect({20, 20, 30, 30});
        if (row.layer) {
            EXPECT_TRUE(context->endTransparencyLayer());
            EXPECT_EQ(context->alpha(), 0.5);
        }
        const QImage image = context->takeImage();
        // (15, 15) lies in the first square alone, (30, 30) in the overlap 20..40. Half of 255 is
        // 127.5; two stacked halves give 0.5 + 0.5 * 0.5 = 0.75, or 191.
        EXPECT_NEAR(alphaAt(image, 15, 15), 128, 1);
        EXPECT_NEAR(alphaAt(image, 30, 30), row.overlapAlpha, 1);
    }
}

TEST(GraphicsContextLayers, SavesDoNotCrossTheLayerBoundary)
{
    auto context = imageContext();
    // With no layer open there is nothing to end, and the call says so.
    EXPECT_FALSE(context->endTransparencyLayer());
    context->saveGraphicsState();
    context->beginTransparencyLayer();
    EXPECT_FALSE(context->restoreGraphicsState());  // saved before the layer
    // This save is deliberately left open: ending the layer has to undo it, and the translation
    // with it.
    context->saveGraphicsState();
    context->translate(30, 30);
    EXPECT_TRUE(context->endTransparencyLayer());  // restores the save made inside
    EXPECT_TRUE(context->currentTransform().isIdentity());
    // The save made before the layer is still there, and can be restored now that the layer has
    // ended.
    EXPECT_EQ(context->graphicsStateDepth(), 1);
    EXPECT_TRUE(context->restoreGraphicsState());
}

TEST(GraphicsContextLayers, LayersLeftOpenAreCompositedWhenTheDrawingEnds)
{
    auto context = imageContext();
    context->setAlpha(0.5);
    context->beginTransparencyLayer();
    context->beginTransparencyLayerInRect({0, 0, 20, 80});
    context->fillRect({10, 10, 20, 20});
    // Taking the image closes both layers, the inner into the outer first. The inner one began at
    // alpha 1, so the 0.5 applies once; applied for each layer it would give about 64.
    const QImage image = context->takeImage();
    EXPECT_NEAR(alphaAt(image, 15, 15), 128, 1);
    EXPECT_EQ(alphaAt(image, 25, 15), 0);  // outside the inner layer's rectangle
}

TEST(GraphicsContextBlend, ModesMapToQtOrFallBackToNormal)
{
    struct Row {
        const char *name;
        BlendMode mode;
        GraphicsColor source;
        QColor expected;
    };
    // All rows paint over an opaque (1, 0.5, 0.5). Screen is S + D - S * D: green gives 0.5 + 0.5
    // - 0.25 = 0.75, or 191. For plus darker at half alpha, the black source takes its alpha off
    // each channel: red 1 - 0.5 gives 128, green and blue 0.5 - 0.5 give 0.
    const Row rows[] = {
        {"multiply", BlendMode::Multiply, {0.5, 1, 1, 1}, QColor(128, 128, 128)},
        {"screen", BlendMode::Screen, {0, 0.5, 0, 1}, QColor(255, 191, 128)},
        {"copy replaces, alpha included", BlendMode::Copy, {0, 0, 1, 0.5}, QColor(0, 0, 255, 128)},
        {"hue has no Qt mode: normal", BlendMode::Hue, {0, 0, 1, 1}, QColor(0, 0, 255)},
        {"plus darker: max(0, S + D - 1)", BlendMode::PlusDarker, {0.75, 0.75, 0.25, 1}, QColor(191, 64, 0)},
        {"plus darker at half alpha", BlendMode::PlusDarker, {0, 0, 0, 0.5}, QColor(128, 0, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto context = imageContext(10);
        context->setFillColor({1, 0.5, 0.5, 1});
        context->fillRect({0, 0, 10, 10});
        context->setBlendMode(row.mode);
        // The context reports the mode that was set, even where the painting falls back to normal.
        EXPECT_EQ(context->blendMode(), row.mode);
        context->setFillColor(row.source);
        context->fillRect({0, 0, 10, 10});
        const QColor got = context->takeImage().pixelColor(5, 5);
        // The slack covers 8-bit rounding, including the division by alpha when a premultiplied
        // pixel is read back.
        EXPECT_NEAR(got.red(), row.expected.red(), 2);
        EXPECT_NEAR(got.green(), row.expected.green(), 2);
        EXPECT_NEAR(got.blue(), row.expected.blue(), 2);
        EXPECT_NEAR(got.alpha(), row.expected.alpha(), 2);
    }
    // Callers have to handle the empty result: QPainter has no composition mode for plus darker.
    EXPECT_FALSE(qtCompositionMode(BlendMode::PlusDarker).has_value());
    EXPECT_EQ(qtCompositionMode(BlendMode::PlusLighter), QPainter::CompositionMode_Plus);
}

TEST(GraphicsContextBlend, PlusDarkerLeavesWhatAClearSourceCoversAndFallsBackOnPdf)
{
    // A picture with a clear half: only its opaque half darkens the background.
    QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format starts with undefined pixels, so the half that is to
    // be clear must be filled.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(128, 128, 128, 255));
    auto context = imageContext(20);
    context->setFillColor({1, 1, 0.25, 1});
    context->fillRect({0, 0, 20, 20});
    context->setBlendMode(BlendMode::PlusDarker);
    // Drawn at its own size on 5..15: the opaque half covers x 5..10, the clear half x 10..15. The
    // background's blue is 0.25 * 255, or 64.
    context->drawImage(picture, {5, 5, 10, 10});
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(7, 10), QColor(128, 128, 0));  // 255 + 128 - 255, 64 + 128 - 255 < 0
    EXPECT_EQ(image.pixelColor(12, 10), QColor(255, 255, 64)); // under the clear half
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 64));   // outside the picture

    // A PDF has no such operation: the picture draws as it would plainly.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, {20, 20});
    ASSERT_NE(pdf, nullptr);
    pdf->setBlendMode(BlendMode::PlusDarker);
    pdf->drawImage(picture, {5, 5, 10, 10});
    EXPECT_TRUE(pdf->finish());
    EXPECT_GT(buffer.size(), 0);
}

TEST(GraphicsContextShadow, AHardShadowLiesAtTheOffsetUnderTheDrawing)
{
    auto context = imageContext();
    // The fields are offset, blur and colour. The square on 10..30 casts its shadow on 20..40, so
    // (25, 25) is in both, (35, 35) in the shadow alone, (35, 15) in neither, and 41 lies just
    // past the shadow's edge.
    context->setShadow({{10, 10}, 0, {0, 0, 1, 1}});
    context->setFillColor(kRed);
    context->fillRect({10, 10, 20, 20});
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::red));  // the drawing covers its shadow
    EXPECT_EQ(image.pixelColor(35, 35), QColor(Qt::blue));
    EXPECT_EQ(alphaAt(image, 35, 15), 0);
    EXPECT_EQ(alphaAt(image, 41, 35), 0);
}

TEST(GraphicsContextShadow, ABlurredShadowFallsOffAcrossItsEdge)
{
    auto context = imageContext(100);
    context->setShadow({{30, 30}, 12, kBlackGraphicsColor});
    context->fillRect({10, 10, 30, 30});  // shadow square 40..70
    const QImage image = context->takeImage();
    EXPECT_GT(alphaAt(image, 55, 55), 240);
    EXPECT_NEAR(alphaAt(image, 70, 55), 128, 20);  // half way at the edge
    // Starts above the largest alpha, so the first pixel passes whatever it is. From there alpha
    // may not rise again on the way out.
    int previous = 256;
    for (int x = 55; x <= 90; ++x) {
        const int alpha = alphaAt(image, x, 55);
        EXPECT_LE(alpha, previous) << "x " << x;
        previous = alpha;
    }
    // Column 76 is 6 pixels past the edge, half the blur of 12 and so about one standard
    // deviation. A Gaussian edge has fallen to about 0.16 there, or 40 of 255, between the two
    // bounds.
    EXPECT_GT(alphaAt(image, 76, 55), 0);  // blurred beyond the edge
    EXPECT_LT(alphaAt(image, 76, 55), 64);
    EXPECT_EQ(alphaAt(image, 90, 55), 0);
}

TEST(GraphicsContextShadow, OffsetAndBlurIgnoreTheCurrentTransform)
{
    auto context = imageContext();
    context->scale(2, 2);
    // The offset counts in image pixels although the scale is 2. Scaled along with the drawing it
    // would be 20, and the shadow would lie on 30..40, where the second probe expects nothing.
    context->setShadow({{10, 10}, 0, kBlackGraphicsColor});
    context->fillRect({5, 5, 5, 5});  // drawn on 10..20, shadow on 20..30
    const QImage image = context->takeImage();
    EXPECT_EQ(alphaAt(image, 25, 25), 255);
    EXPECT_EQ(alphaAt(image, 35, 35), 0);
}

TEST(GraphicsContextShadow, ContentOutsideTheClipStillCastsIntoIt)
{
    // Redrawing only part of a drawing must show the shadows that fall into that part.
    for (const bool layer : {false, true}) {
        SCOPED_TRACE(layer ? "layer" : "fill");
        auto context = imageContext();
        context->clipToRect({20, 0, 60, 80});
        context->setShadow({{10, 0}, 0, kBlackGraphicsColor});
        if (layer)
            context->beginTransparencyLayer();
        context->fillRect({0, 10, 15, 10});  // outside the clip; its shadow covers x 10..25
        if (layer)
            context->endTransparencyLayer();
        const QImage image = context->takeImage();
        // The shadow covers x 10..25 and the clip starts at 20, so 20..25 is what remains: 22 is
        // inside it, 12 is cut by the clip, 27 is past the shadow.
        EXPECT_EQ(alphaAt(image, 22, 15), 255);
        EXPECT_EQ(alphaAt(image, 12, 15), 0);  // clipped away
        EXPECT_EQ(alphaAt(image, 27, 15), 0);
    }
}

TEST(GraphicsContextShadow, ALayerCastsOneShadowForAllItsDrawing)
{
    auto context = imageContext();
    context->setShadow({{30, 0}, 0, {0, 0, 0, 0.5}});
    context->beginTransparencyLayer();
    // The shadow is set aside while the layer is open, or each fill would cast its own and the
    // layer would cast one more. Ending the layer brings it back.
    EXPECT_FALSE(context->shadow().has_value());
    context->fillRect({5, 10, 20, 20});
    context->fillRect({15, 10, 20, 20});  // overlaps the first on x 15..25
    context->endTransparencyLayer();
    EXPECT_TRUE(context->shadow().has_value());
    const QImage image = context->takeImage();
    // The shadows of the two squares lie on x 35..55 and 45..65. At 50 both would fall, and cast
    // separately they would stack to 0.75, or 191; at 62 there is one in any case.
    EXPECT_NEAR(alphaAt(image, 50, 20), 128, 1);  // under both squares' shadows, not darker
    EXPECT_NEAR(alphaAt(image, 62, 20), 128, 1);
}

TEST(GraphicsContextShadow, StrokesImagesAndAlphaCastShadowsToo)
{
    auto context = imageContext();
    // A shadow 40 down with no blur keeps each one clear of its drawing, so the probes near y 50
    // see shadow alone. The 4-wide line at y 10 covers 8..12 and casts on 48..52, which leaves y
    // 45 empty.
    context->setShadow({{0, 40}, 0, kBlackGraphicsColor});
    BezierPath line;
    line.moveTo({5, 10});
    line.lineTo({35, 10});
    line.setLineWidth(4);
    context->strokePath(line);
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::green);
    context->drawImage(picture, {45, 5, 10, 10});
    // Set after the stroke and the image, so theirs stay opaque; this fill's shadow takes on its
    // half alpha.
    context->setAlpha(0.5);
    context->fillRect({65, 5, 10, 10});
    const QImage image = context->takeImage();
    EXPECT_EQ(alphaAt(image, 20, 50), 255);
    EXPECT_EQ(alphaAt(image, 20, 45), 0);
    EXPECT_EQ(alphaAt(image, 50, 50), 255);
    EXPECT_NEAR(alphaAt(image, 70, 50), 128, 1);
}

TEST(GraphicsContextShadow, HugeBlurRadiiAreCapped)
{
    // The blur radius is cut at its cap, however large.
    const int cappedRadius = shadowBoxRadius(kMaxShadowBlurPixels);
    // The largest double and infinity are here because a radius worked out from them before the
    // cut would not fit an int.
    for (const double blur : {kMaxShadowBlurPixels * 2, 1e9, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(blur);
        EXPECT_EQ(shadowBoxRadius(blur), cappedRadius);
    }

    // Whatever the blur and the area, the mask is rendered at a resolution whose blur passes and
    // pixel count stay within their caps; a small shadow keeps full resolution.
    struct Row {
        const char *name;
        double blur;
        double areaPixels;
    };
    const Row rows[] = {
        {"small blur, small area", 8, 100 * 100},
        {"huge blur, small area", 1e9, 100 * 100},
        {"small blur, huge area", 8, 1e12},
        {"huge blur, huge area", 1e9, 1e12},
        {"blur just past one pass", 70, 100 * 100},
        {"area just past the cap", 8, kMaxOffscreenPixels + 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double resolution = shadowMaskResolution(row.blur, row.areaPixels);
        EXPECT_GT(resolution, 0);
        EXPECT_LE(resolution, 1);
        // The blur is cut to its cap first and then shrunk with the mask, so the box radius is
        // taken from the scaled blur.
        EXPECT_LE(shadowBoxRadius(std::min(row.blur, kMaxShadowBlurPixels) * resolution), kMaxShadowBoxRadius);
        // Resolution applies to width and height alike, so the pixel count falls with its square.
        // The tiny allowance is for rounding in the square root and the product.
        EXPECT_LE(row.areaPixels * resolution * resolution, kMaxOffscreenPixels * (1 + 1e-12));
    }
    EXPECT_EQ(shadowMaskResolution(8, 100 * 100), 1);

    // A shadow that huge still draws, under its shape.
    auto context = imageContext();
    context->setShadow({{0, 0}, 1e9, kBlackGraphicsColor});
    context->fillRect({30, 30, 20, 20});
    EXPECT_EQ(alphaAt(context->takeImage(), 40, 40), 255);
}

TEST(GraphicsContextBlur, ThreeBoxPassesSpreadLikeTheGaussian)
{
    // A one-pixel vertical line blurs, across, into a bell whose variance is that of a
    // Gaussian of half the blur radius, and whose total stays the line's.
    const double blur = 16;
    // An odd size puts the line at column 60 with 60 pixels on either side, so the bell has room
    // and x mirrors to 120 - x. The middle row is far from the line's ends, where the blur along
    // the line would thin it.
    QImage mask(121, 121, QImage::Format_Alpha8);
    mask.fill(0);
    for (int y = 0; y < mask.height(); ++y)
        mask.scanLine(y)[60] = 255;
    blurAlphaMask(mask, shadowBoxRadius(blur));
    const uchar *row = mask.constScanLine(60);
    double total = 0;
    double moment = 0;
    for (int x = 0; x < mask.width(); ++x) {
        total += row[x];
        // Squared distance from the line, weighted by alpha: divided by the total it is the
        // variance. A blur of 16 means a sigma of 8, so 64 is expected, give or take 15 percent.
        moment += row[x] * (x - 60.0) * (x - 60.0);
        EXPECT_EQ(row[x], row[120 - x]) << "x " << x;
        if (x > 0 && x <= 60) {
            EXPECT_GE(row[x], row[x - 1]);
        }
    }
    // Rounding to 8 bits can shift the sum a little, hence the slack.
    EXPECT_NEAR(total, 255, 15);
    const double sigma = blur / 2;
    EXPECT_NEAR(moment / total, sigma * sigma, 0.15 * sigma * sigma);
}

TEST(GraphicsContextShadow, ScaledImagesPlaceShadowsAndLayersInTheirPixels)
{
    auto context = GraphicsContext::makeImageContext({40, 40}, 2);
    ASSERT_NE(context, nullptr);
    // Unlike a scale set on the context, the image's own scale does apply to the offset: 10 points
    // are 20 pixels, which takes the square on pixels 10..20 to 30..40. Pixel 22 falls in the gap
    // between them, 42 beyond the shadow.
    context->setShadow({{10, 10}, 0, kBlackGraphicsColor});
    context->beginTransparencyLayer();
    context->setFillColor(kRed);
    context->fillRect({5, 5, 5, 5});  // pixels 10..20, its shadow on 30..40
    context->endTransparencyLayer();
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(alphaAt(image, 22, 22), 0);
    EXPECT_EQ(image.pixelColor(35, 35), QColor(Qt::black));
    EXPECT_EQ(alphaAt(image, 42, 42), 0);
}
