// The server's listeners and life cycle: loopback only, the user-only Unix socket, peers of
// other users, start and stop as the application drives them, and the alerts of a failed start.
#include "ApiTestSupport.h"

#include "api/AutomationServer.h"
#include "platform/ProcessTermination.h"
#include "support/ScopedEnvironmentVariable.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velloran {
namespace {

using test::ScopedEnvironmentVariable;

// Starts real servers in the test process and probes them from outside, with plain sockets, curl
// and, when run as root, a forked child under another user id. ProgramServer puts the settings,
// token, log and alert recorder around one AutomationServer; environment variables choose between
// TCP and the Unix socket and decide where the socket file goes. startHTTPServer hands its error
// back to the caller, while applyHTTPServerSettings reports through the alerts, which
// RecordedAlerts keeps for the checks. The Unix socket tests set the environment before the server
// starts.
const QString kTransportToken = QStringLiteral("feedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedface");

struct RecordedAlerts final : AutomationServerAlerts {
    void presentServerError(const ApiServerError &error) override { shown.push_back(error); }
    std::vector<ApiServerError> shown;
};

// Uses lstat, so a symbolic link at the path is reported as a link and not as what it points to. A
// missing path gives 0, which fails both S_ISSOCK and the permission comparisons, so callers need
// no separate existence check. The file type bits are included; mask with 0777 to compare
// permissions.
mode_t socketModeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : mode_t(0);
}

// A server as the application has it, with the switch on, the port and the token given.
struct ProgramServer {
    // Port 0 leaves the port entry out of the settings, and a token of nullopt gives a server with
    // no token to find. Entries are added by replacing base with the result of withEntry, so the
    // finished settings can be shared as const.
    explicit ProgramServer(std::uint16_t port = 0, bool on = true, std::optional<QString> token = kTransportToken)
        : tokens(std::move(token))
    {
        CLV_API_Settings base(tokens.keychain());
        if (on)
            base = base.withEntry(kApiHTTPServerOnKey, QStringLiteral("YES"));
        if (port)
            base = base.withEntry(kApiPortKey, QString::number(port));
        settings = std::make_shared<const CLV_API_Settings>(base);
        server.setWireLog(&log);
    }
    test::MemoryTokens tokens;
    std::shared_ptr<const CLV_API_Settings> settings;
    ApiWireLog log{QString()};
    RecordedAlerts alerts;
    // The lambda reads the settings pointer when it is called, so it sees the value assigned in
    // the constructor body although the server is built before that body runs. Declared last, the
    // server is destroyed first, while the log, alerts and settings it was given still exist.
    AutomationServer server{[this] { return settings; }, &alerts};
};

// Binding to port 0 lets the kernel pick an unused port, which comes back through the pointer. The
// socket is closed before returning so that the server under test can bind the same number.
std::uint16_t freePort()
{
    std::uint16_t port = 0;
    const int fd = createLoopbackListeningSocket(AF_INET, 0, 1, &port, nullptr);
    ::close(fd);
    return port;
}

