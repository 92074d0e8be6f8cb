// The automation interface's drawing routes under load: the wire objects of a drawing of 10,000
// graphics in nested groups, and a bounded run against 127.0.0.1 only in which 8 clients each
// send 2,000 authorised GET requests and 2,000 property changes (each an undoable rename of the
// drawing's title), reporting requests per second and the 99th-percentile latency.
#include "AutomationBenchServer.h"

#include "api/ApiLookup.h"
#include "api/ApiWireObjects.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace velloran;

// Builds the same nested drawing for both benchmarks and measures it in two ways: directly, by
// calling the wire-object functions on the main thread, and over HTTP, with client threads talking
// to a server in the same process. The clients use blocking sockets and never touch the document;
// they hand their latencies back through futures. Meanwhile the main thread has to pump Qt events,
// because the requests' model work runs there. The document is created before the server and so
// outlives it.
constexpr int kLoadClients = 8;
constexpr int kLoadRequestsOfEachKind = 2000;
const QString kBenchToken = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const QString kBenchDrawing = QStringLiteral("B0B0B0B0-0000-4000-8000-000000000001");
const QString kBenchLayer = QStringLiteral("B0B0B0B0-0000-4000-8000-00000000000A");

// 100 groups of 10 groups of 10 rectangles, the innermost named by their place.
std::shared_ptr<CLVDocument> nestedDrawing()
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocumentUUID(kBenchDrawing);
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerUUID(kBenchLayer);
    layer->setLayerLoaded(true);
    document->addLayer(layer);
    for (int outer = 0; outer < 100; ++outer) {
        std::vector<std::shared_ptr<CLVGraphic>> middles;
        for (int middle = 0; middle < 10; ++middle) {
            std::vector<std::shared_ptr<CLVGraphic>> leaves;
            for (int leaf = 0; leaf < 10; ++leaf) {
                auto rectangle = std::make_shared<CLVRectangle>();
                // The outer index plays no part in the position, so the 100 outer groups lie on
                // top of one another; leaf 3 of middle 2 is at (15, 10) in all of them.
                rectangle->bezCreateWithRect(Rect(leaf * 5.0, middle * 5.0, 4, 4));
                // One leaf in ten takes the shared name, which gives 1,000 matches for the search
                // by name below.
                rectangle->setNameGraphic(leaf == 0 ? QStringLiteral("Anchor") : QStringLiteral("Leaf %1").arg(leaf));
                leaves.push_back(std::move(rectangle));
            }
            auto group = std::make_shared<CLVGroup>();
            group->setGroupArray(std::move(leaves));
            middles.push_back(std::move(group));
        }
        auto group = std::make_shared<CLVGroup>();
        group->setGroupArray(std::move(middles));
        layer->addGraphic(std::move(group));
    }
    document->undoManager().removeAllActions();
    return document;
}

void BM_WireObjectsOfTenThousandNestedGraphics(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = nestedDrawing();
    CLVLayer &layer = *document->layers().back();
    for (auto _ : state) {
        // The layer's graphics, and every graphic of one name found through all the groups.
        benchmark::DoNotOptimize(apiGraphicsArray(layer.graphics()));
        benchmark::DoNotOptimize(apiCollectGraphicsNamed(*document, QStringLiteral("Anchor")));
    }
    // 100 outer groups, 1,000 inner groups and 10,000 rectangles make 11,100 graphics per pass.
    state.SetItemsProcessed(state.iterations() * 11100);
}

int benchConnect(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? fd : (::close(fd), -1);
}

