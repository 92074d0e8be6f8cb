/*
 * Turns messages into dated UTF-8 lines and appends them to a file from a background thread. The
 * constructor creates the file and starts a Writer only for a non-empty path; without one, the
 * other calls do nothing. Callers push entries under the mutex, and the thread takes the whole
 * queue at once and does the file work unlocked. Two running counts, queued and written, let a
 * flush know when its entries have been handled.
 */
#include "api/ApiWireLog.h"

#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace velloran {

namespace {

QString expandedTilde(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // Cutting only the tilde keeps the slash, so "~/a.log" becomes the home folder plus "/a.log";
    // "~name/a.log" is left as it is.
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

void appendEntry(const QByteArray &path, const QByteArray &entry)
{
    // With O_NONBLOCK a FIFO that has no reader makes the open fail at once instead of hanging the
    // writer thread.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < entry.size()) {
        // A write may take only part of the entry, so the loop goes on from the bytes already
        // written.
        const ssize_t n = ::write(fd, entry.constData() + written, size_t(entry.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
}

} // namespace

struct ApiWireLog::Writer {
    explicit Writer(QByteArray path) : path(std::move(path)), thread([this] { run(); }) {}
    ~Writer()
    {
        {
            std::lock_guard guard(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !entries.empty(); });
            // Stopping counts only once the queue is empty, so the destructor's join waits for
            // entries still queued.
            if (entries.empty() && stopping)
                return;
            std::deque<QByteArray> batch;
            batch.swap(entries);
            lock.unlock();
            for (const QByteArray &entry : batch)
                appendEntry(path, entry);
            lock.lock();
            // Counts entries whose append failed too; otherwise a flush would wait forever after a
            // failure.
            written += batch.size();
            changed.notify_all();
        }
    }

    QByteArray path;
    std::mutex mutex;
    // Shared by the idle thread and by flush callers, hence notify_all: notify_one could wake the
    // wrong waiter.
    std::condition_variable changed;
    std::deque<QByteArray> entries;
    std::uint64_t queued = 0;
    std::uint64_t written = 0;
    bool stopping = false;
    // Declared last so that the mutex, queue and counts exist before run() starts using them.
    std::thread thread;
};

ApiWireLog::ApiWireLog(const QString &path) : path_(path.isEmpty() ? QString() : expandedTilde(path))
{
    if (path_.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(path_);
    // Made now, so that it has its mode before the first entry; an existing file is kept as it is.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd >= 0)
        ::close(fd);
    writer_ = std::make_unique<Writer>(name);
}

ApiWireLog::~ApiWireLog() = default;

bool ApiWireLog::isOn() const
{
    return writer_ != nullptr;
}

const QString &ApiWireLog::path() const
{
    return path_;
}

void ApiWireLog::write(const QString &message)
{
    if (!writer_ || message.isNull())
        return;
    const QString date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss '+0000'"));
    QByteArray entry = (date + QStringLiteral("  ") + message + QLatin1Char('\n')).toUtf8();
    {
        std::lock_guard guard(writer_->mutex);
        writer_->entries.push_back(std::move(entry));
        ++writer_->queued;
    }
    writer_->changed.notify_all();
}

void ApiWireLog::flush()
{
    if (!writer_)
        return;
    std::unique_lock lock(writer_->mutex);
    // Fixed at the call, so entries queued later by other threads can't prolong the wait.
    const std::uint64_t target = writer_->queued;
    writer_->changed.wait(lock, [this, target] { return writer_->written >= target; });
}

ApiWireLog &ApiWireLog::processLog()
{
    static ApiWireLog log([] {
        QString path = qEnvironmentVariable("VELLORAN_API_WIRELOG");
        if (path.isEmpty())
            path = UserDefaults::standard().stringValue(u"VelloranAPIWireLog");
        return path;
    }());
    return log;
}

} // namespace velloran
