#include "api/ApiHttpServer.h"

#include "api/ApiResponses.h"
#include "platform/MainThreadGate.h"

#include <QFile>
#include <QLoggingCategory>
#include <QUrl>

#include <microhttpd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

Q_LOGGING_CATEGORY(lcApiServer, "velloran.api.server")

namespace {

constexpr unsigned kApiHeadMemoryLimit = 64 * 1024;
constexpr unsigned kApiIdleSeconds = 30;
// A body at least this large is given back to the system once its request is done, so that a
// burst of large requests does not leave the program that much larger for good.
constexpr qsizetype kApiTrimAfterBody = qsizetype(1) << 20;
// Far longer than a serving thread is ever busy before it starts a connection it was given.
constexpr std::chrono::minutes kUnstartedPeerLimit{5};

// One request between its head and its answer.
struct PendingRequest {
    const ApiHandler *handler = nullptr;
    bool hasBody = false;
    QByteArray body;
    QStringList captures;
    // The connection was shut for reading to make room: the answer says it closes.
    bool closeAfter = false;
};

MHD_Result queueResponse(MHD_Connection *connection, const ApiResponse &response, bool closeAfter = false)
{
    MHD_Response *reply = MHD_create_response_from_buffer(size_t(response.body.size()), const_cast<char *>(response.body.constData()),
                                                          MHD_RESPMEM_MUST_COPY);
    if (!reply)
        return MHD_NO;
    if (!response.contentType.isEmpty())
        MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.constData());
    for (const auto &[name, value] : response.headers)
        MHD_add_response_header(reply, name.constData(), value.constData());
    if (closeAfter)
        MHD_add_response_header(reply, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(response.status), reply);
    MHD_destroy_response(reply);
    return queued;
}

MHD_Result collectHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    if (key)
        static_cast<ApiRequest *>(cls)->headers.insert(QByteArray(key).toLower(), QByteArray(value ? value : ""));
    return MHD_YES;
}

MHD_Result collectQuery(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    if (key)
        static_cast<ApiRequest *>(cls)->query.insert(QString::fromUtf8(key), QString::fromUtf8(value ? value : ""));
    return MHD_YES;
}

ApiResponse tooLargeResponse(const ApiContext &context)
{
    return apiJsonErrorResponse(413, QStringLiteral("Request body too large"), QString(), context.wireLog);
}

// Every place is taken by a request being carried out: nothing of this one was done.
ApiResponse busyResponse(const ApiContext &context)
{
    ApiResponse response = apiJsonErrorResponse(503, QStringLiteral("Server busy; nothing was done, try again"), QString(), context.wireLog);
    response.headers.emplace_back(QByteArray(MHD_HTTP_HEADER_RETRY_AFTER), QByteArray::number(kApiRetryAfterSeconds));
    return response;
}

} // namespace

struct ApiHttpServerCallbacks {
    static MHD_Result onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method, const char *version,
                                const char *uploadData, size_t *uploadDataSize, void **requestState);
    static void onCompleted(void *cls, MHD_Connection *connection, void **requestState, MHD_RequestTerminationCode reason);
    static void onConnection(void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code);
};

ApiHttpServer::ApiHttpServer(ApiRouter router, ApiContext context)
    : router_(std::move(router)), context_(std::move(context)), gate_(std::make_unique<MainThreadGate>())
{
    if (!context_.mainThread)
        context_.mainThread = gate_.get();
}

ApiHttpServer::~ApiHttpServer()
{
    stop();
}

