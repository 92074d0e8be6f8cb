// The kinds of trackpad gesture that the canvas makes: the drawing's zoom, and the gestures that
// change one parameter of the one selected graphic. The kind is chosen by the selection, testing
// exact classes for the line and the text area and roles for the rest; Command chooses a star's
// inside radius and an ellipse arc's orientation. Where no kind fits (several graphics, or a
// graphic with no parameter of its own), none is made and the sequence goes on recording; the
// transform palette that turns and scales a whole selection takes those over when it exists.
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
};

// The one the canvases use; it holds no state.
[[nodiscard]] CanvasGestureKinds &canvasGraphicGestureKinds();

} // namespace velloran
