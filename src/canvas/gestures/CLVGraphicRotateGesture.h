// A twist on a selection: the transform palette turns the selected graphics.
#pragma once

#include "canvas/gestures/CLVGraphicTransGesture.h"

namespace velloran {

// Rotation on; translation, uniform and scaling off; graphics that cannot turn are converted
// first. Each twist event turns the selection by 4 x speed x its rotation.
class CLVGraphicRotateGesture final : public CLVGraphicTransGesture {
public:
    // None without a canvas or a transform palette.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> takeOver(const CLVGestureSequence &sequence);
    void rotateWithEvent(double rotationDegrees) override;

    CLVGraphicRotateGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette);

protected:
    void prepareMorphMethod(CLVTransMorphMethod &options) override;
    void performRequiredConversions() override;
};

} // namespace velloran
