// CLVDocZoomGesture: a pinch that zooms the drawing, keeping the point under the fingers in place
// while it lies in the area that was visible when the gesture began. The target zoom is the
// starting zoom × (1 + 0.3 × zoomSpeedTrackpad × sumZoom); it is applied only between 10 % and
// 20000 % and when it differs enough from the current zoom, so small jitters do not redraw. The
// gesture leaves one "Zoom" step back to the start, and only in a drawing with undo history.
#pragma once

#include "canvas/gestures/CLVGestureSequence.h"

#include <memory>

namespace velloran {

class CLVDocZoomGesture : public CLVGestureSequence {
public:
    static constexpr double kLowestZoomPercent = 10;
    static constexpr double kHighestZoomPercent = 20000;

    // Started at once, without recognition; none without a document.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> start(CanvasContext &canvas, Point cursorPoint,
                                                                   const CLVTrackpadSettings &settings);
    // Taking a recognised pinch over; none without a document.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence> takeOver(const CLVGestureSequence &sequence);

    [[nodiscard]] bool isRecognized() const override { return true; }
    void magnifyWithEvent(double magnification) override;
    void endGesture() override;
    void deactivate() override;

    [[nodiscard]] const Rect &startViewBounds() const { return startViewBounds_; }
    [[nodiscard]] double initialZoomPercent() const { return initialZoomPercent_; }

private:
    explicit CLVDocZoomGesture(const CLVGestureSequence &sequence);

    Rect startViewBounds_;
    double initialZoomPercent_ = 0;
};

} // namespace velloran
