// Converting a text area of 2,000 characters to glyph outlines: one layout pass, an outline per
// glyph made all of curves, and the group that turns and stretches them as the area is.
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextDrawingHost.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// Times repeated conversion of one text area that is built once, outside the timed loop. Two small
// host classes stand where a real canvas would: the view answers with fixed values and lends out
// its own layout object, and the controller leads to that view and reports no document. The area
// gets the controller before the loop starts, so a conversion can reach the view and its layout
// object through it.
class OutlineBenchView : public GraphicViewHost, public TextDrawingHost {
public:
    void invalidateGraphic(CLVGraphic &) override {}
    void setNeedsDisplayInRect(const Rect &) override {}
    [[nodiscard]] bool rectVisible(const Rect &) const override { return true; }
    void queueUpdateOnScreenGraphics() override {}
    [[nodiscard]] bool shouldCheckRuler() const override { return false; }
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return {}; }
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override { return {}; }
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override { return {}; }
    CLVDrawTextView *drawTextView() override { return &layout; }
    [[nodiscard]] Rect textCanvasBounds() const override { return {{0, 0}, {4000, 4000}}; }
    [[nodiscard]] const CLVGraphic *creatingTextGraphic() const override { return nullptr; }
    CLVDrawTextView layout;
};

class OutlineBenchController final : public DocumentControllerHost {
public:
    explicit OutlineBenchController(GraphicViewHost *view) : view_(view) {}
    [[nodiscard]] CLVDocument *document() const override { return nullptr; }
    [[nodiscard]] GraphicViewHost *graphicView() const override { return view_; }
    [[nodiscard]] bool sizeHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesBarVisible() const override { return false; }
    [[nodiscard]] bool layersDrawerOpen() const override { return false; }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}

private:
    // Not owned, so the view has to outlive the controller. The benchmark declares the view first,
    // and locals are destroyed in reverse order.
    GraphicViewHost *view_;
};

AttributedText outlineBenchText(Index length)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(12);
    attributes->foreColor = Color::srgb(0, 0, 0);
    QString text;
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ");
    // Appends whole 39-character phrases until the length is reached or passed: for 2,000 that is
    // 52 phrases, or 2,028 characters. The cut below brings the text back to exactly the length
    // that the single run covers.
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return {text, {TextRun{0, length, attributes}}};
}

void BM_ConvertTwoThousandCharactersToOutlines(benchmark::State &state)
{
    OutlineBenchView view;
    OutlineBenchController controller(&view);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(outlineBenchText(2000));
    area->setHiddenBounds({{0, 0}, {600, 800}});
    // About 17 degrees, so the result has to carry a turn and not only a position.
    area->setRotateRadiansText(0.3);
    area->copyControllerTriad(&controller, nullptr);
    std::size_t outlines = 0;
    for (auto _ : state) {
        const CLVGraphic::GraphicList converted = area->convertToClass(CLVBezier::staticGraphicClass());
        benchmark::DoNotOptimize(converted);
        // Counts the top-level graphics of the last pass, not the glyphs inside them.
        outlines = converted.size();
    }
    state.counters["groups"] = double(outlines);
}
BENCHMARK(BM_ConvertTwoThousandCharactersToOutlines)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
