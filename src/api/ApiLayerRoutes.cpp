// Every check of a layer route runs before its change, so a refused request changes nothing and
// registers no undo step; an accepted one is one step, whatever parts it changes.
#include "api/ApiLayerRoutes.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiLookup.h"
#include "api/ApiNames.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVDocumentApiChanges.h"
#include "model/document/CLVDocumentApiLayerChanges.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"

#include <QJsonObject>

#include <algorithm>
#include <array>
#include <functional>

namespace velloran {

namespace {

const QString kLayerRouteMissingDrawing = QStringLiteral("Missing drawing UUID");
const QString kLayerRouteMissingLayer = QStringLiteral("Missing drawing or layer UUID");
const QString kLayerRouteNotObject = QStringLiteral("Request body is not a JSON object");

struct LayerRouteDirection {
    const char *word;
    const char *actionName;
};
// The position of a row matters: orderLayerRoute switches on it, with 0 for front, 1 for back, 2
// for forward and the last for backward. Moving a row without changing that switch would pair a
// word and its undo name with another move.
constexpr std::array<LayerRouteDirection, 4> kLayerRouteDirections{{
    {"front", "Layer To Front"},
    {"back", "Layer To Back"},
    {"forward", "Layer Forward"},
    {"backward", "Layer Backward"},
}};

struct LayerRouteSelectMode {
    const char *word;
    LayerSelectMode mode;
};
// Each row carries its own mode, so unlike the directions above these rows may stand in a
// different order without changing what a word selects.
constexpr std::array<LayerRouteSelectMode, 5> kLayerRouteSelectModes{{
    {"active-only", LayerSelectMode(1)},
    {"show-others", LayerSelectMode(2)},
    {"show-all", LayerSelectMode(3)},
    {"select-others", LayerSelectMode(4)},
    {"select-all", LayerSelectMode(5)},
}};

// Compares the whole string without regard to case: "ON" matches "on", but " on" with a leading
// space does not. A value that is not a string never matches, so callers need no type check of
// their own.
bool layerRouteWordIs(const QJsonValue &value, const char *word)
{
    return value.isString() && value.toString().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The route's layer found again on the main thread, or its 404 in the outcome.
CLVLayer *layerRouteFind(const ApiContext &context, const QString &drawing, const QString &layer, CLVDocument **document,
                         ApiOutcome &outcome)
{
    *document = apiFindDrawing(context, drawing, outcome);
    // The outcome was handed to apiFindDrawing, so nothing is added to it here; only a missing
    // layer gets its answer from this function.
    if (!*document)
        return nullptr;
    CLVLayer *found = apiLayerForUUID(**document, layer);
    if (!found)
        outcome.fail(404, QStringLiteral("Layer not found"));
    return found;
}

// Returns false when there are fewer than two captures or when either is empty. The output strings
// may already have been written by then, so they are to be used only after true.
bool layerRouteCaptures(const ApiRequest &request, QString *drawing, QString *layer)
{
    if (request.captures.size() < 2)
        return false;
    *drawing = request.captures.at(0);
    *layer = request.captures.at(1);
    return !drawing->isEmpty() && !layer->isEmpty();
}

// Inserts a layer at the front of the drawing and answers its dictionary with 201. Name and active
// state are both optional, and a name that cannot be used falls back to a default instead of
// refusing the request.
ApiResponse addLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kLayerRouteMissingDrawing, context, &failure);
    if (!drawing)
        return failure;
    // The body is optional; one with content must be an object.
    QJsonObject body;
    if (request.hasBody && !request.body.isEmpty()) {
        const std::optional<QJsonObject> parsed = apiJsonBody(request, QString(), context, &failure);
        if (!parsed)
            return failure;
        body = *parsed;
    }
    // A missing, empty or non-string name, such as {"name": 5}, gives the localized "Layer".
    const QJsonValue nameValue = body.value(QStringLiteral("name"));
    const QString name = nameValue.isString() && !nameValue.toString().isEmpty() ? nameValue.toString()
                                                                                  : clvLocalizedString(QStringLiteral("Layer"));
    const QJsonValue activeValue = body.value(QStringLiteral("active"));
    // Only a boolean or a number counts as a choice here. With the key absent, null or a string,
    // the new layer becomes the active one.
    const bool active = activeValue.isBool() || activeValue.isDouble() ? apiJsonTruth(activeValue) : true;
    // The lambda refers to this function's locals, so it has to finish before they go out of
    // scope. The other routes here depend on the same thing.
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        if (!document)
            return;
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerLoaded(true);
        layer->setLayerDocument(document);
        // The new layer takes the scale of the layer that is active now, so this has to come
        // before the new one can be made active. Without an active layer the scale stays as
        // constructed.
        if (const CLVLayer *current = document->activeLayer())
            layer->setCLVScale(current->clvScale());
        layer->setLayerName(name);
        layer->setLayerUUID(apiNewUUIDString());
        layer->setLayerState(LayerState::On);
        {
            ApiDiscreteUndoGroup step(*document, QStringLiteral("New Layer"));
            // Index 0 is the front of the stacking order, the same place orderLayerRoute uses for
            // "front".
            document->insertLayer(layer, 0);
            if (active)
                clvAPISetActiveLayer(*document, *layer);
            // The refresh comes after the active layer is settled, and inside the step.
            clvAPIRefreshLayerVisibility(*document);
        }
        outcome.result = PlistValue(apiLayerDict(*layer));
        outcome.resultStatus = 201;
    });
}