bool ApiHttpServer::start(const ApiServerOptions &options, ApiServerError *error)
{
    stop();
    gate_->reopen();
    auto listen = [this](int fd, bool isUnix) {
        auto listener = std::make_unique<Listener>();
        listener->fd = fd;
        listener->isUnix = isUnix;
        listeners_.push_back(std::move(listener));
    };
    if (!options.unixSocketPath.isEmpty()) {
        const int fd = createUnixListeningSocket(options.unixSocketPath, kApiListenBacklog, error);
        if (fd < 0)
            return false;
        socketPath_ = options.unixSocketPath;
        listen(fd, true);
        port_ = 0;
    } else {
        std::uint16_t port = options.port;
        const int v4 = createLoopbackListeningSocket(AF_INET, port, kApiListenBacklog, &port, error);
        if (v4 < 0)
            return false;
        listen(v4, false);
        ApiServerError v6Error;
        const int v6 = createLoopbackListeningSocket(AF_INET6, port, kApiListenBacklog, nullptr, &v6Error);
        if (v6 >= 0) {
            listen(v6, false);
        } else if (v6Error.code != EADDRNOTAVAIL && v6Error.code != EAFNOSUPPORT) {
            // A machine without IPv6 serves 127.0.0.1 alone; any other failure (the port taken
            // on ::1) fails the start, as the IPv4 one would.
            closeListeners();
            if (error)
                *error = v6Error;
            return false;
        }
        port_ = port;
    }

    headTimeLimit_ = options.headTimeLimit;
    const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC | MHD_USE_POLL;
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &ApiHttpServerCallbacks::onRequest, this,
                               MHD_OPTION_THREAD_POOL_SIZE, kApiServerThreads,
                               // Each serving thread could hold every connection and then some: see handOver.
                               MHD_OPTION_CONNECTION_LIMIT, 2 * kApiConnectionLimit * kApiServerThreads,
                               MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(kApiHeadMemoryLimit),
                               MHD_OPTION_CONNECTION_TIMEOUT, kApiIdleSeconds,
                               MHD_OPTION_NOTIFY_COMPLETED, &ApiHttpServerCallbacks::onCompleted, this,
                               MHD_OPTION_NOTIFY_CONNECTION, &ApiHttpServerCallbacks::onConnection, this,
                               MHD_OPTION_END);
    wakeFd_ = daemon_ ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (!daemon_ || wakeFd_ < 0) {
        const int number = daemon_ ? errno : 0;
        stop();
        if (error) {
            *error = number ? ApiServerError::posix(number) : ApiServerError{};
        }
        return false;
    }
    {
        const std::lock_guard lock(peersMutex_);
        wardenStopping_ = false;
    }
    warden_ = std::thread([this] { wardenLoop(); });
    for (const std::unique_ptr<Listener> &listener : listeners_)
        listener->thread = std::thread([this, raw = listener.get()] { acceptLoop(*raw); });
    if (socketPath_.isEmpty())
        qCInfo(lcApiServer, "ApiHttpServer started on port %i and reachable at http://127.0.0.1:%i/", int(port_), int(port_));
    else
        qCInfo(lcApiServer, "ApiHttpServer started on UNIX socket %s", qPrintable(socketPath_));
    return true;
}

void ApiHttpServer::closeListeners()
{
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
    for (const std::unique_ptr<Listener> &listener : listeners_) {
        if (listener->thread.joinable())
            listener->thread.join();
        ::close(listener->fd);
    }
    listeners_.clear();
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    wakeFd_ = -1;
}

void ApiHttpServer::stop()
{
    const bool wasRunning = daemon_ != nullptr || !listeners_.empty();
    closeListeners();
    stopWarden();
    // Handlers waiting for the main thread (this thread, in the program) give up, so that the
    // daemon's threads can end.
    gate_->close();
    if (daemon_) {
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
    }
    if (!socketPath_.isEmpty()) {
        const QByteArray name = QFile::encodeName(socketPath_);
        struct stat status {};
        if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid())
            ::unlink(name.constData());
        socketPath_.clear();
    }
    port_ = 0;
    {
        const std::lock_guard lock(peersMutex_);
        peers_.clear();
        busyWorkers_.clear();
    }
    if (wasRunning)
        qCInfo(lcApiServer, "ApiHttpServer stopped");
}

void ApiHttpServer::stopWarden()
{
    {
        const std::lock_guard lock(peersMutex_);
        wardenStopping_ = true;
    }
    wardenWake_.notify_all();
    if (warden_.joinable())
        warden_.join();
}

void ApiHttpServer::endPeer(Peer &peer)
{
    // The daemon owns the socket and closes it. Shut for reading only, it reads what the peer has
    // sent, so a request already on its way (the daemon may be reading its head this moment) is
    // carried out and answered, and sees the end after it: nothing is done without an answer.
    ::shutdown(peer.fd, SHUT_RD);
    peer.closing = true;
}

