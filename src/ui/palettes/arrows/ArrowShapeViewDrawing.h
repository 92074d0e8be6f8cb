// What the arrow shape editor views draw with: their colours (the theme's and the application's
// named colours, looked up at each drawing so that a theme change shows at once) and the
// polygons of their frames and handles.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextColor.h"

#include <initializer_list>

class QPalette;

namespace velloran {

class UserInterfaceTheme;

struct ArrowShapeViewColors {
    GraphicsColor outlineFill;
    GraphicsColor outlineStroke;
    GraphicsColor innerFill;
    GraphicsColor innerStroke;
    GraphicsColor disabledOutlineFill;
    GraphicsColor disabledOutlineStroke;
    GraphicsColor disabledInnerFill;
    GraphicsColor disabledInnerStroke;
    GraphicsColor shapeFill;
    GraphicsColor shapeStroke;
    GraphicsColor vertexHandle;
    GraphicsColor controlHandle;
    GraphicsColor controlLine;
    GraphicsColor referenceCross;
    GraphicsColor referenceHandle;
    // The working view's apply buttons.
    GraphicsColor applyButton;
    GraphicsColor disabledApplyButton;
    GraphicsColor applyButtonLetter;
};

[[nodiscard]] ArrowShapeViewColors arrowShapeViewColors(const QPalette &palette, const UserInterfaceTheme &theme);

// Fitting an outline into a rectangle: the uniform scale by the smaller of the two ratios (a
// bounds dimension of kArrowShapeFlatExtent or less gives 1 for its direction), then the move
// that puts the scaled bounds' right edge on the rectangle's and centres them from top to bottom.
inline constexpr double kArrowShapeFlatExtent = 0.001;
[[nodiscard]] AffineTransform arrowShapeFitScale(const Rect &bounds, const Rect &rect);
[[nodiscard]] AffineTransform arrowShapeFitTranslation(const Rect &scaledBounds, const Rect &rect);

// A closed polygon through the points.
[[nodiscard]] BezierPath arrowShapeViewPolygon(std::initializer_list<Point> points);
// The rectangle without a notch of the size at its top-left corner (y upwards).
[[nodiscard]] BezierPath notchedArrowShapeFrame(const Rect &rect, Size notch);

} // namespace velloran
