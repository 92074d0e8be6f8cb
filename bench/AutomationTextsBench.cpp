// The automation interface's text routes on a drawing of 10,000 graphics, against 127.0.0.1
// only: 1,000 text changes each sent as its own request over one keep-alive connection, one
// batch of 1,000 text changes, 1,000 free texts measured in one run, and a bounded load run of
// 8 clients reading a text's runs 1,000 times each, told as requests per second and the 99th
// percentile of the latency.
#include "AutomationBenchServer.h"

#include "api/ApiTextForms.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace velloran;

// Prepares complete HTTP requests as byte strings and times how the text routes answer them,
// beside one benchmark that measures texts directly without a server. Client threads send the
// prepared requests in order and check the status of the answers, while the main thread pumps
// events so that the model work can run. The change benchmarks share runServed; the load run keeps
// its own loop to gather latencies per client. Each benchmark with a server builds its own drawing
// and server.
constexpr int kTextRequests = 1000;
const QString kTextBenchToken = QStringLiteral("fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210");
const QString kTextBenchDrawing = QStringLiteral("B1B1B1B1-0000-4000-8000-000000000001");
const QString kTextBenchLayer = QStringLiteral("B1B1B1B1-0000-4000-8000-00000000000A");

// 9,999 rectangles under one text box named "Note".
std::shared_ptr<CLVDocument> textDrawing()
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocumentUUID(kTextBenchDrawing);
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerUUID(kTextBenchLayer);
    layer->setLayerLoaded(true);
    document->addLayer(layer);
    document->setActiveLayer(layer.get());
    for (int i = 0; i < 9999; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        // Rows of 100, so i = 9998 is column 98 of row 99, at (588, 594).
        rectangle->bezCreateWithRect(Rect((i % 100) * 6.0, (i / 100) * 6.0, 5, 5));
        layer->addGraphic(std::move(rectangle));
    }
    auto note = std::make_shared<CLVTextArea>();
    note->setHiddenBounds(Rect(10, 10, 200, 40));
    note->setHiddenBoundsValid(true);
    // The paths with name:Note and the items of the batch refer to the box by this name, so it
    // must match them.
    note->setNameGraphic(QStringLiteral("Note"));
    note->setGraphicDocument(document.get());
    layer->addGraphic(note);
    document->undoManager().removeAllActions();
    return document;
}

// Sends the requests one after another over one keep-alive connection; false when one failed or
// was not answered 200. Each answer's wait, in milliseconds, goes to the latencies when given.
bool sendInTurn(std::uint16_t port, const std::vector<QByteArray> &requests, std::vector<double> *latencies = nullptr)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    QByteArray buffer;
    char chunk[65536];
    for (const QByteArray &request : requests) {
        const auto sent = std::chrono::steady_clock::now();
        if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            break;
        qsizetype headEnd = -1;
        qint64 length = 0;
        // Reads until the head and the whole body are in the buffer; length means something only
        // once headEnd is known. A head ending at 100 and a body of 12 need 116 bytes, with 4 for
        // the separator.
        while (headEnd < 0 || buffer.size() < headEnd + 4 + length) {
            if (headEnd < 0 && (headEnd = buffer.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = buffer.toLower().indexOf("content-length:");
                length = at >= 0 ? buffer.mid(at + 15, buffer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
                // Tests the condition again before receiving: the body may have arrived with the
                // head, and recv would then wait for bytes that never come.
                continue;
            }
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(fd);
                return false;
            }
            buffer.append(chunk, n);
        }
        if (!buffer.startsWith("HTTP/1.1 200")) {
            ::close(fd);
            return false;
        }
        // Bytes past this answer stay for the next request, whose status line must be first in the
        // buffer.
        buffer.remove(0, headEnd + 4 + length);
        if (latencies)
            latencies->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    }
    ::close(fd);
    return true;
}

