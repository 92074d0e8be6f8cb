#include "canvas/tools/CanvasSpecialKnobOperations.h"

#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "model/connectors/CLVOrthConnector.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void CanvasSpecialKnobOperations::beginSpecialKnob(CLVGraphic &, Index) {}

Index CanvasSpecialKnobOperations::resizeSpecialKnob(CLVGraphic &, Index knob, Point &vector, std::uint64_t)
{
    // Nothing moved: the drag records no step.
    vector = Point{};
    return knob;
}

Point CanvasSpecialKnobOperations::cursorPointForSpecialKnob(CLVGraphic &graphic, Index)
{
    return graphic.hiddenBounds().center();
}

void CanvasSpecialKnobOperations::setGradientPaletteHoldoff(bool) {}

void CanvasSpecialKnobOperations::checkOrthogonal(CLVGraphic &graphic)
{
    if (auto *connector = dynamic_cast<CLVOrthConnector *>(&graphic))
        connector->checkOrthogonal();
}

bool CanvasSpecialKnobOperations::textLinkAllowedToKnob(CLVGraphic &textArea, Index knob)
{
    return textArea.textLinkAllowedToKnob(knob);
}

bool CanvasSpecialKnobOperations::outLinkTextTrackKnob(CLVDocumentView &view, CLVGraphic &textArea, Index knob,
                                                       const CanvasEvent &mouseDown)
{
    return velloran::outLinkTextTrackKnob(view, textArea, knob, mouseDown);
}

} // namespace velloran
