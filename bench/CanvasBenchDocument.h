// What the canvas benchmarks share: a loaded document of one active layer "Paper" tiled with
// pages of a paper size, and a main() that runs them offscreen under a QApplication.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>

namespace velloran {

// Builds one loaded, active layer in a fresh document. The document takes services as given, none
// by default, and the caller holds the returned pointer.
inline std::shared_ptr<CLVDocument> makeCanvasBenchDocument(Size paperSize, std::int64_t pagesAcross,
                                                            std::int64_t pagesDown,
                                                            const DocumentServices &services = DocumentServices::none())
{
    auto document = std::make_shared<CLVDocument>(services);
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Paper"));
    layer->setLayerState(LayerState::Active);
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    // The active layer is named by bare pointer, so this follows setLayers, which has received the
    // shared pointer to it.
    document->setActiveLayer(layer.get());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // A local copy: the new paper size reaches the document only through the setter. The pages
    // spec below goes the same way.
    CLVPrintInfo printInfo = document->clvPrintInfo();
    printInfo.setPaperSize(paperSize);
    document->setCLVPrintInfo(printInfo);
    CLVPagesSpec pages = document->pagesSpec();
    pages.setPagesAcross(pagesAcross);
    pages.setPagesDown(pagesDown);
    document->setPagesSpec(pages);
    return document;
}

inline int runCanvasBenchmarks(int argc, char **argv)
{
    // Qt reads this variable when the application object is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An argument neither Qt nor the benchmark library took ends the run with 1 before anything is
    // measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velloran
