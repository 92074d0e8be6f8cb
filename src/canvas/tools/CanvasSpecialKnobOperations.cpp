/*
 * Sends each special knob to the object that can serve it: gradient knobs to the adjuster,
 * straightening to the graphic's connector role, link handles to its text link role and the link
 * tracking. Helpers are looked up on each call, and a missing one yields a neutral answer, so
 * callers need no test of their own. The adjuster is held as a plain pointer and never deleted
 * here, so it must outlive this object.
 */
#include "canvas/tools/CanvasSpecialKnobOperations.h"

#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "model/roles/TextLinkKnobRole.h"
#include "model/hosts/GraphicRoles.h"

#include <utility>

namespace velloran {

void CanvasSpecialKnobOperations::beginSpecialKnob(CLVGraphic &, Index) {}

GradientAdjusterHost *CanvasSpecialKnobOperations::adjusterForKnob(Index knob) const
{
    return isGradientAdjusterKnob(knob) ? adjuster_ : nullptr;
}

Index CanvasSpecialKnobOperations::resizeSpecialKnob(CLVGraphic &graphic, Index knob, Point &vector,
                                                     std::uint64_t modifierFlags)
{
    if (GradientAdjusterHost *adjuster = adjusterForKnob(knob))
        return adjuster->resizeByMovingKnob(knob, vector, modifierFlags, graphic);
    // Nothing moved: the drag records no step.
    vector = Point{};
    return knob;
}

Point CanvasSpecialKnobOperations::cursorPointForSpecialKnob(CLVGraphic &graphic, Index knob)
{
    if (GradientAdjusterHost *adjuster = adjusterForKnob(knob))
        return adjuster->cursorPointForKnob(knob, graphic);
    return graphic.hiddenBounds().center();
}

void CanvasSpecialKnobOperations::setGradientPaletteHoldoff(bool) {}

void CanvasSpecialKnobOperations::checkOrthogonal(CLVGraphic &graphic)
{
    if (auto *connector = graphic.role<ConnectorRole>())
        connector->checkOrthogonal();
}

bool CanvasSpecialKnobOperations::textLinkAllowedToKnob(CLVGraphic &textArea, Index knob)
{
    auto *links = textArea.role<TextLinkKnobRole>();
    // A graphic without the role refuses the link, so the knob need not be checked first.
    return links && links->textLinkAllowedToKnob(knob);
}

bool CanvasSpecialKnobOperations::outLinkTextTrackKnob(CanvasContext &context, CLVGraphic &textArea, Index knob,
                                                       const CanvasEvent &mouseDown,
                                                       std::function<void(bool added)> finished)
{
    // The qualifier is required: inside the class the bare name finds this member, which would
    // call itself without end.
    return velloran::outLinkTextTrackKnob(context, textArea, knob, mouseDown, std::move(finished));
}

} // namespace velloran
