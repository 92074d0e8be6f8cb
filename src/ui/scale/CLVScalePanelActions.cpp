// The edits of the Scale palette's controls: each changes a copy of the target scale and hands
// it to applyScale with the name of its undo step.
#include "ui/scale/CLVScalePanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <cmath>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// Typed ratio numbers outside this range are taken as 1.
constexpr double kScaleTypedMinimum = 1e-12;
constexpr double kScaleTypedMaximum = 1e12;
// A unit conversion smaller than this counts as 1.
constexpr double kScaleTypedMinimumConversion = 1e-5;
// The title's first number must exceed this, and a new factor differ by more than the change.
constexpr double kScaleTitleMinimumFirst = 1e-10;
constexpr double kScaleTitleMinimumChange = 1e-6;
// Archive precisions of this many digits or fewer lose detail; above the maximum nothing changes.
constexpr int kScaleLowAccuracyPrecision = 7;
// Higher choices are not applied; archivePrecisionPopUpAction syncs the pop-up back to the stored
// value.
constexpr int kScaleMaximumChosenPrecision = 12;
// Set by either ratio unit pop-up and tested by syncScaleName through the mask below. While it is
// set, the chosen units are not replaced by the inch and foot reading.
constexpr int kScaleFromUnitFlag = 1;
constexpr std::uint32_t kScaleUserUnitFlags = 3;
// Stands for no unit when a chosen index is compared with a from or to unit that is not set.
constexpr int kScaleNoUnitIndex = 16;

// Reads a ratio field and also corrects it: an unusable number is replaced by 1 in the field, so
// what is shown matches what is calculated. The isfinite test is needed for NaN, for which both
// comparisons are false.
double scaleTypedValue(QLineEdit *field)
{
    const double value = doubleValueOfLineEdit(field);
    if (value > kScaleTypedMaximum || value < kScaleTypedMinimum || !std::isfinite(value)) {
        field->setText(QStringLiteral("1"));
        return 1;
    }
    return value;
}

// The first two runs of digits and points of the title, when the first is followed by a run of
// separators (colon, comma, space, tab, line feed) that leads to the second.
std::optional<std::pair<double, double>> scaleTitleNumbers(const QString &title)
{
    // Working on UTF-8 bytes is enough here, as the characters looked for are ASCII and no byte of
    // a longer character equals one of them. Text before the first number is skipped.
    const QByteArray bytes = title.toUtf8();
    const auto isNumberByte = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    const auto isSeparator = [](char c) { return c == ':' || c == ',' || c == ' ' || c == '\t' || c == '\n'; };
    qsizetype at = 0;
    while (at < bytes.size() && !isNumberByte(bytes[at]))
        ++at;
    const qsizetype firstStart = at;
    while (at < bytes.size() && isNumberByte(bytes[at]))
        ++at;
    // Fails when there is no number, when the text ends after it, or when something other than a
    // separator follows. So "1.0 : 48" goes on to give 1 and 48, while "1/4" gives nothing.
    if (at == firstStart || at >= bytes.size() || !isSeparator(bytes[at]))
        return std::nullopt;
    const QByteArray first = bytes.mid(firstStart, at - firstStart);
    while (at < bytes.size() && isSeparator(bytes[at]))
        ++at;
    const qsizetype secondStart = at;
    while (at < bytes.size() && isNumberByte(bytes[at]))
        ++at;
    if (at == secondStart)
        return std::nullopt;
    // A run such as "1.2.3" reads as far as it is a number, as the scanner it stands for did.
    const auto leadingNumber = [](const QByteArray &run) {
        // Stops at the second point, so "1.2.3" gives 1.2. A lone point gives 0, which the caller
        // turns down as a first number.
        qsizetype end = 0;
        bool point = false;
        while (end < run.size() && (run[end] != '.' || !point)) {
            point = point || run[end] == '.';
            ++end;
        }
        return run.left(end).toDouble();
    };
    return std::pair{leadingNumber(first), leadingNumber(bytes.mid(secondStart, at - secondStart))};
}

} // namespace

bool CLVScalePanel::typedActionAllowed() const
{
    // Edits are refused while the palette is hidden and while a sync is filling the controls.
    return isPanelVisible() && !holdoffSync();
}

void CLVScalePanel::applyTypedFactor(CLVScale scale, double factor)
{
    // The stored form does not read such a factor back: the drawing would reopen at another scale.
    if (!std::isfinite(factor) || factor < kMinimumScaleScale || factor > kMaximumScaleScale) {
        beep();
        // The fields still show the refused entry, so a sync is needed to bring back the scale in
        // force.
        requestSync();
        return;
    }
    scale.setScaleScale(factor);
    // A new factor ends the effect of an earlier unit choice. The bits are cleared before
    // applyScale so that a sync it leads to may use the inch and foot reading again.
    scalePanelFlags_ &= ~kScaleUserUnitFlags;
    applyScale(scale, QStringLiteral("Change Scale-After"));
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // Both the document and its controller can be missing, for instance when the default scale is
    // being edited; the view menu is then left alone.
    if (DocumentControllerHost *controller = document ? document->graphicController() : nullptr)
        controller->refreshViewMenuAction();
}

