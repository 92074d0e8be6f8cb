// One movable group of a palette's controls: its slot among the palette's groups (0 to n - 1,
// each used once), whether it is shown, the title of its context-menu entry and the tool tip of
// its label, which describes it. The panel framework lays the groups out; palettes keep them by
// value and order them by slot.
//
// A compact palette's sets also carry their identity, which stored layouts refer to: the
// palette's tag and the set's own tag, and the label and controls of the row they stand for.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace velloran {

// The palette tag of no palette.
inline constexpr std::int64_t kNoPaletteTag = 100000;

struct CLVControlSet {
    std::int64_t panelSlotControlSet = 0;
    bool includeControlSet = true;
    QString menuTitle;
    QString labelToolTip;
    std::int64_t paletteTag = kNoPaletteTag;
    std::int64_t controlSetTag = 0;
    // The row's label and controls, owned by the palette's window.
    QPointer<QWidget> label;
    std::vector<QPointer<QWidget>> controls;

    [[nodiscard]] bool comparePanelSlots(const CLVControlSet &other) const
    {
        return panelSlotControlSet < other.panelSlotControlSet;
    }
};

} // namespace velloran
