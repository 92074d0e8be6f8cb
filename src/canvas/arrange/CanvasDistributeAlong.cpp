// Distributing the selection along the path of its first selected graphic. Every move goes
// through the canvas's undoable move, which leaves a move-locked graphic where it is; that
// graphic still uses up its place, and in orientation mode it is still turned about it.
#include "canvas/arrange/CanvasAlign.h"

#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/commands/CanvasCommandSettings.h"
#include "canvas/commands/DistributeAlongPath.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"

#include <cmath>

namespace velloran {

void distributeAlongWithDistributeReference(CanvasContext &canvas, int referenceCode)
{
    const CanvasCommandSettings *settings = canvas.commandServices().commandSettings();
    using GraphicList = CanvasContext::GraphicList;
    const auto selection = canvas.selectedGraphics();
    const GraphicList graphics(selection.begin(), selection.end());
    CLVDocument *document = canvas.document();
    if (graphics.size() < 3 || !document)
        return;
    const int order = settings ? settings->distributeAlongOrder() : int(kDistributeAlongNearest);
    const int orient = settings ? settings->distributeAlongOrient() : int(kDistributeAlongNoOrient);
    const std::size_t count = graphics.size() - 1;
    const std::optional<DistributeAlongPlaces> places
        = distributeAlongPlaces(graphics.front()->bezPathForDistribute(), count);
    // A path without segments would put every graphic on the origin: refused like no path.
    if (!places)
        return;

    std::vector<Point> sources;
    sources.reserve(count);
    for (std::size_t i = 1; i < graphics.size(); ++i)
        sources.push_back(graphicReference(canvas, graphics[i].get(), referenceCode));

    const std::optional<double> added = distributeAlongAddedDirection(orient);
    GraphicList turned;
    for (std::size_t k = 0; k < count; ++k) {
        const Point place = places->points[k];
        Point from = sources[0];
        const std::size_t index = nextToDistribute(order, place, sources, &from);
        const std::shared_ptr<CLVGraphic> &graphic = graphics[index + 1];
        moveGraphic(canvas, graphic, from, place);
        if (!added)
            continue;
        const double current = graphic->orientationGraphic();
        const double target = normalizeAngle(places->directions[k] + *added);
        if (std::fabs(current - target) <= kOrientRadianLimit)
            continue;
        if (const std::optional<GraphicList> result = orientGraphic(canvas, graphic, angleDifference(target, current), place))
            turned.insert(turned.end(), result->begin(), result->end());
    }
    if (!turned.empty())
        canvas.selectGraphics(turned);
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Distribute Along")));
}

} // namespace velloran
