// The Keynote elements of graphics written natively or as pictures, each placed relative to the
// slide rectangle's origin: a straight line as "line" with its two ends; any other path as
// "shape" with its outline normalised into a 100 x 100 box and a "transformation" mapping the
// box back; and a graphic Keynote cannot show as "image" whose PNG travels in the package
// (a graphic too small to draw becomes a red 16 x 16 stand-in). A line's arrow heads are shapes
// of their own beside it.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBezier;
class CLVGraphic;
class KeynoteImageCollection;

// "%f %f %f %f %f %f" of m11, m12, m21, m22, tX, tY.
[[nodiscard]] QString keynoteTransformText(const AffineTransform &transform);
// The path's elements as " M x y", " L x y", " C ...", " Q ...", " Z"; an empty path draws an X.
[[nodiscard]] QString keynotePathText(const BezierPath &path);
// Moves the path's bounds (the slide rectangle for an empty path) to the origin and scales them
// to 100 x 100 (an axis at most 0.001 long keeps its scale).
[[nodiscard]] AffineTransform keynoteNormalizingTransform(const BezierPath &path, const Rect &slide);

[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteLineElement(CLVGraphic &graphic, const BezierPath &path, const Rect &slide,
                                                                KeynoteImageCollection &images);
// Empty (no attributes, no children) when the shape is too large to normalise.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteShapeElement(CLVGraphic &graphic, const BezierPath &path,
                                                                 const Rect &slide, KeynoteImageCollection &images);
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteImageElement(CLVGraphic &graphic, const Rect &slide,
                                                                 KeynoteImageCollection &images);
// The picture placed with its top left at the point, collected under base + tag + ".png"; an
// "image" without attributes when there is no picture or it cannot be encoded.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynotePlacedImageElement(const std::optional<QImage> &image, Point at,
                                                                       const Rect &slide, const QString &base,
                                                                       const QString &tag, KeynoteImageCollection &images);
// A line's heads as "shape"s: the front heads, the back heads and the along shapes, one each,
// in the style the heads are drawn in.
[[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> keynoteArrowHeadShapes(CLVBezier &line, const BezierPath &path,
                                                                                 const Rect &slide,
                                                                                 KeynoteImageCollection &images);
// A path whose crossovers change its line, as drawn: filled, its outline unstroked and the
// broken or jumped line as a stroked shape of its own (behind the fill when the line is behind);
// only stroked, the graphic's shape along the drawn line; then the marks laid over crossings as
// a shape filled in the line colour. Empty when the crossovers change nothing.
[[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> keynoteCrossedPathShapes(CLVGraphic &graphic, CLVBezier &path,
                                                                                   const BezierPath &outline,
                                                                                   const Rect &slide,
                                                                                   KeynoteImageCollection &images);
// A "g" placed at the bounds' origin; its members follow.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteGroupElement(const Rect &groupBounds, const Rect &slide);

} // namespace velloran
