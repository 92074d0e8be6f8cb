/*
 * Draws the plain parts behind and around a drawing: a solid or checkered ground, grid lines, and
 * the margin band with its border. Page breaks and the separator are only built as paths and
 * handed back unpainted. Nothing is kept between calls, so a result depends on the arguments and,
 * for the painting functions, on the context. Patterns are anchored to an origin rather than to
 * the area being painted, so areas painted separately line up. Spacings and origins of the grid
 * and the checkerboard are checked before use, and unusable ones yield no result or no drawing.
 */
#include "canvas/drawing/CanvasDecorations.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace velloran {

namespace {

// Spacings are divisors here, so zero, negative, infinite and NaN lengths are all refused.
bool isPositiveLength(double length)
{
    return std::isfinite(length) && length > 0;
}

// The first line at or before `from` of the lines through `origin` at the spacing, and how many
// lines reach `to`; none when there would be more than a screen can show.
std::optional<std::pair<double, double>> gridLineRun(double origin, double spacing, double from, double to)
{
    // With origin 3, spacing 4 and a range of 0 to 10, first is -1 and count is 3: lines at -1, 3
    // and 7. The count stays a double so that a huge one can be compared with the limit without
    // overflowing an integer.
    const double first = origin + std::floor((from - origin) / spacing) * spacing;
    const double count = std::floor((to - first) / spacing) + 1;
    if (!std::isfinite(first) || !std::isfinite(count) || count > kMostGridLinesPerAxis)
        return std::nullopt;
    return std::pair{first, count};
}

} // namespace

std::optional<Point> gridOriginForSpacing(Point scaleOrigin, Point boundsOrigin, Size spacing)
{
    if (!isPositiveLength(spacing.width) || !isPositiveLength(spacing.height) || !isFinitePoint(scaleOrigin)
        || !isFinitePoint(boundsOrigin))
        return std::nullopt;
    // The added 1 puts the result strictly before the bounds' origin, by at most one spacing. With
    // spacing 10 and bounds at 0, a scale origin of 25 gives k = 3 and -5, and one of 20 gives k =
    // 3 and -10.
    const double kx = std::floor((scaleOrigin.x - boundsOrigin.x) / spacing.width) + 1;
    const double ky = std::floor((scaleOrigin.y - boundsOrigin.y) / spacing.height) + 1;
    const Point origin{scaleOrigin.x - kx * spacing.width, scaleOrigin.y - ky * spacing.height};
    // Finite input can still overflow in the division or the product, so the result is checked
    // too.
    return isFinitePoint(origin) ? std::optional(origin) : std::nullopt;
}

Rect wholePointRect(const Rect &rect)
{
    // An edge already on a whole point still grows by one at the far side: 0.5 to 5 becomes 0 to
    // 6.
    const double x = std::floor(rect.minX());
    const double y = std::floor(rect.minY());
    return {x, y, std::floor(rect.maxX() + 1) - x, std::floor(rect.maxY() + 1) - y};
}

void fillSolidBackground(GraphicsContext &context, const Rect &rect, const GraphicsColor &color)
{
    const Rect area = wholePointRect(rect);
    // A translucent colour is laid over white, so that earlier content of the area does not show
    // through.
    if (color.alpha < 1) {
        context.setFillColor(kWhiteGraphicsColor);
        context.fillRect(area);
    }
    context.setFillColor(color);
    context.fillRect(area);
}

