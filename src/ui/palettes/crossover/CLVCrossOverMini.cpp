/*
 * Lays the crossover palette's controls out as movable rows, taking the controls, their actions
 * and their state from the full form by inheritance. layOutControls() builds the rows with
 * standard slots and dividers, loads the stored arrangement over them and only then places them in
 * the grid.
 */
#include "ui/palettes/crossover/CLVCrossOverMini.h"

#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velloran {

CLVCrossOverMini &CLVCrossOverMini::sharedPanelController()
{
    return sharedPanel<CLVCrossOverMini>();
}

const PanelIdentity &CLVCrossOverMini::identity() const
{
    static const PanelIdentity panel{QStringLiteral("CrossOver"), 9620000, 34, 74, 93,
                                     QString::fromLatin1(kCrossOverPanelHelpPage)};
    return panel;
}

CLVPanel &CLVCrossOverMini::otherController()
{
    return CLVCrossOverPanel::sharedPanelController();
}

void CLVCrossOverMini::syncPanel()
{
    // The full form's scale must be taken over before the base class syncs, because that formats
    // its numbers with it.
    setFineScale(CLVCrossOverPanel::sharedPanelController().fineScale());
    CLVCrossOverPanel::syncPanel();
}

void CLVCrossOverMini::initControlSetArray(QWidget *content)
{
    struct CrossOverSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
    };
    // In slot order.
    const CrossOverSetRow rows[] = {
        {1200001, "Active", activeCrossOverCheckbox(), true},
        {1200002, "Style", styleCrossOverPopup(), true},
        {1200005, "Position", positionCrossOverPopup(), true},
        {1200007, "Along", acrossPositionCrossOverSlider(), true},
        {1200003, "Direction", directionCrossOverPopup(), false},
        {1200006, "Along", acrossPositionCrossOverText(), false},
        {1200008, "Width", lengthSizeCrossOverText(), false},
        {1200009, "Width", lengthSizeCrossOverSlider(), false},
        {1200004, "Include", includeOtherLayersCrossOverCheckbox(), false},
        {1200010, "Height", heightSizeCrossOverText(), false},
        {1200011, "Height", heightSizeCrossOverSlider(), false},
    };
    std::vector<CLVControlSet> sets;
    // The slot is the row's place in the table, from 0 to 10, while the tag is its lasting
    // identity. The two orders differ: 1200005 gets slot 2 and 1200003 slot 4.
    std::int64_t slot = 0;
    for (const CrossOverSetRow &row : rows)
        sets.push_back(labelledControlSet(kCrossOverPanelPaletteTag, row.tag, slot++, row.included, row.label,
                                          {row.control}, content));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 2);
    // Slot 4 is the first row not included by default, so the palette starts out showing slots 0
    // to 3.
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 6);
    setCurrentDividerSlot(4);
}

void CLVCrossOverMini::layOutControls(QWidget *content)
{
    initControlSetArray(content);
    // The stored arrangement changes sets and dividers that already exist, so it is read after the
    // defaults are built.
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kCrossOverPanelPaletteTag, stored.panelSlotDicts);
    // The label the full form puts before the position controls is each row's own label here.
    acrossTitleCrossOverText()->hide();
    // The grid has to exist before repositionControlSet() is called below.
    grid_ = new QGridLayout;
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid_);
    column->addWidget(makeOptionButtons(content));
    repositionControlSet();
    installControlSetDragging(kCrossOverPanelPaletteTag, content);
}

void CLVCrossOverMini::repositionControlSet()
{
    // Without a grid the window has not been laid out, and a call does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
