#include "platform/PdfPagesWorker.h"

#include "platform/PdfPageSizes.h"
#include "platform/PdfPagesRecorder.h"
#include "platform/PdfPagesWorkerProtocol.h"
#include "platform/PdfPagesWorkerServer.h"
#include "platform/SupervisedRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPicture>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

extern char **environ;

namespace velloran {

namespace {

constexpr char kWorkerName[] = "velloran-pdf-worker";
// The worker bounds itself by processor time; this bounds the wait on the wall clock, for a
// worker that stops answering without using any (a loaded machine gets far more than the
// processor time asked).
constexpr auto kWorkerWallLimit = std::chrono::seconds(120);
// A worker that takes no byte of a request, gives no byte of its answer and uses no processor
// time for this long has stopped answering (a stopped process, one waiting on something that
// never comes): a worker drawing a page uses processor time, one reading a request takes bytes.
constexpr auto kWorkerStallLimit = std::chrono::seconds(5);
// How often a wait looks at the worker's processor time.
constexpr int kWorkerWaitStepMilliseconds = 100;
// A worker whose socket closed is given this long to end of itself before it is ended.
constexpr auto kWorkerExitGrace = std::chrono::seconds(1);

// The processor time the process has used, in clock ticks; -1 when it cannot be read.
long long processorTicks(pid_t process)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(process));
    FILE *file = std::fopen(path, "re");
    if (!file)
        return -1;
    char line[1024];
    const std::size_t read = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[read] = '\0';
    // The name in parentheses may hold spaces; the fields after it are the state (3), then
    // utime (14) and stime (15).
    const char *at = std::strrchr(line, ')');
    if (!at)
        return -1;
    unsigned long long user = 0, system = 0;
    if (std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return -1;
    return (long long)(user + system);
}

// How one exchange with the worker ended short of its end.
enum class ExchangeEnd {
    // The worker closed its end or the socket failed.
    Closed,
    // The exchange ran past the wall-clock limit.
    Late,
    // The worker stopped answering (kWorkerStallLimit).
    Stalled,
};

// The deadlines of one exchange: the whole request and its answer within kWorkerWallLimit, and
// never kWorkerStallLimit without a byte moved or processor time used by the worker.
class ExchangeClock {
public:
    explicit ExchangeClock(pid_t worker)
        : worker_(worker), deadline_(std::chrono::steady_clock::now() + kWorkerWallLimit),
          lastProgress_(std::chrono::steady_clock::now()), lastTicks_(processorTicks(worker))
    {
    }

    // Bytes moved.
    void progressed() { lastProgress_ = std::chrono::steady_clock::now(); }

    // Waits up to one step for the socket to be ready for `events`: 1 ready, 0 not yet, -1 with
    // why the exchange ends.
    int wait(int fd, short events, ExchangeEnd *why)
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline_) {
            *why = ExchangeEnd::Late;
            return -1;
        }
        pollfd ready{fd, events, 0};
        const int got = ::poll(&ready, 1, kWorkerWaitStepMilliseconds);
        if (got > 0)
            return 1;
        if (got < 0 && errno != EINTR) {
            *why = ExchangeEnd::Closed;
            return -1;
        }
        // Nothing moved this step: did the worker use processor time since the last look?
        const long long ticks = processorTicks(worker_);
        if (ticks != lastTicks_) {
            lastTicks_ = ticks;
            lastProgress_ = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress_ >= kWorkerStallLimit) {
            *why = ExchangeEnd::Stalled;
            return -1;
        }
        return 0;
    }

private:
    pid_t worker_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point lastProgress_;
    long long lastTicks_;
};

