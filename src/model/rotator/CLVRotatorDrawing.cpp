// The rotator's marks, drawn bounds, the picture of the rotating graphics and its turned drawing.
#include "model/rotator/CLVRotator.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

namespace velloran {

namespace {

// The cut mark is a circle this many half handle widths across.
constexpr double kRotatorCutMarkHalfHandles = 5;
// The picture reaches this fraction of the visible area's size beyond each of its edges.
constexpr double kRotatorCacheVisibleOutset = 0.35;
// The smallest picture, each way, in points.
constexpr double kRotatorCacheMinimumSide = 2.5;
// The turning picture is drawn at this opacity.
constexpr double kRotatorCacheOpacity = 0.5;
// The render target the rotating graphics draw their picture for.
constexpr int kRotatorCacheRenderTarget = 2;

} // namespace

Rect CLVRotator::cutMarkRect() const
{
    if (!haveCutPoint())
        return {};
    const double side = kRotatorCutMarkHalfHandles * rotatorHalfHandleWidth();
    const Point c = cutPoint();
    return {c.x - side / 2, c.y - side / 2, side, side};
}

BezierPath CLVRotator::cutMarkPath() const
{
    BezierPath mark;
    const Rect rect = cutMarkRect();
    if (!rect.isEmpty())
        mark.appendOval(rect);
    return mark;
}

void CLVRotator::loadArcMarker()
{
    if (!arcMarker_)
        return;
    const double turn = rotateDegrees();
    arcMarker_->setEndAngleArc(radiansFromDegrees(referenceDegrees_));
    arcMarker_->setStartAngleArc(radiansFromDegrees(referenceDegrees_ + turn));
    arcMarker_->setClockwiseArc(turn > 180);
    arcMarker_->bezCreate();
    arcMarker_->invalidateBounds();
}

Rect CLVRotator::generateVisibleBounds()
{
    Rect bounds = CLVKnife::generateVisibleBounds();
    if (pivotMarker_)
        bounds = unionRectWithLines(bounds, pivotMarker_->visibleBounds());
    if (arcMarker_)
        bounds = unionRectWithLines(bounds, arcMarker_->visibleBounds());
    if (!rotatingGraphics_.empty()) {
        // The outline of the starting bounds, turned as far as the arm is, stroked with the arm's style.
        BezierPath box;
        box.appendRect(rotatingGraphicsOriginalBounds_);
        box.transform(rotatorTransform());
        const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
        const double half = style ? style->lineWidth() / 2 : 0;
        bounds = unionRectWithLines(bounds, rectInset(box.controlPointBounds(), -half, -half));
    }
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

void CLVRotator::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    CLVKnife::drawWithRect(rect, colorModification, renderTarget);
    if (pivotMarker_) {
        // The pentagon turns with the arm.
        pivotMarker_->setStartAngleStellate(radiansFromDegrees(rotateDegrees()));
        pivotMarker_->bezCreate();
        pivotMarker_->invalidateBounds();
        pivotMarker_->drawWithRect(rect, colorModification, renderTarget);
    }
    if (!nowRotating_)
        return;
    loadArcMarker();
    if (arcMarker_)
        arcMarker_->drawWithRect(rect, colorModification, renderTarget);
    rotatorCacheDrawWithRect(rect);
}

Rect CLVRotator::rotatingCacheImageRect()
{
    Rect bounds;
    for (const std::shared_ptr<CLVGraphic> &graphic : rotatingGraphics_)
        bounds = rectUnion(bounds, graphic->visibleBounds());
    if (const GraphicViewHost *view = graphicView()) {
        bounds = view->centerScanRect(bounds);
        Rect visible = view->documentVisibleRect();
        visible = rectInset(visible, -visible.width() * kRotatorCacheVisibleOutset,
                            -visible.height() * kRotatorCacheVisibleOutset);
        bounds = rectIntersection(bounds, visible);
    }
    bounds.size.width = std::max(bounds.size.width, kRotatorCacheMinimumSide);
    bounds.size.height = std::max(bounds.size.height, kRotatorCacheMinimumSide);
    return bounds;
}

QImage CLVRotator::compositeRotatingCacheImage()
{
    const Rect snapshot = rotatingCacheImageRect();
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(snapshot.size);
    if (!context)
        return {};
    {
        GraphicsContextScope scope(*context);
        context->clipToRect({0, 0, snapshot.width(), snapshot.height()});
        context->translate(-snapshot.minX(), -snapshot.minY());
        for (const std::shared_ptr<CLVGraphic> &graphic : rotatingGraphics_)
            graphic->drawWithRect(snapshot, nullptr, kRotatorCacheRenderTarget);
    }
    context->finish();
    setVisibleCacheBounds(snapshot);
    return context->takeImage();
}

void CLVRotator::rotatorCacheDrawWithRect(const Rect &)
{
    GraphicsContext *context = GraphicsContext::current();
    const QImage &image = graphicCacheImage();
    if (!context || image.isNull())
        return;
    // Drawn where it was taken, then turned with the arm.
    const Rect placed = visibleCacheBounds();
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    context->saveGraphicsState();
    context->concatTransform(rotatorTransform());
    context->setBlendMode(BlendMode::Normal);
    context->setAlpha(kRotatorCacheOpacity);
    context->drawImage(image, {placed.origin, {image.width() / ratio, image.height() / ratio}});
    context->restoreGraphicsState();
}

} // namespace velloran
