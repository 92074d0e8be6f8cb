/*
 * Keeps one process-wide list of failing pairs behind a mutex, which each function that touches
 * the list locks for its whole body. Recording a failure and announcing it are separate:
 * noteHatchPathFailure only reports a change, and the caller is left to call
 * notifyHatchFailuresChanged.
 */
#include "attributes/HatchFailureList.h"

#include "attributes/CLVHatch.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <mutex>

namespace velloran {

namespace {

// Drawing runs on the main thread; the lock only keeps a stray reader from tearing the list.
struct HatchFailureState {
    std::mutex mutex;
    std::vector<HatchFailure> failures;
};

HatchFailureState &hatchFailureState()
{
    static HatchFailureState state;
    return state;
}

} // namespace

bool noteHatchPathFailure(Index family, const std::shared_ptr<const CLVHatch> &hatch, bool failed)
{
    HatchFailureState &state = hatchFailureState();
    std::lock_guard lock(state.mutex);
    auto &failures = state.failures;
    const auto listed = std::find_if(failures.begin(), failures.end(), [&](const HatchFailure &f) {
        return f.hatch.get() == hatch.get() && f.family == family;
    });
    if (!failed) {
        if (listed == failures.end())
            return false;
        failures.erase(listed);
        return true;
    }
    // A pair that fails again keeps its old place, so it isn't renewed as the newest and can still
    // be the next to leave.
    if (listed != failures.end())
        return false;
    failures.push_back(HatchFailure{hatch, family});
    if (failures.size() > kHatchFailureListCapacity)
        failures.erase(failures.begin());
    return true;
}

std::vector<HatchFailure> hatchFailureList()
{
    HatchFailureState &state = hatchFailureState();
    std::lock_guard lock(state.mutex);
    // The copy is made while the lock is held, so a caller can go through it freely afterwards.
    return state.failures;
}

bool hatchPathFailureListed(const CLVHatch &hatch, Index family)
{
    HatchFailureState &state = hatchFailureState();
    std::lock_guard lock(state.mutex);
    return std::any_of(state.failures.begin(), state.failures.end(),
                       [&](const HatchFailure &f) { return f.hatch.get() == &hatch && f.family == family; });
}

// Takes no lock, so an observer may read the list while it is being notified.
void notifyHatchFailuresChanged()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kHatchFailuresChangedNotification));
}

} // namespace velloran
