/*
 * Applies what is entered on the circle, square and modified-circle pages to the graphic in focus.
 * The text-field actions are thin wrappers: each names the graphics it accepts, an undo name and
 * its own address, and calls a shared routine. That routine finds the focus graphic, returns
 * without effect when it does not fit, fills a DetailsFieldEdit with closures that read and apply
 * the value, and hands it to performDetailsFieldEdit. The major-arc check box carries no typed
 * value, so its action compares, registers undo and applies by itself. No state is kept here; the
 * closures work directly on the graphic and its role.
 */
#include "ui/details/shapes/DetailsCircleActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/RectangleFrameRole.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsRectActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {


// The offset of a pin's column (x) or row (y) on a side: 0 the near edge, half, the far edge.
double pinOffset(GridRefPosition pin, bool alongX, double side)
{
    // The nine pins are numbered row by row, three to a row, so the remainder gives the column and
    // the quotient the row. Pin 5 is column 2, row 1: on a side of 10 its offsets are x 10 and y
    // 5.
    const int code = int(pin);
    // A value outside the grid counts as the near edge on both axes, so a resize then holds the
    // minimum corner.
    if (code < 0 || code > 8)
        return 0;
    // For negative codes % and / would give negative bands, which is why the range is checked
    // first.
    const int band = alongX ? code % 3 : code / 3;
    return band == 1 ? side / 2 : band == 2 ? side : 0;
}

// What a circle's or square's size field reads: the side is the field's value divided by
// `perSide` (pi for a circumference, 1/2 for a radius, 1 for a diameter or a side).
struct SquareSizeField {
    // A function, not a reference to the class, so that the class object is fetched when the
    // action runs.
    const CLVGraphicClass &(*kind)();
    const char *undoName;
    double perSide;
    bool holdsPin; // else the centre stays
};

