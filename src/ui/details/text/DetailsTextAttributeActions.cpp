/*
 * Carries out what the text attribute tabs send: each action finds the drawer's focus text area,
 * changes it through the text area's own commands or setters, and calls didChange. Where the step
 * is named here, the name goes to the document's undo manager. Padding and inspected range have no
 * command of their own, so they register themselves with the old value as their undo. Shadow
 * values are first written into the tabs of both pages and then read back from the sender as one
 * shadow state, so that order has to be kept.
 */
#include "ui/details/text/DetailsTextAttributeActions.h"

#include "attributes/CLVShadow.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextAreaCommandTarget.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The name is the key for the localized string. Without a document there is no undo manager and
// nothing is named.
void nameDrawerStep(CLVGDetailsDrawer &drawer, const char *name)
{
    if (CLVDocument *document = drawer.document())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// Registers the action again with the old value as the step's undo.
template <class Value>
void registerReinvocation(CLVGDetailsDrawer &drawer, void (*action)(CLVGDetailsDrawer &, Value), Value old)
{
    if (CLVDocument *document = drawer.document()) {
        CLVGDetailsDrawer *target = &drawer;
        document->undoManager().registerUndo(target, [target, action, old] { action(*target, old); });
    }
}

// Applies the sender's whole shadow, not just the value that changed, so its controls must already
// show the new value when this is called.
void applySenderShadow(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, const char *undoName)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    drawer.invalidateGraphic(*text);
    text->updateTextWithShadow(sender.shadowState());
    nameDrawerStep(drawer, undoName);
    text->didChange();
}

// One of the text area's colour commands, each naming its own step.
using TextColorChange = void (CLVTextArea::*)(const std::optional<Color> &);

// The command is a member pointer, which lets the four colour actions share the null test and
// didChange. The optional is always filled, so a colour is always set here.
void changeFocusTextColor(CLVGDetailsDrawer &drawer, const Color &color, TextColorChange change)
{
    if (CLVTextArea *text = focusTextArea(drawer)) {
        (text->*change)(std::optional<Color>(color));
        text->didChange();
    }
}

// Both pages show what one of them sent.
template <class Show>
void showOnBothPages(CLVGDetailsDrawer &drawer, Show &&show)
{
    show(drawer.textAttributeTabs());
    show(drawer.labelTextAttributeTabs());
}

} // namespace

// May be null, and the actions below then leave the text untouched.
CLVTextArea *focusTextArea(const CLVGDetailsDrawer &drawer)
{
    return textAreaGraphicOf(drawer.focusGraphicWithRole<TextAreaRole>());
}

void textShadowCheckBoxAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    drawer.invalidateGraphic(*text);
    text->textShadowCheckBoxWithShadow(sender.shadowState());
    text->didChange();
}

void textShadowAngleAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender)
{
    applySenderShadow(drawer, sender, "Change Text Shadow Angle");
}

void textShadowAngleDialAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, int dialDegrees)
{
    // Turns the dial's reading into the angle, starting from a quarter turn: a dial at 30 degrees
    // gives 60, a dial at 0 gives 90.
    const double radians = normalizeAngle(std::numbers::pi / 2 - dialDegrees * std::numbers::pi / 180);
    const double degrees = radians * 180 / std::numbers::pi;
    // Comes before applySenderShadow, which reads the angle back from the sender's controls; in
    // the other order the previous angle would be applied.
    showOnBothPages(drawer, [degrees](DetailsTextAttributeTabs &tabs) { tabs.showShadowAngle(degrees); });
    applySenderShadow(drawer, sender, "Change Text Shadow Angle");
}

void textShadowColorAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender)
{
    applySenderShadow(drawer, sender, "Change Text Shadow Color");
}

void textShadowOffsetAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double offset)
{
    // The fields take the offset even when no text area has the focus; only the shadow change
    // depends on one.
    showOnBothPages(drawer, [offset](DetailsTextAttributeTabs &tabs) { tabs.showShadowOffset(offset); });
    applySenderShadow(drawer, sender, "Change Text Shadow Offset");
}

void textShadowBlurAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double blur)
{
    showOnBothPages(drawer, [blur](DetailsTextAttributeTabs &tabs) { tabs.showShadowBlur(blur); });
    applySenderShadow(drawer, sender, "Change Text Shadow Blur");
}

void textBodyBorderStyleAction(CLVGDetailsDrawer &drawer, TextBodyStyle style)
{
    if (CLVTextArea *text = focusTextArea(drawer)) {
        // Passes the new style in, although the name reads like a getter.
        text->textBodyBorderStyle(style);
        text->didChange();
    }
}

void textBodyColorAction(CLVGDetailsDrawer &drawer, const Color &color)
{
    changeFocusTextColor(drawer, color, &CLVTextArea::changeTextColorWithUndo);
}

void textBorderColorAction(CLVGDetailsDrawer &drawer, const Color &color)
{
    changeFocusTextColor(drawer, color, &CLVTextArea::changeTextStrokeColorWithUndo);
}

void textUnderlineColorAction(CLVGDetailsDrawer &drawer, const Color &color)
{
    changeFocusTextColor(drawer, color, &CLVTextArea::changeUnderlineColorWithUndo);
}

void textStrikeColorAction(CLVGDetailsDrawer &drawer, const Color &color)
{
    changeFocusTextColor(drawer, color, &CLVTextArea::changeStrikeThruColorWithUndo);
}

