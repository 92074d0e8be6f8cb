// Applying and resetting the transform of free-transform and pivot groups: what the free
// transform palette's Apply and Reset buttons do, and what a change of interactive mode does to a
// pivot group before wrapping its graphic anew (InteractiveModes.h). Both are undoable steps of
// the document's undo manager; neither names the step.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

using FreeTransformGraphics = std::vector<std::shared_ptr<CLVGraphic>>;

// Replaces each free-transform group of the list (pivot groups included; other graphics are
// passed over) by its members as the group shows them: each member under the group's map,
// converted to a path first when it cannot take an arbitrary transform. A group without a
// transform gives its members as they are. A group whose members cannot take the map, or one
// holding linked text, stays. Answers what now stands in the groups' places, in order.
FreeTransformGraphics applyFreeTransforms(CanvasContext &context, const FreeTransformGraphics &graphics);

// Gives each free-transform group of the list the identity as its transform, with undo; answers
// whether any changed.
bool clearFreeTransforms(CanvasContext &context, const FreeTransformGraphics &graphics);

} // namespace velloran
