// The arrows palette's two roads to the selection, its control actions and the commands without a
// sender.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/WordCodes.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVColorWell.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Null both for a graphic without a path role and for a path that carries no arrow, so callers
// can't tell the two apart from the result.
std::shared_ptr<const CLVArrow> graphicArrow(CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->arrow() : nullptr;
}

// A graphic without a path role is left as it is, which lets applyArrow hand over its whole list
// without filtering it first.
void setGraphicArrow(CLVGraphic &graphic, std::shared_ptr<const CLVArrow> arrow)
{
    if (PathRole *path = graphic.role<PathRole>())
        path->setArrow(std::move(arrow));
}

// Swapped in with undo, between the graphic's change notifications.
void swapArrow(const std::shared_ptr<CLVGraphic> &graphic, std::shared_ptr<const CLVArrow> arrow)
{
    CLVGraphicPanel::swapImmutableObject<CLVArrow>(std::move(arrow), graphic, graphicArrow, setGraphicArrow);
}

} // namespace

// Works on a copy, so the given arrow stays as it was and may go on being shared by other
// graphics. The target picks which one of the three functions runs. When that function is not set,
// the result is simply an unchanged copy.
std::shared_ptr<const CLVArrow> ArrowParameterChange::appliedTo(const CLVArrow &from) const
{
    CLVMutableArrow edited(from);
    switch (target) {
    case ArrowChangeTarget::Arrow:
        if (arrow)
            arrow(edited);
        break;
    case ArrowChangeTarget::Style:
        if (style) {
            // The style inside an arrow is immutable too, so it is copied, edited and put back as
            // a new object. Editing it in place would change every arrow that holds the same
            // style.
            CLVMutableGraphicStyle working(*edited.arrowGraphicStyle());
            style(working);
            edited.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(working));
        }
        break;
    case ArrowChangeTarget::StartShape:
    case ArrowChangeTarget::EndShape: {
        const bool start = target == ArrowChangeTarget::StartShape;
        std::optional<CLVArrowShape> working = start ? edited.startArrowShape() : edited.endArrowShape();
        // An end without a custom shape stays without one: a shape change edits what is there and
        // never creates a shape. The arrow then comes back unchanged.
        if (!working || !shape)
            break;
        shape(*working);
        if (start)
            edited.setStartArrowShape(std::move(working));
        else
            edited.setEndArrowShape(std::move(working));
        break;
    }
    }
    return edited.arrow();
}

// --- the apply family ----------------------------------------------------------------------------------

void CLVArrowPanel::applyArrow(const std::shared_ptr<const CLVArrow> &arrow, bool tweakOffset)
{
    if (!arrow)
        return;
    const GraphicList graphics = graphicsForProcessing();
    // A null arrow has been turned away above, so its reference mode can be read here. One test
    // serves the whole loop, because the mode belongs to the arrow and not to the graphics.
    const bool adjust = tweakOffset && arrow->referenceArrow() != kReferenceArrowRelief;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const PathRole *path = graphic->role<PathRole>();
        // Each adjustment starts from the arrow passed in, not from the previous graphic's result,
        // so a round line end on one path has no effect on what the next path receives.
        swapArrow(graphic, adjust && path ? path->pathGraphic().adjustArrowForLineEnd(arrow) : arrow);
    }
    // Nothing selected: the arrow new paths get, for this run only.
    if (graphics.empty())
        setUserDefault<CLVArrow>(arrow);
    // The commands without a sender can run before the palette has a window, and then there are no
    // controls to bring up to date.
    if (windowHasLoaded())
        requestSync();
}

