/*
 * Works out where a graphic's shadow falls and draws it. applyShadowToGraphic sends a bitmap
 * shadow to the platform and a vector one to drawShadowToBezier, which chooses between filling and
 * stroking and between a hard edge and a converging one. The vector drawing, the bounds and the
 * separated shadow all start from the outline that shadowClipPathFromBezierPath builds, so a
 * change there moves all of them together. Drawing goes to the current graphics context, and
 * without one nothing is drawn.
 */
#include "model/path/ShadowDrawing.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "attributes/ShadowConvergence.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathSampling.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVBezierDrawing_p.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The blurred edge of a bitmap shadow's outline reaches this far beyond the blur radius.
constexpr double kBitmapShadowOutlineSlack = 1.5;
// The outside line width of a graphic whose shadow is filled.
constexpr double kFilledShadowOutsideWidth = 2;

// The fallback counts just for a graphic without a controller. Callers that take the larger of
// this and another width pass 0, so that the minimum then has no effect.
double shadowMinLineWidth(const CLVGraphic &graphic, double fallback)
{
    const DocumentControllerHost *controller = graphic.graphicController();
    return controller ? controller->minLineWidth() : fallback;
}

// Gives null for a graphic that is no CLVBezier, has no arrow or has it switched off. The pointer
// is borrowed and is good only while something else holds the arrow.
const CLVArrow *arrowThatIsOn(const CLVGraphic &graphic)
{
    const auto *path = graphicOfKind<CLVBezier>(&graphic);
    return path && path->arrow() && path->arrow()->arrowIsOn() ? path->arrow().get() : nullptr;
}

// A style that draws neither fill nor line also counts as filled, so its shadow is a solid shape.
// A gradient or pattern counts even when the style's own fill is off.
bool shadowIsFilled(const CLVGraphic &graphic, const CLVGraphicStyle &style)
{
    return style.drawsFill() || !style.drawsLine() || graphic.gradientFillIsOn() || graphic.patternIsOn();
}

// One close anywhere is enough, even if other subpaths are open. A path that merely ends at its
// starting point, with no close element, counts as open.
bool shadowOutlineIsClosed(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::ClosePath)
            return true;
    }
    return false;
}

// The graphic's style with its colours made the shadow's, through the colour modification: what
// the heads along a shadow are drawn with.
std::shared_ptr<const CLVGraphicStyle> shadowArrowStyle(const CLVGraphicStyle &style,
                                                        const CLVColorModification *colorModification,
                                                        const GraphicsColor &color)
{
    CLVMutableGraphicStyle coloured(style);
    const Color shadowColor = Color::srgb(color.red, color.green, color.blue, color.alpha);
    coloured.setLineColor(shadowColor);
    coloured.setFillColor(shadowColor);
    std::shared_ptr<const CLVGraphicStyle> result = std::make_shared<const CLVGraphicStyle>(coloured);
    // The modification comes after the shadow's colours are set, so it works on those and not on
    // the graphic's own. If it gives back nothing, the plain shadow-coloured style stands.
    if (colorModification) {
        if (auto modified = colorModification->modifyGraphicStyle(result))
            result = std::move(modified);
    }
    return result;
}

} // namespace

// The result is the bitmap setter's answer. A vector shadow is painted right here and still
// returns false, so false does not mean that nothing was drawn.
bool applyShadowToGraphic(const CLVShadow &shadow, CLVGraphic &graphic, const CLVColorModification *colorModification,
                          int renderTarget)
{
    if (!GraphicsContext::current())
        return false;
    if (shadow.shadowMethod() == ShadowMethod::Bitmap)
        return setBitmapShadowFor(shadow, graphic, renderTarget);
    if (shadow.shadowMethod() == ShadowMethod::Vector) {
        if (auto *path = graphicOfKind<CLVBezier>(&graphic))
            drawShadowToBezier(shadow, *path, colorModification);
    }
    return false;
}

