// The dash pop-ups of the hatch palette as data: which dash patterns of a hatch's families each
// lists, under which names, and which entry is shown. The dash tab lists the distinct patterns
// (families with the same pattern, phase included, share an entry: "Dash:1 (1, 3)"); the paths
// tab lists one entry per dashed family with its value text ("Dash:2  ( [0.25] 10, 5 ) "). The
// palette turns the entries into menu items after its "None" item, followed by the named patterns.
#pragma once

#include "attributes/CLVHatchPath.h"
#include "platform/Types.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVDashPattern;

using DashPatternList = std::vector<std::shared_ptr<const CLVDashPattern>>;

struct HatchDashPopupEntries {
    // The patterns behind the entries, each a copy carrying its display name.
    DashPatternList entries;
    // The entry shown for the inspected family; kNotFound when none is.
    Index selectedEntry = kNotFound;
    // The named pattern the inspected family's pattern equals with the phase ignored; kNotFound.
    Index matchingNamedIndex = kNotFound;
    // Paths tab: one "None" item per solid family, listed before the entries.
    Index solidFamilies = 0;
};

// The dash tab's entries for the families and the inspected index.
[[nodiscard]] HatchDashPopupEntries hatchDashTabEntries(const std::vector<std::shared_ptr<const CLVHatchPath>> &paths,
                                                        Index inspected, const DashPatternList &named);
// The paths tab's entries; valueText gives a pattern's value text (stringDashes).
[[nodiscard]] HatchDashPopupEntries hatchPathsTabEntries(const std::vector<std::shared_ptr<const CLVHatchPath>> &paths,
                                                         Index inspected, const DashPatternList &named,
                                                         const std::function<QString(const CLVDashPattern &)> &valueText);
// The value text: none (a null string) with the dash off; else "[phase] " when the phase is above
// 0.001 in magnitude, or a single space, then every value through formatLength, joined by ", ".
[[nodiscard]] QString hatchDashValueText(const CLVDashPattern &pattern, const std::function<QString(double points)> &formatLength);

} // namespace velloran
