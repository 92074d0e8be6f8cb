// How a hatch draws inside a graphic: each family's run of lines from the hatch walk, stroked
// inside the graphic's outline; a family whose run would need too many lines draws a failure
// label instead and enters the hatch failure list, whose observer (the hatch palette) is told once
// per drawing in which the list changed. A double hatch draws again turned by a quarter turn.
#pragma once

#include "attributes/DashedLineStroke.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

struct DocumentServices;

class BezierPath;
class CLVColorModification;
class CLVGraphic;
class CLVHatch;

// The anchor of the hatch's lines for a graphic: the point its position code names of the
// graphic's bounds, the drawing's bounds or the bounds of the page under the graphic's centre;
// the origin without a graphic (or, for the drawing and the page, without a document).
[[nodiscard]] Point seedPointWithGraphic(const CLVHatch &hatch, CLVGraphic *graphic);

// Draws the hatch into the current drawing context, clipped to the path under the graphic's
// winding rule (even-odd without a style). The strokes of the lines go to `stroke`; the clip and
// failure labels to the context.
void applyHatchWithBezier(const std::shared_ptr<const CLVHatch> &hatch, const BezierPath &path,
                          const CLVColorModification *colorModification, CLVGraphic *graphic,
                          const PathStroke &stroke = strokeInCurrentContext());

// "Hatch Fail, Path: n" for the family at the index (n counts from 1), localised.
[[nodiscard]] QString failHatchDrawStringWithPath(Index family);
// The failure label's font in a drawing with these services: theirs when they have one, else the
// general system font at 7 points, bold.
[[nodiscard]] QFont hatchFailureLabelFont(const DocumentServices &services);

} // namespace velloran
