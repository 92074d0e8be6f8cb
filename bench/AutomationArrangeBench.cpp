// The arranging routes under load over loopback, on a drawing of 10,000 rectangles in 20 layers
// shown in a real canvas: 1,000 layer renames (PATCH …/layers/{layer}) and 1,000 group/ungroup
// pairs (POST …/groups, then POST …/graphics/{group}/ungroup), reporting requests per second
// and the 99th-percentile latency. One client: each request is one undo step on the main thread.
#include "AutomationBenchServer.h"

#include "canvas/CLVDocumentController.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace velloran;

// Runs a drawing, its canvas controller and an HTTP server in one process, driven by a client on a
// second thread while the main thread keeps processing events. Each benchmark builds an
// ArrangeBenchRig and gives arrangeBenchRun a lambda that sends requests one after another and
// returns a latency for each success. The lambda stops at its first failure, so a list that is too
// short is how arrangeBenchReport learns of one. The client must stay off the main thread: a
// blocking recv there would wait for an answer that the same thread has to help produce.
constexpr int kArrangeLayers = 20;
constexpr int kArrangeGraphicsPerLayer = 500;
constexpr int kArrangeRequests = 1000;
// Given to the server by the rig and sent by the client in each request; the two must agree.
const QString kArrangeBenchToken = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const QString kArrangeBenchDrawing = QStringLiteral("B0B0B0B0-0000-4000-8000-0000000000A1");

QString arrangeBenchLayerUUID(int layer)
{
    // Pads the number to 12 decimal digits, so layer 7 ends in 000000000007. Fixed identifiers let
    // the client build its paths without asking the server first.
    return QStringLiteral("B0B0B0B0-0000-4000-8000-%1").arg(layer, 12, 10, QLatin1Char('0'));
}

QString arrangeBenchGraphicUUID(int layer, int graphic)
{
    // Layer 3, graphic 42 gives C0C0C0C0-0003-4000-8000-000000000042. The layer number keeps
    // graphics of different layers apart, and the prefix keeps them apart from the layers
    // themselves.
    return QStringLiteral("C0C0C0C0-%1-4000-8000-%2").arg(layer, 4, 10, QLatin1Char('0')).arg(graphic, 12, 10, QLatin1Char('0'));
}

std::shared_ptr<CLVDocument> arrangeBenchDrawing()
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocumentUUID(kArrangeBenchDrawing);
    for (int l = 0; l < kArrangeLayers; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(l));
        layer->setLayerUUID(arrangeBenchLayerUUID(l));
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        for (int g = 0; g < kArrangeGraphicsPerLayer; ++g) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // 25 to a row: g = 137 is column 12, row 5, at (240, 100). Steps of 20 leave 5 between
            // the squares, and each layer repeats the same positions.
            rectangle->bezCreateWithRect(Rect((g % 25) * 20.0, (g / 25) * 20.0, 15, 15));
            rectangle->setGraphicUUID(arrangeBenchGraphicUUID(l, g));
            layer->addGraphic(std::move(rectangle));
        }
    }
    document->setActiveLayer(document->layers().front().get());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // Comes last, so that the measured requests start from an empty undo history, whatever the
    // building above has registered.
    document->undoManager().removeAllActions();
    return document;
}

struct ArrangeBenchAnswer {
    int status = 0;
    QByteArray body;
};

// One blocking keep-alive connection for use by one thread, as buffer_ carries state from call to
// call. Check connected() before the first send, and stop using the client after send has returned
// no value, since part of an answer may be left in the buffer.
class ArrangeBenchClient {
public:
    explicit ArrangeBenchClient(std::uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ArrangeBenchClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] bool connected() const { return fd_ >= 0; }

