/*
 * Lays out the controls inherited from the full wall palette as movable control sets in one grid,
 * without tabs. layOutControls builds the sets with their default slots first, then loads the
 * stored arrangement over them, and only then fills the grid. Editing and synchronising stay with
 * the base class, which works on the same control objects.
 */
#include "ui/palettes/walls/CLVWallMini.h"

#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>
#include <QVBoxLayout>

namespace velloran {

CLVWallMini &CLVWallMini::sharedPanelController()
{
    return sharedPanel<CLVWallMini>();
}

CLVPanel &CLVWallMini::otherController() { return CLVWallSpecPanel::sharedPanelController(); }

int CLVWallMini::columnPositionX()
{
    return QLocale().language() == QLocale::Japanese ? 60 : 40;
}

void CLVWallMini::initControlSetArray(QWidget *window)
{
    // The slots run from 0 to 11 without a repeat and do not follow the list order: Auto Join is
    // second here but has slot 0.
    struct WallSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        std::int64_t slot;
        bool included;
    };
    // In the palette's list order.
    const WallSetRow rows[] = {
        {800001, "Thickness", wallThicknessTextField(), 1, true},
        {800009, "Auto Join", autoMateCheckbox(), 0, true},
        {800008, "Dimension", dimensionWallPopUp(), 2, true},
        {800003, "Start Join", startWallMatchPopUp(), 3, true},
        {800004, "Nodes Join", nodesWallMatchPopUp(), 4, true},
        {800005, "End Join", endWallMatchPopUp(), 5, true},
        {800007, "Miter Limit", miterLimitTextField(), 6, true},
        {800010, "Start Outside", startLeftWallMatePopUp(), 7, true},
        {800011, "End Outside", endLeftWallMatePopUp(), 9, true},
        {800013, "Start Inside", startRightWallMatePopUp(), 8, true},
        {800012, "End Inside", endRightWallMatePopUp(), 10, true},
        {800006, "Miter Limit", miterLimitSlider(), 11, false},
    };
    std::vector<CLVControlSet> sets;
    for (const WallSetRow &row : rows)
        sets.push_back(labelledControlSet(kWallMiniPaletteTag, row.tag, row.slot, row.included, row.label, {row.control}, window));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 3);
    setDividerSlot(Divider::Rollup, 7);
    setDividerSlot(Divider::Shorten, 11);
    // Slot 7 is also the Rollup divider's slot, so the palette starts at that divider unless a
    // stored arrangement says otherwise.
    setCurrentDividerSlot(7);
}

void CLVWallMini::layOutControls(QWidget *window)
{
    initControlSetArray(window);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    // Must follow initControlSetArray, since the stored dictionaries are applied to sets that
    // already exist.
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kWallMiniPaletteTag, stored.panelSlotDicts);
    // The joined flags read on their own row under the sets.
    auto *mated = new QHBoxLayout;
    mated->addWidget(matedStartTextField());
    mated->addWidget(matedEndTextField());
    grid_ = new QGridLayout;
    // The left margin comes to 60 - 32 = 28 for Japanese and 40 - 32 = 8 for other languages.
    grid_->setContentsMargins(columnPositionX() - 32, 4, 4, 4);
    auto *column = new QVBoxLayout(window);
    column->addLayout(grid_);
    column->addLayout(mated);
    repositionControlSet();
    installControlSetDragging(kWallMiniPaletteTag, window);
}

void CLVWallMini::repositionControlSet()
{
    // The grid is null until layOutControls has made it, so an earlier call does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