std::size_t ApiHttpServer::servedPeers() const
{
    return std::size_t(std::count_if(peers_.begin(), peers_.end(),
                                     [](const std::shared_ptr<Peer> &p) { return !p->closing && !p->overLimit; }));
}

void ApiHttpServer::wardenLoop()
{
    // Checked often enough that a head never takes much longer than its limit.
    const auto round = std::clamp(headTimeLimit_ / 4, std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
    std::unique_lock lock(peersMutex_);
    while (!wardenStopping_) {
        wardenWake_.wait_for(lock, round);
        const auto now = std::chrono::steady_clock::now();
        for (const std::shared_ptr<Peer> &peer : peers_) {
            const bool workerBusy = std::any_of(busyWorkers_.begin(), busyWorkers_.end(),
                                                [&](const auto &busy) { return busy.first == peer->worker; });
            if (peer->started && !peer->closing && peer->awaitingHead && !workerBusy && now - peer->since > headTimeLimit_)
                endPeer(*peer);
        }
        // A connection the daemon took but never started (it failed to set it up) is no longer
        // counted; its socket is the daemon's, so it is left alone.
        std::erase_if(peers_, [&](const std::shared_ptr<Peer> &peer) { return !peer->started && now - peer->since > kUnstartedPeerLimit; });
    }
}

void ApiHttpServer::acceptLoop(Listener &listener)
{
    pollfd watched[2] = {{listener.fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        watched[0].revents = watched[1].revents = 0;
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents)
            return;
        if (!(watched[0].revents & POLLIN))
            continue;
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        const int fd = ::accept4(listener.fd, reinterpret_cast<sockaddr *>(&peer), &peerLength, SOCK_CLOEXEC);
        if (fd < 0) {
            const int number = errno;
            if (number != EAGAIN && number != EINTR && number != ECONNABORTED)
                qCWarning(lcApiServer, "Failed accepting %s socket: %s (%i)", listener.isUnix ? "UNIX" : "TCP", std::strerror(number), number);
            continue;
        }
        handOver(fd, listener.isUnix);
    }
}

// The daemon gives a connection to the serving thread its descriptor's number picks (the number
// modulo the threads). Descriptors opened in step elsewhere in the process (a client of the same
// process, the other listener) can give every connection an odd number, and so leave serving
// threads without any while others queue. Renumbering the descriptor takes the threads in turn.
int ApiHttpServer::numberedForNextThread(int fd)
{
    const unsigned wanted = nextThread_.fetch_add(1) % kApiServerThreads;
    if (unsigned(fd) % kApiServerThreads == wanted)
        return fd;
    int tried[kApiServerThreads];
    unsigned count = 0;
    int chosen = fd;
    while (count < kApiServerThreads) {
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            break;
        if (unsigned(copy) % kApiServerThreads == wanted) {
            chosen = copy;
            break;
        }
        tried[count++] = copy;
    }
    for (unsigned i = 0; i < count; ++i)
        ::close(tried[i]);
    if (chosen != fd)
        ::close(fd);
    return chosen;
}

void ApiHttpServer::handOver(int fd, bool fromUnixListener)
{
    sockaddr_storage local{};
    socklen_t localLength = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) != 0) {
        // Without its local address we cannot tell how it came in: serve nothing.
        ::close(fd);
        return;
    }
    if (fromUnixListener || local.ss_family == AF_UNIX) {
        int peerUid = -1;
        if (!peerIsProcessUser(fd, &peerUid)) {
            qCWarning(lcApiServer, "Rejected UNIX socket connection from uid %d (expected %d)", peerUid, int(::geteuid()));
            ++refusedPeers_;
            ::close(fd);
            return;
        }
    }
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0) {
        ::close(fd);
        return;
    }
    // At the connection limit, the connection that has waited longest for a head makes room: a
    // peer that trickles its head, or keeps an idle connection, never locks out one that asks.
    // With every connection past its head, the new one waits to be told to come back (a 503 when
    // its head is in), and only past that bound is it closed here at once.
    fd = numberedForNextThread(fd);
    auto record = std::make_shared<Peer>();
    record->fd = fd;
    record->since = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(peersMutex_);
        if (servedPeers() >= kApiConnectionLimit) {
            Peer *oldest = nullptr;
            for (const std::shared_ptr<Peer> &candidate : peers_) {
                if (candidate->started && !candidate->closing && !candidate->overLimit && candidate->awaitingHead
                    && record->since - candidate->since >= kApiEvictableWait && (!oldest || candidate->since < oldest->since))
                    oldest = candidate.get();
            }
            // Those ended and not yet closed count too, up to a bound.
            if (peers_.size() >= std::size_t(kApiConnectionLimit + kApiWaitingLimit)) {
                ::close(fd);
                return;
            }
            if (oldest)
                endPeer(*oldest);
            else
                record->overLimit = true;
        }
        peers_.push_back(record);
    }
    // The daemon takes the socket, and closes it whether or not it takes the connection. Refused
    // here, it never reports the connection; taken, it reports its start and its close (onConnection).
    if (MHD_add_connection(daemon_, fd, reinterpret_cast<const sockaddr *>(&peer), peerLength) != MHD_YES) {
        const std::lock_guard lock(peersMutex_);
        peers_.erase(std::remove(peers_.begin(), peers_.end(), record), peers_.end());
    }
}

