#include "ui/details/DetailsFieldAction.h"

#include "model/document/CLVDocument.h"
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
    const CLVDocument *document = drawer.document();
    const CLVLayer *active = document ? document->activeLayer() : nullptr;
    return &(active ? active : &layer)->clvScale().units();
}

CLVDisplayDetails *displayDetailsOf(const CLVGDetailsDrawer &drawer)
{
    return drawer.document() ? &drawer.document()->displayDetails() : nullptr;
}

// Text with no digit at all says no number: the evaluator would read it as 0, which would
// shrink or move the graphic for a slip of the keyboard.
bool entryHasNoNumber(const NumericEntry &entry)
{
    const auto *control = std::get_if<const NumericEntryControl *>(&entry);
    const std::optional<QString> text = control && *control ? (*control)->entryText() : std::nullopt;
    const QString *typed = text ? &*text : std::get_if<QString>(&entry);
    return typed && std::none_of(typed->begin(), typed->end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

double detailsModelValue(const CLVGDetailsDrawer &drawer, const NumericEntry &entry, DetailsFieldKind kind,
                         const CLVLayer &layer)
{
    switch (kind) {
    case DetailsFieldKind::Length:
        return layer.nativeLengthFromDocLength(evaluateNumericInput(entry, entryUnits(drawer, layer)));
    case DetailsFieldKind::XPosition:
        return layer.xScreenPositionFromXNativePosition(
            layer.nativeLengthFromDocLength(evaluateNumericInput(entry, entryUnits(drawer, layer))));
    case DetailsFieldKind::YPosition:
        return layer.yScreenPositionFromYNativePosition(
            layer.nativeLengthFromDocLength(evaluateNumericInput(entry, entryUnits(drawer, layer))));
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

double detailsFieldValue(const CLVGDetailsDrawer &drawer, double modelValue, DetailsFieldKind kind, const CLVLayer &layer)
{
    switch (kind) {
    case DetailsFieldKind::Length:
        return layer.docLengthFromNativeLength(modelValue);
    case DetailsFieldKind::XPosition:
        return layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(modelValue));
    case DetailsFieldKind::YPosition:
        return layer.docLengthFromNativeLength(layer.yNativePositionFromYScreenPosition(modelValue));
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

bool performDetailsFieldEdit(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                             const DetailsFieldEdit &edit)
{
    CLVDocument *document = drawer.document();
    if (!document || !edit.layer || !edit.currentValue || !edit.apply)
        return false;
    const CLVLayer &layer = *edit.layer;
    if (!input.modelValue && entryHasNoNumber(input.entry)) {
        drawer.loadTabView();
        return false;
    }
    const double entered = input.modelValue ? *input.modelValue : detailsModelValue(drawer, input.entry, edit.kind, layer);
    // An entry that evaluates to no finite number (a product of huge numbers overflows) is
    // refused before any comparison: a beep, and the field shows the present value again.
    if (!std::isfinite(entered)) {
        QApplication::beep();
        drawer.loadTabView();
        return false;
    }
    const double current = edit.currentValue();
    // Angles compare in radians, the rest in the model's points or fractions.
    const double tolerance = edit.kind == DetailsFieldKind::Angle ? layer.clvScale().inputChangeLimitRadians()
                                                                   : layer.clvScale().inputChangeLimit();
    const bool unchanged = std::abs(entered - current) <= tolerance;
    if (unchanged || (edit.accepts && !edit.accepts(entered))) {
        if (edit.reloadWhenUnchanged)
            drawer.loadTabView();
        return false;
    }
    const double oldFieldValue = detailsFieldValue(drawer, current, edit.kind, layer);
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = document->undoManager();
    undo.registerUndo(target, [target, self, oldFieldValue, current] {
        self(*target, DetailsFieldInput{oldFieldValue, current});
    });
    undo.setActionName(edit.undoName);
    edit.apply(entered);
    if (edit.reloadAfterChange)
        drawer.loadTabView();
    return true;
}

} // namespace velloran
