// One movable group of a palette's controls: its slot among the palette's groups (0 to n - 1,
// each used once), whether it is shown, the title of its context-menu entry and the tool tip of
// its label, which describes it. The panel framework lays the groups out; palettes keep them by
// value and order them by slot.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

struct CLVControlSet {
    std::int64_t panelSlotControlSet = 0;
    bool includeControlSet = true;
    QString menuTitle;
    QString labelToolTip;

    [[nodiscard]] bool comparePanelSlots(const CLVControlSet &other) const
    {
        return panelSlotControlSet < other.panelSlotControlSet;
    }
};

} // namespace velloran
