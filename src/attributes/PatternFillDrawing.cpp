// How a pattern paints a path: its tile repeated as a brush texture (through the pattern image
// cache), one tile pixel per user unit, unsmoothed, the tile pixel at the phase lying at the top left of the path's control-point
// bounds, clipped to the path. Drawn as a tiling brush so that PDF output keeps a tiling pattern
// rather than a huge image. A tile that cannot be drawn fills the path in light grey.
#include "attributes/CLVPattern.h"

#include "attributes/PathColorFill.h"
#include "attributes/PatternImageCache.h"
#include "platform/BandedImage.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace velloran {

namespace {

// A phase as large as the tile or larger (only a hand-made or damaged file holds one) counts as
// no phase at all.
double patternPhaseWithinTile(std::uint64_t phase, int side)
{
    return side > 0 && phase < static_cast<std::uint64_t>(side) ? static_cast<double>(phase) : 0.0;
}

} // namespace

Point CLVPattern::drawnPhase() const
{
    return {patternPhaseWithinTile(xPhase_, image_.image.width()), patternPhaseWithinTile(yPhase_, image_.image.height())};
}

void CLVPattern::fillPatternWithPath(GraphicsContext &context, const BezierPath &path) const
{
    if (path.isEmpty())
        return;
    const Rect bounds = path.controlPointBounds();
    // On screen and in bitmaps the brush repeats the tile already repeated to cover the bounds
    // (kept for every fill of an equal tile); a vector device is given the tile itself, so that
    // its tiling pattern stays one tile large.
    const QImage tiled = cachedPatternImage(image_.image, bounds.width(), bounds.height());
    if (tiled.isNull()) {
        context.setFillColor({kPathFillLightGray, kPathFillLightGray, kPathFillLightGray, 1});
        context.fillPath(path);
        return;
    }
    const Point phase = drawnPhase();
    const QTransform placed = QTransform::fromTranslate(bounds.minX() - phase.x, bounds.minY() - phase.y);
    const QPainterPath shape = path.toQPainterPath();
    const QImage &tile = image_.image;
    context.drawWithPainter(bounds, [&shape, &tiled, &tile, &placed](QPainter &painter) {
        const bool vector = painter.paintEngine() && !paintsRasterPixels(painter);
        QBrush brush(vector ? tile : tiled);
        brush.setTransform(placed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(shape, brush);
    });
}

} // namespace velloran