// A connect succeeds once the kernel has queued the connection on a listener, so true shows that
// something listens there, not that it answers. It is also false when no socket could be made.
bool connects(const sockaddr *address, socklen_t length)
{
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && ::connect(fd, address, length) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

TEST(ApiTransport, theTransportIsUnixOnlyWhenAskedSo)
{
    struct Row {
        const char *value;
        bool unix;
    };
    // Letter case is ignored but nothing else is: "unix " with its trailing space counts as TCP,
    // as does any unknown word.
    const Row rows[] = {{"unix", true}, {"UNIX", true}, {"Unix", true}, {"tcp", false}, {"", false}, {"unix ", false}, {"socket", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        ScopedEnvironmentVariable transport("CLV_API_TRANSPORT", QString::fromLatin1(row.value));
        EXPECT_EQ(apiUsesUnixSocket(), row.unix);
    }
}

TEST(ApiTransport, theSocketGoesInThePrivateRuntimeFolderOrTheSandboxesOwn)
{
    QTemporaryDir runtime;
    ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    {
        ScopedEnvironmentVariable flatpak("FLATPAK_ID", QString());
        EXPECT_EQ(apiSocketPath(), runtime.path() + QStringLiteral("/velloran/api.sock"));
        // The temporary folder starts empty, so this also shows that asking for the path creates
        // the velloran folder, closed to group and others. The check has to come after the
        // apiSocketPath call above.
        EXPECT_EQ(socketModeOf(runtime.path() + QStringLiteral("/velloran")) & 0777, mode_t(0700));
    }
    {
        ScopedEnvironmentVariable flatpak("FLATPAK_ID", QStringLiteral("com.velloran.Velloran"));
        EXPECT_EQ(apiSocketPath(), runtime.path() + QStringLiteral("/app/com.velloran.Velloran/api.sock"));
    }
    {
        ScopedEnvironmentVariable none("XDG_RUNTIME_DIR", QString());
        ScopedEnvironmentVariable flatpak("FLATPAK_ID", QString());
        // Without a runtime folder the start of the path depends on the machine, so only its end
        // is compared.
        EXPECT_TRUE(apiSocketPath().endsWith(QStringLiteral("/velloran/api.sock")));
    }
    const QString home = QFile::decodeName(::getenv("HOME"));
    EXPECT_EQ(apiAbbreviatedSocketPath(QStringLiteral("/elsewhere/api.sock")), QStringLiteral("/elsewhere/api.sock"));
}

TEST(ApiTransport, tcpListensOnLoopbackOnly)
{
    ProgramServer program(freePort());
    ASSERT_TRUE(program.server.startHTTPServer(nullptr));
    const std::uint16_t port = program.server.server()->port();
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_TRUE(connects(reinterpret_cast<sockaddr *>(&v4), sizeof v4));
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    v6.sin6_addr = in6addr_loopback;
    const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    // Trying to bind ::1 on the server's port tells whether it is in use there. EADDRINUSE means a
    // listener holds it, so the connect below must succeed; any other outcome, such as a machine
    // without IPv6, skips that connect. The conditional applies to the whole && expression, and
    // errno is read before close can change it.
    const bool hasIPv6Loopback = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr *>(&v6), sizeof v6) != 0 ? errno == EADDRINUSE : false;
    if (probe >= 0)
        ::close(probe);
    if (hasIPv6Loopback)
        EXPECT_TRUE(connects(reinterpret_cast<sockaddr *>(&v6), sizeof v6));
    // Every other address of this machine is refused.
    ifaddrs *interfaces = nullptr;
    ASSERT_EQ(::getifaddrs(&interfaces), 0);
    int others = 0;
    for (ifaddrs *entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        // Works on a copy, since the port is filled in below and the list belongs to getifaddrs.
        sockaddr_in other = *reinterpret_cast<sockaddr_in *>(entry->ifa_addr);
        if ((ntohl(other.sin_addr.s_addr) >> 24) == 127)
            continue;
        other.sin_port = htons(port);
        // A listener bound to the wildcard address would accept this connection, so this is what
        // tells loopback-only from listening everywhere.
        EXPECT_FALSE(connects(reinterpret_cast<sockaddr *>(&other), sizeof other)) << entry->ifa_name;
        ++others;
    }
    ::freeifaddrs(interfaces);
    const test::CurlAnswer answer = test::runCurl({QStringLiteral("http://127.0.0.1:%1/").arg(port)});
    // A full HTTP status shows that the server answers and does not merely listen. The request
    // passes no Authorization header.
    EXPECT_EQ(answer.status, 501);
    program.server.stopHTTPServer();
    EXPECT_FALSE(connects(reinterpret_cast<sockaddr *>(&v4), sizeof v4));
}

TEST(ApiTransport, theUnixSocketIsTheUsersAloneAndGoesWithTheStop)
{
    QTemporaryDir runtime;
    ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    ScopedEnvironmentVariable transport("CLV_API_TRANSPORT", QStringLiteral("unix"));
    const QString path = runtime.path() + QStringLiteral("/velloran/api.sock");
    ProgramServer program;
    program.server.applyHTTPServerSettings();
    ASSERT_TRUE(program.server.httpServerRunning());
    // A Unix socket has no port number, and the server reports 0 for it.
    EXPECT_EQ(program.server.server()->port(), 0);
    EXPECT_TRUE(S_ISSOCK(socketModeOf(path)));
    EXPECT_EQ(socketModeOf(path) & 0777, mode_t(0600));
    // curl connects to the socket file; the host in the URL only fills the Host header.
    const test::CurlAnswer answer = test::runCurl({QStringLiteral("--unix-socket"), path, QStringLiteral("http://localhost/nothing")});
    EXPECT_EQ(answer.status, 501);
    program.server.stopHTTPServer();
    EXPECT_FALSE(QFile::exists(path));

    // An earlier run's socket is replaced; a regular file is left alone and the start fails.
    const int stale = createUnixListeningSocket(path, 1, nullptr);
    ASSERT_GE(stale, 0);
    ::close(stale);
    ASSERT_TRUE(S_ISSOCK(socketModeOf(path)));
    EXPECT_TRUE(program.server.startHTTPServer(nullptr));
    program.server.stopHTTPServer();
    // The stop above removed the socket, so opening for writing creates a regular file at the same
    // path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own file");
    file.close();
    ApiServerError error;
    EXPECT_FALSE(program.server.startHTTPServer(&error));
    EXPECT_EQ(error.code, EEXIST);
    EXPECT_FALSE(error.failureReason.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the contents back shows the file was neither replaced nor truncated by the failed
    // start.
    EXPECT_EQ(file.readAll(), QByteArray("the user's own file"));
}

TEST(ApiTransport, peersOfAnotherUserAreRefused)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Starts at a value no real user id gives here, so the comparison below passes only if the
    // call wrote the id.
    int uid = -2;
    EXPECT_TRUE(peerIsProcessUser(pair[0], &uid));
    EXPECT_EQ(uid, int(::geteuid()));
    ::close(pair[0]);
    ::close(pair[1]);
    const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_FALSE(peerIsProcessUser(tcp, &uid)) << "a socket without a peer's credentials is refused";
    ::close(tcp);

    // The skip returns from the test, so the checks above have already run for every user; only
    // the part that changes user id needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user needs root";
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
    ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    ScopedEnvironmentVariable transport("CLV_API_TRANSPORT", QStringLiteral("unix"));
    ProgramServer program;
    ASSERT_TRUE(program.server.startHTTPServer(nullptr));
    // Encoded before the fork, so the child only has to copy finished bytes into its address.
    const QByteArray path = QFile::encodeName(program.server.server()->unixSocketPath());
    // The folder and the socket shut out the other user already; open them so that only the
    // peer check stands in the way.
    ::chmod(QFile::encodeName(runtime.path() + QStringLiteral("/velloran")).constData(), 0777);
    ::chmod(path.constData(), 0777);
    // Only the calling thread is copied into the child, so the server goes on running in the
    // parent alone. The child leaves through _exit, which runs no destructors; otherwise it would
    // tear down the server and the temporary folder that the parent still uses. Its exit code
    // tells what happened: 3 for failing to change user, 4 for no connection, 5 for a reply, 0 for
    // the expected close.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group must change first, because after setuid the process no longer has the
        // privilege to call setgid.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // Connecting is expected to work even for the wrong user: the kernel completes it from the
        // listen queue, and the server can look at the peer only after accepting.
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            ::_exit(4);
        const char request[] = "GET /status HTTP/1.1\r\nHost: x\r\n\r\n";
        // The server may already have closed the connection. MSG_NOSIGNAL turns that into an error
        // return instead of a SIGPIPE, which would kill the child and make WIFEXITED false below.
        [[maybe_unused]] const ssize_t sent = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
        char reply[64];
        // Closed without a response.
        ::_exit(::recv(fd, reply, sizeof reply, 0) <= 0 ? 0 : 5);
    }
    int status = 0;
    // This blocks the test's thread until the child has seen its connection closed, so the server
    // must handle peers on a thread of its own.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(program.server.server()->refusedPeers(), 1);
    EXPECT_TRUE(program.server.httpServerRunning()) << "the server keeps running";
}

