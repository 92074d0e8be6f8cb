// The drag shared by the knife, the insert-point picker and the rotator's arm: from the press to
// the release, the line's end follows the mouse (autoscrolling near the window's edges), the line
// looks for what it crosses with the event's modifier flags, the tape follows, and what the line
// covered before and after is redrawn.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>

namespace velloran {

class CLVDocumentView;
class CLVKnife;
struct CanvasEvent;

// Runs after each step with the point and the event's flags, for what one tool adds.
using KnifeLineStep = std::function<void(Point point, std::uint64_t modifierFlags)>;

// Nothing when the press is itself a release. Returns with the view possibly gone: callers check.
void trackKnifeLine(CLVDocumentView &view, CLVKnife &line, const CanvasEvent &mouseDown,
                    const KnifeLineStep &afterStep = {});

} // namespace velloran
