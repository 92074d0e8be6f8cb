/*
 * Applies the toolbar's gradient pick to the selected graphics that accept it. The gradient is
 * settled once before the loop, from the pick's specifier or else from what its view shows, and
 * the same immutable object is then given to each accepting graphic. As with the colour pick, true
 * means the action was recognised, even when nothing changed.
 */
#include "ui/toolbar/picks/GradientPickCanvasAction.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/LiveObjects.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"

namespace velloran {

namespace {

constexpr char kGradientPickAction[] = "gradientPickAction:";
constexpr char kGradientFillUndoName[] = "Gradient Fill";

} // namespace

bool performGradientPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender)
{
    if (action != QLatin1String(kGradientPickAction))
        return false;
    CLVDocument *document = canvas.document();
    // The sender is resolved through the LiveObjects lookup; when that gives null, the action ends
    // as handled with no graphic touched.
    const CLVGradientPickToolbarMenuItem *pick = LiveObjects<CLVGradientPickToolbarMenuItem>::find(sender);
    if (!document || !pick)
        return true;
    const GradientSpecifier &specifier = pick->selectedGradientSpecifier();
    std::shared_ptr<const CLVGradientFill> gradient;
    // A nothing pick still assigns a gradient object, the shared default, rather than clearing the
    // graphic's gradient with null.
    if (CLVGradientPickToolbarView::nothingPick(specifier))
        gradient = CLVGradientFill::sharedDefaultDefault();
    else
        gradient = CLVGradientPickToolbarView::gradientFillFromSpecifierArray(
            specifier, CLVGradientPickToolbarView::colorListNameForGradientPick(pick->choiceHost()));
    // A choice of colours alone names no gradient: the click gives what the button shows (the
    // default gradient in a kind that shows), never nothing.
    if (!gradient && pick->gradientPickToolbarView())
        gradient = pick->gradientPickToolbarView()->currentGradientFill();
    // The loop dereferences the gradient to ask each graphic about it, so a null one has to leave
    // here.
    if (!gradient)
        return true;
    // A copy: restyling may change the selection's order.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selection().selectedGraphics().begin(), canvas.selection().selectedGraphics().end());
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The test comes before any swap, so a graphic that refuses the gradient also keeps its
        // pattern. A selection of three with one refusal changes two graphics and still sets the
        // undo name.
        if (!graphic || !graphic->acceptsGradient(*gradient))
            continue;
        // A pattern still shown covers the gradient; one already switched off stays.
        if (graphic->graphicPattern() && graphic->graphicPattern()->patternIsOn())
            CLVGraphicPanel::swapImmutableObject<CLVPattern>(nullptr, graphic, &CLVGraphic::graphicPattern, &CLVGraphic::setGraphicPattern);
        // The gradient is set even when the pattern was already off and therefore left in place
        // above.
        CLVGraphicPanel::swapImmutableObject<CLVGradientFill>(gradient, graphic, &CLVGraphic::gradientFill, &CLVGraphic::setGradientFill);
        canvas.invalidateGraphic(*graphic);
        changed = true;
    }
    // If no graphic accepted the gradient, the undo manager keeps its current action name.
    if (changed)
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kGradientFillUndoName)));
    return true;
}

} // namespace velloran
