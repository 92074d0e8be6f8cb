// The freehand creation loop of the pencil, brush and silhouette kinds: one stroke with the
// button held, no snapping, the pointer positions fed to a FreehandStroke until the mouse-up.
#pragma once

#include "model/path/BezierCreationHost.h"

namespace velloran {

class CLVBezier;
class FreehandFitQueue;
class FreehandWaitClock;

// Every event the freehand loop reads: drags and the mouse-up (0x44).
inline constexpr std::uint32_t kFreehandCreationEventMask
    = creationEventMask(CreationEventType::LeftMouseUp) | creationEventMask(CreationEventType::LeftMouseDragged);

// The fit limit for a tablet fit value: with the dynamic option, divided by the zoom factor
// above 1 % (so at 200 % it is half the value and at 50 % twice).
[[nodiscard]] double freehandFitLimit(double fitValue, bool dynamic, double zoomPercent);

// Runs the stroke from the press to the mouse-up; answers whether the path holds at least the
// graphic's minElementsForCreate elements. An event stream that ends before the mouse-up, or a
// view that cannot track, answers false.
bool freehandCreateWithEvent(CLVBezier &graphic, const CreationEvent &mouseDown, BezierCreationHost *view,
                             FreehandFitQueue &queue, FreehandWaitClock &clock, double errorLimit, int fitMethod);

} // namespace velloran
