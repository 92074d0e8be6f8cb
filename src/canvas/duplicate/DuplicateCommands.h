// Duplicates of the selection: Edit > Duplicate with an offset or in place, across layers and
// onto other layers, and arrays of copies. Each batch of copies goes in above the selection's key
// graphic under fresh identities; the copies end selected and one undo removes them all.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;
class CanvasContext;

using CanvasGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// The array commands and the copies to layers make at most this many new graphics in one step
// (copies times the graphics of the selection, contained text included); a larger request is
// refused with a message naming its count, and the drawing stays as it was.
inline constexpr long long kMaxDuplicateNewGraphics = 100000;

// Edit > Duplicate: copies 20 points right and down ("Duplicate").
void duplicateWithOffset(CanvasContext &canvas);
// Edit > Duplicate in Place: copies on their sources ("Duplicate").
void duplicateInPlace(CanvasContext &canvas);
// Copies moved by the offset; a selection on several layers copies each layer's graphics into
// their own layer ("Duplicate").
void dupWithOffset(CanvasContext &canvas, Point offset);
// The copies of a selection on several layers, each run into its own layer; names no step.
void multiLayerDupWithOffset(CanvasContext &canvas, Point offset);
// Columns by rows, the source the first cell ("Duplicate Array"); answers whether it ran.
bool performArrayDup(CanvasContext &canvas, long long columns, double columnStep, long long rows, double rowStep);
// Copies around a circle ("Duplicate Polar"); answers whether it ran.
bool performPolarDup(CanvasContext &canvas, long long copies, double radius, double startDegrees, double stepDegrees,
                     Point center, bool relative, bool spin);
// Copies along a step with growing scale and rotation ("Duplicate Linear"); answers whether it ran.
bool performLinearDup(CanvasContext &canvas, long long copies, Point step, double scale, double rotationDegrees);
// The selection copied onto each target layer, at its top ("Duplicate To Layers").
void performLayerDupToLayers(CanvasContext &canvas, const std::vector<CLVLayer *> &layers);
// One copy of the graphic right above the index of the layer, moved by the offset with undo; none
// when the layer is not the drawing's or the copy went elsewhere.
std::shared_ptr<CLVGraphic> duplicateGraphicAbove(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                                  CLVLayer &layer, Index index, Point offset);

// --- the pieces the duplicating commands share -------------------------------------------------
// The position a copy of the graphic goes above: its layer index, or its contained text's when
// that lies in a layer; kNotFound for a graphic in no layer.
[[nodiscard]] Index keyIndexWithGraphic(const CLVGraphic &graphic);
// Copies that keep their connection lists, unselected, unmatched, without move or delete locks.
[[nodiscard]] CanvasGraphicList dupGraphics(const CanvasGraphicList &graphics);
// As dupGraphics, but a graphic that cannot take a rotation contributes its rotation conversion.
[[nodiscard]] CanvasGraphicList dupGraphicsForRotation(const CanvasGraphicList &graphics);
// New tags of the drawing for every graphic of the batch (group members included), the
// references inside the batch following them.
void newPasteIDsWithArray(CanvasContext &canvas, const CanvasGraphicList &graphics);
// Connectors among the graphics register with their layers and snap their ends.
void checkAndSnapConnectors(const CanvasGraphicList &graphics);
// Each graphic carries its layer's drawing scale, so that a layer with another scale can take it
// over.
void attachTravelingScaleDictionaries(const CanvasGraphicList &graphics);
// The carried scales dropped again.
void clearTravelingScaleDictionariesForGraphics(const CanvasGraphicList &graphics);

} // namespace velloran
