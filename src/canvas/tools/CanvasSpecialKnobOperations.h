// The canvas's own answers to the knobs that belong to other subsystems. Pressing a link handle
// of a text area pulls a new text link out of it (when the area has no link on that side yet),
// and an orthogonal connector straightens its segments after a knob drag.
//
// The gradient fill's two knobs are dragged by the canvas's gradient adjuster
// (GradientAdjusterHost, CanvasServices::gradientAdjuster). The annotation knob is reported only by the annotations, which install
// their own knob operations when they arrive; until then it does not move and its cursor stays on
// the graphic's centre.
#pragma once

#include "canvas/tools/CanvasKnobTracking.h"

namespace velloran {

class GradientAdjusterHost;

class CanvasSpecialKnobOperations : public CanvasSpecialKnobs {
public:
    // The adjuster may be none: the gradient knobs then do not move.
    explicit CanvasSpecialKnobOperations(GradientAdjusterHost *adjuster) : adjuster_(adjuster) {}

    void beginSpecialKnob(CLVGraphic &graphic, Index knob) override;
    Index resizeSpecialKnob(CLVGraphic &graphic, Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Point cursorPointForSpecialKnob(CLVGraphic &graphic, Index knob) override;
    void setGradientPaletteHoldoff(bool holdOff) override;
    void checkOrthogonal(CLVGraphic &graphic) override;
    [[nodiscard]] bool textLinkAllowedToKnob(CLVGraphic &textArea, Index knob) override;
    bool outLinkTextTrackKnob(CanvasContext &context, CLVGraphic &textArea, Index knob,
                              const CanvasEvent &mouseDown, std::function<void(bool added)> finished) override;

private:
    [[nodiscard]] GradientAdjusterHost *adjusterForKnob(Index knob) const;

    GradientAdjusterHost *adjuster_;
};

} // namespace velloran
