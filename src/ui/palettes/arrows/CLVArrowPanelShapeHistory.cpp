// The arrows palette's working outline and the history of outlines loaded into it, and the sync
// and wiring of the shape pages' own controls.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/PanelSync.h"
#include "ui/palettes/arrows/ArrowShapeHistory.h"
#include "ui/palettes/arrows/ArrowShapeOutlines.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace velloran {

namespace {

// The repeat slider's reach: intervals in points, counts as they are.
constexpr double kRepeatIntervalSliderMinimum = 1;
constexpr double kRepeatIntervalSliderMaximum = 200;
constexpr double kRepeatCountSliderMinimum = 1;
constexpr double kRepeatCountSliderMaximum = 50;

// The history accessors return a reference, so the empty answer needs a list that outlives the
// call. The static is built on first use and shared by later calls.
const std::vector<CLVArrowShape> &noHistory()
{
    static const std::vector<CLVArrowShape> none;
    return none;
}

} // namespace

// Makes the given path the working outline, or clears it when the path is empty. An outline that
// fails the usability test still becomes the working outline; it is just not recorded. Callers
// that show an outline taken from the history pass false, so that stepping does not record it
// anew.
void CLVArrowPanel::setCustomPath(std::optional<BezierPath> path, bool recordHistory)
{
    // Only a sound outline is kept: the history file is read back at every start.
    if (recordHistory && path && arrowShapeOutlineIsUsable(*path)) {
        // A recording before the working page was first shown must not write the file over
        // the outlines of earlier runs.
        readCustomShapeHistoryOnce();
        (void)shapeHistory_->record(*path, [this](const BezierPath &outline) { return namedShapeNameMatching(outline); });
    }
    // This comes last for two reasons: the recording above still reads the path, and the first
    // read of the history may itself fill customPath_. The path given by the caller has to win
    // over the one read.
    customPath_ = std::move(path);
}

const std::vector<CLVArrowShape> &CLVArrowPanel::historyCustomShapes() const
{
    return shapeHistory_ ? shapeHistory_->entries() : noHistory();
}

// Without a history object the index is -1, which matches the empty list from historyCustomShapes.
// Neither accessor starts a read.
int CLVArrowPanel::historyShapeIndex() const
{
    return shapeHistory_ ? shapeHistory_->index() : -1;
}

// Creates the history object on the first call and reads it unless it has been read already, so
// both a sync and a recording can call this without asking first.
void CLVArrowPanel::readCustomShapeHistoryOnce()
{
    if (!shapeHistory_)
        shapeHistory_ = std::make_unique<ArrowShapeHistory>();
    // Without this return, each sync of the working page would put the newest recorded outline
    // back over the one being worked on.
    if (shapeHistory_->hasBeenRead())
        return;
    // A read that yields nothing leaves the working outline as it was.
    if (std::optional<BezierPath> newest = shapeHistory_->read())
        customPath_ = std::move(newest);
}

void CLVArrowPanel::shapeHistoryStepperAction(int stepperValue)
{
    if (!shapeHistory_)
        return;
    // A step that yields no outline changes neither the working outline nor the controls.
    if (std::optional<BezierPath> outline = shapeHistory_->step(stepperValue)) {
        setCustomPath(std::move(outline), false);
        if (shapePages_)
            shapePages_->page(kArrowShapePageWorking)->update();
        // The stepper shows the index again, so that the next step compares with it.
        requestSync();
    }
}

// Serves as the naming callback while an outline is recorded. An outline that matches no named
// arrow ends as a null entry and gives an empty name.
QString CLVArrowPanel::namedShapeNameMatching(const BezierPath &outline) const
{
    NamedArrows &set = localNamedCustomArrows();
    // The set has to be loaded before the match, or a stored name could be missed.
    set.ensureRead();
    const NamedArrowEntry *entry = set.entryAt(set.matchIndexOfShapePath(outline));
    return entry ? entry->name : QString();
}

// Syncs only when the history reports that it cleared something. The working outline in
// customPath_ stays.
void CLVArrowPanel::clearArrowShapeHistory()
{
    if (shapeHistory_ && shapeHistory_->clear())
        requestSync();
}

// --- the shape pages' controls --------------------------------------------------------------------------

