// A selected bubble's handles checked by their pixels: the tip handles in the theme's handle
// colour, the base width handle and the bend arc in their own colours, the handles of a turned
// bubble where the knob search finds them, and a bubble matched inside a group without them.
#include "support/ThemedDocument.h"
#include "support/FakeViewHost.h"

#include "platform/GraphicsContext.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

constexpr GraphicsColor kBubbleHandleRed{1, 0, 0, 1};
constexpr GraphicsColor kBubbleHandleBlue{0, 0, 1, 1};
constexpr GraphicsColor kBubbleArcGreen{0, 1, 0, 1};

class TextBubbleHandlesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Square handles, whose corners show beside the bend arc.
        drawing.services.interfaceStatics = &squareHandles;
        theme.colors[kThemeGraphicHandleColor] = kBubbleHandleRed;
        theme.colors[kBubbleBaseWidthThemeColor] = kBubbleHandleBlue;
        theme.colors[kBubbleArcThemeColor] = kBubbleArcGreen;
        // Box (60, 60, 100, 60): S = 80, the base on the left edge at (60, 90), the tip 20 out.
        bubble->setHiddenBounds({{60, 60}, {100, 60}});
        bubble->setPositionDownFractTip(0.5);
        bubble->setAngleFromNormalDegreesTip(0);
        bubble->updateEdgeForTip();
        bubble->copyControllerTriad(&controller, nullptr);
    }

    QImage drawHandles()
    {
        QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            bubble->drawHandlesInView(&view);
        }
        context.finish();
        return image;
    }

    static QColor pixelAt(const QImage &image, Point point)
    {
        return image.pixelColor(int(std::floor(point.x)), int(std::floor(point.y)));
    }

    const UserInterfaceStatics squareHandles{.handleShape = kSquareHandleShape};
    ThemedDocument drawing;
    FakeUserInterfaceTheme &theme = drawing.theme;
    FakeViewHost view;
    FakeDocumentController controller{&drawing.document, &view};
    std::shared_ptr<CLVTextBubble> bubble = std::make_shared<CLVTextBubble>();
};

TEST_F(TextBubbleHandlesTest, tipHandlesTakeTheirThemeColours)
{
    bubble->setLengthFractTip(0.5);
    const QImage image = drawHandles();
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleTipKnob)), QColor(Qt::red));
    // The bend arc runs through the middle of the bend handle: its corner shows the handle.
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleBendKnob) + Point{3, 3}), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleBaseWidthKnob)), QColor(Qt::blue));
    // The bend arc runs through the bend handle, 20 points out; 20 degrees round it lies beyond
    // the handle's square.
    const Point base = bubble->pointForKnob(kBubbleBaseKnob);
    const double angle = M_PI + 20 * M_PI / 180;
    const QColor arc = pixelAt(image, {base.x + 20 * std::cos(angle), base.y + 20 * std::sin(angle)});
    EXPECT_GT(arc.green(), 150);
    EXPECT_LT(arc.red(), 100);
}

TEST_F(TextBubbleHandlesTest, aTurnedBubbleDrawsItsHandlesWhereTheyAreHit)
{
    bubble->setRotateRadiansText(M_PI / 2);
    const QImage image = drawHandles();
    for (const Index knob : {kBubbleTipKnob, kBubbleBendKnob}) {
        const Point point = bubble->pointForKnob(knob);
        EXPECT_EQ(pixelAt(image, point + Point{3, 3}), QColor(Qt::red)) << knob;
        EXPECT_EQ(bubble->knobUnderPoint(point), knob);
    }
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleBaseWidthKnob)), QColor(Qt::blue));
}

TEST_F(TextBubbleHandlesTest, aBubbleMatchedInAGroupShowsNoTipHandles)
{
    bubble->setMatchedGroupNested(true);
    const QImage image = drawHandles();
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleTipKnob)), QColor(Qt::white));
    // Beside the box's left edge, where the base width handle would be.
    EXPECT_EQ(pixelAt(image, bubble->pointForKnob(kBubbleBaseWidthKnob) + Point{-3, 0}), QColor(Qt::white));
    // The box's corners still show.
    EXPECT_NE(pixelAt(image, {60, 60}), QColor(Qt::white));
}

TEST_F(TextBubbleHandlesTest, theRoundedBubbleAddsItsRadiusHandle)
{
    auto rounded = std::make_shared<CLVRoundedTextBubble>();
    rounded->setHiddenBounds({{60, 60}, {100, 60}});
    rounded->copyControllerTriad(&controller, nullptr);
    bubble = rounded;
    const QImage image = drawHandles();
    EXPECT_EQ(pixelAt(image, rounded->pointForKnob(kBubbleRadiusKnob)), QColor(Qt::blue));
}

} // namespace
} // namespace velloran::test
