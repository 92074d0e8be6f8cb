// The Web/CSS colour page's colour cube at its most rings (17, about 1,700 triangles) drawn into
// a 400 × 400 picture, as the colour view draws it on every sync: the geometry and the filling
// with their colours converted into the working space. Goal: under 16 ms, one frame.
#include "plugins/hexcolors/HexColorViewGeometry.h"
#include "ui/panels/hexpicker/CLVHexColorsView.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <benchmark/benchmark.h>

using namespace velloran;

namespace {

void BM_ColorCubeDraw(benchmark::State &state)
{
    const auto rings = std::uint64_t(state.range(0));
    QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
    CLVHexColorSpec current;
    current.setHexRed(0, 128, 255);
    const QPalette palette = QGuiApplication::palette();
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.translate(0, picture.height());
        painter.scale(1, -1);
        const HexColorCube cube(rings, QSizeF(394, 391));
        paintHexColorCube(painter, cube, HexManagedColorSpace::DisplayP3, &current, palette);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["triangles"] = double(HexColorCube(rings, QSizeF(394, 391)).triangles().size());
}
BENCHMARK(BM_ColorCubeDraw)->Arg(8)->Arg(17)->Unit(benchmark::kMillisecond);

// The pick of a click: every triangle's centroid measured.
void BM_ColorCubePick(benchmark::State &state)
{
    const HexColorCube cube(17, QSizeF(394, 391));
    for (auto _ : state)
        benchmark::DoNotOptimize(cube.pick(QPointF(250, 150)));
}
BENCHMARK(BM_ColorCubePick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
