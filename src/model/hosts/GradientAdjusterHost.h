// The on-screen adjuster of a gradient fill: the knobs drawn over a graphic whose gradient is
// being adjusted, and which knob lies under a point. The gradient subsystem installs its
// implementation; until then nothing is drawn and no knob is ever under a point.
//
// Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class CLVGradientFill;
class CLVGraphic;

class GradientAdjusterHost {
public:
    virtual ~GradientAdjusterHost() = default;

    // The gradient knob of the fill (laid over the graphic) under the point; 0 for none.
    [[nodiscard]] virtual Index knobUnderPoint(const CLVGradientFill &fill, CLVGraphic &graphic, Point point) = 0;
    // Draws the adjuster into the current graphics context.
    virtual void drawOnScreenAdjusterToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic) = 0;
};

// The installed adjuster, or none. The caller keeps it alive while it is installed.
[[nodiscard]] GradientAdjusterHost *appGradientAdjuster();
void setAppGradientAdjuster(GradientAdjusterHost *adjuster);

} // namespace velloran
