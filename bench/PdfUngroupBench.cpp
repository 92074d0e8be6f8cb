// Ungroup PDF of one-page PDFs made by our own PDF export from drawings of 10,000 and 100,000
// drawables (rectangles, ellipses, curved paths, DejaVu Sans text areas and gradient-filled
// rectangles, a fifth of each): the placed page converted into one group by the importer the
// window program installs, temporary file, qpdf, capture, promotion, text merging and grouping
// included. Reported: the time per conversion, the PDF's size, and the process's peak memory
// before and after the conversions. Goals: 1.5 s at 10,000; 15 s and 2 GB at 100,000 (a packaged
// vector editor's PDF import takes 7.2 s and 111 s with 5.9 GB here).
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/pdf/PdfPageImporter.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "text/area/CLVTextArea.h"

#include "TextBenchMain.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <memory>

namespace velloran {
namespace {

// 250 across and up to 400 down: 7,540 x 12,040 points for 100,000.
constexpr int kUngroupColumns = 250;
constexpr double kUngroupCell = 30;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::shared_ptr<const CLVGraphicStyle> ungroupStyle(int i)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(i % 2 == 0);
    style.setFillColor(Color::srgb((i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0));
    style.setLineColor(Color::srgb(0, 0, (i % 5) / 5.0));
    style.setLineWidth(1 + i % 3);
    return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
}

std::shared_ptr<CLVGraphic> ungroupDrawable(int i)
{
    const double x = 20 + (i % kUngroupColumns) * kUngroupCell;
    const double y = 20 + (i / kUngroupColumns) * kUngroupCell;
    switch (i % 5) {
    case 0: {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({x, y, 20, 14});
        rectangle->setGraphicStyle(ungroupStyle(i));
        return rectangle;
    }
    case 1: {
        auto oval = std::make_shared<CLVOval>();
        oval->bezCreateWithRect({x, y, 18, 12});
        oval->setGraphicStyle(ungroupStyle(i));
        return oval;
    }
    case 2: {
        auto path = std::make_shared<CLVBezier>();
        BezierPath curve;
        curve.moveTo({x, y + 10});
        curve.curveTo({x + 20, y + 10}, {x + 5, y}, {x + 15, y + 20});
        path->setBezPath(curve);
        return path;
    }
    case 3: {
        auto area = std::make_shared<CLVTextArea>();
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = QFont(QStringLiteral("DejaVu Sans"), 8);
        const QString text = QStringLiteral("T%1").arg(i % 1000);
        area->setCLVContents(AttributedText{text, {TextRun{0, text.size(), attributes}}});
        area->setHiddenBounds({x, y, 26, 14});
        area->setHiddenBoundsValid(true);
        return area;
    }
    default: {
        auto shaded = std::make_shared<CLVRectangle>();
        shaded->bezCreateWithRect({x, y, 22, 16});
        shaded->setGraphicStyle(ungroupStyle(i));
        CLVMutableGradientFill fill(*CLVGradientFill::sharedDefaultDefault());
        fill.setGradientFillType(GradientFillType::Shade);
        fill.setStartGradientColor(Color::srgb(1, 0, 0));
        fill.setEndGradientColor(Color::srgb(0, 0, 1));
        shaded->setGradientFill(std::make_shared<const CLVGradientFill>(static_cast<const CLVGradientFill &>(fill)));
        return shaded;
    }
    }
}

// The PDF our export writes of a drawing of that many drawables, made once per size.
const QByteArray &ungroupPdf(int drawables)
{
    static std::map<int, QByteArray> made;
    QByteArray &pdf = made[drawables];
    if (!pdf.isEmpty())
        return pdf;
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Shapes"));
    layer->setLayerState(LayerState::Active);
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setActiveLayer(layer.get());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // A canvas of letter pages that holds them all; the export writes one page of their bounds.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setPagesAcross(14);
    pages.setPagesDown(16);
    document->setPagesSpec(pages);
    for (int i = 0; i < drawables; ++i) {
        std::shared_ptr<CLVGraphic> graphic = ungroupDrawable(i);
        graphic->invalidateBounds();
        layer->addGraphic(graphic);
    }
    CLVExport options;
    options.setExportContents(0);  // every graphic, in its own bounds
    CLVExportController controller(FormatServices::none(), options, nullptr);
    pdf = controller.exportDataWithType(*document, FileTypeCode::PDF, nullptr).value_or(QByteArray());
    if (const QByteArray keep = qgetenv("VELLORAN_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        QFile file(QString::fromLocal8Bit(keep) + QString::number(drawables) + QStringLiteral(".pdf"));
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf);
    }
    return pdf;
}

void ungroupPage(benchmark::State &state)
{
    const int drawables = int(state.range(0));
    const QByteArray &pdf = ungroupPdf(drawables);
    std::shared_ptr<CLVPDFImage> image = pdf.isEmpty() ? nullptr : CLVPDFImage::pdfImageWithData(pdf);
    if (!image || image->pageCount() != 1) {
        state.SkipWithError("the export gave no one-page PDF");
        return;
    }
    auto document = std::make_shared<CLVDocument>();
    image->setGraphicDocument(document.get());
    PdfPageImporter importer([] {
        PdfCaptureSettings settings;
        settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
        return settings;
    });
    const double peakBefore = peakMegabytes();
    std::size_t members = 0;
    for (auto _ : state) {
        CLVError error;
        const auto graphics = importer.graphicsFromPdfPage(*image, &error);
        const auto *group = graphics.empty() ? nullptr : dynamic_cast<const CLVGroup *>(graphics.front().get());
        if (!group) {
            state.SkipWithError("nothing converted");
            return;
        }
        members = group->groupArray().size();
        benchmark::DoNotOptimize(graphics);
    }
    state.counters["PDF MB"] = double(pdf.size()) / 1e6;
    state.counters["members"] = double(members);
    state.counters["peak MB before"] = peakBefore;
    state.counters["peak MB after"] = peakMegabytes();
}

BENCHMARK(ungroupPage)->Name("BM_UngroupPdfPage")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
