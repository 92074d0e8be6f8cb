// More clients than the automation server takes at once: 200 against 64, each on a keep-alive
// connection making requests whose handler holds one shared lock for a moment (the model's work
// is done on one thread), for a fixed time. Every request a client sends is answered, or its
// connection is closed before the request was read (asked again on a new connection), or it is
// answered 503 (asked again after its Retry-After). Reported: requests answered 200 a second, the
// 503s, the closes without an answer, and "lost" (requests carried out without an answer: must be 0).
#include "api/ApiHttpServer.h"
#include "api/ApiResponses.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace velloran;

constexpr std::chrono::seconds kCrowdRun{4};
// The model's work of one request.
constexpr std::chrono::microseconds kCrowdWork{100};

struct CrowdCounts {
    std::atomic<std::int64_t> carriedOut{0};
    std::atomic<std::int64_t> answered{0};
    std::atomic<std::int64_t> busy{0};
    std::atomic<std::int64_t> closedUnanswered{0};
};

std::mutex crowdModel;

ApiRouter crowdRouter(CrowdCounts &counts)
{
    ApiRouter router;
    router.add("POST", QStringLiteral("/bench/make"), ApiRouteKind::Exact, true, [&counts](const ApiRequest &, const ApiContext &) {
        {
            const std::lock_guard lock(crowdModel);
            const auto until = std::chrono::steady_clock::now() + kCrowdWork;
            while (std::chrono::steady_clock::now() < until) {
            }
            ++counts.carriedOut;
        }
        return apiJsonResponse(PlistValue(PlistDictionary()), nullptr);
    }, ApiRouteAccess::Open);
    return router;
}

int crowdConnect(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? fd : (::close(fd), -1);
}

// The status of one answer on the connection, 0 when it closed first.
int crowdExchange(int fd, const QByteArray &request)
{
    if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return 0;
    QByteArray buffer;
    char chunk[4096];
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const qsizetype at = buffer.toLower().indexOf("content-length:");
            const qint64 length = at >= 0 ? buffer.mid(at + 15, buffer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
            if (buffer.size() >= headEnd + 4 + length) {
                const int status = buffer.mid(9, 3).toInt();
                return buffer.toLower().contains("connection: close") ? -status : status;
            }
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return 0;
        buffer.append(chunk, n);
    }
}

void crowdClient(std::uint16_t port, CrowdCounts &counts, std::chrono::steady_clock::time_point until)
{
    const QByteArray request = "POST /bench/make HTTP/1.1\r\nHost: bench\r\nContent-Length: 2\r\n\r\n{}";
    int fd = -1;
    while (std::chrono::steady_clock::now() < until) {
        if (fd < 0 && (fd = crowdConnect(port)) < 0)
            continue;
        int status = crowdExchange(fd, request);
        const bool closes = status <= 0;
        status = std::abs(status);
        if (status == 200)
            ++counts.answered;
        else if (status == 503)
            ++counts.busy;
        else
            ++counts.closedUnanswered;
        if (closes) {
            ::close(fd);
            fd = -1;
        }
        // As a client that honours Retry-After does.
        if (status == 503)
            std::this_thread::sleep_for(std::chrono::seconds(kApiRetryAfterSeconds));
    }
    if (fd >= 0)
        ::close(fd);
}

void BM_CrowdOfClients(benchmark::State &state)
{
    CrowdCounts counts;
    ApiHttpServer server(crowdRouter(counts), ApiContext{});
    ApiServerError error;
    if (!server.start(ApiServerOptions{}, &error)) {
        state.SkipWithError(error.description.toUtf8().constData());
        return;
    }
    const int clients = int(state.range(0));
    for (auto _ : state) {
        const auto until = std::chrono::steady_clock::now() + kCrowdRun;
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back(crowdClient, server.port(), std::ref(counts), until);
        for (std::thread &thread : threads)
            thread.join();
    }
    server.stop();
    const double seconds = double(state.iterations()) * double(kCrowdRun.count());
    state.counters["answered_per_s"] = double(counts.answered.load()) / seconds;
    state.counters["busy_503"] = double(counts.busy.load());
    state.counters["closed_unanswered"] = double(counts.closedUnanswered.load());
    state.counters["lost"] = double(counts.carriedOut.load() - counts.answered.load());
    state.SetItemsProcessed(counts.answered.load());
}

BENCHMARK(BM_CrowdOfClients)->Arg(64)->Arg(200)->Arg(64)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
