// Doubles for the drawing and hit-test tests: real rectangles styled for pixel checks, the
// stand-in rectangle that counts its draws and plays kinds not built yet (a dimension, an
// annotation's knob), a gradient adjuster with one knob, a grid pair that draws plain lines, and
// a tool palette with an action tool.
#pragma once

#include "CanvasTestKinds.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/drawing/CanvasDecorations.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridDisplayRole.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "support/RoleAnswers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran::test {

// An unfilled style has no fill colour.
inline std::shared_ptr<const CLVGraphicStyle> paintedRectStyle(std::optional<Color> fill, const Color &line, double width)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill.has_value());
    style.setFillColor(fill);
    style.setDrawsLine(width > 0);
    style.setLineColor(line);
    style.setLineWidth(width);
    return std::make_shared<const CLVGraphicStyle>(style);
}

class CanvasPaintedRect : public CLVGraphic, public AnnotationRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<AnnotationRole>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CanvasPaintedRect",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasPaintedRect>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }

    void drawWithRect(const Rect &rect, const CLVColorModification *, int) override
    {
        ++drawCount;
        GraphicsContext *context = GraphicsContext::current();
        const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
        if (!context || !style)
            return;
        // Clipped to the repaint grown by the stroke, as huge graphics at high zoom need.
        const double reach = style->lineWidth() + 1;
        const Rect limit = rectInset(rect, -reach, -reach);
        const Rect bounds = hiddenBounds();
        if (style->drawsFill() && style->fillColor()) {
            context->setFillColor(graphicsColorFromColor(*style->fillColor()));
            context->fillRect(rectIntersection(bounds, limit));
        }
        if (style->drawsLine() && style->lineColor()) {
            // The outline cut to the limit grown by the width: edges made by the cut lie too far
            // out to reach the repaint.
            const Rect reachable = rectIntersection(bounds, rectInset(limit, -reach, -reach));
            if (reachable.isEmpty())
                return;
            BezierPath outline = BezierPath::withRect(reachable);
            outline.setLineWidth(style->lineWidth());
            context->setStrokeColor(graphicsColorFromColor(*style->lineColor()));
            context->strokePath(outline);
        }
    }
    void drawHandlesInView(GraphicViewHost *view) override
    {
        ++handleDrawCount;
        CLVGraphic::drawHandlesInView(view);
    }
    void drawMarkCenter() override { ++markCenterCount; }
    bool isDimension() const override { return dimension; }
    bool acceptsAnnotation() const override { return annotationKnob != 0; }
    bool acceptsGradientFill() const override { return true; }

    // Under the point: inside the rectangle (the stroke's width around it is not).
    bool graphicIsUnderPoint(Point point) override { return rectContainsPoint(hiddenBounds(), point); }
    bool graphicHitPoint(Point point, double distance) override
    {
        return (drawsFill() && rectContainsPoint(hiddenBounds(), point)) || outlineDistance(point) <= distance;
    }
    double nearestDistanceToPoint(Point point) override { return outlineDistance(point); }
    Index knobUnderPoint(Point point) override
    {
        return ownKnob != 0 && pointsNear(point, knobPoint, 3) ? ownKnob : 0;
    }
    bool annotationInUse() const override { return annotationKnob != 0; }
    Index annotationKnobUnderPoint(Point point) override
    {
        return pointsNear(point, knobPoint, 3) ? annotationKnob : 0;
    }

    double outlineDistance(Point point)
    {
        const Rect r = hiddenBounds();
        const double dx = std::max({r.minX() - point.x, 0.0, point.x - r.maxX()});
        const double dy = std::max({r.minY() - point.y, 0.0, point.y - r.maxY()});
        if (dx > 0 || dy > 0)
            return std::hypot(dx, dy);
        return std::min({point.x - r.minX(), r.maxX() - point.x, point.y - r.minY(), r.maxY() - point.y});
    }

    int drawCount = 0;
    int handleDrawCount = 0;
    int markCenterCount = 0;
    bool dimension = false;
    // The graphic's own knob and its annotation's knob, both at knobPoint; 0 for none.
    Index ownKnob = 0;
    Index annotationKnob = 0;
    Point knobPoint;
};

// A real rectangle filled and stroked with the style, as the rectangle tool makes it.
inline std::shared_ptr<CLVRectangle> makeStyledRectangle(const Rect &bounds, std::optional<Color> fill,
                                                         const Color &line = Color::gray(0), double width = 1)
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
    rectangle->bezCreateWithRect(bounds);
    rectangle->setGraphicStyle(paintedRectStyle(fill, line, width));
    rectangle->invalidateBounds();
    return rectangle;
}

inline std::shared_ptr<CanvasPaintedRect> makePaintedRect(const Rect &bounds, std::optional<Color> fill,
                                                          const Color &line = Color::gray(0), double width = 1)
{
    auto graphic = makeCanvasGraphic<CanvasPaintedRect>(bounds);
    graphic->setGraphicStyle(paintedRectStyle(fill, line, width));
    graphic->invalidateBounds();
    return graphic;
}

// A gradient fill that is on and shows its adjusters.
inline std::shared_ptr<const CLVGradientFill> adjustedGradientFill()
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Spot);
    fill.setOnScreenAdjust(true);
    return std::make_shared<const CLVGradientFill>(fill);
}

// A grid pair whose major grid shows plain lines at its spacing.
class CanvasTestGridPair : public DocumentGridPair, public GridDisplayRole {
public:
    GridDisplayRole *gridDisplay() override { return this; }
    bool snappingGuidesLayer() const override { return false; }
    bool guidesLayer() const override { return false; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool) override {}

    bool majorShowsGrid() const override { return shows; }
    bool minorShowsGrid() const override { return false; }
    Size majorGridSpacing() const override { return spacing; }
    bool gridAboveGraphics() const override { return above; }
    void setGridOrigin(Point point) override { origin = point; }
    void drawGridPairInRect(const Rect &rect, bool) override
    {
        if (GraphicsContext *context = GraphicsContext::current())
            drawPlainGridLines(*context, rect, origin, spacing, color, 1);
    }

    bool shows = true;
    bool above = false;
    Size spacing{36, 36};
    Point origin;
    GraphicsColor color{0, 0.6, 0, 1};
};

class CanvasTestActionPalette : public CanvasTestToolPalette, public CanvasActionToolRole {
public:
    int toolPalletTool() const override { return tool; }
    void resetToolSelectionWithTool(int chosen) override { tool = chosen; }

    int tool = kArrowActionTool;
};

} // namespace velloran::test
