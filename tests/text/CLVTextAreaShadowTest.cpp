// A real text area's vector shadow through the shared layout: the glyphs in the shadow colour at
// the shift, the overline bars shadowed too, and the area's own bounds and contents put back.
#include "TextDrawingFixtures.h"

#include "attributes/CLVShadow.h"
#include "model/path/TextShadowDrawing.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

CLVMutableShadow redVectorShadow()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Vector);
    shadow.setShadowColor(Color::srgb(1, 0, 0));
    shadow.setShadowDrop(40);
    shadow.setShadowAngleDegrees(0);  // straight right
    return shadow;
}

TEST(CLVTextAreaShadow, theVectorShadowDrawsTheAreasGlyphsInTheShadowColourAtTheShift)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("MMMM"), 20, Color::srgb(0, 0, 1)), {{10, 10}, {120, 40}});
    const CLVMutableShadow shadow = redVectorShadow();
    ASSERT_NEAR(shadow.shadowShift().x, 40, 1e-9);
    QImage image(220, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        drawShadowToText(shadow, *fixture.area);
    }
    // The text's ink (about 70 points wide at 20 points) lies right of the box's origin by the
    // shift and nowhere left of it; none of it keeps the text's own colour.
    EXPECT_GT(countPixelsOfChannel(image, QRect(50, 10, 90, 40), 'r'), 200);
    EXPECT_EQ(countPixelsOfChannel(image, QRect(0, 0, 48, 80), 'r'), 0);
    EXPECT_EQ(countPixelsOfChannel(image, image.rect(), 'b'), 0);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("MMMM"));
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.front().attributes->foreColor, Color::srgb(0, 0, 1));
}

TEST(CLVTextAreaShadow, overlinesAreShadowedAndTheBoundsAndContentsComeBack)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Ab c"), 20, Color::srgb(0, 0, 1)), {{10, 10}, {150, 40}});
    CLVRangeArray overlines;
    overlines.addRange({0, 4});
    fixture.area->setOverlines(overlines);
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        drawShadowToText(redVectorShadow(), *fixture.area);
    }
    // The bar lies above the ink: scan the row just above the capital's top for red across
    // the word's width.
    int barRows = 0;
    for (int y = 0; y < 30; ++y)
        barRows += countPixelsOfChannel(image, QRect(60, y, 30, 1), 'r') >= 30;
    EXPECT_GE(barRows, 1);
    EXPECT_EQ(fixture.area->storedHiddenBounds(), (Rect{{10, 10}, {150, 40}}));
    EXPECT_EQ(fixture.area->clvAttributedContents().runs.front().attributes->foreColor, Color::srgb(0, 0, 1));
}

TEST(CLVTextAreaShadow, anAreaWithoutALayingOutViewDrawsNoShadowAndAnswersItsFirstFont)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("MM"), 14, Color::srgb(0, 0, 1)), {{10, 10}, {120, 40}});
    fixture.view.hasLayout = false;
    QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        drawShadowToText(redVectorShadow(), *fixture.area);
    }
    EXPECT_EQ(countPixelsOfChannel(image, image.rect(), 'r'), 0);
    EXPECT_EQ(fixture.area->firstFontPointSize(), 14.0);
    fixture.area->setCLVContents({});
    EXPECT_EQ(fixture.area->firstFontPointSize(), std::nullopt);
}

} // namespace
} // namespace velloran::test
