// What the trackpad's pinch and twist on a selection drive: the transform palette, which turns
// and scales the selected graphics of the drawing it inspects by its options (its panel target).
// A gesture points the palette at its canvas's drawing, keeps a copy of the options, sets the
// steps it needs and applies the options once per event; at its end it puts the kept copy back.
//
// Implemented by the transform-morph palette (ui/palettes/transform/CLVTransMorphPanel.h), which
// the window program hands to its canvases (CanvasServices::selectionTransforms); tests use
// doubles. The canvas names no palette.
#pragma once

namespace velloran {

class CanvasContext;
class CLVTransMorphMethod;

class SelectionTransformPalette {
public:
    virtual ~SelectionTransformPalette() = default;

    // The palette inspects the canvas's drawing from now on.
    virtual void inspectCanvasDrawing(CanvasContext &canvas) = 0;
    // The options the palette applies, edited in place by the gestures.
    [[nodiscard]] virtual CLVTransMorphMethod &transformOptions() = 0;
    // Replaces the options (a gesture's end gives back those it kept).
    virtual void setTransformOptions(const CLVTransMorphMethod &options) = 0;
    // Applies the options to the inspected drawing's selection, as the palette's Apply does; a
    // beep and nothing else without a selection.
    virtual void applyTransformOptions() = 0;
    // Replaces each selected graphic that cannot take a rotation by the graphics it converts to.
    virtual void performRequiredRotationConversions(CanvasContext &canvas) = 0;
};

} // namespace velloran
