/*
 * Builds the compact form of the gradient palette by sorting the controls made by the base class
 * into labelled, movable sets. layOutControls does the work once those controls exist: it hides
 * them, makes the default sets and divider slots, applies the stored arrangement over these
 * defaults, then creates the grid and fills it. The base class still connects the controls, so
 * this code decides only where they stand. This form and the full one each return the other
 * through otherController.
 */
#include "ui/palettes/gradient/CLVGFMini.h"

#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velloran {

CLVGFMini &CLVGFMini::sharedPanelController()
{
    return sharedPanel<CLVGFMini>();
}

CLVPanel &CLVGFMini::otherController()
{
    return CLVGradientFillPanel::sharedPanelController();
}

void CLVGFMini::initControlSetArray(QWidget *content)
{
    // One row becomes one control set. A value's slider and its field have separate rows and tags
    // under the same label, so each can be placed without the other.
    struct GradientSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
        std::int64_t slot;
    };
    // In the palette's array order; stored layouts refer to the tags and slots.
    const GradientSetRow rows[] = {
        {500001, "Gradient", gradientPopupButton(), true, 2},
        {500002, "Start", startGradientColorWell(), true, 0},
        {500003, "End", endGradientColorWell(), true, 1},
        {500004, "Intermediate", intermediatePopupButton(), false, 3},
        {500005, "Intermediate Color", intermediateColorWell(), false, 4},
        {500006, "Transition", transition().slider, false, 5},
        {500007, "Transition", transition().field, false, 6},
        {500008, "Add", addColorButton(), false, 7},
        {500009, "Drop", dropColorButton(), false, 8},
        {500010, "Even", evenTransitionsButton(), false, 9},
        {500011, "Steps", levels().slider, false, 10},
        {500012, "Steps", levels().field, false, 11},
        {500013, "Overlap", overlapPercent().slider, false, 12},
        {500014, "Overlap", overlapPercent().field, false, 13},
        {500015, "Direction", angle().slider, true, 14},
        {500016, "Direction", angle().field, false, 15},
        {500017, "Radius", radius().slider, true, 16},
        {500018, "Radius", radius().field, false, 17},
        {500019, "Symmetry", symmetry().slider, false, 18},
        {500020, "Symmetry", symmetry().field, false, 19},
        {500021, "Convergence", convergencePopupButton(), true, 20},
        {500022, "Start", start().slider, true, 21},
        {500023, "Start", start().field, false, 22},
        {500024, "Finish", finish().slider, true, 21},
        {500025, "Finish", finish().field, false, 22},
        {500029, "Burst", burstNamePopupButton(), false, 23},
    };
    std::vector<CLVControlSet> sets;
    for (const GradientSetRow &row : rows)
        sets.push_back(labelledControlSet(kGradientFillPanelPaletteTag, row.tag, row.slot, row.included, row.label,
                                          {row.control}, content));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 1);
    setDividerSlot(Divider::Rollup, 3);
    setDividerSlot(Divider::Shorten, 17);
    // Starts on the Rollup divider's default slot, 3; a change to that default has to be made here
    // too if the two are to stay equal.
    setCurrentDividerSlot(3);
}

void CLVGFMini::layOutControls(QWidget *content)
{
    // The compact form shows only what its sets hold.
    for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    // The sets and default dividers must come first: the stored arrangement is applied to
    // controlSets(), and defaults set after loading would overwrite the stored divider slots.
    initControlSetArray(content);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kGradientFillPanelPaletteTag, stored.panelSlotDicts);
    // Has to exist before the next call, which does nothing while grid_ is null.
    grid_ = new QGridLayout(content);
    repositionControlSet();
    installControlSetDragging(kGradientFillPanelPaletteTag, content);
}

void CLVGFMini::repositionControlSet()
{
    // Null until layOutControls has run; a call before then has no grid to arrange.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
