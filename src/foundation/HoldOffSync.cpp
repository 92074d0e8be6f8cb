#include "foundation/HoldOffSync.h"

namespace velloran {

HoldOffSync::HoldOffSync()
    : holds_{{HoldOffLevel::None, Clock::time_point{}}}
{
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
    const Hold &latest = holds_.back();
    if (now - latest.since > kExpiry)
        return HoldOffLevel::None;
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
