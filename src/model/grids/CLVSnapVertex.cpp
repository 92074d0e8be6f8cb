/*
 * Draws the mark for a found snap and reports the area of its dot. Both methods work only while
 * showSnap() holds and there is a snap point, and both take their size from halfSize(), so the dot
 * and its rectangle grow together. The kind of snap picks the theme colour and decides whether a
 * line towards snapReference() is stroked on top.
 */
#include "model/grids/CLVSnapVertex.h"

#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

constexpr double kVertexMarkHalfSizeShare = 0.9;
constexpr double kVertexMarkLineWidth = 1.0;
constexpr double kTangentLineShare = 0.4;
constexpr GraphicsColor kTangentLineColor{1.0, 0.0, 0.0, 1.0};
constexpr std::int32_t kSnapFoundOnPath = 12;
constexpr std::int32_t kSnapFoundTangent = 13;
constexpr std::int32_t kSnapFoundNormal = 14;
constexpr std::int32_t kSnapFoundIntersection = 15;

} // namespace

// With a controller the dot follows its half handle width; without one the half handle counts as
// 4, which gives 0.9 * 4 = 3.6.
double CLVSnapVertex::halfSize() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    return kVertexMarkHalfSizeShare * (controller ? controller->graphicHalfHandleWidth() : 4);
}

Rect CLVSnapVertex::snapBounds() const
{
    if (!showSnap() || !snapPoint())
        return {};
    // At the fallback size the reach is 3.6 + 1 = 4.6, so the rectangle is 9.2 on a side.
    const double reach = halfSize() + kVertexMarkLineWidth;
    return Rect{{snapPoint()->x - reach, snapPoint()->y - reach}, {2 * reach, 2 * reach}};
}

void CLVSnapVertex::drawSnap()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !showSnap() || !snapPoint())
        return;
    const double half = halfSize();
    const Point at = *snapPoint();
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    const bool main = !controller || controller->windowIsMain();
    const std::int32_t kind = snapKind();
    // A kind outside the four known numbers gets the generic colour.
    const Index slot = kind == kSnapFoundIntersection ? kThemeSnapIntersectionColor
                       : kind >= kSnapFoundOnPath && kind <= kSnapFoundNormal ? kThemeSnapOnPathColor
                                                                             : kThemeGenericSnapColor;
    snapPath_.removeAllPoints();
    snapPath_.appendOval(Rect{{at.x - half, at.y - half}, {2 * half, 2 * half}});
    context->saveGraphicsState();
    context->setFillColor(documentServicesOf(document_).theme.color(slot, main));
    context->fillPath(snapPath_);
    // A tangent or a foot shows the line it touches across its point.
    if (kind == kSnapFoundTangent || kind == kSnapFoundNormal) {
        // The path still holds the dot; unless it is emptied, the stroke would outline the dot as
        // well.
        snapPath_.removeAllPoints();
        snapPath_.moveTo(at);
        snapPath_.lineTo(snapReference());
        snapPath_.setLineWidth(kTangentLineShare * half);
        context->setStrokeColor(kTangentLineColor);
        context->strokePath(snapPath_);
    }
    context->restoreGraphicsState();
}

} // namespace velloran
