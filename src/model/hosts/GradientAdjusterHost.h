// The on-screen adjuster of a gradient fill: the knobs drawn over a graphic whose gradient is
// being adjusted, which knob lies under a point, and the drag of a knob. The canvas draws and
// hit-tests through it and routes the drag of its two knob codes to it; the gradient palette's
// GradientOnScreenAdjuster (ui/palettes/gradient/) implements it and the window program hands it
// to its canvases (CanvasServices::gradientAdjuster in src/canvas/context). Without one nothing is
// drawn and no knob is ever under a point.
//
// Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>

namespace velloran {

class CLVGradientFill;
class CLVGraphic;

// The adjuster's knob codes, far above every graphic's own knob numbers.
inline constexpr Index kGradientAdjustKnob = 0x8000000;   // angle and radius
inline constexpr Index kSymmetryAdjustKnob = 0x8000001;   // symmetry angle (Conical, ConicBlend)

class GradientAdjusterHost {
public:
    virtual ~GradientAdjusterHost() = default;

    // The gradient knob of the fill (laid over the graphic) under the point; 0 for none.
    [[nodiscard]] virtual Index knobUnderPoint(const CLVGradientFill &fill, CLVGraphic &graphic, Point point) = 0;
    // Draws the adjuster into the current graphics context.
    virtual void drawOnScreenAdjusterToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic) = 0;
    // One step of a drag of the knob by the vector: the graphic gets a new fill made from a
    // mutable copy of its own, and the vector becomes the knob's actual movement. Answers the knob.
    virtual Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags, CLVGraphic &graphic) = 0;
    // Where the cursor stands while the knob is dragged.
    [[nodiscard]] virtual Point cursorPointForKnob(Index knob, CLVGraphic &graphic) = 0;
};

} // namespace velloran