MHD_Result ApiHttpServerCallbacks::onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
                                             const char *, const char *uploadData, size_t *uploadDataSize, void **requestState)
{
    auto *server = static_cast<ApiHttpServer *>(cls);
    auto *pending = static_cast<PendingRequest *>(*requestState);
    if (!pending) {
        const ApiHttpServer::HeadVerdict verdict = server->headArrived(connection);
        if (verdict == ApiHttpServer::HeadVerdict::Refuse)
            return queueResponse(connection, busyResponse(server->context_), true);
        const bool closeAfter = verdict == ApiHttpServer::HeadVerdict::ServeThenClose;
        const QString path = QString::fromUtf8(url ? url : "");
        const std::optional<ApiRouter::Match> route = server->router_.match(QByteArray(method ? method : ""), path);
        if (!route)
            return queueResponse(connection, apiPlainErrorResponse(501, QStringLiteral("Not Implemented")), closeAfter);
        // The token is asked for before any body is read: a refused request holds nothing but
        // its head, and the daemon closes the connection after the answer rather than read on.
        if (route->access == ApiRouteAccess::Token) {
            ApiRequest head;
            head.method = QByteArray(method ? method : "");
            head.path = path;
            if (const char *authorization = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION))
                head.headers.insert(QByteArrayLiteral("authorization"), QByteArray(authorization));
            if (!apiCarriesToken(head, server->context_)) {
                apiLogRequest(head, server->context_);
                return queueResponse(connection, apiUnauthorizedResponse(), closeAfter);
            }
        }
        if (const char *length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            bool ok = false;
            const qint64 bytes = QByteArray(length).trimmed().toLongLong(&ok);
            if (!ok || bytes < 0 || bytes > kApiBodyLimit)
                return queueResponse(connection, ok && bytes > kApiBodyLimit ? tooLargeResponse(server->context_)
                                                                             : apiPlainErrorResponse(400, QStringLiteral("Bad Request")),
                                     closeAfter);
        }
        pending = new PendingRequest{route->handler, route->hasBody, {}, route->captures, closeAfter};
        *requestState = pending;
        return MHD_YES;
    }
    if (*uploadDataSize != 0) {
        if (pending->body.size() + qint64(*uploadDataSize) > kApiBodyLimit) {
            *uploadDataSize = 0;
            // Mid-body the daemon may refuse an answer: then the connection is closed.
            return queueResponse(connection, tooLargeResponse(server->context_), pending->closeAfter);
        }
        // A route without a body ignores what is sent, but it still counts against the cap.
        if (pending->hasBody)
            pending->body.append(uploadData, qsizetype(*uploadDataSize));
        *uploadDataSize = 0;
        return MHD_YES;
    }

    ApiRequest request;
    request.method = QByteArray(method);
    request.path = QString::fromUtf8(url ? url : "");
    request.hasBody = pending->hasBody;
    request.body = std::move(pending->body);
    request.captures = pending->captures;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &collectHeader, &request);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &collectQuery, &request);
    struct BusyWorker {
        ApiHttpServer *server;
        explicit BusyWorker(ApiHttpServer *s) : server(s) { server->handlerStarts(); }
        ~BusyWorker() { server->handlerEnds(); }
        BusyWorker(const BusyWorker &) = delete;
        BusyWorker &operator=(const BusyWorker &) = delete;
    };
    std::optional<ApiResponse> response;
    {
        const BusyWorker busy(server);
        response = (*pending->handler)(request, server->context_);
    }
    return queueResponse(connection, *response, pending->closeAfter);
}

