// The Button presentation of a library palette where a user waits: the full layout of a library
// of 1,000 elements (filled rectangles), each button's picture drawn anew, and the rebuild the
// columns stepper asks for, which changes the matrix's shape and lays it out again. Both should
// stay within 100 ms, the delay a user still reads as instant. The same layout of 20,000
// elements, and BM_OpenTheButtons: the palette of 1,000 and 20,000 elements made and shown
// with its buttons, as a library file opens in the Button presentation, shows they grow
// linearly. Measured (CPU, offscreen): 50 ms and 656 ms while every button was a widget of its
// own, 31 ms and 322 ms with one matrix widget drawing them; the 20,000-element layout 306 ms
// and 301 ms. The 20,000-element open took 574 ms (load about 7) while each cell was rendered
// through the stamp's widget into a picture of its own and its bezel filled anew; stamped
// straight into the matrix's painting with each bezel look drawn once, 231 ms, and its full
// layout 229 ms.
#include "CanvasBenchDocument.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PanelSync.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/library/CLVLibIconView.h"
#include "ui/library/CLVLibPalette.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

constexpr int kButtonElementCount = 1000;

struct ButtonBenchLibrary {
    explicit ButtonBenchLibrary(int elementCount = kButtonElementCount)
    {
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
        const auto shared = std::make_shared<const CLVGraphicStyle>(style);
        for (int i = 0; i < elementCount; ++i) {
            auto box = std::make_shared<CLVRectangle>();
            box->bezCreateWithRect({{0, 0}, {40.0 + i % 7, 30.0 + i % 5}});
            box->setGraphicStyle(shared);
            library.clvLib().libCollectionElement().addLibElement(
                std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("E%1").arg(i)));
        }
        library.clvLib().setPresentationLib(CLVLib::kPresentationButton);
        library.clvLib().setButtonPaletteSize({1000, 1000});
        library.makeWindowControllers([](CLVLibDocument &document) -> std::unique_ptr<LibraryPaletteHost> {
            return std::make_unique<CLVLibPalette>(document, CLVPanelServices{}, LibraryPaletteContext{});
        });
        palette = static_cast<CLVLibPalette *>(library.libraryPalette());
        palette->window()->resize(1000, 966);
        library.showWindows();
        syncManagerFlush();
    }
    CLVLibIconView &view() { return *palette->libIconView(); }

    CLVLibDocument library;
    CLVLibPalette *palette = nullptr;
};

void BM_FullLayoutOfTheButtons(benchmark::State &state)
{
    ButtonBenchLibrary bench(int(state.range(0)));
    CLVLibIconView &view = bench.view();
    for (auto _ : state) {
        view.sizePresentationLibView();
        // What the window shows is drawn: the layout alone draws no picture.
        benchmark::DoNotOptimize(view.iconButtonMatrix()->grab(QRect(0, 0, 1000, 932)));
    }
    state.counters["elements"] = double(state.range(0));
    state.counters["cells"] = double(view.iconButtonMatrix()->cellCount());
}
BENCHMARK(BM_FullLayoutOfTheButtons)->Arg(kButtonElementCount)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OpenTheButtons(benchmark::State &state)
{
    for (auto _ : state) {
        ButtonBenchLibrary bench(int(state.range(0)));
        benchmark::DoNotOptimize(bench.view().iconButtonMatrix()->grab(QRect(0, 0, 1000, 932)));
        state.PauseTiming();
        bench.library.close();
        state.ResumeTiming();
    }
    state.counters["elements"] = double(state.range(0));
}
BENCHMARK(BM_OpenTheButtons)->Arg(kButtonElementCount)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RebuildOfTheButtonsOf1000ElementsWithNewColumns(benchmark::State &state)
{
    ButtonBenchLibrary bench;
    CLVLibIconView &view = bench.view();
    int columns = 31;
    for (auto _ : state) {
        // 31 and 32 columns: the matrix changes shape each time, cells are made or let go.
        columns = columns == 31 ? 32 : 31;
        view.forceMatrixRebuildWithNewNColumns(columns);
    }
    state.counters["elements"] = kButtonElementCount;
    state.counters["columns"] = double(view.iconButtonMatrix()->numberOfColumns());
}
BENCHMARK(BM_RebuildOfTheButtonsOf1000ElementsWithNewColumns)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
