/*
 * Turns what is entered on the label text page into undoable changes of the focus graphic. Number
 * fields fill a DetailsFieldEdit with closures that read, check and apply a value and hand it to
 * performDetailsFieldEdit; the prefix, suffix, format string and notation register their own undo
 * first and change the sequence afterwards. Except for the start point, which moves the whole
 * graphic, the changes go through changeLabelText, which fixes the order of redraw, change,
 * rebuild and notification. No state is kept between calls: an action looks up the focus graphic
 * and its role again and does nothing when either is missing.
 */
#include "ui/details/text/DetailsLabelTextActions.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVLabelSequence.h"
#include "model/properties/LabelTextDetailsRole.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

// The smallest change of a length, an interval and a first value that counts.
constexpr double kLabelLengthChange = 0.001;
// Finer than the length limit, as first values may be small numbers: over a first value of 5, an
// entry of 5.00005 is dropped and 5.001 is taken.
constexpr double kLabelFirstValueChange = 0.0001;

// The graphic and its label role, looked up together. Both are borrowed pointers, and the apply
// closures copy the pair.
struct LabelFocus {
    CLVGraphic *graphic = nullptr;
    LabelTextDetailsRole *role = nullptr;
    // True also means that the graphic lies in a layer, so code behind this test may use
    // graphicLayer() without a check of its own.
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

// Gives an empty focus, not a failure, when no graphic with the role is in focus. An undo closure
// holds the drawer rather than the graphic, so it comes through here again when it runs.
LabelFocus labelFocus(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<LabelTextDetailsRole>();
    return {graphic, graphic ? graphic->role<LabelTextDetailsRole>() : nullptr};
}

// What a change does after it sets its value.
enum class Rebuild { Labels, LabelsAndControlString };

// The shared frame of a change to the label role. The callable is run once, before this returns,
// so callers may let it capture their locals by reference.
template <class Change>
void changeLabelText(CLVGDetailsDrawer &drawer, const LabelFocus &focus, Rebuild rebuild, Change &&change)
{
    // Comes before the change so that the area the old labels cover is still the one marked for
    // redraw.
    drawer.invalidateGraphic(*focus.graphic);
    change(*focus.role);
    focus.role->invalidateLabelSequence();
    // Needed where the change touches the numbering or its text. It follows the setter, since a
    // control string built earlier would still hold the old values.
    if (rebuild == Rebuild::LabelsAndControlString)
        focus.role->buildControlString();
    focus.graphic->didChange();
}

using RoleGetter = double (*)(LabelTextDetailsRole &);
using RoleSetter = void (*)(LabelTextDetailsRole &, double);

// Describes one plain number field. The getter and setter are function pointers, so lambdas given
// for them cannot capture and must reach everything through the role; this also keeps the struct
// cheap to copy into closures.
struct LabelNumberEdit {
    DetailsFieldKind kind;
    const char *undoName;
    RoleGetter current;
    RoleSetter set;
    Rebuild rebuild = Rebuild::Labels;
    // Above the layer scale's tolerance, the least change that counts; an entry within it
    // changes nothing and leaves the field as typed.
    double leastChange = 0;
};

// Builds the edit from the description. `self` is the public action that called, passed on to
// performDetailsFieldEdit together with the input.
void editLabelNumber(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                     const LabelNumberEdit &change)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    LabelTextDetailsRole *role = focus.role;
    DetailsFieldEdit edit;
    edit.kind = change.kind;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(change.undoName));
    // `change` is captured by value because callers pass a temporary, which is gone once their
    // call ends. The value is read when the closure runs, not when the edit is built.
    edit.currentValue = [role, change] { return change.current(*role); };
    // With a limit of 0 no check is installed and reloadWhenUnchanged keeps its default; the step
    // and the slant take this way.
    if (change.leastChange > 0) {
        edit.accepts = [role, change](double entered) {
            // The comparison is strict. With the length limit of 0.001, an entry of 20.0005 over
            // 20 is refused and 20.002 is accepted.
            return std::abs(entered - change.current(*role)) > change.leastChange;
        };
        edit.reloadWhenUnchanged = false;
    }
    edit.apply = [&drawer, focus, change](double entered) {
        changeLabelText(drawer, focus, change.rebuild,
                        [&change, entered](LabelTextDetailsRole &changed) { change.set(changed, entered); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Moves the whole label text, line and labels together.
void moveLabelText(CLVGDetailsDrawer &drawer, const LabelFocus &focus, double dx, double dy)
{
    drawer.invalidateGraphic(*focus.graphic);
    focus.graphic->makeBoundsValid();
    focus.graphic->moveBy(dx, dy);
    focus.graphic->didMoveWithVector(dx, dy);
    focus.graphic->didChange();
}

// Edits one coordinate of the start point by turning the entry into a displacement of the whole
// graphic; the other coordinate gets a displacement of 0.
void editStart(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self, bool x)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    LabelTextDetailsRole *role = focus.role;
    DetailsFieldEdit edit;
    edit.kind = x ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(x ? QStringLiteral("Change X Start Labels") : QStringLiteral("Change Y Start Labels"));
    edit.currentValue = [role, x] { return x ? role->startLabelPoint().x : role->startLabelPoint().y; };
    edit.apply = [&drawer, focus, x](double entered) {
        // Read at the time of applying, so the displacement fits the present position. With a
        // start of (10, 20), an X entry of 15 moves by (5, 0).
        const Point start = focus.role->startLabelPoint();
        moveLabelText(drawer, focus, x ? entered - start.x : 0, x ? 0 : entered - start.y);
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Registers the undo of a string operation and names the step.
template <class Undo>
bool registerLabelUndo(CLVGDetailsDrawer &drawer, const char *undoName, Undo &&undo)
{
    // Without a document there is nowhere to record the step. The callers stop on false, so a
    // value is not changed without its undo.
    CLVDocument *document = drawer.document();
    if (!document)
        return false;
    UndoManager &undoManager = document->undoManager();
    undoManager.registerUndo(&drawer, std::forward<Undo>(undo));
    undoManager.setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    return true;
}

using AffixGetter = const AttributedText &(CLVLabelSequence::*)() const;
using AffixSetter = void (CLVLabelSequence::*)(AttributedText);

// Shared by prefix and suffix, told apart by the member function pointers. `self` is the public
// setter; the undo calls it with the old text, and that call passes through here again and
// registers the text it replaces.
void setAffix(CLVGDetailsDrawer &drawer, const AttributedText &text, void (*self)(CLVGDetailsDrawer &, const AttributedText &),
              const char *undoName, AffixGetter get, AffixSetter set)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    CLVLabelSequence &sequence = focus.role->labelSequence();
    // An equal text leaves no undo step behind and causes no rebuild.
    if (sameAttributedText((sequence.*get)(), text))
        return;
    CLVGDetailsDrawer *target = &drawer;
    // A copy, not a reference: the getter returns a reference into the sequence, and the undo
    // needs the text as it was before the setter below.
    AttributedText old = (sequence.*get)();
    if (!registerLabelUndo(drawer, undoName, [target, self, old] { self(*target, old); }))
        return;
    changeLabelText(drawer, focus, Rebuild::LabelsAndControlString,
                    [&text, set](LabelTextDetailsRole &changed) { (changed.labelSequence().*set)(text); });
}

// An absent format and an empty one are different values here: going from nullopt to an empty
// string counts as a change and gets its own step.
void setFormatString(CLVGDetailsDrawer &drawer, const std::optional<QString> &format)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    const std::optional<QString> old = focus.role->labelSequence().formatStr();
    if (old == format)
        return;
    CLVGDetailsDrawer *target = &drawer;
    // The undo calls this function rather than printfActionWithString, since the old value may be
    // nullopt, which the public action cannot pass.
    if (!registerLabelUndo(drawer, "Change Label Printf", [target, old] { setFormatString(*target, old); }))
        return;
    changeLabelText(drawer, focus, Rebuild::LabelsAndControlString,
                    [&format](LabelTextDetailsRole &changed) { changed.labelSequence().setFormatStr(format); });
}

// Joins the radians of angle fields to the degrees the role takes for its line angle: pi / 2
// becomes 90.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

} // namespace

void lblTxtXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editStart(drawer, input, &lblTxtXTextFieldAction, true);
}

void lblTxtYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editStart(drawer, input, &lblTxtYTextFieldAction, false);
}

void lblTxtLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editLabelNumber(drawer, input, &lblTxtLengthTextFieldAction,
                    {DetailsFieldKind::Length, "Change Axis Label Length",
                     [](LabelTextDetailsRole &role) { return role.lengthLabelText(); },
                     [](LabelTextDetailsRole &role, double length) { role.setLengthLabelText(length); }, Rebuild::Labels,
                     kLabelLengthChange});
}

// Written out instead of using editLabelNumber because its limit comes from the layer's scale and
// its units differ: the field works in radians, the role's setter in degrees.
void lblTxtAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    LabelTextDetailsRole *role = focus.role;
    const double leastDegrees = focus.graphic->graphicLayer()->clvScale().inputChangeLimitDegrees();
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Label Line Angle"));
    edit.currentValue = [role] {
        // tmpAlongAngle() gives a prepared value, so it is primed right before each reading, as
        // loadPosition does on the page.
        role->primeTmpAlongAngle();
        return role->tmpAlongAngle();
    };
    edit.accepts = [role, leastDegrees](double radians) {
        // Both sides are compared in degrees. For a line at 45 degrees, an entry of pi / 2 becomes
        // 90, a difference of 45.
        return std::abs(radians * kDegreesPerRadian - role->labelLineAngleDegrees()) > leastDegrees;
    };
    edit.apply = [&drawer, focus](double radians) {
        changeLabelText(drawer, focus, Rebuild::Labels, [radians](LabelTextDetailsRole &changed) {
            changed.setLabelLineAngleDegrees(radians * kDegreesPerRadian);
        });
    };
    performDetailsFieldEdit(drawer, input, &lblTxtAngleTextFieldAction, edit);
}

void lblTxtIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editLabelNumber(drawer, input, &lblTxtIntervalTextFieldAction,
                    {DetailsFieldKind::Length, "Change Label Text Interval",
                     [](LabelTextDetailsRole &role) { return role.intervalTicker(); },
                     [](LabelTextDetailsRole &role, double interval) { role.setIntervalTicker(interval); },
                     Rebuild::Labels, kLabelLengthChange});
}

void lblTxtFirstTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editLabelNumber(drawer, input, &lblTxtFirstTextFieldAction,
                    {DetailsFieldKind::Number, "Change First Label",
                     [](LabelTextDetailsRole &role) { return role.labelSequence().firstValueLabelSequence(); },
                     [](LabelTextDetailsRole &role, double value) { role.labelSequence().setFirstValueLabelSequence(value); },
                     Rebuild::LabelsAndControlString, kLabelFirstValueChange});
}

// The number is held as an integer, so the entry is limited first and then both checked and stored
// in its limited form.
void lblTxtPrecisionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    LabelTextDetailsRole *role = focus.role;
    // Drops the fraction, then limits: 3.9 gives 3, -2 gives 0 and 20 gives 14.
    const auto limited = [](double entered) { return std::clamp(std::trunc(entered), 0.0, double(kLabelMaxPrecision)); };
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Labels Precision"));
    edit.currentValue = [role] { return double(role->labelSequence().precisionLabelSequence()); };
    edit.accepts = [role, limited](double entered) {
        // Compares what would be stored, not what was typed: with a precision of 14, an entry of
        // 20 is no change.
        return std::int64_t(limited(entered)) != role->labelSequence().precisionLabelSequence();
    };
    edit.apply = [&drawer, focus, limited](double entered) {
        // apply receives the entry as typed, so the limit is used again here; without it 3.9 or 20
        // would get past the check above in raw form.
        changeLabelText(drawer, focus, Rebuild::LabelsAndControlString, [precision = std::int64_t(limited(entered))](
                                                                             LabelTextDetailsRole &changed) {
            changed.labelSequence().setPrecisionLabelSequence(precision);
        });
    };
    performDetailsFieldEdit(drawer, input, &lblTxtPrecisionTextFieldAction, edit);
}

