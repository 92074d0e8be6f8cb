// The inverted rectangle a reader makes of a closed path cut in at its four corners by
// quarter-rounds (a concave recognition, geometry/ShapeRecognition.h): an inverted rounded
// rectangle when the four radii are equal, else an inverted radius rectangle, made by class name
// as the readers make every kind. The reader's preparation (its attributes, or the path graphic's
// state) comes first; then the radii, corner 0 top-left and on round clockwise, and the outline
// built in the frame. None when no such kind is registered: the path stays a path.
#pragma once

#include "platform/Geometry.h"

#include <array>
#include <functional>
#include <memory>

namespace velloran {

class CLVBezier;
class CLVGraphic;

[[nodiscard]] std::shared_ptr<CLVBezier> invertedCornerRectangle(const std::array<double, 4> &radii, bool equalRadii,
                                                                 const Rect &frame,
                                                                 const std::function<void(CLVBezier &)> &prepare);

} // namespace velloran