// False, with why, when the worker closed its end, failed or stopped answering before it took
// every byte.
bool sendAll(int fd, const void *buffer, std::size_t size, ExchangeClock &clock, ExchangeEnd *why)
{
    const auto *at = static_cast<const char *>(buffer);
    while (size > 0) {
        const int ready = clock.wait(fd, POLLOUT, why);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        // No SIGPIPE when the worker has died: that signal would end the program. Never blocks:
        // a worker that takes part of the bytes and no more is waited for by the clock.
        const ssize_t put = ::send(fd, at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (put <= 0) {
            *why = ExchangeEnd::Closed;
            return false;
        }
        clock.progressed();
        at += put;
        size -= std::size_t(put);
    }
    return true;
}

// False, with why, when the worker closed its end, failed, or stopped answering before the
// answer came whole.
bool receiveAll(int fd, void *buffer, std::size_t size, ExchangeClock &clock, ExchangeEnd *why)
{
    auto *at = static_cast<char *>(buffer);
    while (size > 0) {
        const int ready = clock.wait(fd, POLLIN, why);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        const ssize_t got = ::recv(fd, at, size, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got <= 0) {
            *why = ExchangeEnd::Closed;
            return false;
        }
        clock.progressed();
        at += got;
        size -= std::size_t(got);
    }
    return true;
}

// The forked copy's life: the worker's, as velloran-pdf-worker leads it (app/PdfWorkerMain.cpp),
// on the socket it was given. It ends without unwinding: what it shares with the program (the
// buffers of the standard streams, the program's static objects) is the program's to end.
[[noreturn]] void serveAsForkedWorker(int socket)
{
    ::prctl(PR_SET_NAME, kWorkerName);
    ::signal(SIGPROF, SIG_DFL);
    ::signal(SIGXCPU, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static char name[sizeof kWorkerName];
    std::memcpy(name, kWorkerName, sizeof kWorkerName);
    static char *arguments[] = {name, nullptr};
    static int count = 1;
    // Never destroyed: its font database would read fontconfig's configuration as it went.
    const QGuiApplication application(count, arguments);
    ::_exit(runPdfPagesWorker(socket, socket));
}

} // namespace

struct PdfPagesWorker::State {
    std::mutex lock;
    pid_t process = 0;
    int socket = -1;
    // Documents the running worker holds.
    std::unordered_set<std::uint64_t> opened;
    // Set when this process draws the pages itself: called where the worker's answer could
    // differ from this process's; never returns.
    void (*giveUp)() = nullptr;
    // This process's recorder, made at the first PDF.
    std::unique_ptr<PdfPagesRecorder> recorder;
    // Set when documents are measured without the drawing library (measureWithoutDrawing).
    bool measuredWithoutDrawing = false;

    PdfPagesRecorder &inProcessRecorder()
    {
        if (!recorder) {
            QString why;
            recorder = PdfPagesRecorder::make(PdfPagesRecorder::Confinement::WhileDrawing, &why);
            if (!recorder)
                giveUp();
        }
        return *recorder;
    }

    bool start(Outcome *why)
    {
        if (process > 0)
            return true;
        const QString path = workerPath();
        if (path.isEmpty()) {
            *why = Outcome::Missing;
            return false;
        }
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            *why = Outcome::Missing;
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        const QByteArray program = QFile::encodeName(path);
        char *arguments[] = {const_cast<char *>(program.constData()), nullptr};
        pid_t started = 0;
        const int failed = ::posix_spawn(&started, program.constData(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (!adopt(failed == 0 ? started : -1, ends)) {
            *why = Outcome::Missing;
            return false;
        }
        return true;
    }

    // The worker just started (or none: -1) on the pair's second end; false without one.
    bool adopt(pid_t started, const int ends[2])
    {
        ::close(ends[1]);
        if (started < 0) {
            ::close(ends[0]);
            return false;
        }
        process = started;
        socket = ends[0];
        opened.clear();
        return true;
    }

    // The worker as a copy of this process rather than a new program: a process that has loaded
    // Qt already need not load it again, which is most of a new worker's start. Only while the
    // process runs one thread; otherwise, and where the copy cannot be made, a new program.
    bool fork()
    {
        if (process > 0)
            return true;
        // The copy makes its own application object: there must be none to copy.
        if (!mayForkRunningCopy())
            return false;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        const pid_t made = ::fork();
        if (made == 0) {
            ::close(ends[0]);
            serveAsForkedWorker(ends[1]);
        }
        return adopt(made, ends);
    }

    // The worker reaped: at once when it is ended, else after the grace it has to end of itself,
    // and ended then. Never waits on a worker that will not end.
    int reap(bool ended)
    {
        int status = 0;
        const auto grace = std::chrono::steady_clock::now() + kWorkerExitGrace;
        while (!ended) {
            const pid_t reaped = ::waitpid(process, &status, WNOHANG);
            if (reaped == process)
                return status;
            if (reaped < 0 && errno != EINTR)
                return -1;
            if (std::chrono::steady_clock::now() >= grace)
                break;
            ::usleep(5000);
        }
        ::kill(process, SIGKILL);
        pid_t reaped = -1;
        do
            reaped = ::waitpid(process, &status, 0);
        while (reaped < 0 && errno == EINTR);
        return reaped == process ? status : -1;
    }

    // The worker is gone, or is ended now (when it ran late or stopped answering); what it died
    // of, and whether the request may be given once more to a worker started anew: it may when
    // the worker had died before it was asked, crashed, or stopped answering, which a fresh worker
    // need not (a worker killed from outside, the memory of the documents it held); it may not
    // when the worker ran out of its own time, the wall clock's, or has no module.
    Outcome stop(ExchangeEnd end, bool *again)
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
        opened.clear();
        *again = false;
        if (process <= 0)
            return Outcome::Crashed;
        const int status = reap(end != ExchangeEnd::Closed);
        process = 0;
        if (end == ExchangeEnd::Late)
            return Outcome::TimedOut;
        if (end == ExchangeEnd::Stalled) {
            *again = true;
            return Outcome::TimedOut;
        }
        if (status != -1 && WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGXCPU))
            return Outcome::TimedOut;
        if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 2)
            return Outcome::Missing;
        *again = true;
        return Outcome::Crashed;
    }

    // One request and, unless it is a Close, its answer, each byte within the exchange's
    // deadlines. `again` as stop() says.
    Outcome ask(const PdfPagesHeader &request, const QByteArray &payload, PdfPagesHeader *answered, QByteArray *answer,
                bool *again)
    {
        *again = false;
        Outcome why = Outcome::Done;
        if (!start(&why))
            return why;
        ExchangeClock clock(process);
        ExchangeEnd end = ExchangeEnd::Closed;
        if (!sendAll(socket, &request, sizeof request, clock, &end)
            || (!payload.isEmpty() && !sendAll(socket, payload.constData(), std::size_t(payload.size()), clock, &end)))
            return stop(end, again);
        if (PdfPagesMessage(request.message) == PdfPagesMessage::Close)
            return Outcome::Done;
        if (!receiveAll(socket, answered, sizeof *answered, clock, &end))
            return stop(end, again);
        if (answered->length > kPdfPagesLargestMessage || answered->message != request.message
            || answered->document != request.document) {
            // Not an answer to this request: the worker is of no further use.
            (void)stop(ExchangeEnd::Late, again);
            return Outcome::Crashed;
        }
        answer->resize(qsizetype(answered->length));
        if (answered->length > 0 && !receiveAll(socket, answer->data(), std::size_t(answered->length), clock, &end))
            return stop(end, again);
        return Outcome::Done;
    }

    // The document opened in the running worker, when it is not yet. `again` as stop() says.
    Outcome ensureOpen(std::uint64_t document, const QByteArray &data, QByteArray *sizes, bool *again)
    {
        *again = false;
        if (giveUp) {
            if (opened.count(document) && !sizes)
                return Outcome::Done;
            QByteArray answer;
            if (inProcessRecorder().open(document, data, &answer) != PdfPagesStatus::Done)
                return Outcome::Unreadable;
            opened.insert(document);
            if (sizes)
                *sizes = std::move(answer);
            return Outcome::Done;
        }
        if (opened.count(document) && process > 0 && !sizes)
            return Outcome::Done;
        PdfPagesHeader request;
        request.message = std::uint32_t(PdfPagesMessage::Open);
        request.document = document;
        request.length = std::uint64_t(data.size());
        PdfPagesHeader answered;
        QByteArray answer;
        if (const Outcome outcome = ask(request, data, &answered, &answer, again); outcome != Outcome::Done)
            return outcome;
        if (PdfPagesStatus(answered.page) != PdfPagesStatus::Done)
            return Outcome::Unreadable;
        opened.insert(document);
        if (sizes)
            *sizes = std::move(answer);
        return Outcome::Done;
    }
};