void CLVArrowPanel::applyArrowParameter(const std::shared_ptr<const CLVArrow> &arrow, bool tweakOffset,
                                        const ArrowParameterChange &change, bool settingShow)
{
    if (!arrow)
        return;
    const GraphicList graphics = graphicsForProcessing();
    // With nothing selected there is no arrow to apply the change to, so the finished arrow
    // becomes the one for new paths. Neither change nor settingShow is looked at on this road.
    if (graphics.empty()) {
        applyArrow(arrow, tweakOffset);
        return;
    }
    {
        // The enclosing braces set how long the hold-off lasts: it covers every swap in the loop
        // and the sync request after it, and ends before the method returns.
        const FullHoldOff holdOff(*this);
        // Paths that shared one arrow share one changed arrow.
        SharedAttributeSwaps<CLVArrow> swaps;
        // A style change takes the per-graphic road even for one graphic. For example, a new size
        // on a single path goes through applyArrow whether or not its arrow shows, while a new
        // fill colour is skipped there if the arrow shows nothing and settingShow is false.
        const bool eachOnItsOwn = graphics.size() > 1 || change.target == ArrowChangeTarget::Style;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (const std::shared_ptr<CLVGroup> group = CLVGroup::asGroup(graphic)) {
                // Of the group family only frames take arrows: their annotations carry them.
                for (const std::shared_ptr<CLVGraphic> &annotation : group->expandedAnnotationGraphics())
                    applyArrowToGraphic(annotation, change, settingShow, swaps);
                // The swaps above were made on the annotations, so the view is told separately to
                // redraw the frame that holds them.
                if (GraphicViewHost *view = inspectedGraphicView())
                    view->invalidateGraphic(*group);
            } else if (eachOnItsOwn) {
                applyArrowToGraphic(graphic, change, settingShow, swaps);
            } else {
                // Reached only when the selection is one graphic that is not a group, so
                // applyArrow's own loop also runs once. This is the only road in this method on
                // which tweakOffset has an effect; the per-graphic road does not receive it.
                applyArrow(arrow, tweakOffset);
            }
        }
        if (windowHasLoaded())
            requestSync();
    }
}

void CLVArrowPanel::applyArrowToGraphic(const std::shared_ptr<CLVGraphic> &graphic, const ArrowParameterChange &change,
                                        bool settingShow, SharedAttributeSwaps<CLVArrow> &swaps)
{
    // Also filters a frame's annotations, which come here without any earlier check that they are
    // paths.
    if (!graphic || !graphic->role<PathRole>())
        return;
    std::shared_ptr<const CLVArrow> current = graphicArrow(*graphic);
    // A path without an arrow is treated as carrying the default one, so switching an end on has
    // something to start from.
    if (!current)
        current = CLVArrow::sharedDefaultDefault();
    // Tests the arrow before the change, not after it. Ticking an end box passes settingShow as
    // true and so reaches paths whose arrow is off; a new size passes false and leaves them alone.
    if (!current->arrowIsOn() && !settingShow)
        return;
    swapArrow(graphic, swaps.newFor(current, [&change](const CLVArrow &old) { return change.appliedTo(old); }));
}

// --- the shared frame of the actions --------------------------------------------------------------------

