// The style palette's road of every change, and the actions that feed it.
#include "ui/palettes/style/CLVStylePanel.h"

#include "ui/palettes/blend/CLVBlendPanel.h"

#include "attributes/ColorChangeRecord.h"
#include "foundation/LocalizedStrings.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Both roads that put a style on a graphic, applyToSelection and applyGraphicStyle, end here, so
// the getter and setter handed to the shared swap are named in one place. Neither caller registers
// an undo step of its own for the graphics, unlike applyToDefault.
void swapGraphicStyle(const std::shared_ptr<CLVGraphic> &graphic, std::shared_ptr<const CLVGraphicStyle> style)
{
    CLVGraphicPanel::swapImmutableObject<CLVGraphicStyle>(std::move(style), graphic, &CLVGraphic::graphicStyle,
                                                          &CLVGraphic::setGraphicStyle);
}

} // namespace

// Styles are held as shared const objects, so a change is made on a mutable copy and published as
// a new object; other holders of the old style keep the old values. If the parameter is of a kind
// the access does not take, the result is an equal copy.
std::shared_ptr<const CLVGraphicStyle> CLVStylePanel::styleWithParameter(const CLVGraphicStyle &style,
                                                                         const StyleParameter &parameter,
                                                                         const StyleAccess &access) const
{
    CLVMutableGraphicStyle copy(style);
    access.set(copy, parameter);
    return std::make_shared<const CLVGraphicStyle>(copy);
}

// An empty optional means no change at all: no style, undo step or sync request follows. An empty
// list of graphics still counts as a change, made to the user's default style instead.
void CLVStylePanel::applyGraphicStyleParameter(const std::optional<StyleParameter> &parameter, const StyleAccess &access)
{
    if (!parameter)
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty())
        applyToDefault(*parameter, access);
    else
        applyToSelection(graphics, *parameter, access);
}

// Each new style is derived from the graphic's own old one, so setting a line width on a red and a
// blue graphic leaves them red and blue. The list must not be empty, because its front is read at
// the end; applyGraphicStyleParameter sees to that.
void CLVStylePanel::applyToSelection(const GraphicList &graphics, const StyleParameter &parameter,
                                     const StyleAccess &access)
{
    // Stays in force until the function returns, so the sync request below is still made under it.
    FullHoldOff holdOff(*this);
    // One object serves the whole call, members of groups included. It is asked for the new style
    // by the old one, and the lambda that builds the style runs from there.
    SharedAttributeSwaps<CLVGraphicStyle> swaps;
    const auto restyle = [&](const std::shared_ptr<CLVGraphic> &graphic) {
        // Holding the old style here keeps it alive while the graphic lets go of it in the swap. A
        // graphic without a style has nothing to derive from and is passed over.
        const std::shared_ptr<const CLVGraphicStyle> old = graphic->graphicStyle();
        if (!old)
            return;
        swapGraphicStyle(graphic, swaps.newFor(old, [&](const CLVGraphicStyle &style) {
            return styleWithParameter(style, parameter, access);
        }));
    };
    // Compares by identity, not by value: two equal graphics are still two entries.
    const auto listed = [&](const CLVGraphic *graphic) {
        return std::any_of(graphics.begin(), graphics.end(), [&](const auto &g) { return g.get() == graphic; });
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // A group's own style is not touched; the change goes to the graphics the group expands
        // to.
        auto *group = CLVGroup::asGroup(graphic.get());
        if (!group) {
            restyle(graphic);
            continue;
        }
        const GraphicList members = group->expandedGraphicStyleGraphics();
        // A member that is listed itself is restyled by its own entry; then the group leaves all
        // of its members to their own entries.
        const bool memberListed = std::any_of(members.begin(), members.end(), [&](const auto &m) { return listed(m.get()); });
        // Take a group of A and B with A listed as well: the group's entry restyles neither, A
        // changes through its own entry, and B changes if it is listed too. With just the group
        // listed, both change here.
        if (!memberListed) {
            for (const std::shared_ptr<CLVGraphic> &member : members) {
                // The member list may hold null entries; they match nothing in the listed test and
                // are skipped here.
                if (member)
                    restyle(member);
            }
        }
        // Done for the group even when its members were left to their own entries, as the group is
        // what the view is told to redraw.
        if (GraphicViewHost *view = inspectedGraphicView())
            view->invalidateGraphic(*group);
    }
    // Before the window has loaded there are no controls to bring up to date.
    if (windowHasLoaded())
        requestSync();
    CLVBlendPanel::syncWhenLeadIsBlend(graphics.front().get());
}

// Replaces one property of the user's default style by storing a changed copy. It is reached when
// there are no graphics to process.
void CLVStylePanel::applyToDefault(const StyleParameter &parameter, const StyleAccess &access)
{
    const std::shared_ptr<const CLVGraphicStyle> current = userDefaultGraphicStyle();
    // Read before the default is replaced. Undo keeps this one value and not the whole style, so
    // later changes to other properties of the default survive it.
    const StyleParameter old = access.get(*current);
    setUserDefault<CLVGraphicStyle>(styleWithParameter(*current, parameter, access));
    if (UndoManager *undo = undoManager()) {
        // Undo and redo come back through this road, so they replace the default again.
        undo->registerUndo(this, [this, old, access] { applyGraphicStyleParameter(old, access); });
    }
    if (windowHasLoaded())
        requestSync();
}

