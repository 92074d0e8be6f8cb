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

[[noreturn]] void runAsChild(pid_t supervisor, int errors, const std::function<int()> &work)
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
    const int status = work();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status == kSupervisedRunAgainStatus ? 1 : status);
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
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t supervisor = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(ends[0]);
        runAsChild(supervisor, ends[1], work);
    }
    ::close(ends[1]);
    std::string errors;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        errors.append(buffer, std::size_t(got));
    }
    ::close(ends[0]);
    int status = 0;
    pid_t reaped = -1;
    do
        reaped = ::waitpid(child, &status, 0);
    while (reaped < 0 && errno == EINTR);
    if (reaped != child || !WIFEXITED(status) || WEXITSTATUS(status) == kSupervisedRunAgainStatus)
        return std::nullopt;
    std::fwrite(errors.data(), 1, errors.size(), stderr);
    std::fflush(stderr);
    return WEXITSTATUS(status);
}

} // namespace velloran