void CLVArrowPanel::nameUndoStep(const char *name)
{
    // Replacing the arrow for new paths records no undo, so setting a name here would label a step
    // that has nothing to do with it.
    if (graphicsForProcessing().empty())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVArrowPanel::changeParameter(const ArrowParameterChange &change, bool settingShow, bool tweakOffset,
                                    const char *undoName, bool flush)
{
    // The shown arrow gets the change first, for the roads that need a complete arrow. The change
    // itself goes along as well, for the graphics that must each receive it on their own arrow.
    applyArrowParameter(change.appliedTo(*panelTarget()), tweakOffset, change, settingShow);
    // Named after the change has been applied, as in the other actions here. The numeric fields
    // ask for the flush that follows; the check boxes, colour wells and join pop-up do not.
    nameUndoStep(undoName);
    if (flush)
        syncManagerFlush();
}

void CLVArrowPanel::changeWhole(const std::function<void(CLVMutableArrow &)> &edit, const char *undoName)
{
    // Starts from the shown arrow, so with several graphics the lead's size, form and ends go to
    // all of them along with the edit. Use changeParameter where the others should keep their own.
    CLVMutableArrow edited(*panelTarget());
    edit(edited);
    applyArrow(edited.arrow(), false);
    nameUndoStep(undoName);
}

// --- control actions ------------------------------------------------------------------------------------

void CLVArrowPanel::referenceArrowPopupAction(const QString &title)
{
    const std::int32_t code = CLVArrow::referenceArrowFromString(title, true);
    // Choosing the mode already shown does nothing, which avoids an undo step without a visible
    // change.
    if (code == panelTarget()->referenceArrow())
        return;
    changeWhole([code](CLVMutableArrow &arrow) { arrow.setReferenceArrow(code); }, "Change Arrow Along Reference Point");
}

void CLVArrowPanel::arrowFormPopupAction(const QString &title)
{
    // "Custom" describes what the arrow already has and names no standard form, so choosing it
    // must not reach the form lookup below.
    if (title == clvLocalizedString(QStringLiteral("Custom")))
        return;
    if (title == clvLocalizedString(QStringLiteral("None"))) {
        applyNone();
    } else {
        const std::int32_t form = CLVArrow::arrowFormFromString(title, true);
        ArrowParameterChange change;
        change.arrow = [form](CLVMutableArrow &arrow) { arrow.setArrowForm(form); };
        // The two arguments differ on purpose of the road taken: a single graphic gets the full
        // form choice, which may retire custom shapes and switch the back end on, while several
        // graphics each get only the new form, and only where their arrow shows something.
        applyArrowParameter(arrowWithFormChoice(form), false, change, false);
    }
    nameUndoStep("Change Arrow Style");
}

void CLVArrowPanel::alongReferenceMethodAction(const QString &title)
{
    const CLVArrow &target = *panelTarget();
    const std::int32_t code = std::int32_t(startCenterEndFromString(title, true));
    // Without an along shape there is nothing to hold the method. This check is also what allows
    // the edit below to dereference the optional.
    if (!target.alongArrowShape() || target.alongArrowShape()->alongReferenceMethod() == code)
        return;
    changeWhole(
        [code](CLVMutableArrow &arrow) {
            std::optional<CLVAlongArrowShape> along = arrow.alongArrowShape();
            along->setAlongReferenceMethod(code);
            arrow.setAlongArrowShape(std::move(along));
        },
        "Change Arrow Along Reference Point");
}

void CLVArrowPanel::alongSpecMethodAction(const QString &title)
{
    const CLVArrow &target = *panelTarget();
    const std::int32_t code = std::int32_t(intervalCountFromString(title, true));
    if (!target.alongArrowShape() || target.alongArrowShape()->alongSpecMethod() == code)
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    PathRole *path = lead ? lead->role<PathRole>() : nullptr;
    // Only the lead graphic's path is measured, and the resulting arrow goes to every processed
    // graphic. With nothing selected, or a lead that is no path, host is empty and the method code
    // alone changes. The edit holds host by reference, which works because changeWhole runs it
    // before returning.
    const std::optional<BezierPath> host = path ? path->bezPathForDrawing() : std::nullopt;
    changeWhole(
        [code, &host](CLVMutableArrow &arrow) {
            std::optional<CLVAlongArrowShape> along = arrow.alongArrowShape();
            // On a drawn path the repeat is converted so that the copies stay where they are.
            if (host)
                along->changeAlongSpecMethod(code, *host);
            else
                along->setAlongSpecMethod(code);
            arrow.setAlongArrowShape(std::move(along));
        },
        "Change Arrow Along Method");
}

void CLVArrowPanel::arrowAtStartCheckboxAction(bool on)
{
    ArrowParameterChange change;
    change.arrow = [on](CLVMutableArrow &arrow) { arrow.setArrowAtFrontEnd(on); };
    // Passes on as settingShow: switching the end on reaches paths whose arrow shows nothing,
    // while switching it off has no business there. The line-end adjustment is asked for because
    // the head at this end appears or goes.
    changeParameter(change, on, true, "Change Arrow At Start", false);
}

void CLVArrowPanel::arrowAtEndCheckboxAction(bool on)
{
    ArrowParameterChange change;
    change.arrow = [on](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(on); };
    changeParameter(change, on, true, "Change Arrow At End", false);
}

void CLVArrowPanel::arrowForEachSegmentCheckboxAction(bool on)
{
    ArrowParameterChange change;
    change.arrow = [on](CLVMutableArrow &arrow) { arrow.setArrowForEachSegment(on); };
    changeParameter(change, false, false, "Change Arrow Each Segment", false);
}

void CLVArrowPanel::arrowUseCurveColorsCheckBoxAction(bool on)
{
    ArrowParameterChange change;
    change.arrow = [on](CLVMutableArrow &arrow) { arrow.setUseCurveFillAndStrokeColor(on); };
    changeParameter(change, false, false, "Change Arrow Use Curve Color", false);
    // Posted after the arrows have been swapped, so an observer that looks at the selected
    // graphics finds the new setting.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             inspectingDocument().get());
}

void CLVArrowPanel::arrowSizeTextFieldAction(double value)
{
    // Converted once, before the change is built, so every graphic receives the same size whatever
    // units the palette shows.
    const double size = scaleFromTargetUnits(value);
    ArrowParameterChange change;
    change.arrow = [size](CLVMutableArrow &arrow) { arrow.setArrowSize(size); };
    changeParameter(change, false, false, "Change Arrow Size", true);
}

void CLVArrowPanel::arrowAngleTextFieldAction(double value)
{
    // The field follows the document's angle format, but the arrow stores its pitch in degrees.
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    ArrowParameterChange change;
    change.arrow = [degrees](CLVMutableArrow &arrow) { arrow.setArrowPitchInDegrees(degrees); };
    changeParameter(change, false, false, "Change Arrow Angle", true);
}

void CLVArrowPanel::arrowOffsetAction(double value)
{
    const double offset = scaleFromTargetUnits(value);
    ArrowParameterChange change;
    change.arrow = [offset](CLVMutableArrow &arrow) { arrow.setArrowOffset(offset); };
    changeParameter(change, false, false, "Change Arrow Offset", true);
}

void CLVArrowPanel::arrowStrokeWidthTextFieldAction(double value)
{
    ArrowParameterChange change;
    // The shown arrow decides what the number means for the whole selection: a percentage when its
    // heads take the path's colours, otherwise a width in the palette's units for the heads' own
    // style.
    if (panelTarget()->useCurveFillAndStrokeColor()) {
        double fraction = value * 0.01;
        // Written as a negated test so that a value that is not a number is caught together with
        // the negative ones; both become 0.05. An entry of 150 gives 1.5, and 6000 gives 60, which
        // the next line holds at 50.
        if (!(fraction >= 0))
            fraction = kArrowLineWidthFractionMinimum;
        fraction = std::min(fraction, kArrowLineWidthFractionMaximum);
        change.arrow = [fraction](CLVMutableArrow &arrow) { arrow.setArrowLineWidthFraction(fraction); };
    } else {
        const double width = scaleFromTargetUnits(value);
        change.target = ArrowChangeTarget::Style;
        change.style = [width](CLVMutableGraphicStyle &style) { style.setLineWidth(width); };
    }
    changeParameter(change, false, false, "Change Arrow Line Width", true);
}

void CLVArrowPanel::arrowFillColorWellAction()
{
    // While syncing is held off, a colour coming from the well is not taken as the user's choice,
    // so nothing is applied, named or posted.
    if (holdoffSync())
        return;
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    // The colour is copied into the change when it is built, so every graphic gets the same one
    // even if the well moves on meanwhile.
    change.style = [color = arrowFillColorWell_->color()](CLVMutableGraphicStyle &style) { style.setFillColor(color); };
    changeParameter(change, false, false, "Change Arrow Fill Color", false);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             inspectingDocument().get());
}

