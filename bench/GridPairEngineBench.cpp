// One snap of a dragged point with vertex snapping on, over 10,000 rectangles on screen (a
// 100 x 100 field, 30 points apart), as every mouse event of a drag runs it. Goal: under 2 ms.
// Only vertices are snapped so far; guidelines, crossings and extensions add to it later.
#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"
#include "model/grids/CLVSnapVertex.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeViewHost.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

class BenchSnapCanvas final : public SnapCanvasRole, public test::FakeViewHost {
public:
    explicit BenchSnapCanvas(const CLVDocument *document) : marker(document) {}
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return graphics; }
    [[nodiscard]] CLVSnap *snapMarker(SnapObjectKind kind) override { return kind == SnapObjectKind::Vertex ? &marker : nullptr; }
    void clearSnaps() override { marker.snapSnap(false); }
    [[nodiscard]] Rect visibleSnapRect() const override { return {0, 0, 3000, 3000}; }
    void snapMarksChanged() override {}
    [[nodiscard]] SnapCanvasRole *asSnapCanvasRole() override { return this; }

    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    CLVSnapVertex marker;
};

void BM_VertexSnapOverTenThousandRectangles(benchmark::State &state)
{
    CLVDocument document;
    BenchSnapCanvas canvas(&document);
    test::FakeDocumentController controller(&document, &canvas);
    document.setGraphicController(&controller);
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            auto rectangle = std::make_shared<CLVRectangle>();
            rectangle->bezCreateWithRect({column * 30.0, row * 30.0, 20, 15});
            rectangle->invalidateBounds();
            canvas.graphics.push_back(rectangle);
        }
    }
    CLVGridPair &pair = document.ownGridPair();
    pair.setSnapEnds(true);
    CLVRectangle dragged;
    int step = 0;
    for (auto _ : state) {
        Point vector{1521.0 + (step++ % 7), 1502};
        pair.snapVectorPointer(&vector, {0, 0}, dragged, 0);
        benchmark::DoNotOptimize(vector);
    }
    if (!canvas.marker.showSnap())
        state.SkipWithError("the point found no vertex");
    document.setGraphicController(nullptr);
}

BENCHMARK(BM_VertexSnapOverTenThousandRectangles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
