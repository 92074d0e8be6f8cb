// Laying out 2,000 labels along one line (each label's text made and measured), and drawing them
// into an image, as a label text does after every change.
#include "TextBenchMain.h"

#include "platform/GraphicsContext.h"
#include "text/labels/CLVLabelText.h"

#include <QImage>

namespace velloran {
namespace {

std::shared_ptr<CLVLabelText> twoThousandLabels()
{
    auto labels = std::make_shared<CLVLabelText>();
    labels->setIntervalTicker(10);
    labels->setStartLabelPoint({0, 0});
    labels->setEndLabelPoint({19995, 0});
    labels->invalidateLabelSequence();
    return labels;
}

void BM_LabelsLayOut2000(benchmark::State &state)
{
    const std::shared_ptr<CLVLabelText> labels = twoThousandLabels();
    for (auto _ : state) {
        labels->invalidateLabelSequence();
        benchmark::DoNotOptimize(labels->labelElements().size());
    }
    if (labels->labelElements().size() != 2000)
        state.SkipWithError("not 2,000 labels");
}
BENCHMARK(BM_LabelsLayOut2000)->Unit(benchmark::kMillisecond);

void BM_LabelsDraw2000(benchmark::State &state)
{
    const std::shared_ptr<CLVLabelText> labels = twoThousandLabels();
    (void)labels->labelElements();
    QImage image(1000, 100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        labels->drawWithRect({0, 0, 20000, 20}, nullptr, 0);
    }
}
BENCHMARK(BM_LabelsDraw2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
