/*
 * Lays out real text in a container, draws it into an image and checks pixel by pixel where the
 * ink fell. DrawnShapeText does all the work in its constructor, and the tests then read its
 * image, storage and line fragments. One test confines the text to a circle, the other makes it
 * flow around a square. The text is drawn at (20, 20), so shape coordinates must be moved by 20
 * before they are compared with pixels.
 */
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextContainer.h"

#include "platform/GraphicsContext.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"
#include "text/TextShapeFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace velloran {
namespace {

using test::OutlineShapeGraphic;
using test::PlainTextHost;
using test::ShapeDrawing;

// Transparent pixels read as black, so the alpha test is what keeps the empty background from
// counting as ink.
bool isInkPixel(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 128;
}

// The text of a host laid out and drawn at `origin` into a fresh image, as the drawing code does.
struct DrawnShapeText {
    DrawnShapeText(TextContainerHost &host, Size size, Point at)
        : storage(AttributedText{}), container(std::make_shared<CLVTextContainer>(size)), origin(at)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        QString text;
        for (int i = 0; i < 120; ++i)
            text += QStringLiteral("shape%1 ").arg(i % 9);
        storage.setAttributedText({text, {{0, text.size(), attributes}}});
        manager.setTextStorage(&storage);
        manager.addTextContainer(container);
        // The host must be loaded before the obstacles are prepared, and both must come before the
        // drawing, which lays the lines out within them. The host is released again once the
        // glyphs are drawn.
        container->loadHostText(&host);
        container->prepareFlowAroundGraphics();
        image = QImage(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        manager.drawGlyphsForGlyphRange(context, {0, storage.length()}, *container, origin);
        context.finish();
        container->clearHostText();
    }
    // Declared before the manager, which is given its address, so the manager is destroyed first.
    TextStorage storage;
    TextLayoutManager manager;
    std::shared_ptr<CLVTextContainer> container;
    Point origin;
    QImage image;
};

TEST(TextShapeDrawing, textInACircleInksOnlyInsideIt)
{
    const Rect circle{0, 0, 200, 200};
    const auto shape = std::make_shared<OutlineShapeGraphic>(BezierPath::withOval(circle), true);
    shape->setGraphicTagString(QStringLiteral("circle"));
    const auto area = std::make_shared<CLVTextArea>();
    area->setLineFragmentPadding(5);
    area->registerConnectionToGraphic(*shape);
    ASSERT_EQ(area->hiddenBounds(), circle);
    DrawnShapeText drawn(*area, circle.size, {20, 20});

    int ink = 0;
    for (int y = 0; y < drawn.image.height(); ++y)
        for (int x = 0; x < drawn.image.width(); ++x) {
            if (!isInkPixel(drawn.image.pixel(x, y)))
                continue;
            ++ink;
            // The circle's centre (100, 100) lands on (120, 120) in the image, and 0.5 takes the
            // middle of a pixel. The radius is 100; the limit of 101 leaves one pixel for smoothed
            // edges.
            const double distance = std::hypot(x + 0.5 - 120, y + 0.5 - 120);
            EXPECT_LE(distance, 101) << x << "," << y;
        }
    EXPECT_GT(ink, 500);

    int linesWithText = 0;
    const auto fragments = drawn.manager.lineFragments();
    for (const LineFragment &fragment : fragments)
        if (!drawn.storage.string().mid(fragment.characterRange.location, fragment.characterRange.length).trimmed().isEmpty())
            ++linesWithText;
    EXPECT_GE(linesWithText, 8);
    ASSERT_GE(fragments.size(), 3u);
    // The first line sits near the top of the circle, where it is narrow, and the middle one near
    // its widest part. With at least 3 fragments the two are never the same.
    EXPECT_LT(fragments.front().rect.width(), fragments[fragments.size() / 2].rect.width());
}

TEST(TextShapeDrawing, textFlowingAroundASquareInFrontLeavesItBlank)
{
    ShapeDrawing drawing;
    PlainTextHost host({0, 0, 200, 200});
    host.graphic->setGraphicTag(7);
    drawing.add(0, host.graphic);
    const Rect square{70, 70, 60, 60};
    auto obstacle = std::make_shared<OutlineShapeGraphic>(BezierPath::withRect(square), true);
    obstacle->setGraphicTag(8);
    drawing.add(0, obstacle);
    DrawnShapeText drawn(host, {200, 200}, {20, 20});

    int ink = 0;
    for (int y = 0; y < drawn.image.height(); ++y)
        for (int x = 0; x < drawn.image.width(); ++x) {
            if (!isInkPixel(drawn.image.pixel(x, y)))
                continue;
            ++ink;
            // Moved by the drawing origin, the square covers 90 to 150 both ways in the image.
            EXPECT_FALSE(rectContainsPoint(rectOffset(square, 20, 20), {x + 0.5, y + 0.5})) << x << "," << y;
        }
    // Guards against passing on a blank image, which would leave the square empty as well.
    EXPECT_GT(ink, 1000);
}

} // namespace
} // namespace velloran
