/*
 * Turns the selection by each twist event's own angle, on top of the result of the event before,
 * after setting the palette up for rotation alone.
 */
#include "canvas/gestures/CLVGraphicRotateGesture.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/gestures/SelectionTransformPalette.h"

namespace velloran {

CLVGraphicRotateGesture::CLVGraphicRotateGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette)
    : CLVGraphicTransGesture(sequence, palette)
{
}

std::unique_ptr<CLVGestureSequence> CLVGraphicRotateGesture::takeOver(const CLVGestureSequence &sequence)
{
    SelectionTransformPalette *palette = paletteOfSequence(sequence);
    if (!palette)
        return nullptr;
    auto gesture = std::make_unique<CLVGraphicRotateGesture>(sequence, *palette);
    // Called once the object is complete: from the base constructor its virtual calls would not
    // reach this class.
    gesture->start();
    return gesture;
}

void CLVGraphicRotateGesture::prepareMorphMethod(CLVTransMorphMethod &options)
{
    options.setRotateMorphMethod(true);
    options.setTranslateMorphMethod(false);
    options.setUniformMorphMethod(false);
    options.setScaleMorphMethod(false);
}

void CLVGraphicRotateGesture::performRequiredConversions()
{
    if (CanvasContext *canvas = this->canvas())
        palette().performRequiredRotationConversions(*canvas);
}

// Uses the last event, not the sum, since earlier turns are already in the graphics. An event of 3
// degrees at speed 1 gives a lastRotation of 6 and sets -12.
void CLVGraphicRotateGesture::rotateWithEvent(double rotationDegrees)
{
    CLVGestureSequence::rotateWithEvent(rotationDegrees);
    if (!canvas())
        return;
    // A twist reports counter-clockwise turns as positive, native angles run clockwise.
    palette().transformOptions().setRotateDegreesMorphMethod(-2 * trackpadSettings().rotateSpeedTrackpad * lastRotation());
    callMorph();
}

} // namespace velloran
