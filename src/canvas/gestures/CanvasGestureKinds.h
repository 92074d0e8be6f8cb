// What makes the kinds of trackpad gesture. The canvas's trackpad gestures (CanvasTrackpadGestures)
// keep the running gesture and recognise plain pinches and rotations; choosing and making the kind
// that then acts (zooming the drawing, transforming the selection, changing one selected graphic)
// is this interface's. Implemented by CanvasGraphicGestureKinds (CanvasGraphicGestureKinds.h),
// the kinds every canvas starts with; tests' doubles.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

namespace velloran {

class CanvasContext;
class CLVGestureSequence;
struct CLVTrackpadSettings;

class CanvasGestureKinds {
public:
    virtual ~CanvasGestureKinds() = default;

    // The zoom of the drawing, started at once when nothing is selected; none when it cannot be.
    [[nodiscard]] virtual std::unique_ptr<CLVGestureSequence>
    makeDocumentZoomGesture(CanvasContext &canvas, Point cursorPoint, const CLVTrackpadSettings &settings) = 0;
    // The kind that takes over a recognised pinch or rotation, chosen by the selection and the
    // modifier flags; none leaves the sequence as it is.
    [[nodiscard]] virtual std::unique_ptr<CLVGestureSequence>
    takeOverMagnifySequence(const CLVGestureSequence &sequence, std::uint64_t modifierFlags) = 0;
    [[nodiscard]] virtual std::unique_ptr<CLVGestureSequence>
    takeOverRotateSequence(const CLVGestureSequence &sequence, std::uint64_t modifierFlags) = 0;
};

} // namespace velloran