// Renames a layer, changes its state, or does both in one step. The body is parsed and its words
// checked first; the main-thread part then judges the request against the layer as it stands, and
// opens the undo step only when both parts are acceptable.
ApiResponse patchLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    QString drawing;
    QString layerUUID;
    if (!layerRouteCaptures(request, &drawing, &layerUUID))
        return apiJsonErrorResponse(400, kLayerRouteMissingLayer, QString(), context.wireLog);
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"layerState\" and/or \"layerName\""),
                    context, &failure);
    if (!body)
        return failure;
    // Presence of the key is what counts, not its value: {"layerName": null} is treated as a
    // rename and refused with 400 further down, even next to a valid "layerState".
    const bool hasState = body->contains(QStringLiteral("layerState"));
    const bool hasName = body->contains(QStringLiteral("layerName"));
    if (!hasState && !hasName)
        return apiJsonErrorResponse(400, QStringLiteral("Request needs \"layerState\" and/or \"layerName\""), QString(),
                                    context.wireLog);
    // Empty means that no state was asked for, which the comparisons below tell apart from each of
    // the three states.
    std::optional<LayerState> state;
    if (hasState) {
        const QJsonValue value = body->value(QStringLiteral("layerState"));
        if (layerRouteWordIs(value, "on"))
            state = LayerState::On;
        else if (layerRouteWordIs(value, "off"))
            state = LayerState::Off;
        else if (layerRouteWordIs(value, "active"))
            state = LayerState::Active;
        else
            return apiJsonErrorResponse(400, QStringLiteral("\"layerState\" must be \"on\", \"off\", or \"active\""), QString(),
                                        context.wireLog);
    }
    QString wantedName;
    if (hasName) {
        const QJsonValue value = body->value(QStringLiteral("layerName"));
        if (!value.isString() || value.toString().isEmpty())
            return apiJsonErrorResponse(400, QStringLiteral("\"layerName\" must be a non-empty string"), QString(),
                                        context.wireLog);
        wantedName = value.toString();
    }
    const bool uniquify = apiJsonTruth(body->value(QStringLiteral("uniquify")));
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = nullptr;
        CLVLayer *layer = layerRouteFind(context, drawing, layerUUID, &document, outcome);
        if (!layer)
            return;
        // Both parts are judged before either changes anything.
        std::optional<QString> newName;
        // Asking for the name the layer already has leaves newName empty. Without this test the
        // layer would collide with itself: a request repeating "Walls" on the layer "Walls" could
        // be answered 409, or given a suffix under "uniquify".
        if (hasName && wantedName != layer->layerName()) {
            if (layer->layerName() == QLatin1String(kPaperLayerName) || layer->isGuidesLayer()) {
                outcome.fail(422, QStringLiteral("The Paper and Guides layers cannot be renamed"));
                return;
            }
            newName = apiAcceptableLayerName(wantedName, *document, uniquify);
            // No name came back, and the two reasons need different answers. A name held by
            // another layer is a 409, reported only when "uniquify" was not set, since its message
            // offers that option; anything else is a 400.
            if (!newName) {
                if (!uniquify && document->layerWithName(wantedName))
                    outcome.fail(409, QStringLiteral("A layer with that name already exists; pass \"uniquify\": true to add a suffix"));
                else
                    outcome.fail(400, QStringLiteral("The layer name is not acceptable (empty, leading white space, illegal "
                                                     "characters, the \"--\" marker, or a reserved name)"));
                return;
            }
        } else if (hasName && (layer->layerName() == QLatin1String(kPaperLayerName) || layer->isGuidesLayer())) {
            // Paper and Guides refuse "layerName" even when it repeats their present name, so the
            // answer does not depend on the text sent.
            outcome.fail(422, QStringLiteral("The Paper and Guides layers cannot be renamed"));
            return;
        }
        const bool isActive = layer == document->activeLayer();
        // The active layer refuses both "on" and "off", whatever its state is now. Asking for
        // "active" on it is allowed and changes nothing.
        if (state && *state != LayerState::Active && isActive) {
            outcome.fail(422, QStringLiteral("Cannot change the active layer's on/off state; make another layer active first"));
            return;
        }
        // The step has one name, and a state change takes precedence over a rename: a new name
        // together with "off" reads "Hide Layer". "Rename Layer" remains when no state was sent,
        // or when "active" was sent for the layer that is already active.
        QString actionName = QStringLiteral("Rename Layer");
        if (state == LayerState::Active && !isActive)
            actionName = QStringLiteral("Set Active Layer");
        else if (state && *state != LayerState::Active)
            actionName = *state == LayerState::On ? QStringLiteral("Show Layer") : QStringLiteral("Hide Layer");
        {
            ApiDiscreteUndoGroup step(*document, actionName);
            if (newName)
                apiSetLayerName(*newName, *layer, *document);
            // isActive was read before the step and still holds here, because the rename does not
            // choose another active layer. An on or off that matches the layer's present state
            // makes no call.
            if (state == LayerState::Active && !isActive)
                clvAPISetActiveLayer(*document, *layer);
            else if (state && *state != LayerState::Active && layer->layerState() != *state)
                clvAPISetLayerState(*document, *layer, *state);
        }
        outcome.result = PlistValue(apiLayerDict(*layer));
    });
}

