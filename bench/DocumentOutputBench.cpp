// PDF output and preview pictures of a drawing of 10,000 filled squares spread over 4 x 3 pages:
// every page as one PDF, "Layers as Pages" with three layers, and the stored preview picture of
// the first page as PDF and as JPEG. The figure to beat: a one-page PDF of a 10,000-element
// drawing in 2.2 s.
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velloran;

constexpr int kOutputGraphics = 10000;
constexpr double kOutputPageWidth = 612;
constexpr double kOutputPageHeight = 792;

class OutputSquare : public CLVGraphic {
public:
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        if (GraphicsContext *context = GraphicsContext::current()) {
            context->setFillColor({0.2, 0.4, 0.8, 1});
            context->fillPath(path);
        }
    }
    BezierPath path;
};

// The squares go round-robin into the layers, laid out over the whole tiling.
std::unique_ptr<CLVDocument> outputDrawing(int layerCount)
{
    auto document = std::make_unique<CLVDocument>();
    CLVPrintInfo printInfo = document->clvPrintInfo();
    printInfo.setPrinterName(QStringLiteral("Bench Printer"));
    printInfo.setPaperName(QStringLiteral("Custom"));
    printInfo.setPaperSize({kOutputPageWidth, kOutputPageHeight});
    printInfo.setLeftMargin(0);
    printInfo.setRightMargin(0);
    printInfo.setTopMargin(0);
    printInfo.setBottomMargin(0);
    document->setCLVPrintInfo(printInfo);
    CLVPagesSpec pages = document->pagesSpec();
    pages.setPagesAcross(4);
    pages.setPagesDown(3);
    pages.setCanvasMargin(36);
    document->setPagesSpec(pages);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    document->setLayerSelect(LayerSelectMode::ShowAll);
    std::vector<std::shared_ptr<CLVLayer>> layers{document->layers().front()};
    for (int i = 1; i < layerCount; ++i) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(i));
        document->addLayer(layer);
        layers.push_back(layer);
    }
    const Size drawing = document->documentSize();
    const int columns = 125;
    const int rows = kOutputGraphics / columns;
    for (int i = 0; i < kOutputGraphics; ++i) {
        auto square = std::make_shared<OutputSquare>();
        const Rect rect{36 + (i % columns) * drawing.width / columns, 36 + (i / columns) * drawing.height / rows, 12, 12};
        square->path = BezierPath::withRect(rect);
        square->setHiddenBounds(rect);
        square->setHiddenBoundsValid(true);
        square->setVisibleBounds(rect);
        square->setVisibleBoundsValid(true);
        CLVLayer &layer = *layers[std::size_t(i % layerCount)];
        layer.insertGraphic(square, Index(layer.graphics().size()));
    }
    return document;
}

void BM_PdfOfTwelvePages(benchmark::State &state)
{
    const std::unique_ptr<CLVDocument> document = outputDrawing(1);
    for (auto _ : state) {
        CLVError error;
        benchmark::DoNotOptimize(document->pdfDataMultiPagination(PdfPagination::MultiplePages, &error));
    }
}
BENCHMARK(BM_PdfOfTwelvePages)->Unit(benchmark::kMillisecond);

void BM_PdfLayersAsPages(benchmark::State &state)
{
    const std::unique_ptr<CLVDocument> document = outputDrawing(3);
    for (auto _ : state) {
        CLVError error;
        benchmark::DoNotOptimize(document->pdfDataMultiPagination(PdfPagination::LayersAsPages, &error));
    }
}
BENCHMARK(BM_PdfLayersAsPages)->Unit(benchmark::kMillisecond);

void BM_PreviewPicture(benchmark::State &state)
{
    const std::unique_ptr<CLVDocument> document = outputDrawing(1);
    const Rect firstPage = document->boundsOfPage(0);
    const bool jpeg = state.range(0) == 1;
    for (auto _ : state) {
        if (jpeg)
            benchmark::DoNotOptimize(document->tiffQuicklookDataWithBounds(firstPage, QStringLiteral("public.jpeg"), 1.0));
        else
            benchmark::DoNotOptimize(document->pdfQuicklookDataWithBounds(firstPage));
    }
}
BENCHMARK(BM_PreviewPicture)->Arg(0)->Arg(1)->ArgName("jpeg")->Unit(benchmark::kMillisecond);

} // namespace
