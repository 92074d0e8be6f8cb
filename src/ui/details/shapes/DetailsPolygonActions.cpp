/*
 * Applies edits of the count, radius, side, centre, angle and named parameters of radial shapes
 * through their StellateDetailsRole. Most actions pick the shape with stellateFocus, describe the
 * edit in a DetailsFieldEdit and give it to performDetailsFieldEdit, with closures that test and
 * apply the number. The cross star's method and the named parameters instead register their own
 * undo steps, tied to the shape by a weak pointer. Both ways end in changeStellate, which sets the
 * role and rebuilds the outline in a fixed order. The steppers send their value through the action
 * of the matching text field.
 */
#include "ui/details/shapes/DetailsPolygonActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velloran {

namespace {

// A named parameter's change below this is no change.
constexpr double kParameterChangeLimit = 0.0005;

// Plain pointers that own nothing. The struct is copied into the edit closures, which rely on the
// shape still being there when they run.
struct StellateFocus {
    CLVGraphic *graphic = nullptr;
    StellateDetailsRole *role = nullptr;
    // Tests the layer as well, so code past this check can use graphicLayer() without testing it
    // again.
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

// Which radial shapes a field edits: the canvas's focus whatever it is, every shape the
// equilateral polygon's fields show, or only the shapes whose registered details page is the
// star's or the cross star's.
enum class RadialFocus { Any, Radial, StarPage, CrossStarPage };

bool showsPage(const CLVGraphic &graphic, const char *page)
{
    // A class may name no page, and strcmp must not be given null. The names are compared by
    // content, since equal literals need not share an address.
    const char *named = graphic.graphicClass().namedDetailsPage();
    return named && std::strcmp(named, page) == 0;
}

// The focus graphic the field edits, with its radial numbers.
StellateFocus stellateFocus(const CLVGDetailsDrawer &drawer, RadialFocus which)
{
    // For Any the focus comes back whether or not it has the role; the other choices ask the
    // drawer for a graphic that has it.
    CLVGraphic *graphic = which == RadialFocus::Any ? drawer.focusGraphic().get()
                                                    : drawer.focusGraphicWithRole<StellateDetailsRole>();
    if (graphic && ((which == RadialFocus::StarPage && !showsPage(*graphic, "Star"))
                    || (which == RadialFocus::CrossStarPage && !showsPage(*graphic, "CrossStar"))))
        graphic = nullptr;
    // With Any the role can still be null here. The focus then tests false, and the callers stop.
    return {graphic, graphic ? graphic->role<StellateDetailsRole>() : nullptr};
}


// Invalidates, changes, rebuilds and announces: the one way every radial edit is applied.
template <class Change>
void changeStellate(CLVGDetailsDrawer &drawer, const StellateFocus &focus, Change &&change)
{
    // The order matters: the old outline's area is marked while it is still there, bezCreate()
    // needs the new numbers already in the role, and didChange() comes last so that whoever it
    // tells finds the finished outline.
    drawer.invalidateGraphic(*focus.graphic);
    change(*focus.role);
    focus.role->bezCreate();
    focus.graphic->didChange();
}

// Whether the count changes the shape's (its setter ignores or adjusts the counts its outline
// cannot have); the count is put back at once, nothing is rebuilt.
bool changesSides(StellateDetailsRole &role, Index sides)
{
    const Index present = role.sidesStellate();
    // Tries the count on the live role and reads back what the setter made of it. If 6 is present
    // and the setter turns a request for 7 back into 6, the two counts match and the answer is
    // false.
    role.setSidesStellate(sides);
    const bool changed = role.sidesStellate() != present;
    role.setSidesStellate(present);
    return changed;
}

// StepOrSnap serves the equilateral polygon's field, Snap the cross star's and AsEntered the
// star's, whose count goes to the setter without being adjusted first.
enum class CountRule { StepOrSnap, Snap, AsEntered };

Index countForEntry(const StellateDetailsRole &role, Index entered, CountRule rule)
{
    const Index present = role.sidesStellate();
    switch (rule) {
    case CountRule::StepOrSnap:
        // A count one away from the present one is taken as a step in that direction. With 6
        // present and 7 not allowed, an entry of 7 asks for the next count upward, where plain
        // snapping could land on 6 again and seem to do nothing.
        if (entered == present + 1)
            return role.stepNSidesStellate(1);
        if (entered == present - 1)
            return role.stepNSidesStellate(-1);
        return role.allowedNSidesForRequestedNSides(entered);
    case CountRule::Snap:
        return role.allowedNSidesForRequestedNSides(entered);
    case CountRule::AsEntered:
        break;
    }
    return entered;
}

// Takes the focus already chosen by the caller, which may be empty; an empty one ends the action
// without an edit.
void changeCount(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, const StellateFocus &focus, CountRule rule,
                 const char *undoName, DetailsFieldActionFunction self)
{
    if (!focus)
        return;
    StellateDetailsRole &role = *focus.role;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role] { return double(role.sidesStellate()); };
    // A refused or unchanged count makes no step, and the field shows the present count again.
    edit.accepts = [&role, rule](double entered) {
        // Tested on the double, before the conversion to Index below, because converting a value
        // outside the integer type's range is undefined in C++. The absolute value catches large
        // negative entries too.
        if (std::abs(entered) > double(kDetailsMostStellateSides)) {
            QApplication::beep();
            return false;
        }
        // The conversion drops the fraction, so 5.9 counts as 5; under AsEntered with 5 present,
        // it is refused as unchanged.
        const Index sides = countForEntry(role, Index(entered), rule);
        // The plain comparison comes first, so the trial in changesSides, which writes to the role
        // for a moment, runs only for a different count.
        return sides != role.sidesStellate() && changesSides(role, sides);
    };
    edit.apply = [&drawer, focus, rule](double entered) {
        // Worked out again from the entry, because accepts hands back only a yes or no.
        // changesSides has put the present count back, so the same rule gives the same result
        // here.
        const Index sides = countForEntry(*focus.role, Index(entered), rule);
        changeStellate(drawer, focus, [sides](StellateDetailsRole &role) { role.setSidesStellate(sides); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// A radius-like length raised to the smallest length before it is compared.
void changeLength(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, const StellateFocus &focus,
                  const char *undoName, DetailsFieldActionFunction self, double (StellateDetailsRole::*get)() const,
                  void (StellateDetailsRole::*set)(double))
{
    if (!focus)
        return;
    StellateDetailsRole &role = *focus.role;
    const double smallest = drawer.smallestLength();
    // Read once now and copied into the closure below; the focus test above has made sure of the
    // layer.
    const double tolerance = focus.graphic->graphicLayer()->clvScale().inputChangeLimit();
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role, get] { return (role.*get)(); };
    edit.accepts = [&role, get, smallest, tolerance](double entered) {
        // The entry is raised before the comparison, so one below the limit does not count as a
        // change when the shape is already at the limit: with a smallest length of 0.1 and a
        // radius of 0.1, an entry of 0.02 becomes 0.1, differs by 0 and is refused.
        return std::abs(std::max(smallest, entered) - (role.*get)()) > tolerance;
    };
    // Raising the side alone does not keep the radius up. In an equilateral triangle the side is
    // about 1.73 times the distance from centre to corner, so a side of 0.1 means a radius near
    // 0.058, below a smallest length of 0.1; hence the second test on the radius.
    edit.apply = [&drawer, focus, set, smallest](double entered) {
        // Capturing by reference is enough here, since changeStellate runs the change before it
        // returns.
        changeStellate(drawer, focus, [&](StellateDetailsRole &changed) {
            (changed.*set)(std::max(smallest, entered));
            // A side short enough to give a radius below the smallest gives the smallest radius.
            if (set == &StellateDetailsRole::setRadiusFromSideLength && changed.radiusStellate() < smallest)
                changed.setRadiusStellate(smallest);
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The role takes its centre as a whole point, so the present one is read, one coordinate is
// replaced and the point is stored again. From (10, 20), an X entry of 15 gives (15, 20).
void changeCenter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool alongX, const char *undoName,
                  DetailsFieldActionFunction self)
{
    const StellateFocus focus = stellateFocus(drawer, RadialFocus::Radial);
    if (!focus)
        return;
    StellateDetailsRole &role = *focus.role;
    DetailsFieldEdit edit;
    // Positions have a kind for each axis, so the axis must be passed on here as well as in the
    // getter and the setter.
    edit.kind = alongX ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role, alongX] { return alongX ? role.centerStellate().x : role.centerStellate().y; };
    edit.apply = [&drawer, focus, alongX](double position) {
        changeStellate(drawer, focus, [alongX, position](StellateDetailsRole &changed) {
            Point center = changed.centerStellate();
            (alongX ? center.x : center.y) = position;
            changed.setCenterStellate(center);
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// A number already given as the model value is taken as it is; the entry's text is evaluated only
// when there is none. Text that evaluates to infinity or NaN gives an empty result, which the
// caller takes as no entry.
std::optional<double> enteredNumber(const DetailsFieldInput &input)
{
    if (input.modelValue)
        return input.modelValue;
    const double value = evaluateNumericInput(input.entry, nullptr);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void epNSidesTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCount(drawer, input, stellateFocus(drawer, RadialFocus::Radial), CountRule::StepOrSnap,
                "Change Number of Sides", &epNSidesTextFieldAction);
}

// Runs through the text field's action, so a value one away from the present count is taken as a
// step to the next allowed count, just as if it had been typed.
void epNSidesStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    epNSidesTextFieldAction(drawer, DetailsFieldInput{double(value)});
}

void epRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeLength(drawer, input, stellateFocus(drawer, RadialFocus::Radial), "Change Radial Size",
                 &epRadiusTextFieldAction, &StellateDetailsRole::radiusStellate, &StellateDetailsRole::setRadiusStellate);
}

// The comparison is made on the side length, but the setter stores a radius worked out from it, so
// this field and the radius field edit the same underlying size.
void epSideTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeLength(drawer, input, stellateFocus(drawer, RadialFocus::Radial), "Change Side Length",
                 &epSideTextFieldAction, &StellateDetailsRole::sideLengthEPoly,
                 &StellateDetailsRole::setRadiusFromSideLength);
}

void epXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCenter(drawer, input, true, "Change X Center Equilateral Polygon", &epXCenterTextFieldAction);
}

void epYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCenter(drawer, input, false, "Change Y Center Equilateral Polygon", &epYCenterTextFieldAction);
}

// Sets no accepts test of its own, so deciding whether the angle has changed is left to
// performDetailsFieldEdit.
void epStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const StellateFocus focus = stellateFocus(drawer, RadialFocus::Radial);
    if (!focus)
        return;
    StellateDetailsRole &role = *focus.role;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Reference Angle"));
    edit.currentValue = [&role] { return role.startAngleStellate(); };
    edit.apply = [&drawer, focus](double radians) {
        changeStellate(drawer, focus, [radians](StellateDetailsRole &changed) { changed.setStartAngleStellate(radians); });
    };
    performDetailsFieldEdit(drawer, input, &epStartAngleTextFieldAction, edit);
}

void starInsideRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const StellateFocus focus = stellateFocus(drawer, RadialFocus::Any);
    // The focus is tested first because its role may be null. Shapes whose role takes no inside
    // radius are turned away before an edit is built.
    if (!focus || !focus.role->acceptsInsideRadius())
        return;
    changeLength(drawer, input, focus, "Change Star Inner Radius", &starInsideRadiusTextFieldAction,
                 &StellateDetailsRole::insideRadiusStellate, &StellateDetailsRole::setInsideRadiusStellate);
}

void starNPointsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCount(drawer, input, stellateFocus(drawer, RadialFocus::StarPage), CountRule::AsEntered, "Change Number of Star Points",
                &starNPointsTextFieldAction);
}

void starNPointsStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    starNPointsTextFieldAction(drawer, DetailsFieldInput{double(value)});
}

void crossStarNPointsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCount(drawer, input, stellateFocus(drawer, RadialFocus::CrossStarPage), CountRule::Snap, "Change Number of Star Points",
                &crossStarNPointsTextFieldAction);
}

void crossStarNPointsStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    const StellateFocus focus = stellateFocus(drawer, RadialFocus::CrossStarPage);
    if (!focus)
        return;
    // The stepper's value is turned into a distance from the present count, and the role picks an
    // allowed count from that. With 8 present, a value of 9 asks for one step up; if that step
    // gives 10, then 10 is passed on, where 9 itself might be snapped back to 8.
    const Index sides = focus.role->stepNSidesStellate(Index(value) - focus.role->sidesStellate());
    crossStarNPointsTextFieldAction(drawer, DetailsFieldInput{double(sides)});
}

namespace {

// The method and, on undo and redo, the count the step left: a method change that moved the
// count is taken back whole. Undo and redo act on the very shape the change was made on, whatever
// the drawer shows by then.
void changeCrossStarMethod(CLVGDetailsDrawer &drawer, const std::shared_ptr<CLVGraphic> &graphic, const QString &name,
                           std::optional<Index> count)
{
    CLVDocument *document = drawer.document();
    auto *role = graphic ? graphic->role<StellateDetailsRole>() : nullptr;
    auto *crossStar = graphic ? graphic->role<CrossStarMethodRole>() : nullptr;
    if (!role || !crossStar || !document)
        return;
    // A result of 0 is refused below like the present method, before an undo step is registered,
    // so neither leaves an empty step.
    const std::int32_t method = methodCrossStarFromString(name, true);
    const std::int32_t old = crossStar->methodCrossStar();
    if (method == 0 || method == old)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The old name and count are captured now, before the change further down overwrites them. The
    // weak pointer does not keep the shape alive: if it is gone when the step runs, nothing
    // happens.
    undo.registerUndo(target, [target, weak = std::weak_ptr<CLVGraphic>(graphic), oldName = methodCrossStarName(old, true),
                               oldCount = role->sidesStellate()] {
        if (const std::shared_ptr<CLVGraphic> shape = weak.lock())
            changeCrossStarMethod(*target, shape, oldName, oldCount);
    });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Cross Star Method")));
    changeStellate(drawer, StellateFocus{graphic.get(), role}, [crossStar, method, count](StellateDetailsRole &changed) {
        // The method is set before the count, so that the allowed counts are asked of the role
        // with its new method in place.
        crossStar->setMethodCrossStar(method);
        // A fresh choice snaps the present count, while undo and redo put back the count they
        // stored. If a method change moves 8 to 9, the undo restores 8 exactly and registers 9 for
        // the redo.
        changed.setSidesStellate(count ? *count : changed.allowedNSidesForRequestedNSides(changed.sidesStellate()));
    });
}

// Sets a named parameter of the shape as it is given, and registers the way back on that shape.
void setStellateParameter(CLVGDetailsDrawer &drawer, const std::shared_ptr<CLVGraphic> &graphic, const QString &name,
                          double value)
{
    CLVDocument *document = drawer.document();
    auto *role = graphic ? graphic->role<StellateDetailsRole>() : nullptr;
    if (!role || !document)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The value being replaced is read here, ahead of the change. Going from 0.3 to 0.5 registers
    // 0.3; undoing calls this function with 0.3, which in turn registers 0.5 as the redo.
    undo.registerUndo(target, [target, weak = std::weak_ptr<CLVGraphic>(graphic), name,
                               current = role->valueWithParameter(name)] {
        if (const std::shared_ptr<CLVGraphic> shape = weak.lock())
            setStellateParameter(*target, shape, name, current);
    });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Star Parameter")));
    // The value is not passed through verifyValue here, so undo gives the setter the very number
    // that was read. A caller with a new entry must verify it first.
    changeStellate(drawer, StellateFocus{graphic.get(), role},
                   [&name, value](StellateDetailsRole &changed) { changed.setValue(value, name); });
}

// The focus graphic, owned (the undo steps keep hold of it).
std::shared_ptr<CLVGraphic> focusOwned(const StellateFocus &focus)
{
    // Locking the weak pointer gives null when no shared pointer holds the graphic, where
    // shared_from_this() would throw. The functions that take the result test it for null.
    return focus ? focus.graphic->weak_from_this().lock() : nullptr;
}

} // namespace

