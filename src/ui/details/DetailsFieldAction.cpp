/*
 * Converts values between what a field shows and what the model keeps, and carries one field's
 * edit from entry to undo step. Lengths and positions convert through the layer and its scale,
 * ratios and angles through the document's display details. A typed entry is evaluated, compared
 * with the present value, registered for undo and applied, in that order. An undo step calls the
 * field's action again with the model's own value, which goes through the same comparison but
 * skips the evaluation.
 */
#include "ui/details/DetailsFieldAction.h"

#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The units typed lengths are read in: the active layer's scale's.
const CLVUnits *entryUnits(const CLVGDetailsDrawer &drawer, const CLVLayer &layer)
{
    // Without a document or an active layer the units come from the layer passed in, so the result
    // is never null. It points into that layer's scale and is meant for immediate use.
    const CLVDocument *document = drawer.document();
    const CLVLayer *active = document ? editContextOf(document)->activeLayer() : nullptr;
    return &(active ? active : &layer)->clvScale().units();
}

CLVDisplayDetails *displayDetailsOf(const CLVGDetailsDrawer &drawer)
{
    // Null without a document; the ratio and angle conversions then pass the value through
    // unformatted.
    return drawer.document() ? &editContextOf(drawer.document())->displayDetails() : nullptr;
}

