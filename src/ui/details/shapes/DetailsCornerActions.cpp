/*
 * Applies entries for corner radii, the selected corner, brace parameters and the two parameters
 * of bounded shapes to the focus graphic. An action finds the graphic by its role or kind, gives
 * up quietly when that or the layer is absent, and passes closures over the role to a shared
 * routine, which builds a DetailsFieldEdit for performDetailsFieldEdit. Edits that alter the
 * outline rebuild it within the same bounds; choosing a corner or brace parameter changes only the
 * selection. That selection is kept in the role, and it decides which corner or parameter the
 * value field then edits.
 */
#include "ui/details/shapes/DetailsCornerActions.h"

#include "foundation/LocalizedStrings.h"
#include "model/chart/BraceParametersRole.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/RectangleFrameRole.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/rounded/CornerRadiiRole.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

constexpr int kCorners = 4;
// Brace parameters are numbered from 0 to 2, both in the role and in the field; corners are 0 to 3
// in the role but 1 to 4 in the field.
constexpr int kBraceParameters = 3;

// An entry as a whole number in [lowest, highest]: what lies beyond either end only needs to be
// beyond it, and a huge entry must not overflow the integer.
int wholeNumberWithin(double entered, int lowest, int highest)
{
    // The clamp must come before the cast, since converting a double that does not fit an int is
    // undefined. Fractions are cut towards zero: 2.9 gives 2 and -0.5 gives 0.
    return int(std::clamp(std::trunc(entered), double(lowest), double(highest)));
}

// The corner index of a typed corner number: 1-4 name corners 0-3; beyond 4 the first, below 1 the
// last, so that the stepper cycles.
int cornerIndexOfNumber(double number)
{
    // The range is one wider than the valid numbers at each end, which keeps "too high" and "too
    // low" apart. An entry of 9 becomes 5 and gives index 0; an entry of -3 becomes 0 and gives
    // index 3; an entry of 2 gives index 1.
    const int corner = wholeNumberWithin(number, 0, kCorners + 1);
    return corner > kCorners ? 0 : corner < 1 ? kCorners - 1 : corner - 1;
}

// The same cycling for numbers that start at 0: 3 or more gives 0, -1 or less gives 2. It also
// brings the role's stored index into range before use.
int braceIndexOfNumber(double number)
{
    const int index = wholeNumberWithin(number, -1, kBraceParameters);
    return index >= kBraceParameters ? 0 : index < 0 ? kBraceParameters - 1 : index;
}

// The role's selected corner may lie outside 0 to 3; the first corner then stands in, so the
// result can index the action table directly.
int shownCorner(const CornerRadiiRole &rectangle)
{
    const Index tickled = rectangle.tickledCorner();
    return tickled >= 0 && tickled < kCorners ? int(tickled) : 0;
}

// Rebuilds a framed outline from its hidden bounds, between the invalidation and the announcement.
template <class Change>
void changeFramedShape(CLVGDetailsDrawer &drawer, CLVGraphic &graphic, Change &&change)
{
    // Invalidation comes first, while the old outline is in place, and the announcement last, once
    // the new one is built.
    drawer.invalidateGraphic(graphic);
    change();
    // The hidden bounds are passed back unchanged, so the rebuild picks up the new parameter but
    // keeps position and size. Without the frame role no outline is rebuilt here.
    if (auto *frame = graphic.role<RectangleFrameRole>())
        frame->bezCreateWithRect(graphic.hiddenBounds());
    graphic.didChange();
}

// A radius at least 0 and at most half the width and half the height of the rectangle.
double cornerRadiusFor(double entered, CLVGraphic &rectangle)
{
    // With bounds of 100 by 40 the limit is 20, so an entry of 30 gives 20; an entry of -5 gives
    // 0.
    return CLVRadiusRectangle::checkForMaxCornerRadius(std::max(0.0, entered), rectangle.hiddenBounds());
}

