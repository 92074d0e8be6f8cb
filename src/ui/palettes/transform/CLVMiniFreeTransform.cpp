/*
 * Builds the compact Free Transform palette from the sliders, fields and pop-up inherited from the
 * full form, wrapped as control sets in a grid with the buttons below. layOutControls first makes
 * the sets with their default slots, then loads the stored arrangement into them, and
 * repositionControlSet fills the grid from the result. On each sync the fine scale is read from
 * the full form's shared controller.
 */
#include "ui/palettes/transform/CLVMiniFreeTransform.h"

#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velloran {

CLVMiniFreeTransform &CLVMiniFreeTransform::sharedPanelController()
{
    return sharedPanel<CLVMiniFreeTransform>();
}

CLVPanel &CLVMiniFreeTransform::otherController()
{
    return CLVFreeTransformPanel::sharedPanelController();
}

const PanelIdentity &CLVMiniFreeTransform::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Free Transform"), 618001, std::nullopt, 264, 283,
                                     QString::fromLatin1(kFreeTransformPanelHelpPage)};
    return panel;
}

void CLVMiniFreeTransform::syncPanel()
{
    // Taken over before the base sync, so that the base sync already runs with the full form's
    // current fine scale.
    setFineScale(CLVFreeTransformPanel::sharedPanelController().fineScale());
    CLVFreeTransformPanel::syncPanel();
}

void CLVMiniFreeTransform::initControlSetArray(QWidget *content)
{
    // Array order and slot differ: the first row, tag 900006, has slot 7 and the second, tag
    // 900005, slot 0. The rows marked included fill slots 0 to 5 and the others 6 to 12, with no
    // gap or repeat.
    struct FreeTransformSetRow {
        std::int64_t tag;
        std::int64_t slot;
        bool included;
        const char *label;
        QWidget *control;
    };
    // In the order of the control-set array.
    const FreeTransformSetRow rows[] = {
        {900006, 7, false, "Rotation", rotatePair().field},
        {900005, 0, true, "Rotation", rotatePair().slider},
        {900009, 2, true, "Across", m11Pair().slider},
        {900011, 3, true, "Pitch", m12Pair().slider},
        {900013, 4, true, "Tilt", m21Pair().slider},
        {900015, 5, true, "Down", m22Pair().slider},
        {900010, 9, false, "Across", m11Pair().field},
        {900012, 10, false, "Pitch", m12Pair().field},
        {900014, 11, false, "Tilt", m21Pair().field},
        {900016, 12, false, "Down", m22Pair().field},
        {900007, 1, true, "Size", scalePair().slider},
        {900008, 8, false, "Size", scalePair().field},
        {900017, 6, false, "Transforms", standardTransformsPopUp()},
    };
    std::vector<CLVControlSet> sets;
    for (const FreeTransformSetRow &row : rows)
        sets.push_back(labelledControlSet(kFreeTransformPanelPaletteTag, row.tag, row.slot, row.included, row.label,
                                          {row.control}, content));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 7);
    setDividerSlot(Divider::Shorten, 9);
    // Reads the Rollup slot back, so the dividers have to be set first; the current divider slot
    // starts at 7.
    setCurrentDividerSlot(dividerSlot(Divider::Rollup));
}

void CLVMiniFreeTransform::layOutControls(QWidget *content)
{
    // The sets and default dividers must exist before the stored arrangement is loaded, as the
    // loading works on them.
    initControlSetArray(content);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kFreeTransformPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout;
    auto *buttons = new QGridLayout;
    buttons->addWidget(addButton(), 0, 0);
    buttons->addWidget(removeButton(), 0, 1);
    buttons->addWidget(onOffFreeTransformButton(), 0, 2);
    buttons->addWidget(clearButton(), 1, 0);
    buttons->addWidget(applyButton(), 1, 1);
    buttons->addWidget(rescaleSlidersButton(), 1, 2);
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid_);
    column->addLayout(buttons);
    repositionControlSet();
    installControlSetDragging(kFreeTransformPanelPaletteTag, content);
}

void CLVMiniFreeTransform::repositionControlSet()
{
    // grid_ stays null until layOutControls has made it, so a call before then does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