// Gives no least change, so unlike the first value a very small difference in the step is not
// filtered out here.
void lblTxtStepTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editLabelNumber(drawer, input, &lblTxtStepTextFieldAction,
                    {DetailsFieldKind::Number, "Change Label Step",
                     [](LabelTextDetailsRole &role) { return role.labelSequence().deltaValueLabelSequence(); },
                     [](LabelTextDetailsRole &role, double step) { role.labelSequence().setDeltaValueLabelSequence(step); },
                     Rebuild::LabelsAndControlString});
}

// Leaves out the last two members: the labels are rebuilt without the control string, as the slant
// does not touch the numbers. The role takes this angle in radians, with no conversion.
void lblTxtSlantTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editLabelNumber(drawer, input, &lblTxtSlantTextFieldAction,
                    {DetailsFieldKind::Angle, "Change Label Text Angle",
                     [](LabelTextDetailsRole &role) { return role.tickOrient(); },
                     [](LabelTextDetailsRole &role, double radians) { role.setTickOrient(radians); }});
}

void setLblTxtPrefixWithAttributedString(CLVGDetailsDrawer &drawer, const AttributedText &text)
{
    setAffix(drawer, text, &setLblTxtPrefixWithAttributedString, "Change Label Prefix", &CLVLabelSequence::prefixAttrStr,
             &CLVLabelSequence::setPrefixAttrStr);
}

void setLblTxtSuffixWithAttributedString(CLVGDetailsDrawer &drawer, const AttributedText &text)
{
    setAffix(drawer, text, &setLblTxtSuffixWithAttributedString, "Change Label Suffix", &CLVLabelSequence::suffixAttrStr,
             &CLVLabelSequence::setSuffixAttrStr);
}

// Takes the name as shown to the user. The undo therefore turns the old form back into its
// localised name before calling this again.
void notationActionWithString(CLVGDetailsDrawer &drawer, const QString &name)
{
    const LabelFocus focus = labelFocus(drawer);
    if (!focus)
        return;
    CLVLabelSequence &sequence = focus.role->labelSequence();
    const std::int32_t form = CLVLabelSequence::formLabelTextFromString(name, true);
    const std::int32_t old = sequence.formLabelText();
    if (form == old) {
        // Nothing to change, but the page is loaded again so that its controls show the sequence's
        // state.
        drawer.loadTabView();
        return;
    }
    const QString oldName = CLVLabelSequence::formLabelTextName(old, true).value_or(QString());
    CLVGDetailsDrawer *target = &drawer;
    if (!registerLabelUndo(drawer, "Change Label Format", [target, oldName] { notationActionWithString(*target, oldName); }))
        return;
    // The numbers keep their look: the format in use before the change becomes printf's.
    const QString inUse = sequence.labelFormatStr();
    // The form is set before the format string. `inUse` had to be read earlier, while the old form
    // was still in force.
    changeLabelText(drawer, focus, Rebuild::LabelsAndControlString, [form, &inUse](LabelTextDetailsRole &changed) {
        changed.labelSequence().setFormLabelText(form);
        if (form == kLabelFormPrintf)
            changed.labelSequence().setFormatStr(inUse);
    });
    // changeLabelText marks the graphic before the change; this second call marks it with the new
    // notation in place.
    drawer.invalidateGraphic(*focus.graphic);
}

void printfActionWithString(CLVGDetailsDrawer &drawer, const QString &format)
{
    // The text is wrapped in an optional that holds a value, so clearing the field sets an empty
    // format rather than removing it.
    setFormatString(drawer, format);
}

} // namespace velloran
