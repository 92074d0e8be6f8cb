// The gradient pick palette: its first opening with the 24 toolbar gradients, the gradient images
// drawn as that opening draws them, and one paint of the palette with the 256-key toolbar list.
#include "CanvasBenchDocument.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"
#include "ui/toolbar/picks/CLVGradientPickView.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

void BM_GradientPickPaletteFirstOpen(benchmark::State &state)
{
    (void)velloranHSBToolbarColorList();
    const std::vector<PlistDictionary> &gradients = shippedToolbarGradients();
    if (gradients.size() != 24) {
        state.SkipWithError("the toolbar gradients drawing does not hold 24 gradients");
        return;
    }
    const GradientSpecifier specifier = CLVGradientPickToolbarView::defaultGradientSpecifier(gradients);
    // The images are kept while the list stays the same: each pass opens with the other order of
    // the same gradients, so that every pass draws all of them as a first opening does.
    const std::vector<PlistDictionary> reversed(gradients.rbegin(), gradients.rend());
    bool forward = false;
    QImage image;
    for (auto _ : state) {
        forward = !forward;
        CLVGradientPickView palette(QPointF(100, 100), nullptr, QString::fromLatin1(kDefaultToolbarColorListName), specifier,
                                    forward ? gradients : reversed);
        if (image.size() != palette.size())
            image = QImage(palette.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        palette.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GradientPickPaletteFirstOpen)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The built-in lists are saved as they are built: never into the user's folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return velloran::runCanvasBenchmarks(argc, argv);
}
