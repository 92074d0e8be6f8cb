// The hold-off of palette resynchronisation that a document window's controller keeps while a
// compound edit runs: observers of model notifications test it before they ask the sync manager
// for a sync, and the flush at the end of the edit brings the palettes up to date. Holds nest; the
// latest one governs. A hold that nobody popped must not silence the palettes for good: once the
// latest hold is older than two seconds a query answers no hold once and stamps the hold with the
// time of that query, so that it counts again for the next two seconds.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace velloran {

enum class HoldOffLevel : int { None = 0, Attributes = 1, Size = 2, Full = 3 };

class HoldOffSync {
public:
    using Clock = std::chrono::steady_clock;
    using ClockSource = std::function<Clock::time_point()>;
    static constexpr std::chrono::seconds kExpiry{2};

    // The queries and pushes that name no time read the clock source (a fake one in tests).
    explicit HoldOffSync(ClockSource clock = ClockSource());

    void push(HoldOffLevel level) { push(level, now()); }
    void push(HoldOffLevel level, Clock::time_point now);
    // Removes the latest hold; the bottom entry (no hold) stays.
    void pop();
    // Back to the bottom entry alone, stamped now.
    void clear();
    [[nodiscard]] std::size_t depth() const { return holds_.size(); }

    // The latest hold's level; None (and the hold re-stamped) once it is older than kExpiry.
    // Const because the stamp is bookkeeping of the expiry, not state a caller sees.
    [[nodiscard]] HoldOffLevel level() const { return level(now()); }
    [[nodiscard]] HoldOffLevel level(Clock::time_point now) const;
    // Attributes or full hold in force.
    [[nodiscard]] bool attributesHoldOffSync() const { return attributesHoldOffSync(now()); }
    [[nodiscard]] bool attributesHoldOffSync(Clock::time_point now) const;
    // Size or full hold in force.
    [[nodiscard]] bool sizeHoldOffSync() const { return sizeHoldOffSync(now()); }
    [[nodiscard]] bool sizeHoldOffSync(Clock::time_point now) const;
    [[nodiscard]] bool fullHoldOffSync() const { return level() == HoldOffLevel::Full; }
    [[nodiscard]] bool anyHoldOffSync() const { return anyHoldOffSync(now()); }
    [[nodiscard]] bool anyHoldOffSync(Clock::time_point now) const;

private:
    [[nodiscard]] Clock::time_point now() const { return clock_ ? clock_() : Clock::now(); }

    struct Hold {
        HoldOffLevel level;
        Clock::time_point since;
    };
    ClockSource clock_;
    mutable std::vector<Hold> holds_;
};

} // namespace velloran
