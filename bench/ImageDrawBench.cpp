// Drawing image graphics: 1,000 pictures of 256 x 256 RGBA under mixed transforms (moves,
// scalings, turns) at opacity 0.5 into a 2000 x 2000 image context; plainly, and twice under a
// layer's colour modification (the first pass makes each graphic's tinted copy, the second
// draws the kept copies). The peer is bare QPainter::drawImage of the same pictures under the
// same transforms: the graphic's own work (bounds, the style's steps, the transform, the kept
// copy) should cost little beside the pixels. Goal: within 1.3 x the peer.
#include "model/graphic/CLVColorModification.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVImageColorModification.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace velloran;

constexpr int kImages = 1000;
constexpr int kImageSide = 256;
constexpr double kPage = 2000;
constexpr double kFraction = 0.5;

QImage benchPicture()
{
    QImage image(kImageSide, kImageSide, QImage::Format_ARGB32);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            image.setPixel(x, y, qRgba(x, y, 255 - x, 128 + (x ^ y) % 128));
    return image;
}

// The i-th picture's transform: spread over the page, one in three turned, one in four scaled.
AffineTransform benchTransform(int i)
{
    const double x = (i * 37) % 1800;
    const double y = (i * 53) % 1800;
    // Scaled first, then turned, then moved into place.
    AffineTransform transform;
    if (i % 4 == 0)
        transform.append(AffineTransform::scaling(0.5 + (i % 5) * 0.25, 0.75));
    if (i % 3 == 0)
        transform.append(AffineTransform::rotationDegrees(i % 90));
    transform.append(AffineTransform::translation(x, y));
    return transform;
}

std::vector<std::shared_ptr<CLVImage>> benchGraphics(const QImage &picture)
{
    std::vector<std::shared_ptr<CLVImage>> graphics;
    graphics.reserve(kImages);
    for (int i = 0; i < kImages; ++i) {
        auto graphic = CLVImage::imageGraphicWithImage(picture, {0, 0});
        graphic->transformGraphic(CLVAffineTrans(benchTransform(i)));
        graphic->setImageFraction(kFraction);
        graphic->invalidateBounds();
        (void)graphic->visibleBounds();
        graphics.push_back(std::move(graphic));
    }
    return graphics;
}

CLVColorModification benchLayerModification()
{
    CLVColorModification modification;
    modification.setOnColorMod(true);
    modification.setTintFractionColorMod(0.3);
    modification.setOpacityColorMod(kFraction);
    modification.setTintColorColorMod(Color::srgb(1, 0.5, 0));
    return modification;
}

void drawGraphics(std::vector<std::shared_ptr<CLVImage>> &graphics, QImage &page,
                  const CLVColorModification *modification)
{
    GraphicsContext context(page, 1);
    {
        GraphicsContextScope scope(context);
        for (const auto &graphic : graphics)
            graphic->drawWithRect({0, 0, kPage, kPage}, modification, 1);
    }
    context.finish();
}

void drawBare(const QImage &picture, QImage &page, double opacity)
{
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(opacity);
    for (int i = 0; i < kImages; ++i) {
        const AffineTransform t = benchTransform(i);
        painter.setTransform(toQTransform(t));
        painter.drawImage(QRectF(0, 0, kImageSide, kImageSide), picture);
    }
}

QImage benchPage()
{
    QImage page(static_cast<int>(kPage), static_cast<int>(kPage), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    return page;
}

void BM_ImageGraphicsPlain(benchmark::State &state)
{
    const QImage picture = benchPicture();
    auto graphics = benchGraphics(picture);
    QImage page = benchPage();
    for (auto _ : state) {
        drawGraphics(graphics, page, nullptr);
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_ImageGraphicsPlain)->Unit(benchmark::kMillisecond);

void BM_BareDrawImagePlain(benchmark::State &state)
{
    const QImage picture = benchPicture();
    QImage page = benchPage();
    for (auto _ : state) {
        drawBare(picture, page, kFraction);
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_BareDrawImagePlain)->Unit(benchmark::kMillisecond);

// Two passes under the layer's modification: the first makes the tinted copies, the second
// reuses them.
void BM_ImageGraphicsColorModifiedTwice(benchmark::State &state)
{
    const QImage picture = benchPicture();
    const CLVColorModification modification = benchLayerModification();
    QImage page = benchPage();
    for (auto _ : state) {
        state.PauseTiming();
        auto graphics = benchGraphics(picture);
        state.ResumeTiming();
        drawGraphics(graphics, page, &modification);
        drawGraphics(graphics, page, &modification);
        benchmark::DoNotOptimize(page.constBits());
        state.PauseTiming();
        graphics.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageGraphicsColorModifiedTwice)->Unit(benchmark::kMillisecond);

// The peer: the tinted picture made once for each graphic and drawn twice.
void BM_BareDrawImageColorModifiedTwice(benchmark::State &state)
{
    const QImage picture = benchPicture();
    const CLVColorModification modification = benchLayerModification();
    QImage page = benchPage();
    for (auto _ : state) {
        std::vector<QImage> tinted;
        tinted.reserve(kImages);
        for (int i = 0; i < kImages; ++i)
            tinted.push_back(applyColorModification(picture, modification));
        for (int pass = 0; pass < 2; ++pass) {
            QPainter painter(&page);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setRenderHint(QPainter::Antialiasing, true);
            for (int i = 0; i < kImages; ++i) {
                const AffineTransform t = benchTransform(i);
                painter.setTransform(toQTransform(t));
                painter.drawImage(QRectF(0, 0, kImageSide, kImageSide), tinted[std::size_t(i)]);
            }
        }
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_BareDrawImageColorModifiedTwice)->Unit(benchmark::kMillisecond);

} // namespace
