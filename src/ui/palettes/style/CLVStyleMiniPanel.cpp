/*
 * Builds the compact palette's rows from controls the base class has made, giving each group of
 * controls a label, a tag and a slot. Laying out first creates the default sets and divider slots,
 * then loads the stored arrangement into them, and then places the rows in a grid. The grid
 * pointer is kept so that the rows can be placed again later.
 */
#include "ui/palettes/style/CLVStyleMiniPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velloran {

CLVStyleMiniPanel &CLVStyleMiniPanel::sharedPanelController()
{
    return sharedPanel<CLVStyleMiniPanel>();
}

CLVPanel &CLVStyleMiniPanel::otherController()
{
    return CLVStylePanel::sharedPanelController();
}

const PanelIdentity &CLVStyleMiniPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Color & Style"), 9602000, 30, 50, 300,
                                     QString::fromLatin1(kStylePanelHelpPage)};
    return panel;
}

void CLVStyleMiniPanel::initControlSetArray(QWidget *window)
{
    struct StyleSetRow {
        std::int64_t tag;
        const char *label;
        std::vector<QWidget *> controls;
        bool included;
        std::int64_t slot;
    };
    // The sliders and text fields for width and miter limit are separate sets under the same
    // label, told apart by tag: 100003 and 100008 are both "Width". The last three rows are
    // excluded by default.
    const StyleSetRow rows[] = {
        {100001, "Fill", {fillColorWell(), fillCheckbox()}, true, 0},
        {100002, "Line", {lineColorWell(), lineCheckbox()}, true, 1},
        {100003, "Width", {lineWidthSlider()}, true, 2},
        {100004, "Winding", {windingRulePopUp()}, true, 3},
        {100005, "Join", {joinStylePopUp()}, true, 4},
        {100006, "Cap", {capStylePopUp()}, true, 5},
        {100007, "Position", {strokePositionPopUp()}, true, 6},
        {100008, "Width", {lineWidthTextField()}, false, 7},
        {100009, "Miter Limit", {miterLimitSlider()}, false, 8},
        {100010, "Miter Limit", {miterLimitTextField()}, false, 9},
    };
    std::vector<CLVControlSet> sets;
    for (const StyleSetRow &row : rows)
        sets.push_back(labelledControlSet(kStylePanelPaletteTag, row.tag, row.slot, row.included, row.label, row.controls, window));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 6);
    setCurrentDividerSlot(4);
}

void CLVStyleMiniPanel::layOutControls(QWidget *window)
{
    // Reads the control pointers, so the controls must exist by now; the base class makes them
    // just before it calls this method.
    initControlSetArray(window);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kStylePanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout(window);
    repositionControlSet();
    installControlSetDragging(kStylePanelPaletteTag, window);
}

void CLVStyleMiniPanel::repositionControlSet()
{
    // The grid is null until the window has been laid out, so an earlier call does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