// One routine serves four fields because width times perSide is what the field shows, and entry
// divided by perSide is the new side. With perSide 0.5 a width of 20 reads as radius 10, and an
// entry of 15 gives a side of 30.
void resizeSquareOutline(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, const SquareSizeField &field,
                         DetailsFieldActionFunction self)
{
    CLVGraphic *shape = drawer.focusGraphicOfKind(field.kind());
    auto *frame = roleOf<RectangleFrameRole>(shape);
    // The layer is needed below for its scale, and the frame role to rebuild the outline.
    if (!frame || !shape->graphicLayer())
        return;
    // The minimum applies to the quantity in the field, not to the side: for a radius field a
    // minimum of 1 means a side of at least 2.
    const double smallest = drawer.smallestLength();
    // Differences up to this limit count as no change; it depends on the layer's scale.
    const double tolerance = shape->graphicLayer()->clvScale().inputChangeLimit();
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = shape->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(field.undoName));
    edit.currentValue = [shape, field] { return shape->hiddenBounds().width() * field.perSide; };
    // The size is raised to the smallest before it is compared.
    edit.accepts = [shape, field, smallest, tolerance](double entered) {
        // Comparing the raised value means that an entry below the minimum is no change on a shape
        // already at the minimum.
        return std::abs(std::max(smallest, entered) - shape->hiddenBounds().width() * field.perSide) > tolerance;
    };
    edit.apply = [&drawer, shape, frame, field, smallest](double entered) {
        // Must raise the entry the same way as accepts does, or the value tested would differ from
        // the value applied.
        const double side = std::max(smallest, entered) / field.perSide;
        // Copied before the rebuild, since both ways of placing the new square are worked out from
        // the old bounds.
        const Rect old = shape->hiddenBounds();
        Point origin;
        if (field.holdsPin) {
            const GridRefPosition pin = detailsGraphicPin(*shape);
            // The pin's old position minus its offset in the new square. With old x from 100 to
            // 110, the far column and a new side of 20, the origin is 100 + 10 - 20 = 90, so the
            // far edge stays at 110.
            origin = {old.minX() + pinOffset(pin, true, old.width()) - pinOffset(pin, true, side),
                      old.minY() + pinOffset(pin, false, old.height()) - pinOffset(pin, false, side)};
        } else {
            const Point center = old.center();
            // With the same old bounds and side the centre is 105, so the origin is 95 and the
            // square grows equally both ways.
            origin = {center.x - side / 2, center.y - side / 2};
        }
        // Comes before the rebuild, while the graphic still has its old outline.
        drawer.invalidateGraphic(*shape);
        frame->bezCreateWithRect(Rect{origin, Size{side, side}});
        // The bounds are brought up to date with the new outline before the change is announced.
        shape->makeBoundsValid();
        shape->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The graphic together with its role, so that an edit need not look the role up again. It tests
// true only when the graphic also has a layer, because the edits dereference the layer for its
// scale.
struct ModifiedCircleFocus {
    CLVGraphic *graphic = nullptr;
    ModifiedCircleDetailsRole *role = nullptr;
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

// The forms whose pages show a field: every modified circle, the cogs (keys are cogs with a
// keyway), the flat circles (double flats too), the double flats alone.
enum class CircleForms { Any, Cog, Flat, DoubleFlat };

// Decides whether an action may touch a form at all, whichever page is showing. A Key passes Any
// and Cog but fails Flat; a DoubleFlat passes Any, Flat and DoubleFlat.
bool formShowsField(ModifiedCircleForm form, CircleForms forms)
{
    switch (forms) {
    case CircleForms::Any:
        return true;
    case CircleForms::Cog:
        return form == ModifiedCircleForm::Cog || form == ModifiedCircleForm::Key;
    case CircleForms::Flat:
        return form == ModifiedCircleForm::Flat || form == ModifiedCircleForm::DoubleFlat;
    case CircleForms::DoubleFlat:
        return form == ModifiedCircleForm::DoubleFlat;
    }
    // Reached only by a value outside the enumeration, which then shows no field.
    return false;
}

ModifiedCircleFocus modifiedCircleFocus(const CLVGDetailsDrawer &drawer, CircleForms forms)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<ModifiedCircleDetailsRole>();
    auto *role = graphic ? graphic->role<ModifiedCircleDetailsRole>() : nullptr;
    // An empty result makes the calling action return before it builds an edit, so a graphic of
    // another form is left alone.
    if (!role || !formShowsField(role->modifiedCircleForm(), forms))
        return {};
    return {graphic, role};
}

// Invalidates, changes, rebuilds and announces: the one way every modified-circle edit applies.
template <class Change>
void changeModifiedCircle(CLVGDetailsDrawer &drawer, const ModifiedCircleFocus &focus, Change &&change)
{
    // The order matters: invalidation sees the old outline, the setter changes the parameter,
    // bezCreate builds the outline from it, and only then is the change announced. The focus must
    // have tested true, as neither pointer is checked here.
    drawer.invalidateGraphic(*focus.graphic);
    change(*focus.role);
    focus.role->bezCreate();
    focus.graphic->didChange();
}

using RoleGetter = double (ModifiedCircleDetailsRole::*)() const;
using RoleSetter = void (ModifiedCircleDetailsRole::*)(double);

// A radius raised to the smallest length and, for a second radius, limited to the main radius,
// before it is compared.
void changeRadius(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CircleForms forms,
                  const char *undoName, DetailsFieldActionFunction self, RoleGetter get, RoleSetter set,
                  bool atMostMainRadius)
{
    const ModifiedCircleFocus focus = modifiedCircleFocus(drawer, forms);
    if (!focus)
        return;
    ModifiedCircleDetailsRole &role = *focus.role;
    const double smallest = drawer.smallestLength();
    const double tolerance = focus.graphic->graphicLayer()->clvScale().inputChangeLimit();
    // The floor comes first and the cap second, so the cap wins if the main radius is below the
    // minimum. With a minimum of 1 and a main radius of 40, an entry of 0 gives 1 and an entry of
    // 55 gives 40. The main radius is read at each call.
    const auto limited = [&role, smallest, atMostMainRadius](double entered) {
        const double radius = std::max(smallest, entered);
        return atMostMainRadius ? std::min(radius, role.mainRadiusModifiedCircle()) : radius;
    };
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role, get] { return (role.*get)(); };
    // The limited entry is compared, so typing 55 when the second radius already equals a main
    // radius of 40 is no change.
    edit.accepts = [&role, get, limited, tolerance](double entered) {
        return std::abs(limited(entered) - (role.*get)()) > tolerance;
    };
    edit.apply = [&drawer, focus, set, limited](double entered) {
        const double radius = limited(entered);
        changeModifiedCircle(drawer, focus, [set, radius](ModifiedCircleDetailsRole &changed) { (changed.*set)(radius); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// No accepts test is set and no range is enforced here: the angle goes to the role's setter as it
// arrives.
void changeAngle(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, CircleForms forms, const char *undoName,
                 DetailsFieldActionFunction self, RoleGetter get, RoleSetter set)
{
    const ModifiedCircleFocus focus = modifiedCircleFocus(drawer, forms);
    if (!focus)
        return;
    ModifiedCircleDetailsRole &role = *focus.role;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role, get] { return (role.*get)(); };
    edit.apply = [&drawer, focus, set](double radians) {
        changeModifiedCircle(drawer, focus, [set, radians](ModifiedCircleDetailsRole &changed) { (changed.*set)(radians); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The graphic moves so that its centre lands on the entry along one axis.
void changeCenter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool alongX, const char *undoName,
                  DetailsFieldActionFunction self)
{
    const ModifiedCircleFocus focus = modifiedCircleFocus(drawer, CircleForms::Any);
    if (!focus)
        return;
    // Used to read the value; the change itself goes through the focus, which holds the same role.
    ModifiedCircleDetailsRole &role = *focus.role;
    DetailsFieldEdit edit;
    edit.kind = alongX ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.currentValue = [&role, alongX] { return alongX ? role.centerModifiedCircle().x : role.centerModifiedCircle().y; };
    edit.apply = [&drawer, focus, alongX](double position) {
        // The centre is read when the edit is applied, so the shift is measured from where the
        // graphic then stands. A centre x of 30 and an entry of 42 move it by 12 across and 0
        // down.
        const Point center = focus.role->centerModifiedCircle();
        const double dx = alongX ? position - center.x : 0;
        const double dy = alongX ? 0 : position - center.y;
        CLVGraphic &graphic = *focus.graphic;
        drawer.invalidateGraphic(graphic);
        // This edit moves the graphic instead of rebuilding it, so the bounds are made valid
        // before the move and bezCreate is not called.
        graphic.makeBoundsValid();
        graphic.moveBy(dx, dy);
        graphic.didMoveWithVector(dx, dy);
        graphic.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

} // namespace

void circleCircumferenceTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Side times pi is the circumference: an entry of 31.4159 gives a side of about 10.
    resizeSquareOutline(drawer, input, {&CLVCircle::staticGraphicClass, "Change Circle Circumference", std::numbers::pi, false},
                        &circleCircumferenceTextFieldAction);
}

void circleDiameterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    resizeSquareOutline(drawer, input, {&CLVCircle::staticGraphicClass, "Change Circle Diameter", 1, false}, &circleDiameterTextFieldAction);
}

void circleRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    resizeSquareOutline(drawer, input, {&CLVCircle::staticGraphicClass, "Change Circle Radius", 0.5, true}, &circleRadiusTextFieldAction);
}

void squareSideTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    resizeSquareOutline(drawer, input, {&CLVSquare::staticGraphicClass, "Change Square Size", 1, true}, &squareSideTextFieldAction);
}

void modifiedCircleRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeRadius(drawer, input, CircleForms::Any, "Change Circle Radius", &modifiedCircleRadiusTextFieldAction,
                 &ModifiedCircleDetailsRole::mainRadiusModifiedCircle,
                 &ModifiedCircleDetailsRole::setMainRadiusModifiedCircle, false);
}

void modifiedCircleXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCenter(drawer, input, true, "Change Center X", &modifiedCircleXCenterTextFieldAction);
}

void modifiedCircleYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeCenter(drawer, input, false, "Change Center Y", &modifiedCircleYCenterTextFieldAction);
}

void modifiedCircleSecondRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Also serves the flat page's Side 1 field, hence CircleForms::Any. The last argument caps the
    // value at the main radius.
    changeRadius(drawer, input, CircleForms::Any, "Change Tip Radius", &modifiedCircleSecondRadiusTextFieldAction,
                 &ModifiedCircleDetailsRole::secondRadiusModifiedCircle,
                 &ModifiedCircleDetailsRole::setSecondRadiusModifiedCircle, true);
}

void cogStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Start and end angle are set independently; neither action compares its entry with the other
    // angle.
    changeAngle(drawer, input, CircleForms::Cog, "Change Start Angle", &cogStartAngleTextFieldAction,
                &ModifiedCircleDetailsRole::startAngleModifiedCircle, &ModifiedCircleDetailsRole::setStartAngleModifiedCircle);
}

void cogEndAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeAngle(drawer, input, CircleForms::Cog, "Change End Angle", &cogEndAngleTextFieldAction,
                &ModifiedCircleDetailsRole::endAngleModifiedCircle, &ModifiedCircleDetailsRole::setEndAngleModifiedCircle);
}

void flatCircleAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeAngle(drawer, input, CircleForms::Flat, "Change Angle", &flatCircleAngleTextFieldAction,
                &ModifiedCircleDetailsRole::flatAngleModifiedCircle, &ModifiedCircleDetailsRole::setFlatAngleModifiedCircle);
}

void flatCircleMajorArcCheckboxAction(CLVGDetailsDrawer &drawer, bool majorArc)
{
    const ModifiedCircleFocus focus = modifiedCircleFocus(drawer, CircleForms::Flat);
    CLVDocument *document = drawer.document();
    // The document is required as well as the focus, since the undo manager is reached through it.
    if (!focus || !document)
        return;
    const bool old = focus.role->majorArcModifiedCircle();
    // No undo step is registered for an unchanged flag; the page is only reloaded, so that it
    // shows the state of the graphic.
    if (old == majorArc) {
        drawer.loadTabView();
        return;
    }
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // Undo calls this same action with the old flag, so it goes through the same checks and
    // registers the reverse step in turn. The flag is captured by value because the change below
    // overwrites it in the role.
    undo.registerUndo(target, [target, old] { flatCircleMajorArcCheckboxAction(*target, old); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Major Arc")));
    changeModifiedCircle(drawer, focus, [majorArc](ModifiedCircleDetailsRole &changed) {
        changed.setMajorArcModifiedCircle(majorArc);
    });
}

void flatCircleSecondRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Restricted to double flats because a plain flat circle has no second flat; its page shows
    // the main radius in that field, disabled.
    changeRadius(drawer, input, CircleForms::DoubleFlat, "Change Side 2", &flatCircleSecondRadiusTextFieldAction,
                 &ModifiedCircleDetailsRole::secondRadiusDoubleFlatCircle,
                 &ModifiedCircleDetailsRole::setSecondRadiusDoubleFlatCircle, true);
}

} // namespace velloran