// Removes a layer with its graphics and answers the dictionary it had before removal. The force
// flag lifts the lock checks only; the last remaining layer and the Paper layer are refused with
// or without it.
ApiResponse deleteLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    QString drawing;
    QString layerUUID;
    if (!layerRouteCaptures(request, &drawing, &layerUUID))
        return apiJsonErrorResponse(400, kLayerRouteMissingLayer, QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = nullptr;
        CLVLayer *layer = layerRouteFind(context, drawing, layerUUID, &document, outcome);
        if (!layer)
            return;
        // The count is tested before the name, so a drawing whose single layer is Paper gets the
        // "only layer" message.
        if (document->layers().size() < 2) {
            outcome.fail(422, QStringLiteral("Cannot delete the only layer"));
            return;
        }
        if (layer->layerName() == QLatin1String(kPaperLayerName)) {
            outcome.fail(422, QStringLiteral("The Paper layer cannot be deleted"));
            return;
        }
        if (apiRefuseLockedLayer(*layer, force, ApiLayerLockAnswer::Error, context, outcome))
            return;
        if (!force) {
            // The first graphic that refuses ends the request with its own answer, and this
            // happens before the selection or the layer list is touched.
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                if (apiRefuseLocked(graphic.get(), false, true, false, false, context, outcome))
                    return;
            }
        }
        // The layer is held while it leaves, so its dictionary can still be answered.
        const std::shared_ptr<CLVLayer> held = apiSharedLayer(*document, layer);
        const PlistDictionary dictionary = apiLayerDict(*layer);
        // Editing and selection may concern graphics of this layer, so both are ended while those
        // graphics are still in the document.
        if (DocumentControllerHost *controller = document->graphicController()) {
            controller->endEditing();
            controller->clearSelection();
        }
        {
            ApiDiscreteUndoGroup step(*document, QStringLiteral("Delete Layer"));
            document->removeLayer(layer);
            // Runs after the layer has left the list, so visibility is worked out from the layers
            // that remain.
            clvAPIRefreshLayerVisibility(*document);
        }
        // The removal is checked by its effect: a layer still found in the document is answered
        // with 422 instead of a dictionary. The raw pointer can still be used for the search
        // because the shared pointer above keeps the layer alive.
        if (document->indexForLayer(layer) != kNotFound) {
            outcome.fail(422, QStringLiteral("The layer could not be removed"));
            return;
        }
        outcome.result = PlistValue(dictionary);
    });
}

