// The attribute bar's Bezier view with 200 named dash patterns: the bar's resynchronisation that
// every selection change and attribute change runs (the view chosen, then the stroke, arrow and
// line-weight pop-ups, the lock, the interaction level and the painting-order buttons brought up
// to date), whose goal is a sixteenth of a frame (1 ms); and building the stroke menu with a
// picture for each named pattern, as the window's bar does when it is made and on every
// light/dark switch.
#include "CanvasBenchDocument.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/attributebar/CLVBezierAttributeView.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

namespace velloran {
namespace {

constexpr int kBezierBarNamedPatterns = 200;

// The named patterns, written once into the benchmark's own application folder.
void addBenchNamedDashPatterns()
{
    loadNamedDashPatterns();
    for (int i = int(namedDashPatterns().size()); i < kBezierBarNamedPatterns; ++i) {
        CLVMutableDashPattern pattern;
        pattern.setDash(true);
        pattern.setCountDash(4);
        pattern.setPatternDash({2.0 + i % 7, 1.0 + i % 3, 0.5 + i % 5, 1.5});
        (void)addNamedDashPattern(pattern, QStringLiteral("Bench pattern %1").arg(i));
    }
}

struct BezierBarBenchWindow {
    BezierBarBenchWindow()
    {
        static const bool patterns = (addBenchNamedDashPatterns(), true);
        (void)patterns;
        auto path = std::make_shared<CLVBezier>();
        BezierPath bez;
        bez.moveTo({100, 100});
        bez.curveTo({150, 40}, {220, 160}, {260, 100});
        bez.lineTo({300, 140});
        path->setBezPath(bez);
        // A pattern no named one matches: the whole list is tried at every sync.
        CLVMutableDashPattern dash;
        dash.setDash(true);
        dash.setCountDash(2);
        dash.setPatternDash({9.25, 4.75});
        path->setDashPattern(std::make_shared<const CLVDashPattern>(dash));
        path->invalidateBounds();
        document->activeLayer()->insertGraphic(path, kNotFound);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1200, 800);
        controller->window()->show();
        bar = documentWindowOf(*controller)->attributeBar();
        bar->setAttributesBarVisible(true);
        controller->documentView()->selection().selectGraphic(path);
        bar->syncAttributesBar();
        view = dynamic_cast<CLVBezierAttributeView *>(bar->attributeView());
    }
    ~BezierBarBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    std::unique_ptr<CLVDocumentController> controller;
    CLVAttributeViewController *bar = nullptr;
    CLVBezierAttributeView *view = nullptr;
};

void BM_SyncAttributesBarWithBezierView(benchmark::State &state)
{
    BezierBarBenchWindow window;
    if (!window.view) {
        state.SkipWithError("the bar shows no Bezier view");
        return;
    }
    for (auto _ : state)
        window.bar->syncAttributesBar();
    state.counters["namedPatterns"] = double(namedDashPatterns().size());
}
BENCHMARK(BM_SyncAttributesBarWithBezierView)->Unit(benchmark::kMicrosecond);

void BM_BuildStrokeMenuWithNamedPatterns(benchmark::State &state)
{
    BezierBarBenchWindow window;
    if (!window.view) {
        state.SkipWithError("the bar shows no Bezier view");
        return;
    }
    for (auto _ : state)
        window.view->buildStrokeActionMenu();
    state.counters["namedPatterns"] = double(namedDashPatterns().size());
}
BENCHMARK(BM_BuildStrokeMenuWithNamedPatterns)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The user's own application folder is never written.
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    return velloran::runCanvasBenchmarks(argc, argv);
}
