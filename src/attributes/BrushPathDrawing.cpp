/*
 * Chooses one style and two colours for a placed brush path, then either paints with them or packs
 * them into a style of their own. brushPathPaint makes the choice, drawBrushPathWithStyles paints
 * what it returns, and brushPathPaintedStyle turns the same result into a style, so the rules for
 * fallback and alpha live in one place. The drag image sends each drawable path of a set through
 * that same painting into an image context and fades the finished picture afterwards.
 */
#include "attributes/BrushPathDrawing.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/PathColorFill.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

std::optional<Color> brushColorWithAlphaOf(const std::optional<Color> &color, const std::optional<Color> &alphaSource)
{
    // With no alpha source the colour keeps its own alpha. A host red at alpha 1 over a brush path
    // fill at 0.4 comes out as red at 0.4.
    if (!color || !alphaSource)
        return color;
    return color->withAlpha(alphaSource->alpha);
}

void strokeBrushPath(GraphicsContext &context, BezierPath &placed, const CLVGraphicStyle &style, const std::optional<Color> &lineColor)
{
    style.applyStyleToBezier(placed, kBrushPathMinimumLineWidth);
    // Must follow the style, so that a dash set there does not reach the stroke.
    placed.setLineDash({}, 0);
    // Without a colour the path is stroked in whatever colour the context already holds.
    if (lineColor)
        context.setStrokeColor(graphicsColorFromColor(*lineColor));
    context.strokePath(placed);
}

void fillBrushPath(GraphicsContext &context, BezierPath &placed, const CLVGraphicStyle &style, const std::optional<Color> &fillColor)
{
    placed.setWindingRule(style.clvWindingRule());
    if (fillColor)
        fillPathWithColor(&context, placed, *fillColor);
    else
        context.fillPath(placed);
}

} // namespace

BrushPathPaint brushPathPaint(BrushStyle style, const CLVGraphicStyle *brushPathStyle, const CLVGraphicStyle *hostStyle)
{
    // The paint borrows the style pointer, so the chosen style has to outlive it.
    BrushPathPaint paint;
    paint.style = style == BrushStyle::FromBrush ? brushPathStyle : hostStyle;
    if (!paint.style)
        paint.style = style == BrushStyle::FromBrush ? hostStyle : brushPathStyle;
    // A null style is the signal for a black fill; the colours stay empty and callers test the
    // style first.
    if (!paint.style)
        return paint;
    paint.lineColor = paint.style->lineColor();
    paint.fillColor = paint.style->fillColor();
    // In the host's style the brush path keeps its own transparency.
    if (style != BrushStyle::FromBrush && brushPathStyle && paint.style != brushPathStyle) {
        // Reached only when the host's style was really chosen: if the host had none and the brush
        // path's style stepped in, its colours already carry their own alpha.
        paint.lineColor = brushColorWithAlphaOf(paint.lineColor, brushPathStyle->lineColor());
        paint.fillColor = brushColorWithAlphaOf(paint.fillColor, brushPathStyle->fillColor());
    }
    return paint;
}

std::shared_ptr<const CLVGraphicStyle> brushPathPaintedStyle(const BrushPathPaint &paint)
{
    // Mirrors the black fill that drawBrushPathWithStyles paints when no style is given; the two
    // have to change together.
    if (!paint.style) {
        CLVMutableGraphicStyle black;
        black.setDrawsLine(false);
        black.setDrawsFill(true);
        black.setFillColor(Color::gray(0, 1));
        return std::make_shared<const CLVGraphicStyle>(black);
    }
    CLVMutableGraphicStyle written(*paint.style);
    written.setLineColor(paint.lineColor);
    written.setFillColor(paint.fillColor);
    written.setLineWidth(std::max(paint.style->lineWidth(), kBrushPathMinimumLineWidth));
    return std::make_shared<const CLVGraphicStyle>(written);
}