void CLVScalePanel::scalePopUpAction(const QString &title)
{
    // These two names stand for no fixed factor, so they open the design sheet and return with the
    // target scale and the unit flags untouched.
    if (title == CLVScale::nameForUnnamedScale() || title == CLVScale::nameForWorksheetScale()) {
        runScaleOther(); // the sheet's Apply makes the change
        return;
    }
    CLVScale scale = targetScale();
    scalePanelFlags_ &= ~kScaleUserUnitFlags;
    scale.setScaleScale(CLVScale::scaleFromName(title));
    applyScale(scale, QStringLiteral("Change Scale"));
}

void CLVScalePanel::unitsPopUpAction()
{
    CLVScale scale = targetScale();
    // Only the display units change and the factor stays. The ratio may still look different
    // afterwards, because from and to units that are not set are derived from the display units.
    scale.setUnits(CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromString(unitsPopup_->currentText(), true)));
    applyScale(scale, QStringLiteral("Change Units"));
}

void CLVScalePanel::chooseUnitsTitle(const QString &title)
{
    // The title comes from the caller and no control is read, so this also works before the
    // palette's window has been made.
    CLVScale scale = targetScale();
    scale.setUnits(CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromString(title, true)));
    applyScale(scale, QStringLiteral("Change Units"));
}

void CLVScalePanel::unitsFromOrToPopUpAction(bool from)
{
    CLVScale scale = targetScale();
    QComboBox *popup = from ? fromUnitsPopup_ : toUnitsPopup_;
    const int chosen = CLVUnits::unitsIndexFromAbreviation(popup->currentText(), true);
    const std::optional<CLVUnits> &current = from ? scale.unitsFrom() : scale.unitsTo();
    // Picking the unit that is already stored makes no undo step. A scale without a stored unit
    // compares as the no-unit index.
    if (chosen == (current ? current->units() : kScaleNoUnitIndex))
        return;
    // A unit equal to the display units is stored as none. On the to side it then follows the
    // display units: with feet displayed, choosing feet clears the to unit, and a later change to
    // yards shows yards.
    const std::optional<CLVUnits> units =
        chosen == scale.units().units() ? std::nullopt : std::optional(CLVUnits::unitsFromIndex(chosen));
    if (from)
        scale.setUnitsFrom(units);
    else
        scale.setUnitsTo(units);
    scalePanelFlags_ |= kScaleFromUnitFlag;
    applyScale(scale, QStringLiteral("Change Units"));
}

void CLVScalePanel::originAction(bool horizontal)
{
    if (!isPanelVisible())
        return;
    CLVScale scale = targetScale();
    // The inverse of the conversion syncPanel uses to show the origin. Only the edited coordinate
    // is replaced; the other keeps its stored value and is not read back from its rounded text.
    const double value = scaleFromTargetUnits(doubleValueOfLineEdit(horizontal ? originXField_ : originYField_));
    Point origin = scale.origin();
    (horizontal ? origin.x : origin.y) = value;
    scale.setOrigin(origin);
    applyScale(scale, horizontal ? QStringLiteral("Change X origin") : QStringLiteral("Change Y origin"));
}

void CLVScalePanel::ratioFieldsAction(bool fromField)
{
    if (!typedActionAllowed())
        return;
    CLVScale scale = targetScale();
    const double formerFromValue = scale.userFromValue();
    // The units are read from the pop-ups and not from the scale, because the typed numbers refer
    // to the units the user sees, which may be derived ones.
    const CLVUnits fromUnits =
        CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromAbreviation(fromUnitsPopup_->currentText(), true));
    const CLVUnits toUnits =
        CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromAbreviation(toUnitsPopup_->currentText(), true));
    if (fromField)
        scale.setUserFromValue(doubleValueOfLineEdit(fromField_));
    const double from = scaleTypedValue(fromField_);
    const double to = scaleTypedValue(toField_);
    double conversion = toUnits.convertDoubleFromUnits(from, fromUnits);
    if (conversion < kScaleTypedMinimumConversion)
        conversion = 1;
    // For 1 inch = 4 feet, the inch converts to 1/12 foot and 4 divided by 1/12 gives a factor of
    // 48.
    const double factor = to / conversion;
    // editingFinished comes again when the field loses focus after Return: an unchanged ratio
    // is no new step.
    if (std::abs(factor - scale.scaleScale()) <= kScaleTitleMinimumChange * std::abs(scale.scaleScale())
        && scale.userFromValue() == formerFromValue)
        return;
    applyTypedFactor(scale, factor);
}

