// Work split over a few threads for the length of one call: the calling thread and some helpers
// run the same function, which takes its pieces from a shared counter until none are left, and
// the call returns when every thread is done. For large independent pieces of one job (the
// layers of a drawing being stored, the pieces of a file being written), where a pool's queue
// would add nothing.
//
// The work function must share no mutable state between its threads but what it guards itself;
// whatever a thread keeps per thread (scopes, scratch buffers) it sets up inside the function.
// When no helper thread can be started, the calling thread does all the work alone.
//
// Header only; callers: formats/svg/in/SvgImport.cpp (the layers' dictionaries),
// platform/PlistXmlWriter.cpp (large arrays written in pieces).
#pragma once

#include <QThread>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace velloran {

// At most this many threads work on one job: enough to hide the rest of a save behind them,
// few enough to leave the machine to its other work.
inline constexpr int kWorkerThreadsMaximum = 8;

// The threads (the caller's included) worth starting for `pieces` pieces of work.
[[nodiscard]] inline int workerThreadCount(std::size_t pieces)
{
    const int available = std::clamp(QThread::idealThreadCount(), 1, kWorkerThreadsMaximum);
    return int(std::min<std::size_t>(std::size_t(available), std::max<std::size_t>(pieces, 1)));
}

// Runs `own` on this thread while `helpers` helper threads run `helper`, and returns when all are
// done. An exception that either throws comes out of this call once every thread is done, as it
// would on one thread (the calling thread's first). `own` must not wait for the helpers to do
// anything: none may have started.
template <typename Helper, typename Own>
void runBesideHelpers(int helpers, const Helper &helper, const Own &own)
{
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> thrown(std::size_t(std::max(helpers, 0)));
    threads.reserve(thrown.size());
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        try {
            threads.emplace_back([&helper, &caught = thrown[i]] {
                try {
                    helper();
                } catch (...) {
                    caught = std::current_exception();
                }
            });
        } catch (const std::system_error &) {
            break; // fewer threads do the same pieces
        }
    }
    std::exception_ptr ownThrown;
    try {
        own();
    } catch (...) {
        ownThrown = std::current_exception();
    }
    for (std::thread &thread : threads)
        thread.join();
    if (ownThrown)
        std::rethrow_exception(ownThrown);
    for (const std::exception_ptr &caught : thrown) {
        if (caught)
            std::rethrow_exception(caught);
    }
}

// Runs `work` on this thread and threads - 1 helpers at once.
template <typename Work>
void runOnWorkerThreads(int threads, const Work &work)
{
    runBesideHelpers(threads - 1, work, work);
}

} // namespace velloran
