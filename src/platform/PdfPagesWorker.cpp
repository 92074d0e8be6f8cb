#include "platform/PdfPagesWorker.h"

#include "platform/PdfImageRep.h"
#include "platform/PdfPagesRecorder.h"
#include "platform/PdfPagesWorkerProtocol.h"
#include "platform/PdfPagesWorkerServer.h"
#include "platform/SupervisedRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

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
#include <thread>
#include <unordered_set>

extern char **environ;

namespace velloran {

namespace {

constexpr char kWorkerName[] = "velloran-pdf-worker";
// The worker bounds itself by processor time; this bounds the wait on the wall clock, for a
// worker that stops answering without using any (a loaded machine gets far more than the
// processor time asked).
constexpr auto kWorkerWallLimit = std::chrono::seconds(120);

bool sendAll(int fd, const void *buffer, std::size_t size)
{
    const auto *at = static_cast<const char *>(buffer);
    while (size > 0) {
        // No SIGPIPE when the worker has died: that signal would end the program.
        const ssize_t put = ::send(fd, at, size, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size -= std::size_t(put);
    }
    return true;
}

// False when the worker closed its end, failed, or gave nothing before the deadline.
bool receiveAll(int fd, void *buffer, std::size_t size, std::chrono::steady_clock::time_point deadline, bool *late)
{
    auto *at = static_cast<char *>(buffer);
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            *late = true;
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        const ssize_t got = ::recv(fd, at, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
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

    // The worker is gone or is ended now; what it died of.
    Outcome stop(bool late)
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
        opened.clear();
        if (process <= 0)
            return Outcome::Crashed;
        if (late)
            ::kill(process, SIGKILL);
        int status = 0;
        pid_t reaped = -1;
        do
            reaped = ::waitpid(process, &status, 0);
        while (reaped < 0 && errno == EINTR);
        process = 0;
        if (late || (reaped > 0 && WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGXCPU)))
            return Outcome::TimedOut;
        if (reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 2)
            return Outcome::Missing;
        return Outcome::Crashed;
    }

    // One request and, unless it is a Close, its answer.
    Outcome ask(const PdfPagesHeader &request, const QByteArray &payload, PdfPagesHeader *answered, QByteArray *answer)
    {
        Outcome why = Outcome::Done;
        if (!start(&why))
            return why;
        if (!sendAll(socket, &request, sizeof request)
            || (!payload.isEmpty() && !sendAll(socket, payload.constData(), std::size_t(payload.size()))))
            return stop(false);
        if (PdfPagesMessage(request.message) == PdfPagesMessage::Close)
            return Outcome::Done;
        const auto deadline = std::chrono::steady_clock::now() + kWorkerWallLimit;
        bool late = false;
        if (!receiveAll(socket, answered, sizeof *answered, deadline, &late) || answered->length > kPdfPagesLargestMessage
            || answered->message != request.message || answered->document != request.document)
            return stop(late);
        answer->resize(qsizetype(answered->length));
        if (answered->length > 0 && !receiveAll(socket, answer->data(), std::size_t(answered->length), deadline, &late))
            return stop(late);
        return Outcome::Done;
    }

    // The document opened in the running worker, when it is not yet.
    Outcome ensureOpen(std::uint64_t document, const QByteArray &data, QByteArray *sizes)
    {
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
        if (const Outcome outcome = ask(request, data, &answered, &answer); outcome != Outcome::Done)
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
    const std::lock_guard guard(held.lock);
    QByteArray answer;
    const Outcome got = held.ensureOpen(document, data, &answer);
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

PdfPagesWorker::Outcome PdfPagesWorker::record(std::uint64_t document, const QByteArray &data, int page, QByteArray *drawing)
{
    State &held = state();
    const std::lock_guard guard(held.lock);
    if (const Outcome opened = held.ensureOpen(document, data, nullptr); opened != Outcome::Done)
        return opened;
    PdfPagesStatus status = PdfPagesStatus::Done;
    QByteArray answer;
    if (held.giveUp) {
        bool outOfMemory = false;
        status = held.inProcessRecorder().record(document, page, &answer, &outOfMemory);
        if (outOfMemory)
            held.giveUp();
    } else {
        PdfPagesHeader request;
        request.message = std::uint32_t(PdfPagesMessage::Record);
        request.document = document;
        request.page = std::uint32_t(page);
        PdfPagesHeader answered;
        if (const Outcome outcome = held.ask(request, {}, &answered, &answer); outcome != Outcome::Done)
            return outcome;
        status = PdfPagesStatus(answered.page);
    }
    switch (status) {
    case PdfPagesStatus::Done:
        *drawing = std::move(answer);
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
    (void)held.ask(request, {}, &answered, &answer);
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
    if (held.process > 0)
        (void)held.stop(true);
    held.opened.clear();
    held.giveUp = giveUp;
    // The module and poppler behind it are loaded now, beside whatever the process does next
    // (its application object's start), rather than in turn at the first PDF.
    std::thread([] {
        QString why;
        (void)PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), &why);
    }).detach();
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
