/*
 * Turns what is typed or clicked on the details pages into changes to the graphic in focus. Each
 * action looks up that graphic from the drawer when it is called, so no state is kept between
 * calls, and returns early when the graphic or document it needs is absent. Field actions fill a
 * DetailsFieldEdit with callbacks that read, bound and apply the value, then hand it to
 * performDetailsFieldEdit along with their own function. Button actions call an operation of the
 * group and then sync the drawer. Sizes are measured first by sizedFocus, then applied as a
 * scaling about an anchor through resizeFocus.
 */
#include "ui/details/groups/DetailsGroupActions.h"

#include "attributes/CLVLock.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/LocalizedStrings.h"
#include "model/group/CLVGroup.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <QApplication>

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// asGroup narrows the page's focus graphic to a group; callers test the result for null before
// using it.
CLVGroup *focusGroup(const CLVGDetailsDrawer &drawer)
{
    return CLVGroup::asGroup(drawer.pageFocusGraphic());
}

// One of the group's reordering operations on the member the page shows; the group registers
// the inverse and names the step.
void sendTickledMember(CLVGDetailsDrawer &drawer, void (CLVGroup::*send)())
{
    // Both are tested before the group's operation runs. The sync comes after it, because the new
    // order changes the position shown and which of the order buttons are enabled.
    CLVGroup *group = focusGroup(drawer);
    if (!group || !drawer.document())
        return;
    (group->*send)();
    drawer.syncGDetailsDrawer();
}

} // namespace

// With 4 members, 2.9 is cut to 2 and gives index 1, 0 gives index 3 and 5 gives index 0. The
// count must be above zero: with none, a position of 0 would give -1, so the field action turns an
// empty group away first.
Index groupMemberIndexForPosition(double position, Index count)
{
    // The position is a whole number; a fraction is cut off as the field reads integers.
    const double whole = std::trunc(position);
    // Written as a negated test so that a value that is not a number also lands here and picks the
    // last member.
    if (!(whole > 0))
        return count - 1;
    // The comparison is made in double before the cast, so a huge entry never reaches the
    // conversion to Index.
    if (whole <= double(count))
        return Index(whole) - 1;
    return 0;
}

// The page enables its remove button by this test and the remove action repeats it before
// dropping, so both follow one rule.
bool groupCanDropMember(const CLVGroup &group)
{
    return group.memberCount() >= 3 && group.connectedGraphics().empty();
}

void groupMemberPositionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGroup *group = focusGroup(drawer);
    if (!group || group->memberCount() == 0)
        return;
    // Position and index convert one way in currentValue and the other in
    // groupMemberIndexForPosition. Both callbacks below use that same function, so what accepts
    // compares is exactly what apply would set.
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = group->graphicLayer();
    // Reads the group at the time of the call, where the size actions further down capture a
    // number measured beforehand.
    edit.undoName = clvLocalizedString(QStringLiteral("Change Group Member"));
    // The position the field shows: the index plus one.
    edit.currentValue = [group] { return double(group->lastTickledMember() + 1); };
    // An entry that chooses the member already shown (0 on the last one, say) changes nothing.
    edit.accepts = [group](double position) {
        // With 3 members and the last one shown, 0 and 3 both map to index 2 and are turned down,
        // while 4 maps to index 0 and is accepted.
        return groupMemberIndexForPosition(position, group->memberCount()) != group->lastTickledMember();
    };
    edit.apply = [group](double position) {
        group->setLastTickledMember(groupMemberIndexForPosition(position, group->memberCount()));
        group->didChange();
    };
    // Another member brings another class name, stepper value and set of enabled buttons, so the
    // whole page has to be loaded again and not just this field.
    edit.reloadAfterChange = true;
    performDetailsFieldEdit(drawer, input, groupMemberPositionTextFieldAction, edit);
}

void groupSendToFrontButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledToFront);
}

void groupSendToBackButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledToBack);
}

void groupSendForwardButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledForward);
}

void groupSendBackwardButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledBackward);
}

void groupRemoveFromButtonAction(CLVGDetailsDrawer &drawer)
{
    CLVGroup *group = focusGroup(drawer);
    CLVDocument *document = drawer.document();
    if (!group || !document || !groupCanDropMember(*group))
        return;
    // The group may go from the selection; it stays alive through the step.
    const std::shared_ptr<CLVGraphic> held = group->weak_from_this().lock();
    // Invalidated while the member still belongs to the group, since the group may be changed or
    // gone from the drawing after the drop.
    drawer.invalidateGraphic(*group);
    group->dropLastTickled();
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Drop Group Member")));
    drawer.syncGDetailsDrawer();
}

} // namespace velloran