void changeCornerRadius(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CLVGraphic &rectangle,
                        std::function<double()> current, std::function<void(double)> set, bool reloadWhenUnchanged,
                        DetailsFieldActionFunction self)
{
    // The layer is dereferenced without a test, so callers must have checked it.
    const double tolerance = rectangle.graphicLayer()->clvScale().inputChangeLimit();
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = rectangle.graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Corner Radius"));
    edit.currentValue = current;
    // The limited radius is what is compared: on a 100 by 40 rectangle whose radius is already 20,
    // an entry of 30 is no change.
    edit.accepts = [&rectangle, current, tolerance](double entered) {
        return std::abs(cornerRadiusFor(entered, rectangle) - current()) > tolerance;
    };
    edit.apply = [&drawer, &rectangle, set](double entered) {
        // Limited again in the same way, so that the radius stored is the one that was tested.
        const double radius = cornerRadiusFor(entered, rectangle);
        // Capturing by reference is sound because changeFramedShape calls the closure before it
        // returns.
        changeFramedShape(drawer, rectangle, [&] { set(radius); });
    };
    edit.reloadWhenUnchanged = reloadWhenUnchanged;
    performDetailsFieldEdit(drawer, input, self, edit);
}

// One action per corner, so that undo puts the radius back on the corner it was taken from even
// when another corner has been chosen on the canvas since.
template <int Corner>
void cornerRadiusAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGraphic *rectangle = drawer.focusGraphicWithRole<CornerRadiiRole>();
    auto *radii = roleOf<CornerRadiiRole>(rectangle);
    // The role is tested first, so the rectangle is dereferenced only when a role was found on it.
    if (!radii || !rectangle->graphicLayer())
        return;
    // The corner is a template argument, so the action needs no state and its plain address
    // identifies the corner.
    changeCornerRadius(
        drawer, input, *rectangle, [radii] { return radii->cornerRadiusAt(Corner); },
        [radii](double radius) { radii->setCornerRadiusAt(radius, Corner); }, true, &cornerRadiusAction<Corner>);
}

// Indexed by corner, so the order of the entries must follow the corner numbers.
constexpr DetailsFieldActionFunction kCornerRadiusActions[kCorners] = {
    &cornerRadiusAction<0>, &cornerRadiusAction<1>, &cornerRadiusAction<2>, &cornerRadiusAction<3>};

// A choice among a few numbered items: no change when the entry names the present one.
void chooseIndex(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CLVGraphic &graphic, const char *undoName,
                 double currentNumber, int (*indexOfNumber)(double), std::function<void(int)> choose,
                 int currentIndex, DetailsFieldActionFunction self)
{
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = graphic.graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    // The number shown, which for corners is the index plus 1, while currentIndex is the bare
    // index used in the test below.
    edit.currentValue = [currentNumber] { return currentNumber; };
    // Indexes are compared, not the typed numbers: with the first corner selected, an entry of 5
    // wraps to index 0 and is no change.
    edit.accepts = [indexOfNumber, currentIndex](double entered) { return indexOfNumber(entered) != currentIndex; };
    edit.apply = [&drawer, &graphic, indexOfNumber, choose](double entered) {
        // Only the selection changes, so the graphic is redrawn and announced but its outline is
        // not rebuilt.
        drawer.invalidateGraphic(graphic);
        choose(indexOfNumber(entered));
        graphic.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

void braceParameterIndexAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGraphic *brace = drawer.focusGraphicWithRole<BraceParametersRole>();
    auto *role = brace ? brace->role<BraceParametersRole>() : nullptr;
    if (!role || !brace->graphicLayer())
        return;
    // Brought into range first, so that the number shown and the comparison agree even if the
    // stored index is out of range.
    const int current = braceIndexOfNumber(double(role->currentBraceParameter()));
    chooseIndex(drawer, input, *brace, "Change Brace Parameter", double(current), &braceIndexOfNumber,
                [role](int index) { role->setCurrentBraceParameter(index); }, current, &braceParameterIndexAction);
}

// A ratio parameter of a framed shape, set as entered.
void changeRatioParameter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CLVGraphic &graphic,
                          const char *undoName, std::function<double()> current, std::function<void(double)> set,
                          DetailsFieldActionFunction self)
{
    // No accepts test and no limit are set here; the ratio reaches the setter as it arrives.
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Ratio;
    edit.layer = graphic.graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = std::move(current);
    edit.apply = [&drawer, &graphic, set](double ratio) { changeFramedShape(drawer, graphic, [&] { set(ratio); }); };
    performDetailsFieldEdit(drawer, input, self, edit);
}

