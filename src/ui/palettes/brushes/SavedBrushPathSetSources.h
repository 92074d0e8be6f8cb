// Where saved brush path sets come from and go to, without a window: a set made from the
// selection's paths, the saved set equal to a brush's own set, and the paths of a set put back on
// a canvas. The brushes palette's saved-set buttons (CLVBrushesPanelSavedSets.cpp) run them.
#pragma once

#include "attributes/CLVBrush.h"
#include "attributes/CLVBrushPath.h"
#include "platform/Geometry.h"
#include "ui/palettes/brushes/SavedBrushPathSets.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;

// The selected graphics in painting order (layer by layer, back to front); selected graphics the
// layers do not hold (members of groups) follow in selection order.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> orderedSelection(const CLVDocument *document,
                                                                      const std::vector<std::shared_ptr<CLVGraphic>> &selected);

// One brush path per graphic whose path has an element, a copy of the path in the graphic's
// style; the set is named after the kind of the last graphic, whether or not it gave a path.
// None for no graphics.
[[nodiscard]] CLVBrushPathsPtr brushPathsFromSelection(const std::vector<std::shared_ptr<CLVGraphic>> &ordered);

// Whether the brush's set may be saved: a type from "Artistic" to "Reflect Sequence" laying at
// least one path.
[[nodiscard]] bool brushPathsSavable(const CLVBrush &brush);
// The first saved set equal to the brush's own set (outlines, styles and names); none when none is.
[[nodiscard]] std::optional<std::size_t> indexOfSavedSetOfBrush(const BrushPathSetList &sets, const CLVBrush &brush);

// The brush made from the shown brush and a saved set: its type kept ("None" becomes "Artistic"),
// laying the set under the set's name.
[[nodiscard]] std::shared_ptr<const CLVBrush> brushFromSavedSet(const CLVBrush &brush, const CLVBrushPathsPtr &set);

// A path of the set bound for the canvas: its Bezier path data (with its style and the set's
// name) and the point its middle goes to.
struct SavedSetCanvasPath {
    QByteArray data;
    Point middle;
};
// The set's paths of two or more elements placed so that the set's middle lands on the visible
// rectangle's middle, each path keeping its place in the set. Paths whose data cannot be made are
// left out.
[[nodiscard]] std::vector<SavedSetCanvasPath> savedSetCanvasPaths(const CLVBrushPaths &set, const Rect &visible);

} // namespace velloran