// Gives nothing for a missing or empty path, which callers must check. A bitmap shadow yields a
// rectangle, a vector shadow the transformed and styled path, and any other method the graphic's
// path unchanged.
std::optional<BezierPath> shadowClipPathFromBezierPath(const CLVShadow &shadow, CLVGraphic &graphic)
{
    const std::optional<BezierPath> path = graphic.bezPath();
    if (!path || path->isEmpty())
        return std::nullopt;
    if (shadow.shadowMethod() == ShadowMethod::Bitmap) {
        const Point shift = shadow.shadowShift();
        const DocumentControllerHost *controller = graphic.graphicController();
        const double zoomPercent = controller ? controller->zoomPercent() : 0;
        // The blur radius is scaled by the zoom: a radius of 4 at 200 percent grows the box by 4 *
        // 200 * 0.01 + 1.5 = 9.5 on each side. Without a controller the zoom is 0 and just the
        // slack remains.
        const double grow = shadow.shadowBlurRadius() * zoomPercent * 0.01 + kBitmapShadowOutlineSlack;
        return BezierPath::withRect(rectInset(rectOffset(path->bounds(), shift.x, shift.y), -grow, -grow));
    }
    if (shadow.shadowMethod() != ShadowMethod::Vector)
        return path;
    const Point center = graphic.nativeCenterGraphic();
    // Sampling the whole path for its farthest point is done just when the affine matrix is
    // active; otherwise the transform is given a radius of 0.
    const double radius = shadow.shadowAffineMatrixActive() ? maxSampledDistanceToPath(*path, center) : 0;
    BezierPath outline = path->transformed(shadow.transformForVectorShadowWithGraphicCenter(center, radius, true));
    std::shared_ptr<const CLVGraphicStyle> holder;
    bezierStyleOrDefault(graphic, holder).applyStyleToBezier(outline, shadowMinLineWidth(graphic, kBezierFallbackMinLineWidth));
    return outline;
}

Point pivotPointFromBezierPath(const CLVShadow &shadow, CLVGraphic &graphic)
{
    const Point center = graphic.nativeCenterGraphic();
    const std::optional<BezierPath> path = graphic.bezPath();
    const double radius = path ? maxSampledDistanceToPath(*path, center) : 0;
    // The angle is negated, so a positive one turns towards smaller y. With 90 degrees, a fraction
    // of 0.5 and a radius of 100, the pivot lies 50 below the centre's y value. A graphic without
    // a path has radius 0, which puts the pivot on the centre itself.
    const double phi = -radiansFromDegrees(shadow.shadowPivotAngleDegrees());
    const double distance = shadow.shadowPivotRadiusFraction() * radius;
    return {center.x + std::cos(phi) * distance, center.y + std::sin(phi) * distance};
}

double outsideLineWidthForPath(const CLVShadow &shadow, const CLVGraphic &graphic)
{
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(graphic, holder);
    // Looks at the style's own fill and line alone; a gradient or pattern does not count here,
    // unlike in shadowIsFilled.
    if (style.drawsFill() || !style.drawsLine())
        return kFilledShadowOutsideWidth;
    return shadow.shadowLinewidthOverlap() * style.lineWidth();
}

Rect shadowBoundsForPath(const CLVShadow &shadow, CLVGraphic &graphic)
{
    const std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
    Rect bounds = outline && !outline->isEmpty() ? outline->bounds() : Rect{};
    const double minLineWidth = shadowMinLineWidth(graphic, 0);
    // The bounds grow by the full width on each side, not half of it: a line of 4 with an overlap
    // of 1.5 and a minimum of 1 adds 6 all round.
    const double grow = std::max(minLineWidth, outsideLineWidthForPath(shadow, graphic));
    bounds = rectInset(bounds, -grow, -grow);
    // Arrow heads can reach past the widened outline, so their bounds are joined in afterwards.
    // They are measured along the shadow's outline, not along the graphic's path.
    if (const CLVArrow *arrow = arrowThatIsOn(graphic); arrow && outline) {
        std::shared_ptr<const CLVGraphicStyle> holder;
        if (const auto heads = arrowDecorationsOf(graphic.documentServices())
                                   .arrowBoundsForPath(*arrow, *outline, bezierStyleOrDefault(graphic, holder), minLineWidth))
            bounds = unionRectWithLines(bounds, *heads);
    }
    return bounds;
}