void fillCheckerboard(GraphicsContext &context, const Rect &area, Point pageOrigin, double side,
                      const GraphicsColor &a, const GraphicsColor &b)
{
    if (area.isEmpty() || !isPositiveLength(side) || !isFinitePoint(pageOrigin))
        return;
    // Two by two texels, A on the diagonal; the brush's transform makes each texel one square
    // whose corner sits on the page origin, so a square's colour never depends on the area.
    QImage tile(2, 2, QImage::Format_ARGB32_Premultiplied);
    tile.setPixelColor(0, 0, toQColor(a));
    tile.setPixelColor(1, 1, toQColor(a));
    tile.setPixelColor(1, 0, toQColor(b));
    tile.setPixelColor(0, 1, toQColor(b));
    // The page origin moved by whole tiles towards the area keeps the brush offset small, which
    // the painter's fixed-point coordinates need at high zoom.
    const double tileSide = 2 * side;
    // A step is two squares, since a shift by one would swap the colours. With side 8, page origin
    // 0 and an area starting at 1000, the brush starts at 62 * 16 = 992.
    const Point near{pageOrigin.x + std::floor((area.minX() - pageOrigin.x) / tileSide) * tileSide,
                     pageOrigin.y + std::floor((area.minY() - pageOrigin.y) / tileSide) * tileSide};
    if (!isFinitePoint(near))
        return;
    context.drawWithPainter(area, [&](QPainter &painter) {
        QBrush brush(tile);
        brush.setTransform(QTransform::fromTranslate(near.x, near.y).scale(side, side));
        // Smoothing would blend the four enlarged texels into a gradient instead of hard-edged
        // squares.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(area.minX(), area.minY(), area.width(), area.height()), brush);
    });
}

void drawPlainGridLines(GraphicsContext &context, const Rect &rect, Point origin, Size spacing,
                        const GraphicsColor &color, double lineWidth)
{
    if (rect.isEmpty() || !isPositiveLength(spacing.width) || !isPositiveLength(spacing.height) || !isFinitePoint(origin))
        return;
    const auto columns = gridLineRun(origin.x, spacing.width, rect.minX(), rect.maxX());
    const auto rows = gridLineRun(origin.y, spacing.height, rect.minY(), rect.maxY());
    // If either axis has too many lines, neither is drawn.
    if (!columns || !rows)
        return;
    BezierPath path;
    for (double i = 0; i < columns->second; ++i) {
        // Each position is multiplied out from the first line, so rounding errors do not add up
        // across the grid.
        const double x = columns->first + i * spacing.width;
        path.moveTo({x, rect.minY()});
        path.lineTo({x, rect.maxY()});
    }
    for (double j = 0; j < rows->second; ++j) {
        const double y = rows->first + j * spacing.height;
        path.moveTo({rect.minX(), y});
        path.lineTo({rect.maxX(), y});
    }
    path.setLineWidth(lineWidth);
    context.setStrokeColor(color);
    context.strokePath(path);
}

