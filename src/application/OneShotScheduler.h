// One-shot delayed calls on the main thread, behind an interface so that tests run the
// application's timers (the graphic-tag save, the palette-state recording) on a fake clock
// instead of waiting.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace velloran {

class OneShotScheduler {
public:
    virtual ~OneShotScheduler() = default;
    // Calls the action once, on the main thread, after the given seconds.
    virtual void callAfter(double seconds, std::function<void()> action) = 0;
};

// The real timers: QTimer single shots on the main thread's event loop. Calls still pending
// when the scheduler goes away are dropped.
class QtOneShotScheduler final : public OneShotScheduler {
public:
    QtOneShotScheduler();
    ~QtOneShotScheduler() override;
    void callAfter(double seconds, std::function<void()> action) override;

private:
    std::unique_ptr<QObject> context_;
};

} // namespace velloran
