// Blocking hops from a worker thread to the Qt main thread, which a gate can close.
//
// A server thread hands the model work to the main thread and waits for it; the main thread
// never waits for a server thread. To keep it so while the server stops (on the main thread),
// closing the gate abandons every call still queued: those never run, and their callers return
// at once with false. A call that the main thread has begun always finishes.
#pragma once

#include <functional>
#include <memory>

namespace velloran {

class MainThreadGate {
public:
    MainThreadGate();
    ~MainThreadGate();
    MainThreadGate(const MainThreadGate &) = delete;
    MainThreadGate &operator=(const MainThreadGate &) = delete;

    // Runs work on the main thread and waits until it has run: true when it ran, false when the
    // gate was closed first (work has then not run and never will). Never call it from the main
    // thread, which would wait for itself.
    bool runOnMainThreadAndWait(std::function<void()> work);
    // Main thread: abandons the queued calls and refuses new ones. Reopen() lets them in again.
    void close();
    void reopen();
    // Whether close() has shut the gate: a worker waiting on something else stops waiting then.
    [[nodiscard]] bool closed() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Whether the calling thread is the Qt application's main thread.
[[nodiscard]] bool onMainThread();

} // namespace velloran