void CLVArrowPanel::arrowOutlineColorWellAction()
{
    if (holdoffSync())
        return;
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    change.style = [color = arrowOutlineColorWell_->color()](CLVMutableGraphicStyle &style) { style.setLineColor(color); };
    changeParameter(change, false, false, "Change Arrow Stroke Color", false);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             inspectingDocument().get());
}

void CLVArrowPanel::arrowFillCheckboxAction(bool on)
{
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    // Written to the heads' own style, whether or not the arrow currently takes the path's
    // colours.
    change.style = [on](CLVMutableGraphicStyle &style) { style.setDrawsFill(on); };
    changeParameter(change, false, false, "Change Arrow Draws Fill", false);
}

void CLVArrowPanel::arrowOutlineCheckboxAction(bool on)
{
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    change.style = [on](CLVMutableGraphicStyle &style) { style.setDrawsLine(on); };
    changeParameter(change, false, false, "Change Arrow Draws Outline", false);
}

void CLVArrowPanel::arrowJoinPopupAction(const QString &joinName)
{
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    // The join travels as its name and is looked up by the style, so this action needs no code
    // table of its own.
    change.style = [joinName](CLVMutableGraphicStyle &style) { style.setLineJoinStyleWithName(joinName); };
    changeParameter(change, false, false, "Change Arrow Join Style", false);
}

