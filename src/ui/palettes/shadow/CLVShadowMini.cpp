/*
 * Turns the controls that the base panel has already made into thirty separate control sets and
 * lays them out in one grid. The built-in order, inclusion and dividers are set first, then a
 * stored arrangement is loaded over them, and the grid is filled from the result. Values, actions
 * and synchronisation stay in the base class, so this code deals with placement alone.
 */
#include "ui/palettes/shadow/CLVShadowMini.h"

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

CLVShadowMini &CLVShadowMini::sharedPanelController()
{
    return sharedPanel<CLVShadowMini>();
}

// Needs the controls to exist, since each row takes a control's pointer. A value with a slider and
// a text field gives two independent sets: the drop has its slider in slot 3 and its field in slot
// 11.
void CLVShadowMini::initControlSetArray(QWidget *window)
{
    struct ShadowSetRow {
        // Not the row's index: Method stands second with slot 2, Named third with slot 1.
        std::int64_t slot;
        std::int64_t tag;
        const char *label;
        QWidget *control;
        // True for the first seven rows, slots 0 to 6.
        bool included;
    };
    // In the palette's array order.
    const ShadowSetRow rows[] = {
        {0, 1000004, "Shadow", shadowOnCheckbox(), true},
        {2, 1000002, "Method", shadowMethodPopupButton(), true},
        {1, 1000003, "Named", namedShadowsPopupButton(), true},
        {3, 1000007, "Drop", shadowHeight().slider, true},
        {4, 1000009, "Angle", shadowAngle().slider, true},
        {5, 1000011, "Blur", shadowBlurRadius().slider, true},
        {6, 1000006, "Color", shadowColorColorWell(), true},
        {7, 1000001, "Target", shadowTargetPopupButton(), false},
        {8, 1000017, "Overlap", linewidthOverlap().slider, false},
        {9, 1000013, "Bloom", bloomPercent().slider, false},
        {10, 1000015, "Edge", edgePercent().slider, false},
        {11, 1000008, "Drop", shadowHeight().field, false},
        {12, 1000010, "Angle", shadowAngle().field, false},
        {13, 1000012, "Blur", shadowBlurRadius().field, false},
        {14, 1000016, "Edge", edgePercent().field, false},
        {15, 1000014, "Bloom", bloomPercent().field, false},
        {16, 1000018, "Overlap", linewidthOverlap().field, false},
        {17, 1000005, "Transform", shadowAffineCheckbox(), false},
        {18, 1000019, "m11", matrixCoefficient(0).slider, false},
        {19, 1000021, "m12", matrixCoefficient(1).slider, false},
        {20, 1000023, "m21", matrixCoefficient(2).slider, false},
        {21, 1000025, "m22", matrixCoefficient(3).slider, false},
        {22, 1000027, "Pivot Angle", pivotAngle().slider, false},
        {23, 1000029, "Pivot Radius", pivotRadiusPercent().slider, false},
        {24, 1000020, "m11", matrixCoefficient(0).field, false},
        {25, 1000022, "m12", matrixCoefficient(1).field, false},
        {26, 1000024, "m21", matrixCoefficient(2).field, false},
        {27, 1000026, "m22", matrixCoefficient(3).field, false},
        {28, 1000028, "Pivot Angle", pivotAngle().field, false},
        {29, 10000030, "Pivot Radius", pivotRadiusPercent().field, false},
    };
    std::vector<CLVControlSet> sets;
    for (const ShadowSetRow &row : rows)
        sets.push_back(labelledControlSet(kShadowPanelPaletteTag, row.tag, row.slot, row.included, row.label, {row.control}, window));
    setControlSets(std::move(sets));
    // These are defaults; layOutControls loads the stored divider slots after them.
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 3);
    setDividerSlot(Divider::Shorten, 6);
    setCurrentDividerSlot(3);
}

// The order matters: the stored arrangement is applied to sets that must already exist, and the
// grid must exist before repositionControlSet, which does nothing without one.
void CLVShadowMini::layOutControls(QWidget *window)
{
    initControlSetArray(window);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kShadowPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout(window);
    repositionControlSet();
    installControlSetDragging(kShadowPanelPaletteTag, window);
}

void CLVShadowMini::repositionControlSet()
{
    // grid_ is null until layOutControls has run, so an earlier call is harmless.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
