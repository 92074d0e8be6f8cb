/*
 * Builds the compact tab palette from the controls its base class supplies. Laying out wraps each
 * control in a control set, applies the stored arrangement and divider slots over the defaults,
 * and then fills a grid from the resulting array. Later rearrangements refill that same grid
 * through repositionControlSet.
 */
#include "ui/palettes/tabs/CLVTabPanelMini.h"

#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace velloran {

// The fine scale is copied from the full form once, at construction.
CLVTabPanelMini::CLVTabPanelMini(CLVPanelServices services)
    : CLVTabPanel(std::move(services))
{
    // Both forms show the same units.
    setFineScale(CLVTabPanel::sharedPanelController().fineScale());
}

CLVTabPanelMini &CLVTabPanelMini::sharedPanelController()
{
    return sharedPanel<CLVTabPanelMini>();
}

bool CLVTabPanelMini::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVTabPanelMini::otherController()
{
    return CLVTabPanel::sharedPanelController();
}

void CLVTabPanelMini::initControlSetArray(QWidget *window)
{
    // One row per control set. The tag is the palette tag plus the slot plus one, so slot 3 has
    // 1300000 + 3 + 1 = 1300004.
    struct TabSetRow {
        std::int64_t slot;
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
    };
    // In the palette's array order; the labels are the label outlets' titles.
    const TabSetRow rows[] = {
        {0, 1300001, "Tabs", tabsTableBox(), true},
        {1, 1300002, "Show", tabsOnScreenCheckbox(), false},
        {2, 1300003, "Align", typeTabStopPopUp(), true},
        {3, 1300004, "Leader", leaderTabStopPopUp(), true},
        {4, 1300005, "Shift", shiftLeaderTabTextField(), false},
        {5, 1300006, "Shift", shiftLeaderTabSlider(), true},
        {6, 1300007, "Weight", weightLeaderTabTextField(), false},
        {7, 1300008, "Weight", weightLeaderTabSlider(), true},
        {8, 1300009, "Arrow", arrowTabStopPopUp(), true},
        {9, 1300010, "Run", defaultLengthTabTextField(), false},
        {10, 1300011, "Color", colorLeaderColorWell(), false},
        {11, 1300012, "Alternate", alternateColorColorWell(), false},
        {12, 1300013, "From Text", colorFromTextCheckbox(), false},
        {13, 1300014, "Use Alternate", useAlternateColorCheckbox(), false},
    };
    std::vector<CLVControlSet> sets;
    for (const TabSetRow &row : rows)
        sets.push_back(labelledControlSet(kTabPanelPaletteTag, row.tag, row.slot, row.included, row.label, {row.control}, window));
    setControlSets(std::move(sets));
    // Default divider slots, in force until layOutControls applies the stored ones.
    setDividerSlot(Divider::Furl, 3);
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 7);
    setCurrentDividerSlot(4);
}

void CLVTabPanelMini::layOutControls(QWidget *window)
{
    // The sets and default dividers must exist first, because the stored dictionaries are applied
    // to them. The grid has to be made before repositionControlSet, which does nothing without
    // one.
    initControlSetArray(window);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kTabPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout(window);
    repositionControlSet();
    installControlSetDragging(kTabPanelPaletteTag, window);
}

void CLVTabPanelMini::repositionControlSet()
{
    // Before layOutControls has run there is no grid, and a call changes nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