void drawBrushPathWithStyles(GraphicsContext *context, BezierPath &placed, BrushStyle style, const CLVGraphicStyle *brushPathStyle,
                             const CLVGraphicStyle *hostStyle)
{
    GraphicsContext *target = context ? context : GraphicsContext::current();
    if (!target)
        return;
    const BrushPathPaint paint = brushPathPaint(style, brushPathStyle, hostStyle);
    if (!paint.style) {
        placed.setWindingRule(WindingRule::NonZero);
        fillPathWithColor(target, placed, Color::gray(0, 1));
        return;
    }
    const CLVGraphicStyle &used = *paint.style;
    // The stroke is painted in one of two places around the fill, and this flag picks which, so it
    // is painted at most once.
    const bool strokeFirst = used.strokePosition() == StrokePosition::Back;
    if (strokeFirst && used.drawsLine())
        strokeBrushPath(*target, placed, used, paint.lineColor);
    if (used.drawsFill())
        fillBrushPath(*target, placed, used, paint.fillColor);
    if (!strokeFirst && used.drawsLine())
        strokeBrushPath(*target, placed, used, paint.lineColor);
}

QImage brushPathsDragImage(const CLVBrushPaths *paths)
{
    if (!paths || paths->nBrushPaths() == 0)
        return {};
    const Rect bounds = paths->boundsBrushPaths();
    const double width = std::max(bounds.size.width, kBrushDragImageMinimumExtent);
    const double height = std::max(bounds.size.height, kBrushDragImageMinimumExtent);
    Size imageSize;
    // A set 200 by 50 gives an image 90 by 22.5 and a scale of 0.45. A set 200 by 10 would be 4.5
    // high, so the side is raised to 10, and the smaller of the two scales, 0.45 against 1, keeps
    // the width inside.
    if (width >= height)
        imageSize = {kBrushDragImageSide, std::max(kBrushDragImageMinimumSide, kBrushDragImageSide * height / width)};
    else
        imageSize = {std::max(kBrushDragImageMinimumSide, kBrushDragImageSide * width / height), kBrushDragImageSide};
    const double scale = std::min(imageSize.width / width, imageSize.height / height);
    // Taken from the real bounds, not the raised extents, so that a very thin set still lands in
    // the middle: the placement maps this point to half the image's width and height.
    const Point centre{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2};
    // Scaled about the set's centre, flipped, onto the image's centre.
    const AffineTransform placement{scale, 0, 0, -scale, imageSize.width / 2 - scale * centre.x, imageSize.height / 2 + scale * centre.y};

    std::unique_ptr<GraphicsContext> drawing = GraphicsContext::makeImageContext(imageSize);
    if (!drawing)
        return {};
    for (const CLVBrushPathPtr &brushPath : paths->brushPaths()) {
        // A path of one element has no segment to paint.
        if (!brushPath->pathBrushPath() || brushPath->pathBrushPath()->elementCount() <= 1)
            continue;
        BezierPath placed = brushPath->pathBrushPath()->transformed(placement);
        drawBrushPathWithStyles(drawing.get(), placed, BrushStyle::FromBrush, brushPath->gStyleBrushPath().get(),
                                CLVGraphicStyle::sharedDefaultDefault().get());
    }
    drawing->finish();
    const QImage painted = drawing->takeImage();
    if (painted.isNull())
        return {};
    // Fading the finished picture as a whole keeps overlapping brush paths from showing through
    // one another, as they would if each were painted at the lower opacity.
    QImage faded(painted.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    // Set before the painter opens, so that drawing at the origin covers the same logical size on
    // high-resolution images.
    faded.setDevicePixelRatio(painted.devicePixelRatio());
    QPainter painter(&faded);
    painter.setOpacity(kBrushDragImageOpacity);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(0, 0), painted);
    // The painter has to release the image before it is returned.
    painter.end();
    return faded;
}

} // namespace velloran