void CLVArrowPanel::miterLimitTextFieldAction(double value)
{
    // A value that is not a number reads as the least limit.
    const double limit =
        std::isfinite(value) ? std::clamp(std::floor(value), kArrowMiterLimitMinimum, kArrowMiterLimitMaximum)
                             : kArrowMiterLimitMinimum;
    ArrowParameterChange change;
    change.target = ArrowChangeTarget::Style;
    change.style = [limit](CLVMutableGraphicStyle &style) { style.setMiterLimit(limit); };
    changeParameter(change, false, false, "Change Arrow Miter Limit", true);
}

// --- "None" and the form choice --------------------------------------------------------------------------

void CLVArrowPanel::applyNone()
{
    // The custom shape keeps its outline and is only switched off, so it can be switched on again
    // later.
    const auto shapeOff = [](CLVArrowShape &shape) { shape.setOnArrowShape(false); };
    ArrowParameterChange front;
    front.arrow = [](CLVMutableArrow &arrow) { arrow.setArrowAtFrontEnd(false); };
    ArrowParameterChange back;
    back.arrow = [](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(false); };
    ArrowParameterChange start{ArrowChangeTarget::StartShape, {}, {}, shapeOff};
    ArrowParameterChange end{ArrowChangeTarget::EndShape, {}, {}, shapeOff};
    std::shared_ptr<const CLVArrow> none = panelTarget();
    // Each change is applied to the result of the one before, so none ends with both ends and both
    // custom shapes off.
    for (const ArrowParameterChange *change : {&front, &back, &start, &end})
        none = change->appliedTo(*none);
    // One graphic, or the arrow for new paths, takes the finished arrow in a single swap. Several
    // graphics go through the four changes below so that each keeps its own size, form and
    // colours. The caller names the undo step in both cases.
    if (graphicsForProcessing().size() < 2) {
        applyArrow(none, false);
        return;
    }
    // One change after another, each only where the arrow still shows something.
    for (const ArrowParameterChange *change : {&front, &back, &start, &end})
        applyArrowParameter(none, false, *change, false);
}

std::shared_ptr<const CLVArrow> CLVArrowPanel::arrowWithFormChoice(std::int32_t form)
{
    const CLVArrow &target = *panelTarget();
    const CLVArrowShape *startOn = target.activeShapeAt(ArrowPosition::Start);
    const CLVArrowShape *endOn = target.activeShapeAt(ArrowPosition::End);
    // A custom shape counts as in use only when its end is switched on as well; one that is active
    // at an end that is off is not drawn there and must not influence the choice.
    const bool startInUse = startOn && target.arrowAtFrontEnd();
    const bool endInUse = endOn && target.arrowAtBackEnd();
    CLVMutableArrow edited(target);
    // A custom shape at one end and a standard head at the other: only the form changes.
    const bool customAtOneEnd =
        (startInUse && !endOn && target.arrowAtBackEnd()) || (!startOn && target.arrowAtFrontEnd() && endInUse);
    // With a custom shape at the start and a standard head at the end, the new form is meant for
    // the standard head and the custom one stays. With custom shapes at both ends, or one custom
    // end and the other end off, the custom shapes have to give way or the chosen form would not
    // appear.
    if (!customAtOneEnd) {
        if (startInUse) {
            // The outline is saved as the working outline and recorded before the shape leaves the
            // arrow. When both ends are in use the end's outline is set second, so it is the one
            // left on the working page.
            setCustomPath(startOn->arrowShapePath(), true);
            edited.setStartArrowShape(std::nullopt);
        }
        if (endInUse) {
            setCustomPath(endOn->arrowShapePath(), true);
            CLVArrowShape kept = *endOn;
            // Unlike the start shape, which is removed, the end shape stays on the arrow and is
            // only switched off.
            kept.setOnArrowShape(false);
            edited.setEndArrowShape(std::move(kept));
        }
    }
    edited.setArrowForm(form);
    // With both ends off the chosen form would show nowhere, so the back end is switched on.
    if (!edited.arrowAtFrontEnd() && !edited.arrowAtBackEnd())
        edited.setArrowAtBackEnd(true);
    return edited.arrow();
}