void setCrossStarMethodFromString(CLVGDetailsDrawer &drawer, const QString &name)
{
    // A choice made by name carries no stored count, so the present count is fitted to the new
    // method.
    changeCrossStarMethod(drawer, focusOwned(stellateFocus(drawer, RadialFocus::CrossStarPage)), name, std::nullopt);
}

void changeStellateParameter(CLVGDetailsDrawer &drawer, const QString &name, const DetailsFieldInput &input)
{
    const StellateFocus focus = stellateFocus(drawer, RadialFocus::Any);
    // Asked before the entry is evaluated, so a name the shape does not know goes no further.
    if (!focus || !focus.role->acceptsParameter(name))
        return;
    const std::optional<double> entered = enteredNumber(input);
    if (!entered)
        return;
    const double current = focus.role->valueWithParameter(name);
    // The verified value is what gets compared and stored, so an entry that the role brings back
    // to the present value makes no undo step.
    const double value = focus.role->verifyValue(*entered, name);
    // With 0.5 present, 0.5004 differs by 0.0004 and is dropped, while 0.501 goes through. The
    // finite test is needed because a comparison with NaN is false, so NaN would pass the limit.
    if (!std::isfinite(value) || std::abs(value - current) <= kParameterChangeLimit)
        return;
    setStellateParameter(drawer, focusOwned(focus), name, value);
}

} // namespace velloran
