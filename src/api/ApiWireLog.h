// The automation interface's wire log: one line per request and per JSON answer, appended to a
// file a developer names, "date  message\n" with the date in UTC ("2026-01-02 03:04:05 +0000").
//
// The file holds request bodies, so it is created with mode 0600 and never through a link; the
// Authorization header is never written. One writer thread appends the entries in the order
// they were handed in, so entries of concurrent requests never mix; a failure drops the entry
// and never reaches the request.
#pragma once

#include <QString>

#include <memory>

namespace velloran {

class ApiWireLog {
public:
    // A log writing to path (a leading "~" is the home folder); an empty path writes nothing.
    explicit ApiWireLog(const QString &path);
    ~ApiWireLog();
    ApiWireLog(const ApiWireLog &) = delete;
    ApiWireLog &operator=(const ApiWireLog &) = delete;

    [[nodiscard]] bool isOn() const;
    [[nodiscard]] const QString &path() const;
    // Queues one entry; returns at once.
    void write(const QString &message);
    // Waits until every entry queued so far is in the file (tests, and the server's stop).
    void flush();

    // The process's log, decided once at its first use: the environment variable
    // "VELLORAN_API_WIRELOG" when not empty, else the user default "VelloranAPIWireLog", else off.
    [[nodiscard]] static ApiWireLog &processLog();

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
    QString path_;
};

} // namespace velloran