// Moves a layer to either end of the stacking order or by one place. The word is matched against
// the table before the main thread is involved; the target index is computed there, from the
// layer's position at that moment.
ApiResponse orderLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    QString drawing;
    QString layerUUID;
    if (!layerRouteCaptures(request, &drawing, &layerUUID))
        return apiJsonErrorResponse(400, kLayerRouteMissingLayer, QString(), context.wireLog);
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"to\""), context, &failure);
    if (!body)
        return failure;
    const QJsonValue to = body->value(QStringLiteral("to"));
    const auto direction = std::find_if(kLayerRouteDirections.begin(), kLayerRouteDirections.end(),
                                        [&to](const LayerRouteDirection &row) { return layerRouteWordIs(to, row.word); });
    if (direction == kLayerRouteDirections.end())
        return apiJsonErrorResponse(400, QStringLiteral("\"to\" must be \"front\", \"back\", \"forward\", or \"backward\""),
                                    QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = nullptr;
        CLVLayer *layer = layerRouteFind(context, drawing, layerUUID, &document, outcome);
        if (!layer)
            return;
        // Lower indexes lie nearer the front. With four layers, last is 3, and a layer at index 2
        // goes to 0 for "front", 3 for "back", 1 for "forward" and 3 for "backward".
        const Index index = document->indexForLayer(layer);
        const Index last = Index(document->layers().size()) - 1;
        Index target = 0;
        switch (direction - kLayerRouteDirections.begin()) {
        case 0:
            target = 0;
            break;
        case 1:
            target = last;
            break;
        case 2:
            // Clamped at 0, so the front layer sent forward gets its own index as target instead
            // of -1.
            target = std::max<Index>(index - 1, 0);
            break;
        default:
            // Clamped at the last index in the same way: with four layers, index 3 sent backward
            // stays at 3 instead of running past the end.
            target = std::min<Index>(index + 1, last);
            break;
        }
        {
            ApiDiscreteUndoGroup step(*document, QLatin1String(direction->actionName));
            // The move is made even when the target equals the present index; such a request is
            // answered like any other.
            document->moveLayer(layer, target);
            clvAPIRefreshLayerVisibility(*document);
        }
        outcome.result = PlistValue(apiLayerDict(*layer));
    });
}

