// Sets the process's hatch failure list aside for a test: empty while the object lives, given
// back as it was found, pair by pair and in its order, when it goes. Only the list's own calls
// are used, so the test sees the list as drawing and the hatch palette do.
#pragma once

#include "attributes/HatchFailureList.h"

#include <vector>

namespace velloran::test {

class HatchFailuresSetAside {
public:
    HatchFailuresSetAside() : found_(hatchFailureList()) { removeEveryPair(); }
    ~HatchFailuresSetAside()
    {
        removeEveryPair();
        for (const HatchFailure &failure : found_)
            (void)noteHatchPathFailure(failure.family, failure.hatch, true);
    }
    HatchFailuresSetAside(const HatchFailuresSetAside &) = delete;
    HatchFailuresSetAside &operator=(const HatchFailuresSetAside &) = delete;

    // Empties the list again, as at the start.
    static void removeEveryPair()
    {
        for (const HatchFailure &failure : hatchFailureList())
            (void)noteHatchPathFailure(failure.family, failure.hatch, false);
    }

private:
    std::vector<HatchFailure> found_;
};

} // namespace velloran::test
