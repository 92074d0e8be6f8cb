// The Element grid of a library palette where a user waits: one scroll step of a grid of 2,000
// elements (rectangles with a fill and a stroke) and the repaint that follows, which should stay
// inside one 60 Hz frame (16 ms).
#include "CanvasBenchDocument.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PanelSync.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/library/CLVLibPalette.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace velloran {
namespace {

constexpr int kGridElementCount = 2000;

void BM_ScrollRepaintOfAGridOf2000Elements(benchmark::State &state)
{
    CLVLibDocument library;
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    for (int i = 0; i < kGridElementCount; ++i) {
        auto box = std::make_shared<CLVRectangle>();
        box->bezCreateWithRect({{0, 0}, {40.0 + i % 7, 30.0 + i % 5}});
        box->setGraphicStyle(shared);
        library.clvLib().libCollectionElement().addLibElement(
            std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("E%1").arg(i)));
    }
    library.makeWindowControllers([](CLVLibDocument &document) -> std::unique_ptr<LibraryPaletteHost> {
        return std::make_unique<CLVLibPalette>(document, CLVPanelServices{}, LibraryPaletteContext{});
    });
    auto *palette = static_cast<CLVLibPalette *>(library.libraryPalette());
    palette->window()->resize(300, 700);
    library.showWindows();
    syncManagerFlush();
    CLVLibElementView &view = *palette->libElementView();
    view.numberOfLibElementsChanged();
    QScrollBar *bar = view.scrollView()->verticalScrollBar();
    CLVLibElementGraphicView &grid = *view.elementGraphicView();
    const int step = int(grid.widthElement());
    const QSize visible = view.scrollView()->viewport()->size();
    QImage frame(visible, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar->setValue(bar->value() + step > bar->maximum() ? 0 : bar->value() + step);
        // The part of the grid the viewport shows now, painted as the scroll's repaint paints it.
        grid.render(&frame, QPoint(), QRegion(QRect(QPoint(0, bar->value()), visible)));
    }
    state.counters["elements"] = kGridElementCount;
    state.counters["columns"] = double(view.elementGraphicView()->nAcrossElements());
}
BENCHMARK(BM_ScrollRepaintOfAGridOf2000Elements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
