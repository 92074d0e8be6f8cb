/*
 * Builds the rows of the compact palette from a table and places them in a grid above the dash
 * view. The order matters: the table gives the default sets and dividers, the stored arrangement
 * is loaded over them, and only then are the rows laid out. The controls belong to the base panel
 * and must exist before layOutControls runs.
 */
#include "ui/palettes/dashes/CLVDashesMini.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velloran {

CLVDashesMini &CLVDashesMini::sharedPanelController()
{
    return sharedPanel<CLVDashesMini>();
}

void CLVDashesMini::initControlSetArray(QWidget *window)
{
    struct DashSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        std::int64_t slot;
        bool included;
    };
    // In the palette's list order.
    const DashSetRow rows[] = {
        {300001, "Dash", dashCheckbox(), 0, true},
        {300010, "Named", dashNamePopup(), 3, true},
        {300012, "Dashes", dashesStepper(), 4, true},
        {300002, "Length", dashLengthSlider(), 1, true},
        {300003, "Space", dashSpaceSlider(), 2, true},
        {300011, "Sequence", sequenceStepper(), 6, true},
        {300005, "Sequence", sequenceText(), 5, true},
        {300006, "Start", dashStartSlider(), 7, false},
        {300004, "Dashes", dashesText(), 8, false},
        {300007, "Length", dashLengthText(), 9, false},
        {300008, "Space", dashSpaceText(), 10, false},
        {300009, "Start", dashStartText(), 11, false},
    };
    std::vector<CLVControlSet> sets;
    // The sets keep the table's order, while each carries its own slot: "Named" is second in the
    // list but has slot 3. Labels repeat, so only the tag tells the two "Sequence" rows apart.
    for (const DashSetRow &row : rows)
        sets.push_back(labelledControlSet(kDashesPanelPaletteTag, row.tag, row.slot, row.included, row.label, {row.control}, window));
    setControlSets(std::move(sets));
    // Slots 0 to 6 belong to the included rows, so the last divider, at 7, falls on the first row
    // left out.
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 7);
    setCurrentDividerSlot(4);
}

void CLVDashesMini::layOutControls(QWidget *window)
{
    initControlSetArray(window);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kDashesPanelPaletteTag, stored.panelSlotDicts);
    // The space colour has no row of its own in the compact form.
    useSpaceColorCheckbox()->hide();
    spaceColorWell()->hide();
    grid_ = new QGridLayout;
    auto *column = new QVBoxLayout(window);
    column->addLayout(grid_);
    column->addWidget(dashView());
    repositionControlSet();
    installControlSetDragging(kDashesPanelPaletteTag, window);
}

void CLVDashesMini::repositionControlSet()
{
    // The grid is null until layOutControls has made it, and a call before then does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
