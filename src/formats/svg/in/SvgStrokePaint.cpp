/*
 * Turns a path's line into a filled outline and has a gradient or pattern paint that outline. Both
 * public functions wrap their paint server in a callback and hand it to one shared routine, which
 * builds the outline, measures the geometry, runs the callback and then decides whether the
 * outline replaces the graphic or joins it in a group. Two coordinate spaces meet here: the
 * outline is in the drawing's space, while the box given to the paint server is taken back to user
 * space first.
 */
#include "formats/svg/in/SvgStrokePaint.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "platform/PathStroking.h"

namespace velloran {

namespace {

// Null for a graphic without the path role, which the caller takes as the sign to leave the
// graphic alone. The pointer does not own the path.
CLVBezier *svgStrokedPathOf(CLVGraphic *graphic)
{
    PathRole *path = roleOf<PathRole>(graphic);
    return path ? &path->pathGraphic() : nullptr;
}

// The area the line covers, in the drawing: each dash's outline when the line is dashed.
BezierPath svgStrokeOutline(CLVBezier &shape, const CLVGraphicStyle &style)
{
    const PathStrokeSettings settings{style.lineWidth(), style.lineCapStyle(), style.lineJoinStyle(), style.miterLimit()};
    BezierPath outline;
    if (shape.hasDashes()) {
        for (const std::shared_ptr<CLVGraphic> &dash : shape.dashesToStrokes()) {
            const std::optional<BezierPath> piece = dash ? dash->bezPath() : std::nullopt;
            // Dashes without a path are skipped. If none is left the outline stays empty, and the
            // caller then answers the graphic unchanged.
            if (piece && !piece->isEmpty())
                outline.appendPath(strokedOutlineOfPath(*piece, settings));
        }
    } else if (const std::optional<BezierPath> drawn = shape.bezPathForDrawing()) {
        outline = strokedOutlineOfPath(*drawn, settings);
    }
    // Dashes and joins can overlap. Where two pieces wound the same way cover a point, its winding
    // count is 2: non-zero fills it, even-odd would leave a hole.
    outline.setWindingRule(WindingRule::NonZero);
    return outline;
}

// Paints the outline (a path of the drawing) with the server, the geometry's box in its user
// space given; false when the server gives no paint.
using SvgOutlinePainter = std::function<bool(CLVBezier &outline, const Rect &userBounds, double strokeOpacity)>;

std::shared_ptr<CLVGraphic> svgStrokeWithPaint(std::shared_ptr<CLVGraphic> graphic, const SvgOutlinePainter &paintOutline,
                                               const CLVAffineTrans &userToDrawing,
                                               const std::function<void(CLVGraphic &)> &tagger)
{
    CLVBezier *shape = svgStrokedPathOf(graphic.get());
    const CLVSVGGraphicStyle *style = shape ? CLVSVGGraphicStyle::of(shape->graphicStyle().get()) : nullptr;
    // The style is null when the graphic is no path, so this one test covers both cases.
    if (!style || !style->drawsLine())
        return graphic;
    const std::optional<BezierPath> geometry = shape->bezPath();
    BezierPath outline = svgStrokeOutline(*shape, *style);
    if (!geometry || geometry->isEmpty() || outline.isEmpty())
        return graphic;
    // The box the gradient's bounding-box units refer to is the geometry's, in its own user space.
    Rect userBounds = geometry->bounds();
    // Without an inverse, the box measured in the drawing's space is used instead. The path itself
    // is transformed rather than its box, since the box of a rotated box would come out too large.
    if (const std::optional<AffineTransform> back = userToDrawing.inverted())
        userBounds = back->transformPath(*geometry).bounds();
    const double strokeOpacity = style->lineColor() ? style->lineColor()->alpha : 1;

    // The outline's style is a copy of the element's with the line's role moved to the fill: the
    // line's colour becomes the fill colour and the line is off, or the outline would be stroked
    // again. The URIs are cleared because the callback sets the resolved paint directly.
    CLVSVGGraphicStyle paint = *style;
    paint.setDrawsLine(false);
    paint.setDrawsFill(true);
    paint.setCLVWindingRule(WindingRule::NonZero);
    paint.setSVGStyleURI(std::nullopt);
    paint.setSVGStrokeURI(std::nullopt);
    paint.setSVGStrokeBelowFill(false);
    if (style->lineColor())
        paint.setFillColor(*style->lineColor());
    auto stroke = makeSvgGraphic<CLVBezier>(std::make_shared<const CLVSVGGraphicStyle>(paint), nullptr);
    stroke->setBezPath(std::move(outline));
    stroke->invalidateBounds();
    // The path must be set before this call, as the callbacks measure it. The incoming graphic's
    // style, dashes and name have not been set yet, so a null answer leaves them as they were.
    if (!paintOutline(*stroke, userBounds, strokeOpacity))
        return nullptr;
    tagger(*stroke);

    // Arrow heads are drawn with the line: a graphic carrying them keeps its line under the outline.
    const bool keepsLine = shape->arrowIsOn();
    // With no fill and no arrows there is nothing left to draw but the outline, so it takes the
    // graphic's name and stands in for it.
    if (!style->drawsFill() && !keepsLine) {
        stroke->setNameGraphic(graphic->nameGraphic());
        return stroke;
    }
    if (!keepsLine) {
        CLVSVGGraphicStyle fillOnly = *style;
        fillOnly.setDrawsLine(false);
        fillOnly.setSVGStrokeURI(std::nullopt);
        fillOnly.setSVGStrokeBelowFill(false);
        shape->setGraphicStyle(std::make_shared<const CLVSVGGraphicStyle>(fillOnly));
        // The dashes are already cut into the outline, and the shape has no line left to use them.
        shape->setDashPattern(CLVDashPattern::sharedDefaultDefault());
    }
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    // The pair stands for the element: the group takes its name.
    group->setNameGraphic(graphic->nameGraphic());
    // The name has moved to the group, so it is removed here to keep two graphics from carrying
    // it.
    graphic->setNameGraphic(std::nullopt);
    tagger(*group);
    graphic->invalidateBounds();
    graphic->didChange();
    stroke->didChange();
    if (style->svgStrokeBelowFill() && !keepsLine) {
        group->groupAddGraphic(stroke);
        group->groupAddGraphic(graphic);
    } else {
        group->groupAddGraphic(graphic);
        group->groupAddGraphic(stroke);
    }
    group->invalidateBounds();
    return group;
}

} // namespace

std::shared_ptr<CLVGraphic> svgStrokeWithGradient(std::shared_ptr<CLVGraphic> graphic, CLVSVGGradient &gradient,
                                                  const SvgDefinitions &definitions, const CLVAffineTrans &userToDrawing,
                                                  const std::function<void(CLVGraphic &)> &tagger)
{
    // Capturing by reference is enough, since the callback runs only during the call below.
    const auto paint = [&](CLVBezier &outline, const Rect &userBounds, double strokeOpacity) {
        const std::optional<BezierPath> drawn = outline.bezPath();
        std::shared_ptr<const CLVGradientFill> fill = gradient.clvGradientFillWithDefs(
            definitions, {drawn ? drawn->bounds() : outline.hiddenBounds(), userToDrawing, userBounds}, strokeOpacity);
        if (!fill)
            return false;
        outline.setGradientFill(std::move(fill));
        return true;
    };
    return svgStrokeWithPaint(std::move(graphic), paint, userToDrawing, tagger);
}

std::shared_ptr<CLVGraphic> svgStrokeWithPattern(std::shared_ptr<CLVGraphic> graphic, CLVSVGPattern &pattern,
                                                 const SvgDefinitions &definitions, const CLVAffineTrans &userToDrawing,
                                                 const std::function<void(CLVGraphic &)> &tagger)
{
    const auto paint = [&](CLVBezier &outline, const Rect &userBounds, double strokeOpacity) {
        // The extent passed here is the box of the control points, which contains the whole curve
        // and may be larger than it. The gradient callback passes bounds() instead.
        const std::optional<BezierPath> drawn = outline.bezPath();
        std::shared_ptr<const CLVPattern> fill = pattern.clvPatternFor(
            definitions, {userBounds, userToDrawing, drawn ? drawn->controlPointBounds() : outline.hiddenBounds(), strokeOpacity});
        if (!fill)
            return false;
        outline.setGraphicPattern(std::move(fill));
        return true;
    };
    return svgStrokeWithPaint(std::move(graphic), paint, userToDrawing, tagger);
}

} // namespace velloran
