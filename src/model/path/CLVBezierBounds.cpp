// The three cached bounds of a path graphic: the geometric bounds of its outline, the drawn
// bounds of everything its drawing may touch, and the selected bounds that also hold its handles.
#include "model/path/CLVBezier.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/StrokeBounds.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezierDrawing_p.h"
#include "model/path/ShadowDrawing.h"
#include "model/path/brush/BrushedStroke.h"

namespace velloran {

namespace {

// The centre mark's path is grown by this much on every side in the drawn bounds.
constexpr double kBezierMarkCenterOutset = 2.0;

} // namespace

Rect bezierStrokeBounds(const BezierPath &path, const CLVGraphicStyle &style)
{
    return strokeBoundsWithDrawsLine(path, style.drawsLine(), style.lineWidth(), unsigned(style.lineCapStyle()),
                                     unsigned(style.lineJoinStyle()), style.miterLimit());
}

Rect bezierCastShadowBounds(const CLVShadow &shadow, CLVBezier &graphic, const Rect &drawn)
{
    if (shadow.shadowMethod() == ShadowMethod::Vector)
        return shadowBoundsForPath(shadow, graphic);
    const Point shift = shadow.shadowShift();
    const double blur = std::max(0.0, shadow.shadowBlurRadius());
    return rectInset(rectOffset(drawn, shift.x, shift.y), -blur, -blur);
}

const CLVGraphicStyle &bezierStyleOrDefault(const CLVGraphic &graphic, std::shared_ptr<const CLVGraphicStyle> &holder)
{
    holder = graphic.graphicStyle();
    if (!holder)
        holder = CLVGraphicStyle::sharedDefaultDefault();
    return *holder;
}

Rect CLVBezier::generateHiddenBounds()
{
    Rect bounds;
    if (!bezPath_.isEmpty()) {
        bounds = bezPath_.bounds();
        // A brush lays its outlines beside the path: the geometric bounds hold them too.
        if (brushIsOn())
            if (const std::optional<BezierPath> drawn = bezPathForDrawing())
                bounds = unionRectWithLines(bounds, brushBoundsWithBezier(*decorations_->brush, *drawn));
    }
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVBezier::exactBounds()
{
    if (bezPath_.isEmpty())
        return {};
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(*this, holder);
    if (brushIsOn()) {
        // The brush's outlines with the widest line it paints; the path's own bounds for the
        // plain outline drawn in its place under the outline colour modification.
        const double outset = brushStrokeOutset(*decorations_->brush, &style);
        return unionRectWithLines(rectInset(hiddenBounds(), -outset, -outset), bezierStrokeBounds(bezPath_, style));
    }
    Rect bounds = bezierStrokeBounds(bezPath_, style);
    if (bezPath_.elementCount() < 2)
        return bounds;
    // The heads count with or without a window; outline mode draws none but keeps their room.
    if (const std::shared_ptr<const CLVArrow> &own = arrow(); own && own->arrowWillDraw()) {
        if (const std::optional<BezierPath> drawn = bezPathForArrows())
            if (const std::optional<Rect> heads = arrowDecorationsOf(documentServices()).arrowBoundsForPath(*own, *drawn, style, minLineWidth()))
                bounds = unionRectWithLines(bounds, *heads);
    }
    // The jumpers reach beyond the line: those of the last drawing, or, before the first, those
    // a drawing would make.
    if (decorations_->crossOver && decorations_->crossOver->crossOverHasExtendedBounds()) {
        if (const CLVMutableCrossOver *working = bezierRare().mutableCrossOver.get()) {
            if (!working->crossOverBoundsClear())
                bounds = unionRectWithLines(bounds, working->crossOverVisibleBounds());
        } else if (const std::optional<Rect> jumpers = crossOverBoundsBeforeDrawing()) {
            bounds = unionRectWithLines(bounds, *jumpers);
        }
    }
    // The annotation and the shadow need the graphic's view in a window.
    const GraphicViewHost *view = graphicView();
    if (!view || !view->isPlacedInWindow())
        return bounds;
    if (shadowIsOn())
        bounds = unionRectWithLines(bounds, bezierCastShadowBounds(*graphicShadow(), *this, bounds));
    return bounds;
}

Rect CLVBezier::generateVisibleBounds()
{
    // The drawn bounds are measured on the path itself; the geometric ones come with them, or a
    // drawing that asks them later (a gradient's centre) would make them in the middle of a
    // paint, move the drawing's generation and have the canvas's index of graphics built again.
    if (!hiddenBoundsValid())
        (void)hiddenBounds();
    Rect bounds = exactBounds();
    if (acceptsMarkCenter() && markCenter() && !markCenterPath().isEmpty())
        bounds = rectUnion(bounds, rectInset(markCenterPath().bounds(), -kBezierMarkCenterOutset, -kBezierMarkCenterOutset));
    if (ownAnnotationInUse()) {
        const Rect text = annotation_->annotationBoundsForPath(*this);
        if (!text.isEmpty())
            bounds = unionRectWithLines(bounds, text);
    }
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVBezier::generateSelectedBounds()
{
    Rect bounds = visibleBounds();
    if (!bezPath_.isEmpty()) {
        const DocumentControllerHost *controller = graphicController();
        const double room = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
        bounds = unionRectWithLines(bounds, rectInset(bezPath_.controlPointBounds(), -room, -room));
    }
    bounds = adjustBoundsRect(bounds);
    bounds = rectUnion(bounds, centerMarkBounds());
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

void CLVBezier::moveEffectesWithVector(double dx, double dy)
{
    // The laid-out text moves with the path; the cached effects of the base stay, as a pure move
    // keeps them valid.
    if (ownAnnotationInUse())
        annotation_->moveAnnotationWithVector({dx, dy});
}

bool CLVBezier::exactBoundsRequired() const
{
    return arrowIsOn() || annotationInUse() || shadowIsOn();
}

Rect CLVBezier::bezierPreciseBounds() const
{
    const std::optional<BezierPath> path = bezPath();
    return path && !path->isEmpty() ? path->bounds() : Rect();
}

bool CLVBezier::hasActiveAutomaticCrossover() const
{
    return crossOverHasActiveBounds();
}

} // namespace velloran
