// The measurement-text formatter writing 1,000,000 values in each number form: every field of the
// details drawer, every CSV coordinate and every copied position goes through it, so a large
// path's export writes this many texts.
#include "model/dimensions/CLVDimension.h"
#include "model/graphic/MeasurementReport.h"
#include "model/layer/CLVScale.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kValues = 1'000'000;

void BM_DimensionForm(benchmark::State &state)
{
    const auto form = static_cast<std::int32_t>(state.range(0));
    CLVDimension dimension;
    dimension.setDimensionForm(form);
    dimension.setDimensionUnits(kDimensionUnitsAbbreviate);
    dimension.setDimensionPrecision(CLVDimension::isFractionForm(form) ? 5 : 3);
    CLVScale scale;
    scale.setUnits(CLVUnits::feet());
    const CLVReportInfo report = CLVReportInfo::reportWithDimensionReport(
        form == kDimensionFormDegMinSec ? kReportDegrees : kReportLength, 0);
    state.SetLabel(CLVDimension::dimensionFormName(form, false).toStdString());
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int i = 0; i < kValues; ++i)
            characters += dimension.dimStringForValue(i * 0.0137 - 500, scale, report).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(BM_DimensionForm)->DenseRange(kDimensionFormDecimal, kDimensionFormCm)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
