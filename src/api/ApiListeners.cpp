/*
 * Opens the Unix and loopback TCP sockets on which the server listens, and checks the user behind
 * a connected Unix peer. Both creators follow one path: make the descriptor, bind, listen, then
 * hand it to the caller, who owns it from there. A step that fails closes what was opened and
 * reports through failWithErrno, which fills the caller's ApiServerError and yields -1. The Unix
 * creator first has clearSocketPath free the path, since bind fails on a name that exists. No
 * state is kept between calls.
 */
#include "api/ApiListeners.h"

#include <QFile>
#include <QLoggingCategory>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velloran {

Q_LOGGING_CATEGORY(lcApiListeners, "velloran.api")

ApiServerError ApiServerError::posix(int number)
{
    ApiServerError error;
    error.domain = QString::fromLatin1(kPosixErrorDomain);
    error.code = number;
    // strerror answers in the locale's encoding, hence fromLocal8Bit. The failure reason and the
    // suggestion stay empty unless the caller adds them.
    error.description = QString::fromLocal8Bit(std::strerror(number));
    return error;
}

namespace {

// Returns -1 so a creator can report and leave in one statement; clearSocketPath compares that -1
// with 0 to get false. A null error is allowed. The number is passed by value, so later calls
// cannot alter it.
int failWithErrno(ApiServerError *error, int number)
{
    if (error)
        *error = ApiServerError::posix(number);
    return -1;
}

// Clears the path for a new socket: nothing there, or an earlier run's socket of this user
// (removed). Anything else stays where it is and the start fails.
bool clearSocketPath(const QByteArray &path, const QString &shownPath, ApiServerError *error)
{
    struct stat status {};
    // lstat does not follow a symbolic link, so a link at the path is judged as a link and
    // refused, even if it leads to a socket.
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT || failWithErrno(error, errno) == 0;
    if (S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid()) {
        // ENOENT here means the socket vanished after lstat, which leaves the path just as free.
        if (::unlink(path.constData()) == 0 || errno == ENOENT)
            return true;
        return failWithErrno(error, errno) == 0;
    }
    if (error) {
        *error = ApiServerError::posix(EEXIST);
        error->failureReason = QStringLiteral("Something other than an earlier socket of yours is at %1; it was left alone.").arg(shownPath);
        error->recoverySuggestion = QStringLiteral("Move that file away, then turn the server on again.");
    }
    qCWarning(lcApiListeners, "Refusing to replace %s: not a socket of this user", path.constData());
    return false;
}

} // namespace

int createUnixListeningSocket(const QString &path, int backlog, ApiServerError *error)
{
    const QByteArray name = QFile::encodeName(path);
    // Checked before the memcpy below, which relies on it: 103 bytes pass, 104 are refused. The
    // size is that of the encoded name, not of the QString.
    if (std::size_t(name.size()) >= kApiSocketPathLimit) {
        qCWarning(lcApiListeners, "UNIX socket path too long (%lu >= %lu): %s", static_cast<unsigned long>(name.size()),
                  static_cast<unsigned long>(kApiSocketPathLimit), name.constData());
        return failWithErrno(error, ENAMETOOLONG);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // The length covers the family field, the name and its closing zero, which the zeroed address
    // supplies. With sun_path at offset 2, an 8-byte name gives 2 + 8 + 1 = 11.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(name.size()) + 1);

    if (!clearSocketPath(name, path, error))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        const int number = errno;
        qCWarning(lcApiListeners, "Failed creating UNIX listening socket: %s (%i)", std::strerror(number), number);
        return failWithErrno(error, number);
    }
    // 0177 rather than 077: the socket is made 0777 less the mask, and only read and write mean
    // anything on it, so the owner gets exactly 0600.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length);
    // Kept at once, because the logging and close below may change errno.
    const int bindError = errno;
    ::umask(previous);
    if (bound != 0) {
        qCWarning(lcApiListeners, "Failed binding UNIX listening socket at %s: %s (%i)", name.constData(), std::strerror(bindError), bindError);
        ::close(fd);
        return failWithErrno(error, bindError);
    }
    // From here the socket file exists, so a failure must unlink it as well as close the
    // descriptor; a failed bind above has made no file.
    if (::listen(fd, backlog) != 0) {
        const int number = errno;
        qCWarning(lcApiListeners, "Failed starting UNIX listening socket: %s (%i)", std::strerror(number), number);
        ::close(fd);
        ::unlink(name.constData());
        return failWithErrno(error, number);
    }
    return fd;
}

int createLoopbackListeningSocket(int family, std::uint16_t port, int backlog, std::uint16_t *boundPort, ApiServerError *error)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failWithErrno(error, errno);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_storage storage{};
    socklen_t length = 0;
    // Any family other than AF_INET6 takes the IPv4 branch. V6ONLY keeps the IPv6 socket to IPv6
    // traffic, so one listener per family is needed to serve both.
    if (family == AF_INET6) {
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        auto *address = reinterpret_cast<sockaddr_in6 *>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_port = htons(port);
        address->sin6_addr = in6addr_loopback;
        length = sizeof(sockaddr_in6);
    } else {
        auto *address = reinterpret_cast<sockaddr_in *>(&storage);
        address->sin_family = AF_INET;
        address->sin_port = htons(port);
        address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof(sockaddr_in);
    }
    // listen runs only if bind succeeded; either way errno is saved before close can change it.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&storage), length) != 0 || ::listen(fd, backlog) != 0) {
        const int number = errno;
        ::close(fd);
        return failWithErrno(error, number);
    }
    // For port 0 the real number is known only after bind, so it is read back from the socket. If
    // that fails the socket is still returned, with 0 as its port.
    if (boundPort) {
        *boundPort = port;
        sockaddr_storage bound{};
        socklen_t boundLength = sizeof bound;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &boundLength) == 0) {
            *boundPort = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                                  : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
        } else {
            const int number = errno;
            qCWarning(lcApiListeners, "Failed retrieving socket address: %s (%i)", std::strerror(number), number);
            *boundPort = 0;
        }
    }
    return fd;
}

bool peerIsProcessUser(int fd, int *peerUid)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    int uid = -1;
    // A short reply or a process id of 0 counts as no answer and leaves uid at -1, which the final
    // test refuses.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && length == sizeof credentials
        && credentials.pid != 0)
        uid = int(credentials.uid);
    if (peerUid)
        *peerUid = uid;
    return uid >= 0 && uid_t(uid) == ::geteuid();
}

} // namespace velloran
