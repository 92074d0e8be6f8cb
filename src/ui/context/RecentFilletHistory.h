// The application's recent fillets as the fillet sheet reads and adds to them: the history the
// recent-fillets menu lists, whether the user froze it, the entry of a confirmed fillet, and the
// last fillet and the last chamfer any sheet showed this run.
// The menus' recent-fillet commands implement it (ui/menus/fillets/RecentFillets.h). Main thread
// only.
#pragma once

#include "model/fillet/CLVFillet.h"

#include <optional>
#include <vector>

namespace velloran {

class RecentFilletHistory {
public:
    virtual ~RecentFilletHistory() = default;

    // Most recent first.
    [[nodiscard]] virtual const std::vector<CLVFillet> &filletHistory() const = 0;
    [[nodiscard]] virtual bool isFrozen() const = 0;
    // Enters a confirmed fillet first in the history and the menu; nothing while frozen.
    virtual void updateFilletMenu(const CLVFillet &fillet) = 0;
    // The last fillet (chamfer: true, the last chamfer) a sheet showed before the user switched
    // kinds; none until then. Kept for the run, never stored.
    [[nodiscard]] virtual std::optional<CLVFillet> &rememberedFillet(bool chamfer) = 0;
};

} // namespace velloran