PdfPagesWorker &PdfPagesWorker::shared()
{
    static PdfPagesWorker *const worker = new PdfPagesWorker;
    return *worker;
}

PdfPagesWorker::State &PdfPagesWorker::state() const
{
    // Made once and never destroyed: a worker still running at exit sees its socket close and ends.
    static State *const made = new State;
    return *made;
}

QStringList PdfPagesWorker::workerFolders()
{
    const QFileInfo program(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (program.fileName().isEmpty())
        return {};
    const QDir folder = program.absoluteDir();
    return {folder.absolutePath(), QDir::cleanPath(folder.filePath(QStringLiteral("..")))};
}

QString PdfPagesWorker::workerPath()
{
    for (const QString &folder : workerFolders()) {
        const QFileInfo candidate(QDir(folder).filePath(QString::fromLatin1(kWorkerName)));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

std::uint64_t PdfPagesWorker::newDocumentId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::optional<std::vector<QSizeF>> PdfPagesWorker::open(std::uint64_t document, const QByteArray &data, Outcome *outcome)
{
    State &held = state();
    bool withoutDrawing = false;
    {
        const std::lock_guard guard(held.lock);
        withoutDrawing = held.measuredWithoutDrawing;
    }
    // Read outside the lock: it asks nothing of the worker. The document stays unopened there
    // until a page is recorded.
    if (withoutDrawing) {
        if (std::optional<std::vector<QSizeF>> sizes = pdfPageSizesReadWithoutDrawing(data)) {
            if (outcome)
                *outcome = Outcome::Done;
            return sizes;
        }
    }
    const std::lock_guard guard(held.lock);
    QByteArray answer;
    Outcome got = Outcome::Done;
    // A worker that had died, crashed or stopped answering is replaced, and asked once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool again = false;
        got = held.ensureOpen(document, data, &answer, &again);
        if (got == Outcome::Done || !again)
            break;
    }
    if (outcome)
        *outcome = got;
    if (got != Outcome::Done)
        return std::nullopt;
    std::int32_t count = 0;
    if (answer.size() < qsizetype(sizeof count))
        return std::nullopt;
    std::memcpy(&count, answer.constData(), sizeof count);
    if (count < 0 || answer.size() != qsizetype(sizeof count + std::size_t(count) * 2 * sizeof(double)))
        return std::nullopt;
    std::vector<QSizeF> sizes(static_cast<std::size_t>(count));
    const char *at = answer.constData() + sizeof count;
    for (QSizeF &size : sizes) {
        double both[2];
        std::memcpy(both, at, sizeof both);
        at += sizeof both;
        size = QSizeF(both[0], both[1]);
    }
    return sizes;
}

PdfPagesWorker::Outcome PdfPagesWorker::record(std::uint64_t document, const QByteArray &data, int page, double rasterScale,
                                               PdfPageOutput output, QPicture *drawing)
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    PdfPagesStatus status = PdfPagesStatus::Done;
    QByteArray answer;
    if (held.giveUp) {
        bool unused = false;
        if (const Outcome opened = held.ensureOpen(document, data, nullptr, &unused); opened != Outcome::Done)
            return opened;
        bool outOfMemory = false;
        status = held.inProcessRecorder().record(document, page, rasterScale, output, drawing, &outOfMemory);
        if (outOfMemory)
            held.giveUp();
        if (status == PdfPagesStatus::Done)
            return Outcome::Done;
    } else {
        // A worker that had died before it was asked, crashed drawing the page, or stopped
        // answering is replaced and asked once more: a page is failed by what it does to a fresh
        // worker, never by what befell the last one.
        for (int attempt = 0;; ++attempt) {
            bool again = false;
            Outcome outcome = held.ensureOpen(document, data, nullptr, &again);
            if (outcome == Outcome::Done) {
                PdfPagesHeader request;
                request.message = std::uint32_t(PdfPagesMessage::Record);
                request.document = document;
                request.page = std::uint32_t(page);
                // The raster's pixels a point and the output, the request's payload.
                QByteArray payload(reinterpret_cast<const char *>(&rasterScale), qsizetype(sizeof rasterScale));
                payload += char(output);
                request.length = std::uint64_t(payload.size());
                PdfPagesHeader answered;
                outcome = held.ask(request, payload, &answered, &answer, &again);
                if (outcome == Outcome::Done) {
                    status = PdfPagesStatus(answered.page);
                    break;
                }
            }
            if (!again || attempt > 0)
                return outcome;
        }
    }
    switch (status) {
    case PdfPagesStatus::Done:
        drawing->setData(answer.constData(), uint(answer.size()));
        return Outcome::Done;
    case PdfPagesStatus::TooLarge:
        return Outcome::TooLarge;
    default:
        return Outcome::Unreadable;
    }
}

void PdfPagesWorker::close(std::uint64_t document)
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    if (!held.opened.erase(document))
        return;
    if (held.giveUp) {
        if (held.recorder)
            held.recorder->close(document);
        return;
    }
    if (held.process <= 0)
        return;
    PdfPagesHeader request;
    request.message = std::uint32_t(PdfPagesMessage::Close);
    request.document = document;
    PdfPagesHeader answered;
    QByteArray answer;
    bool again = false;
    (void)held.ask(request, {}, &answered, &answer, &again);
}

