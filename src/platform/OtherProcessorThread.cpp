#include "platform/OtherProcessorThread.h"

#include <memory>
#include <system_error>
#include <utility>

#include <sched.h>

namespace velloran {

namespace {

struct ThreadStart {
    std::function<void()> work;
    // The processors the process may use, which the thread takes back once it runs elsewhere.
    cpu_set_t allowed;
    bool placed = false;
};

void *runPlacedWork(void *argument)
{
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart *>(argument));
    if (start->placed)
        (void)pthread_setaffinity_np(pthread_self(), sizeof start->allowed, &start->allowed);
    start->work();
    return nullptr;
}

// The processors of `allowed` but the one this thread runs on, or none when that leaves none.
bool othersThanThisProcessor(const cpu_set_t &allowed, cpu_set_t *others)
{
    const int here = sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed))
        return false;
    *others = allowed;
    CPU_CLR(here, others);
    return CPU_COUNT(others) > 0;
}

} // namespace

OtherProcessorThread::OtherProcessorThread(std::function<void()> work)
{
    auto start = std::make_unique<ThreadStart>();
    start->work = std::move(work);
    pthread_attr_t attributes;
    if (int failed = pthread_attr_init(&attributes))
        throw std::system_error(failed, std::generic_category(), "pthread_attr_init");
    cpu_set_t others;
    CPU_ZERO(&start->allowed);
    if (sched_getaffinity(0, sizeof start->allowed, &start->allowed) == 0
        && othersThanThisProcessor(start->allowed, &others))
        start->placed = pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
    int failed = pthread_create(&thread_, &attributes, &runPlacedWork, start.get());
    if (failed && start->placed) {
        // A processor set the kernel refuses (one taken offline meanwhile) starts it unplaced.
        start->placed = false;
        pthread_attr_destroy(&attributes);
        pthread_attr_init(&attributes);
        failed = pthread_create(&thread_, &attributes, &runPlacedWork, start.get());
    }
    pthread_attr_destroy(&attributes);
    if (failed)
        throw std::system_error(failed, std::generic_category(), "pthread_create");
    (void)start.release(); // the thread owns it now
    started_ = true;
}

OtherProcessorThread::~OtherProcessorThread()
{
    if (started_)
        join();
}

OtherProcessorThread::OtherProcessorThread(OtherProcessorThread &&other) noexcept
    : thread_(other.thread_), started_(std::exchange(other.started_, false))
{
}

OtherProcessorThread &OtherProcessorThread::operator=(OtherProcessorThread &&other) noexcept
{
    if (this != &other) {
        if (started_)
            join();
        thread_ = other.thread_;
        started_ = std::exchange(other.started_, false);
    }
    return *this;
}

void OtherProcessorThread::join()
{
    if (!started_)
        return;
    (void)pthread_join(thread_, nullptr);
    started_ = false;
}

} // namespace velloran
