/*
 * Scales the selection by each pinch event's own factor, applied to the size the event before
 * left, with the palette set to uniform scaling.
 */
#include "canvas/gestures/CLVGraphicZoomGesture.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/gestures/SelectionTransformPalette.h"

namespace velloran {

CLVGraphicZoomGesture::CLVGraphicZoomGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette)
    : CLVGraphicTransGesture(sequence, palette)
{
}

std::unique_ptr<CLVGestureSequence> CLVGraphicZoomGesture::takeOver(const CLVGestureSequence &sequence)
{
    SelectionTransformPalette *palette = paletteOfSequence(sequence);
    if (!palette)
        return nullptr;
    auto gesture = std::make_unique<CLVGraphicZoomGesture>(sequence, *palette);
    gesture->start();
    return gesture;
}

void CLVGraphicZoomGesture::prepareMorphMethod(CLVTransMorphMethod &options)
{
    options.setRotateMorphMethod(false);
    options.setTranslateMorphMethod(false);
    options.setUniformMorphMethod(true);
    options.setScaleMorphMethod(true);
}

void CLVGraphicZoomGesture::magnifyWithEvent(double magnification)
{
    CLVGestureSequence::magnifyWithEvent(magnification);
    // After deactivation the event is still recorded, but nothing is scaled.
    if (!canvas())
        return;
    // Factors multiply over the gesture: at speed 1 two events of 0.1 scale by 1.1 twice, 1.21 in
    // all. A single event of 1.5 counts as 0.9 and gives 1.9.
    const double factor = 1 + lastZoom() * trackpadSettings().expandSpeedTrackpad;
    palette().transformOptions().setScaleFactorMorphMethod({factor, factor});
    callMorph();
}

} // namespace velloran
