// The parameter families that a trackpad gesture changes on one selected graphic, read and set as
// plain numbers, and the undoable swap that puts one state of a family back. A swap registers
// its own inverse, so undo and redo alternate for as long as the graphic lives.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;

enum class GestureParameter {
    LineOrient,           // start x, start y, end x, end y of a line's two path points
    TextAngle,            // a text's rotation
    RotatedRectAngle,     // a turned rectangle's angle
    PivotAngle,           // a pivot group's angle
    ArcAngles,            // an arc's start and end angles
    ArcOrientation,       // an ellipse arc's orientation
    StellateOrientation,  // a star's start angle
    StellateRadius,       // a star's outer radius
    StellateInsideRadius, // a star's inside radius
};

using GestureValues = std::vector<double>;

// Whether the graphic has the family; the line's needs a path of at least two points.
[[nodiscard]] bool graphicHasGestureParameter(GestureParameter parameter, const CLVGraphic &graphic);
// The family's current values; empty when the graphic does not have it.
[[nodiscard]] GestureValues gestureParameterValues(GestureParameter parameter, const CLVGraphic &graphic);
// Sets the values and rebuilds what depends on them (outline, bounds), without the change
// protocol; values of the wrong count are ignored.
void setGestureParameterValues(GestureParameter parameter, CLVGraphic &graphic, const GestureValues &values);

// Redisplays the graphic, sets the new values, tells the graphic it changed and redisplays it
// again, then registers the swap back to the old values on the document's undo manager. Names
// no action.
void swapGestureParameter(CLVDocument &document, GestureParameter parameter, const std::shared_ptr<CLVGraphic> &graphic,
                          const GestureValues &newValues, const GestureValues &oldValues);

} // namespace velloran
