/*
 * Arranges the controls that the full form creates as control sets in one grid, in an order that a
 * stored arrangement can change. layOutControls() replaces the full form's layout step: it builds
 * the sets with their default places, loads the stored arrangement over them, then fills the grid
 * and turns on dragging. The two forms are separate shared panels, each naming the other as its
 * counterpart.
 */
#include "ui/palettes/paragraph/CLVParagraphMini.h"

#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace velloran {

// The base constructor has already chosen units from usesMetricSystem(); the body replaces that
// choice with the full form's scale.
CLVParagraphMini::CLVParagraphMini(CLVPanelServices services)
    : CLVParagraphPanel(std::move(services))
{
    // Both forms show the same units.
    setFineScale(CLVParagraphPanel::sharedPanelController().fineScale());
}

CLVParagraphMini &CLVParagraphMini::sharedPanelController()
{
    return sharedPanel<CLVParagraphMini>();
}

bool CLVParagraphMini::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVParagraphMini::otherController()
{
    return CLVParagraphPanel::sharedPanelController();
}

void CLVParagraphMini::initControlSetArray(QWidget *window)
{
    // A set's slot is independent of its position in the table: "First" is the third row with slot
    // 3, and "Body" the fourth with slot 2. A value's field and slider are separate sets with
    // their own tags, though they share a label.
    struct ParagraphSetRow {
        std::int64_t slot;
        std::int64_t tag;
        const char *label;
        QWidget *control;
        bool included;
    };
    // In the palette's array order.
    const ParagraphSetRow rows[] = {
        {0, 600001, "Alignment", textAlignmentPopUp(), true},
        {1, 600002, "Spacing", valuePair(Value::LineSpacing).field, true},
        {3, 600003, "First", valuePair(Value::FirstLineIndent).field, true},
        {2, 600004, "Body", valuePair(Value::HeadIndent).field, true},
        {4, 600005, "Right", valuePair(Value::TailIndent).field, true},
        {5, 600006, "Above", valuePair(Value::SpacingBefore).field, false},
        {6, 600007, "Below", valuePair(Value::SpacingAfter).field, true},
        {7, 600008, "Spacing", valuePair(Value::LineSpacing).slider, false},
        {8, 600009, "First", valuePair(Value::FirstLineIndent).slider, false},
        {9, 600010, "Body", valuePair(Value::HeadIndent).slider, false},
        {10, 600011, "Right", valuePair(Value::TailIndent).slider, false},
        {11, 600012, "Above", valuePair(Value::SpacingBefore).slider, false},
        {12, 600013, "Below", valuePair(Value::SpacingAfter).slider, false},
    };
    std::vector<CLVControlSet> sets;
    for (const ParagraphSetRow &row : rows)
        sets.push_back(labelledControlSet(kParagraphPanelPaletteTag, row.tag, row.slot, row.included, row.label,
                                          {row.control}, window));
    setControlSets(std::move(sets));
    // These are only starting places; loadDividerSlotsWithArray() runs after this method and can
    // move them. The current divider starts at the rollup's slot, 4.
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 4);
    setDividerSlot(Divider::Shorten, 6);
    setCurrentDividerSlot(4);
}

void CLVParagraphMini::layOutControls(QWidget *window)
{
    // The padding has no control set: the compact form leaves it out.
    paddingTextField()->hide();
    initControlSetArray(window);
    // The stored arrangement is applied to sets and dividers that already exist, so it has to
    // follow initControlSetArray(); the other way round, the defaults would overwrite it. The grid
    // is filled last and so shows the stored order from the start.
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kParagraphPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout(window);
    repositionControlSet();
    installControlSetDragging(kParagraphPanelPaletteTag, window);
}

void CLVParagraphMini::repositionControlSet()
{
    // There is no grid until layOutControls() makes one, so a call before the window is built does
    // nothing.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
