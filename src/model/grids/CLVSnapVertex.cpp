#include "model/grids/CLVSnapVertex.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

constexpr double kVertexMarkHalfSizeShare = 0.9;
constexpr double kVertexMarkLineWidth = 1.0;
// Without a theme or the named colour: a strong orange that no grid or handle shares.
constexpr GraphicsColor kVertexMarkFallback{1.0, 0.45, 0.0, 1.0};

} // namespace

double CLVSnapVertex::halfSize() const
{
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    return kVertexMarkHalfSizeShare * (controller ? controller->graphicHalfHandleWidth() : 4);
}

Rect CLVSnapVertex::snapBounds() const
{
    if (!showSnap() || !snapPoint())
        return {};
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
    snapPath_.removeAllPoints();
    snapPath_.appendOval(Rect{{at.x - half, at.y - half}, {2 * half, 2 * half}});
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    // The line keeps one screen pixel at every zoom.
    const double zoom = controller ? controller->zoomPercent() / 100 : 1;
    snapPath_.setLineWidth(kVertexMarkLineWidth / (zoom > 0 ? zoom : 1));
    context->saveGraphicsState();
    context->setStrokeColor(appNamedColor(u"CLV_Snap_Point").value_or(kVertexMarkFallback));
    context->strokePath(snapPath_);
    context->restoreGraphicsState();
}

} // namespace velloran
