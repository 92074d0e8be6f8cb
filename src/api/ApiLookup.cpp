/*
 * Turns the UUIDs and names in a route into drawings, layers, graphics and libraries, and builds
 * the read-only handlers on top of that. A handler made here passes through runLookupResource,
 * which authorizes the request, runs the search and the extractor on the main thread, and turns
 * the result into JSON or an error. Drawings are found by walking apiOpenDrawings, so one whose
 * window is not shown cannot be reached. The pointers returned are borrowed from the document or
 * the library catalogue.
 */
#include "api/ApiLookup.h"

#include "api/ApiLibraryObjects.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "application/LibraryCatalogue.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "platform/MainThreadGate.h"

namespace velloran {

namespace {

// Matched with case: "NAME:Bolt" does not count as a name and is compared as a UUID.
const QString kLookupNamePrefix = QStringLiteral("name:");

// Neither a missing UUID nor an empty wanted text ever matches, so an empty segment cannot hit an
// object whose UUID is empty.
bool lookupUUIDEquals(const std::optional<QString> &stored, const QString &wanted)
{
    return stored && !wanted.isEmpty() && stored->compare(wanted, Qt::CaseInsensitive) == 0;
}

// The chain so far is the UUIDs of the groups above; each named graphic found gets its UUID
// from its graphic object, so its own link of the chain is never empty.
void collectNamedInto(const CLVGraphic::GraphicList &graphics, CLVLayer &layer, const QString &name, QStringList &chain,
                      PlistArray &into)
{
    std::int64_t index = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Counts every graphic, matching or not, and starts again at 0 in each group, so it is the
        // place in the graphic's own list.
        const std::int64_t position = index++;
        if (graphic->nameGraphic() && *graphic->nameGraphic() == name) {
            // Has to come before graphicUUID is dereferenced for the last link below.
            PlistDictionary match = apiGraphicDict(*graphic, position);
            PlistArray links;
            links.reserve(chain.size() + 1);
            for (const QString &link : std::as_const(chain))
                links.append(PlistValue::string(link));
            links.append(PlistValue::string(*graphic->graphicUUID()));
            if (layer.layerUUID())
                match.insert(QStringLiteral("layerUUID"), PlistValue::string(*layer.layerUUID()));
            if (!layer.layerName().isEmpty())
                match.insert(QStringLiteral("layerName"), PlistValue::string(layer.layerName()));
            match.insert(QStringLiteral("chain"), std::move(links));
            into.append(std::move(match));
        }
        // A group that matched by its own name is searched as well. Its UUID is on the chain only
        // during the descent: for a graphic G in group B in group A the links are A, B, G, and
        // removeLast restores the chain for the next sibling.
        if (const auto *group = CLVGroup::asGroup(graphic.get())) {
            chain.append(graphic->graphicUUID().value_or(QString()));
            collectNamedInto(group->groupArray(), layer, name, chain, into);
            chain.removeLast();
        }
    }
}

} // namespace

// Without a documents controller or a window host the list is empty, and the searches built on it
// then find nothing.
std::vector<CLVDocument *> apiOpenDrawings(const ApiContext &context)
{
    std::vector<CLVDocument *> drawings;
    DocumentWindowHost *windows = context.documents ? context.documents->windowHost() : nullptr;
    if (!windows)
        return drawings;
    for (CLVDocument *document : windows->documentsFrontToBack()) {
        if (document && windows->isDocumentWindowShown(*document))
            drawings.push_back(document);
    }
    return drawings;
}

CLVDocument *apiDocumentForUUID(const ApiContext &context, const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    for (CLVDocument *document : apiOpenDrawings(context)) {
        if (lookupUUIDEquals(layerDocumentContextOf(document)->documentUUID(), uuid))
            return document;
    }
    return nullptr;
}

CLVLayer *apiLayerForUUID(const CLVDocument &document, const QString &uuid)
{
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document).layers()) {
        if (lookupUUIDEquals(layer->layerUUID(), uuid))
            return layer.get();
    }
    return nullptr;
}

// "name:Bolt" matches the exact name Bolt and not bolt; "name:" with nothing after it matches no
// graphic, not even an unnamed one.
bool apiGraphicMatchesSegment(const CLVGraphic &graphic, const QString &segment)
{
    if (segment.startsWith(kLookupNamePrefix))
        return segment.size() > kLookupNamePrefix.size() && graphic.nameGraphic()
               && QStringView(segment).mid(kLookupNamePrefix.size()) == *graphic.nameGraphic();
    return lookupUUIDEquals(graphic.graphicUUID(), segment);
}

