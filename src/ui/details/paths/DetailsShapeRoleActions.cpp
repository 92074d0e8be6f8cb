/*
 * Turns an entry in a shape page's field into a change of the focus graphic. A public action names
 * an axis or a number to a shared helper, which looks up the focus graphic with the roles it needs
 * and returns quietly if one is absent. For a numeric field the helper then fills a
 * DetailsFieldEdit, whose lambdas read and write the model, and hands it to
 * performDetailsFieldEdit. The corner choice, the join and the nesting switch take no such edit
 * and register their own undo, while the pivot centre borrows the rectangle actions. A change to a
 * graphic runs in a fixed order: invalidate it, alter it, rebuild the outline where the shape has
 * one to rebuild, then didChange.
 */
#include "ui/details/paths/DetailsShapeRoleActions.h"

#include "attributes/CLVLock.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/group/PivotPlacementRole.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/paths/DetailsPathActions.h"
#include "ui/details/DetailsRectActions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The smallest change of an orthogonal path's numbers, and of math variables and pivot ratios.
constexpr double kOrthogonalMinimumChange = 0.001;
constexpr double kRatioMinimumChange = 1e-4;
// The vertex knob of element i.
constexpr Index kFirstVertexKnob = 9;
// Upper end of what mathCubicSegmentsForEntry returns; the lower end, 1, is written out there.
constexpr Index kMostCubicSegments = 1000;

// Picks the field kind from the axis, so that one helper can serve both the X and the Y field.
DetailsFieldKind positionKind(DetailsAxis axis)
{
    return axis == DetailsAxis::X ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
}

// The coordinate of the point on the given axis; the position helpers use it both to show a value
// and to work out how far to move.
double along(Point point, DetailsAxis axis)
{
    return axis == DetailsAxis::X ? point.x : point.y;
}

// Moves the graphic whole by `by` on the axis, as a drag would.
void moveGraphicAlong(CLVGraphic &graphic, DetailsAxis axis, double by)
{
    // The other axis gets 0, so an entry in an X field leaves Y as it was: X by 15 moves by (15,
    // 0).
    const double dx = axis == DetailsAxis::X ? by : 0;
    const double dy = axis == DetailsAxis::Y ? by : 0;
    // The bounds are made valid before the move, and the move is reported afterwards with the very
    // same vector. Keep the three calls together and in this order.
    graphic.makeBoundsValid();
    graphic.moveBy(dx, dy);
    graphic.didMoveWithVector(dx, dy);
}

// --- orthogonal paths ---

struct OrthogonalFocus {
    // Non-owning, like the two role pointers below. The three are set together or are all null, so
    // callers test path alone.
    CLVBezier *path = nullptr;
    const OrthogonalPathDetailsRole *corners = nullptr;
    OrthogonalPathEditRole *edits = nullptr;
};

// Finds the focus path with both its roles: one to read the corners, one to change them. A path
// that is on no layer, or lacks either role, gives an empty focus, and the calling action then
// does nothing.
OrthogonalFocus focusOrthogonalPath(const CLVGDetailsDrawer &drawer)
{
    auto *path = pathGraphicOf(drawer.focusGraphicWithRole<PathRole>());
    if (!path || !path->graphicLayer())
        return {};
    auto *corners = path->role<OrthogonalPathDetailsRole>();
    auto *edits = path->role<OrthogonalPathEditRole>();
    if (!corners || !edits)
        return {};
    return {path, corners, edits};
}

// The corner the page is working on, taken from the corner field. The path's last tickled vertex
// goes along as the other source; orthPathCornerAction is what sets it here.
Index cornerField(const CLVGDetailsDrawer &drawer, const CLVBezier &path)
{
    return detailsSelectionNumber(drawer, "orthPathCornerTextField", path.lastTickledVertex());
}

void orthPathPositionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                            DetailsAxis axis)
{
    // Looked up afresh on each run, so an undo that runs the action again works on the graphic in
    // focus at that time.
    const OrthogonalFocus focus = focusOrthogonalPath(drawer);
    if (!focus.path)
        return;
    CLVBezier *path = focus.path;
    const Index corner = cornerField(drawer, *path);
    // The number comes from a field, not from the path, so it is checked before the lambdas below
    // use it as an element index.
    if (corner < 0 || corner >= path->path().elementCount())
        return;
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = path->graphicLayer();
    edit.undoName = clvLocalizedString(axis == DetailsAxis::X ? QStringLiteral("Change Orthogonal Path X")
                                                              : QStringLiteral("Change Orthogonal Path Y"));
    edit.minimumChange = kOrthogonalMinimumChange;
    // These settings are shared with the radius field: the guarded undo goes with the 0.001
    // minimum, and the page is not reloaded after an entry that changes nothing.
    edit.undoGuarded = true;
    edit.reloadWhenUnchanged = false;
    // Reads the path at the time of the call instead of keeping a number, so it gives the new
    // position once the edit is applied.
    edit.currentValue = [path, corner, axis] { return along(detailsElementPoint(path->path(), corner), axis); };
    edit.apply = [&drawer, path, corner, axis](double value) {
        // The knob call takes a distance, not a position, so the entry is turned into one: with
        // the corner at x = 40, an entry of 55 gives 15 and the vector (15, 0).
        const double by = value - along(detailsElementPoint(path->path(), corner), axis);
        Point vector = axis == DetailsAxis::X ? Point{by, 0} : Point{0, by};
        drawer.invalidateGraphic(*path);
        // Element knobs start at 9, so corner 2 is moved by knob 11. Passing the bare corner
        // number would move a different knob.
        path->resizeByMovingKnob(kFirstVertexKnob + corner, vector, 0);
        path->didChange();
    };
    // `self` is the public action, not this helper: the function kept for undo takes only the
    // drawer and the input, and the public one supplies the axis again.
    performDetailsFieldEdit(drawer, input, self, edit);
}

// --- rotated rectangles ---

struct TurnedFocus {
    CLVGraphic *graphic = nullptr;
    RotatedRectDetailsRole *rect = nullptr;
};

// Gives both pointers or neither, so testing the graphic is enough. The graphic must carry the
// rotated rectangle role and be on a layer, because the edits store that layer.
TurnedFocus focusTurnedRect(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<RotatedRectDetailsRole>();
    auto *rect = graphic && graphic->graphicLayer() ? graphic->role<RotatedRectDetailsRole>() : nullptr;
    return rect ? TurnedFocus{graphic, rect} : TurnedFocus{};
}

