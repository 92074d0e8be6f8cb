// A client of the automation server on one keep-alive loopback connection, for load runs: sends
// one request at a time and reads the whole answer. Plain sockets, so that many requests cost no
// process each. Any thread.
#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velloran::test {

// Opens its socket in the constructor and holds it until destruction, so consecutive send() calls
// share one TCP connection. Each send() writes a whole request, then appends received bytes to
// buffer_ until the head and the number of body bytes it announces have arrived, and takes that
// answer out again. A failed connect leaves fd_ at -1, and send() then answers 0 at once.
class ApiKeepAliveClient {
public:
    ApiKeepAliveClient(std::uint16_t port, QByteArray token) : token_(std::move(token))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ApiKeepAliveClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ApiKeepAliveClient(const ApiKeepAliveClient &) = delete;
    ApiKeepAliveClient &operator=(const ApiKeepAliveClient &) = delete;

    // The answer's status, its body in *body; 0 when the connection failed.
    int send(const QByteArray &method, const QByteArray &path, const QByteArray &requestBody, QByteArray *body = nullptr)
    {
        if (fd_ < 0)
            return 0;
        QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: client\r\nAuthorization: Bearer " + token_ + "\r\n";
        // A null body sends no content headers; an empty but non-null one still announces a length
        // of 0.
        if (!requestBody.isNull())
            request += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(requestBody.size()) + "\r\n";
        request += "\r\n" + requestBody;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would end the
        // whole process.
        if (::send(fd_, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL) != request.size())
            return 0;
        qsizetype headEnd = -1;
        qint64 length = -1;
        char chunk[65536];
        while (true) {
            // Parsed once per answer, lower-cased because header names ignore case.
            if (headEnd < 0 && (headEnd = buffer_.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer_.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                length = at >= 0 ? head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
            }
            // The 4 is the blank line's two CRLF pairs.
            if (headEnd >= 0 && buffer_.size() >= headEnd + 4 + length)
                break;
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0)
                return 0;
            buffer_.append(chunk, n);
        }
        // In "HTTP/1.1 201 Created" the digits start at offset 9.
        const int status = buffer_.mid(9, 3).toInt();
        if (body)
            *body = buffer_.mid(headEnd + 4, length);
        buffer_.remove(0, headEnd + 4 + length);
        return status;
    }

private:
    QByteArray token_;
    QByteArray buffer_;
    int fd_ = -1;
};

} // namespace velloran::test