void drawShadowToBezier(const CLVShadow &shadow, CLVBezier &graphic, const CLVColorModification *colorModification)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // The holder must stay in scope for as long as style is used, since the reference may point at
    // a style that it owns.
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(graphic, holder);
    const bool soft = shadow.edgeFraction() < kHardShadowEdgeFraction;
    if (shadowIsFilled(graphic, style)) {
        if (soft) {
            drawConvergingShadowToFilledBezier(shadow, graphic);
            return;
        }
        const std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
        if (!outline)
            return;
        context->setFillColor(shadowColorForFraction(shadow, 1));
        context->fillPath(*outline);
        return;
    }
    if (soft) {
        drawConvergingShadowToStrokeBezier(shadow, graphic, colorModification);
        return;
    }
    std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
    if (!outline)
        return;
    const double minLineWidth = shadowMinLineWidth(graphic, 0);
    // Replaces the width that came with the outline. The minimum is applied before the overlap, so
    // a line of 0.5 with a minimum of 1 and an overlap of 1.5 is stroked at 1.5.
    outline->setLineWidth(shadow.shadowLinewidthOverlap() * std::max(minLineWidth, style.lineWidth()));
    outline->setLineJoinStyle(style.lineJoinStyle());
    outline->setLineCapStyle(style.lineCapStyle());
    const GraphicsColor color = shadowColorForFraction(shadow, 1);
    context->setStrokeColor(color);
    context->strokePath(*outline);
    if (const CLVArrow *arrow = arrowThatIsOn(graphic)) {
        arrowDecorationsOf(graphic.documentServices())
            .drawArrowsForPath(*arrow, *outline, *shadowArrowStyle(style, colorModification, color), colorModification,
                               minLineWidth, 1);
    }
}

void drawConvergingShadowToFilledBezier(const CLVShadow &shadow, CLVBezier &graphic)
{
    GraphicsContext *context = GraphicsContext::current();
    const std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
    if (!context || !outline)
        return;
    const BezierPath &path = *outline;
    const Point center = pathSampledCenter(path);
    const double radius = maxSampledDistanceToPath(path, center);
    const double edge = shadow.edgeFraction();
    // With an edge fraction of 0.6 and a radius of 100 the distance is 0.4 * 100 * 0.5 = 20. The
    // step count derived from it divides both step sizes below, so it must be at least 1.
    const double distance = (1 - edge) * radius * 0.5;
    const int steps = numberOfEdgeLinesForRadiusDelta(distance, path.elementCount());
    const double shrinkStep = (1 - edge) / steps;
    const double alphaStep = 1.0 / steps;

    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(graphic, holder);
    BezierPath copy = path;
    context->saveGraphicsState();
    // A stroke lies half on each side of its path, so without the clip the outermost ones would
    // spill past the outline. The early return stands before the save, which keeps save and
    // restore paired.
    context->clipToPath(path);
    copy.setLineWidth(edgeLineWidthForDistance(shadow, distance, steps));
    copy.setLineJoinStyle(style.lineJoinStyle());
    copy.setLineCapStyle(style.lineCapStyle());
    // From the outline inward: nearly clear at the outline, nearly the full colour at the core.
    for (int k = 0; k < steps; ++k) {
        // Each step starts from the untouched path, so the fractions do not compound. With an edge
        // of 0.6 and 4 steps they run 0.95, 0.85, 0.75, 0.65, while the colour fractions run
        // 0.125, 0.375, 0.625, 0.875.
        convergeFromBezier(path, copy, center, 1 - (k + 0.5) * shrinkStep);
        context->setStrokeColor(shadowColorForFraction(shadow, (k + 0.5) * alphaStep));
        context->strokePath(copy);
    }
    // The core is filled last, at the edge fraction where the steps end and in the full colour,
    // covering the inner parts of the strokes that reach into it.
    convergeFromBezier(path, copy, center, edge);
    context->setFillColor(shadowColorForFraction(shadow, 1));
    context->fillPath(copy);
    context->restoreGraphicsState();
}