enum class BoundedParameter { A, B };

void changeBoundedShapeParameter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, BoundedParameter which,
                                 DetailsFieldActionFunction self)
{
    CLVGraphic *shape = drawer.focusGraphicWithRole<BoundedShapeParametersRole>();
    auto *role = shape ? shape->role<BoundedShapeParametersRole>() : nullptr;
    if (!role || !shape->graphicLayer())
        return;
    // From here on the flag alone selects the name, getter and setter, so all three refer to the
    // same parameter.
    const bool a = which == BoundedParameter::A;
    // A shape without the parameter shows it disabled and takes no value for it.
    if (!(a ? role->aParameterName() : role->bParameterName()))
        return;
    changeRatioParameter(
        drawer, input, *shape, "Change Shape", [role, a] { return a ? role->aParameterValue() : role->bParameterValue(); },
        [role, a](double ratio) { a ? role->setAParameterValue(ratio) : role->setBParameterValue(ratio); }, self);
}

} // namespace

// Picks the action of the corner shown at this moment and runs it; that action passes its own
// address on, so the edit stays tied to its corner and not to this function.
void radiusRectRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (const auto *radii = roleOf<CornerRadiiRole>(drawer.focusGraphicWithRole<CornerRadiiRole>()))
        kCornerRadiusActions[shownCorner(*radii)](drawer, input);
}

void rndRectRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Found by kind and not by role alone, because this action sets one radius at all corners,
    // which must not happen to a rectangle with separate radii.
    CLVGraphic *rounded = drawer.focusGraphicOfKind(CLVRoundedRectangle::staticGraphicClass());
    auto *radii = roleOf<CornerRadiiRole>(rounded);
    if (!radii || !rounded->graphicLayer())
        return;
    // An unchanged radius leaves the field as it was typed; a rounded rectangle's radius is its
    // first corner's, set at every corner.
    changeCornerRadius(
        drawer, input, *rounded, [radii] { return radii->cornerRadiusAt(0); },
        [radii](double radius) { radii->setEveryCornerRadius(radius); }, false, &rndRectRadiusTextFieldAction);
}

void radiusRectCornerTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGraphic *rectangle = drawer.focusGraphicWithRole<CornerRadiiRole>();
    auto *radii = roleOf<CornerRadiiRole>(rectangle);
    if (!radii || !rectangle->graphicLayer())
        return;
    const int current = shownCorner(*radii);
    // With index 2 current the field shows 3; typing 4 selects index 3, and typing 5 wraps to
    // index 0.
    chooseIndex(drawer, input, *rectangle, "Change Selected Corner", double(current + 1), &cornerIndexOfNumber,
                [radii](int index) { radii->setTickledCorner(index); }, current,
                &radiusRectCornerTextFieldAction);
}

void radiusRectCornerStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    // A step takes the same path as a typed number, so stepping past either end cycles: 0 selects
    // the fourth corner and 5 the first.
    radiusRectCornerTextFieldAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

void braceParameterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGraphic *brace = drawer.focusGraphicWithRole<BraceParametersRole>();
    auto *role = brace ? brace->role<BraceParametersRole>() : nullptr;
    if (!role || !brace->graphicLayer())
        return;
    // The index is fixed once and copied into both closures, so the value read and the value set
    // belong to the same parameter.
    const std::int64_t index = braceIndexOfNumber(double(role->currentBraceParameter()));
    changeRatioParameter(
        drawer, input, *brace, "Change Brace Parameter", [role, index] { return role->parameterValueWithIndex(index); },
        [role, index](double ratio) { role->setParameterValueWithIndex(ratio, index); }, &braceParameterTextFieldAction);
}

void braceParameterStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    // The stepper chooses which parameter is edited, so it goes to the index action and not to the
    // one that sets a value.
    braceParameterIndexAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

void boundedShapeATextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Does nothing for a shape without a name for this parameter; the shared routine checks that
    // before it builds an edit.
    changeBoundedShapeParameter(drawer, input, BoundedParameter::A, &boundedShapeATextFieldAction);
}

void boundedShapeBTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeBoundedShapeParameter(drawer, input, BoundedParameter::B, &boundedShapeBTextFieldAction);
}

} // namespace velloran
