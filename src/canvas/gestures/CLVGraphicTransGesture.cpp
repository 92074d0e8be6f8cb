/*
 * Borrows the transform palette's options for the length of a gesture and gives them back when it
 * ends or is destroyed.
 */
#include "canvas/gestures/CLVGraphicTransGesture.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/gestures/SelectionTransformPalette.h"

namespace velloran {

CLVGraphicTransGesture::CLVGraphicTransGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette)
    : CLVGestureSequence(sequence), palette_(&palette)
{
}

CLVGraphicTransGesture::~CLVGraphicTransGesture()
{
    CLVGraphicTransGesture::deactivate();
}

SelectionTransformPalette *CLVGraphicTransGesture::paletteOfSequence(const CLVGestureSequence &sequence)
{
    const CanvasContext *canvas = sequence.canvas();
    return canvas ? canvas->services().selectionTransforms : nullptr;
}

void CLVGraphicTransGesture::start()
{
    if (CanvasContext *canvas = this->canvas())
        palette_->inspectCanvasDrawing(*canvas);
    // Copied before prepareMorphMethod changes the options; a later copy would hand the gesture's
    // own switches back to the palette.
    holdMorphMethod_ = palette_->transformOptions();
    prepareMorphMethod(palette_->transformOptions());
    performRequiredConversions();
}

void CLVGraphicTransGesture::deactivate()
{
    if (holdMorphMethod_) {
        const CLVTransMorphMethod kept = *holdMorphMethod_;
        // Emptied before the options go back, so a second call, such as the destructor's after
        // endGesture, does not overwrite options set since.
        holdMorphMethod_.reset();
        palette_->setTransformOptions(kept);
    }
    CLVGestureSequence::deactivate();
}

void CLVGraphicTransGesture::callMorph()
{
    palette_->applyTransformOptions();
}

} // namespace velloran
