/*
 * Paints the editor in layers, each over the last: background and frame, the tile's pixels, the
 * grid, then the mark on one pixel. The geometry functions decide where cells lie and whether
 * pixels are drawn as cells or as one scaled image, so the layers line up as long as they get the
 * same bounds. Changes to smoothing and interpolation are bracketed by saving and restoring the
 * graphics state, while fill colour, stroke colour and line widths are set anew before each use.
 */
#include "ui/palettes/pattern/PatternEditorDrawing.h"

#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/pattern/PatternEditorBitmap.h"
#include "ui/palettes/pattern/PatternEditorGeometry.h"

#include <QImage>

namespace velloran {

namespace {

constexpr double kPatternEditorFrameWidth = 2;

void drawPatternEditorCells(GraphicsContext &context, Size bounds, const PatternEditorBitmap &bitmap)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    const bool cmyk = bitmap.model() == PatternBitmapModel::CMYK;
    const Size cell = patternCellSize(bounds, width, height);
    BezierPath corner;
    corner.setLineWidth(0.5);
    context.saveGraphicsState();
    // Cells meet edge to edge: smoothing their edges would leave seams of background between them.
    context.setShouldAntialias(false);
    for (int down = 0; down < height; ++down) {
        for (int across = 0; across < width; ++across) {
            const std::optional<Color> color = bitmap.pixelColor(across, down);
            // A pixel without a colour is skipped, CMYK mark included, so what was painted before
            // stays visible there.
            if (!color)
                continue;
            const Rect box = patternCellRect(bounds, width, height, across, down);
            context.setFillColor(graphicsColorFromColor(*color));
            context.fillRect(box);
            if (!cmyk)
                continue;
            // A small triangle in the top right corner tells that the tile is CMYK.
            const double m = 0.2 * cell.width;
            // In a cell 20 wide, m is 4: the triangle runs from the corner 4 down and 4 to the
            // left. Both legs come from the cell's width, whatever its height.
            const double right = box.origin.x + box.size.width;
            const double top = box.origin.y;
            corner.removeAllPoints();
            corner.moveTo({right, top});
            corner.lineTo({right, top + m});
            corner.lineTo({right - m, top});
            corner.closePath();
            // The slanted edge needs smoothing; it is switched off again below, before the next
            // cell is filled.
            context.setShouldAntialias(true);
            context.setFillColor(kPatternEditorCMYKMarkColor);
            context.fillPath(corner);
            // The path is reused for the triangle's long side alone, which gets a black line; the
            // two sides on the cell's edge get none.
            corner.removeAllPoints();
            corner.moveTo({right, top + m});
            corner.lineTo({right - m, top});
            context.setStrokeColor(kBlackGraphicsColor);
            context.strokePath(corner);
            context.setShouldAntialias(false);
        }
    }
    context.restoreGraphicsState();
}

void drawPatternEditorBorders(GraphicsContext &context, Size bounds, Size imageSize)
{
    const auto across = std::int64_t(imageSize.width);
    const auto down = std::int64_t(imageSize.height);
    if (across <= 0 || down <= 0)
        return;
    const double wide = patternEditorWideLineWidth(bounds, imageSize);
    BezierPath lines;
    // Each line sits half the halo's width past its cell edge, right and up, as the grid always has.
    for (std::int64_t i = 0; i <= across; ++i) {
        const double x = wide / 2 + double(i) * bounds.width / double(across);
        lines.moveTo({x, 0});
        lines.lineTo({x, bounds.height});
    }
    for (std::int64_t j = 0; j <= down; ++j) {
        // Counted from the bottom edge: y grows downwards, so taking the offset from the height
        // moves the line up.
        const double y = bounds.height - (wide / 2 + double(j) * bounds.height / double(down));
        lines.moveTo({0, y});
        lines.lineTo({bounds.width, y});
    }
    // One path is stroked twice, the wide halo first; in the other order the halo would cover the
    // dark lines.
    lines.setLineWidth(wide);
    context.setStrokeColor(kPatternEditorBorderHaloColor);
    context.strokePath(lines);
    lines.setLineWidth(wide / 3);
    context.setStrokeColor(kPatternEditorBorderLineColor);
    context.strokePath(lines);
}

void markPatternEditorPixel(GraphicsContext &context, Size bounds, const PatternEditorPicture &picture)
{
    const int width = picture.bitmap.width();
    const int height = picture.bitmap.height();
    if (width < 1 || height < 1)
        return;
    const Size cell = patternCellSize(bounds, width, height);
    // Small cells get a thinner frame, so that the mark hides less of the pixels around it.
    const double line = cell.width < 5 || cell.height < 5 ? 1.5 : 3.5;
    const Rect box = patternCellRect(bounds, width, height, picture.marked.across, picture.marked.down);
    // The purple frame moved half its width right and up; the thin red one round it.
    const Rect inner{{box.origin.x + line / 2, box.origin.y - line / 2}, cell};
    BezierPath mark = BezierPath::withRect(inner);
    mark.setLineWidth(line);
    context.setStrokeColor(kPatternEditorFocusMarkColor);
    context.strokePath(mark);
    // Follows the outer edge of the purple stroke. With a cell 10 wide at x = 20 and a line of
    // 3.5, the purple path runs from 21.75 to 31.75 and its stroke covers 20 to 33.5, which is
    // this rectangle's span.
    BezierPath outer =
        BezierPath::withRect({{box.origin.x, box.origin.y - line}, {cell.width + line, cell.height + line}});
    outer.setLineWidth(1);
    context.setStrokeColor(kPatternEditorFocusHighlightColor);
    context.strokePath(outer);
}

} // namespace

void drawPatternEditor(GraphicsContext &context, Size bounds, const PatternEditorPicture *picture)
{
    context.setFillColor(kPatternEditorBackgroundColor);
    context.fillRect({{0, 0}, bounds});
    const double inset = kPatternEditorFrameWidth / 2;
    BezierPath frame = BezierPath::withRect({{inset, inset}, {bounds.width - 2 * inset, bounds.height - 2 * inset}});
    frame.setLineWidth(1);
    context.setStrokeColor(kPatternEditorBorderLineColor);
    context.strokePath(frame);
    if (!picture)
        return;
    const PatternEditorBitmap &bitmap = picture->bitmap;
    // Zero for a bitmap without pixels, which also keeps the grid below from being drawn.
    const Size cell = patternCellSize(bounds, bitmap.width(), bitmap.height());
    if (!bitmap.isEmpty()) {
        if (patternEditorDrawsCells(bitmap.width(), bitmap.height(), cell)) {
            drawPatternEditorCells(context, bounds, bitmap);
        } else if (!picture->image.isNull()) {
            context.saveGraphicsState();
            // Without interpolation the enlarged pixels keep hard edges instead of blending into
            // each other.
            context.setImageInterpolation(ImageInterpolation::None);
            context.drawImage(picture->image, {{0, 0}, bounds});
            context.restoreGraphicsState();
        }
    }
    // In cells of 2 points or less the grid would hide most of the tile.
    if (cell.width > 2 && cell.height > 2)
        drawPatternEditorBorders(context, bounds, picture->imageSize);
    // Drawn last so that neither pixels nor grid cover it.
    markPatternEditorPixel(context, bounds, *picture);
}

} // namespace velloran
