/*
 * Supplies the colours and the geometry that the shape editor views draw with, keeping no state
 * between calls. Colours come from named colours with fixed fallbacks, from the Qt palette and
 * from the theme's accent. Fitting an outline takes two steps in order: arrowShapeFitScale works
 * on the raw bounds, and arrowShapeFitTranslation expects the bounds after that scaling.
 */
#include "ui/palettes/arrows/ArrowShapeViewDrawing.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"

#include <QPalette>

#include <algorithm>

namespace velloran {

namespace {

GraphicsColor arrowShapeViewNamedColor(const char *name, const GraphicsColor &fallback)
{
    // A name the application does not know gives the fallback, so a caller gets a colour either
    // way.
    return appNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

} // namespace

ArrowShapeViewColors arrowShapeViewColors(const QPalette &palette, const UserInterfaceTheme &theme)
{
    constexpr GraphicsColor kGrey{0.6, 0.6, 0.6, 1};
    const GraphicsColor paletteInnerFill = arrowShapeViewNamedColor("CLV_Palette_Inner_Fill", {0.9, 0.9, 0.91, 1});
    const GraphicsColor controlHandle = arrowShapeViewNamedColor("CLV_Control_Handle", {0.9, 0.45, 0.15, 1});
    // The Active group is named explicitly, so these colours do not change when the window loses
    // the focus.
    const GraphicsColor controlText = fromQColor(palette.color(QPalette::Active, QPalette::Text));
    ArrowShapeViewColors colors;
    colors.outlineFill = fromQColor(palette.color(QPalette::Active, QPalette::Mid));
    colors.outlineStroke = arrowShapeViewNamedColor("CLV_Separator_Color", kGrey);
    colors.innerFill = fromQColor(palette.color(QPalette::Active, QPalette::Base));
    colors.innerStroke = kClearGraphicsColor;
    // Fill and stroke share one colour and the inner pair is clear, so a disabled frame shows as
    // one flat area.
    colors.disabledOutlineFill = paletteInnerFill;
    colors.disabledOutlineStroke = paletteInnerFill;
    colors.disabledInnerFill = kClearGraphicsColor;
    colors.disabledInnerStroke = kClearGraphicsColor;
    colors.shapeFill = {2.0 / 3, 2.0 / 3, 2.0 / 3, 1};
    colors.shapeStroke = controlText;
    colors.vertexHandle = arrowShapeViewNamedColor("CLV_Bezier_Handle", {0.2, 0.45, 0.9, 1});
    colors.controlHandle = controlHandle;
    colors.controlLine = arrowShapeViewNamedColor("CLV_Control_Line", {0.55, 0.55, 0.6, 1});
    colors.referenceCross = controlText;
    colors.referenceHandle = controlHandle;
    colors.applyButton = theme.controlAccentColor();
    colors.disabledApplyButton = arrowShapeViewNamedColor("CLV_DIsable_Outline_Fill", {0.72, 0.72, 0.74, 1});
    colors.applyButtonLetter = kWhiteGraphicsColor;
    return colors;
}

AffineTransform arrowShapeFitScale(const Rect &bounds, const Rect &rect)
{
    // Bounds of 50 by 20 in a rectangle of 100 by 30 give the ratios 2 and 1.5, so the outline is
    // scaled by 1.5 to 75 by 30. A level line of 50 by 0 takes 1 for its height, which avoids
    // dividing by zero; the smaller ratio is then 1, so the line keeps its length.
    const double sx = bounds.width() > kArrowShapeFlatExtent ? rect.width() / bounds.width() : 1;
    const double sy = bounds.height() > kArrowShapeFlatExtent ? rect.height() / bounds.height() : 1;
    const double scale = std::min(sx, sy);
    return AffineTransform::scaling(scale, scale);
}

AffineTransform arrowShapeFitTranslation(const Rect &scaledBounds, const Rect &rect)
{
    // Scaled bounds that end at x = 80 with their middle at y = 15, in a rectangle that ends at
    // 100 with its middle at 20, move by (20, 5).
    return AffineTransform::translation(rect.maxX() - scaledBounds.maxX(), rect.midY() - scaledBounds.midY());
}

BezierPath arrowShapeViewPolygon(std::initializer_list<Point> points)
{
    BezierPath path;
    bool first = true;
    for (const Point &point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closePath();
    return path;
}

BezierPath notchedArrowShapeFrame(const Rect &rect, Size notch)
{
    // A rectangle from (0, 0) to (100, 60) with a notch of 44 by 18 has its inner corner at (44,
    // 42). The notch must be smaller than the rectangle, or the polygon's edges cross.
    const double notchX = rect.minX() + notch.width;
    const double notchY = rect.maxY() - notch.height;
    return arrowShapeViewPolygon({{rect.minX(), rect.minY()},
                                  {rect.maxX(), rect.minY()},
                                  {rect.maxX(), rect.maxY()},
                                  {notchX, rect.maxY()},
                                  {notchX, notchY},
                                  {rect.minX(), notchY}});
}

} // namespace velloran
