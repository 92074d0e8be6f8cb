// A text area drawn through the shared layout, checked by pixels: the vertical alignment, the
// marks of text that does not fit, the rotation, the shadow, and no text while it is edited.
#include "TextDrawingFixtures.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "platform/GraphicsContext.h"
#include "text/area/TextEditingHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Fill and line are both green, a colour apart from the blue text and the red marks and shadow the
// tests count, so the box's own paint can't be taken for either.
std::shared_ptr<const CLVGraphicStyle> plainTextBoxStyle(bool fill, bool line)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(fill);
    style->setFillColor(Color::srgb(0, 1, 0));
    style->setDrawsLine(line);
    style->setLineColor(Color::srgb(0, 1, 0));
    style->setLineWidth(2);
    return style;
}

// Each call paints into a new transparent image, so any alpha found later is ink from this one
// drawing. One area can therefore be drawn several times with changed settings and the images
// compared.
QImage drawnTextArea(CLVTextArea &area, QSize size = {240, 200})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    // drawWithRect is handed no context, so the scope has to be alive around the call.
    GraphicsContextScope scope(context);
    area.drawWithRect({{0, 0}, {double(size.width()), double(size.height())}}, nullptr, 1);
    return image;
}

// The topmost row holding blue ink; -1 for none.
int firstBlueRow(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        if (countPixelsOfChannel(image, QRect(0, y, image.width(), 1), 'b') > 0)
            return y;
    return -1;
}

TEST(CLVTextAreaDrawing, aCentredBoxLowersItsTextByHalfTheRoomLeft)
{
    // Two lines of 20-point text, about 47 points tall, in a box 100 points tall.
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Hi\nHi"), 20, Color::srgb(0, 0, 1)), {{10, 10}, {100, 100}});
    fixture.area->setGraphicStyle(plainTextBoxStyle(false, false));
    const int top = firstBlueRow(drawnTextArea(*fixture.area));
    fixture.area->setTextVerticalAlignment(kTextVerticalAlignmentCenter);
    const int centred = firstBlueRow(drawnTextArea(*fixture.area));
    fixture.area->setTextVerticalAlignment(kTextVerticalAlignmentBottom);
    const int bottom = firstBlueRow(drawnTextArea(*fixture.area));
    // The height is asked for at the box's own width of 100, so the lines break as they do in the
    // drawing. With about 47 points used, 53 are left: the centred text moves down by about 26.5
    // and the bottom text by 53.
    const double used = fixture.area->requiredSize(100).height;
    // Without blue ink all three rows would be -1 and their differences zero, so the test stops
    // here before it compares them.
    ASSERT_GT(top, 0);
    // Subtracting two ink rows cancels the gap between the top of the line and the top of the
    // letters. The tolerance allows for rows being whole pixels.
    EXPECT_NEAR(centred - top, (100 - used) / 2, 1.5);
    EXPECT_NEAR(bottom - top, 100 - used, 1.5);
    EXPECT_FALSE(fixture.area->someDoesntFit());
}

TEST(CLVTextAreaDrawing, textThatDoesNotFitIsMarkedAtTheCornerAndABoxWhereNothingFitsIsFilled)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("one\ntwo\nthree\nfour"), 12, Color::srgb(0, 0, 1)),
                                 {{10, 10}, {100, 30}});
    fixture.area->setGraphicStyle(plainTextBoxStyle(false, false));
    QImage image = drawnTextArea(*fixture.area);
    EXPECT_TRUE(fixture.area->someDoesntFit());
    // The 12-point square at the far corner, and nothing of it beside it.
    EXPECT_EQ(countPixelsOfChannel(image, QRect(99, 29, 10, 10), 'r'), 100);
    // The box ends at x 110 and y 40, so a 12-point square in its corner starts at x 98 and y 28.
    // The 10 by 10 sample above lies a pixel inside it and must be full; this one covers x 80 to
    // 94 and stops short of it.
    EXPECT_EQ(countPixelsOfChannel(image, QRect(80, 29, 15, 10), 'r'), 0);
    // The lines that do fit are still drawn beside the mark.
    EXPECT_GT(countPixelsOfChannel(image, QRect(10, 10, 60, 30), 'b'), 20);

    // Three points are less than one line of 12-point text, so no line can be drawn at all.
    fixture.area->setHiddenBounds({{10, 10}, {100, 3}});
    image = drawnTextArea(*fixture.area);
    EXPECT_TRUE(fixture.area->someDoesntFit());
    EXPECT_EQ(countPixelsOfChannel(image, image.rect(), 'b'), 0);
    // Row 11 lies inside the box, which now covers rows 10 to 12, and row 20 lies below it. Only
    // the presence of paint is tested, not its colour.
    EXPECT_EQ(qAlpha(image.pixel(50, 11)) > 0, true);
    EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);
}

