// A text area in a real canvas: the canvas's shared layout lays its text out, and the text is
// drawn inside the area's box and nowhere else.
#include "CanvasDrawTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "platform/GraphicsContext.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/CLVDrawTextView.h"

namespace velloran::test {
namespace {

// Draws blue text and judges the result by counting clearly blue pixels in chosen regions of an
// image, which keeps the checks independent of exact glyph shapes. One test sends the area through
// the whole canvas and grabs the picture; the other draws an area directly into an image after the
// view has cleaned its controller triad. Both rely on the text being the only blue thing drawn.
int canvasBluePixels(const QImage &image, const QRect &region)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The comparison adds 0 or 1. Pure blue counts, while white fails on red and green,
            // and so does an edge pixel blended half with white, at about (127, 127, 255).
            count += qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
        }
    return count;
}

TEST(TextAreaCanvasDrawing, theCanvasLaysOutAndDrawsATextAreaInsideItsBox)
{
    CanvasDrawFixture fixture;
    ASSERT_NE(fixture.view->textEditing().drawTextView(), nullptr);
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(14);
    attributes->foreColor = Color::srgb(0, 0, 1);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents({QStringLiteral("Hello canvas"), {TextRun{0, 12, attributes}}});
    area->setHiddenBounds({{60, 260}, {120, 30}});
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    // With neither fill nor line, whatever is blue in the picture comes from the text.
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    area->setGraphicStyle(style);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(area);
    fixture.document->undoManager().enableUndoRegistration();

    const QImage image = fixture.grab("text-area");
    // The box covers rows 260 to 289. The strips checked next, rows 240 to 257 and 292 to 309,
    // leave two rows free on either side and reach 20 pixels past the box to left and right.
    EXPECT_GT(canvasBluePixels(image, QRect(60, 260, 120, 30)), 40);
    EXPECT_EQ(canvasBluePixels(image, QRect(40, 240, 160, 18)), 0);
    EXPECT_EQ(canvasBluePixels(image, QRect(40, 292, 160, 18)), 0);
    EXPECT_FALSE(area->someDoesntFit());
    EXPECT_FALSE(fixture.view->textEditing().drawTextView()->passInProgress());
}

TEST(TextAreaCanvasDrawing, anAreaDrawnAfterTheWindowLetGoStillDrawsItsText)
{
    CanvasDrawFixture fixture;
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(14);
    attributes->foreColor = Color::srgb(0, 0, 1);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents({QStringLiteral("Kept layout"), {TextRun{0, 11, attributes}}});
    area->setHiddenBounds({{10, 10}, {120, 30}});
    // The area is never added to the document, so its link to the view comes from this call alone
    // and has to be made before the view cleans its triad.
    area->copyControllerTriad(fixture.controller.get(), nullptr);
    fixture.view->cleanControllerTriad();
    ASSERT_EQ(area->graphicView(), static_cast<GraphicViewHost *>(fixture.view));

    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        area->drawTextWithRect({{0, 0}, {160, 60}}, nullptr, 1, false);
    }
    EXPECT_GT(canvasBluePixels(image, QRect(10, 10, 120, 30)), 40);
}

} // namespace
} // namespace velloran::test
