/*
 * Lays out the full palette's controls as rows of control sets and keeps the fine scale of the two
 * forms in step. While the window is built, layOutControls makes the sets with their default
 * slots, loads the stored arrangement over them and only then fills the grid. syncPanel settles
 * which form's fine scale counts before it runs the inherited sync.
 */
#include "ui/palettes/arrows/CLVArrowMini.h"

#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velloran {

CLVArrowMini &CLVArrowMini::sharedPanelController()
{
    return sharedPanel<CLVArrowMini>();
}

CLVPanel &CLVArrowMini::otherController()
{
    return CLVArrowPanel::sharedPanelController();
}

void CLVArrowMini::syncPanel()
{
    // Both forms show lengths alike. A change made to this form's fine scale since the last sync
    // (the Fine Scale palette edits the palette in front) goes to the full form as well, rather
    // than being replaced by the full form's.
    CLVArrowPanel &full = CLVArrowPanel::sharedPanelController();
    if (&full != this) {
        // If both forms had scale A at the last sync and this one now has B, B goes to the full
        // form. If only the full form changed, this form still has A and takes the new scale. When
        // both changed, this form's wins; on the first sync nothing is recorded yet, so the full
        // form's is taken.
        if (sharedFineScale_ && !(fineScale() == *sharedFineScale_)) {
            full.setFineScale(fineScale());
            // The full form's window may not be built yet, and then there is no view to refresh.
            if (full.windowHasLoaded())
                full.invalidateFineScaleView();
        } else {
            setFineScale(full.fineScale());
        }
        // Recorded when both forms agree again, so that the next sync can tell whether this form
        // has changed since.
        sharedFineScale_ = fineScale();
    }
    CLVArrowPanel::syncPanel();
}

void CLVArrowMini::initControlSetArray(QWidget *content)
{
    // Offset, Size, Angle and Width each occur twice, once for the slider and once for the text
    // field, so a set is told apart by its tag and not by its label.
    struct ArrowSetRow {
        std::int64_t tag;
        const char *label;
        std::vector<QWidget *> controls;
        bool included;
    };
    // In slot order.
    const ArrowSetRow rows[] = {
        {400001, "Start", {arrowAtStartCheckbox()}, true},
        {400002, "End", {arrowAtEndCheckbox()}, true},
        {400003, "Offset", {arrowOffsetSlider()}, true},
        {400004, "Arrow", {arrowFormPopUp()}, true},
        {400005, "Size", {arrowSizeSlider()}, true},
        {400006, "Angle", {arrowAngleSlider()}, true},
        {400007, "Use Curve Colors", {arrowStyleFromCurveCheckbox()}, false},
        {400008, "Fill", {arrowFillCheckbox(), arrowFillColorWell()}, false},
        {400009, "Outline", {arrowOutlineCheckbox(), arrowOutlineColorWell()}, false},
        {400010, "Width", {arrowStrokeWidthSlider()}, false},
        {400011, "Join", {arrowJoinPopUp()}, false},
        {400012, "Each Segment", {arrowForEachSegmentCheckbox()}, false},
        {400013, "Offset", {arrowOffsetTextField()}, false},
        {400014, "Size", {arrowSizeTextField()}, false},
        {400015, "Angle", {arrowAngleTextField()}, false},
        {400016, "Width", {arrowStrokeWidthTextField()}, false},
    };
    std::vector<CLVControlSet> sets;
    std::int64_t slot = 0;
    // The slot is the row's place in the list: Start gets 0, the Offset slider 2 and the Width
    // field 15. A row inserted in the middle would shift the default slots of those after it.
    for (const ArrowSetRow &row : rows)
        sets.push_back(labelledControlSet(kArrowsPanelPaletteTag, row.tag, slot++, row.included, row.label,
                                          row.controls, content));
    setControlSets(std::move(sets));
    setDividerSlot(Divider::Furl, 2);
    setDividerSlot(Divider::Rollup, 3);
    setDividerSlot(Divider::Shorten, 4);
    setCurrentDividerSlot(3);
}

void CLVArrowMini::layOutControls(QWidget *content)
{
    // Every control of the full form is made on the content; only the control sets' ones show.
    for (QWidget *control : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        control->hide();
    // Each row's label names the check box beside it.
    for (QCheckBox *box : {arrowAtStartCheckbox(), arrowAtEndCheckbox(), arrowStyleFromCurveCheckbox(),
                           arrowFillCheckbox(), arrowOutlineCheckbox(), arrowForEachSegmentCheckbox()})
        box->setText(QString());
    // The sets and divider slots must exist with their defaults before the stored arrangement is
    // loaded over them.
    initControlSetArray(content);
    const StoredControlSetArrangement stored = storedControlSetArrangement();
    loadControlSetArrayWithDictionaries(controlSets(), stored.controlSetDicts);
    loadDividerSlotsWithArray(*this, kArrowsPanelPaletteTag, stored.panelSlotDicts);
    grid_ = new QGridLayout;
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid_);
    // Made after the loop that hides the content's children, so the option buttons stay visible.
    column->addWidget(makeOptionButtons(content));
    repositionControlSet();
    installControlSetDragging(kArrowsPanelPaletteTag, content);
}

void CLVArrowMini::repositionControlSet()
{
    // Before layOutControls has made the grid there is nothing to fill; it calls this method
    // itself once the grid exists.
    if (grid_)
        layOutControlSetRows(*grid_, controlSets());
}

} // namespace velloran
