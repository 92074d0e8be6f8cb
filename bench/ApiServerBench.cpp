// Requests per second through the automation server: a small JSON answer and one of about 1 MB,
// over loopback TCP and over the Unix socket, from 8 clients at once on keep-alive connections.
// Each iteration is a bounded run of 8 × 50 requests; only this machine is reached.
#include "api/ApiHttpServer.h"
#include "api/ApiResponses.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace velloran;

// Runs an HTTP server in this process and times rounds of blocking socket clients against it.
// serveRequests owns the server and launches runClient once per client thread; each of those opens
// its connection through connectTo, which picks the transport from what the started server
// reports. A client hands back the body bytes it read, or -1, and the round adds them up once its
// futures are collected. The server has to be started before a client runs, because the socket
// path and port are read from it.
constexpr int kClients = 8;
constexpr int kRequestsPerClient = 50;

ApiRouter benchRouter()
{
    ApiRouter router;
    router.add("GET", QStringLiteral("/bench/small"), ApiRouteKind::Exact, false, [](const ApiRequest &, const ApiContext &) {
        PlistDictionary result;
        result.insert(QStringLiteral("ok"), PlistValue::boolean(true));
        return apiJsonResponse(PlistValue(result), nullptr);
    }, ApiRouteAccess::Open);
    router.add("GET", QStringLiteral("/bench/large"), ApiRouteKind::Exact, false, [](const ApiRequest &, const ApiContext &) {
        PlistArray items;
        // 1,000 strings of 1,000 characters make 1,000,000 bytes of text before quotes and
        // separators. The array is built anew for each request, so the timing covers building and
        // serialising as well as sending.
        const QString chunk(1000, QLatin1Char('x'));
        for (int i = 0; i < 1000; ++i)
            items.append(PlistValue::string(chunk));
        PlistDictionary result;
        result.insert(QStringLiteral("items"), PlistValue(items));
        return apiJsonResponse(PlistValue(result), nullptr);
    }, ApiRouteAccess::Open);
    return router;
}

int connectTo(const ApiHttpServer &server)
{
    // A non-empty socket path decides for the Unix socket; otherwise the client dials the loopback
    // port.
    if (!server.unixSocketPath().isEmpty()) {
        const QByteArray path = server.unixSocketPath().toUtf8();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The comma expression closes the descriptor and yields -1, so callers have one failure
        // value to test and nothing to clean up.
        return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? fd : (::close(fd), -1);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? fd : (::close(fd), -1);
}

// One keep-alive connection, count requests; the number of bytes of body received.
std::int64_t runClient(const ApiHttpServer &server, const QByteArray &path, int count)
{
    const int fd = connectTo(server);
    if (fd < 0)
        return -1;
    const QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: bench\r\n\r\n";
    std::int64_t received = 0;
    // Outlives a single request: bytes that arrive beyond one answer stay here for the next.
    QByteArray buffer;
    char chunk[65536];
    for (int i = 0; i < count; ++i) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole benchmark process.
        if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            break;
        qsizetype headEnd = -1;
        qint64 length = -1;
        while (true) {
            if (headEnd < 0 && (headEnd = buffer.indexOf("\r\n\r\n")) >= 0) {
                // The search runs on a lower-cased copy because header names are case-insensitive,
                // and the offsets still fit the original. The 15 is the length of
                // "content-length:", so "Content-Length: 11" leaves " 11", trimmed to 11. Without
                // the header the body counts as empty.
                const qsizetype at = buffer.toLower().indexOf("content-length:");
                length = at >= 0 ? buffer.mid(at + 15, buffer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
            }
            // The 4 is the blank line's "\r\n\r\n": with headEnd 100 and length 11 the answer is
            // complete at 115 bytes.
            if (headEnd >= 0 && buffer.size() >= headEnd + 4 + length)
                break;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(fd);
                return -1;
            }
            buffer.append(chunk, n);
        }
        received += length;
        buffer.remove(0, headEnd + 4 + length);
    }
    ::close(fd);
    return received;
}

void serveRequests(benchmark::State &state, bool overUnixSocket, const QByteArray &path)
{
    // Declared before the server and so destroyed after it: the folder holding the socket outlives
    // its user.
    QTemporaryDir folder;
    ApiHttpServer server(benchRouter(), ApiContext{});
    ApiServerOptions options;
    if (overUnixSocket)
        options.unixSocketPath = folder.filePath(QStringLiteral("bench.sock"));
    ApiServerError error;
    if (!server.start(options, &error)) {
        state.SkipWithError(error.description.toUtf8().constData());
        return;
    }
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::future<std::int64_t>> clients;
        // launch::async forces a thread per client; the default policy may defer the calls to
        // get() and run them one after another. The server goes by reference, which holds because
        // the loop below waits for each client.
        for (int c = 0; c < kClients; ++c)
            clients.push_back(std::async(std::launch::async, runClient, std::cref(server), path, kRequestsPerClient));
        for (std::future<std::int64_t> &client : clients) {
            const std::int64_t received = client.get();
            if (received < 0)
                state.SkipWithError("a client lost its connection");
            bytes += std::max<std::int64_t>(received, 0);
        }
    }
    // 20 iterations give 20 × 8 × 50 = 8,000 requests, 3 iterations give 1,200.
    state.SetItemsProcessed(state.iterations() * kClients * kRequestsPerClient);
    state.SetBytesProcessed(bytes);
}

void BM_SmallAnswerOverTcp(benchmark::State &state) { serveRequests(state, false, "/bench/small"); }
void BM_SmallAnswerOverUnixSocket(benchmark::State &state) { serveRequests(state, true, "/bench/small"); }
void BM_MegabyteAnswerOverTcp(benchmark::State &state) { serveRequests(state, false, "/bench/large"); }
void BM_MegabyteAnswerOverUnixSocket(benchmark::State &state) { serveRequests(state, true, "/bench/large"); }

// Real time, because the work happens on other threads and the CPU time of the benchmark's own
// thread would miss it.
BENCHMARK(BM_SmallAnswerOverTcp)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SmallAnswerOverUnixSocket)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MegabyteAnswerOverTcp)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MegabyteAnswerOverUnixSocket)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
