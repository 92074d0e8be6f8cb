// The drawing context's costs that the canvas feels: many small filled paths (a redraw of a
// busy drawing) and a blurred shadow cast by a 500 × 500 transparency layer (a shadowed group).
// A fixed seed keeps runs comparable.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <random>
#include <vector>

namespace {

using velloran::BezierPath;
using velloran::GraphicsColor;
using velloran::GraphicsContext;
using velloran::Rect;

constexpr int kPathCount = 10000;

// Triangles, small ovals and squares of 4 to 20 points over a 1000-point square.
std::vector<BezierPath> smallPaths()
{
    std::mt19937 engine(20240611);
    std::uniform_real_distribution<double> position(0.0, 980.0);
    std::uniform_real_distribution<double> extent(4.0, 20.0);
    std::vector<BezierPath> paths;
    paths.reserve(kPathCount);
    for (int i = 0; i < kPathCount; ++i) {
        const double x = position(engine);
        const double y = position(engine);
        const double size = extent(engine);
        switch (i % 3) {
        case 0: {
            BezierPath triangle;
            triangle.moveTo({x, y + size});
            triangle.lineTo({x + size / 2, y});
            triangle.lineTo({x + size, y + size});
            triangle.closePath();
            paths.push_back(triangle);
            break;
        }
        case 1:
            paths.push_back(BezierPath::withOval({x, y, size, size}));
            break;
        default:
            paths.push_back(BezierPath::withRect({x, y, size, size}));
            break;
        }
    }
    return paths;
}

void fillSmallPaths(benchmark::State &state)
{
    const std::vector<BezierPath> paths = smallPaths();
    auto context = GraphicsContext::makeImageContext({1000, 1000}, 1);
    const GraphicsColor colors[] = {{0.8, 0.2, 0.1, 1}, {0.1, 0.5, 0.9, 0.7}, {0.2, 0.7, 0.3, 1}};
    for (auto _ : state) {
        int i = 0;
        for (const BezierPath &path : paths) {
            context->setFillColor(colors[i++ % 3]);
            context->fillPath(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPathCount);
}
BENCHMARK(fillSmallPaths)->Unit(benchmark::kMillisecond);

// One iteration: a layer holding a 500 × 500 drawing, composited with a shadow of the given
// blur radius in points (100 points passes the box-radius cap and blurs at a lower resolution).
void shadowedLayer(benchmark::State &state)
{
    const double blur = static_cast<double>(state.range(0));
    auto context = GraphicsContext::makeImageContext({700, 700}, 1);
    for (auto _ : state) {
        context->setShadow({{12, 12}, blur, {0, 0, 0, 0.5}});
        context->beginTransparencyLayerInRect({50, 50, 500, 500});
        context->setFillColor({0.9, 0.6, 0.1, 1});
        context->fillRect({50, 50, 500, 500});
        context->setFillColor({0.1, 0.3, 0.8, 1});
        context->fillPath(BezierPath::withOval({150, 150, 300, 300}));
        context->endTransparencyLayer();
        context->clearShadow();
    }
    state.SetLabel("500 x 500 layer");
}
BENCHMARK(shadowedLayer)->Arg(4)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