void ApiHttpServerCallbacks::onCompleted(void *cls, MHD_Connection *connection, void **requestState, MHD_RequestTerminationCode)
{
    auto *pending = static_cast<PendingRequest *>(*requestState);
    *requestState = nullptr;
    const bool large = pending && pending->body.capacity() >= kApiTrimAfterBody;
    delete pending;
    if (large)
        ::malloc_trim(0);
    // A kept-alive connection waits for its next head from now on.
    static_cast<ApiHttpServer *>(cls)->awaitHead(connection);
}

void ApiHttpServerCallbacks::onConnection(void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code)
{
    auto *server = static_cast<ApiHttpServer *>(cls);
    const std::lock_guard lock(server->peersMutex_);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info)
            return;
        // The newest record of this socket: an older one may be of a socket the daemon refused
        // and closed, whose number the system has given again.
        for (auto peer = server->peers_.rbegin(); peer != server->peers_.rend(); ++peer) {
            if ((*peer)->fd == info->connect_fd && !(*peer)->started) {
                (*peer)->started = true;
                (*peer)->worker = std::this_thread::get_id();
                *socketContext = peer->get();
                break;
            }
        }
        return;
    }
    if (code == MHD_CONNECTION_NOTIFY_CLOSED && *socketContext) {
        const auto *closed = static_cast<ApiHttpServer::Peer *>(*socketContext);
        std::erase_if(server->peers_, [closed](const std::shared_ptr<ApiHttpServer::Peer> &peer) { return peer.get() == closed; });
        *socketContext = nullptr;
    }
}

ApiHttpServer::HeadVerdict ApiHttpServer::headArrived(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    const std::lock_guard lock(peersMutex_);
    if (!info || !info->socket_context)
        return HeadVerdict::Serve;
    auto *peer = static_cast<Peer *>(info->socket_context);
    peer->awaitingHead = false;
    if (peer->closing)
        return HeadVerdict::ServeThenClose;
    if (peer->overLimit) {
        // A place that came free while the head was on its way is taken.
        if (servedPeers() >= kApiConnectionLimit)
            return HeadVerdict::Refuse;
        peer->overLimit = false;
    }
    return HeadVerdict::Serve;
}

void ApiHttpServer::handlerStarts()
{
    const std::lock_guard lock(peersMutex_);
    busyWorkers_.emplace_back(std::this_thread::get_id(), std::chrono::steady_clock::now());
}

void ApiHttpServer::handlerEnds()
{
    const std::thread::id worker = std::this_thread::get_id();
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(peersMutex_);
    const auto busy = std::find_if(busyWorkers_.begin(), busyWorkers_.end(), [&](const auto &entry) { return entry.first == worker; });
    if (busy == busyWorkers_.end())
        return;
    const auto busySince = busy->second;
    busyWorkers_.erase(busy);
    // The heads that waited for this thread get back the time they waited, and no more.
    for (const std::shared_ptr<Peer> &peer : peers_) {
        if (peer->worker == worker && peer->awaitingHead)
            peer->since = peer->since < busySince ? peer->since + (now - busySince) : now;
    }
}

void ApiHttpServer::awaitHead(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    const std::lock_guard lock(peersMutex_);
    if (info && info->socket_context) {
        auto *peer = static_cast<Peer *>(info->socket_context);
        peer->awaitingHead = true;
        peer->since = std::chrono::steady_clock::now();
    }
}

} // namespace velloran