void PdfPagesWorker::startAhead()
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    if (held.giveUp)
        return;
    if (held.fork())
        return;
    Outcome why = Outcome::Done;
    (void)held.start(&why);
}

void PdfPagesWorker::drawInThisProcess(void (*giveUp)())
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    bool again = false;
    if (held.process > 0)
        (void)held.stop(ExchangeEnd::Late, &again);
    held.opened.clear();
    held.giveUp = giveUp;
}

void PdfPagesWorker::measureWithoutDrawing(bool on)
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    held.measuredWithoutDrawing = on;
}

long PdfPagesWorker::workerProcess() const
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    return long(held.process);
}

QString pdfPagesOutcomeText(PdfPagesWorker::Outcome outcome)
{
    switch (outcome) {
    case PdfPagesWorker::Outcome::Done:
        return {};
    case PdfPagesWorker::Outcome::Unreadable:
        return QCoreApplication::translate("PdfPages", "The page cannot be read.");
    case PdfPagesWorker::Outcome::TooLarge:
        return QCoreApplication::translate("PdfPages", "The page's drawing is larger than a page may be.");
    case PdfPagesWorker::Outcome::Crashed:
        return QCoreApplication::translate("PdfPages", "Drawing the page failed: the PDF is damaged or too large to draw.");
    case PdfPagesWorker::Outcome::TimedOut:
        return QCoreApplication::translate("PdfPages", "Drawing the page took longer than a page may take.");
    case PdfPagesWorker::Outcome::Missing:
        return QCoreApplication::translate("PdfPages", "The program's PDF page drawer (velloran-pdf-worker) is missing.");
    }
    return {};
}

} // namespace velloran
