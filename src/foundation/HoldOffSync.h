// The hold-off of palette resynchronisation that a document window's controller keeps while a
// compound edit runs: observers of model notifications test it before they ask the sync manager
// for a sync, and the flush at the end of the edit brings the palettes up to date. Holds nest; the
// latest one governs, and a hold older than two seconds is ignored, so that an edit that never
// ends its hold cannot freeze the palettes.
#pragma once

#include <chrono>
#include <vector>

namespace velloran {

enum class HoldOffLevel : int { None = 0, Attributes = 1, Size = 2, Full = 3 };

class HoldOffSync {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kExpiry{2};

    HoldOffSync();

    void push(HoldOffLevel level, Clock::time_point now = Clock::now());
    // Removes the latest hold; the bottom entry (no hold) stays.
    void pop();

    // The latest hold's level, or None once it is older than kExpiry.
    [[nodiscard]] HoldOffLevel level(Clock::time_point now = Clock::now()) const;
    // Attributes or full hold in force.
    [[nodiscard]] bool attributesHoldOffSync(Clock::time_point now = Clock::now()) const;
    // Size or full hold in force.
    [[nodiscard]] bool sizeHoldOffSync(Clock::time_point now = Clock::now()) const;
    [[nodiscard]] bool anyHoldOffSync(Clock::time_point now = Clock::now()) const;

private:
    struct Hold {
        HoldOffLevel level;
        Clock::time_point since;
    };
    std::vector<Hold> holds_;
};

} // namespace velloran
