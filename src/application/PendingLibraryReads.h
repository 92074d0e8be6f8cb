// The library files being read in the background for the window: each document's read and build
// run on its own queue while the main thread keeps serving every window, and a timer looks in on
// them. A read that runs past the progress delay (a second) is shown through the read host until
// it ends; a finished read is handed on to be shown, a cancelled one is let go once its queue has
// finished, so that cancelling never waits. Main thread only.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVLibDocument;
class LibraryReadHost;

class PendingLibraryReads {
public:
    // Told of each read that finished and was not cancelled, with the path it was opened by.
    using Finished = std::function<void(const std::shared_ptr<CLVLibDocument> &document, const QString &path)>;

    explicit PendingLibraryReads(Finished finished);
    ~PendingLibraryReads();
    PendingLibraryReads(const PendingLibraryReads &) = delete;
    PendingLibraryReads &operator=(const PendingLibraryReads &) = delete;

    // Not owned; none shows nothing.
    void setHost(LibraryReadHost *host) { host_ = host; }
    void setProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
    [[nodiscard]] std::chrono::milliseconds progressDelay() const { return progressDelay_; }

    // Watches the read the document has started; key names the file however it was reached.
    void add(std::shared_ptr<CLVLibDocument> document, QString path, QString key);
    // The document of the file's read, not cancelled; none.
    [[nodiscard]] std::shared_ptr<CLVLibDocument> documentForKey(const QString &key) const;
    // Takes the read out of the watch (its progress ends) for the caller to finish itself.
    std::shared_ptr<CLVLibDocument> take(const CLVLibDocument *document);
    // The read is never shown; its document goes once its queue is done.
    void cancel(const CLVLibDocument *document);
    // Reads not cancelled.
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] bool isShowingProgress(const CLVLibDocument *document) const;

private:
    struct Read {
        std::shared_ptr<CLVLibDocument> document;
        QString path;
        QString key;
        QElapsedTimer started;
        bool progressShown = false;
        bool cancelled = false;
    };

    void poll();
    void endProgress(Read &read);

    Finished finished_;
    LibraryReadHost *host_ = nullptr;
    std::chrono::milliseconds progressDelay_{1000};
    std::vector<Read> reads_;
    QTimer timer_;
};

} // namespace velloran
