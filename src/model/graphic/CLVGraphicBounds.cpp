// The three cached rectangles of a graphic (geometric, drawn and selected bounds), their
// validity bits, and the rectangles and centres derived from them. A reader regenerates a
// rectangle whose bit is clear; a translation moves the caches instead of dropping them.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GraphicLayerContext.h"

namespace velloran {

namespace {

// The room around the centre mark's cross in the drawn bounds, and around selected nodes.
constexpr double kMarkCenterBoundsMargin = 2;
constexpr double kSelectedNodeHandleFactor = 1.5;

Rect rectMovedBy(const Rect &rect, double dx, double dy)
{
    return Rect({rect.origin.x + dx, rect.origin.y + dy}, rect.size);
}

} // namespace

Rect CLVGraphic::hiddenBounds()
{
    return hiddenBoundsValid() ? hiddenBounds_ : generateHiddenBounds();
}

Rect CLVGraphic::visibleBounds()
{
    return visibleBoundsValid() ? visibleBounds_ : generateVisibleBounds();
}

// Starts from the cached rectangle and widens it for what the view shows on top: handles of
// selected nodes and the knob tracking line. The widened rectangle is stored back in the cache, so
// the next caller without a view gets it too.
Rect CLVGraphic::selectedBounds()
{
    if (!selectedBoundsValid())
        generateSelectedBounds();
    if (!view_)
        return selectedBounds_;
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    for (const CLVNode &node : view_->selectedNodes()) {
        if (node.graphicTagNode() != graphicTag_)
            continue;
        // Regenerated for each matching node, so the margin is always added to the plain
        // rectangle. With a half handle of 4, two selected nodes still give 6 on each side, not
        // 12.
        const Rect regenerated = generateSelectedBounds();
        selectedBounds_ = rectInset(regenerated, -kSelectedNodeHandleFactor * halfHandle, -kSelectedNodeHandleFactor * halfHandle);
    }
    if (knobTrackingLineShown()) {
        Point start;
        Point end;
        knobTrackingStart(&start, &end);
        selectedBounds_ = rectIncludingPoint(rectIncludingPoint(selectedBounds_, start), end);
    }
    return selectedBounds_;
}

// Computes nothing: the stored rectangle is the geometry itself, and is declared valid as it
// stands.
Rect CLVGraphic::generateHiddenBounds()
{
    setHiddenBoundsValid(true);
    return hiddenBounds_;
}

Rect CLVGraphic::generateVisibleBounds()
{
    Rect bounds = hiddenBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine()) {
        const double halfWidth = style->lineWidth() / 2;
        bounds = rectInset(bounds, -halfWidth, -halfWidth);
    }
    if (acceptsMarkCenter() && markCenter() && !rare().markCenterPath.isEmpty())
        bounds = rectUnion(bounds, rectInset(rare().markCenterPath.bounds(), -kMarkCenterBoundsMargin, -kMarkCenterBoundsMargin));
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    // The area selection outline is traced from the visible rectangle, so one made from the
    // previous rectangle must not survive this.
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVGraphic::generateSelectedBounds()
{
    const double handleRoom = controller_ ? controller_->graphicHalfHandleBoundsWidth() : 0;
    const Rect bounds = adjustBoundsRect(rectUnion(visibleBounds(), rectInset(hiddenBounds(), -handleRoom, -handleRoom)));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// The outline an area selection tests is made when a selection first asks for it
// (bezPathForRubberBandSelect): most graphics whose bounds are made, a paste of thousands among
// them, are never area-selected before they change again.
void CLVGraphic::generateAllBounds()
{
    // The order matters: the visible rectangle is built from the hidden one and the selected from
    // both. Making the selected one first could take in a visible rectangle that is out of date
    // but still marked valid.
    generateHiddenBounds();
    generateVisibleBounds();
    generateSelectedBounds();
    invalidateBezPathForRubberbandSelect();
}

// The first invalid rectangle in the order hidden, visible, selected decides where work starts,
// and those derived from it are remade even if their own bits are set.
void CLVGraphic::makeBoundsValid()
{
    if (!hiddenBoundsValid()) {
        generateAllBounds();
    } else if (!visibleBoundsValid()) {
        generateVisibleBounds();
        generateSelectedBounds();
    } else if (!selectedBoundsValid()) {
        generateSelectedBounds();
    }
}

// Only the bits are cleared. The rectangles keep their last values, which generateHiddenBounds
// relies on when it marks the hidden one valid again.
void CLVGraphic::invalidateBounds()
{
    setFlag(kGraphicFlagHiddenBoundsValid | kGraphicFlagVisibleBoundsValid | kGraphicFlagSelectedBoundsValid, false);
    bezPathForDrawingValid_ = false;
    noteDrawingChanged();
}

// The undo action calls this same method, which registers itself again, so redo invalidates the
// caches as well. No old rectangle needs to be kept.
void CLVGraphic::invalidateBoundsWithUndo()
{
    invalidateBounds();
    registerUndoOnGraphic([](CLVGraphic &graphic) { graphic.invalidateBoundsWithUndo(); });
}

// Reads the cached visible rectangle directly and does not regenerate it, so that must be valid
// before the call.
void CLVGraphic::generateBezPathForRubberbandSelect()
{
    const Rect &r = visibleBounds_;
    BezierPath &path = rareToChange().bezPathForRubberbandSelect;
    path.removeAllPoints();
    path.moveTo({r.minX(), r.minY()});
    path.lineTo({r.maxX(), r.minY()});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.minX(), r.maxY()});
    path.lineTo({r.minX(), r.minY()});
}

