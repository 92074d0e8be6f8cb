/*
 * Runs delayed callbacks on single-shot Qt timers, each kept in a map under its token until it
 * fires or is cancelled. A clock from the host's window services comes first; the other hosts
 * share one static instance.
 */
#include "ui/toolbar/ToolbarHoldClock.h"

#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QTimer>

#include <map>
#include <memory>

namespace velloran {

namespace {

class TimerToolbarHoldClock : public ToolbarHoldClock {
public:
    std::uint64_t schedule(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        const std::uint64_t token = ++lastToken_;
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, token, fire = std::move(fire)] {
            // The timer goes after this call returns; the callback may start another wait.
            if (auto found = timers_.find(token); found != timers_.end()) {
                // Releasing first empties the map's pointer, so the erase below cannot delete the
                // timer while its own signal is being delivered, which would destroy this lambda
                // and the callback it holds.
                found->second.release()->deleteLater();
                timers_.erase(found);
            }
            fire();
        });
        timer->start(delay);
        timers_[token] = std::move(timer);
        return token;
    }

    // Erasing deletes the QTimer and so stops it; a callback that cancels its own token finds the
    // entry already gone.
    void cancel(std::uint64_t token) override { timers_.erase(token); }

private:
    std::map<std::uint64_t, std::unique_ptr<QTimer>> timers_;
    std::uint64_t lastToken_ = 0;
};

} // namespace

ToolbarHoldClock &timerToolbarHoldClock()
{
    static TimerToolbarHoldClock timers;
    return timers;
}

ToolbarHoldClock &toolbarHoldClockFor(const ToolbarChoiceHost *host)
{
    const WindowServices *services = host ? host->windowServices() : nullptr;
    return services && services->toolbarHoldClock ? *services->toolbarHoldClock : timerToolbarHoldClock();
}

} // namespace velloran
