// The automation interface's insertion route on a large drawing: 1,000 rectangles added one
// request at a time over one loopback connection to a drawing of 10,000 graphics shown on a real
// canvas (offscreen), each an undoable insertion through the canvas; then each read back and
// deleted. Reports requests per second.
#include "AutomationBenchServer.h"
#include "apicanvas/ApiKeepAliveClient.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasToolPalette.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <future>

namespace {

using namespace velloran;

// Sets up a document of rectangles with a canvas controller over it, then drives the shape and
// graphic routes from one client thread. The client returns how many of its requests were answered
// as expected, and the benchmark compares that with three per shape: one insertion, one read and
// one deletion. The main thread pumps events meanwhile, because the model work runs there.
// Document, palette and controller are created before the server and outlive it.
constexpr int kBenchGraphics = 10000;
constexpr int kBenchInsertions = 1000;
const QString kGraphicsBenchToken = QStringLiteral("fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210");
const QString kGraphicsBenchDrawing = QStringLiteral("C0C0C0C0-0000-4000-8000-000000000001");
const QString kGraphicsBenchLayer = QStringLiteral("C0C0C0C0-0000-4000-8000-00000000000A");

// A palette with no tool chosen, which is all the controller is given here. The benchmark declares
// it before the controller so that it outlives it.
class GraphicsBenchPalette : public CanvasToolPalette {
public:
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    void clearAllToolSelections() override {}
};

std::shared_ptr<CLVDocument> graphicsBenchDrawing()
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocumentUUID(kGraphicsBenchDrawing);
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerUUID(kGraphicsBenchLayer);
    layer->setLayerState(LayerState::Active);
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setActiveLayer(layer.get());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // Registration is off for the 10,000 calls that fill the drawing, so they record no undo
    // steps. It has to be turned on again afterwards, or the client's insertions would leave
    // nothing to undo.
    document->undoManager().disableUndoRegistration();
    for (int i = 0; i < kBenchGraphics; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        // Rows of 100: i = 1234 is column 34 of row 12, at (204, 72).
        rectangle->bezCreateWithRect(Rect((i % 100) * 6.0, (i / 100) * 6.0, 4, 4));
        document->addGraphic(rectangle);
    }
    document->undoManager().enableUndoRegistration();
    document->undoManager().removeAllActions();
    return document;
}

// Inserts, then reads and deletes each; the number of requests answered as expected.
int graphicsBenchClient(std::uint16_t port)
{
    test::ApiKeepAliveClient client(port, kGraphicsBenchToken.toLatin1());
    const QByteArray layer = "/v1/drawings/" + kGraphicsBenchDrawing.toLatin1() + "/layers/" + kGraphicsBenchLayer.toLatin1();
    std::vector<QByteArray> made;
    int answered = 0;
    for (int i = 0; i < kBenchInsertions; ++i) {
        // x cycles through 50 places, so i = 123 gives 230, and y = 700 lies past the grid, whose
        // last row ends at 598.
        const QByteArray body = "{\"shape\": \"rectangle\", \"bounds\": {\"x\": " + QByteArray::number(i % 50 * 10) + ", \"y\": 700, "
                                "\"width\": 8, \"height\": 8}, \"style\": {\"fill\": {\"color\": \"#3366CC\"}}}";
        QByteArray answer;
        // Stops at the first failed insertion; the short count then fails the benchmark's check.
        if (client.send("POST", layer + "/shapes", body, &answer) != 201)
            return answered;
        ++answered;
        // The graphic's identifier is known only from the answer, and the reads and deletions
        // below need it in their paths.
        made.push_back(QJsonDocument::fromJson(answer).object().value(QStringLiteral("graphicUUID")).toString().toLatin1());
    }
    for (const QByteArray &uuid : made) {
        // A comparison adds 1 or 0, so a failure lowers the count without ending the run.
        answered += client.send("GET", layer + "/graphics/" + uuid, QByteArray()) == 200;
        answered += client.send("DELETE", layer + "/graphics/" + uuid, QByteArray()) == 200;
    }
    return answered;
}

void BM_ShapeInsertionsOnTenThousandGraphics(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = graphicsBenchDrawing();
    GraphicsBenchPalette palette;
    CLVDocumentController controller(document.get());
    controller.setToolPalette(&palette);
    bench::AutomationBenchServer server(kGraphicsBenchToken, document);
    if (!server.started()) {
        state.SkipWithError(server.error().description.toUtf8().constData());
        return;
    }
    int answered = 0;
    for (auto _ : state) {
        std::future<int> client = std::async(std::launch::async, graphicsBenchClient, server.port());
        // Calling get() before the client is done would block this thread while the client waits
        // for it.
        while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        answered = client.get();
        if (answered != 3 * kBenchInsertions)
            state.SkipWithError("a request was not answered as expected");
    }
    state.SetItemsProcessed(std::int64_t(answered));
    state.counters["requests_per_second"] = benchmark::Counter(double(answered), benchmark::Counter::kIsRate);
    document->undoManager().removeAllActions();
    // Torn down explicitly while the document and palette still exist.
    controller.cleanControllerTriad();
}

BENCHMARK(BM_ShapeInsertionsOnTenThousandGraphics)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object, which reads it when constructed; it replaces any value
    // from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