// "A/graphics/B" gives A and B. Empty parts are kept so that "A/graphics/" gives A and an empty
// segment, which matches nothing, instead of quietly naming A. An empty capture gives no segments,
// where split would give one empty one.
QStringList apiSplitChain(const QString &capture)
{
    if (capture.isEmpty())
        return {};
    return capture.split(QStringLiteral("/graphics/"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

// Walks down one list per segment. For the chain G, "name:Bolt" the first pass finds G among the
// layer's graphics and moves to its group array; the second finds Bolt there, and the index is
// Bolt's place in that group.
std::optional<ApiGraphicHit> apiResolveGraphic(const ApiContext &context, const QString &drawing, const QString &layer,
                                               const QStringList &chain, ApiOutcome &outcome)
{
    ApiGraphicHit hit;
    // A drawing that is not found is reported by apiFindDrawing in the same outcome, so nothing is
    // added here.
    hit.document = apiFindDrawing(context, drawing, outcome);
    if (!hit.document)
        return std::nullopt;
    hit.layer = apiLayerForUUID(*hit.document, layer);
    if (!hit.layer) {
        outcome.fail(404, QStringLiteral("Layer not found"));
        return std::nullopt;
    }
    const QString notFound = QStringLiteral("Graphic not found at the given UUID chain");
    const CLVGraphic::GraphicList *current = &hit.layer->graphics();
    if (chain.isEmpty()) {
        outcome.fail(404, notFound);
        return std::nullopt;
    }
    for (qsizetype s = 0; s < chain.size(); ++s) {
        const QString &segment = chain[s];
        const auto first = std::find_if(current->begin(), current->end(),
                                        [&segment](const auto &graphic) { return apiGraphicMatchesSegment(*graphic, segment); });
        if (first == current->end()) {
            outcome.fail(404, notFound);
            return std::nullopt;
        }
        // Only names are checked for a second match, and only in the list at hand: the same name
        // in another group is no conflict. For a UUID the first match is taken.
        if (segment.startsWith(kLookupNamePrefix)
            && std::any_of(first + 1, current->end(), [&segment](const auto &graphic) { return apiGraphicMatchesSegment(*graphic, segment); })) {
            outcome.fail(409, QStringLiteral("More than one graphic has that name; address it by UUID"));
            return std::nullopt;
        }
        // Tested before the group check, so the last segment may name a group or a plain graphic,
        // while each segment before it must name a group.
        if (s + 1 == chain.size()) {
            hit.graphic = first->get();
            hit.index = std::int64_t(first - current->begin());
            return hit;
        }
        const auto *group = CLVGroup::asGroup(first->get());
        if (!group) {
            outcome.fail(404, notFound);
            return std::nullopt;
        }
        current = &group->groupArray();
    }
    outcome.fail(404, notFound);
    return std::nullopt;
}

PlistArray apiCollectGraphicsNamed(CLVDocument &document, const QString &name)
{
    PlistArray matches;
    // One chain serves all layers, because collectNamedInto removes each link it adds and so
    // leaves it empty.
    QStringList chain;
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document).layers()) {
        collectNamedInto(layer->graphics(), *layer, name, chain, matches);
    }
    return matches;
}

namespace {

// Authorization comes first, so a refused request never reaches the main thread or learns whether
// the object exists. A missing gate or a block that did not run gives 500; a block that ran
// without a result gives 404.
ApiResponse runLookupResource(const ApiRequest &request, const ApiContext &context, const QString &notFound,
                              const std::function<std::optional<PlistValue>()> &block)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    std::optional<PlistValue> result;
    // The block writes to a local by reference, so it must have finished when this call returns.
    const bool ran = context.mainThread && context.mainThread->runOnMainThreadAndWait([&] { result = block(); });
    if (!ran)
        return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
    if (!result)
        return apiPlainErrorResponse(404, notFound);
    return apiJsonResponse(*result, context.wireLog);
}

} // namespace

ApiHandler apiDocumentResource(ApiDocumentExtractor extractor)
{
    // The extractor is moved into the handler, which is called long after this function has
    // returned.
    return [extractor = std::move(extractor)](const ApiRequest &request, const ApiContext &context) {
        const QString drawing = request.captures.value(0);
        return runLookupResource(request, context, QStringLiteral("Drawing not found"), [&]() -> std::optional<PlistValue> {
            for (CLVDocument *document : apiOpenDrawings(context)) {
                if (!lookupUUIDEquals(layerDocumentContextOf(document)->documentUUID(), drawing))
                    continue;
                // An extractor without an answer does not end the search: the remaining drawings
                // are tried, and the 404 follows only when none gives a result.
                if (std::optional<PlistValue> result = extractor(*document, context))
                    return result;
            }
            return std::nullopt;
        });
    };
}

ApiHandler apiLayerResource(ApiLayerExtractor extractor)
{
    return [extractor = std::move(extractor)](const ApiRequest &request, const ApiContext &context) {
        const QString drawing = request.captures.value(0);
        const QString layerUUID = request.captures.value(1);
        return runLookupResource(request, context, QStringLiteral("Layer not found"), [&]() -> std::optional<PlistValue> {
            for (CLVDocument *document : apiOpenDrawings(context)) {
                if (!lookupUUIDEquals(layerDocumentContextOf(document)->documentUUID(), drawing))
                    continue;
                // The same rule holds for layers: the search goes on past a layer whose extractor
                // gives nothing, through this drawing and any other with the same UUID.
                for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document)->layers()) {
                    if (!lookupUUIDEquals(layer->layerUUID(), layerUUID))
                        continue;
                    if (std::optional<PlistValue> result = extractor(*layer, *document))
                        return result;
                }
            }
            return std::nullopt;
        });
    };
}

LibraryItem *apiLibraryForUUID(const ApiContext &context, const QString &uuid)
{
    if (!context.libraries || uuid.isEmpty())
        return nullptr;
    // The first match wins, so the order of apiKnownLibraries decides between libraries that share
    // a UUID.
    for (LibraryItem *library : apiKnownLibraries(context.libraries)) {
        if (lookupUUIDEquals(library->libraryUUID(), uuid))
            return library;
    }
    return nullptr;
}

ApiHandler apiLibraryResource(ApiLibraryExtractor extractor)
{
    return [extractor = std::move(extractor)](const ApiRequest &request, const ApiContext &context) {
        const QString uuid = request.captures.value(0);
        return runLookupResource(request, context, QStringLiteral("Library not found"), [&]() -> std::optional<PlistValue> {
            LibraryItem *library = apiLibraryForUUID(context, uuid);
            // A library that is not found and an extractor without an answer both end in the same
            // 404.
            return library ? extractor(*library, context) : std::nullopt;
        });
    };
}

} // namespace velloran