// Sets one side of the rectangle and then decides which point stays put. `width` picks the side
// for the undo name, the reading and the writing alike, so the three can't disagree.
void rotRectSizeAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                       bool width)
{
    const TurnedFocus focus = focusTurnedRect(drawer);
    if (!focus.graphic)
        return;
    const CLVDocumentController *controller = drawer.controller();
    // A quarter of the full handle width: with a half width of 4 the smallest size is 2. Without a
    // controller the floor is 0, which still turns a negative entry into 0.
    const double smallest = controller ? controller->graphicHalfHandleWidth() / 2 : 0;
    RotatedRectDetailsRole *rect = focus.rect;
    CLVGraphic *graphic = focus.graphic;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(width ? QStringLiteral("Change Width") : QStringLiteral("Change Height"));
    // The floor is applied while the entry is converted, so `apply` receives a size already
    // raised: with a floor of 2, an entry of 0.5 arrives as 2.
    edit.modelFromKindValue = [smallest](double size) { return std::max(size, smallest); };
    edit.kindValueFromModel = [](double size) { return size; };
    edit.currentValue = [rect, width] { return width ? rect->widthRotatedRect() : rect->heightRotatedRect(); };
    edit.apply = [&drawer, graphic, rect, width](double size) {
        const std::shared_ptr<const CLVLock> &lock = graphic->clvLock();
        // A graphic without a lock object counts as not locked to its centre, so knob 1 is then
        // the point held in place.
        const bool aboutCenter = lock && lock->centerLock();
        drawer.invalidateGraphic(*graphic);
        // Has to be read before the size changes; afterwards the old place of knob 1 can't be had
        // from the rectangle.
        const Point knob = rect->pointForKnob(1);
        if (width)
            rect->setWidthRotatedRect(size);
        else
            rect->setHeightRotatedRect(size);
        // Builds the outline for the new size before knob 1 is asked for again below.
        rect->bezCreate();
        if (!aboutCenter) {
            // Knob 1 back where it was: the opposite corner takes the change.
            const Point moved = rect->pointForKnob(1);
            const Point center = rect->centerRotatedRect();
            // Shifts the centre by as much as knob 1 drifted. If the knob went from (10, 10) to
            // (8, 10) and the centre is (20, 20), the new centre is (22, 20), which brings the
            // knob back to x = 10. The outline is then built a second time for the new centre.
            rect->setCenterRotatedRect({center.x + knob.x - moved.x, center.y + knob.y - moved.y});
            rect->bezCreate();
        }
        graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Edits the centre by moving the whole graphic, so size and angle stay out of it. The way to go is
// the entry less the present centre: from 100, an entry of 80 moves by -20.
void rotRectCenterAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                         DetailsAxis axis)
{
    const TurnedFocus focus = focusTurnedRect(drawer);
    if (!focus.graphic)
        return;
    RotatedRectDetailsRole *rect = focus.rect;
    CLVGraphic *graphic = focus.graphic;
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(axis == DetailsAxis::X ? QStringLiteral("Change X Center Rotated Rectangle")
                                                              : QStringLiteral("Change Y Center Rotated Rectangle"));
    edit.currentValue = [rect, axis] { return along(rect->centerRotatedRect(), axis); };
    edit.apply = [&drawer, graphic, rect, axis](double value) {
        drawer.invalidateGraphic(*graphic);
        // The centre is read again here, at the moment of the move, so the distance fits where the
        // shape stands now.
        moveGraphicAlong(*graphic, axis, value - along(rect->centerRotatedRect(), axis));
        graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// --- math shapes ---

struct MathFocus {
    // Held without ownership. The edit lambdas copy these pointers, so an edit is meant to be run
    // at once, while the focus graphic lives, and not stored.
    CLVGraphic *graphic = nullptr;
    RotatedRectDetailsRole *rect = nullptr;
    MathRotRectEditRole *math = nullptr;
};

// Asks the focus graphic for two roles, because a math shape is edited through both: the math role
// holds the numbers and the rectangle role rebuilds the outline. With either one absent the focus
// is empty.
MathFocus focusMathShape(const CLVGDetailsDrawer &drawer)
{
    const std::shared_ptr<CLVGraphic> graphic = drawer.focusGraphic();
    if (!graphic || !graphic->graphicLayer())
        return {};
    auto *rect = graphic->role<RotatedRectDetailsRole>();
    auto *math = graphic->role<MathRotRectEditRole>();
    return rect && math ? MathFocus{graphic.get(), rect, math} : MathFocus{};
}

// Serves both variables; `first` chooses the undo name, the getter and the setter together. The
// value is a plain number with no range enforced here.
void mathVariableAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                        bool first)
{
    const MathFocus focus = focusMathShape(drawer);
    if (!focus.graphic)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(first ? QStringLiteral("Change Math Variable 1")
                                             : QStringLiteral("Change Math Variable 2"));
    edit.minimumChange = kRatioMinimumChange;
    // The field keeps what was typed when it changes nothing.
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [math = focus.math, first] { return first ? math->mathVariable1() : math->mathVariable2(); };
    edit.apply = [&drawer, focus, first](double value) {
        drawer.invalidateGraphic(*focus.graphic);
        if (first)
            focus.math->setMathVariable1(value);
        else
            focus.math->setMathVariable2(value);
        // The outline is rebuilt after the variable is stored and before didChange, so that
        // whatever reacts to the change finds the new shape.
        focus.rect->bezCreate();
        focus.graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// --- pivot groups ---

// The focus pivot group: the group, the angle it turns by and where its pivot stands.
struct PivotFocus {
    CLVGroup *group = nullptr;
    PivotAngleRole *angle = nullptr;
    PivotPlacementRole *placement = nullptr;
};

// Needs the graphic to be a group, to have an angle and a pivot placement, and to be on a layer.
// One lookup serves the four pivot helpers and actions that need different parts of it, so a value
// means that all three pointers are set.
std::optional<PivotFocus> focusPivot(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<PivotAngleRole>();
    CLVGroup *group = CLVGroup::asGroup(graphic);
    auto *angle = roleOf<PivotAngleRole>(graphic);
    auto *placement = roleOf<PivotPlacementRole>(graphic);
    if (!group || !angle || !placement || !group->graphicLayer())
        return std::nullopt;
    return PivotFocus{group, angle, placement};
}

// Leaves the parsing, the move and the undo step to the rectangle actions, which work on the same
// focus graphic, and only changes the name of the step.
void pivotCenterAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool across)
{
    CLVDocument *document = drawer.document();
    const std::optional<PivotFocus> focus = focusPivot(drawer);
    // The document is needed for its undo manager, so without one the group isn't moved either.
    if (!document || !focus)
        return;
    CLVGroup *pivot = focus->group;
    // Copied before the action runs. Comparing it with the bounds afterwards is how this method
    // learns whether a step was made; without the test, an entry that moved nothing would put the
    // pivot's name on a step that isn't its own.
    const Rect before = pivot->hiddenBounds();
    if (across)
        rectXTextFieldAction(drawer, input);
    else
        rectYTextFieldAction(drawer, input);
    // The rectangle action made its step when it moved the group: the step takes the pivot's name.
    if (pivot->hiddenBounds() != before)
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(across ? QStringLiteral("Change Pivot Center Across")
                                                                        : QStringLiteral("Change Pivot Center Down")));
}

// Changes where the pivot stands as a fraction across or down, through the placement role. It
// doesn't call moveGraphicAlong, unlike pivotPointAction, which carries the group along.
void pivotFractionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                         bool across)
{
    const std::optional<PivotFocus> focus = focusPivot(drawer);
    if (!focus)
        return;
    CLVGroup *pivot = focus->group;
    PivotPlacementRole *placement = focus->placement;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Ratio;
    edit.layer = pivot->graphicLayer();
    edit.undoName = clvLocalizedString(across ? QStringLiteral("Change Pivot Across") : QStringLiteral("Change Pivot Down"));
    edit.minimumChange = kRatioMinimumChange;
    edit.reloadWhenUnchanged = false;
    // `across` is captured by value and used again in `apply`, so the fraction that is read is
    // also the one written.
    edit.currentValue = [placement, across] {
        return across ? placement->pivotRefAcrossFract() : placement->pivotRefDownFract();
    };
    edit.apply = [&drawer, pivot, placement, across](double fraction) {
        drawer.invalidateGraphic(*pivot);
        if (across)
            placement->setPivotRefAcrossFract(fraction);
        else
            placement->setPivotRefDownFract(fraction);
        pivot->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Brings the pivot point to the typed coordinate by moving the group, not by changing the pivot's
// fractions.
void pivotPointAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                      DetailsAxis axis)
{
    const std::optional<PivotFocus> focus = focusPivot(drawer);
    if (!focus)
        return;
    CLVGroup *pivot = focus->group;
    PivotPlacementRole *placement = focus->placement;
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = pivot->graphicLayer();
    edit.undoName = clvLocalizedString(axis == DetailsAxis::X ? QStringLiteral("Change X Pivot") : QStringLiteral("Change Y Pivot"));
    edit.currentValue = [placement, axis] { return along(placement->pivotPoint(), axis); };
    edit.apply = [&drawer, pivot, placement, axis](double value) {
        drawer.invalidateGraphic(*pivot);
        // With the pivot at y = 120, an entry of 100 moves the group by (0, -20).
        moveGraphicAlong(*pivot, axis, value - along(placement->pivotPoint(), axis));
        pivot->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

} // namespace

// --- orthogonal paths ---

Index orthogonalCornerForEntry(double typed, Index elementCount)
{
    // Cutting off the fraction comes first, so the wrap is judged on whole numbers. With 4
    // elements, 2.9 gives 2, -1 gives 3 and 4 gives 0, while -0.5 is cut to zero and gives 0. An
    // entry far outside goes to the same end as one just outside: -7 also gives 3.
    const double v = std::trunc(typed);
    if (v < 0)
        return elementCount - 1;
    return v < double(elementCount) ? Index(v) : 0;
}

void orthPathXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Passes itself on, so that undo comes back through this function and with it to the X axis.
    orthPathPositionAction(drawer, input, orthPathXTextFieldAction, DetailsAxis::X);
}

void orthPathYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    orthPathPositionAction(drawer, input, orthPathYTextFieldAction, DetailsAxis::Y);
}

// Works like the position fields, but reads the radius through the details role and writes it
// through the edit role. The corner is fixed when the action starts, so reading and writing
// concern the same corner.
void orthPathRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const OrthogonalFocus focus = focusOrthogonalPath(drawer);
    if (!focus.path)
        return;
    const Index corner = cornerField(drawer, *focus.path);
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = focus.path->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Orthogonal Path Radius"));
    edit.minimumChange = kOrthogonalMinimumChange;
    edit.undoGuarded = true;
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [corners = focus.corners, corner] { return corners->radiusForPoint(corner); };
    edit.apply = [&drawer, focus, corner](double radius) {
        drawer.invalidateGraphic(*focus.path);
        focus.edits->setRadiusForPoint(radius, corner);
        focus.path->didChange();
    };
    performDetailsFieldEdit(drawer, input, orthPathRadiusTextFieldAction, edit);
}

