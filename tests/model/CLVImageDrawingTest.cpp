// The image graphic drawn, by pixels: upright, at its fraction and under a layer's colour
// modification (with the kept copy), in outline mode, with its frame line behind or in front,
// hatched after a move, with both kinds of shadow and composited Plus Darker.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVColorModification.h"
#include "model/image/CLVImage.h"
#include "model/roles/PathConversionRole.h"
#include "platform/GraphicsContext.h"
#include "platform/ImageValue.h"
#include "platform/PdfImageRep.h"
#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// 20 x 10: red on the top half, blue below; its top-left pixel green.
QImage drawingTestPicture()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, y < 5 ? kRed : kBlue);
    image.setPixel(0, 0, qRgb(0, 255, 0));
    return image;
}

std::shared_ptr<CLVImage> pictureAt(Point origin)
{
    auto image = CLVImage::imageGraphicWithImage(drawingTestPicture(), origin);
    EXPECT_TRUE(image);
    return image;
}

// The graphic drawn on a page of the colour, 60 x 40 points at one pixel a point.
QImage drawnOnPage(CLVImage &image, const CLVColorModification *modification = nullptr,
                   QColor page = Qt::transparent)
{
    QImage pixels(60, 40, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(page);
    GraphicsContext context(pixels, 1);
    {
        GraphicsContextScope scope(context);
        image.invalidateBounds();
        image.drawWithRect({0, 0, 60, 40}, modification, 1);
    }
    context.finish();
    return pixels;
}

void setStyle(CLVImage &image, const std::function<void(CLVMutableGraphicStyle &)> &change)
{
    CLVMutableGraphicStyle style(*image.graphicStyle());
    change(style);
    image.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

CLVColorModification layerModification(double tint, double opacity, std::optional<Color> color = Color::srgb(0, 1, 0))
{
    CLVColorModification modification;
    modification.setOnColorMod(true);
    modification.setTintFractionColorMod(tint);
    modification.setOpacityColorMod(opacity);
    modification.setTintColorColorMod(std::move(color));
    return modification;
}

TEST(CLVImageDrawing, thePictureDrawsUprightAtItsPointAndMirroredWhenFlipped)
{
    auto image = pictureAt({10, 5});
    QImage page = drawnOnPage(*image);
    EXPECT_EQ(page.pixel(10, 5), qRgb(0, 255, 0));  // the picture's first pixel at its point
    EXPECT_EQ(page.pixel(20, 7), kRed);
    EXPECT_EQ(page.pixel(20, 12), kBlue);
    EXPECT_EQ(qAlpha(page.pixel(9, 5)), 0);
    // A vertical flip about its centre puts the blue half on top and the first pixel at the bottom.
    (void)image->flipWithFlipSpec(2);
    page = drawnOnPage(*image);
    EXPECT_EQ(page.pixel(20, 7), kBlue);
    EXPECT_EQ(page.pixel(20, 12), kRed);
    EXPECT_EQ(page.pixel(10, 14), qRgb(0, 255, 0));
}

TEST(CLVImageDrawing, theFractionGivesWayToTheLayersOpacityUnderAColourModification)
{
    auto image = pictureAt({0, 0});
    image->setImageFraction(0.5);
    EXPECT_NEAR(qAlpha(drawnOnPage(*image).pixel(5, 2)), 128, 1);
    // The modified copy holds the layer's opacity and is drawn whole: 0.6, not 0.5 x 0.6.
    const CLVColorModification faded = layerModification(0, 0.6);
    EXPECT_NEAR(qAlpha(drawnOnPage(*image, &faded).pixel(5, 2)), 153, 1);
    // A full green tint.
    const CLVColorModification green = layerModification(1, 1);
    EXPECT_EQ(drawnOnPage(*image, &green).pixel(5, 2), qRgb(0, 255, 0));
    // Off: the picture at its own fraction again, and no copy kept.
    CLVColorModification off = layerModification(1, 1);
    off.setOnColorMod(false);
    EXPECT_NEAR(qRed(drawnOnPage(*image, &off).pixel(5, 2)), 128, 1);
    EXPECT_TRUE(image->cachedColorModImage().isNull());
}

TEST(CLVImageDrawing, aPdfPageIsNeverRecolouredAndKeepsItsFractionUnderTheLayersOpacity)
{
    // A 20 x 10 page filled red.
    const auto document = PdfImageRep::imageRepWithData(test::handWrittenPdf({"1 0 0 rg 0 0 20 10 re f"}, 20, 10));
    ASSERT_TRUE(document);
    CLVImage image;
    image.setImageValue(ImageValue::withPdfPage(PdfPageImageRep{document, 0}));
    ASSERT_FALSE(image.image().isNull());
    ASSERT_TRUE(image.imageHasPdfRepresentation());
    image.setImageFraction(0.5);
    const CLVColorModification faded = layerModification(1, 0.6);
    const QColor drawn = drawnOnPage(image, &faded).pixelColor(5, 5);
    EXPECT_NEAR(drawn.alpha(), 77, 2);  // 0.5 x 0.6, and red: the green tint is not applied
    EXPECT_EQ(drawn.red(), 255);
    EXPECT_EQ(drawn.green(), 0);
    EXPECT_TRUE(image.cachedColorModImage().isNull());
}

TEST(CLVImageDrawing, theModifiedCopyIsKeptWithinFiveHundredthsAndMadeAgainBeyond)
{
    struct Row {
        const char *name;
        CLVColorModification next;
        bool kept;
    };
    CLVColorModification catalogTint = layerModification(0.5, 0.8);
    catalogTint.setTintColorColorMod(Color::catalog(QStringLiteral("List"), QStringLiteral("Green"), Color::srgb(0, 1, 0)));
    const Row rows[] = {
        {"tint 0.04 more", layerModification(0.54, 0.8), true},
        {"tint 0.06 more", layerModification(0.56, 0.8), false},
        {"opacity 0.06 less", layerModification(0.5, 0.74), false},
        {"another tint colour", layerModification(0.5, 0.8, Color::srgb(1, 0, 0)), false},
        {"a catalog colour always counts as changed", catalogTint, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto image = pictureAt({0, 0});
        const CLVColorModification first = layerModification(0.5, 0.8);
        (void)drawnOnPage(*image, &first);
        const qint64 made = image->cachedColorModImage().cacheKey();
        (void)drawnOnPage(*image, &row.next);
        EXPECT_EQ(image->cachedColorModImage().cacheKey() == made, row.kept);
    }
    // A colour that no longer shows (tint 0.05 or less) does not ask for a copy of its own.
    auto image = pictureAt({0, 0});
    const CLVColorModification faint = layerModification(0.03, 0.8);
    (void)drawnOnPage(*image, &faint);
    const qint64 made = image->cachedColorModImage().cacheKey();
    const CLVColorModification faintRed = layerModification(0.03, 0.8, Color::srgb(1, 0, 0));
    (void)drawnOnPage(*image, &faintRed);
    EXPECT_EQ(image->cachedColorModImage().cacheKey(), made);
}

TEST(CLVImageDrawing, outlineModeDrawsTheRectangleAndBothDiagonalsOnly)
{
    auto image = pictureAt({10, 10});
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    outline.setOutlineLineWidth(1);
    outline.setContrastColorColorMod(Color::srgb(0, 0, 0));
    const QImage page = drawnOnPage(*image, &outline);
    EXPECT_GT(qAlpha(page.pixel(20, 15)), 0);  // the diagonals cross at the centre
    EXPECT_EQ(qAlpha(page.pixel(20, 12)), 0);  // inside, off the diagonals: no picture
    EXPECT_EQ(qAlpha(page.pixel(12, 15)), 0);
    EXPECT_GT(qAlpha(page.pixel(25, 10)), 0);  // the top edge
}

TEST(CLVImageDrawing, aBackLineHidesUnderThePictureAndAFrontLineShowsOverIt)
{
    for (const StrokePosition position : {StrokePosition::Back, StrokePosition::Front}) {
        SCOPED_TRACE(position == StrokePosition::Back ? "back" : "front");
        auto image = pictureAt({10, 10});
        setStyle(*image, [&](CLVMutableGraphicStyle &style) {
            style.setDrawsLine(true);
            style.setLineWidth(4);
            style.setLineColor(Color::srgb(0, 1, 0));
            style.setStrokePosition(position);
        });
        const QImage page = drawnOnPage(*image);
        EXPECT_EQ(page.pixel(20, 9), qRgb(0, 255, 0));  // outside the edge, either way
        EXPECT_EQ(page.pixel(20, 11), position == StrokePosition::Back ? kRed : qRgb(0, 255, 0));
    }
}

TEST(CLVImageDrawing, theHatchFollowsThePictureWhenItMoves)
{
    // A clear picture: whatever shows is the hatch.
    QImage clear(20, 10, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    auto image = CLVImage::imageGraphicWithImage(clear, {0, 0});
    ASSERT_TRUE(image);
    setStyle(*image, [](CLVMutableGraphicStyle &style) {
        style.setDrawsLine(false);
        style.setDrawsFill(false);
    });
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    image->setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
    (void)drawnOnPage(*image);
    image->moveBy(30, 20);
    const QImage page = drawnOnPage(*image);
    int inside = 0;
    int atTheOldPlace = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (qAlpha(page.pixel(x, y)) == 0)
                continue;
            (x >= 30 && x < 50 && y >= 20 && y < 30 ? inside : atTheOldPlace) += 1;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(atTheOldPlace, 0);
}

TEST(CLVImageDrawing, bothShadowMethodsDrawBesideThePicture)
{
    for (const ShadowMethod method : {ShadowMethod::Vector, ShadowMethod::Bitmap}) {
        SCOPED_TRACE(method == ShadowMethod::Vector ? "vector" : "bitmap");
        auto image = pictureAt({10, 10});
        CLVMutableShadow shadow;
        shadow.setShadowOn(true);
        shadow.setShadowMethod(method);
        shadow.setShadowColor(Color::srgb(0, 0, 0, 1));
        shadow.setShadowBlurRadius(0);
        shadow.setShadowDrop(6);
        shadow.setShadowAngleDegrees(-45);
        shadow.setEdgeFraction(1);
        image->setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
        image->invalidateBounds();
        EXPECT_GT(image->visibleBounds().size.width, 20);
        const QImage page = drawnOnPage(*image, nullptr, Qt::white);
        EXPECT_EQ(page.pixel(20, 12), kRed);  // the picture covers the white under it
        // Below and to the right of the picture, where only the shadow falls.
        int shaded = 0;
        for (int y = 20; y < 26; ++y)
            for (int x = 14; x < 34; ++x)
                shaded += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        EXPECT_GT(shaded, 20);
        EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    }
}

TEST(CLVImageDrawing, separatingTheShadowGivesAShapeInTheShadowsColour)
{
    auto image = pictureAt({10, 10});
    auto *conversion = image->role<PathConversionRole>();
    ASSERT_NE(conversion, nullptr);
    EXPECT_TRUE(conversion->seperateShadow().empty());
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Vector);
    shadow.setShadowColor(Color::srgb(0, 0, 1, 1));
    shadow.setShadowDrop(6);
    image->setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    const auto separated = conversion->seperateShadow();
    ASSERT_FALSE(separated.empty());
    const auto &style = separated.front()->graphicStyle();
    ASSERT_TRUE(style);
    EXPECT_TRUE(style->drawsFill());
    EXPECT_FALSE(style->drawsLine());
    EXPECT_TRUE(colorsAreEqual(style->fillColor(), Color::srgb(0, 0, 1, 1)));
    separated.front()->invalidateBounds();
    EXPECT_GT(separated.front()->hiddenBounds().size.width, 15);
    EXPECT_FALSE(conversion->acceptsReversePath());
}

TEST(CLVImageDrawing, plusDarkerDarkensThePageByThePicture)
{
    auto image = pictureAt({0, 0});
    image->setCompositeOperation(ImageCompositeOperation::PlusDarker);
    const QImage page = drawnOnPage(*image, nullptr, QColor(128, 128, 128));
    EXPECT_EQ(page.pixel(5, 2), qRgb(128, 0, 0));  // red: 255 + 128 - 255, 0 + 128 - 255 < 0
    EXPECT_EQ(page.pixel(5, 7), qRgb(0, 0, 128));  // blue
    EXPECT_EQ(page.pixel(40, 30), qRgb(128, 128, 128));
}

} // namespace
} // namespace velloran
