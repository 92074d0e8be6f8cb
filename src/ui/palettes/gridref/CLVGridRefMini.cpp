/*
 * Turns the full palette's controls into rows that can be rearranged. Building the content first
 * makes the default control sets and divider slots, then lays the stored arrangement over them,
 * and only then fills the grid. Later rearrangements refill that same grid from the current sets.
 */
#include "ui/palettes/gridref/CLVGridRefMini.h"

#include "ui/palettes/gridref/CLVGridRefView.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace velloran {

CLVGridRefMini &CLVGridRefMini::sharedPanelController() { return sharedPanel<CLVGridRefMini>(); }

const PanelIdentity &CLVGridRefMini::identity() const
{
    static const PanelIdentity identity{QStringLiteral("Align to Grid"), 9618000, 34, 74, 93,
                                        QString::fromLatin1(kGridRefPanelHelpPage)};
    return identity;
}

CLVPanel &CLVGridRefMini::otherController() { return CLVGridRefPanel::sharedPanelController(); }

void CLVGridRefMini::syncPanel()
{
    // The scale is copied before the base class syncs, so that the sync already runs with the full
    // palette's setting.
    setFineScale(CLVGridRefPanel::sharedPanelController().fineScale());
    CLVGridRefPanel::syncPanel();
}

void CLVGridRefMini::initControlSetArray(QWidget *content)
{
    struct GridRefSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
    };
    // In slot order.
    const GridRefSetRow rows[] = {
        {700001, "Position", gridRefPositionPopup(), true},
        {700002, "Across", xGridRefPercentSlider(), true},
        {700003, "Down", yGridRefPercentSlider(), true},
        {700004, "Across", xGridRefPercentTextField(), false},
        {700005, "Down", yGridRefPercentTextField(), false},
    };
    std::vector<CLVControlSet> sets;
    // Slots count up from 0 in table order, so the position pop-up gets 0 and the last field 4.
    std::int64_t slot = 0;
    for (const GridRefSetRow &row : rows)
        sets.push_back(labelledControlSet(kGridRefMiniPaletteTag, row.tag, slot++, row.included, row.label, {row.control}, content));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 1);
    setDividerSlot(Divider::Rollup, 3);
    setDividerSlot(Divider::Shorten, 5);
    // Slot 3 comes just after slots 0 to 2, the three included rows, and matches the Rollup
    // divider.
    setCurrentDividerSlot(3);
}

void CLVGridRefMini::layOutControls(QWidget *content)
{
    initControlSetArray(content);
    // Stored values are loaded after the defaults because initControlSetArray replaces the sets
    // and dividers and would overwrite them.
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kGridRefMiniPaletteTag, stored.panelSlotDicts);
    // The compact form has no room for the picture.
    gridRefView()->hide();
    grid_ = new QGridLayout;
    auto *column = new QVBoxLayout(content);
    // The column takes ownership of the grid; grid_ only points to it.
    column->addLayout(grid_);
    column->addWidget(makeOptionButtons(content));
    repositionControlSet();
    installControlSetDragging(kGridRefMiniPaletteTag, content);
}

void CLVGridRefMini::repositionControlSet()
{
    // Before layOutControls has made the grid, a call does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