    // No value means the connection failed. An HTTP error is still an answer and comes back with
    // its status, so callers check both.
    std::optional<ArrangeBenchAnswer> send(const QByteArray &method, const QByteArray &path, const QByteArray &body)
    {
        // Content-Length is written even for an empty body, as in the ungroup request, so the
        // server knows that nothing follows the head.
        const QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer "
                                   + kArrangeBenchToken.toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: "
                                   + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        if (::send(fd_, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            return std::nullopt;
        char chunk[65536];
        qsizetype headEnd = -1;
        qint64 length = -1;
        while (true) {
            // The head is parsed once, when its end first shows up; after that only the size test
            // below decides whether to read on.
            if (headEnd < 0 && (headEnd = buffer_.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = buffer_.toLower().indexOf("content-length:");
                length = at >= 0 ? buffer_.mid(at + 15, buffer_.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
            }
            if (headEnd >= 0 && buffer_.size() >= headEnd + 4 + length)
                break;
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, n);
        }
        // In "HTTP/1.1 200 OK" the status is the three characters from offset 9. Status and body
        // are copied out before the next line removes this answer from the buffer.
        ArrangeBenchAnswer answer{buffer_.mid(9, 3).toInt(), buffer_.mid(headEnd + 4, length)};
        buffer_.remove(0, headEnd + 4 + length);
        return answer;
    }

private:
    int fd_ = -1;
    QByteArray buffer_;
};

using ArrangeBenchWork = std::function<std::vector<double>(ArrangeBenchClient &)>;

// Runs the client's work on its own thread while the main thread serves the model work.
std::vector<double> arrangeBenchRun(std::uint16_t port, const ArrangeBenchWork &work)
{
    // work is captured by reference, which holds because this function does not return before the
    // client has finished.
    std::future<std::vector<double>> client = std::async(std::launch::async, [port, &work] {
        ArrangeBenchClient connection(port);
        // A failed connection gives an empty list, which the report's length check turns into an
        // error.
        return connection.connected() ? work(connection) : std::vector<double>{};
    });
    // The wait of zero only polls, so the main thread goes straight back to its events. Calling
    // get() at once would block it, and the client would never receive answers that need this
    // thread.
    while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return client.get();
}

void arrangeBenchReport(benchmark::State &state, std::vector<double> latencies, std::size_t expected)
{
    // An error does not end the report: whatever latencies there are still go into the counters.
    if (latencies.size() != expected)
        state.SkipWithError("a request failed");
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        // Multiplying before dividing keeps the integer arithmetic exact: 1,000 latencies give
        // index 990, the 991st smallest, where 99 / 100 on its own would be 0.
        state.counters["p99_latency_us"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    state.SetItemsProcessed(std::int64_t(latencies.size()));
    // kIsRate divides the count by the measured time, which is wall time here because both
    // benchmarks ask for UseRealTime.
    state.counters["requests_per_second"] = benchmark::Counter(double(latencies.size()), benchmark::Counter::kIsRate);
}

// A drawing shown in a real canvas (offscreen), served by the real server.
struct ArrangeBenchRig {
    // The order of the members matters: the controller and the server are built from the document,
    // so it comes first. Destruction runs backwards, after the destructor's body has cleaned up
    // the controller while all three still exist.
    std::shared_ptr<CLVDocument> document = arrangeBenchDrawing();
    CLVDocumentController controller{document.get()};
    bench::AutomationBenchServer server{kArrangeBenchToken, document};
    ~ArrangeBenchRig() { controller.cleanControllerTriad(); }
};

void BM_LayerPatches(benchmark::State &state)
{
    ArrangeBenchRig rig;
    if (!rig.server.started()) {
        state.SkipWithError(rig.server.error().description.toUtf8().constData());
        return;
    }
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> latencies = arrangeBenchRun(rig.server.port(), [](ArrangeBenchClient &client) {
            std::vector<double> times;
            for (int i = 0; i < kArrangeRequests; ++i) {
                // 1 + i % 19 walks through layers 1 to 19 and leaves layer 0, the active one,
                // alone. Even i renames and odd i switches off; as 19 is odd, a layer gets the two
                // by turns: layer 1 is renamed at i = 0 and switched off at i = 19.
                const QByteArray path = "/v1/drawings/" + kArrangeBenchDrawing.toLatin1() + "/layers/"
                                        + arrangeBenchLayerUUID(1 + i % (kArrangeLayers - 1)).toLatin1();
                const QByteArray body = i % 2 ? QByteArray(R"({"layerState": "off"})")
                                              : "{\"layerName\": \"Renamed " + QByteArray::number(i) + "\"}";
                const auto start = std::chrono::steady_clock::now();
                const std::optional<ArrangeBenchAnswer> answer = client.send("PATCH", path, body);
                if (!answer || answer->status != 200)
                    break;
                times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            return times;
        });
        all.insert(all.end(), latencies.begin(), latencies.end());
    }
    // The expected number grows with the iterations, because the latencies of all of them are
    // gathered in one list.
    arrangeBenchReport(state, std::move(all), std::size_t(kArrangeRequests) * std::size_t(state.iterations()));
}

void BM_GroupUngroupPairs(benchmark::State &state)
{
    ArrangeBenchRig rig;
    if (!rig.server.started()) {
        state.SkipWithError(rig.server.error().description.toUtf8().constData());
        return;
    }
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> latencies = arrangeBenchRun(rig.server.port(), [](ArrangeBenchClient &client) {
            std::vector<double> times;
            const QByteArray layer = "/v1/drawings/" + kArrangeBenchDrawing.toLatin1() + "/layers/" + arrangeBenchLayerUUID(0).toLatin1();
            for (int i = 0; i < kArrangeRequests; ++i) {
                // The two indices are always 50 apart, two rows in the same column, and reach at
                // most 449 of the layer's 500. From i = 400 the pairs repeat, which relies on
                // ungrouping giving the rectangles back to the layer under their own UUIDs.
                const QByteArray body = "{\"graphics\": [\"" + arrangeBenchGraphicUUID(0, i % 400).toLatin1() + "\", \""
                                        + arrangeBenchGraphicUUID(0, i % 400 + 50).toLatin1() + "\"]}";
                const auto start = std::chrono::steady_clock::now();
                const std::optional<ArrangeBenchAnswer> grouped = client.send("POST", layer + "/groups", body);
                if (!grouped || grouped->status != 201)
                    break;
                // The group's identifier is known only from the answer, so the ungroup path cannot
                // be prepared in advance.
                const QByteArray group = QJsonDocument::fromJson(grouped->body).object().value(QStringLiteral("graphicUUID")).toString().toLatin1();
                const std::optional<ArrangeBenchAnswer> ungrouped = client.send("POST", layer + "/graphics/" + group + "/ungroup", QByteArray());
                if (!ungrouped || ungrouped->status != 200)
                    break;
                // One sample spans both round trips and the JSON parsing between them.
                times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            return times;
        });
        all.insert(all.end(), latencies.begin(), latencies.end());
    }
    arrangeBenchReport(state, std::move(all), std::size_t(kArrangeRequests) * std::size_t(state.iterations()));
}

BENCHMARK(BM_LayerPatches)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupUngroupPairs)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, whose constructor loads the platform plugin; with
    // "offscreen" the canvas needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reason for a main of its own: the canvas and the event loop in arrangeBenchRun need an
    // application object that lives through all the benchmarks.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