TEST(CLVTextAreaDrawing, aRotatedAreaDrawsAllItsInkInsideItsRotatedBox)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("Rotated text here"), 14, Color::srgb(0, 0, 1)),
                                 {{60, 80}, {130, 40}});
    fixture.area->setGraphicStyle(plainTextBoxStyle(false, false));
    fixture.area->setRotateRadiansText(M_PI / 6);
    const QImage image = drawnTextArea(*fixture.area);
    // The middle of the unrotated box: 60 + 130 / 2 and 80 + 40 / 2.
    const Point centre{125, 100};
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Faint pixels at the antialiased edges of the letters are left out, as they may spill
            // slightly past the box.
            if (qAlpha(image.pixel(x, y)) < 100)
                continue;
            // Back into the box's own frame: turn the pixel centre by -30 degrees about the centre.
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            const double c = std::cos(-M_PI / 6), s = std::sin(-M_PI / 6);
            // A pixel offset of (56.3, 32.5) from the centre turns back to about (65, 0), the
            // middle of the box's right edge. The half sizes are 65 and 20, and the limits below
            // allow one point more on each side. The conditional picks which counter is raised.
            const double u = c * dx - s * dy, v = s * dx + c * dy;
            (std::fabs(u) <= 66 && std::fabs(v) <= 21 ? inside : outside) += 1;
        }
    }
    // An empty drawing would also have nothing outside, so enough ink inside must be proved too.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST(CLVTextAreaDrawing, theAreasVectorShadowIsDrawnUnderItsText)
{
    DrawnTextAreaFixture fixture(dejaVuText(QStringLiteral("MMM"), 20, Color::srgb(0, 0, 1)), {{10, 10}, {150, 40}});
    fixture.area->setGraphicStyle(plainTextBoxStyle(false, false));
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    shadow->setShadowColor(Color::srgb(1, 0, 0));
    // The drop is larger than the height of the 20-point letters, so the shadow falls clear of the
    // ink that casts it.
    shadow->setShadowDrop(30);
    shadow->setShadowAngleDegrees(270);  // straight down the page
    fixture.area->setGraphicShadow(shadow);
    const QImage image = drawnTextArea(*fixture.area);
    const int blueTop = firstBlueRow(image);
    int redTop = -1;
    // The loop ends at the first row with red. If there is none, redTop stays -1 and the
    // difference checked below can't come near 30.
    for (int y = 0; y < image.height() && redTop < 0; ++y)
        if (countPixelsOfChannel(image, QRect(0, y, image.width(), 1), 'r') > 0)
            redTop = y;
    ASSERT_GE(blueTop, 0);
    EXPECT_NEAR(redTop - blueTop, 30, 1.5);
}

// A drawing view that also answers as an editing host, so a test can say which graphic is being
// edited by setting one pointer. The pointer does not own the graphic, and the remaining answers
// are fixed or empty because drawing is all that is tested.
class EditingTextView : public FakeTextDrawingView, public TextEditingHost {
public:
    TextEditingHost *asTextEditingHost() override { return this; }
    const CLVGraphic *textEditingGraphic() const override { return editing; }
    CLVRange fieldEditorSelection() const override { return {}; }
    void setFieldEditorText(const AttributedText &, CLVRange) override {}
    bool typographyPaletteVisible() const override { return false; }
    void updateTypographyPaletteWithSelectedGraphics() override {}

    const CLVGraphic *editing = nullptr;
};

TEST(CLVTextAreaDrawing, theEditedOrCreatedAreaDrawsItsFrameAndNotItsText)
{
    EditingTextView view;
    FakeDocumentController controller{nullptr, &view};
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(dejaVuText(QStringLiteral("MMM"), 20, Color::srgb(0, 0, 1)));
    area->setHiddenBounds({{20, 20}, {100, 40}});
    area->setGraphicStyle(plainTextBoxStyle(false, false));
    // Ties the area to the controller, through which it can reach the view and learn whether it is
    // being edited or created.
    area->copyControllerTriad(&controller, nullptr);
    // The control case: with nothing edited or created the text does appear, so the zero counts
    // below mean that it was held back.
    EXPECT_GT(countPixelsOfChannel(drawnTextArea(*area), QRect(20, 20, 100, 40), 'b'), 50);

    view.editing = area.get();
    QImage image = drawnTextArea(*area);
    // The sample is set in by 2 points on every side of the box, so a frame along the edge is not
    // counted.
    EXPECT_EQ(countPixelsOfChannel(image, QRect(22, 22, 96, 36), 'b'), 0);
    EXPECT_GT(qAlpha(image.pixel(70, 19)), 0) << "the editing frame just outside the box";

    // Clearing the edited graphic first leaves creation as the one reason for the text to be
    // missing.
    view.editing = nullptr;
    view.creating = area.get();
    image = drawnTextArea(*area);
    EXPECT_EQ(countPixelsOfChannel(image, QRect(22, 22, 96, 36), 'b'), 0);
    EXPECT_GT(qAlpha(image.pixel(70, 20)), 0) << "the creating frame on the box";
}

} // namespace
} // namespace velloran::test
