// How a shadow paints under a graphic, what it covers and what its outline is. A bitmap shadow
// (blurred by the drawing context) is set in the graphics state and the graphic paints itself
// under it; a vector shadow is painted first, by the shadow, from the graphic's outline grown by
// the bloom fraction, moved by the shift, optionally distorted by the user matrix about a pivot,
// and filled or stroked with a soft edge of converging, fading copies. Vector shadows are drawn
// only for path graphics.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBezier;
class CLVColorModification;
class CLVGraphic;
class CLVShadow;

// The drawing entry: a bitmap shadow saves the graphics state, sets the context's shadow and
// answers true, and the caller restores the state after painting the graphic; outside the zoom
// range it changes nothing and answers false. A vector shadow of a path graphic paints itself
// and answers false. The shadow has already been through the colour modification.
bool applyShadowToGraphic(const CLVShadow &shadow, CLVGraphic &graphic, const CLVColorModification *colorModification,
                          int renderTarget);
// The vector shadow: the filled form when the graphic fills (or draws neither fill nor line, or
// has a gradient or pattern on), else the stroked form; soft below kHardShadowEdgeFraction.
void drawShadowToBezier(const CLVShadow &shadow, CLVBezier &graphic, const CLVColorModification *colorModification);
void drawConvergingShadowToFilledBezier(const CLVShadow &shadow, CLVBezier &graphic);
void drawConvergingShadowToStrokeBezier(const CLVShadow &shadow, CLVBezier &graphic,
                                        const CLVColorModification *colorModification);

// The shadow's outline: for a bitmap shadow the moved bounds grown by the blur, for a vector
// shadow the transformed path with the graphic's style on it; none for a graphic without path
// elements.
[[nodiscard]] std::optional<BezierPath> shadowClipPathFromBezierPath(const CLVShadow &shadow, CLVGraphic &graphic);
// The pivot of the user matrix: from the graphic's centre, the pivot fraction of its largest
// sampled distance in the pivot direction.
[[nodiscard]] Point pivotPointFromBezierPath(const CLVShadow &shadow, CLVGraphic &graphic);
// What the shadow covers: its outline's bounds grown by the larger of the minimum line width and
// the outside line width, with the heads of an arrow that is on.
[[nodiscard]] Rect shadowBoundsForPath(const CLVShadow &shadow, CLVGraphic &graphic);
// 2 for a graphic that fills or draws no line; else overlap x its line width.
[[nodiscard]] double outsideLineWidthForPath(const CLVShadow &shadow, const CLVGraphic &graphic);
// One new path graphic that draws the shadow's outline, in the shadow's colour.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> separateShadowFromBezier(const CLVShadow &shadow,
                                                                                CLVGraphic &graphic);

} // namespace velloran
