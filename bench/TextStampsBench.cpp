// Stamps following their drawing: a drawing of 1,000 change-time stamps read from their stored
// dictionaries; every stamp reloaded as the drawing's change date moves on (the work of
// each edit of a drawing full of stamps); and the same reload with nothing changed, which must
// cost only the comparison of texts.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "text/TextGraphicClasses.h"
#include "text/stamps/CLVLoadedText.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

constexpr int kBenchStampCount = 1000;

struct StampBenchDrawing {
    StampBenchDrawing()
    {
        registerTextGraphicClasses();
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        CLVChangeTimeStamp model;
        const PlistValue stored(model.propertyListRepresentation());
        for (int i = 0; i < kBenchStampCount; ++i) {
            std::shared_ptr<CLVGraphic> stamp
                = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
            stamp->setHiddenBounds({double(i % 40) * 20, double(i / 40) * 20, 10, 10});
            stamp->setHiddenBoundsValid(true);
            layer->insertGraphic(stamp, Index(layer->graphics().size()));
            stamp->setGraphicDocument(&document);
        }
    }
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

void BM_StampsRead(benchmark::State &state)
{
    for (auto _ : state) {
        StampBenchDrawing drawing;
        benchmark::DoNotOptimize(drawing.layer->graphics().size());
    }
    state.SetItemsProcessed(state.iterations() * kBenchStampCount);
}
BENCHMARK(BM_StampsRead)->Unit(benchmark::kMillisecond);

void BM_StampsFollowChangeDates(benchmark::State &state)
{
    StampBenchDrawing drawing;
    QDateTime date(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    for (auto _ : state) {
        date = date.addSecs(61);
        drawing.document.setChangeTimeStamp(date);
    }
    state.SetItemsProcessed(state.iterations() * kBenchStampCount);
}
BENCHMARK(BM_StampsFollowChangeDates)->Unit(benchmark::kMillisecond);

void BM_StampsReloadUnchanged(benchmark::State &state)
{
    StampBenchDrawing drawing;
    drawing.document.setChangeTimeStamp(QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
    for (auto _ : state) {
        for (const std::shared_ptr<CLVGraphic> &graphic : drawing.layer->graphics())
            static_cast<CLVLoadedText &>(*graphic).loadText();
    }
    state.SetItemsProcessed(state.iterations() * kBenchStampCount);
}
BENCHMARK(BM_StampsReloadUnchanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
