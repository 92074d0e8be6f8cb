/*
 * Authorization, the force flag and the path are settled first; everything that touches the
 * document then runs inside apiRunOnMainThread. There the layer is looked up, its lock and those
 * of its graphics are judged, and only then is the undo step opened and the graphics removed. The
 * removal works on a list taken beforehand, and the same list gives the count in the answer.
 */
#include "api/ApiLayerClearRoute.h"

#include "api/ApiGraphicPath.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

namespace velloran {

ApiResponse apiClearLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path =
        apiLayerPathFromRequest(request, context, QStringLiteral("Missing drawing or layer UUID in path"), &failure);
    if (!path)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<ApiLayerHit> hit = apiResolveLayerPath(context, *path, outcome);
        if (!hit)
            return;
        CLVDocument *document = hit->document;
        CLVLayer *layer = hit->layer;
        if (apiRefuseLockedLayer(*layer, force, ApiLayerLockAnswer::Error, context, outcome))
            return;
        // This is a copy of the list, so the removal loop below does not walk a container that is
        // shrinking under it.
        const CLVGraphic::GraphicList graphics = layer->graphics();
        if (!force) {
            for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
                const QString reason = apiLockBlockerForGraphic(graphic.get(), true, false, false);
                if (!reason.isEmpty()) {
                    outcome.response =
                        apiLockedResponse(nullptr, QStringLiteral("A graphic on this layer is locked (%1)").arg(reason), context.wireLog);
                    return;
                }
            }
        }
        PlistDictionary answer;
        answer.insert(QStringLiteral("deleted"), PlistValue::integer(std::int64_t(graphics.size())));
        // An empty layer answers "deleted" 0 and returns before the undo group, so it leaves no
        // step behind and the selection is untouched.
        if (graphics.empty()) {
            outcome.result = PlistValue(std::move(answer));
            return;
        }
        {
            ApiDiscreteUndoGroup step(*document, QStringLiteral("Clear Layer"));
            DocumentControllerHost *controller = document->graphicController();
            if (controller) {
                controller->endEditing();
                controller->clearSelection();
            }
            // Removal happens with the layer active, as when the user clears it; the layer that
            // was active comes back afterwards, and undo brings both back in reverse.
            std::optional<PlistArray> formerStates;
            if (document->activeLayer() != layer) {
                // The states must be recorded before setActiveLayer changes them; undo gets its
                // own copy.
                formerStates = CLVDocument::recordLayerStates(document->layers());
                const PlistArray undoStates = *formerStates;
                const std::weak_ptr<CLVDocument> owner = document->weak_from_this();
                // Registered ahead of the removals, this action runs after them on undo. It holds
                // the document weakly, so it does nothing once the document is gone.
                document->undoManager().registerUndo(document, [owner, undoStates] {
                    if (const std::shared_ptr<CLVDocument> held = owner.lock())
                        held->setValuesForLayersWithRecordArray(undoStates);
                });
                document->setActiveLayer(layer);
            }
            for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
                document->removeGraphic(graphic);
            if (formerStates)
                document->setValuesForLayersWithRecordArray(*formerStates);
            if (controller)
                controller->syncGDetailsDrawer();
        }
        outcome.result = PlistValue(std::move(answer));
    });
}

} // namespace velloran
