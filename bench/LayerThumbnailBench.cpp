// The layers drawer and the graphic inspector draw a layer's thumbnail on every refresh: the
// page background, then every graphic of the layer fitted into the row's rectangle. 10,000
// filled and stroked paths on one layer, into a 64 x 48 row and a 256 x 192 preview.
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace velloran {
namespace {

constexpr int kThumbnailBenchGraphics = 10000;

// The thumbnail measures the graphics against the canvas a window shows: a view and a
// controller that answer only that.
class ThumbnailBenchView final : public GraphicViewHost {
public:
    void invalidateGraphic(CLVGraphic &) override {}
    void setNeedsDisplayInRect(const Rect &) override {}
    bool rectVisible(const Rect &) const override { return true; }
    void queueUpdateOnScreenGraphics() override {}
    bool shouldCheckRuler() const override { return false; }
    std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return {}; }
    std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override { return {}; }
    std::span<const CLVNode> selectedNodes() const override { return {}; }
};

class ThumbnailBenchController final : public DocumentControllerHost {
public:
    ThumbnailBenchController(CLVDocument &document, GraphicViewHost &view) : document_(document), view_(view) {}
    CLVDocument *document() const override { return &document_; }
    GraphicViewHost *graphicView() const override { return &view_; }
    bool sizeHoldOffSync() const override { return false; }
    bool attributesHoldOffSync() const override { return false; }
    bool attributesBarVisible() const override { return false; }
    bool layersDrawerOpen() const override { return false; }
    bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}

private:
    CLVDocument &document_;
    GraphicViewHost &view_;
};

std::shared_ptr<const CLVGraphicStyle> thumbnailBenchStyle()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.1, 0.3, 0.8));
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(0.8, 0.1, 0.1));
    style.setLineWidth(1);
    return std::make_shared<const CLVGraphicStyle>(style);
}

void fillThumbnailBenchLayer(CLVLayer &layer)
{
    const std::shared_ptr<const CLVGraphicStyle> style = thumbnailBenchStyle();
    for (int i = 0; i < kThumbnailBenchGraphics; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        // A 100 x 100 grid of small closed curves over the first page.
        const double x = 20 + (i % 100) * 5.5;
        const double y = 20 + (i / 100) * 7.5;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        path.curveTo({x + 4, y + 1}, {x + 2, y - 2}, {x + 3, y + 4});
        path.lineTo({x, y + 5});
        path.closePath();
        bezier->setGraphicStyle(style);
        layer.insertGraphic(bezier, Index(layer.graphics().size()));
    }
}

void BM_LayerThumbnail(benchmark::State &state)
{
    CLVDocument document;
    ThumbnailBenchView view;
    ThumbnailBenchController controller(document, view);
    document.setGraphicController(&controller);
    CLVLayer &layer = *document.layers().front();
    fillThumbnailBenchLayer(layer);
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        drawLayerGRecordInRect(layer, {0, 0, double(width), double(height)});
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kThumbnailBenchGraphics);
    document.setGraphicController(nullptr);
}
BENCHMARK(BM_LayerThumbnail)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
