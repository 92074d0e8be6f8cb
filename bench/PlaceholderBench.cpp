// Windowless SVG conversion starts by building a placeholder from the document dictionary: the
// picking by layer configuration and the reading of every picked layer's graphics. 10,000 path
// graphics in 4 layers, picked through a configuration that shows all of them.
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/path/CLVBezier.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

constexpr int kPlaceholderGraphics = 10000;
constexpr int kPlaceholderLayers = 4;

// Builds the drawing through the document classes and returns the dictionary the document writes
// of itself. The configuration is made from the document and stored last, once the layers,
// graphics and selection mode are in place.
PlistDictionary placeholderBenchDictionary()
{
    CLVDocument document;
    CLVDocument::LayerList layers;
    for (int l = 0; l < kPlaceholderLayers; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(l));
        layer->setLayerState(l == 0 ? LayerState::Active : LayerState::On);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    document.setLayers(layers);
    for (int i = 0; i < kPlaceholderGraphics; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        // A grid of 100 across with a spacing of 10: graphic 205 starts at x 50, y 20 and, as 205
        // % 4 is 1, goes into the second layer. Each layer ends up with 2,500 graphics.
        const double x = (i % 100) * 10.0;
        const double y = (i / 100) * 10.0;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        path.curveTo({x + 8, y + 2}, {x + 3, y - 3}, {x + 6, y + 5});
        path.closePath();
        CLVLayer &layer = *document.layers()[std::size_t(i % kPlaceholderLayers)];
        // Inserting at the current count puts each graphic after those already in its layer.
        layer.insertGraphic(bezier, Index(layer.graphics().size()));
    }
    document.setLayerSelect(LayerSelectMode::ShowAll);
    CLVLayersConfiguration configuration(QStringLiteral("All"), document);
    PlistArray configurations;
    configurations.append(configuration.propertyListRepresentation());
    document.setLayersConfigurations(configurations);
    return document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
}

void BM_PlaceholderFromDictionary(benchmark::State &state)
{
    // Made before the loop, so the timing covers just building and destroying the placeholder. The
    // name passed to it must match the configuration's name in the dictionary.
    const PlistDictionary dictionary = placeholderBenchDictionary();
    for (auto _ : state) {
        CLVDocumentPlaceHolder placeHolder(dictionary, QStringLiteral("All"));
        benchmark::DoNotOptimize(placeHolder.layers().data());
    }
}
BENCHMARK(BM_PlaceholderFromDictionary)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
