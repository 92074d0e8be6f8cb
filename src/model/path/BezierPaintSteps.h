// The painting steps a path graphic's drawing is made of. The drawing of CLVBezier decides which
// layers are drawn and in which order (shadow, back stroke, fill, gradient, pattern, hatch, front
// stroke); the steps paint one layer each. The graphic paints through the drawing context; tests
// pass steps that record the order.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace velloran {

class ArrowDrawing;
class CLVArrow;
class CLVDashPattern;
class CLVGradientFill;
class CLVGraphicStyle;
class CLVHatch;
class CLVPattern;
class CLVShadow;
struct Color;

class BezierPaintSteps {
public:
    virtual ~BezierPaintSteps() = default;

    // A brush that is on draws the path alone, with the graphic's own style.
    virtual void drawBrush(const BezierPath &path, const CLVGraphicStyle &style) = 0;
    // Answers true when the shadow stays in force for what is drawn next (a bitmap shadow, closed
    // by closeShadow); a vector shadow draws itself and answers false.
    virtual bool openShadow(const CLVShadow &shadow, const BezierPath &path, const CLVGraphicStyle &style) = 0;
    virtual void closeShadow() = 0;
    // The white fill that casts a bitmap shadow for a gradient or a pattern.
    virtual void fillWhite(const BezierPath &path) = 0;
    virtual void fillWithColor(const BezierPath &path, const Color &color) = 0;
    virtual void drawGradient(const BezierPath &path, const CLVGradientFill &gradient) = 0;
    virtual void drawPattern(const BezierPath &path, const CLVPattern &pattern) = 0;
    virtual void drawHatch(const BezierPath &path, const CLVHatch &hatch) = 0;
    // The line in the style's colour, dashed when a dash pattern with lengths is given.
    // The stroke is its own step so that a path whose line is broken or jumped where it crosses
    // others can stroke it another way.
    virtual void strokeLine(const BezierPath &path, const CLVGraphicStyle &style, const CLVDashPattern *dash) = 0;
    // The arrow heads and along shapes, drawn after the line on the whole (unshortened) path.
    virtual void drawArrows(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &style) = 0;
    // The same heads, with the drawing the graphic kept for them from an earlier redraw; steps
    // that do not draw through the real line ends take them as drawArrows.
    virtual void drawKeptArrows(const ArrowDrawing &drawing, const CLVArrow &arrow, const BezierPath &path,
                                const CLVGraphicStyle &style)
    {
        (void)drawing;
        drawArrows(arrow, path, style);
    }

protected:
    BezierPaintSteps() = default;
    BezierPaintSteps(const BezierPaintSteps &) = default;
    BezierPaintSteps &operator=(const BezierPaintSteps &) = default;
};

} // namespace velloran
