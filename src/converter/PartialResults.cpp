/*
 * Holds a single reason under a mutex, so notes and takes may come from different threads.
 */
#include "converter/PartialResults.h"

namespace velloran {

void PartialResults::note(const QString &reason)
{
    const std::lock_guard guard(lock_);
    if (!first_)
        first_ = reason;
}

std::optional<QString> PartialResults::take()
{
    const std::lock_guard guard(lock_);
    std::optional<QString> taken = std::move(first_);
    // A moved-from optional still counts as holding a value; without the reset the next note would
    // be dropped.
    first_.reset();
    return taken;
}

} // namespace velloran
