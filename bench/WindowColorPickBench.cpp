// The colour pick palette: painting it for the 256-key toolbar list, as each redraw during a pick
// does, and building it (list lookup, geometry, the "Other" button) as each opening does.
#include "CanvasBenchDocument.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/toolbar/picks/CLVColorPickView.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

void BM_ColorPickPaletteOpen(benchmark::State &state)
{
    const QString key = velloranHSBToolbarColorList()->allKeys()[37];
    for (auto _ : state) {
        CLVColorPickView palette(QPointF(100, 100), nullptr, QString::fromLatin1(kDefaultToolbarColorListName), key);
        benchmark::DoNotOptimize(palette.rowCount());
    }
}
BENCHMARK(BM_ColorPickPaletteOpen)->Unit(benchmark::kMicrosecond);

void BM_ColorPickPalettePaint256(benchmark::State &state)
{
    const QString key = velloranHSBToolbarColorList()->allKeys()[37];
    CLVColorPickView palette(QPointF(100, 100), nullptr, QString::fromLatin1(kDefaultToolbarColorListName), key);
    QImage image(palette.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        palette.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ColorPickPalettePaint256)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The built-in lists are saved as they are built: never into the user's folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return velloran::runCanvasBenchmarks(argc, argv);
}
