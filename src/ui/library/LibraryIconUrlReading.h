// The picture a URL dropped on the library's icon button names when it is no local file: a web
// address (http, https) or a data: URL. It is read in the background, so the drop returns at
// once and the palette goes on answering; at most kLibraryIconUrlByteLimit bytes are taken, for
// at most kLibraryIconUrlTimeoutMs, through at most five redirections that never go from https
// to http. What cannot be read within them, and every other scheme, gives nothing.
#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class QNetworkAccessManager;
class QUrl;

namespace velloran {

inline constexpr qint64 kLibraryIconUrlByteLimit = 16 * 1024 * 1024;
inline constexpr int kLibraryIconUrlTimeoutMs = 20000;

// Whether the URL is one that the reading below takes.
[[nodiscard]] bool libraryIconUrlIsReadable(const QUrl &url);

class LibraryIconUrlReading final : public QObject {
public:
    explicit LibraryIconUrlReading(QObject *parent = nullptr);
    // Starts reading; `done` gets the bytes once they are all there, or an empty array when the
    // URL could not be read (it is never called after this object is gone). False, and `done`
    // never called, for a URL that libraryIconUrlIsReadable refuses.
    bool read(const QUrl &url, std::function<void(QByteArray)> done);
    // Readings started and not yet done.
    [[nodiscard]] int pendingReadings() const { return pending_; }

private:
    QNetworkAccessManager *manager_;
    int pending_ = 0;
};

} // namespace velloran
