// PDF output and preview pictures of a drawing of 10,000 filled squares spread over 4 x 3 pages:
// every page as one PDF, "Layers as Pages" with three layers, and the stored preview picture of
// the first page as PDF and as JPEG; and 10,000 path graphics copied to the pasteboard and read
// back. The figure to beat: a one-page PDF of a 10,000-element drawing in 2.2 s.
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velloran;

// Each benchmark builds its document before its timing loop, so the loops time the output calls
// without the setup. The PDF and preview runs share one builder, which tiles the pages, fills the
// layers with self-drawing squares and gives them ready-made bounds. The pasteboard run fills a
// document of its own with real path graphics, because its data must be turned back into graphics.
// Page setup has to come before the squares are laid out, since their positions derive from the
// document's size.
constexpr int kOutputGraphics = 10000;
constexpr double kOutputPageWidth = 612;
constexpr double kOutputPageHeight = 792;

// A graphic reduced to one fill: it ignores the rect, colour modification and flag it is passed
// and paints its path in a fixed colour, so styles play no part in the drawing cost.
class OutputSquare : public CLVGraphic {
public:
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        // Without a current context the square draws nothing.
        if (GraphicsContext *context = GraphicsContext::current()) {
            context->setFillColor({0.2, 0.4, 0.8, 1});
            context->fillPath(path);
        }
    }
    // In the document's coordinates; it must cover the same rect as the bounds set beside it.
    BezierPath path;
};

// The squares go round-robin into the layers, laid out over the whole tiling.
std::unique_ptr<CLVDocument> outputDrawing(int layerCount)
{
    auto document = std::make_unique<CLVDocument>();
    // The settings are changed in a local object and take effect in the document through the
    // setter below; the pages spec is handled the same way.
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
    // The document's own first layer counts as one, so layerCount 3 adds two more, "Layer 1" and
    // "Layer 2". layerCount must be at least 1, as it is also the divisor that deals out the
    // squares.
    std::vector<std::shared_ptr<CLVLayer>> layers{document->layers().front()};
    for (int i = 1; i < layerCount; ++i) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(i));
        document->addLayer(layer);
        layers.push_back(layer);
    }
    // Read after the paper, pages and margin are set, because the grid is stretched over this
    // size.
    const Size drawing = document->documentSize();
    const int columns = 125;
    // 10,000 / 125 gives 80 full rows with no remainder.
    const int rows = kOutputGraphics / columns;
    for (int i = 0; i < kOutputGraphics; ++i) {
        auto square = std::make_shared<OutputSquare>();
        // Square 126 lands in column 1, row 1. The column is multiplied by the floating-point
        // width before the division; dividing the two integers first would put every column at 36.
        const Rect rect{36 + (i % columns) * drawing.width / columns, 36 + (i / columns) * drawing.height / rows, 12, 12};
        square->path = BezierPath::withRect(rect);
        // OutputSquare has no code that derives bounds from its path, so both kinds are given by
        // hand and flagged valid.
        square->setHiddenBounds(rect);
        square->setHiddenBoundsValid(true);
        square->setVisibleBounds(rect);
        square->setVisibleBoundsValid(true);
        CLVLayer &layer = *layers[std::size_t(i % layerCount)];
        // Inserting at the current size appends, which keeps the squares in the order they were
        // made.
        layer.insertGraphic(square, Index(layer.graphics().size()));
    }
    return document;
}

void BM_PdfOfTwelvePages(benchmark::State &state)
{
    const std::unique_ptr<CLVDocument> document = outputDrawing(1);
    for (auto _ : state) {
        CLVError error;
        // DoNotOptimize makes the result count as used, so the compiler cannot drop the work.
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
        // The type string asks for JPEG here, despite the method's name.
        if (jpeg)
            benchmark::DoNotOptimize(document->tiffQuicklookDataWithBounds(firstPage, QStringLiteral("public.jpeg"), 1.0));
        else
            benchmark::DoNotOptimize(document->pdfQuicklookDataWithBounds(firstPage));
    }
}
BENCHMARK(BM_PreviewPicture)->Arg(0)->Arg(1)->ArgName("jpeg")->Unit(benchmark::kMillisecond);

// A copy of 10,000 filled squares sharing one style, through the clipboard's binary form and
// back into new graphics.
void BM_PasteboardRoundTrip(benchmark::State &state)
{
    CLVDocument document;
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVMutableGraphicStyle fill;
    fill.setDrawsFill(true);
    fill.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    // Copies the base class part of the local mutable style into one const object that the squares
    // then share.
    const auto style = std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(fill));
    CLVLayer &layer = *document.layers().front();
    CLVDocument::GraphicList graphics;
    for (int i = 0; i < kOutputGraphics; ++i) {
        auto square = std::make_shared<CLVBezier>();
        // Squares of 5 points at a pitch of 6: number 250 sits in column 50, row 2, at (300, 12).
        square->setBezPath(BezierPath::withRect({double(i % 100) * 6, double(i / 100) * 6, 5, 5}));
        square->setGraphicStyle(style);
        layer.insertGraphic(square, Index(layer.graphics().size()));
        graphics.push_back(square);
    }
    for (auto _ : state) {
        const std::optional<QByteArray> data = document.documentCopeePasteDataForGraphics(graphics);
        // An empty value stands in for a failed step, so value() cannot throw and the count check
        // below is where a failure is reported.
        const std::optional<PlistDictionary> dictionary = document.copeePasteDictionaryFromData(data.value_or(QByteArray()));
        const CLVDocument::GraphicList pasted = document.graphicsFromDocumentDictionary(dictionary.value_or(PlistDictionary()));
        if (pasted.size() != graphics.size())
            state.SkipWithError("the round trip lost graphics");
    }
}
BENCHMARK(BM_PasteboardRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