// One keep-alive connection alternating a GET and a property change; each request's latency in
// microseconds, or none when the connection failed or an answer was not 200.
std::vector<double> benchClient(std::uint16_t port, int client)
{
    std::vector<double> latencies;
    const int fd = benchConnect(port);
    if (fd < 0)
        return latencies;
    const QByteArray authorization = "Authorization: Bearer " + kBenchToken.toLatin1() + "\r\n";
    const QByteArray get = "GET /v1/drawings/" + kBenchDrawing.toLatin1() + "/layers/" + kBenchLayer.toLatin1()
                           + " HTTP/1.1\r\nHost: bench\r\n" + authorization + "\r\n";
    QByteArray buffer;
    char chunk[65536];
    for (int i = 0; i < 2 * kLoadRequestsOfEachKind; ++i) {
        QByteArray request = get;
        // Odd steps are the changes: i runs from 0 to 3,999, giving 2,000 of each kind. Client
        // number and step make each title new, for example "Client 3 step 7", so no rename sets a
        // title already used.
        if (i % 2) {
            const QByteArray body = "{\"TitleProperty\": \"Client " + QByteArray::number(client) + " step " + QByteArray::number(i) + "\"}";
            request = "PATCH /v1/drawings/" + kBenchDrawing.toLatin1() + "/properties HTTP/1.1\r\nHost: bench\r\n" + authorization
                      + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        }
        const auto start = std::chrono::steady_clock::now();
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the process. Leaving early returns fewer latencies than asked for, which the
        // caller's count check catches.
        if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            break;
        qsizetype headEnd = -1;
        qint64 length = -1;
        while (true) {
            if (headEnd < 0 && (headEnd = buffer.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = buffer.toLower().indexOf("content-length:");
                // The name with its colon is 15 characters, so the value starts at at + 15 and
                // runs to the line's end. Lowering the case keeps the offsets, so they hold in the
                // original buffer too. Without the header the body counts as empty.
                length = at >= 0 ? buffer.mid(at + 15, buffer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
            }
            // With the head ending at 100 and a length of 12, the answer is whole at 116 bytes,
            // the 4 being the separator itself.
            if (headEnd >= 0 && buffer.size() >= headEnd + 4 + length)
                break;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(fd);
                return {};
            }
            buffer.append(chunk, n);
        }
        if (!buffer.startsWith("HTTP/1.1 200")) {
            ::close(fd);
            return {};
        }
        // Removes exactly this answer, so that the next one's status line is at the front of the
        // buffer, where the check above looks.
        buffer.remove(0, headEnd + 4 + length);
        latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ::close(fd);
    return latencies;
}

void BM_LoadRunOfReadsAndRenames(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = nestedDrawing();
    bench::AutomationBenchServer server(kBenchToken, document);
    if (!server.started()) {
        state.SkipWithError(server.error().description.toUtf8().constData());
        return;
    }
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<std::future<std::vector<double>>> clients;
        // launch::async forces real threads: a deferred task would never report ready, and the
        // polling loop below would not end.
        for (int c = 0; c < kLoadClients; ++c)
            clients.push_back(std::async(std::launch::async, benchClient, server.port(), c));
        // The main thread serves the requests' model work until every client is done.
        for (std::future<std::vector<double>> &client : clients) {
            // Polls with a zero wait and serves events for about a millisecond at a time; a
            // blocking wait would stall the clients, whose requests need this thread. Waiting on
            // the first client serves the others too.
            while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const std::vector<double> latencies = client.get();
            // A complete client brings 4,000 latencies, so an empty or short list marks a failure.
            if (latencies.size() != std::size_t(2 * kLoadRequestsOfEachKind))
                state.SkipWithError("a client's request failed");
            all.insert(all.end(), latencies.begin(), latencies.end());
        }
    }
    // With an empty list, size() - 1 would wrap round to a huge index.
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        // 32,000 sorted latencies put the 99th percentile at index 31,680.
        state.counters["p99_latency_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    state.SetItemsProcessed(std::int64_t(all.size()));
    state.counters["requests_per_second"] = benchmark::Counter(double(all.size()), benchmark::Counter::kIsRate);
    document->undoManager().removeAllActions();
}

BENCHMARK(BM_WireObjectsOfTenThousandNestedGraphics)->Unit(benchmark::kMillisecond);
// Wall time is used, since the main thread's own processor time leaves out the client threads. One
// iteration bounds the run at 32,000 requests.
BENCHMARK(BM_LoadRunOfReadsAndRenames)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
