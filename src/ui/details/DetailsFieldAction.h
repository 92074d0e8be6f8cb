// The pattern every value field of the details drawer follows, written once. A field action
// names what its field edits (a DetailsFieldEdit) and calls performDetailsFieldEdit, which:
//   1. reads the entry as the field's kind shows it (a scaled length in the active layer's units,
//      a position in the layer's coordinates, a percent or ratio, an angle in the angle format),
//      and turns it into the model's value (points, canvas coordinates, a fraction, radians);
//   2. compares it with the present value: within the layer scale's tolerance (or refused by the
//      edit's check, or text without any digit) nothing changes, no undo step is made, and the page is reloaded so that the
//      field shows the present value again; an entry of no finite number is refused with a beep;
//   3. registers on the document's undo manager a re-invocation of the same action with the
//      present value (as the field would show it, and the model's own), and names the step;
//   4. applies the new value (the edit invalidates, sets, rebuilds and sends didChange; an open
//      drawer resynchronises through didChange).
// Undo and redo therefore run the same checks and the same application as a typed entry: the
// re-invocation passes a number, which every entry reader takes unchanged.
// A field action is a free function (DetailsFieldActionFunction), so that it can re-invoke itself.
#pragma once

#include "foundation/NumericEntry.h"

#include <QString>

#include <functional>
#include <optional>

namespace velloran {

class CLVGDetailsDrawer;
class CLVLayer;

// What a field action reads: the field (as a numeric entry control) or, on undo and redo, the
// number the field showed, with the model's own value beside it so that undo puts back exactly
// what was there (a value through the field's units and back may differ in its last bits).
struct DetailsFieldInput {
    NumericEntry entry;
    std::optional<double> modelValue;
};

using DetailsFieldActionFunction = void (*)(CLVGDetailsDrawer &, const DetailsFieldInput &);

enum class DetailsFieldKind {
    Length,    // a scaled length; the model's value is in points
    XPosition, // a scaled length from the layer scale's origin; the model's value a canvas x
    YPosition, // the same down the canvas
    Ratio,     // the percent format's value; the model's value a fraction
    Angle,     // the angle format's value; the model's value in radians
    Number,    // a plain number, taken as it is
};

struct DetailsFieldEdit {
    DetailsFieldKind kind = DetailsFieldKind::Length;
    // The layer whose scale converts and gives the tolerance.
    const CLVLayer *layer = nullptr;
    // The localised name of the undo step.
    QString undoName;
    // The present value, in the model's terms.
    std::function<double()> currentValue;
    // Applies a new value, in the model's terms.
    std::function<void(double)> apply;
    // A value the field refuses (false): treated as no change.
    std::function<bool(double)> accepts;
    // After an entry that changes nothing, the page shows the present value again.
    bool reloadWhenUnchanged = true;
    // The page is reloaded after the change as well.
    bool reloadAfterChange = false;

    // --- the variants and forms the line, group and connector fields need ---
    // An undo-guarded edit applies an entry within the tolerance as well, without an undo step.
    bool undoGuarded = false;
    // Entries are read in the units of this layer's scale instead of the active layer's (the
    // line page's whole-line moves, length and centre fields read in the graphic's own layer).
    const CLVLayer *entryUnitsLayer = nullptr;
    // Replaces the scale's tolerance when set (tickers 0.001, the connector angle 0.1 degree).
    std::optional<double> minimumChange;
    // An edit whose model value is not the kind's (a line's x delta kept as the end's x, so that
    // undo puts back the very coordinate): the kind's value of a typed entry becomes the model's,
    // and the model's value becomes the kind's for the field undo shows. Both or neither.
    std::function<double(double)> modelFromKindValue;
    std::function<double(double)> kindValueFromModel;
    // The model value undo passes back, given the entered and the present one; the present one
    // when unset (a mirroring entry is undone by mirroring back).
    std::function<double(double entered, double current)> undoModelValue;
};
// An empty undoName names no step: the undo manager keeps what it shows for an unnamed one.

// True when the edit was applied.
bool performDetailsFieldEdit(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                             const DetailsFieldEdit &edit);

// The model's value of an entry and the field's value of a model value, for the kind.
[[nodiscard]] double detailsModelValue(const CLVGDetailsDrawer &drawer, const NumericEntry &entry, DetailsFieldKind kind,
                                       const CLVLayer &layer);
[[nodiscard]] double detailsFieldValue(const CLVGDetailsDrawer &drawer, double modelValue, DetailsFieldKind kind,
                                       const CLVLayer &layer);

// The three forms a value takes: displayed (a length or position in the units of the layer's
// scale, an angle in the display angle format), native (points; positions measured from the
// scale's origin with the sign of its axes) and stored (canvas coordinates in points, radians).
enum class DetailsValueForm { Displayed, Native, Stored };
// A value of the kind in one form, given in another, through the layer's scale. Ratios, angles and
// numbers have no native form of their own: their native form is the stored one.
[[nodiscard]] double convertDetailsValue(const CLVGDetailsDrawer &drawer, double value, DetailsFieldKind kind,
                                         const CLVLayer &layer, DetailsValueForm from, DetailsValueForm to);

} // namespace velloran
