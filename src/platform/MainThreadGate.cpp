/*
 * Hands a worker's function to the application object's thread as a queued event and blocks the
 * worker on a condition variable until its fate is settled. One mutex guards the closed flag, the
 * list of waiting calls and each call's phase, which goes from Queued either through Running to
 * Done, or to Abandoned. The posted lambda and close() both change the phase under that mutex, so
 * a call is run or given up, not both.
 */
#include "platform/MainThreadGate.h"

#include <QCoreApplication>
#include <QThread>

#include <cassert>
#include <condition_variable>
#include <list>
#include <mutex>

namespace velloran {

namespace {

enum class MainCallPhase { Queued, Running, Done, Abandoned };

struct MainCall {
    std::function<void()> work;
    MainCallPhase phase = MainCallPhase::Queued;
};

} // namespace

struct MainThreadGate::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    std::list<std::shared_ptr<MainCall>> queued;
};

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

MainThreadGate::MainThreadGate() : state_(std::make_shared<State>()) {}

MainThreadGate::~MainThreadGate()
{
    close();
}

bool MainThreadGate::runOnMainThreadAndWait(std::function<void()> work)
{
    assert(!onMainThread() && "the main thread would wait for itself");
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    auto call = std::make_shared<MainCall>();
    call->work = std::move(work);
    std::unique_lock lock(state_->mutex);
    // Checked under the lock that also covers the push, so close() cannot slip between them and
    // miss this call.
    if (state_->closed)
        return false;
    state_->queued.push_back(call);
    const auto entry = std::prev(state_->queued.end());
    // The state outlives the gate for as long as a posted call can still reach it.
    std::weak_ptr<State> weakState = state_;
    QMetaObject::invokeMethod(application, [weakState, call] {
        const std::shared_ptr<State> state = weakState.lock();
        if (!state)
            return;
        {
            std::lock_guard guard(state->mutex);
            if (call->phase != MainCallPhase::Queued)
                return;
            call->phase = MainCallPhase::Running;
        }
        // Runs unlocked, so other workers can queue calls and work itself may call close()
        // meanwhile.
        call->work();
        std::lock_guard guard(state->mutex);
        call->phase = MainCallPhase::Done;
        state->changed.notify_all();
    }, Qt::QueuedConnection);
    state_->changed.wait(lock, [&call] { return call->phase == MainCallPhase::Done || call->phase == MainCallPhase::Abandoned; });
    // List iterators survive other callers' insertions and erasures, so each waiter can remove its
    // own entry.
    state_->queued.erase(entry);
    return call->phase == MainCallPhase::Done;
}

void MainThreadGate::close()
{
    std::lock_guard guard(state_->mutex);
    state_->closed = true;
    // A Running call keeps its phase, and its caller goes on waiting for Done.
    for (const std::shared_ptr<MainCall> &call : state_->queued) {
        if (call->phase == MainCallPhase::Queued)
            call->phase = MainCallPhase::Abandoned;
    }
    state_->changed.notify_all();
}

bool MainThreadGate::closed() const
{
    std::lock_guard guard(state_->mutex);
    return state_->closed;
}

void MainThreadGate::reopen()
{
    std::lock_guard guard(state_->mutex);
    state_->closed = false;
}

} // namespace velloran