// Applies a saved layer configuration, a display mode, or both to a drawing, and answers the
// drawing's dictionary. The mode word can be checked at once, but whether a configuration exists
// is known only from the document, so that check waits for the main thread.
ApiResponse patchDrawingLayersRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kLayerRouteMissingDrawing, context, &failure);
    if (!drawing)
        return failure;
    const std::optional<QJsonObject> body = apiJsonBody(
        request, QStringLiteral("Request body is empty; expected JSON with \"layerSelect\" and/or \"layerConfiguration\""),
        context, &failure);
    if (!body)
        return failure;
    const bool hasSelect = body->contains(QStringLiteral("layerSelect"));
    const bool hasConfiguration = body->contains(QStringLiteral("layerConfiguration"));
    if (!hasSelect && !hasConfiguration)
        return apiJsonErrorResponse(400, QStringLiteral("Provide \"layerSelect\" and/or \"layerConfiguration\""), QString(),
                                    context.wireLog);
    std::optional<LayerSelectMode> mode;
    if (hasSelect) {
        const QJsonValue value = body->value(QStringLiteral("layerSelect"));
        const auto found = std::find_if(kLayerRouteSelectModes.begin(), kLayerRouteSelectModes.end(),
                                        [&value](const LayerRouteSelectMode &row) { return layerRouteWordIs(value, row.word); });
        if (found == kLayerRouteSelectModes.end())
            return apiJsonErrorResponse(
                400, QStringLiteral("\"layerSelect\" must be active-only / show-others / select-others / show-all / select-all"),
                QString(), context.wireLog);
        mode = found->mode;
    }
    QString configurationName;
    if (hasConfiguration) {
        const QJsonValue value = body->value(QStringLiteral("layerConfiguration"));
        if (!value.isString())
            return apiJsonErrorResponse(400, QStringLiteral("\"layerConfiguration\" must be a string (a saved configuration name)"),
                                        QString(), context.wireLog);
        // An empty string is accepted here; it simply has to match the name of a saved
        // configuration like any other text.
        configurationName = value.toString();
    }
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        if (!document)
            return;
        std::optional<CLVLayersConfiguration> configuration;
        if (hasConfiguration) {
            // Saved entries are read as raw property-list values, so those that are not
            // dictionaries or have no string name are passed over. The name must match exactly,
            // including case, unlike the mode words, and the first match wins.
            for (const PlistValue &saved : document->layersConfigurations()) {
                if (!saved.isDictionary())
                    continue;
                const PlistValue name = saved.toDictionary().value(QString::fromLatin1(kNameLayersConfigKey));
                if (name.isString() && name.toString() == configurationName) {
                    configuration.emplace();
                    configuration->loadPropertyListRepresentation(saved.toDictionary());
                    break;
                }
            }
            // Refusing here, ahead of the undo group, also holds back a valid "layerSelect" sent
            // in the same request.
            if (!configuration) {
                outcome.fail(404, QStringLiteral("Layer configuration not found"));
                return;
            }
        }
        {
            // With both parts present the step is named after the configuration.
            ApiDiscreteUndoGroup step(*document, configuration ? QStringLiteral("Apply Layer Configuration")
                                                               : QStringLiteral("Layer Display Mode"));
            if (configuration)
                clvAPIApplyLayersConfiguration(*document, *configuration);
            // The mode comes second and is compared with what the document holds after the
            // configuration was applied, so an explicit "layerSelect" has the last word over one
            // the configuration may have brought.
            if (mode && document->layerSelect() != *mode)
                clvAPISetLayerSelect(*document, *mode);
        }
        outcome.result = PlistValue(apiDrawingDict(*document));
    });
}

} // namespace

// The numbers must agree with the route table. An unknown number yields an empty handler, which
// has to be tested before it is called.
ApiHandler apiLayerRouteHandler(int number)
{
    switch (number) {
    case 64:
        return patchLayerRoute;
    case 65:
        return deleteLayerRoute;
    case 66:
        return patchDrawingLayersRoute;
    case 67:
        return addLayerRoute;
    case 68:
        return orderLayerRoute;
    default:
        return {};
    }
}

} // namespace velloran
