// The clock of click-or-hold: a press on a pop-down button waits 0.35 seconds for the release
// before it opens the menu. Tests install a clock they advance by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace velloran {

inline constexpr std::chrono::milliseconds kToolbarHoldDelay{350};

class ToolbarHoldClock {
public:
    virtual ~ToolbarHoldClock() = default;
    // Calls fire once after the delay unless the wait is cancelled first; answers its token.
    virtual std::uint64_t schedule(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    // Nothing for a token that fired or was cancelled already.
    virtual void cancel(std::uint64_t token) = 0;
};

// The installed clock, else one on the event loop's timers.
[[nodiscard]] ToolbarHoldClock &toolbarHoldClock();
// The caller keeps the clock alive while it is installed; none restores the timer clock.
void setToolbarHoldClock(ToolbarHoldClock *clock);

} // namespace velloran
