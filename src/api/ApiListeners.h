// The listening sockets of the automation server and the checks on what they accept.
//
// TCP listens on the loopback addresses only (127.0.0.1 and ::1), whatever asks. The Unix socket
// is made with mode 0600 (a umask around bind only, the umask being process-wide) in a folder
// of mode 0700; an earlier run's socket of this user at the path is replaced, but nothing else at
// the path is ever removed. Every connection through the Unix socket must come from a process of
// this user.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

// A failure the user sees in the start alert: the POSIX domain with the system's error number
// and text, or the program's domain with its own texts.
struct ApiServerError {
    QString domain;
    int code = 0;
    QString description;
    QString failureReason;
    QString recoverySuggestion;

    [[nodiscard]] bool isNull() const { return domain.isEmpty(); }
    [[nodiscard]] static ApiServerError posix(int number);
};

inline constexpr char kPosixErrorDomain[] = "NSPOSIXErrorDomain";
// Unix socket paths of this many bytes or more are refused (ENAMETOOLONG).
inline constexpr std::size_t kApiSocketPathLimit = 104;
inline constexpr int kApiListenBacklog = 16;

// A listening Unix stream socket bound at path, or -1 with the error.
[[nodiscard]] int createUnixListeningSocket(const QString &path, int backlog, ApiServerError *error);
// A listening TCP socket on the loopback address of the family (AF_INET or AF_INET6) at port,
// or -1 with the error; *boundPort is the port it got (the system's choice for port 0).
[[nodiscard]] int createLoopbackListeningSocket(int family, std::uint16_t port, int backlog, std::uint16_t *boundPort,
                                                ApiServerError *error);
// Whether the peer of a connected Unix socket runs as this process's user; *peerUid is its user
// id, -1 when the system cannot tell (which is a refusal).
[[nodiscard]] bool peerIsProcessUser(int fd, int *peerUid);

} // namespace velloran
