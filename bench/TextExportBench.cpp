// SVG of 2,000 text areas of 20 lines with mixed runs and tabs, and a Keynote presentation of ten
// slides of 1,000 rectangles each. The areas have no window: they lay out in the shared windowless
// layout, as the converter's do.
#include "attributes/CLVGraphicStyle.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynotePresentation.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/TextAreaSvg.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// The text has 40 runs, a plain and a bold one per line, which cover it without gaps. They share
// two attribute objects, so every run of a kind points to the same one.
AttributedText textExportBenchText()
{
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = QFont(QStringLiteral("DejaVu Sans"));
    plain->font->setPointSizeF(11);
    plain->foreColor = Color::srgb(0, 0, 0);
    // A copy of the attributes, not of the pointer, so making it bold leaves the plain runs alone.
    // It is taken once the font is set, as the bold step needs a font to change.
    auto bold = std::make_shared<TextRunAttributes>(*plain);
    bold->font->setBold(true);
    AttributedText text;
    for (int line = 0; line < 20; ++line) {
        const Index start = text.text.size();
        text.text += QStringLiteral("Item %1\tvalue ").arg(line);
        text.runs.push_back({start, Index(text.text.size()) - start, plain});
        const Index boldStart = text.text.size();
        text.text += QStringLiteral("bold%1\n").arg(line);
        text.runs.push_back({boldStart, Index(text.text.size()) - boldStart, bold});
    }
    return text;
}

void BM_SvgOfTextAreas(benchmark::State &state)
{
    const AttributedText text = textExportBenchText();
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (int i = 0; i < 2000; ++i) {
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContents(text);
        // Forty areas to a row: area 83 is in column 3 of row 2, at (150, 600). Columns are 50
        // apart and areas 240 wide, so they overlap sideways, while rows just touch.
        area->setHiddenBounds({double(i % 40) * 50, double(i / 40) * 300, 240, 300});
        area->setGraphicTagString(QString::number(i));
        areas.push_back(std::move(area));
    }
    for (auto _ : state) {
        // A new context for each pass, so that nothing gathered in one export carries over to the
        // next.
        SvgExportContext context{SvgExportOptions()};
        std::size_t written = 0;
        for (const std::shared_ptr<CLVTextArea> &area : areas)
            written += svgTextAreaRepresentation(*area, *area, context) ? 1 : 0;
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_SvgOfTextAreas)->Unit(benchmark::kMillisecond);

void BM_KeynoteOfTenLayers(benchmark::State &state)
{
    std::vector<KeynoteGraphicList> layers(10);
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        for (int i = 0; i < 1000; ++i) {
            auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
            // Fifty to a row, 20 rows. The last one, 999, starts at (980, 380) and ends at (995,
            // 390), inside the 1000 by 400 frame given to each slide.
            rectangle->bezCreateWithRect({double(i % 50) * 20, double(i / 50) * 20, 15, 10});
            rectangle->setGraphicStyle(style);
            layers[layer].push_back(std::move(rectangle));
        }
    }
    for (auto _ : state) {
        // The presentation is constructed with this collection, so the collection is declared
        // first and outlives it.
        KeynoteImageCollection images;
        KeynotePresentation presentation(images);
        for (const KeynoteGraphicList &graphics : layers)
            presentation.addSlide(graphics, {0, 0, 1000, 400});
        benchmark::DoNotOptimize(presentation.data().size());
    }
}
BENCHMARK(BM_KeynoteOfTenLayers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
