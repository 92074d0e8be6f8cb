// CSV output: the coordinates of the exported paths, one line each as their class writes it,
// group members in their order, dimensions left out, encoded strictly.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/export/CsvEncoding.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/periphery/PathTextExportHost.h"
#include "model/roles/CsvExportRole.h"

namespace velloran {

namespace {

constexpr qsizetype kCsvShortestText = 6;

} // namespace

std::optional<QByteArray> CLVExportData::csvExportData() const
{
    const std::optional<ExportGraphicList> graphics = graphicsForExportContents(options_.exportContents(), document_, canvas_);
    if (!graphics || graphics->empty())
        return std::nullopt;
    // Each individual graphic with the layer index of the graphic it came from: a group's
    // members are not in the layer's list themselves, and would write no index of their own.
    ExportGraphicList individual;
    std::vector<Index> layerIndexes;
    for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
        graphic->addIndividualGraphicsToMutableArray(individual);
        layerIndexes.resize(individual.size(), graphic->graphicLayerIndex());
    }
    if (individual.empty())
        return std::nullopt;
    // The positions as the drawing's display details give them, a tab between table columns.
    const PathTextExportHost positions;
    QString text;
    for (std::size_t i = 0; i < individual.size(); ++i) {
        CLVGraphic &graphic = *individual[i];
        if (graphic.isDimension())
            continue;
        const Index own = graphic.graphicLayerIndex();
        if (own == kNotFound)
            graphic.setGraphicLayerIndex(layerIndexes[i]);
        if (const auto *csv = graphic.role<CsvExportRole>())
            text += csv->exportCSVString(positions);
        graphic.setGraphicLayerIndex(own);
    }
    if (text.size() < kCsvShortestText)
        return std::nullopt;
    return csvEncodedText(text, options_.csvStringEncoding());
}

} // namespace velloran
