// Finding what a route names: a drawing by UUID among the drawings shown on screen (front window
// first), a layer by UUID in it, a graphic by a chain of segments from the layer down through
// nested groups (a UUID in any case, or "name:" and an exact name), and a library by UUID. Everything here runs on the
// main thread, inside a handler's block; nothing found here is held past that block.
#pragma once

#include "api/ApiRouter.h"
#include "platform/PropertyList.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

struct ApiContext;
struct ApiOutcome;
class CLVDocument;
class CLVGraphic;
class CLVLayer;
class LibraryItem;

// The drawings the routes may address, front window first: shown, not minimised, with a UUID.
[[nodiscard]] std::vector<CLVDocument *> apiOpenDrawings(const ApiContext &context);
[[nodiscard]] CLVDocument *apiDocumentForUUID(const ApiContext &context, const QString &uuid);
[[nodiscard]] CLVLayer *apiLayerForUUID(const CLVDocument &document, const QString &uuid);
[[nodiscard]] bool apiGraphicMatchesSegment(const CLVGraphic &graphic, const QString &segment);
// The chain capture split at each "/graphics/".
[[nodiscard]] QStringList apiSplitChain(const QString &capture);

struct ApiGraphicHit {
    CLVDocument *document = nullptr;
    CLVLayer *layer = nullptr;
    CLVGraphic *graphic = nullptr;
    // The position in the array that holds the graphic (the layer's, or its group's).
    std::int64_t index = 0;
};
// The graphic the chain names, or none with the 404 or 409 in the outcome.
[[nodiscard]] std::optional<ApiGraphicHit> apiResolveGraphic(const ApiContext &context, const QString &drawing,
                                                             const QString &layer, const QStringList &chain,
                                                             ApiOutcome &outcome);
// Every graphic of the name in the drawing, layer by layer, depth first through groups: each
// its graphic object with "layerUUID", "layerName" and "chain" (the UUIDs from the layer down).
[[nodiscard]] PlistArray apiCollectGraphicsNamed(CLVDocument &document, const QString &name);

// A library by UUID (any case): first among the library menus, then among the libraries of the
// library palettes, shown or not, then among the open library documents; none without the
// program's libraries.
[[nodiscard]] LibraryItem *apiLibraryForUUID(const ApiContext &context, const QString &uuid);

// The read-only routes that find a drawing or a layer and answer what an extractor makes of it.
// No result answers the plain 404 page "Drawing not found", "Layer not found" or "Library not
// found".
using ApiDocumentExtractor = std::function<std::optional<PlistValue>(CLVDocument &, const ApiContext &)>;
using ApiLayerExtractor = std::function<std::optional<PlistValue>(CLVLayer &, CLVDocument &)>;
[[nodiscard]] ApiHandler apiDocumentResource(ApiDocumentExtractor extractor);
[[nodiscard]] ApiHandler apiLayerResource(ApiLayerExtractor extractor);
using ApiLibraryExtractor = std::function<std::optional<PlistValue>(LibraryItem &, const ApiContext &)>;
[[nodiscard]] ApiHandler apiLibraryResource(ApiLibraryExtractor extractor);

} // namespace velloran
