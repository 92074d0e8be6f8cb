/*
 * Lays the transfer controls out as one column of labelled control sets and leaves the state,
 * actions and target choice to the base class. The base builds the controls first, then calls
 * layOutControls, which hides the boxes this form lacks, builds the sets, applies the stored
 * arrangement and places the rows. No tab view is made here, so the base's tab code must cope with
 * having none.
 */
#include "ui/palettes/transfer/CLVTransferMini.h"

#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velloran {

CLVTransferMini &CLVTransferMini::sharedPanelController()
{
    return sharedPanel<CLVTransferMini>();
}

CLVPanel &CLVTransferMini::otherController()
{
    return CLVTransferPalette::sharedPanelController();
}

// The fine scale is copied from the full form before the base sync runs.
void CLVTransferMini::syncPanel()
{
    setFineScale(CLVTransferPalette::sharedPanelController().fineScale());
    CLVTransferPalette::syncPanel();
}

// Builds the sets in their default order and hands them to the panel. The rows wrap controls that
// makeControls has already created, so it must run after that.
void CLVTransferMini::initControlSetArray(QWidget *content)
{
    struct TransferSetRow {
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
    };
    // In slot order.
    const TransferSetRow rows[] = {
        {1100001, "Use Instructions", useInstructionsBox(), true},
        {1100003, "Reference", referencePopup(), true},
        {1100004, "Position", positionPopup(), true},
        {1100005, "Size", sizePopup(), true},
        {1100006, "Format", formatPopup(), true},
        {1100007, "Interaction", interactionPopup(), true},
        {1100002, "Graphic", scopeBox(TransferScope::Graphic), false},
        {1100008, "Color and Style", scopeBox(TransferScope::ColorAndStyle), false},
        {1100009, "Gradient", scopeBox(TransferScope::Gradient), false},
        {1100010, "Pattern", scopeBox(TransferScope::Pattern), false},
        {1100011, "Dashes", scopeBox(TransferScope::Dashes), false},
        {1100012, "Arrows", scopeBox(TransferScope::Arrows), false},
        {1100013, "Shadow", scopeBox(TransferScope::Shadow), false},
        {1100014, "Annotation", scopeBox(TransferScope::Annotation), false},
        {1100015, "Dimension", scopeBox(TransferScope::Dimension), false},
        {1100016, "Target", targetPopup(), false},
        {1100017, "Cross Over", scopeBox(TransferScope::CrossOver), false},
    };
    std::vector<CLVControlSet> sets;
    std::int64_t slot = 0;
    // Slots count from 0 in table order: "Use Instructions" gets 0, "Position" 2 and "Graphic" 6.
    // Moving a row therefore changes its default slot.
    for (const TransferSetRow &row : rows)
        sets.push_back(labelledControlSet(kTransferPanelPaletteTag, row.tag, slot++, row.included, row.label,
                                          {row.control}, content));
    setControlSets(std::move(sets));
    // Default divider places, counted in the same slots: 2 is "Position", 4 is "Format" and 7 is
    // "Color and Style". The panel starts at the roll-up divider.
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 7);
    setCurrentDividerSlot(dividerSlot(Divider::Rollup));
}

void CLVTransferMini::layOutControls(QWidget *content)
{
    // The compact form has no box for the parts of a style, the hatch or the brush, and names its
    // target in the pop-up only.
    for (const TransferScope missing : {TransferScope::FillColor, TransferScope::LineStyle, TransferScope::Hatch,
                                        TransferScope::Brush})
        scopeBox(missing)->hide();
    targetNameField()->hide();
    // Each row's label names its box.
    useInstructionsBox()->setText({});
    for (int scope = 0; scope < kTransferScopeCount; ++scope)
        scopeBox(TransferScope(scope))->setText({});
    initControlSetArray(content);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    // Stored places go over the defaults just set, so this has to follow initControlSetArray and
    // come before the rows are laid out.
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kTransferPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout;
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid_);
    column->addWidget(makeOptionButtons(content));
    repositionControlSet();
    installControlSetDragging(kTransferPanelPaletteTag, content);
}

void CLVTransferMini::repositionControlSet()
{
    // The grid is null until layOutControls has made it; a call before then does nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