// Text with no digit at all says no number: the evaluator would read it as 0, which would
// shrink or move the graphic for a slip of the keyboard.
bool entryHasNoNumber(const NumericEntry &entry)
{
    // The text comes from the control if there is one, else from an entry that is itself a string.
    // An entry holding a number, or a control that gives no text, has no text to judge and passes.
    // "abc" and an empty text count as having no number; "2+3" does not.
    const auto *control = std::get_if<const NumericEntryControl *>(&entry);
    const std::optional<QString> text = control && *control ? (*control)->entryText() : std::nullopt;
    const QString *typed = text ? &*text : std::get_if<QString>(&entry);
    return typed && std::none_of(typed->begin(), typed->end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

namespace {

// Lengths and positions are evaluated with the given units, then turned into native points; a
// position takes one more step, from the scale's origin to the canvas. Ratios and plain numbers
// are evaluated with null units, since no length unit applies to them.
double modelValueInUnits(const CLVGDetailsDrawer &drawer, const NumericEntry &entry, DetailsFieldKind kind,
                         const CLVLayer &layer, const CLVUnits *units)
{
    switch (kind) {
    case DetailsFieldKind::Length:
        return layer.nativeLengthFromDocLength(evaluateNumericInput(entry, units));
    case DetailsFieldKind::XPosition:
        return layer.xScreenPositionFromXNativePosition(layer.nativeLengthFromDocLength(evaluateNumericInput(entry, units)));
    case DetailsFieldKind::YPosition:
        return layer.yScreenPositionFromYNativePosition(layer.nativeLengthFromDocLength(evaluateNumericInput(entry, units)));
    case DetailsFieldKind::Ratio: {
        const double value = evaluateNumericInput(entry, nullptr);
        const CLVDisplayDetails *details = displayDetailsOf(drawer);
        return details ? details->percentFormat().ratioWithNumber(value) : value;
    }
    case DetailsFieldKind::Angle: {
        const double value = evaluateAngleInput(entry);
        const CLVDisplayDetails *details = displayDetailsOf(drawer);
        return details ? details->angleFormat().angleWithValue(value, layer.clvScale().plusDown()) : value;
    }
    case DetailsFieldKind::Number:
        break;
    }
    return evaluateNumericInput(entry, nullptr);
}

} // namespace

double detailsModelValue(const CLVGDetailsDrawer &drawer, const NumericEntry &entry, DetailsFieldKind kind,
                         const CLVLayer &layer)
{
    return modelValueInUnits(drawer, entry, kind, layer, entryUnits(drawer, layer));
}

// The reverse of detailsModelValue. Only the length kinds go on to convertDetailsValue, which
// calls back here for the others alone, so the two never recurse without end.
double detailsFieldValue(const CLVGDetailsDrawer &drawer, double modelValue, DetailsFieldKind kind, const CLVLayer &layer)
{
    switch (kind) {
    case DetailsFieldKind::Length:
    case DetailsFieldKind::XPosition:
    case DetailsFieldKind::YPosition:
        return convertDetailsValue(drawer, modelValue, kind, layer, DetailsValueForm::Stored, DetailsValueForm::Displayed);
    case DetailsFieldKind::Ratio: {
        const CLVDisplayDetails *details = displayDetailsOf(drawer);
        return details ? details->percentFormat().valueWithRatio(modelValue) : modelValue;
    }
    case DetailsFieldKind::Angle: {
        const CLVDisplayDetails *details = displayDetailsOf(drawer);
        return details ? details->angleFormat().valueWithAngle(modelValue, layer.clvScale().plusDown()) : modelValue;
    }
    case DetailsFieldKind::Number:
        break;
    }
    return modelValue;
}

double convertDetailsValue(const CLVGDetailsDrawer &drawer, double value, DetailsFieldKind kind, const CLVLayer &layer,
                           DetailsValueForm from, DetailsValueForm to)
{
    // Returned untouched, so that no rounding creeps in from a conversion there and back.
    if (from == to)
        return value;
    const bool positional = kind == DetailsFieldKind::XPosition || kind == DetailsFieldKind::YPosition;
    const bool lengthLike = positional || kind == DetailsFieldKind::Length;
    if (!lengthLike) {
        // Ratios, angles and numbers: the native form is the stored one.
        if (from == DetailsValueForm::Displayed)
            return detailsModelValue(drawer, value, kind, layer);
        return to == DetailsValueForm::Displayed ? detailsFieldValue(drawer, value, kind, layer) : value;
    }
    const bool across = kind == DetailsFieldKind::XPosition;
    // Through the native form: a length's native and stored forms are both points.
    double native = value;
    if (from == DetailsValueForm::Displayed)
        native = layer.nativeLengthFromDocLength(value);
    else if (from == DetailsValueForm::Stored && positional)
        native = across ? layer.xNativePositionFromXScreenPosition(value) : layer.yNativePositionFromYScreenPosition(value);
    // A displayed position is the native one in the scale's units, measured from its origin, so
    // lengths and positions share this step.
    if (to == DetailsValueForm::Displayed)
        return layer.docLengthFromNativeLength(native);
    if (to == DetailsValueForm::Stored && positional)
        return across ? layer.xScreenPositionFromXNativePosition(native) : layer.yScreenPositionFromYNativePosition(native);
    return native;
}

bool performDetailsFieldEdit(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                             const DetailsFieldEdit &edit)
{
    CLVDocument *document = drawer.document();
    if (!document || !edit.layer || !edit.currentValue || !edit.apply)
        return false;
    const CLVLayer &layer = *edit.layer;
    // Undo and redo bring the model's value and skip this check.
    if (!input.modelValue && entryHasNoNumber(input.entry)) {
        drawer.loadTabView();
        return false;
    }
    const CLVUnits *units = edit.entryUnitsLayer ? &edit.entryUnitsLayer->clvScale().units() : entryUnits(drawer, layer);
    // The mapping counts only when both functions are set. For a line from x 10 to x 40 whose
    // delta is edited, a typed 50 becomes the end's x 60; undo keeps 40 and shows the field 30.
    const bool mapped = edit.modelFromKindValue && edit.kindValueFromModel;
    // A model value from undo is already in the model's terms, so it is neither evaluated nor
    // mapped again.
    double entered = input.modelValue ? *input.modelValue : modelValueInUnits(drawer, input.entry, edit.kind, layer, units);
    if (!input.modelValue && mapped)
        entered = edit.modelFromKindValue(entered);
    // An entry that evaluates to no finite number (a product of huge numbers overflows) is
    // refused before any comparison: a beep, and the field shows the present value again.
    if (!std::isfinite(entered)) {
        QApplication::beep();
        drawer.loadTabView();
        return false;
    }
    const double current = edit.currentValue();
    // Angles compare in radians, the rest in the model's points or fractions.
    const double tolerance = edit.minimumChange                         ? *edit.minimumChange
                             : edit.kind == DetailsFieldKind::Angle ? layer.clvScale().inputChangeLimitRadians()
                                                                    : layer.clvScale().inputChangeLimit();
    // A difference equal to the tolerance is still no change: with a minimumChange of 0.5 and a
    // present value of 10, 10.5 is unchanged and 10.6 is an edit.
    const bool unchanged = std::abs(entered - current) <= tolerance;
    // Checked before the unchanged case, so that a refused value does not reach the undo-guarded
    // apply below.
    if (edit.accepts && !edit.accepts(entered)) {
        if (edit.reloadWhenUnchanged)
            drawer.loadTabView();
        return false;
    }
    if (unchanged) {
        // An undo-guarded edit still applies what was typed, as no step of its own.
        if (edit.undoGuarded)
            edit.apply(entered);
        else if (edit.reloadWhenUnchanged)
            drawer.loadTabView();
        return false;
    }
    const double undoValue = edit.undoModelValue ? edit.undoModelValue(entered, current) : current;
    // Worked out before the edit is applied, while the layer is still as it was when the field
    // showed this value.
    const double oldFieldValue =
        detailsFieldValue(drawer, mapped ? edit.kindValueFromModel(undoValue) : undoValue, edit.kind, layer);
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The step keeps the action and two numbers, not the edit, whose layer pointer and functions
    // belong to this call; the action builds a fresh edit when it runs. Going from 10 to 15
    // registers 10. Undoing it calls the action with 10, finds 15 present and registers 15 in
    // turn, which becomes the redo.
    undo.registerUndo(target, [target, self, oldFieldValue, undoValue] {
        self(*target, DetailsFieldInput{oldFieldValue, undoValue});
    });
    if (!edit.undoName.isEmpty())
        undo.setActionName(edit.undoName);
    edit.apply(entered);
    if (edit.reloadAfterChange)
        drawer.loadTabView();
    return true;
}

} // namespace velloran
