// Text along paths: a full redraw of 1,000 paths each carrying 40 characters of contour text
// (glyph by glyph along a curve), beside the same text in 1,000 text areas (the same redraw at a
// zoom not shown before says what filling every glyph costs); and one drag step of
// a path with 200 characters of contour text, where the laid-out glyphs are placed on the changed
// path again without being typeset anew. Goals: the contour redraw within twice the text areas'
// time, the drag step under 1 ms.
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextDrawingHost.h"

#include "TextBenchMain.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

class BenchAnnotationView : public GraphicViewHost, public TextDrawingHost {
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
    // The areas find their shared layout through this: without it they draw no glyphs at all.
    TextDrawingHost *asTextDrawingHost() override { return this; }
    [[nodiscard]] Rect textCanvasBounds() const override { return {{0, 0}, {4000, 4000}}; }
    [[nodiscard]] const CLVGraphic *creatingTextGraphic() const override { return nullptr; }
    CLVDrawTextView layout;
};

class BenchAnnotationController final : public DocumentControllerHost {
public:
    explicit BenchAnnotationController(GraphicViewHost *view) : view_(view) {}
    [[nodiscard]] CLVDocument *document() const override { return nullptr; }
    [[nodiscard]] GraphicViewHost *graphicView() const override { return view_; }
    [[nodiscard]] bool sizeHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesBarVisible() const override { return false; }
    [[nodiscard]] bool layersDrawerOpen() const override { return false; }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}

private:
    GraphicViewHost *view_;
};

AttributedText benchAnnotationText(Index length)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(12);
    attributes->foreColor = Color::srgb(0, 0, 0);
    QString text;
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ");
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return {text, {TextRun{0, length, attributes}}};
}

// How many pixels a redraw inked: a yardstick that draws no glyphs would compare nothing.
double inkedPixels(const QImage &image)
{
    double inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != 0xffffffffu ? 1 : 0;
    return inked;
}

std::shared_ptr<CLVBezier> annotatedCurve(Point at, double width, const AttributedText &text)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath curve;
    curve.moveTo(at);
    curve.curveTo({at.x + width, at.y + 30}, {at.x + width / 3, at.y - 20}, {at.x + width * 2 / 3, at.y + 10});
    path->setBezPath(curve);
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(text);
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    annotation->setAnnotationFormat(kAnnotationFormatContour);
    path->setAnnotation(std::move(annotation));
    return path;
}

void BM_RedrawThousandContourAnnotations(benchmark::State &state)
{
    installAnnotationTextLayout();
    const AttributedText text = benchAnnotationText(40);
    std::vector<std::shared_ptr<CLVBezier>> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back(annotatedCurve({double(i % 20) * 100, double(i / 20) * 40}, 240, text));
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    // The text is laid out and its glyphs cached by a first showing; the redraws below reuse them.
    const auto redraw = [&] {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &path : paths)
            path->drawWithRect({{0, 0}, {2000, 2000}}, nullptr, 1);
    };
    redraw();
    state.counters["inked"] = inkedPixels(image);
    for (auto _ : state)
        redraw();
}
BENCHMARK(BM_RedrawThousandContourAnnotations)->Unit(benchmark::kMillisecond);

// The same redraw at a zoom the screen has not shown yet (each one a little different), so that
// no glyph picture kept from the last paint can be reused and every glyph is filled again.
void BM_RedrawThousandContourAnnotationsAtANewZoom(benchmark::State &state)
{
    installAnnotationTextLayout();
    const AttributedText text = benchAnnotationText(40);
    std::vector<std::shared_ptr<CLVBezier>> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back(annotatedCurve({double(i % 20) * 100, double(i / 20) * 40}, 240, text));
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    double zoom = 1;
    const auto redraw = [&] {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        zoom = zoom > 1.05 ? 0.95 : zoom + 0.001;
        context.scale(zoom, zoom);
        for (const auto &path : paths)
            path->drawWithRect({{0, 0}, {2000 / zoom, 2000 / zoom}}, nullptr, 1);
    };
    redraw();
    state.counters["inked"] = inkedPixels(image);
    for (auto _ : state)
        redraw();
}
BENCHMARK(BM_RedrawThousandContourAnnotationsAtANewZoom)->Unit(benchmark::kMillisecond);

// The yardstick: the same 40 characters in 1,000 text areas.
void BM_RedrawThousandFortyCharacterTextAreas(benchmark::State &state)
{
    BenchAnnotationView view;
    BenchAnnotationController controller(&view);
    const AttributedText text = benchAnnotationText(40);
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (int i = 0; i < 1000; ++i) {
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContents(text);
        area->setHiddenBounds({{double(i % 20) * 100, double(i / 20) * 40}, {240, 40}});
        area->copyControllerTriad(&controller, nullptr);
        areas.push_back(area);
    }
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    const auto redraw = [&] {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &area : areas)
            area->drawWithRect({{0, 0}, {2000, 2000}}, nullptr, 1);
    };
    redraw();
    state.counters["inked"] = inkedPixels(image);
    for (auto _ : state)
        redraw();
}
BENCHMARK(BM_RedrawThousandFortyCharacterTextAreas)->Unit(benchmark::kMillisecond);

void BM_DragStepOfTwoHundredCharacterContour(benchmark::State &state)
{
    installAnnotationTextLayout();
    const std::shared_ptr<CLVBezier> path = annotatedCurve({10, 100}, 1200, benchAnnotationText(200));
    CLVAnnotation &annotation = *path->annotation();
    annotation.buildAnnotationForPath(*path, nullptr);
    double dy = 0;
    for (auto _ : state) {
        // One step of dragging the curve's end: the path changes, the text follows it.
        dy = dy > 20 ? 0 : dy + 1;
        const Index last = path->bezPath().elementCount() - 1;
        Point points[3];
        path->bezPath().elementAt(last, points);
        points[2].y = 110 + dy;
        path->bezPath().setElementPoints(last, points);
        path->invalidateBounds();
        benchmark::DoNotOptimize(annotation.annotationBoundsForPath(*path));
    }
}
BENCHMARK(BM_DragStepOfTwoHundredCharacterContour)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