void drawCanvasMargin(GraphicsContext &context, const Rect &bounds, double margin, const Rect &dirty,
                      const GraphicsColor &canvasColor, const GraphicsColor &borderColor, double borderWidth)
{
    const Rect pageArea = rectInset(bounds, margin, margin);
    // Cut both rectangles to the dirty area grown by the border: the even-odd band between them
    // draws the same there, with coordinates the painter can hold.
    const double reach = std::isfinite(borderWidth) ? std::fabs(borderWidth) + 1 : 1;
    const Rect limit = rectIntersection(bounds, rectInset(dirty, -reach, -reach));
    if (limit.isEmpty())
        return;
    BezierPath band = BezierPath::withRect(limit);
    // With bounds 0 to 100, margin 10, border 1 and a dirty area of 0 to 20, limit runs to 22 and
    // innerPart from 10 to 22, so the band covers 0 to 10. When limit lies wholly within the page
    // the two rectangles cancel out and nothing is filled.
    const Rect innerPart = rectIntersection(pageArea, limit);
    if (!innerPart.isEmpty())
        band.appendRect(innerPart);
    band.setWindingRule(WindingRule::EvenOdd);
    context.setFillColor(canvasColor);
    context.fillPath(band);

    // The border's centre line lies half its width outside the page, so the stroke touches the
    // page edge without covering it: margin 10 and width 1 give 9.5, painted from 9 to 10.
    const double k = margin - borderWidth / 2;
    const Rect border{bounds.minX() + k, bounds.minY() + k, bounds.width() - 2 * k, bounds.height() - 2 * k};
    BezierPath line;
    // Only the sides that reach the dirty area, each cut to it.
    const Rect reachable = rectInset(limit, -reach, -reach);
    // Expects from to be the end with the smaller coordinate, as the max and min below trim the
    // two ends on that basis. A side has no thickness of its own, so it is widened before the
    // overlap test.
    const auto addSide = [&](Point from, Point to) {
        const Rect side = rectInset(rectFromPoints(from, to), -borderWidth, -borderWidth);
        const Rect cut = rectIntersection(side, reachable);
        if (cut.isEmpty())
            return;
        if (from.y == to.y) {
            line.moveTo({std::max(from.x, cut.minX()), from.y});
            line.lineTo({std::min(to.x, cut.maxX()), to.y});
        } else {
            line.moveTo({from.x, std::max(from.y, cut.minY())});
            line.lineTo({to.x, std::min(to.y, cut.maxY())});
        }
    };
    addSide({border.minX(), border.minY()}, {border.maxX(), border.minY()});
    addSide({border.minX(), border.maxY()}, {border.maxX(), border.maxY()});
    addSide({border.minX(), border.minY()}, {border.minX(), border.maxY()});
    addSide({border.maxX(), border.minY()}, {border.maxX(), border.maxY()});
    if (line.isEmpty())
        return;
    line.setLineWidth(borderWidth);
    // The sides are separate subpaths with no joins between them; square caps fill the corners
    // where they meet.
    line.setLineCapStyle(LineCap::Square);
    context.setStrokeColor(borderColor);
    context.strokePath(line);
}

BezierPath pageBreakPath(const Rect &bounds, double margin, Size pageSize, std::int64_t pagesAcross, std::int64_t pagesDown,
                         const Rect &limit)
{
    BezierPath path;
    if (pagesAcross < 2 && pagesDown < 2)
        return path;
    const double top = std::max(bounds.minY() + margin, limit.minY());
    const double bottom = std::min(bounds.maxY() - margin, limit.maxY());
    const double left = std::max(bounds.minX() + margin, limit.minX());
    const double right = std::min(bounds.maxX() - margin, limit.maxX());
    // Breaks fall only between pages: three pages 500 wide with a margin of 20 give lines at 520
    // and 1020 from the left bound. The top and bottom test skips the loop when limit misses the
    // pages' height.
    for (std::int64_t k = 1; k < pagesAcross && top < bottom; ++k) {
        const double x = bounds.minX() + margin + double(k) * pageSize.width;
        if (x < limit.minX() || x > limit.maxX())
            continue;
        path.moveTo({x, top});
        path.lineTo({x, bottom});
    }
    for (std::int64_t k = 1; k < pagesDown && left < right; ++k) {
        const double y = bounds.minY() + margin + double(k) * pageSize.height;
        if (y < limit.minY() || y > limit.maxY())
            continue;
        path.moveTo({left, y});
        path.lineTo({right, y});
    }
    return path;
}

// Runs down the right edge and back along the bottom, half a width inside, so the stroke's outer
// side meets the bounds: width 2 and a right edge at 100 put the line at 99. One continuous path
// lets the miter join square off the shared corner.
BezierPath canvasSeparatorPath(const Rect &bounds, double width)
{
    BezierPath path;
    path.moveTo({bounds.maxX() - width / 2, bounds.minY()});
    path.lineTo({bounds.maxX() - width / 2, bounds.maxY() - width / 2});
    path.lineTo({bounds.minX(), bounds.maxY() - width / 2});
    path.setLineWidth(width);
    path.setLineCapStyle(LineCap::Square);
    path.setLineJoinStyle(LineJoin::Miter);
    return path;
}

} // namespace velloran
