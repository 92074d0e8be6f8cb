/*
 * Draws selection handles into the current graphics context, either from a rectangle with the
 * state of a lock or from a ready path. The rectangle form first decides whether the handle is
 * hollow, then insets the shape to make room for its outline, and finally chooses oval or square.
 * In both forms the fill comes before the stroke, so that the outline lies on top.
 */
#include "model/graphic/LockHandleDrawing.h"

#include "attributes/CLVLock.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// The outline of an outlined or hollow handle, as a share of the handle's width.
constexpr double kLockHandleOutlineFraction = 0.1666;

// Only appends to the path; line width, cap and join are set by the caller.
void addLockHandleShape(BezierPath &path, const Rect &rect, bool square)
{
    if (square)
        path.appendRect(rect);
    else
        path.appendOval(rect);
}

} // namespace

void drawLockHandleRect(const CLVLock &lock, const Rect &rect, const GraphicsColor &color, bool layerLock,
                        const UserInterfaceStatics &statics)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const GraphicsColor outlineColor = statics.handleOutlineColor.value_or(kWhiteGraphicsColor);
    const bool locked = lock.moveLock() || lock.matchLock() || layerLock;
    const bool squareTheme = statics.handleShape == kSquareHandleShape;

    BezierPath path;
    Rect shapeRect = rect;
    double outlineWidth = 0;
    if (statics.outlineHandles || locked) {
        // A stroke is centred on its path, so insetting by half its width keeps it within the
        // rectangle: a handle 12 wide gets an outline of about 2 and an inset of about 1.
        outlineWidth = rect.width() * kLockHandleOutlineFraction;
        shapeRect = rectInset(shapeRect, outlineWidth / 2, outlineWidth / 2);
        path.setLineWidth(outlineWidth);
        path.setLineCapStyle(LineCap::Round);
        path.setLineJoinStyle(LineJoin::Round);
    }

    // The inequality acts as an exclusive or: a delete lock turns a square theme's handle into an
    // oval and a round theme's into a square.
    if (!locked) {
        // A delete-locked handle takes the other shape.
        addLockHandleShape(path, shapeRect, squareTheme != lock.deleteLock());
        context->setFillColor(color);
        context->fillPath(path);
        if (statics.outlineHandles) {
            context->setStrokeColor(outlineColor);
            context->strokePath(path);
        }
        return;
    }

    // Hollow: a ring or square outline in the handle colour.
    shapeRect = rectInset(shapeRect, outlineWidth / 2, outlineWidth / 2);
    // This second inset moves the ring further in: at width 12 the path lies about 2 inside the
    // rectangle and the stroke covers from about 1 to 3. Delete lock and layer lock are joined by
    // "or" before the comparison, so having both swaps the shape once and does not swap it back.
    addLockHandleShape(path, shapeRect, squareTheme != (lock.deleteLock() || layerLock));
    // The outline colour fills the ring's inside. Without outlined handles nothing is filled, and
    // the drawing shows through.
    if (statics.outlineHandles) {
        context->setFillColor(outlineColor);
        context->fillPath(path);
    }
    context->setStrokeColor(color);
    context->strokePath(path);
}

void drawLockHandlePath(const BezierPath &handlePath, const GraphicsColor &color, const UserInterfaceStatics &statics)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || handlePath.isEmpty())
        return;
    BezierPath path = handlePath;
    if (statics.outlineHandles) {
        // The path is not inset as a rectangle is, so half of this outline falls outside the given
        // shape.
        path.setLineWidth(path.bounds().width() * kLockHandleOutlineFraction);
        path.setLineCapStyle(LineCap::Round);
        path.setLineJoinStyle(LineJoin::Round);
    }
    context->setFillColor(color);
    context->fillPath(path);
    if (statics.outlineHandles) {
        context->setStrokeColor(statics.handleOutlineColor.value_or(kWhiteGraphicsColor));
        context->strokePath(path);
    }
}

} // namespace velloran
