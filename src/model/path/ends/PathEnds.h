// Trim and extend of an open path's ends, as in technical drawing: trim cuts the first or last
// segment back to the crossing with another path nearest to its end; extend moves the end
// vertex forward along the end's direction onto the first path ahead. Each is one undoable step
// ("Trim", "Extend"); a refusal (no other path near, no crossing) beeps, changes nothing and puts
// nothing on the undo stack.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class CLVBezier;
class PathEndsHost;

// Which end: the start, the end, or the end nearer the point (the start only when strictly
// nearer).
enum class BezierEnd : int { Start = 0, End = 1, Nearer = 2 };

inline constexpr char kTrimActionName[] = "Trim";
inline constexpr char kExtendActionName[] = "Extend";

// A path rebuilt from its numbers (an arc) trims and extends by its numbers: trimKnobAtPoint finds
// the cut on the end segment of the path it names (a pie names its arc, not its closed outline) as
// for any path and hands it the cut point and the end. extendKnobAtPoint walks the path it names
// for the way on from an end (the rest of an arc's ellipse, away from that end) and hands it the
// first crossing ahead, so that the end grows along its own curve rather than a moved vertex the
// next rebuild would forget. Each answers whether it changed, as one undoable step named
// kTrimActionName or kExtendActionName.
// Implemented by: CLVArc and its pie (model/shapes/arcs).
class PathEndTrimRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("PathEndTrim");
    [[nodiscard]] virtual BezierPath pathEndTrimPath() const = 0;
    virtual bool trimPathEndToPoint(bool atStart, Point cut) = 0;
    // Starts at the end and runs away from it; empty when the end cannot grow (a whole turn).
    [[nodiscard]] virtual BezierPath pathEndExtendPath(bool atStart) const = 0;
    virtual bool extendPathEndToPoint(bool atStart, Point stop) = 0;

protected:
    ~PathEndTrimRole() = default;
};

// Non-zero when the point lies on the handle of an open end of the selected path: 9 + index for
// a move or line, n + 9 + index for a curve end; the last end wins when both are hit.
[[nodiscard]] Index openEndKnobAtPoint(CLVBezier &path, Point point);
// Whether the path changed.
bool trimKnobAtPoint(CLVBezier &path, Point point, BezierEnd end, PathEndsHost &host);
bool extendKnobAtPoint(CLVBezier &path, Point point, BezierEnd end, PathEndsHost &host);

} // namespace velloran
