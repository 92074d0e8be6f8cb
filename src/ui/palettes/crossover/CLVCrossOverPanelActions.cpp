// The crossovers palette's applying and its control actions.
#include "ui/palettes/crossover/CLVCrossOverPanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlatformUtilities.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace velloran {

namespace {

// A graphic without a path role yields null here. This reader and the setter below are the pair
// handed to swapImmutableObject, which reaches each graphic's crossover through them.
std::shared_ptr<const CLVCrossOver> graphicCrossOver(CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->crossOver() : nullptr;
}

// Does nothing for a graphic without a path role, so a mixed selection needs no filtering
// beforehand.
void setGraphicCrossOver(CLVGraphic &graphic, std::shared_ptr<const CLVCrossOver> crossOver)
{
    if (PathRole *path = graphic.role<PathRole>())
        path->setCrossOver(std::move(crossOver));
}

// Fractions of the path's length that the Percent place takes.
constexpr double kCrossOverAlongMinimum = 0.0005;
// Together the limits keep the place off the exact ends of the path: an entry of 0 percent becomes
// 0.0005 and 100 percent becomes 0.9995.
constexpr double kCrossOverAlongMaximum = 0.9995;

// Values no farther apart than the tolerance count as equal, so rounding in the unit conversions
// doesn't produce an edit. A NaN on either side also counts as no difference.
bool differs(double a, double b)
{
    return std::abs(a - b) > kCrossOverTolerance;
}

} // namespace

// A null crossover leaves everything as it was. The same immutable object is offered to every
// graphic, which is why edits are made on a mutable copy and never on the shown crossover.
void CLVCrossOverPanel::applyCrossOver(const std::shared_ptr<const CLVCrossOver> &crossOver)
{
    if (!crossOver)
        return;
    // Fetched once, so the loop and the test for an empty selection work from the same list.
    const GraphicList graphics = graphicsForProcessing();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        swapImmutableObject<CLVCrossOver>(crossOver, graphic, graphicCrossOver, setGraphicCrossOver);
    // Nothing selected: the crossover new paths get, for this run only.
    if (graphics.empty())
        setUserDefault<CLVCrossOver>(crossOver);
    // The change is applied even when the palette's window was never loaded; only the refresh of
    // the controls depends on it.
    if (windowHasLoaded())
        requestSync();
}

// The crossover is applied before the undo step is named, so the name goes to the step the swaps
// belong to. With nothing selected only the default for new paths changes, and no step is named.
void CLVCrossOverPanel::applyEdited(const CLVMutableCrossOver &edited, const char *undoName)
{
    applyCrossOver(edited.crossOver());
    if (graphicsForProcessing().empty())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
}

// The target is dereferenced unchecked here and in the other actions, so panelTarget() has to
// return a crossover even with nothing selected.
void CLVCrossOverPanel::activeCrossOverCheckboxAction(bool on)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    // The comparison is with the shown crossover only: picking the state already shown does
    // nothing, even if other selected paths differ.
    if (target->activeCrossOver() == on)
        return;
    // The copy carries all the shown settings, not just the edited one. If the lead path's width
    // is 4 and another selected path's is 8, this toggle passes on width 4 to both.
    CLVMutableCrossOver edited(*target);
    edited.setActiveCrossOver(on);
    applyEdited(edited, "Change Cross Over");
}

void CLVCrossOverPanel::includeOtherLayersCrossOverCheckboxAction(bool on)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    if (target->includeOtherLayers() == on)
        return;
    CLVMutableCrossOver edited(*target);
    edited.setIncludeOtherLayers(on);
    applyEdited(edited, "Change Cross Over");
}

void CLVCrossOverPanel::styleCrossOverPopupAction(const QString &title)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    const std::uint32_t style = CLVCrossOver::styleCrossOverFromName(title, true);
    if (style == target->styleCrossOver())
        return;
    CLVMutableCrossOver edited(*target);
    edited.setStyleCrossOver(style);
    applyEdited(edited, "Change Style Cross Over");
}

// Changes only how the place is determined. The fraction and the Across and Down places are edited
// in acrossPositionCrossOverValueAction, which reads the mode chosen here.
void CLVCrossOverPanel::positionCrossOverPopupAction(const QString &title)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    const std::uint32_t position = CLVCrossOver::positionCrossOverFromName(title, true);
    if (position == target->positionCrossOver())
        return;
    CLVMutableCrossOver edited(*target);
    edited.setPositionCrossOver(position);
    applyEdited(edited, "Change Position Cross Over");
}