// Shifts all cached shapes by the same vector and leaves sizes alone. The visible and selected
// rectangles are moved without looking at their bits, so a stale one stays stale and is remade
// when next read.
void CLVGraphic::moveBoundsWithVector(double dx, double dy)
{
    const AffineTransform translation = AffineTransform::translation(dx, dy);
    if (rare_ && !rare_->bezPathForRubberbandSelect.isEmpty())
        rare_->bezPathForRubberbandSelect.transform(translation);
    setHiddenBounds(rectMovedBy(hiddenBounds_, dx, dy));
    visibleBounds_ = rectMovedBy(visibleBounds_, dx, dy);
    noteDrawingChanged();
    selectedBounds_ = rectMovedBy(selectedBounds_, dx, dy);
    if (rare_ && !rare_->markCenterPath.isEmpty())
        rare_->markCenterPath.transform(translation);
}

// The vector is ignored: effects are dropped, not shifted.
void CLVGraphic::moveEffectesWithVector(double, double)
{
    clearEffects();
}

Rect CLVGraphic::exactBounds()
{
    const Rect bounds = hiddenBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!style || !style->drawsLine())
        return bounds;
    return rectInset(bounds, -style->lineWidth(), -style->lineWidth());
}

Rect CLVGraphic::interiorBounds()
{
    const Rect bounds = hiddenBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!style || !style->drawsLine())
        return bounds;
    return rectInset(bounds, style->lineWidth() / 2, style->lineWidth() / 2);
}

Rect CLVGraphic::drawingBounds()
{
    return selected() ? selectedBounds() : visibleBounds();
}

Rect CLVGraphic::selectionBounds()
{
    const double hitDistance = controller_ ? controller_->graphicHitDistance() : 0;
    return rectInset(drawingBounds(), -hitDistance, -hitDistance);
}

Rect CLVGraphic::docBounds()
{
    if (!layer_)
        return {};
    const Rect r = hiddenBounds();
    return {layerContext()->docLengthFromNativeLength(layerContext()->xNativePositionFromXScreenPosition(r.minX())),
            layerContext()->docLengthFromNativeLength(layerContext()->yNativePositionFromYScreenPosition(r.minY())),
            layerContext()->docLengthFromNativeLength(r.width()), layerContext()->docLengthFromNativeLength(r.height())};
}

// Converts both corners and subtracts, where docBounds converts the size as a length. If the
// layer's y axis runs the other way, so that 10 maps to 90 and 30 to 70, the height here is -20.
Rect CLVGraphic::docBoundsSigned()
{
    if (!layer_)
        return {};
    const Rect r = hiddenBounds();
    const auto docX = [this](double x) { return layerContext()->docLengthFromNativeLength(layerContext()->xNativePositionFromXScreenPosition(x)); };
    const auto docY = [this](double y) { return layerContext()->docLengthFromNativeLength(layerContext()->yNativePositionFromYScreenPosition(y)); };
    const Point origin{docX(r.minX()), docY(r.minY())};
    const Point corner{docX(r.maxX()), docY(r.maxY())};
    return {origin, {corner.x - origin.x, corner.y - origin.y}};
}

Point CLVGraphic::docCenterGraphic()
{
    if (!layer_)
        return {};
    const Point center = nativeCenterGraphic();
    return {layerContext()->xNativePositionFromXScreenPosition(center.x), layerContext()->yNativePositionFromYScreenPosition(center.y)};
}

// Widens a running range in place, so one pair of points can be passed over many graphics. Both
// points are compared before being written and need starting values. The cached rectangle is used
// without checking its validity.
void CLVGraphic::limitsMax(Point *max, Point *min)
{
    if (!max || !min)
        return;
    const Rect &r = hiddenBounds_;
    if (r.minX() < min->x)
        min->x = r.minX();
    if (r.maxX() > max->x)
        max->x = r.maxX();
    if (r.minY() < min->y)
        min->y = r.minY();
    if (r.maxY() > max->y)
        max->y = r.maxY();
}

// Gives the diagonal through the tracked corner, extended by the full size beyond both ends. For a
// 10 by 20 rectangle at the origin, the top left and bottom right knobs give (-10, -20) to (20,
// 40), the other two (-10, 40) to (20, -20). For other knobs both points are the minimum corner,
// which adds nothing to the selected bounds. Either pointer may be null.
void CLVGraphic::knobTrackingStart(Point *start, Point *end)
{
    const Rect r = hiddenBounds();
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    Point s{x, y};
    Point e{x, y};
    switch (rare().noteTrackingKnob) {
    case kTopLeftKnob:
    case kBottomRightKnob:
        s = {x - w, y - h};
        e = {x + 2 * w, y + 2 * h};
        break;
    case kTopRightKnob:
    case kBottomLeftKnob:
        s = {x - w, y + 2 * h};
        e = {x + 2 * w, y - h};
        break;
    default:
        break;
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

} // namespace velloran