// --- commands without a sender ------------------------------------------------------------------------------

void CLVArrowPanel::setArrowFatter()
{
    // Takes away 30 percent of the pitch's distance from 90 degrees: 160 becomes 70 * 0.7 + 90 =
    // 139. Repeated use comes closer to 90 without crossing it.
    changeWhole([](CLVMutableArrow &arrow) { arrow.setArrowPitchInDegrees((arrow.arrowPitchInDegrees() - 90) * 0.7 + 90); },
                "Fatter");
}

void CLVArrowPanel::setArrowThinner()
{
    // Takes away 30 percent of the distance from 180 degrees: 160 becomes 180 - 0.7 * 20 = 166. It
    // does not reverse Fatter, since 139 becomes 151.3 and not 160.
    changeWhole([](CLVMutableArrow &arrow) { arrow.setArrowPitchInDegrees(180 - 0.7 * (180 - arrow.arrowPitchInDegrees())); },
                "Thinner");
}

void CLVArrowPanel::setArrowBigger()
{
    changeWhole([](CLVMutableArrow &arrow) { arrow.setArrowSize(arrow.arrowSize() * kArrowSizeStep); }, "Bigger");
}

void CLVArrowPanel::setArrowSmaller()
{
    // Divides by the same step Bigger multiplies by, so 10 grows to 13.5 and 13.5 comes back to
    // 10.
    changeWhole([](CLVMutableArrow &arrow) { arrow.setArrowSize(arrow.arrowSize() / kArrowSizeStep); }, "Smaller");
}

void CLVArrowPanel::arrowOnStartAction()
{
    changeWhole(
        [](CLVMutableArrow &arrow) {
            // Both ends are set, not just the one being switched on, so the result does not depend
            // on which ends the shown arrow had.
            arrow.setArrowAtBackEnd(false);
            arrow.setArrowAtFrontEnd(true);
        },
        "Arrow At Start");
}

void CLVArrowPanel::arrowOnEndAction()
{
    changeWhole(
        [](CLVMutableArrow &arrow) {
            arrow.setArrowAtBackEnd(true);
            arrow.setArrowAtFrontEnd(false);
        },
        "Arrow At End");
}

void CLVArrowPanel::arrowOnBothAction()
{
    changeWhole(
        [](CLVMutableArrow &arrow) {
            arrow.setArrowAtBackEnd(true);
            arrow.setArrowAtFrontEnd(true);
        },
        "Arrow At End");
}

void CLVArrowPanel::arrowOffBothAction()
{
    changeWhole(
        [](CLVMutableArrow &arrow) {
            // Only the end switches change. The form and any custom shapes keep their state,
            // unlike the "None" choice, which switches the custom shapes off too.
            arrow.setArrowAtBackEnd(false);
            arrow.setArrowAtFrontEnd(false);
        },
        "Arrow At End");
}

void CLVArrowPanel::setArrowToForm(std::int32_t form)
{
    // Checked before arrowWithFormChoice, which may replace the working outline, so a code outside
    // 0 to kArrowFormCount - 1 leaves everything untouched.
    if (form < 0 || form >= kArrowFormCount)
        return;
    // Unlike the form pop-up, this sets the whole arrow on every processed graphic, so several
    // graphics also take the shown arrow's size, pitch and ends.
    applyArrow(arrowWithFormChoice(form), false);
    nameUndoStep("Change Arrow");
}

} // namespace velloran
