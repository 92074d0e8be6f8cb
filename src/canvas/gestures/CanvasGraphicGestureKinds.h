// The kinds of trackpad gesture that the canvas makes: the drawing's zoom, and the gestures that
// change one parameter of the one selected graphic. The kind is chosen by the selection, testing
// exact classes for the line and the text area and roles for the rest; Command chooses a star's
// inside radius and an ellipse arc's orientation. Where no kind fits (several graphics, or a
// graphic with no parameter of its own), the transform palette that the canvas's services name
// turns or scales the whole selection (CLVGraphicRotateGesture, CLVGraphicZoomGesture); without
// one, none is made and the sequence goes on recording.
#pragma once

#include "canvas/gestures/CanvasGestureKinds.h"

namespace velloran {

class CanvasGraphicGestureKinds : public CanvasGestureKinds {
public:
    [[nodiscard]] std::unique_ptr<CLVGestureSequence>
    makeDocumentZoomGesture(CanvasContext &canvas, Point cursorPoint, const CLVTrackpadSettings &settings) override;
    [[nodiscard]] std::unique_ptr<CLVGestureSequence>
    takeOverMagnifySequence(const CLVGestureSequence &sequence, std::uint64_t modifierFlags) override;
    [[nodiscard]] std::unique_ptr<CLVGestureSequence>
    takeOverRotateSequence(const CLVGestureSequence &sequence, std::uint64_t modifierFlags) override;

private:
    // The kind that changes the one selected graphic's own angle; none for several graphics or a
    // graphic without one.
    [[nodiscard]] static std::unique_ptr<CLVGestureSequence>
    singleGraphicRotateKind(const CLVGestureSequence &sequence, std::uint64_t modifierFlags);
};

// The one the canvases use; it holds no state.
[[nodiscard]] CanvasGestureKinds &canvasGraphicGestureKinds();

} // namespace velloran
