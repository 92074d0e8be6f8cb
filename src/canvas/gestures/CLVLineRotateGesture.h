// CLVLineRotateGesture: a twist that turns the one selected line about one of three points,
// keeping its length. The line turns about its centre when the centre is locked; otherwise
// about the point that lies nearest to where the fingers began among the start, the centre and
// the end, ties going to the end. Its undo step is named "Rotate".
#pragma once

#include "canvas/gestures/CLVGraphicParameterGesture.h"

namespace velloran {

class CLVLineRotateGesture : public CLVGraphicParameterGesture {
public:
    enum class Spin { OnStart, OnCenter, OnEnd };

    // None unless exactly one graphic is selected and it has a start and an end point.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> takeOver(const CLVGestureSequence &sequence);

    [[nodiscard]] Spin spin() const { return spin_; }

protected:
    [[nodiscard]] GestureValues turnedValues(double delta, bool stepped) const override;

private:
    CLVLineRotateGesture(const CLVGestureSequence &sequence, std::shared_ptr<CLVGraphic> graphic);

    Point lineStartStartPt_;
    Point lineEndStartPt_;
    Point lineCenterStartPt_;
    double startAngle_ = 0;
    double lineLength_ = 0;
    Spin spin_ = Spin::OnCenter;
};

} // namespace velloran
