// The automation interface's HTTP/1.1 server: libmicrohttpd parses the requests on a bounded
// pool of its own threads, fed by our accept loops through MHD_add_connection, so that we choose
// what listens (loopback TCP or one Unix socket) and check every Unix peer's user.
//
// Limits: 64 connections at once, 64 KiB of request head per connection, 10 s for a whole
// request head (and for the wait for the next one on a kept-alive connection), 30 s of silence,
// and a body of at most 64 MiB. As soon as a head is in: a path no route serves is answered 501,
// a request without the token 401, and a longer Content-Length 413, each before any body is
// read; a chunked body that grows past the cap closes the connection. At the connection limit, a
// new peer takes the place of the connection that has waited longest for its head, once that wait
// is past kApiEvictableWait (a kept-alive client between two requests keeps its place). That one is
// only shut for reading: a request already sent on it is still read, carried out and answered
// (with "Connection: close"), so that no request is carried out unanswered. When every
// connection has sent its head, the new peer waits for its own head and is answered 503 with
// Retry-After, before anything is carried out, unless a place has come free by then; past
// kApiWaitingLimit such peers it is closed at once.
#pragma once

#include "api/ApiListeners.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace velloran {

class MainThreadGate;

inline constexpr std::int64_t kApiBodyLimit = std::int64_t(64) << 20;
inline constexpr unsigned kApiServerThreads = 8;
inline constexpr unsigned kApiConnectionLimit = 64;
// How long a connection must have waited for a head before a new peer may take its place.
inline constexpr std::chrono::milliseconds kApiEvictableWait{50};
// Peers beyond the limit that are kept only to be told, by a 503, to come back.
inline constexpr unsigned kApiWaitingLimit = 4 * kApiConnectionLimit;
// The seconds a refused client is asked to wait before it asks again.
inline constexpr int kApiRetryAfterSeconds = 1;
inline constexpr std::chrono::milliseconds kApiHeadTimeLimit{10000};

struct ApiServerOptions {
    // TCP on 127.0.0.1 and ::1 at this port (0: the system's choice), unless a socket path is given.
    std::uint16_t port = 0;
    QString unixSocketPath;
    // How long a request head may take from the connection (or the previous answer) to its end.
    std::chrono::milliseconds headTimeLimit = kApiHeadTimeLimit;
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

    // One connection handed to the daemon, from our side: its socket, and whether it is waiting
    // for a request head (since when) or has sent one.
    struct Peer {
        int fd = -1;
        bool started = false;
        bool awaitingHead = true;
        // Shut for reading to make room: what was sent before is still answered, then it closes.
        bool closing = false;
        // Taken while every place was busy: answered 503 unless a place is free when its head is in.
        bool overLimit = false;
        std::chrono::steady_clock::time_point since;
        // The daemon's thread that serves the connection, known from its start.
        std::thread::id worker;
    };

    void acceptLoop(Listener &listener);
    void handOver(int fd, bool fromUnixListener);
    int numberedForNextThread(int fd);
    void closeListeners();
    void wardenLoop();
    // What becomes of a request whose head is in: carried out, carried out on a connection that
    // then closes, or refused with a 503 before anything is done.
    enum class HeadVerdict { Serve, ServeThenClose, Refuse };
    // The daemon's reports of one connection: its request head is in; it waits for the next.
    HeadVerdict headArrived(MHD_Connection *connection);
    void awaitHead(MHD_Connection *connection);
    // A handler runs on this serving thread: the heads of its other connections are not read
    // meanwhile, so their time does not count.
    void handlerStarts();
    void handlerEnds();
    void stopWarden();
    // Ends a started connection from outside: the daemon reads what was already sent, sees the
    // end and closes it. Under peersMutex_.
    static void endPeer(Peer &peer);
    // Peers counted against the limit: neither ending nor only waiting for their 503. Under peersMutex_.
    [[nodiscard]] std::size_t servedPeers() const;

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
    // The serving thread the next connection goes to, in turn.
    std::atomic<unsigned> nextThread_{0};
    std::chrono::milliseconds headTimeLimit_ = kApiHeadTimeLimit;
    // Connections handed to the daemon and not yet closed by it. The limit is kept here, exactly,
    // because the daemon must never reach its own: on a connection added from outside, reaching
    // it leaves one of its locks held and the serving thread stalls for good. A peer is removed
    // when the daemon reports its close, which it does before it closes the socket, so a socket
    // shut down from here is always still the peer's.
    std::mutex peersMutex_;
    std::vector<std::shared_ptr<Peer>> peers_;
    // The serving threads running a handler, and since when.
    std::vector<std::pair<std::thread::id, std::chrono::steady_clock::time_point>> busyWorkers_;
    // Ends the connections whose head takes too long.
    std::thread warden_;
    std::condition_variable wardenWake_;
    bool wardenStopping_ = false;
};

} // namespace velloran
