// The document's measuring tape as the canvas uses it: its cursor tape (the live point that
// follows the mouse while the tape tool is on), the direction at that point, the state of what
// the point lies on, and its read-outs. The grids and measuring subsystem implements it; the
// window controller hands it to the canvas, which does not own it.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

struct TapeMarkInfo;

class CanvasTape {
public:
    virtual ~CanvasTape() = default;

    // Shows or hides the tape's cursor window and the window's tape view.
    [[nodiscard]] virtual bool showCursorTape() const = 0;
    virtual void setShowCursorTape(bool flag) = 0;
    // The cursor tape's point, snapped, in view coordinates.
    [[nodiscard]] virtual Point cursorTapePoint() const = 0;
    // The direction of the outline at that point, in radians.
    [[nodiscard]] virtual double cursorTapeAngle() const = 0;
    // kTapeCursorStateNone while free; kTapeCursorStateOnPath on an outline with a direction.
    [[nodiscard]] virtual std::int64_t tapeCursorState() const = 0;
    // Moves the cursor tape to the point, free: state kTapeCursorStateNone, a zeroed mark.
    virtual void loadCursorTapePoint(Point point) = 0;
    // The read-out of what a search or a tool found at the point: the state says what kind of
    // place it is (model/graphic/TapeFoundCodes.h) and the mark carries its numbers.
    virtual void loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo) = 0;
    virtual void turnOffReadOuts() = 0;
    virtual void showReadOutsWithCursorPoint(Point point) = 0;
};

} // namespace velloran
