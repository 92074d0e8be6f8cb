// A thread started on another processor than the thread that starts it.
//
// A new thread is queued where its starter runs, and the kernel moves one of the two to an idle
// processor only at its next balancing tick. On some machines (a virtual machine's processors
// among them) that tick comes milliseconds later: the new thread takes its starter's processor
// and the starter, ready to run, waits for it there, or the other way round, while the other
// processors stand idle. A short run that starts work beside itself (a conversion's read-ahead)
// then loses what the thread was to save. Started here, the thread is placed off the starter's
// processor before it runs its first instruction of `work`, and may run anywhere once there.
// Where the process may use one processor only, or the processor cannot be told, it starts as a
// plain thread does.
//
// The object joins the thread when it is destroyed, as a std::jthread does, so that nothing of
// `work` outlives its owner.
#pragma once

#include <functional>

#include <pthread.h>

namespace velloran {

class OtherProcessorThread {
public:
    OtherProcessorThread() = default;
    // Starts `work`; throws std::system_error when no thread can be started.
    explicit OtherProcessorThread(std::function<void()> work);
    ~OtherProcessorThread();
    OtherProcessorThread(const OtherProcessorThread &) = delete;
    OtherProcessorThread &operator=(const OtherProcessorThread &) = delete;
    OtherProcessorThread(OtherProcessorThread &&other) noexcept;
    OtherProcessorThread &operator=(OtherProcessorThread &&other) noexcept;

    [[nodiscard]] bool joinable() const { return started_; }
    // Waits for `work` to return.
    void join();

private:
    pthread_t thread_{};
    bool started_ = false;
};

} // namespace velloran