// Chooses which corner the other fields work on. The choice is kept on the path as its last
// tickled vertex, and an undo step is registered here by hand because no DetailsFieldEdit is used.
void orthPathCornerAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const OrthogonalFocus focus = focusOrthogonalPath(drawer);
    CLVDocument *document = drawer.document();
    if (!focus.path || !document)
        return;
    CLVBezier *path = focus.path;
    // A ready model value wins over the text, which is how the undo below hands the old corner
    // back without having it parsed.
    const double typed = input.modelValue ? *input.modelValue : evaluateNumericInput(input.entry, nullptr);
    // An entry that gives no finite number changes nothing; reloading the page replaces it with
    // the stored corner. The test also keeps such values away from the conversion to an index.
    if (!std::isfinite(typed)) {
        drawer.loadTabView();
        return;
    }
    const Index corner = orthogonalCornerForEntry(typed, path->path().elementCount());
    const Index old = path->lastTickledVertex();
    // Only a real change makes a step. The lines after this block run either way, so an entry such
    // as 2.9 is replaced by the corner it stood for.
    if (corner != old) {
        CLVGDetailsDrawer *target = &drawer;
        UndoManager &undo = documentContextOf(document)->undoManager();
        // The old corner is captured by value, before it is overwritten. Undo runs the action
        // again, which in turn registers the way back.
        undo.registerUndo(target, [target, old] {
            orthPathCornerAction(*target, DetailsFieldInput{double(old), double(old)});
        });
        undo.setActionName(clvLocalizedString(QStringLiteral("Change Orthogonal Path Segment")));
    }
    path->setLastTickledVertex(corner);
    path->didChange();
    drawer.loadTabView();
}

void orthPathCornerStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    // No range check is needed for the stepper, since going past an end wraps: with 5 elements, 5
    // becomes 0 and -1 becomes 4.
    orthPathCornerAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

// Finds the join code from the title the page shows, then stores it through the edit role with an
// undo step of its own.
void callOrthogonalShapeAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    const OrthogonalFocus focus = focusOrthogonalPath(drawer);
    CLVDocument *document = drawer.document();
    if (!focus.path || !document)
        return;
    std::int32_t join = CLVConnectorSpec::kOrthogonalJoinSquare;
    // Goes through the codes from square to miter and compares localised names, because the title
    // is in the user's language too. This relies on the codes between the two constants being
    // consecutive.
    for (std::int32_t code = CLVConnectorSpec::kOrthogonalJoinSquare;
         code <= CLVConnectorSpec::kOrthogonalJoinMiter; ++code)
        if (clvLocalizedString(CLVConnectorSpec::nameFromOrthogonalJoin(code, false).value_or(QString())) == title)
            join = code;
    const std::int32_t current = focus.corners->orthogonalJoin();
    // Choosing the present join again ends here, before anything is registered or redrawn.
    if (join == current)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The old join is kept by name and not by code, since the action takes a title. It is built
    // the same way as the names in the loop, so undo finds the same code again.
    const QString oldName = clvLocalizedString(CLVConnectorSpec::nameFromOrthogonalJoin(current, false).value_or(QString()));
    undo.registerUndo(target, [target, oldName] { callOrthogonalShapeAction(*target, oldName); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Orthogonal Path Shape")));
    drawer.invalidateGraphic(*focus.path);
    focus.edits->setOrthogonalJoin(join);
    focus.path->didChange();
}

// --- rotated rectangles ---

void rotRectWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    rotRectSizeAction(drawer, input, rotRectWidthTextFieldAction, true);
}

void rotRectHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    rotRectSizeAction(drawer, input, rotRectHeightTextFieldAction, false);
}

void rotRectXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    rotRectCenterAction(drawer, input, rotRectXTextFieldAction, DetailsAxis::X);
}

void rotRectYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    rotRectCenterAction(drawer, input, rotRectYTextFieldAction, DetailsAxis::Y);
}

// Reads and writes the angle in radians; the Angle kind stands between that and what the field
// shows.
void rotRectAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const TurnedFocus focus = focusTurnedRect(drawer);
    if (!focus.graphic)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Angle"));
    edit.currentValue = [rect = focus.rect] { return rect->angleRotatedRect(); };
    edit.apply = [&drawer, focus](double radians) {
        drawer.invalidateGraphic(*focus.graphic);
        focus.rect->setAngleRotatedRect(radians);
        // The new angle is set first and the outline built from it second; the other way round the
        // outline would still have the old angle.
        focus.rect->bezCreate();
        focus.graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, rotRectAngleTextFieldAction, edit);
}

// --- math shapes ---

