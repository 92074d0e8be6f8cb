// The SVG writer on 1,000 pictures of 200 x 150 pixels, 500 of them showing the same picture:
// embedded as data text, and linked (each distinct picture saved once beside the SVG file, the
// repeated one found again by its bytes). Goals on the development machine: embedded under
// 100 ms; linked under 3 s, most of it the flush to disk of each of the 501 files saved.
#include "formats/svg/ImageSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/hosts/ImageSvgRole.h"
#include "model/shapes/CLVRectangle.h"

#include "TextBenchMain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velloran;

constexpr int kImageBenchCount = 1000;
constexpr int kImageBenchShared = 500;

class ImageBenchPicture final : public CLVRectangle, public SvgImageRole {
public:
    explicit ImageBenchPicture(QByteArray png) : png_(std::move(png)) {}
    QByteArray svgImageLinkedData(bool) override { return png_; }
    QString svgImageLinkedFileExtension() const override { return QStringLiteral("png"); }
    QString xlinkReference() const override { return {}; }
    // The picture's pixels one to a point at the origin; where it lands does not change the cost.
    Rect svgImageRect() const override { return Rect(0, 0, 200, 150); }
    AffineTransform svgImageTransform() const override { return {}; }

private:
    QByteArray png_;
};

QByteArray imageBenchPng(int seed)
{
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 5 + seed * 7) & 255, (x + y + seed * 13) & 255));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<std::shared_ptr<ImageBenchPicture>> &imageBenchPictures()
{
    static std::vector<std::shared_ptr<ImageBenchPicture>> pictures = [] {
        std::vector<std::shared_ptr<ImageBenchPicture>> made;
        const QByteArray shared = imageBenchPng(0);
        for (int i = 0; i < kImageBenchCount; ++i) {
            auto picture = std::make_shared<ImageBenchPicture>(i < kImageBenchShared ? shared : imageBenchPng(i));
            picture->bezCreateWithRect({{double(i % 40) * 210, double(i / 40) * 160}, {200, 150}});
            picture->setGraphicTagString(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
            made.push_back(std::move(picture));
        }
        return made;
    }();
    return pictures;
}

void imageBenchRun(benchmark::State &state, bool embed)
{
    auto &pictures = imageBenchPictures();
    for (auto _ : state) {
        QTemporaryDir folder;
        SvgExportContext context;
        context.options.embedImages = embed;
        const QString output = QDir(folder.path()).filePath(QStringLiteral("pictures.svg"));
        std::size_t links = 0;
        for (const std::shared_ptr<ImageBenchPicture> &picture : pictures) {
            if (embed) {
                links += svgImageRepresentation(*picture, *picture, context) ? 1 : 0;
            } else {
                links += urlForSavedImage(*picture, *picture, context, output) ? 1 : 0;
            }
        }
        if (links != pictures.size())
            state.SkipWithError("a picture was left out");
        benchmark::DoNotOptimize(links);
    }
}

void BM_SvgImagesEmbedded(benchmark::State &state) { imageBenchRun(state, true); }
void BM_SvgImagesLinked(benchmark::State &state) { imageBenchRun(state, false); }
BENCHMARK(BM_SvgImagesEmbedded)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SvgImagesLinked)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// The graphics want an application; the text benchmarks' main() makes an offscreen one.
int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
