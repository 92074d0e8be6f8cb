// The user's named custom arrow shapes, as the arrow palette keeps them. Readers of foreign
// drawings look a named head up here first (a DXF arrow block name, say), so that a user can
// supply the shape for any name. A read reaches the program's source through the foreign-read
// settings of the drawing it opens (ForeignReadSettings::namedArrowShapes); without one there are
// no named shapes. Reading threads may ask.
#pragma once

#include "attributes/CLVArrowShape.h"

#include <vector>

namespace velloran {

class NamedArrowShapes {
public:
    virtual ~NamedArrowShapes() = default;
    // The shapes in the palette's order, each with its name.
    [[nodiscard]] virtual std::vector<CLVArrowShape> currentArrowShapes() const = 0;
};

} // namespace velloran
