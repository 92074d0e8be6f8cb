// The number of sides (points) that new stellate shapes are made with, kept by the stellate tools
// palette. A drawing reaches it through its services (DocumentServices::stellateSides); without
// one, new stellates take their class's own count.
//
// Main thread only.
#pragma once

#include "platform/Types.h"

namespace velloran {

class StellateSidesHost {
public:
    virtual ~StellateSidesHost() = default;

    // The count the user set for new stellates; unchecked (the shapes judge it).
    [[nodiscard]] virtual Index panelStellateSides() const = 0;
};

} // namespace velloran
