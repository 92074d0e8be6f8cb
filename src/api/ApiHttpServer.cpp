#include "api/ApiHttpServer.h"

#include "api/ApiResponses.h"
#include "platform/MainThreadGate.h"

#include <QFile>
#include <QLoggingCategory>
#include <QUrl>

#include <microhttpd.h>

#include <cerrno>
#include <cstring>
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

// One request between its head and its answer.
struct PendingRequest {
    const ApiHandler *handler = nullptr;
    bool hasBody = false;
    QByteArray body;
    QStringList captures;
};

MHD_Result queueResponse(MHD_Connection *connection, const ApiResponse &response)
{
    MHD_Response *reply = MHD_create_response_from_buffer(size_t(response.body.size()), const_cast<char *>(response.body.constData()),
                                                          MHD_RESPMEM_MUST_COPY);
    if (!reply)
        return MHD_NO;
    if (!response.contentType.isEmpty())
        MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.constData());
    for (const auto &[name, value] : response.headers)
        MHD_add_response_header(reply, name.constData(), value.constData());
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
    openConnections_ = 0;
    if (wasRunning)
        qCInfo(lcApiServer, "ApiHttpServer stopped");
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
    // At the connection limit the connection is closed here, so that a client is told at once
    // rather than left waiting on a socket nobody serves.
    if (openConnections_.fetch_add(1) >= kApiConnectionLimit) {
        openConnections_.fetch_sub(1);
        ::close(fd);
        return;
    }
    // The daemon takes the socket, and closes it whether or not it takes the connection. Refused
    // here, it never reports the connection; taken, it reports its close (onConnection).
    if (MHD_add_connection(daemon_, fd, reinterpret_cast<const sockaddr *>(&peer), peerLength) != MHD_YES)
        openConnections_.fetch_sub(1);
}

MHD_Result ApiHttpServerCallbacks::onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
                                             const char *, const char *uploadData, size_t *uploadDataSize, void **requestState)
{
    auto *server = static_cast<ApiHttpServer *>(cls);
    auto *pending = static_cast<PendingRequest *>(*requestState);
    if (!pending) {
        const QString path = QString::fromUtf8(url ? url : "");
        const std::optional<ApiRouter::Match> route = server->router_.match(QByteArray(method ? method : ""), path);
        if (!route)
            return queueResponse(connection, apiPlainErrorResponse(501, QStringLiteral("Not Implemented")));
        if (const char *length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            bool ok = false;
            const qint64 bytes = QByteArray(length).trimmed().toLongLong(&ok);
            if (!ok || bytes < 0 || bytes > kApiBodyLimit)
                return queueResponse(connection, ok && bytes > kApiBodyLimit ? tooLargeResponse(server->context_)
                                                                             : apiPlainErrorResponse(400, QStringLiteral("Bad Request")));
        }
        pending = new PendingRequest{route->handler, route->hasBody, {}, route->captures};
        *requestState = pending;
        return MHD_YES;
    }
    if (*uploadDataSize != 0) {
        if (pending->body.size() + qint64(*uploadDataSize) > kApiBodyLimit) {
            *uploadDataSize = 0;
            // Mid-body the daemon may refuse an answer: then the connection is closed.
            return queueResponse(connection, tooLargeResponse(server->context_));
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
    const ApiResponse response = (*pending->handler)(request, server->context_);
    return queueResponse(connection, response);
}

void ApiHttpServerCallbacks::onCompleted(void *, MHD_Connection *, void **requestState, MHD_RequestTerminationCode)
{
    delete static_cast<PendingRequest *>(*requestState);
    *requestState = nullptr;
}

void ApiHttpServerCallbacks::onConnection(void *cls, MHD_Connection *, void **, MHD_ConnectionNotificationCode code)
{
    if (code == MHD_CONNECTION_NOTIFY_CLOSED)
        static_cast<ApiHttpServer *>(cls)->openConnections_.fetch_sub(1);
}

} // namespace velloran
