// A pinch on a selection: the transform palette scales the selected graphics.
#pragma once

#include "canvas/gestures/CLVGraphicTransGesture.h"

namespace velloran {

// Rotation and translation off; uniform and scaling on. Each pinch event scales the selection by
// 1 + its magnification (held within the sequence's zoom limits) x the expand speed.
class CLVGraphicZoomGesture final : public CLVGraphicTransGesture {
public:
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> takeOver(const CLVGestureSequence &sequence);
    void magnifyWithEvent(double magnification) override;

    CLVGraphicZoomGesture(const CLVGestureSequence &sequence, SelectionTransformPalette &palette);

protected:
    void prepareMorphMethod(CLVTransMorphMethod &options) override;
};

} // namespace velloran
