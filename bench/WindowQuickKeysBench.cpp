// The quick keys window's first paint: the window made, a tool on each of the 26 keys (the
// factory set's tools over and over, so that creation and action tools with their theme icons
// are drawn) and the whole window rendered once; and a repaint of the keyboard alone, as after a
// key is selected.
#include "CanvasBenchDocument.h"

#include "ui/palettes/quickkeys/CLVQuickKeyController.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace velloran {
namespace {

QuickKeyTools benchQuickKeysOnEveryKey()
{
    const QuickKeyTools factory = factoryQuickKeys();
    QuickKeyTools tools;
    if (factory.empty())
        return tools;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter)
        tools.push_back(factory[std::size_t(letter - u'a') % factory.size()].withQuickKey(letter));
    return tools;
}

void renderBenchWindow(QWidget &window, QImage &target)
{
    target.fill(Qt::white);
    QPainter painter(&target);
    window.render(&painter);
}

void BM_QuickKeysWindowFirstPaint(benchmark::State &state)
{
    const QuickKeyTools tools = benchQuickKeysOnEveryKey();
    QImage target(420, 260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        CLVQuickKeyController window;
        window.resize(420, 260);
        window.quickKeysView()->loadQuickKeys(tools);
        renderBenchWindow(window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["tools"] = double(tools.size());
}
BENCHMARK(BM_QuickKeysWindowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_QuickKeysKeyboardRepaint(benchmark::State &state)
{
    CLVQuickKeyController window;
    window.resize(420, 260);
    window.quickKeysView()->loadQuickKeys(benchQuickKeysOnEveryKey());
    QImage target(420, 260, QImage::Format_ARGB32_Premultiplied);
    renderBenchWindow(window, target);
    for (auto _ : state) {
        renderBenchWindow(*window.quickKeysView(), target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_QuickKeysKeyboardRepaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