TEST(ApiTransport, startingTwiceOnOnePortStopsTheFirstServerFirst)
{
    ProgramServer program(freePort());
    // The count is shared by the whole process, so the checks compare with this starting value and
    // not with zero.
    const int holdsBefore = suddenTerminationHolds();
    ASSERT_TRUE(program.server.startHTTPServer(nullptr));
    const std::uint16_t port = program.server.server()->port();
    // The port is still held by the first listener, so this succeeds only if the server stops that
    // one before binding again.
    ASSERT_TRUE(program.server.startHTTPServer(nullptr));
    EXPECT_EQ(program.server.server()->port(), port);
    EXPECT_EQ(suddenTerminationHolds(), holdsBefore + 1) << "one hold, however often it starts";
    program.server.stopHTTPServer();
    EXPECT_EQ(suddenTerminationHolds(), holdsBefore);
    // Stopping a server that is already stopped must do no harm.
    program.server.stopHTTPServer();
}

TEST(ApiTransport, aFailedStartShowsItsAlert)
{
    {
        ProgramServer program(0, true, std::nullopt);
        program.server.applyHTTPServerSettings();
        ASSERT_EQ(program.alerts.shown.size(), 1u);
        const ApiServerError &error = program.alerts.shown.front();
        EXPECT_EQ(error.domain, QStringLiteral("Velloran_Error"));
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.description, QStringLiteral("Velloran HTTP server requires an API token."));
        EXPECT_EQ(error.failureReason, QStringLiteral("No bearer token is configured."));
        EXPECT_EQ(error.recoverySuggestion, QStringLiteral("Open API Settings and use Generate Token to create one, then enable the server."));
    }
    {
        std::uint16_t port = 0;
        // The test itself holds the port while the server tries to start, and lets go only after
        // the attempt, so the bind has to fail with EADDRINUSE.
        const int taken = createLoopbackListeningSocket(AF_INET, 0, 1, &port, nullptr);
        ProgramServer program(port);
        program.server.applyHTTPServerSettings();
        ::close(taken);
        ASSERT_EQ(program.alerts.shown.size(), 1u);
        EXPECT_EQ(program.alerts.shown.front().code, EADDRINUSE);
        EXPECT_EQ(program.alerts.shown.front().domain, QString::fromLatin1(kPosixErrorDomain));
        EXPECT_FALSE(program.server.httpServerRunning());
    }
    {
        QTemporaryDir runtime;
        // Linux allows 108 bytes for a socket address path, so 110 characters in one folder name
        // exceed it however short the temporary path is. The name stays below the usual 255 byte
        // limit for a single folder, so the failure is about the address.
        const QString deep = runtime.path() + QLatin1Char('/') + QString(110, QLatin1Char('d'));
        ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", deep);
        ScopedEnvironmentVariable transport("CLV_API_TRANSPORT", QStringLiteral("unix"));
        ProgramServer program;
        program.server.applyHTTPServerSettings();
        ASSERT_EQ(program.alerts.shown.size(), 1u);
        EXPECT_EQ(program.alerts.shown.front().code, ENAMETOOLONG);
        EXPECT_EQ(program.alerts.shown.front().description, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    }
    {
        // With the switch off, not running is the wanted state, so nothing is shown to the user.
        ProgramServer off(0, false);
        off.server.applyHTTPServerSettings();
        EXPECT_TRUE(off.alerts.shown.empty());
        EXPECT_FALSE(off.server.httpServerRunning());
    }
}

} // namespace
} // namespace velloran
