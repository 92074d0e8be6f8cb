// The theme sheet's colour pop-up: 59 items, each with an 18 x 12 swatch painted from the edited
// theme, built again whenever a colour changes or another theme is chosen (goal: under 20 ms).
#include "CanvasBenchDocument.h"

#include "application/CLVUserInterfaceTheme.h"
#include "ui/preferences/ThemeColorPopUp.h"

#include <benchmark/benchmark.h>

#include <QComboBox>

namespace velloran {
namespace {

void BM_ThemeColorPopUpBuild(benchmark::State &state)
{
    QComboBox popUp;
    const CLVUserInterfaceTheme theme = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    for (auto _ : state) {
        buildThemeColorPopUp(popUp, theme);
        benchmark::DoNotOptimize(popUp.count());
    }
    state.counters["items"] = double(popUp.count());
}
BENCHMARK(BM_ThemeColorPopUpBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