namespace velloran {

namespace {

enum class SizeAxis { Width, Height };

// Translating the anchor to the origin, scaling, and back, declared as turning about a pivot.
CLVAffineTrans scalingAbout(Point anchor, double sx, double sy)
{
    // Each append acts after what is already there. With the anchor at x = 50 and a factor of 2, a
    // point at 70 goes to 20, then 40, then 90, while the anchor itself stays at 50.
    AffineTransform plain = AffineTransform::translation(-anchor.x, -anchor.y);
    plain.append(AffineTransform::scaling(sx, sy));
    plain.append(AffineTransform::translation(anchor.x, anchor.y));
    CLVAffineTrans transform(plain);
    transform.setPurePivotRotation(true);
    return transform;
}

// One measurement taken before the edit. The pointers own nothing; bounds belong to the sizing
// graphic, current is their extent along the edited axis, and minimum is the smallest magnitude an
// entry may give.
struct SizedGraphic {
    CLVGraphic *focus = nullptr;
    CLVGraphic *sizing = nullptr;
    Rect bounds;
    double current = 0;
    double minimum = 0;
};

// The focus graphic and the graphic it sizes by; none (after a beep) when the present size is
// not above the smallest. Undo and redo are never refused: a group given the smallest size
// must get its old size back.
std::optional<SizedGraphic> sizedFocus(const CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, SizeAxis axis)
{
    const std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    const CLVDocumentController *controller = drawer.controller();
    if (!focus || !focus->graphicLayer() || !controller)
        return std::nullopt;
    SizedGraphic sized;
    sized.focus = focus.get();
    CLVGroup *group = CLVGroup::asGroup(focus.get());
    // A group may name no sizing graphic, which leaves the bounds as a default Rect. Any other
    // graphic is sized by itself.
    sized.sizing = group ? group->graphicToSize() : focus.get();
    sized.bounds = sized.sizing ? sized.sizing->hiddenBounds() : Rect{};
    sized.current = axis == SizeAxis::Width ? sized.bounds.width() : sized.bounds.height();
    // With a handle half width of 3 the smallest size is 12. A present size of exactly 12 is
    // refused, as the test below is strict, and 12.5 goes through.
    sized.minimum = 4 * controller->graphicHalfHandleWidth();
    if (!input.modelValue && !(sized.current > sized.minimum)) {
        QApplication::beep();
        return std::nullopt;
    }
    return sized;
}

// Raised to the smallest in magnitude; below it the sign goes too.
double boundedSize(double entered, double minimum)
{
    // With a minimum of 12, both 5 and -5 become 12, so a small negative entry does not mirror,
    // while -30 stays -30 and does.
    return std::abs(entered) < minimum ? minimum : entered;
}

// The focus graphic is what gets invalidated and told of the change, even when the scaling is
// applied to another graphic that it sizes by. Invalidating comes first, while the old extent
// still stands.
void resizeFocus(CLVGDetailsDrawer &drawer, const SizedGraphic &sized, const CLVAffineTrans &transform)
{
    drawer.invalidateGraphic(*sized.focus);
    if (sized.sizing)
        sized.sizing->transformGraphic(transform);
    sized.focus->didChange();
}

void groupSizeAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                     SizeAxis axis)
{
    // Measured anew on every call, so the factor is always relative to the size at that moment.
    const std::optional<SizedGraphic> sized = sizedFocus(drawer, input, axis);
    if (!sized)
        return;
    const bool width = axis == SizeAxis::Width;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = sized->focus->graphicLayer();
    edit.undoName = clvLocalizedString(width ? QStringLiteral("Change Width of Group") : QStringLiteral("Change Height of Group"));
    edit.undoGuarded = true;
    edit.currentValue = [current = sized->current] { return current; };
    const double minimum = sized->minimum;
    edit.modelFromKindValue = [minimum](double entered) { return boundedSize(entered, minimum); };
    edit.kindValueFromModel = [](double size) { return size; };
    // A mirroring entry is undone by mirroring back.
    edit.undoModelValue = [](double entered, double current) { return entered < 0 ? -current : current; };
    // The drawer is held by reference and the measurement by copy, as the optional ends with this
    // function. From a width of 40, an entry of 60 scales by 1.5 and -60 by -1.5, which mirrors.
    // The other axis has factor 1, so its anchor coordinate of 0 has no effect.
    edit.apply = [&drawer, sized = *sized, width](double size) {
        const double factor = size / sized.current;
        const Point center = sized.bounds.center();
        resizeFocus(drawer, sized,
                    scalingAbout(width ? Point{center.x, 0} : Point{0, center.y}, width ? factor : 1, width ? 1 : factor));
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The point an interactive group keeps: the centre under a centre lock, else its pin's.
Point interactiveAnchor(const CLVGraphic &graphic, const Rect &bounds)
{
    int column = 0;
    int row = 0;
    const std::shared_ptr<const CLVLock> &lock = graphic.clvLock();
    if (lock && lock->centerLock()) {
        column = row = 1;
    } else if (lock) {
        // Pins run row by row in a grid of three columns: 5 gives column 2 and row 1, the middle
        // of the maxX side. A pin outside 0 to 8, like a missing lock, leaves both at 0, the
        // corner at minX and minY.
        const int pin = int(lock->numericPin());
        if (pin >= 0 && pin <= 8) {
            column = pin % 3;
            row = pin / 3;
        }
    }
    // Column and row count half extents. With minX at 10 and a width of 100, columns 0, 1 and 2
    // give 10, 60 and 110.
    return {bounds.minX() + column * bounds.width() / 2, bounds.minY() + row * bounds.height() / 2};
}

void interactiveSizeAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                           SizeAxis axis)
{
    const std::optional<SizedGraphic> sized = sizedFocus(drawer, input, axis);
    if (!sized)
        return;
    const bool width = axis == SizeAxis::Width;
    const auto *interactive = roleOf<InteractiveModeRole>(sized->focus);
    // A graphic without the role counts as not uniform, and only the typed axis is scaled.
    const bool uniform = interactive && interactive->interactiveMode() == InteractiveGroupMode::UniformScale;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = sized->focus->graphicLayer();
    edit.undoName = clvLocalizedString(width ? QStringLiteral("Change Width") : QStringLiteral("Change Height"));
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [current = sized->current] { return current; };
    const double minimum = sized->minimum;
    edit.modelFromKindValue = [minimum](double entered) { return boundedSize(entered, minimum); };
    edit.kindValueFromModel = [](double size) { return size; };
    // From 40, an entry of -60 leaves a measured size of 60. The undo value is then -40, whose
    // factor of -2/3 restores both the size and the orientation.
    edit.undoModelValue = [](double entered, double current) { return entered < 0 ? -current : current; };
    edit.apply = [&drawer, sized = *sized, width, uniform](double size) {
        const double factor = size / sized.current;
        // Under uniform scaling the typed axis sets both factors: 40 wide by 20 high with a width
        // of 60 typed becomes 60 by 30. Otherwise one of the two stays 1.
        const double sx = width || uniform ? factor : 1;
        const double sy = !width || uniform ? factor : 1;
        resizeFocus(drawer, sized, scalingAbout(interactiveAnchor(*sized.focus, sized.bounds), sx, sy));
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

} // namespace

void groupWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    groupSizeAction(drawer, input, groupWidthTextFieldAction, SizeAxis::Width);
}

void groupHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    groupSizeAction(drawer, input, groupHeightTextFieldAction, SizeAxis::Height);
}

void interactiveWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    interactiveSizeAction(drawer, input, interactiveWidthTextFieldAction, SizeAxis::Width);
}

void interactiveHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    interactiveSizeAction(drawer, input, interactiveHeightTextFieldAction, SizeAxis::Height);
}

void loadGroupEdit(CLVGDetailsDrawer &drawer, const QString &modeName)
{
    CLVGroup *group = focusGroup(drawer);
    CLVDocument *document = drawer.document();
    const std::int32_t mode = CLVGroup::groupEditFromString(modeName, true);
    // Choosing the mode already in force stops here, so it registers no undo step.
    if (!group || !document || mode == kGroupEditUndetermined || mode == group->groupEdit())
        return;
    // The old name must be read before the mode is assigned. Undoing calls this same function with
    // that name, and that call registers the way forward again. The name is in localised form
    // because that is the form the function parses.
    const std::optional<QString> oldName = CLVGroup::groupEditName(group->groupEdit(), true);
    drawer.invalidateGraphic(*group);
    UndoManager &undo = documentContextOf(document)->undoManager();
    if (oldName) {
        CLVGDetailsDrawer *target = &drawer;
        undo.registerUndo(target, [target, name = *oldName] { loadGroupEdit(*target, name); });
    }
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Group Edit Detail")));
    group->assignGroupEdit(mode);
    group->didChange();
}

} // namespace velloran
