// The clock of click-or-hold: a press on a pop-down button waits 0.35 seconds for the release
// before it opens the menu. An item reads the clock of its window's services
// (WindowServices::toolbarHoldClock), so tests hand one they advance by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace velloran {

class ToolbarChoiceHost;

inline constexpr std::chrono::milliseconds kToolbarHoldDelay{350};

class ToolbarHoldClock {
public:
    virtual ~ToolbarHoldClock() = default;
    // Calls fire once after the delay unless the wait is cancelled first; answers its token.
    virtual std::uint64_t schedule(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    // Nothing for a token that fired or was cancelled already.
    virtual void cancel(std::uint64_t token) = 0;
};

// The clock on the event loop's timers, which the program hands its windows.
[[nodiscard]] ToolbarHoldClock &timerToolbarHoldClock();
// The clock of the host's window services, else (no host, or a window without one) a clock on
// the event loop's timers.
[[nodiscard]] ToolbarHoldClock &toolbarHoldClockFor(const ToolbarChoiceHost *host);

} // namespace velloran