void CLVArrowPanel::connectShapePageControls()
{
    // The compact form has no shape pages.
    if (!shapePages_)
        return;
    QCheckBox *start = shapePages_->customCheckbox(kArrowShapePageStart);
    QCheckBox *along = shapePages_->customCheckbox(kArrowShapePageAlong);
    QCheckBox *end = shapePages_->customCheckbox(kArrowShapePageEnd);
    // QCheckBox::clicked comes from the user and not from setChecked, so showing a state during a
    // sync does not run these actions.
    connect(start, &QCheckBox::clicked, this, [this](bool on) { customStartCustomAction(on); });
    connect(along, &QCheckBox::clicked, this, [this](bool on) { customAlongOnAction(on); });
    connect(end, &QCheckBox::clicked, this, [this](bool on) { customEndCustomAction(on); });
    connect(shapePages_->endSwitchCheckbox(kArrowShapePageStart), &QCheckBox::clicked, this,
            [this](bool on) { customStartOnAction(on); });
    connect(shapePages_->endSwitchCheckbox(kArrowShapePageEnd), &QCheckBox::clicked, this,
            [this](bool on) { customEndOnAction(on); });
    shapePages_->repeatAlongSlider()->setMoveHandler([this](double value) { repeatAlongAction(value); });
    QLineEdit *repeat = shapePages_->repeatAlongTextField();
    // QLineEdit emits editingFinished on loss of focus as well as on Return, so takeLineEditEdit
    // decides whether there is an edit to apply.
    connect(repeat, &QLineEdit::editingFinished, this, [this, repeat] {
        if (takeLineEditEdit(repeat))
            repeatAlongAction(doubleValueOfLineEdit(repeat));
    });
    // Unlike clicked, valueChanged is also emitted for setValue calls in code. That is why
    // syncShapePages blocks the stepper's signals.
    connect(shapePages_->historyStepper(), &QSpinBox::valueChanged, this,
            [this](int value) { shapeHistoryStepperAction(value); });
    connect(&shapePages_->tabView(), &QTabWidget::currentChanged, this, [this](int) { requestSync(); });
}

void CLVArrowPanel::syncShapePages(const CLVArrow &target)
{
    if (!shapePages_)
        return;
    // Generic because the along shape has a different type from the two end shapes. A missing
    // shape shows as unchecked.
    const auto showOn = [this](int page, const auto &shape) {
        showCheckedState(shapePages_->customCheckbox(page), shape && shape->onArrowShape());
    };
    showOn(kArrowShapePageStart, target.startArrowShape());
    showOn(kArrowShapePageAlong, target.alongArrowShape());
    showOn(kArrowShapePageEnd, target.endArrowShape());
    showCheckedState(shapePages_->endSwitchCheckbox(kArrowShapePageStart), target.arrowAtFrontEnd());
    showCheckedState(shapePages_->endSwitchCheckbox(kArrowShapePageEnd), target.arrowAtBackEnd());

    const std::optional<CLVAlongArrowShape> &along = target.alongArrowShape();
    CLVDoubleSlider *slider = shapePages_->repeatAlongSlider();
    QLineEdit *field = shapePages_->repeatAlongTextField();
    slider->setEnabled(along.has_value());
    field->setEnabled(along.has_value());
    // The slider serves two scales, so its range is set before its value. With the count method a
    // count of 12 sits on 1 to 50 unscaled; otherwise the interval and both its ends are converted
    // to target units. Without an along shape the disabled controls keep their last contents.
    if (along && along->alongSpecMethod() == kAlongSpecCount) {
        slider->setDoubleRange(kRepeatCountSliderMinimum, kRepeatCountSliderMaximum);
        slider->setDoubleValue(along->countAlongArrowShape());
        showFieldText(field, QString::number(along->countAlongArrowShape()));
    } else if (along) {
        slider->setDoubleRange(scaleToTargetUnits(kRepeatIntervalSliderMinimum),
                               scaleToTargetUnits(kRepeatIntervalSliderMaximum));
        slider->setDoubleValue(scaleToTargetUnits(along->repeatAlongArrowShape()));
        showFieldText(field, formattedNumberString(panelTargetFormatter(),
                                                   scaleToTargetUnits(along->repeatAlongArrowShape())));
    }

    // The history is read only once the working page is shown. This must precede the stepper
    // lines, which use the entries and the index it loads.
    if (selectedShapeViewTab() == kArrowShapePageWorking)
        readCustomShapeHistoryOnce();
    QSpinBox *stepper = shapePages_->historyStepper();
    const QSignalBlocker blocker(stepper);
    stepper->setEnabled(!historyCustomShapes().empty());
    stepper->setValue(historyShapeIndex());
    shapePages_->page(selectedShapeViewTab())->update();
}

} // namespace velloran
