// How a connector shows its ends and what it offers to snapping: an end's handle in the theme's
// attached or loose colour, a handle that lies on a selected graphic's handle drawn larger or
// smaller than it by painting order, and no snapping to its own ends.
#include "model/connectors/CLVConnector.h"

#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// An end counts as lying on a handle point this close to it.
constexpr double kConnectorEndOnHandle = 0.005;
// How much of its width a handle over a target's handle grows (connector in front) or shrinks.
constexpr double kConnectorEndHandleStep = 0.2;

} // namespace

GraphicsColor CLVConnector::lockedOnHandleColor() const
{
    return documentServices().theme.color(kThemeConnectorLockedOnColor, windowIsMain());
}

GraphicsColor CLVConnector::notLockedOnHandleColor() const
{
    return documentServices().theme.color(kThemeConnectorNotLockedOnColor, windowIsMain());
}

GraphicsColor CLVConnector::graphicHandleColorForIndex(Index index) const
{
    const Index n = path().elementCount();
    if (n == 0 || (index != 0 && index != n - 1))
        return graphicHandleColor();
    return connectionTarget_.isAttachedAtSpot(index == 0 ? 0 : 1) ? lockedOnHandleColor() : notLockedOnHandleColor();
}

Rect CLVConnector::handleRectForPoint(Point point, const Rect &usual) const
{
    const GraphicViewHost *view = graphicView();
    const CLVDocument *document = graphicDocument();
    if (!view || !document || path().elementCount() == 0)
        return usual;
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> target = connectionTarget_.targetGraphicOForSpot(spot);
        const Point end = endPointAtSpot(spot);
        if (!target || !connectionTarget_.isAttachedAtSpot(spot) || std::abs(end.x - point.x) > kConnectorEndOnHandle
            || std::abs(end.y - point.y) > kConnectorEndOnHandle)
            continue;
        const auto selected = view->selectedGraphics();
        if (std::find(selected.begin(), selected.end(), target) == selected.end())
            return usual;
        // Painting order: layer by layer, then within the layer.
        const Index ownLayer = documentContextOf(document)->indexForLayer(graphicLayer()),
                    targetLayer = documentContextOf(document)->indexForLayer(target->graphicLayer());
        const bool behind = ownLayer != targetLayer ? ownLayer < targetLayer : graphicLayerIndex() < target->graphicLayerIndex();
        const double step = kConnectorEndHandleStep * usual.size.width * (behind ? 1 : -1);
        return Rect{{usual.origin.x - step, usual.origin.y - step}, {usual.size.width + 2 * step, usual.size.height + 2 * step}};
    }
    return usual;
}

// The vertices between the ends; a connector offers no segment midpoints, which would pull the
// pointer to the middle of every line joining two graphics.
Index CLVConnector::nSnappingPoints() const
{
    return std::max<Index>(0, CLVBezier::nSnappingPoints() - 2);
}

Point CLVConnector::snappingPointAtIndex(Index index) const
{
    if (index < 0 || index >= nSnappingPoints())
        return {};
    return CLVBezier::snappingPointAtIndex(index + 1);
}

} // namespace velloran
