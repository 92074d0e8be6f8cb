// The user's named custom arrow shapes, as the arrow palette keeps them. Readers of foreign
// drawings look a named head up here first (a DXF arrow block name, say), so that a user can
// supply the shape for any name. Without a source installed there are no named shapes.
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

// The installed source, or none. Reading threads may ask; installing is for the main thread.
// Not owned.
[[nodiscard]] NamedArrowShapes *namedArrowShapes();
void setNamedArrowShapes(NamedArrowShapes *shapes);

} // namespace velloran
