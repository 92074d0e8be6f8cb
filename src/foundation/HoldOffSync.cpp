/*
 * Keeps a stack of time-stamped holds whose last entry answers each query. The constructor lays
 * down the bottom entry through clear() and pop() spares it, so level() can call back() without an
 * emptiness test. The other queries all go through level(), so any of them can use up the one None
 * answer of an expired hold.
 */
#include "foundation/HoldOffSync.h"

namespace velloran {

HoldOffSync::HoldOffSync(ClockSource clock)
    : clock_(std::move(clock))
{
    clear();
}

void HoldOffSync::clear()
{
    holds_.assign(1, Hold{HoldOffLevel::None, now()});
}

void HoldOffSync::push(HoldOffLevel level, Clock::time_point now)
{
    holds_.push_back({level, now});
}

void HoldOffSync::pop()
{
    if (holds_.size() > 1)
        holds_.pop_back();
}

HoldOffLevel HoldOffSync::level(Clock::time_point now) const
{
    Hold &latest = holds_.back();
    if (latest.level == HoldOffLevel::None)
        return HoldOffLevel::None;
    // A hold exactly two seconds old still counts.
    if (now - latest.since > kExpiry) {
        latest.since = now;
        return HoldOffLevel::None;
    }
    return latest.level;
}

bool HoldOffSync::attributesHoldOffSync(Clock::time_point now) const
{
    const HoldOffLevel current = level(now);
    return current == HoldOffLevel::Attributes || current == HoldOffLevel::Full;
}

bool HoldOffSync::sizeHoldOffSync(Clock::time_point now) const
{
    const HoldOffLevel current = level(now);
    return current == HoldOffLevel::Size || current == HoldOffLevel::Full;
}

bool HoldOffSync::anyHoldOffSync(Clock::time_point now) const
{
    return level(now) != HoldOffLevel::None;
}

} // namespace velloran