void mathRotRectVariable1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // The flag means the first variable here and the second in the action below.
    mathVariableAction(drawer, input, mathRotRectVariable1TextFieldAction, true);
}

void mathRotRectVariable2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    mathVariableAction(drawer, input, mathRotRectVariable2TextFieldAction, false);
}

// Turns any number into a usable segment count, so callers need no check of their own.
Index mathCubicSegmentsForEntry(double typed)
{
    const double n = std::trunc(typed);
    // Written as a negated test so that NaN, which fails every comparison, also gives 1. So do
    // 1.99 and -3, while 7.9 gives 7.
    if (!(n >= 2))
        return 1;
    // The limit is tested while the value is still a double: converting one that doesn't fit an
    // integer type is undefined. An entry of 2500 gives 1000.
    return n > double(kMostCubicSegments) ? kMostCubicSegments : Index(n);
}

void mathCubicSegmentsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const MathFocus focus = focusMathShape(drawer);
    if (!focus.graphic)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Math Cubic Segments"));
    edit.reloadWhenUnchanged = false;
    // Converting here lets the edit work with the count that will be stored: 7.9 becomes 7 before
    // it reaches `apply`.
    edit.modelFromKindValue = [](double typed) { return double(mathCubicSegmentsForEntry(typed)); };
    edit.kindValueFromModel = [](double count) { return count; };
    edit.currentValue = [math = focus.math] { return double(math->cubicSegments()); };
    edit.apply = [&drawer, focus](double count) {
        drawer.invalidateGraphic(*focus.graphic);
        // The edit carries a double, and the same function turns it back into an Index. Running it
        // twice does no harm, since a count from 1 to 1000 comes out unchanged.
        focus.math->setCubicSegments(mathCubicSegmentsForEntry(count));
        focus.rect->bezCreate();
        focus.graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, mathCubicSegmentsTextFieldAction, edit);
}

// --- pivot groups ---

void pivotCenterXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Hands on no function of its own, unlike the other numeric fields, because the step is made
    // inside the rectangle action.
    pivotCenterAction(drawer, input, true);
}

void pivotCenterYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pivotCenterAction(drawer, input, false);
}

// Reads the present rotation and sets the new one through the same angle role, both in radians.
// The outline isn't rebuilt here, as it is for a rotated rectangle.
void pivotAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const std::optional<PivotFocus> focus = focusPivot(drawer);
    if (!focus)
        return;
    CLVGroup *pivot = focus->group;
    PivotAngleRole *angle = focus->angle;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = pivot->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Pivot Angle"));
    edit.currentValue = [angle] { return angle->rotationRadians(); };
    edit.apply = [&drawer, pivot, angle](double radians) {
        drawer.invalidateGraphic(*pivot);
        angle->setPivotAngle(radians);
        pivot->didChange();
    };
    performDetailsFieldEdit(drawer, input, pivotAngleTextFieldAction, edit);
}

void pivotPctAcrossTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pivotFractionAction(drawer, input, pivotPctAcrossTextFieldAction, true);
}

void pivotPctDownTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pivotFractionAction(drawer, input, pivotPctDownTextFieldAction, false);
}

// A switch with two states over a group edit mode that is stored as a number; undo runs it again
// with the earlier state.
void pivotNestingAction(CLVGDetailsDrawer &drawer, bool on)
{
    const std::optional<PivotFocus> focus = focusPivot(drawer);
    CLVDocument *document = drawer.document();
    if (!focus || !document)
        return;
    CLVGroup *pivot = focus->group;
    // Any mode other than solid reads as on, while turning the switch on always writes the fixed
    // mode.
    const bool nesting = pivot->groupEdit() != kGroupEditSolid;
    // Setting the state it already has leaves no undo step.
    if (nesting == on)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.registerUndo(target, [target, nesting] { pivotNestingAction(*target, nesting); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Pivot Nesting")));
    drawer.invalidateGraphic(*pivot);
    const std::int32_t mode = on ? kGroupEditFixed : kGroupEditSolid;
    pivot->setGroupEdit(mode);
    // The stored mode and the one in effect are set to the same value, so the change counts at
    // once and the two don't drift apart.
    pivot->setGroupEditInEffect(mode);
    pivot->didChange();
}

void pivotXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Ends in a move of the whole group, whereas the fraction fields above change the pivot's
    // place through its role.
    pivotPointAction(drawer, input, pivotXTextFieldAction, DetailsAxis::X);
}

void pivotYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pivotPointAction(drawer, input, pivotYTextFieldAction, DetailsAxis::Y);
}

} // namespace velloran
