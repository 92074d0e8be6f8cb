/*
 * Places, draws and invalidates the lines that show which page edges or centres a selection
 * snapped to. The flags and the two reference rectangles decide a position per axis, and both the
 * drawing and the strip bounds take it from the same two methods, so a line runs along the middle
 * of its strip. The rectangles have to be set before the marker is shown, because the strips are
 * computed at that moment and remembered for the later hide.
 */
#include "model/grids/CLVSnapDrawing.h"

#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kGuideWidthKnobs = 3.0;
constexpr double kNearDrawingEdge = 1.0;
constexpr double kMarkShare = 0.9;
constexpr double kUnderlayShare = 0.75;
constexpr double kLineShare = 0.15;
constexpr GraphicsColor kDrawingFallback{0.1, 0.6, 0.95, 1.0};

// An edge within 1 of the drawing's edge would have half its strip outside, so it moves in. With
// half width 6 and inward -1, edge 600 against drawing edge 600.5 gives 594; edge 500 stays 500.
double edgeOrInside(double edge, double drawingEdge, double inward, double halfWidth)
{
    return std::fabs(edge - drawingEdge) <= kNearDrawingEdge ? edge + inward * halfWidth : edge;
}

} // namespace

double CLVSnapDrawing::halfHandle() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

void CLVSnapDrawing::setDrawingReferenceRect(const Rect &page, const Rect &fullDrawing)
{
    pageRect_ = page;
    fullDrawingRect_ = fullDrawing;
}

double CLVSnapDrawing::drawingGuideLineWidth() const
{
    return kGuideWidthKnobs * halfHandle();
}

double CLVSnapDrawing::xDrawingSnap() const
{
    const std::uint32_t flags = drawingFlags();
    const double half = drawingGuideLineWidth() / 2;
    if (flags & kDrawingSnapCenterX)
        return pageRect_.center().x;
    if (flags & kDrawingSnapMaxX)
        return edgeOrInside(pageRect_.maxX(), fullDrawingRect_.maxX(), -1, half);
    if (flags & kDrawingSnapMinX)
        return edgeOrInside(pageRect_.minX(), fullDrawingRect_.minX(), 1, half);
    // 0 is also a possible coordinate, so callers test the axis flags before they use the result.
    return 0;
}

double CLVSnapDrawing::yDrawingSnap() const
{
    const std::uint32_t flags = drawingFlags();
    const double half = drawingGuideLineWidth() / 2;
    if (flags & kDrawingSnapCenterY)
        return pageRect_.center().y;
    if (flags & kDrawingSnapMaxY)
        return edgeOrInside(pageRect_.maxY(), fullDrawingRect_.maxY(), -1, half);
    if (flags & kDrawingSnapMinY)
        return edgeOrInside(pageRect_.minY(), fullDrawingRect_.minY(), 1, half);
    return 0;
}

Rect CLVSnapDrawing::snapBounds() const
{
    // The strip reaches a full guide width to each side: a half handle of 4 gives w = 12 and a
    // strip 24 wide, well over the 2.7 of the widest stroke.
    const double w = drawingGuideLineWidth();
    Rect bounds = kZeroRect;
    if (drawingFlags() & kDrawingSnapXFlags)
        bounds = Rect{{xDrawingSnap() - w, pageRect_.minY()}, {2 * w, pageRect_.height()}};
    if (drawingFlags() & kDrawingSnapYFlags) {
        const Rect strip{{pageRect_.minX(), yDrawingSnap() - w}, {pageRect_.width(), 2 * w}};
        // Without an x flag the bounds are still the zero rectangle, and a union would draw the
        // origin into the result.
        bounds = bounds == kZeroRect ? strip : rectUnion(bounds, strip);
    }
    return bounds;
}

void CLVSnapDrawing::snapSnap(bool flag)
{
    // An unchanged flag still goes to the base class, but the strips are neither recomputed nor
    // redrawn.
    if (flag == showSnap()) {
        CLVSnap::snapSnap(flag);
        return;
    }
    // Hiding has to clear the strips recorded at the show, not ones computed from flags that may
    // have changed since, so they are copied before the field is overwritten.
    const Rect left = shownStrips_;
    shownStrips_ = flag ? snapBounds() : kZeroRect;
    CLVSnap::snapSnap(flag);
    if (!view_)
        return;
    for (const Rect &strips : {left, shownStrips_}) {
        if (strips != kZeroRect)
            view_->setNeedsDisplayInRect(strips);
    }
}

void CLVSnapDrawing::drawSnap()
{
    GraphicsContext *context = GraphicsContext::current();
    const std::uint32_t flags = drawingFlags();
    if (!context || !showSnap() || !(flags & (kDrawingSnapXFlags | kDrawingSnapYFlags)))
        return;
    snapPath_.removeAllPoints();
    if (flags & kDrawingSnapXFlags) {
        snapPath_.moveTo({xDrawingSnap(), pageRect_.minY()});
        snapPath_.lineTo({xDrawingSnap(), pageRect_.maxY()});
    }
    if (flags & kDrawingSnapYFlags) {
        snapPath_.moveTo({pageRect_.minX(), yDrawingSnap()});
        snapPath_.lineTo({pageRect_.maxX(), yDrawingSnap()});
    }
    // For a half handle of 4 the mark is 3.6, the white stroke 2.7 and the coloured line on top
    // 0.54 wide.
    const double mark = kMarkShare * halfHandle();
    context->saveGraphicsState();
    // White underneath, so the line reads over any colour.
    snapPath_.setLineWidth(kUnderlayShare * mark);
    context->setStrokeColor({1, 1, 1, 1});
    context->strokePath(snapPath_);
    snapPath_.setLineWidth(kLineShare * mark);
    context->setStrokeColor(documentServicesOf(document_).theme.namedColor(u"CLV_Snap_Drawing").value_or(kDrawingFallback));
    context->strokePath(snapPath_);
    context->restoreGraphicsState();
}

} // namespace velloran
