/*
 * Turns route captures into a path of plain strings, then resolves that path to a layer or graphic
 * of an open drawing. The two parsing functions need only the request, while the resolving ones
 * look into the model and report through the outcome.
 */
#include "api/ApiGraphicPath.h"

#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"

namespace velloran {

std::optional<ApiGraphicPath> apiGraphicPathFromRequest(const ApiRequest &request, const ApiContext &context, ApiResponse *failure)
{
    ApiGraphicPath path;
    if (request.captures.size() >= 3) {
        path.drawing = request.captures.at(0);
        path.layer = request.captures.at(1);
        const QStringList segments = apiSplitChain(request.captures.at(2));
        // Empty segments are dropped, so a chain made of nothing else ends up empty and is refused
        // below.
        for (const QString &segment : segments) {
            if (!segment.isEmpty())
                path.chain.append(segment);
        }
    }
    if (path.drawing.isEmpty() || path.layer.isEmpty() || path.chain.isEmpty()) {
        // The caller may pass no failure slot and still learn of the refusal from the empty
        // result.
        if (failure)
            *failure = apiJsonErrorResponse(400, QStringLiteral("Missing path UUIDs"), QString(), context.wireLog);
        return std::nullopt;
    }
    return path;
}

std::optional<ApiGraphicPath> apiLayerPathFromRequest(const ApiRequest &request, const ApiContext &context, const QString &message,
                                                      ApiResponse *failure)
{
    // The chain stays empty here, so this path suits apiResolveLayerPath but not
    // apiResolveGraphicPath.
    ApiGraphicPath path;
    if (request.captures.size() >= 2) {
        path.drawing = request.captures.at(0);
        path.layer = request.captures.at(1);
    }
    if (path.drawing.isEmpty() || path.layer.isEmpty()) {
        if (failure)
            *failure = apiJsonErrorResponse(400, message, QString(), context.wireLog);
        return std::nullopt;
    }
    return path;
}

std::optional<ApiLayerHit> apiResolveLayerPath(const ApiContext &context, const ApiGraphicPath &path, ApiOutcome &outcome)
{
    CLVDocument *document = apiFindDrawing(context, path.drawing, outcome);
    if (!document)
        return std::nullopt;
    // The layer is looked up only within the drawing just found, so a layer of another drawing
    // gives 404.
    CLVLayer *layer = apiLayerForUUID(*document, path.layer);
    if (!layer) {
        outcome.fail(404, QStringLiteral("Layer not found"));
        return std::nullopt;
    }
    return ApiLayerHit{document, layer};
}

std::optional<ApiGraphicHit> apiResolveGraphicPath(const ApiContext &context, const ApiGraphicPath &path, ApiOutcome &outcome)
{
    return apiResolveGraphic(context, path.drawing, path.layer, path.chain, outcome);
}

} // namespace velloran