void textStrokeWidthAction(CLVGDetailsDrawer &drawer, const DetailsTextAttributeTabs &sender, double width)
{
    CLVTextArea *text = focusTextArea(drawer);
    // An infinite or NaN width stops here, before its sign is chosen.
    if (!text || !std::isfinite(width))
        return;
    // The page that sent the width knows whether its text is stroked: the other page's pop-up
    // shows whatever text it loaded last.
    if (sender.bodyBorderStyleTitle() == clvLocalizedString(QStringLiteral("Stroke")))
        width = -width;
    // The sign carries the style: 3 typed while the pop-up shows the localized "Stroke" arrives as
    // -3, and under another title as 3.
    text->textStrokeWidthWithUndo(width);
    text->didChange();
}

void textExpandAction(CLVGDetailsDrawer &drawer, double expansion)
{
    if (CLVTextArea *text = focusTextArea(drawer)) {
        text->textExpandWithUndo(expansion);
        text->didChange();
    }
}

void textObliqueAction(CLVGDetailsDrawer &drawer, double obliqueness)
{
    if (CLVTextArea *text = focusTextArea(drawer)) {
        text->textObliqueWithUndo(obliqueness);
        text->didChange();
    }
}

void textKernAction(CLVGDetailsDrawer &drawer, double kern)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text || !std::isfinite(kern))
        return;
    // Starts as not found, so a false return and a range left unfilled both end the action without
    // a change.
    CLVRange range{kNotFound, 0};
    if (!text->inspectingRange(&range) || range.location == kNotFound)
        return;
    text->changeWithUndoKernToValue(kern, range);
    text->didChange();
}

void textPaddingAction(CLVGDetailsDrawer &drawer, double padding)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text || !std::isfinite(padding))
        return;
    const double old = text->lineFragmentPadding();
    // A difference of exactly the limit still counts as none. With 5 stored, 5.04 is dropped and
    // the tabs are loaded again so that they show 5, while 5.1 is applied.
    if (std::abs(padding - old) <= kTextPaddingChangeLimit) {
        drawer.loadTabView();
        return;
    }
    // Registered while old is still the padding in force, ahead of the setter below.
    registerReinvocation(drawer, &textPaddingAction, old);
    nameDrawerStep(drawer, "Change Text Padding");
    drawer.invalidateGraphic(*text);
    text->setLineFragmentPadding(padding);
    text->setVisibleBoundsValid(false);
    text->didChange();
}

void textPointSizeStepperAction(CLVGDetailsDrawer &drawer, int points)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    // The fraction is cut off, so a run of 12.7 points counts as 12 and an entry of 12 changes
    // nothing.
    const int current = int(text->inspectingFontPointSize());
    if (points == current || points < 1)
        return;
    // The size change is an undoable swap of the contents, which is the step's undo.
    drawer.invalidateGraphic(*text);
    // Takes a difference and not a size: going from 12 to 14 passes 2. The present size is read
    // beforehand, since it also decides the step's name.
    text->changeInspectingTextSize(points - current);
    nameDrawerStep(drawer, points < current ? "Smaller Text Size" : "Larger Text Size");
    text->setRangeInspected(false);
    text->didChange();
}

void textPointSizePopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    bool ok = false;
    const double points = title.trimmed().toDouble(&ok);
    // The bounds keep the cast to int within range, and the fraction is cut off, so "12.7" asks
    // for 12. A title that is not a plain number, such as "12 pt", does nothing.
    if (ok && std::isfinite(points) && points >= 1 && points < 1e6)
        textPointSizeStepperAction(drawer, int(points));
}

void textRangeStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    const Index current = text->inspectingRangeIndex();
    const Index ranges = text->nRangesCLVText();
    Index next = current;
    // Steps round at both ends. With three runs, 1 to 3 give runs 0 to 2, 4 gives run 0, and 0
    // gives run 2.
    if (value > ranges)
        next = 0;
    else if (value <= 0)
        next = std::max<Index>(0, ranges - 1);
    else
        next = value - 1;
    if (next == current)
        return;
    // The run number goes back to the stepper's scale, which starts at 1, so run 2 is registered
    // as 3. The cast gives both arguments the same Value type, int.
    registerReinvocation(drawer, &textRangeStepperAction, int(current + 1));
    nameDrawerStep(drawer, "Change Text Inspecting Range");
    drawer.invalidateGraphic(*text);
    text->setInspectingRangeIndex(next);
    // Cleared because the run inspected so far is no longer the one the index names.
    text->setRangeInspected(false);
    text->didChange();
}

void textFontFamilyPopupAction(CLVGDetailsDrawer &drawer, const QString &family)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text || family.isEmpty())
        return;
    // Taken before anything changes, because it decides which text gets the family and is put back
    // at the end.
    const CLVRange selection = text->recordEditingSelectRange();
    const TextAreaCommandTarget target = textAreaCommandTarget(*text);
    // At an insertion point there are no characters to change, so the editor's typing font is set
    // and the contents are left alone, with no step named here.
    if (selection.location != kNotFound && selection.length == 0 && target.editor) {
        target.editor->changeInputFontFamily(family);
        return;
    }
    drawer.invalidateGraphic(*text);
    CLVRange range = selection;
    // Without selected characters the inspected run is used instead, and if that too is missing or
    // empty nothing is changed.
    if (range.location == kNotFound || range.length == 0) {
        range = CLVRange{kNotFound, 0};
        if (!text->inspectingRange(&range) || range.location == kNotFound || range.length == 0)
            return;
    }
    // The family is set in a separate storage, and the text receives the finished result in one
    // setTextContents call.
    TextStorage changed(text->clvAttributedContents());
    setFontFamilyInRange(family, range.location, range.length, changed, textServicesOf(*text));
    text->setTextContents(changed.attributedText());
    // Restores the recorded selection and not the changed range, so an insertion point stays one
    // even when the whole inspected run got the family.
    if (selection.location != kNotFound)
        text->restoreEditingSelectRange(selection);
    text->setRangeInspected(false);
    text->didChange();
    nameDrawerStep(drawer, "Change Text Font");
}

} // namespace velloran