// Puts one whole style on the graphics, which then share the same object, so no per-graphic copy
// is derived. Groups are handed the style directly here and are not expanded. With no graphics the
// style becomes the user's default.
void CLVStylePanel::applyGraphicStyle(const std::shared_ptr<const CLVGraphicStyle> &style)
{
    if (!style)
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVGraphicStyle>(style);
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapGraphicStyle(graphic, style);
        // propertyDraggingImage draws its sample from this target, so it follows the applied style
        // without waiting for the requested sync.
        panelTarget_ = style;
        CLVBlendPanel::syncWhenLeadIsBlend(graphics.front().get());
    }
    if (windowHasLoaded())
        requestSync();
}

// Called after the change, so that the step it names has been registered. The name is both Latin-1
// text and the key for the localized string.
void CLVStylePanel::nameUndoAction(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// The shared pointer keeps the document alive while the notification is posted. With no inspected
// document the notification goes out with a null object.
void CLVStylePanel::postColorSpaceChange()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             document.get());
}

// --- operations ---------------------------------------------------------------------------------------

void CLVStylePanel::setFill(bool flag)
{
    applyGraphicStyleParameter(StyleParameter(flag), style_access::drawsFill);
    nameUndoAction("Change Draw Fill");
}

void CLVStylePanel::setLine(bool flag)
{
    applyGraphicStyleParameter(StyleParameter(flag), style_access::drawsLine);
    nameUndoAction("Change Draw Line");
}

void CLVStylePanel::setFillColor(const Color &color)
{
    // A colour shows just when the fill is drawn, so the fill is switched on first. setFill gives
    // its own action name, and the colour's name is set after it.
    setFill(true);
    // Wrapped in an optional because the colour setters look for exactly that kind of parameter; a
    // bare colour kind would be ignored there.
    applyGraphicStyleParameter(StyleParameter(std::optional<Color>(color)), style_access::fillColor);
    nameUndoAction("Change Fill Color");
    postColorSpaceChange();
}

void CLVStylePanel::setLineColor(const Color &color)
{
    setLine(true);
    applyGraphicStyleParameter(StyleParameter(std::optional<Color>(color)), style_access::lineColor);
    nameUndoAction("Change Line Color");
    postColorSpaceChange();
}

void CLVStylePanel::setLineWidthWithNumber(double points)
{
    applyGraphicStyleParameter(StyleParameter(points), style_access::lineWidth);
    nameUndoAction("Change Line Width");
}

// Multiplies the lead graphic's width and gives the result to the whole selection. With a lead of
// 2 and another graphic of 6, both end at 2 times kStyleFatterFactor. Without a lead that has a
// style nothing happens, not even to the default.
void CLVStylePanel::fatterStroke()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead || !lead->graphicStyle())
        return;
    applyGraphicStyleParameter(StyleParameter(lead->graphicStyle()->lineWidth() * kStyleFatterFactor),
                               style_access::lineWidth);
    nameUndoAction("Fatter Line");
}

// Works from the lead's width like fatterStroke. As both multiply, a width of 0 stays 0 in either
// direction.
void CLVStylePanel::thinnerStroke()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead || !lead->graphicStyle())
        return;
    applyGraphicStyleParameter(StyleParameter(lead->graphicStyle()->lineWidth() * kStyleThinnerFactor),
                               style_access::lineWidth);
    nameUndoAction("Thinner Line");
}

void CLVStylePanel::joinStyleTouchBarAction(LineJoin join)
{
    // The join travels as a name, so the touch bar and the pop-up share one access and one setter.
    applyGraphicStyleParameter(StyleParameter(lineJoinName(join, true)), style_access::lineJoinStyleName);
    nameUndoAction("Change Join Style");
}

void CLVStylePanel::capStyleTouchBarAction(LineCap cap)
{
    applyGraphicStyleParameter(StyleParameter(lineCapName(cap, true)), style_access::lineCapStyleName);
    nameUndoAction("Change Cap Style");
}

// --- the controls' actions ------------------------------------------------------------------------------

void CLVStylePanel::fillCheckboxAction()
{
    applyGraphicStyleParameter(StyleParameter(fillCheckbox_->isChecked()), style_access::drawsFill);
    nameUndoAction("Change Draw Fill");
}

void CLVStylePanel::lineCheckboxAction()
{
    applyGraphicStyleParameter(StyleParameter(lineCheckbox_->isChecked()), style_access::drawsLine);
    nameUndoAction("Change Draw Line");
}

