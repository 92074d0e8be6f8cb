#include "attributes/Color.h"
#include "platform/GraphicsContext.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

// Pixels darker than mid grey with some cover.
bool isDarkPixel(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 128;
}

struct DarkPixelCount {
    int inside = 0;
    int outside = 0;
};

DarkPixelCount countDarkPixels(const QImage &image, const Rect &allowed)
{
    DarkPixelCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDarkPixel(image.pixel(x, y)))
                (rectContainsPoint(allowed, {x + 0.5, y + 0.5}) ? count.inside : count.outside) += 1;
    return count;
}

TEST(TextLayoutDrawing, drawsGlyphsInsideTheirLinesAndBackgroundsUnderThem)
{
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = test::dejaVuSans(12);
    auto marked = std::make_shared<TextRunAttributes>(*plain);
    marked->backColor = Color::srgb(0, 0, 1);
    TextStorage storage(AttributedText{QStringLiteral("Hello there, world"), {{0, 6, plain}, {6, 12, marked}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    const auto container = std::make_shared<TextContainer>(Size{80, 200});
    manager.addTextContainer(container);

    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Point origin{20, 10};
    {
        GraphicsContext context(image, 1);
        const CLVRange all{0, storage.length()};
        manager.drawBackgroundForGlyphRange(context, all, *container, origin);
        manager.drawGlyphsForGlyphRange(context, all, *container, origin);
    }
    const Rect used = rectOffset(manager.usedRectForTextContainer(*container), origin.x, origin.y);
    const DarkPixelCount dark = countDarkPixels(image, rectInset(used, -1, -1));
    EXPECT_GT(dark.inside, 50);
    EXPECT_EQ(dark.outside, 0);

    // The background lies under "there, world": the caret before "t" on its line.
    const Point t = *manager.locationForGlyphAtIndex(6);
    const double lineTop = manager.lineFragmentRectForGlyphAtIndex(6).minY();
    const QRgb under = image.pixel(int(origin.x + t.x + 1), int(origin.y + lineTop + 1));
    EXPECT_GT(qBlue(under), 200);
    EXPECT_EQ(qBlue(image.pixel(int(origin.x + 2), int(origin.y + 2))), 0);
}

// The rightmost column holding a dark pixel of "Hello World" drawn with the kern given.
int rightmostInkColumn(double kern)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(15);
    attributes->kern = kern;
    attributes->hasKern = kern != 0;
    TextStorage storage(AttributedText{QStringLiteral("Hello World"), {{0, 11, attributes}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    const auto container = std::make_shared<TextContainer>(Size{300, 100});
    manager.addTextContainer(container);
    QImage image(320, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        manager.drawGlyphsForGlyphRange(context, {0, storage.length()}, *container, {5, 5});
    }
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDarkPixel(image.pixel(x, y)))
                rightmost = std::max(rightmost, x);
    return rightmost;
}

TEST(TextLayoutDrawing, kernedGlyphsAreDrawnWhereTheyAreMeasured)
{
    const int plain = rightmostInkColumn(0);
    ASSERT_GT(plain, 50);
    // The last glyph has ten kerned characters before it.
    EXPECT_NEAR(rightmostInkColumn(1) - plain, 10, 1.5);
    EXPECT_NEAR(rightmostInkColumn(-1) - plain, -10, 1.5);
}

// The columns from the leftmost to the rightmost holding a dark pixel of 20 "M" at the size,
// drawn eight pixels to the point.
int inkWidthAtSize(double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    TextStorage storage(AttributedText{QString(20, u'M'), {{0, 20, attributes}}});
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    const auto container = std::make_shared<TextContainer>(Size{300, 100});
    manager.addTextContainer(container);
    constexpr double kPixelsPerPoint = 8;
    QImage image(int(220 * kPixelsPerPoint), int(30 * kPixelsPerPoint), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, kPixelsPerPoint);
        manager.drawGlyphsForGlyphRange(context, {0, storage.length()}, *container, {5, 5});
    }
    int leftmost = image.width();
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDarkPixel(image.pixel(x, y))) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    return rightmost - leftmost + 1;
}

// Glyphs at a size that is not a whole number of points are drawn at that size, where the
// layout measures them: not at the nearest whole point, over 30 pixels away here. Within two
// pixels of the whole size's ink in proportion: that line's advances are rounded to 1/64 of its
// ten pixels (it is half a pixel short), and either end of the ink may fall a pixel either way.
TEST(TextLayoutDrawing, fractionalSizesAreDrawnAtTheirSize)
{
    const int atTen = inkWidthAtSize(10);
    ASSERT_GT(atTen, 1000);
    for (const double size : {10.25, 10.5, 10.75}) {
        SCOPED_TRACE(size);
        EXPECT_NEAR(inkWidthAtSize(size), atTen * size / 10, 2);
    }
}

} // namespace
} // namespace velloran