// Content-Length is counted from the body's bytes, since it tells the server where the request
// ends on a connection that stays open.
QByteArray patchRequest(const QString &path, const QByteArray &body)
{
    return "PATCH " + path.toLatin1() + " HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer " + kTextBenchToken.toLatin1()
           + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The requests answered while the main thread serves their model work.
void runServed(benchmark::State &state, const std::vector<QByteArray> &requests)
{
    const std::shared_ptr<CLVDocument> document = textDrawing();
    bench::AutomationBenchServer server(kTextBenchToken, document);
    if (!server.started()) {
        state.SkipWithError(server.error().description.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        // std::async copies its arguments, so cref hands over the list itself; it stays valid
        // because get() below returns before this function does. The last argument is spelled out,
        // as default arguments are lost when a function is passed by pointer.
        std::future<bool> client = std::async(std::launch::async, sendInTurn, server.port(), std::cref(requests), nullptr);
        // Events are served here until the client is done; blocking on get() instead would leave
        // its requests waiting for this very thread.
        while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!client.get())
            state.SkipWithError("a request failed");
    }
}

// Built from the constants above at start-up. Such objects in one source file are initialised in
// order of definition, so moving this ahead of them would read strings not yet constructed.
const QString kNotePath = QStringLiteral("/v1/drawings/%1/layers/%2/graphics/name:Note/text").arg(kTextBenchDrawing, kTextBenchLayer);
const QString kTextsPath = QStringLiteral("/v1/drawings/%1/layers/%2/texts").arg(kTextBenchDrawing, kTextBenchLayer);

void BM_ThousandTextRequests(benchmark::State &state)
{
    std::vector<QByteArray> requests;
    // The number makes each text differ from the one before it, so no request sets the text the
    // box already has.
    for (int i = 0; i < kTextRequests; ++i)
        requests.push_back(patchRequest(kNotePath, "{\"text\": \"Step " + QByteArray::number(i) + "\"}"));
    runServed(state, requests);
    state.SetItemsProcessed(state.iterations() * kTextRequests);
}

void BM_BatchOfThousandTexts(benchmark::State &state)
{
    QByteArray body = "{\"items\": [";
    // A comma goes before each item but the first, and ]} closes the list below. All the items
    // name the same box, so they change it 1,000 times within one request.
    for (int i = 0; i < kTextRequests; ++i)
        body += QByteArray(i ? "," : "") + "{\"name\": \"Note\", \"text\": \"Item " + QByteArray::number(i) + "\"}";
    runServed(state, {patchRequest(kTextsPath, body + "]}")});
    // One request but 1,000 items, so its rate can be set beside that of the separate requests.
    state.SetItemsProcessed(state.iterations() * kTextRequests);
}

void BM_MeasureThousandTexts(benchmark::State &state)
{
    // Made once outside the timed loop, so that preparing the attributes is not timed.
    const std::shared_ptr<const TextRunAttributes> attributes =
        apiTextAttributesForBase(nullptr, CLVTextArea::defaultTextAttributesForDocument(nullptr), QJsonObject{{QStringLiteral("fontSize"), 14}});
    for (auto _ : state) {
        for (int i = 0; i < kTextRequests; ++i)
            benchmark::DoNotOptimize(apiMeasureText(QStringLiteral("Label number %1 of the plan").arg(i), attributes, 80,
                                                    CLVTextArea::defaultLineFragmentPaddingForNew()));
    }
    state.SetItemsProcessed(state.iterations() * kTextRequests);
}

constexpr int kTextLoadClients = 8;
const QString kNoteRunsPath = QStringLiteral("/v1/drawings/%1/layers/%2/graphics/name:Note/text/runs").arg(kTextBenchDrawing, kTextBenchLayer);

// Eight clients at once, each reading the runs 1,000 times over its own connection.
void BM_TextRunLoad(benchmark::State &state)
{
    const std::shared_ptr<CLVDocument> document = textDrawing();
    bench::AutomationBenchServer server(kTextBenchToken, document);
    if (!server.started()) {
        state.SkipWithError(server.error().description.toUtf8().constData());
        return;
    }
    const QByteArray read = "GET " + kNoteRunsPath.toLatin1() + " HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer " + kTextBenchToken.toLatin1()
                            + "\r\n\r\n";
    const std::vector<QByteArray> requests(kTextRequests, read);
    std::vector<double> latencies;
    double seconds = 0;
    for (auto _ : state) {
        // Sized before the threads start: each client writes to its own element, whose address
        // must not move, so no lock is needed. The lists are read after all the clients are done.
        std::vector<std::vector<double>> waits(kTextLoadClients);
        std::vector<std::future<bool>> clients;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTextLoadClients; ++i)
            clients.push_back(std::async(std::launch::async, sendInTurn, server.port(), std::cref(requests), &waits[std::size_t(i)]));
        for (std::future<bool> &client : clients) {
            while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (!client.get())
                state.SkipWithError("a request failed");
        }
        // Wall time from before the first client starts until the last is done; the rate below
        // divides by its sum.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const std::vector<double> &client : waits)
            latencies.insert(latencies.end(), client.begin(), client.end());
    }
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["requests_per_s"] = double(latencies.size()) / seconds;
    // 8,000 sorted latencies give index 7,920.
    state.counters["p99_ms"] = latencies[std::min(latencies.size() - 1, std::size_t(double(latencies.size()) * 0.99))];
    state.SetItemsProcessed(std::int64_t(latencies.size()));
}

// One iteration keeps the request count fixed, and wall time takes in the waiting that the main
// thread's processor time would miss.
BENCHMARK(BM_ThousandTextRequests)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BatchOfThousandTexts)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// All its work is on the main thread, so the default processor time fits and the library chooses
// the iterations.
BENCHMARK(BM_MeasureThousandTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRunLoad)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