void CLVStylePanel::colorWellAction(bool fill)
{
    // While a sync is writing to the controls, a well that reports its new colour must not be
    // taken for a user's choice.
    if (holdoffSync())
        return;
    CLVColorWell *well = fill ? fillColorWell_ : lineColorWell_;
    const std::optional<Color> color = well->color();
    // May hold an empty colour when the well has none. The parameter itself still exists, so it
    // passes the check in applyGraphicStyleParameter and the empty colour is applied.
    StyleParameter parameter = color;
    const StyleAccess *access = fill ? &style_access::fillColor : &style_access::lineColor;
    // Holding the command key skips the comparison, so the well's whole colour goes to each
    // graphic.
    if (color && (currentModifierFlags() & kPanelCommandKeyMask) == 0) {
        // With several graphics, a change of one component (say the opacity) keeps each
        // graphic's own other components: the change is measured against the lead's colour.
        const GraphicList graphics = graphicsForProcessing();
        // Stays null for a single ordinary graphic, which then simply takes the whole colour.
        std::shared_ptr<const CLVGraphicStyle> reference;
        if (graphics.size() > 1) {
            reference = graphics.front()->graphicStyle();
        } else if (graphics.size() == 1 && CLVGroup::isPlainGroup(*graphics.front())) {
            // A single plain group with two or more members is treated like a selection of
            // several, with its first member as the lead.
            const auto &members = CLVGroup::asGroup(graphics.front().get())->groupArray();
            if (members.size() > 1 && members.front())
                reference = members.front()->graphicStyle();
        }
        if (reference) {
            // With a red lead at opacity 1 and a well that now says red at 0.5, a blue graphic in
            // the selection becomes blue at 0.5. If no record can be made, the whole colour
            // prepared above is applied.
            if (std::optional<PlistDictionary> record =
                    colorChangeDictionary(fill ? reference->fillColor() : reference->lineColor(), color)) {
                // Parameter and access must change together: the plain colour setter ignores a
                // record, and the change would be lost.
                parameter = std::move(*record);
                access = fill ? &style_access::fillColorComponentCheck : &style_access::lineColorComponentCheck;
            }
        }
    }
    applyGraphicStyleParameter(parameter, *access);
    nameUndoAction(fill ? "Change Fill Color" : "Change Line Color");
    postColorSpaceChange();
}

void CLVStylePanel::fillColorWellAction()
{
    colorWellAction(true);
}

void CLVStylePanel::lineColorWellAction()
{
    colorWellAction(false);
}

void CLVStylePanel::miterLimitTextFieldAction()
{
    // Whole limits are kept, so 4.7 becomes 4 before the range is applied.
    const double typed = std::floor(doubleValueOfLineEdit(miterLimitTextField_));
    // The finite test has to come before the clamp, since a NaN compares false with both bounds
    // and would pass through it. NaN and infinity both end at the minimum.
    const double limit = std::clamp(std::isfinite(typed) ? typed : kStyleMiterLimitFieldMinimum,
                                    kStyleMiterLimitFieldMinimum, kStyleMiterLimitFieldMaximum);
    applyGraphicStyleParameter(StyleParameter(limit), style_access::miterLimit);
    nameUndoAction("Change Miter Limit");
    // Flushed at once so the field shows the limit that was kept instead of what was typed.
    syncManagerFlush();
}

void CLVStylePanel::lineWidthTextFieldAction()
{
    // The sign is dropped, so -2 is read as 2. The number is in the units shown and is converted
    // before it reaches the style.
    const double typed = std::fabs(doubleValueOfLineEdit(lineWidthTextField_));
    applyGraphicStyleParameter(StyleParameter(scaleFromTargetUnits(typed)), style_access::lineWidth);
    nameUndoAction("Change Line Width");
    syncManagerFlush();
}

void CLVStylePanel::lineWidthSliderAction(double value)
{
    if (holdoffSync())
        return;
    applyGraphicStyleParameter(StyleParameter(scaleFromTargetUnits(value)), style_access::lineWidth);
    nameUndoAction("Change Line Width");
}

void CLVStylePanel::miterLimitSliderAction(double value)
{
    if (holdoffSync())
        return;
    // A miter limit is a ratio, so it needs no conversion from the shown units as the line width
    // does.
    applyGraphicStyleParameter(StyleParameter(value), style_access::miterLimit);
    nameUndoAction("Change Miter Limit");
}

void CLVStylePanel::windingRulePopupAction()
{
    // The item's text is itself the parameter, here and in the three pop-up actions below, so the
    // titles have to be names the style's setters recognise.
    applyGraphicStyleParameter(StyleParameter(windingRulePopUp_->currentText()), style_access::windingRuleName);
    nameUndoAction("Change Winding Rule");
}

void CLVStylePanel::strokePositionPopupAction()
{
    applyGraphicStyleParameter(StyleParameter(strokePositionPopUp_->currentText()), style_access::strokePositionName);
    nameUndoAction("Change Stroke Position");
}

void CLVStylePanel::joinStylePopupAction()
{
    applyGraphicStyleParameter(StyleParameter(joinStylePopUp_->currentText()), style_access::lineJoinStyleName);
    nameUndoAction("Change Join Style");
}

void CLVStylePanel::capStylePopupAction()
{
    applyGraphicStyleParameter(StyleParameter(capStylePopUp_->currentText()), style_access::lineCapStyleName);
    nameUndoAction("Change Cap Style");
}

} // namespace velloran
