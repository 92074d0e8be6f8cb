// CLVGraphicParameterGesture: a recognised twist or pinch that changes one parameter of the one
// selected graphic instead of transforming it as a whole (a text's rotation, a turned
// rectangle's or a pivot group's angle, an arc's angles or orientation, a star's start angle or
// radii). It takes the parameter's value when it takes the sequence over, sets the parameter
// from that value and the whole gesture so far at every event, and at the end registers one
// undo step that swaps the starting value back.
//
// A twist turns by δ = rotateSpeedTrackpad × sumRotation degrees: the parameter becomes the
// starting value less δ, kept in [0, 2π), and in 15° steps while Shift is held (not an arc's
// start and end angles, which keep their span). A graphic with an angle lock does not turn,
// except a pivot group. A pinch sets a star's radius to its starting value ×
// (1 + f × expandSpeedTrackpad × sumZoom), f 1 for the outer and 1.7 for the inside radius.
#pragma once

#include "canvas/gestures/CLVGestureSequence.h"
#include "canvas/gestures/GestureParameters.h"

#include <memory>

namespace velloran {

class CLVGraphicParameterGesture : public CLVGestureSequence {
public:
    // The step of a twist while Shift is held.
    static constexpr double kAngleStepDegrees = 15;

    // The kind for the parameter, taking the sequence over; none unless exactly one graphic is
    // selected and it has the parameter.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> takeOver(const CLVGestureSequence &sequence,
                                                                      GestureParameter parameter);

    [[nodiscard]] bool isRecognized() const override { return true; }
    void magnifyWithEvent(double magnification) override;
    void rotateWithEvent(double rotationDegrees) override;
    void endGesture() override;
    void deactivate() override;

    [[nodiscard]] GestureParameter parameter() const { return parameter_; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> targetGraphic() const { return target_.lock(); }
    [[nodiscard]] const GestureValues &startValues() const { return startValues_; }

protected:
    CLVGraphicParameterGesture(const CLVGestureSequence &sequence, GestureParameter parameter,
                               std::shared_ptr<CLVGraphic> graphic);

    // The values after a turn of delta radians from the starting ones, in 15° steps when
    // stepped.
    [[nodiscard]] virtual GestureValues turnedValues(double delta, bool stepped) const;
    // Sets the values inside the graphic's change protocol, redisplaying before and after.
    void applyValues(CLVGraphic &graphic, const GestureValues &values);

private:
    [[nodiscard]] bool turnsWithTwist() const;

    GestureParameter parameter_;
    std::weak_ptr<CLVGraphic> target_;
    GestureValues startValues_;
};

} // namespace velloran
