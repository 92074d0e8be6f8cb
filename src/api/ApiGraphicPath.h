// The captures of a route on one graphic ("/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}"
// and its suffixes): checked on the server's thread, then resolved inside the main-thread block.
#pragma once

#include "api/ApiLookup.h"
#include "api/ApiRequest.h"

#include <QStringList>

#include <optional>

namespace velloran {

struct ApiContext;
struct ApiOutcome;

struct ApiGraphicPath {
    QString drawing;
    QString layer;
    QStringList chain;
};

// The drawing, layer and chain of the request; none with 400 "Missing path UUIDs" in *failure
// for fewer than three captures, an empty drawing or layer, or a chain with no segment.
[[nodiscard]] std::optional<ApiGraphicPath> apiGraphicPathFromRequest(const ApiRequest &request, const ApiContext &context,
                                                                      ApiResponse *failure);
// The drawing and layer of a route on one layer; none with 400 and the message in *failure.
[[nodiscard]] std::optional<ApiGraphicPath> apiLayerPathFromRequest(const ApiRequest &request, const ApiContext &context,
                                                                    const QString &message, ApiResponse *failure);
// The drawing and layer the path names (main thread), or none with 404 "Drawing not found" or
// "Layer not found" in the outcome.
struct ApiLayerHit {
    CLVDocument *document = nullptr;
    CLVLayer *layer = nullptr;
};
[[nodiscard]] std::optional<ApiLayerHit> apiResolveLayerPath(const ApiContext &context, const ApiGraphicPath &path, ApiOutcome &outcome);
// The graphic the path names (main thread), or none with the lookup's 404 or 409 in the outcome.
[[nodiscard]] std::optional<ApiGraphicHit> apiResolveGraphicPath(const ApiContext &context, const ApiGraphicPath &path,
                                                                 ApiOutcome &outcome);

} // namespace velloran