void CLVCrossOverPanel::directionCrossOverPopupAction(const QString &title)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    const std::uint32_t direction = CLVCrossOver::directionCrossOverFromName(title, true);
    if (direction == target->directionCrossOver())
        return;
    CLVMutableCrossOver edited(*target);
    edited.setDirectionCrossOver(direction);
    applyEdited(edited, "Change Direction Cross Over");
}

// The mode of the shown crossover decides what the entry means. In a mode other than Percent,
// Across or Down the entry is not evaluated and no crossover is applied.
void CLVCrossOverPanel::acrossPositionCrossOverValueAction(const NumericEntry &entry)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    CLVMutableCrossOver edited(*target);
    const std::uint32_t position = target->positionCrossOver();
    if (position == kCrossOverPositionPercent) {
        // The entry is a percentage and the stored value a fraction, so 25 becomes 0.25 before
        // clamping.
        const double along =
            std::clamp(evaluateNumericInput(entry, nullptr) / 100, kCrossOverAlongMinimum, kCrossOverAlongMaximum);
        if (differs(along, target->alongCrossOver())) {
            edited.setAlongCrossOver(along);
            applyCrossOver(edited.crossOver());
        }
    } else if (position == kCrossOverPositionAcross || position == kCrossOverPositionDown) {
        const bool across = position == kCrossOverPositionAcross;
        double place = 0;
        if (CLVLayer *layer = positionLayer()) {
            // The entry is read in the units of the layer's scale, turned into a native length and
            // then into a position on the chosen axis. Only after that can it be compared with the
            // path's bounds.
            const double native = layer->nativeLengthFromDocLength(evaluateNumericInput(entry, &layer->clvScale().units()));
            place = across ? layer->xScreenPositionFromXNativePosition(native)
                           : layer->yScreenPositionFromYNativePosition(native);
            if (const std::shared_ptr<CLVGraphic> lead = leadGraphic()) {
                // With bounds from 100 to 300, a place of 305 is moved to the edge at 300, while
                // 320 is beyond the reach of 10 and goes to the middle, 200. Without a lead
                // graphic the place is kept unbounded.
                const Rect bounds = lead->hiddenBounds();
                place = across ? crossOverPlaceWithinBounds(place, bounds.minX(), bounds.maxX())
                               : crossOverPlaceWithinBounds(place, bounds.minY(), bounds.maxY());
            }
        } else {
            // Without a layer there is no scale to convert with, so the number is taken as it
            // stands.
            place = evaluateNumericInput(entry, nullptr);
        }
        // Across and Down places are stored separately, so the comparison and the setter must use
        // the same axis.
        if (differs(place, across ? target->acrossCrossOver() : target->downCrossOver())) {
            if (across)
                edited.setAcrossCrossOver(place);
            else
                edited.setDownCrossOver(place);
            applyCrossOver(edited.crossOver());
        }
    }
    // Named in every case, as the field's edit always ends one.
    if (UndoManager *undo = undoManager(); undo && !graphicsForProcessing().empty())
        undo->setActionName(clvLocalizedString(QStringLiteral("Change Position Cross Over")));
    syncManagerFlush();
}

void CLVCrossOverPanel::lengthSizeCrossOverValueAction(double value)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    // The sign is dropped and the palette's units are converted first, because the stored width is
    // compared and set in converted form.
    const double width = scaleFromTargetUnits(std::abs(value));
    if (differs(width, target->sizeCrossOver().width)) {
        CLVMutableCrossOver edited(*target);
        // Width and height are set as a pair, so the current height is passed along unchanged.
        edited.setSizeCrossOver({width, target->sizeCrossOver().height});
        applyEdited(edited, "Change Length Cross Over");
    }
    syncManagerFlush();
}

void CLVCrossOverPanel::heightSizeCrossOverValueAction(double value)
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    const double height = scaleFromTargetUnits(std::abs(value));
    if (differs(height, target->sizeCrossOver().height)) {
        CLVMutableCrossOver edited(*target);
        edited.setSizeCrossOver({target->sizeCrossOver().width, height});
        applyEdited(edited, "Change Height Cross Over");
    }
    // Reached even when the height did not change, so the flush follows every entry.
    syncManagerFlush();
}

void CLVCrossOverPanel::crossOverHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kCrossOverPanelHelpPage));
}

} // namespace velloran
