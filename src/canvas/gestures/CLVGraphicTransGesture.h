// The base of the gestures that turn and scale the whole selection through the transform palette
// (SelectionTransformPalette.h): a twist rotates it (CLVGraphicRotateGesture.h), a pinch scales it
// (CLVGraphicZoomGesture.h). Taking the sequence over points the palette at the canvas's drawing,
// keeps a copy of the palette's options and sets the steps the gesture needs; each event then
// sets the angle or the factor and applies the options once, relative to the result of the event
// before, each application being its own undo step. The end (or a deactivation) gives the palette
// back the options it had, so a gesture never leaves its factors in the palette.
#pragma once

#include "canvas/gestures/CLVGestureSequence.h"
#include "model/graphic/TransformMorphOptions.h"

#include <memory>
#include <optional>

namespace velloran {

class SelectionTransformPalette;

class CLVGraphicTransGesture : public CLVGestureSequence {
public:
    ~CLVGraphicTransGesture() override;

    [[nodiscard]] bool isRecognized() const override { return true; }
    void endGesture() override { deactivate(); }
    // Gives the kept options back, then drops the events and the canvas.
    void deactivate() override;

    // The options kept at the start; none once given back.
    [[nodiscard]] const std::optional<CLVTransMorphMethod> &holdMorphMethod() const { return holdMorphMethod_; }

protected:
    CLVGraphicTransGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette);
    // Points the palette at the drawing, keeps its options, then prepares them and converts.
    void start();
    // The step switches of the gesture, set on the palette's options.
    virtual void prepareMorphMethod(CLVTransMorphMethod &options) = 0;
    virtual void performRequiredConversions() {}
    // The palette's Apply, without a sender.
    void callMorph();
    [[nodiscard]] SelectionTransformPalette &palette() const { return *palette_; }

    // The palette the canvas's services name; none without a canvas or a palette.
    [[nodiscard]] static SelectionTransformPalette *paletteOfSequence(const CLVGestureSequence &sequence);

private:
    SelectionTransformPalette *palette_;
    std::optional<CLVTransMorphMethod> holdMorphMethod_;
};

} // namespace velloran
