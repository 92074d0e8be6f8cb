// The number of sides (points) that new stellate shapes are made with, kept by the stellate tools
// palette. The palette installs itself when it is made; until then, and once it is gone, new
// stellates take their class's own count.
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

// The installed host, or none. The caller keeps it alive while it is installed.
[[nodiscard]] StellateSidesHost *appStellateSidesHost();
void setAppStellateSidesHost(StellateSidesHost *host);

} // namespace velloran
