#include "platform/SupervisedRun.h"

#include <QCoreApplication>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>

namespace velloran {

namespace {

bool singleThreaded()
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (!status)
        return false;
    char line[256];
    long threads = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "Threads:", 8) == 0) {
            threads = std::strtol(line + 8, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return threads == 1;
}

// Reads until the end of the stream; false on an error.
bool readAll(int fd, std::string *into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno == EAGAIN;
        if (got == 0)
            return true;
        into->append(buffer, std::size_t(got));
    }
}

[[noreturn]] void runAsChild(pid_t supervisor, int errors, int done, const std::function<int()> &work)
{
    // Ends with the supervisor: a child left alone would go on writing files nobody waits for.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != supervisor)
        ::_exit(kSupervisedRunAgainStatus);
    ::dup2(errors, STDERR_FILENO);
    ::close(errors);
    // A crash is expected of a hostile file: it costs the child, with no core to write.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGPROF, SIG_DFL);
    ::signal(SIGXCPU, SIG_DFL);
    int status = work();
    if (status == kSupervisedRunAgainStatus)
        status = 1;
    std::fflush(stdout);
    std::fflush(stderr);
    // The status is told, and the output streams let go, before the process ends: taking down a
    // process that has loaded and drawn this much takes milliseconds that neither the supervisor
    // nor whoever reads the program's output need wait.
    const ssize_t told = ::write(done, &status, sizeof status);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
    }
    ::_exit(told == ssize_t(sizeof status) ? status : kSupervisedRunAgainStatus);
}

} // namespace

bool mayForkRunningCopy()
{
    return !QCoreApplication::instance() && singleThreaded();
}

std::optional<int> runSupervised(const std::function<int()> &work)
{
    if (!mayForkRunningCopy())
        return std::nullopt;
    int errors[2];
    int done[2];
    if (::pipe2(errors, O_CLOEXEC) != 0)
        return std::nullopt;
    if (::pipe2(done, O_CLOEXEC) != 0) {
        ::close(errors[0]);
        ::close(errors[1]);
        return std::nullopt;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t supervisor = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(errors[0]);
        ::close(done[0]);
        runAsChild(supervisor, errors[1], done[1], work);
    }
    ::close(errors[1]);
    ::close(done[1]);
    std::string held;
    std::string told;
    // The child's standard error is read as it comes, so that it never waits on a full pipe,
    // until the child tells its status or dies; what it wrote before its status is in the pipe
    // by then.
    bool ended = child < 0;
    // A standard error the child closed stays ready at its end: it is left out of the poll then,
    // so that the wait for the status does not spin.
    pollfd both[2] = {{errors[0], POLLIN, 0}, {done[0], POLLIN, 0}};
    while (!ended) {
        const int ready = ::poll(both, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        if (both[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
            if (got > 0)
                held.append(buffer, std::size_t(got));
            else if (got == 0)
                both[0].fd = -1;
        }
        if (both[1].revents & (POLLIN | POLLHUP)) {
            // The status, or the end of the stream of a child that died; not the end after the
            // status, which comes only once the child has been taken down.
            char buffer[sizeof(int)];
            ssize_t got = 0;
            do
                got = ::read(done[0], buffer, sizeof buffer - told.size());
            while (got < 0 && errno == EINTR);
            if (got > 0)
                told.append(buffer, std::size_t(got));
            ended = got <= 0 || told.size() == sizeof(int);
        }
    }
    const bool answered = told.size() == sizeof(int);
    if (answered) {
        ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
        (void)readAll(errors[0], &held);
    }
    ::close(errors[0]);
    ::close(done[0]);
    if (child < 0)
        return std::nullopt;
    int status = 0;
    if (answered) {
        std::memcpy(&status, told.data(), sizeof status);
    } else {
        // Dead, or ending without a status: reaped, and the work is the caller's to do again.
        pid_t reaped = -1;
        do
            reaped = ::waitpid(child, &status, 0);
        while (reaped < 0 && errno == EINTR);
        return std::nullopt;
    }
    std::fwrite(held.data(), 1, held.size(), stderr);
    std::fflush(stderr);
    return status;
}

} // namespace velloran
