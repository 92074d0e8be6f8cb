// Free dimensions measuring graphics, at scale: 1,000 rectangles on one layer, each measured by a
// free dimension attached to its two side middles.
//
// BM_MoveMeasuredRectangles: every rectangle moved as one step (moved, then told to its
// connected graphics), each dimension following its ends and re-measuring. Goal: within twice
// BM_MoveConnectedRectangles, the same move with plain connectors in place of the dimensions.
//
// BM_LayerScaleChange: one scale change of the layer, posted once, the 1,000 dimensions
// re-measured. Goal: under 50 ms.
//
// BM_SvgExportOfDimensions: the SVG export of the drawing. Goal: under 1 s.
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/connectors/CLVConnector.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeViewHost.h"
#include "text/TextGraphicClasses.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace velloran;

// Builds a drawing of rectangles, each with a connector or dimension tied to both its sides, and
// times moving it, rescaling its layer and exporting it. The struct does the building outside the
// timed loops, and the graphic class passed in decides what is attached, so both move benchmarks
// run identical code. The drawing needs its text classes registered first, which main() does
// before running anything.
constexpr int kMeasured = 1000;

struct MeasuredDrawing {
    // The class passed in must make graphics that are CLVConnectors, because the result is cast to
    // that type and used as one.
    explicit MeasuredDrawing(const CLVGraphicClass &measuring)
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        // Undo registration stays off for the life of the drawing, through the building and the
        // timed moves alike.
        document.undoManager().disableUndoRegistration();
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        // On a canvas, so that each dimension watches its layer's scale.
        document.setGraphicController(&controller);
        const CLVConnectorSpec spec;
        for (int i = 0; i < kMeasured; ++i) {
            // Forty boxes to a row at a pitch of 150, which leaves gaps of 50 across and 110 down.
            // Box 41 lies at x = 150, y = 270.
            const Rect box{{double(i % 40) * 150, double(i / 40) * 150 + 120}, {100, 40}};
            std::shared_ptr<CLVGraphic> rectangle = CLVRectangle::staticGraphicClass().defaultGraphicWithZone(box);
            document.insertGraphic(rectangle, Index(layer->graphics().size()));
            rectangles.push_back(rectangle);
            std::shared_ptr<CLVGraphic> made = measuring.make();
            auto *connector = dynamic_cast<CLVConnector *>(made.get());
            BezierPath path;
            // The path runs between the same connection points, 7 and 3, that are recorded as its
            // ends below, so its geometry agrees with its links from the start.
            path.moveTo(rectangle->pointForConnectionIndex(7, spec));
            path.lineTo(rectangle->pointForConnectionIndex(3, spec));
            connector->setBezPath(path);
            connector->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
            document.insertGraphic(made, Index(layer->graphics().size()));
            // Both ends name the same rectangle by its tag. A move therefore carries both ends
            // along and leaves the measured length as it was; only a change of scale alters the
            // text.
            PlistDictionary info;
            info.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(rectangle->graphicTagString()));
            info.insert(QStringLiteral("GraphicTargetIndexStart"), PlistValue::string(QStringLiteral("7")));
            info.insert(QStringLiteral("GraphicIdEnd"), PlistValue::string(rectangle->graphicTagString()));
            info.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QStringLiteral("3")));
            connector->connectionTarget().loadPropertyListRepresentation(info);
            measurers.push_back(made);
        }
        // Called once, when all the graphics are in the document and the ends of each connector
        // have been recorded by tag.
        document.establishLinks();
    }
    void moveAll(double dx)
    {
        for (const std::shared_ptr<CLVGraphic> &rectangle : rectangles) {
            rectangle->moveBy(dx, 0);
            // Told only after the move, so that whatever is attached follows to the new position.
            // This happens rectangle by rectangle, not once at the end.
            rectangle->notifyConnectedGraphicsOfChange();
        }
        // Drops what the fake view recorded in this pass, so that records do not pile up over the
        // iterations.
        view.clearRecords();
    }
    // Members are destroyed in reverse order, so the controller goes before the document; it is
    // detached here while both still exist.
    ~MeasuredDrawing() { document.setGraphicController(nullptr); }
    test::FakeViewHost view;
    CLVDocument document;
    // Declared after the view and the document because it is given pointers to both.
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<CLVGraphic>> rectangles;
    std::vector<std::shared_ptr<CLVGraphic>> measurers;
};

// Follows the path role to its annotation and that to its text; a missing link anywhere gives an
// empty string instead of a null access.
QString measuredText(CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    const CLVAnnotation *annotation = path ? path->annotation() : nullptr;
    return annotation && annotation->annotateText() ? annotation->annotateText()->text : QString();
}

void moveBench(benchmark::State &state, const CLVGraphicClass &measuring)
{
    MeasuredDrawing drawing(measuring);
    double dx = 10;
    for (auto _ : state) {
        drawing.moveAll(dx);
        // Alternating +10 and -10 brings the drawing back after every second pass, so it never
        // drifts however many iterations run.
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * kMeasured);
}

void BM_MoveMeasuredRectangles(benchmark::State &state)
{
    moveBench(state, CLVFullDimension::staticGraphicClass());
}
BENCHMARK(BM_MoveMeasuredRectangles)->Unit(benchmark::kMillisecond);

void BM_MoveConnectedRectangles(benchmark::State &state)
{
    moveBench(state, CLVConnector::staticGraphicClass());
}
BENCHMARK(BM_MoveConnectedRectangles)->Unit(benchmark::kMillisecond);

void BM_LayerScaleChange(benchmark::State &state)
{
    MeasuredDrawing drawing(CLVFullDimension::staticGraphicClass());
    double scale = 1;
    const QString before = measuredText(*drawing.measurers.front());
    for (auto _ : state) {
        // Goes 2, 1, 2 and so on, so successive passes never set the same scale twice.
        scale = scale == 1 ? 2 : 1;
        // This is a copy: the layer changes only when it is set back, and the notification must
        // follow that for the dimensions to measure with the new scale.
        CLVScale changed = drawing.layer->clvScale();
        changed.setScaleScale(scale);
        drawing.layer->setCLVScale(changed);
        postScaleChangedNotification(drawing.layer.get());
        drawing.view.clearRecords();
    }
    // The library chooses the number of passes, so the run may end on either scale. After an even
    // count the scale is 1 again and the text rightly equals the first one, hence the second
    // condition.
    if (measuredText(*drawing.measurers.front()) == before && scale != 1)
        state.SkipWithError("the notification re-measured nothing");
    state.SetItemsProcessed(state.iterations() * kMeasured);
}
BENCHMARK(BM_LayerScaleChange)->Unit(benchmark::kMillisecond);

void BM_SvgExportOfDimensions(benchmark::State &state)
{
    MeasuredDrawing drawing(CLVFullDimension::staticGraphicClass());
    for (auto _ : state) {
        std::optional<QByteArray> svg = svgDataForDocument(drawing.document, SvgExportOptions(), 2, std::nullopt);
        // An empty result is caught first, so the search never touches it. The search stops at the
        // first match, which keeps its share of the timed loop small.
        if (!svg || !svg->contains("_dimension_path"))
            state.SkipWithError("no dimension was written");
        benchmark::DoNotOptimize(svg);
    }
}
BENCHMARK(BM_SvgExportOfDimensions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    registerTextGraphicClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
