/*
 * Paints paths with a plain colour or a tiled image into a small off-screen context and checks
 * single pixels of the result. The helper makes a fresh context for each drawing, so no check sees
 * pixels or graphics state left by another. The shared square covers the whole canvas, so a fill
 * of it reaches any pixel probed. Calls with a null context leave no image to read and pass by
 * returning.
 */
#include "attributes/PathColorFill.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Draws into a 20 × 20 point image and answers the pixels.
template <typename Draw> QImage drawn(Draw draw)
{
    // The context is owned here and only lent to the callback, which must not keep the pointer.
    auto context = GraphicsContext::makeImageContext({20, 20});
    draw(context.get());
    return context->takeImage().convertToFormat(QImage::Format_ARGB32);
}

const BezierPath kSquare = BezierPath::withRect({0, 0, 20, 20});

TEST(PathColorFillTest, PlainColourFillsThePath)
{
    const QImage image = drawn([](GraphicsContext *c) { fillPathWithColor(c, kSquare, Color::srgb(1, 0, 0)); });
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    fillPathWithColor(nullptr, kSquare, Color::srgb(1, 0, 0)); // no context: nothing, no crash
}

TEST(PathColorFillTest, PatternTilesItsImageInsideThePath)
{
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, Qt::red);
    tile.setPixelColor(1, 0, Qt::blue);
    const BezierPath half = BezierPath::withRect({0, 0, 10, 20});
    const QImage image = drawn([&](GraphicsContext *c) {
        fillPathWithPatternImage(c, half, &tile, CLVSupportedColorSpace::SRGB);
        // The state was restored: no clip is left, so this fills the other half.
        fillPathWithColor(c, BezierPath::withRect({10, 0, 10, 20}), Color::srgb(0, 1, 0));
    });
    // The tile is one row high, so only x matters: 2 and 8 are even and fall on its red column, 3
    // is odd and falls on the blue one.
    EXPECT_EQ(image.pixelColor(2, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(3, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(8, 15), QColor(Qt::red));
    // x = 15 lies outside the patterned half, so green gets here only if the pattern's clip is
    // gone.
    EXPECT_EQ(image.pixelColor(15, 5), QColor(Qt::green));
}

TEST(PathColorFillTest, PatternsThatCannotBeDrawn)
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    const QColor lightGray = QColor::fromRgbF(kPathFillLightGray, kPathFillLightGray, kPathFillLightGray);
    // A colour space outside 2-7: light grey.
    for (const CLVSupportedColorSpace space : {CLVSupportedColorSpace::None, CLVSupportedColorSpace::Various}) {
        const QImage image = drawn([&](GraphicsContext *c) { fillPathWithPatternImage(c, kSquare, &tile, space); });
        EXPECT_EQ(image.pixelColor(10, 10), lightGray);
    }
    // A path too large to cover: light grey.
    const QImage huge = drawn([&](GraphicsContext *c) {
        // The canvas shows just 20 points of this width, yet the path's full size decides. The
        // tile is red, so grey cannot have come from it.
        fillPathWithPatternImage(c, BezierPath::withRect({0, 0, 1e7, 20}), &tile, CLVSupportedColorSpace::SRGB);
    });
    EXPECT_EQ(huge.pixelColor(10, 10), lightGray);
    // No image: nothing drawn.
    const QImage none = drawn([&](GraphicsContext *c) {
        const QImage empty;
        fillPathWithPatternImage(c, kSquare, &empty, CLVSupportedColorSpace::SRGB);
        fillPathWithPatternImage(c, kSquare, nullptr, CLVSupportedColorSpace::SRGB);
    });
    // Alpha 0 means that neither call painted, not even the light grey used for the other
    // failures.
    EXPECT_EQ(none.pixelColor(10, 10).alpha(), 0);
    fillPathWithPatternImage(nullptr, kSquare, &tile, CLVSupportedColorSpace::SRGB);
}

} // namespace
} // namespace velloran
