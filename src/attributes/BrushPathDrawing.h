// Painting brush paths: one placed brush path in its brush's style (every placement and view
// paints through it), and the faded image a dragged brush path set shows.
#pragma once

#include "attributes/CLVBrushPath.h"
#include "attributes/Color.h"

#include <QImage>

#include <memory>
#include <optional>

namespace velloran {

class BezierPath;
class CLVGraphicStyle;
class GraphicsContext;

// The longer side of a drag image, its shortest side, the smallest brush path extent it scales
// and the opacity it is drawn at.
inline constexpr double kBrushDragImageSide = 90;
inline constexpr double kBrushDragImageMinimumSide = 10;
inline constexpr double kBrushDragImageMinimumExtent = 5;
inline constexpr double kBrushDragImageOpacity = 0.55;
// The thinnest line a placed brush path is stroked with.
inline constexpr double kBrushPathMinimumLineWidth = 0.5;

// Paints a placed brush path into the context (the current one when none is given): with the
// brush path's style in FromBrush, else the host's (either falling back to the other, both
// missing to black fill); FromPath gives the host's fill and line colours the alpha of the brush
// path's own. The stroke (at least 0.5 wide, undashed) goes under the fill for a "Back" stroke
// position, over it otherwise. The path's line settings are changed.
void drawBrushPathWithStyles(GraphicsContext *context, BezierPath &placed, BrushStyle style,
                             const CLVGraphicStyle *brushPathStyle, const CLVGraphicStyle *hostStyle);

// What a placed brush path is painted in, as drawBrushPathWithStyles chooses it: the style used
// (null when neither is given: the copy is filled black) and the line and fill colours it paints,
// which under the host's style carry the brush path's own alpha. Writers that describe the
// painting rather than paint it (SVG) read it here.
struct BrushPathPaint {
    const CLVGraphicStyle *style = nullptr;
    std::optional<Color> lineColor;
    std::optional<Color> fillColor;
};
[[nodiscard]] BrushPathPaint brushPathPaint(BrushStyle style, const CLVGraphicStyle *brushPathStyle,
                                            const CLVGraphicStyle *hostStyle);
// The paint as one style, for writers that hand a style on: the style used with the colours
// painted and a line at least kBrushPathMinimumLineWidth wide, or a black fill without a line when
// no style is given.
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> brushPathPaintedStyle(const BrushPathPaint &paint);

// The set scaled to fit 90 points on its longer side (at least 10 on the other), flipped,
// centred and painted in its own styles at 0.55 opacity; a null image for no set or an empty
// one.
[[nodiscard]] QImage brushPathsDragImage(const CLVBrushPaths *paths);

} // namespace velloran
