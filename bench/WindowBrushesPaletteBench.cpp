// The brushes palette on a large selection, against the style palette's same kind of change:
// 5,000 selected paths of two curved segments sharing 10 Interval brushes and 10 styles, in a real
// drawing window. One brush change (the interval typed anew: the lead's brush changed and swapped
// into every path, one undoable step) and the undo of that step, beside one line-width change of
// the style palette (one new style per old one) and its undo, on the same paths.
#include "PaletteBenchWindow.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "model/path/CLVBezier.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace velloran {
namespace {

constexpr int kBrushChangeBenchPaths = 5000;
constexpr int kBrushChangeBenchKinds = 10;

std::shared_ptr<const CLVGraphicStyle> brushChangeBenchStyle(int i)
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(1 + i * 0.25);
    style.setLineColor(Color::srgb(i / double(kBrushChangeBenchKinds), 0.3, 0.3));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// A small filled square laid every few points along the path.
std::shared_ptr<const CLVBrush> brushChangeBenchBrush(int i)
{
    BezierPath square;
    square.appendRect({0, -1.5, 3, 3});
    CLVMutableGraphicStyle fill;
    fill.setDrawsFill(true);
    fill.setFillColor(Color::srgb(0.2, i / double(kBrushChangeBenchKinds), 0.6));
    std::vector<CLVBrushPathPtr> paths{std::make_shared<const CLVBrushPath>(square, std::make_shared<const CLVGraphicStyle>(fill))};
    CLVMutableBrush brush;
    brush.setBrushType(BrushType::Interval);
    brush.setBrushStyle(BrushStyle::FromBrush);
    brush.setPathBrushs(std::make_shared<const CLVBrushPaths>(std::move(paths), QString()));
    brush.setIntervalSequenceBrush(8 + i);
    return brush.brush();
}

// The shared brushes and styles, made before the window's paths take them.
struct BrushChangeBenchKinds {
    BrushChangeBenchKinds()
    {
        for (int k = 0; k < kBrushChangeBenchKinds; ++k) {
            brushes.push_back(brushChangeBenchBrush(k));
            styles.push_back(brushChangeBenchStyle(k));
        }
    }
    // Paths 60 points long in rows of 10 across the page.
    [[nodiscard]] std::shared_ptr<CLVGraphic> path(int i) const
    {
        auto bezier = std::make_shared<CLVBezier>();
        const double x = (i % 10) * 60.0;
        const double y = (i / 10) % 100 * 7.5 + 10;
        BezierPath outline;
        outline.moveTo({x, y});
        outline.curveTo({x + 25, y}, {x + 8, y + 5}, {x + 17, y + 5});
        outline.curveTo({x + 50, y}, {x + 33, y - 5}, {x + 42, y - 5});
        bezier->setBezPath(std::move(outline));
        bezier->setGraphicStyle(styles[std::size_t(i % kBrushChangeBenchKinds)]);
        bezier->setBrush(brushes[std::size_t(i % kBrushChangeBenchKinds)]);
        bezier->invalidateBounds();
        return bezier;
    }

    std::vector<std::shared_ptr<const CLVBrush>> brushes;
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
};

class BrushChangeBenchWindow : private BrushChangeBenchKinds, public PaletteBenchWindow<CLVBrushesPanel> {
public:
    BrushChangeBenchWindow()
        : PaletteBenchWindow(kBrushChangeBenchPaths, PaletteBenchGraphicMaker([this](int i) { return path(i); }))
    {
        style.window()->show();
        style.setMainWindowDocument(document);
        syncManager().flush();
    }

    CLVStylePanel style;
};

// The change timed, or its undo; the other half untimed, so each round starts from the drawing as
// it was.
template <typename Change>
void brushChangeRounds(benchmark::State &state, BrushChangeBenchWindow &bench, Change change, bool timeUndo)
{
    UndoManager &undo = bench.document->undoManager();
    int round = 0;
    for (auto _ : state) {
        if (timeUndo)
            state.PauseTiming();
        bench.step([&] { change(round % 2 ? 20.0 : 24.0); });
        if (timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        undo.undo();
        syncManager().flush();
        if (!timeUndo)
            state.ResumeTiming();
        ++round;
    }
    state.counters["paths"] = kBrushChangeBenchPaths;
}

void BM_BrushPaletteIntervalChange(benchmark::State &state)
{
    BrushChangeBenchWindow bench;
    brushChangeRounds(state, bench, [&bench](double points) { bench.palette.intervalAction(points); }, false);
    state.counters["processed"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_BrushPaletteIntervalChange)->Unit(benchmark::kMillisecond);

void BM_BrushPaletteIntervalUndo(benchmark::State &state)
{
    BrushChangeBenchWindow bench;
    brushChangeRounds(state, bench, [&bench](double points) { bench.palette.intervalAction(points); }, true);
}
BENCHMARK(BM_BrushPaletteIntervalUndo)->Unit(benchmark::kMillisecond);

void BM_StylePaletteLineWidthChangeOnBrushedPaths(benchmark::State &state)
{
    BrushChangeBenchWindow bench;
    brushChangeRounds(state, bench, [&bench](double points) { bench.style.setLineWidthWithNumber(points / 8); }, false);
    state.counters["processed"] = double(bench.style.graphicsForProcessing().size());
}
BENCHMARK(BM_StylePaletteLineWidthChangeOnBrushedPaths)->Unit(benchmark::kMillisecond);

void BM_StylePaletteLineWidthUndoOnBrushedPaths(benchmark::State &state)
{
    BrushChangeBenchWindow bench;
    brushChangeRounds(state, bench, [&bench](double points) { bench.style.setLineWidthWithNumber(points / 8); }, true);
}
BENCHMARK(BM_StylePaletteLineWidthUndoOnBrushedPaths)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The palette reads and writes its use list: in a folder of its own, not the user's.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    return velloran::runCanvasBenchmarks(argc, argv);
}
