// The automation interface's HTTP/1.1 server: libmicrohttpd parses the requests on a bounded
// pool of its own threads, fed by our accept loops through MHD_add_connection, so that we choose
// what listens (loopback TCP or one Unix socket) and check every Unix peer's user.
//
// Limits: 64 connections at once, 64 KiB of request head per connection, 30 s of silence, and
// a body of at most 64 MiB: a longer Content-Length is answered 413 before the body is read, and
// a chunked body that grows past it closes the connection. A path no route serves is answered
// 501 before anything else.
#pragma once

#include "api/ApiListeners.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace velloran {

class MainThreadGate;

inline constexpr std::int64_t kApiBodyLimit = std::int64_t(64) << 20;
inline constexpr unsigned kApiServerThreads = 8;
inline constexpr unsigned kApiConnectionLimit = 64;

struct ApiServerOptions {
    // TCP on 127.0.0.1 and ::1 at this port (0: the system's choice), unless a socket path is given.
    std::uint16_t port = 0;
    QString unixSocketPath;
};

class ApiHttpServer {
public:
    // context.mainThread may be left empty: the server gives its own gate.
    ApiHttpServer(ApiRouter router, ApiContext context);
    ~ApiHttpServer();
    ApiHttpServer(const ApiHttpServer &) = delete;
    ApiHttpServer &operator=(const ApiHttpServer &) = delete;

    // Binds the listeners and starts serving; false with the error when a listener fails.
    bool start(const ApiServerOptions &options, ApiServerError *error);
    // Closes the listeners, abandons model work still queued for the main thread, ends the
    // connections and their threads, and removes the socket file. Safe when not running.
    void stop();

    [[nodiscard]] bool isRunning() const { return daemon_ != nullptr; }
    // The TCP port served; 0 on the Unix socket.
    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] const QString &unixSocketPath() const { return socketPath_; }
    // Unix connections refused for their peer's user so far.
    [[nodiscard]] int refusedPeers() const { return refusedPeers_.load(); }

private:
    struct Listener {
        int fd = -1;
        bool isUnix = false;
        std::thread thread;
    };

    void acceptLoop(Listener &listener);
    void handOver(int fd, bool fromUnixListener);
    void closeListeners();

    friend struct ApiHttpServerCallbacks;

    ApiRouter router_;
    ApiContext context_;
    std::unique_ptr<MainThreadGate> gate_;
    MHD_Daemon *daemon_ = nullptr;
    std::vector<std::unique_ptr<Listener>> listeners_;
    int wakeFd_ = -1;
    std::uint16_t port_ = 0;
    QString socketPath_;
    std::atomic<int> refusedPeers_{0};
    // Connections handed to the daemon and not yet closed by it. The limit is kept here, exactly,
    // because the daemon must never reach its own: on a connection added from outside, reaching
    // it leaves one of its locks held and the serving thread stalls for good.
    std::atomic<unsigned> openConnections_{0};
};

} // namespace velloran