void CLVScalePanel::scalePanelTargetAction()
{
    const QString text = titleField_->text();
    // Text that the last sync wrote is not an edit. Without this test, leaving the field could
    // apply a factor rounded by the title's formatting.
    if (text == loadedTitle_ || text.isEmpty())
        return;
    const std::optional<std::pair<double, double>> numbers = scaleTitleNumbers(text);
    // A title that does not read as two numbers is ignored: the scale stays, no step is made and
    // the text is left in the field.
    if (!numbers)
        return;
    const auto [first, second] = *numbers;
    CLVScale scale = targetScale();
    // The factor is the second number over the first: "1 : 48" gives 48 and "2 : 1" gives 0.5. The
    // limit on the first number keeps the division away from zero.
    if (first > kScaleTitleMinimumFirst && std::abs(scale.scaleScale() - second / first) > kScaleTitleMinimumChange)
        applyTypedFactor(scale, second / first);
}

void CLVScalePanel::axisBoxAction(bool horizontal)
{
    if (!isPanelVisible())
        return;
    CLVScale scale = targetScale();
    if (horizontal) {
        // The box already has its new state when clicked arrives, so it is read and not inverted.
        scale.setPlusToRight(plusToRightBox_->isChecked());
        applyScale(scale, QStringLiteral("Change plus to right"));
    } else {
        scale.setPlusDown(plusDownBox_->isChecked());
        applyScale(scale, QStringLiteral("Change plus down"));
    }
}

void CLVScalePanel::archivePrecisionPopUpAction()
{
    const int digits =
        dimensionPrecisionInt(dimensionPrecisionFromString(precisionPopup_->currentText()), kDimensionDecimalForm);
    // The warning only informs, and its answer is not used: choosing 6 digits warns and is then
    // applied like any other choice.
    if (digits <= kScaleLowAccuracyPrecision) {
        AlertQuestion warning;
        warning.style = AlertQuestion::Style::Critical;
        warning.message = clvLocalizedString(QStringLiteral("Low Accuracy Warning"));
        warning.informativeText = clvLocalizedString(
            QStringLiteral("This is a low precision (accuracy) for drawing files. 12 digits of precision is "
                           "recommended. Drawing details may shift small amounts when the drawing is saved and "
                           "reopened."));
        warning.buttons = {clvLocalizedString(QStringLiteral("OK"))};
        askQuestionThrough(panelServices().questions, window(), warning);
    }
    if (digits > kScaleMaximumChosenPrecision) {
        // Nothing is stored, so the pop-up needs a sync to return from the refused choice to the
        // precision in force.
        requestSync();
        return;
    }
    CLVScale scale = targetScale();
    scale.setArchivePrecision(std::uint32_t(digits));
    applyScale(scale, QStringLiteral("Change Scale"));
}

// --- layers ------------------------------------------------------------------------------------------

void CLVScalePanel::toggleIndependentLayerScales(const std::shared_ptr<CLVDocument> &document)
{
    // The step registers the same toggle as its own inverse, so running it from the undo manager
    // flips the setting back and registers the next one in turn.
    document->setIndependentLayerScales(!document->independentLayerScales());
    // The undo step holds weak references: a strong one to the document, kept by the document's
    // own undo manager, could keep it alive, and the panel may be gone when the step runs. If
    // either has ended, the step does nothing.
    std::weak_ptr<CLVDocument> weak = document;
    QPointer<CLVScalePanel> self = this;
    document->undoManager().registerUndo(document.get(), [self, weak] {
        const std::shared_ptr<CLVDocument> undone = weak.lock();
        if (self && undone)
            self->toggleIndependentLayerScales(undone);
    });
    requestSync();
}

void CLVScalePanel::independantLayersAction()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document)
        return;
    toggleIndependentLayerScales(document);
    // The setting is tested after the toggle, so this branch runs when independent scales have
    // just been switched off. Every layer then takes the active layer's scale.
    if (!document->independentLayerScales()) {
        if (CLVLayer *active = document->activeLayer()) {
            // Copied before the loop, because the active layer is among the layers the loop sets.
            const CLVScale shared = active->clvScale();
            for (const auto &layer : document->layers()) {
                const CLVScale own = layer->clvScale();
                layer->setCLVScale(shared, own, false);
            }
        }
    }
    // The name is given last, once the toggle and the layer changes have been made.
    document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change independent layers")));
}

void CLVScalePanel::swapTargetLayerName(const std::shared_ptr<CLVDocument> &document, const QString &name,
                                        const QString &oldName)
{
    document->setScalePanelInspectingLayerName(name);
    std::weak_ptr<CLVDocument> weak = document;
    QPointer<CLVScalePanel> self = this;
    // The inverse is the same call with the two names exchanged. Names are kept instead of layer
    // pointers, so the step can outlive the layer; targetLayer falls back to the active layer when
    // the name finds none.
    document->undoManager().registerUndo(document.get(), [self, weak, name, oldName] {
        const std::shared_ptr<CLVDocument> undone = weak.lock();
        if (self && undone)
            self->swapTargetLayerName(undone, oldName, name);
    });
    requestSync();
}

void CLVScalePanel::targetLayerAction(const QString &layerName)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // The placeholder entry is not a layer and must not be stored as a name.
    if (!document || layerName == clvLocalizedString(QStringLiteral("Not Applicable")))
        return;
    swapTargetLayerName(document, layerName, document->scalePanelInspectingLayerName());
    document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change scale layer")));
}

} // namespace velloran
