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

    // Told how a read ended: finished, or given up (cancelled, or its document closed).
    using Ended = std::function<void(const std::shared_ptr<CLVLibDocument> &document, bool cancelled)>;

    explicit PendingLibraryReads(Finished finished);
    ~PendingLibraryReads();
    PendingLibraryReads(const PendingLibraryReads &) = delete;
    PendingLibraryReads &operator=(const PendingLibraryReads &) = delete;

    // Not owned; none shows nothing.
    void setHost(LibraryReadHost *host) { host_ = host; }
    void setProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
    [[nodiscard]] std::chrono::milliseconds progressDelay() const { return progressDelay_; }

    // Watches the read the document has started; key names the file however it was reached
    // (empty: the read is found by its document only). With `ended` the read is its caller's:
    // that is told how it ended instead of Finished, at once when it is cancelled.
    void add(std::shared_ptr<CLVLibDocument> document, QString path, QString key, Ended ended = {});
    // One more to be told how the document's read ended, after whoever it was begun for; false
    // when no such read is watched.
    bool addWaiter(const CLVLibDocument *document, Ended waiter);
    // The document of the file's read, not cancelled; none.
    [[nodiscard]] std::shared_ptr<CLVLibDocument> documentForKey(const QString &key) const;
    // Takes the read out of the watch (its progress ends) for the caller to finish itself; its
    // waiters are told it finished.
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
        Ended ended;
        std::vector<Ended> waiters;
    };

    void poll();
    void endProgress(Read &read);
    // Tells the read's own caller and its waiters, once.
    static void tellEnded(Read &read, bool cancelled);

    Finished finished_;
    LibraryReadHost *host_ = nullptr;
    std::chrono::milliseconds progressDelay_{1000};
    std::vector<Read> reads_;
    QTimer timer_;
};

} // namespace velloran