void drawConvergingShadowToStrokeBezier(const CLVShadow &shadow, CLVBezier &graphic,
                                        const CLVColorModification *colorModification)
{
    GraphicsContext *context = GraphicsContext::current();
    const std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
    if (!context || !outline)
        return;
    const BezierPath &path = *outline;
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(graphic, holder);
    const Point center = pathSampledCenter(path);
    const double edge = shadow.edgeFraction();
    const double distance = edge * 3 * style.lineWidth();
    const int steps = numberOfEdgeLinesForRadiusDelta(distance, path.elementCount());
    const double alphaStep = 1.0 / steps;
    const double shrinkStep = (1 - edge) / steps;
    // Both values start half a step in, so that each stroke stands for the middle of its step.
    // With 4 steps and an edge of 0.6, alpha starts at 0.125 and fraction at 0.95.
    double alpha = 0.5 * alphaStep;
    double fraction = 1 - 0.5 * shrinkStep;

    const double minLineWidth = shadowMinLineWidth(graphic, 0);
    const CLVArrow *arrow = arrowThatIsOn(graphic);
    BezierPath copy = path;
    context->saveGraphicsState();
    // An open outline encloses nothing (a straight line nothing at all): clipping to it would
    // hide the shadow, so only a closed one clips.
    if (shadowOutlineIsClosed(path))
        context->clipToPath(path);
    copy.setLineWidth(edgeLineWidthForDistance(shadow, distance, steps));
    copy.setLineJoinStyle(style.lineJoinStyle());
    copy.setLineCapStyle(style.lineCapStyle());
    // Captures by reference, so each call reads the current alpha and fraction; the loops must
    // change them after the call, not before. The heads are drawn along the converged copy in that
    // step's colour, and get its fraction where the hard shadow passes 1.
    const auto strokeStep = [&] {
        convergeFromBezier(path, copy, center, fraction);
        const GraphicsColor color = shadowColorForFraction(shadow, alpha);
        context->setStrokeColor(color);
        context->strokePath(copy);
        if (arrow) {
            arrowDecorationsOf(graphic.documentServices())
                .drawArrowsForPath(*arrow, copy, *shadowArrowStyle(style, colorModification, color), colorModification,
                                   minLineWidth, fraction);
        }
    };
    // Rising to the middle of the band, then falling, the falling pass going on from where the
    // rising one stopped.
    for (int k = 0; k < steps; ++k) {
        strokeStep();
        alpha += alphaStep;
        fraction -= shrinkStep;
    }
    for (int k = 0; k < steps; ++k) {
        strokeStep();
        alpha -= alphaStep;
        fraction -= shrinkStep;
    }
    context->restoreGraphicsState();
}

// Returns one new path graphic in every case; if there was no outline, no path is set on it. The
// original graphic's path and style are left as they were.
std::vector<std::shared_ptr<CLVGraphic>> separateShadowFromBezier(const CLVShadow &shadow, CLVGraphic &graphic)
{
    const std::optional<BezierPath> outline = shadowClipPathFromBezierPath(shadow, graphic);
    auto separated = std::make_shared<CLVBezier>();
    if (outline)
        separated->setBezPath(*outline);
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(graphic, holder);
    std::shared_ptr<const CLVGraphicStyle> own = separated->graphicStyle();
    // Works on a copy of the new path's own style, or of the shared default if it has none, so
    // that the shared style is not altered.
    CLVMutableGraphicStyle shadowStyle(own ? *own : *CLVGraphicStyle::sharedDefaultDefault());
    const Color color = shadow.shadowColor().value_or(CLVShadow::defaultShadowColor());
    shadowStyle.setCLVWindingRule(style.clvWindingRule());
    shadowStyle.setFillColor(color);
    // The outline is drawn as a line; in the shadow's colour, so that it looks like the shadow.
    shadowStyle.setLineColor(color);
    // For a graphic whose style draws a fill or no line this is the fixed width of 2, otherwise
    // its line width times the overlap.
    shadowStyle.setLineWidth(outsideLineWidthForPath(shadow, graphic));
    // The fill is off but its colour and winding rule are set above, so switching the fill on
    // later shows the shadow's colour.
    shadowStyle.setDrawsFill(false);
    shadowStyle.setDrawsLine(true);
    shadowStyle.setLineJoinStyle(style.lineJoinStyle());
    shadowStyle.setLineCapStyle(style.lineCapStyle());
    separated->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(shadowStyle));
    return {separated};
}

} // namespace velloran
