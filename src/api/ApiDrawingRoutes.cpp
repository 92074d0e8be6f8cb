/*
 * Answers requests about open drawings: status, list, closing, undo, selection, page setup,
 * properties and a set of plain reads, chosen by route number at the end. A route function for one
 * drawing checks authorisation first, then the captured UUID and the body, none of which needs the
 * document. Only then does it move to the main thread, where the drawing is looked up, since it
 * may have closed by then. There the outcome takes either a result or a failure. Changes to
 * selection, page setup and properties are checked in full before the document is touched.
 */
#include "api/ApiDrawingRoutes.h"

#include "api/ApiLookup.h"
#include "api/ApiOpenSaveRoutes.h"
#include "api/ApiPageSetup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "application/ApiSocketPath.h"
#include "application/CLVApiSettings.h"
#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "foundation/CLVUnits.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVDocumentApiChanges.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/graphic/CLVColorModification.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "model/grids/GridPairPropertyList.h"
#include "model/properties/CLVProperties.h"
#include "platform/UndoManager.h"

#include <QHash>
#include <QJsonArray>

#include <functional>

namespace velloran {

namespace {

const QString kDrawingMissingUUID = QStringLiteral("Missing drawing UUID");
// Only the properties route uses this text itself. The other routes leave the failure to
// apiFindDrawing.
const QString kDrawingNotFound = QStringLiteral("Drawing not found");

// A route on one drawing that needs nothing but the drawing: authorised, its UUID present, and
// the body run on the main thread with the drawing found again there (404 once it is closed).
ApiResponse runOnDrawing(const ApiRequest &request, const ApiContext &context,
                         const std::function<void(CLVDocument &, ApiOutcome &)> &body)
{
    // Comes before the UUID is looked at, so an unauthorised request gets the same answer whatever
    // else is wrong with it.
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kDrawingMissingUUID, context, &failure);
    if (!drawing)
        return failure;
    // The body captures locals by reference and so relies on this call not returning before the
    // body has run. Anything that outlives the call must be copied into the outcome.
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        // The lookup was handed the outcome and has noted the failure there, so returning is
        // enough.
        if (!document)
            return;
        body(*document, outcome);
    });
}

// Works on the calling thread, without moving to the main thread, because it reads no document. A
// busy main thread therefore does not hold it up, but context.settings is called on this thread
// too.
ApiResponse drawingStatusRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    PlistDictionary status;
    status.insert(QStringLiteral("status"), PlistValue::string(clvLocalizedString(QStringLiteral("OK"))));
    status.insert(QStringLiteral("version"), PlistValue::string(QStringLiteral(VELLORAN_VERSION)));
    // The program carries no build counter of its own: its build is named by its version.
    status.insert(QStringLiteral("build"), PlistValue::string(QStringLiteral(VELLORAN_VERSION)));
    if (apiUsesUnixSocket()) {
        status.insert(QStringLiteral("transport"), PlistValue::string(QStringLiteral("unix")));
        status.insert(QStringLiteral("socket"), PlistValue::string(apiSocketPath()));
    } else {
        status.insert(QStringLiteral("transport"), PlistValue::string(QStringLiteral("tcp")));
        // Both the source of the settings and the settings themselves may be missing, and either
        // way the default port is reported. The port is the one set, not one asked of a listening
        // socket.
        const std::shared_ptr<const CLV_API_Settings> settings = context.settings ? context.settings() : nullptr;
        status.insert(QStringLiteral("port"), PlistValue::integer(settings ? settings->apiPort() : kDefaultApiPort));
    }
    return apiJsonResponse(status, context.wireLog);
}

ApiResponse drawingListRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    return apiRunOnMainThread(context, [&context](ApiOutcome &outcome) {
        PlistArray drawings;
        // Without a document controller or a window host the list stays empty, and the request
        // still succeeds.
        DocumentWindowHost *windows = context.documents ? context.documents->windowHost() : nullptr;
        if (windows) {
            for (CLVDocument *document : windows->documentsFrontToBack()) {
                // A document whose window is not shown is left out, so the answer can be shorter
                // than the host's list. The order is kept, front to back.
                if (!document || !windows->isDocumentWindowShown(*document))
                    continue;
                // A drawing that had no UUID is given one (apiDrawingDict) so that the client can
                // address it; the next save keeps it. Being listed is no change to the drawing:
                // an untouched drawing must not ask to be saved because a client looked at it.
                drawings.append(apiDrawingDict(*document));
            }
        }
        PlistDictionary result;
        result.insert(QStringLiteral("drawings"), std::move(drawings));
        outcome.result = PlistValue(std::move(result));
    });
}

ApiResponse drawingCloseRoute(const ApiRequest &request, const ApiContext &context)
{
    return runOnDrawing(request, context, [&](CLVDocument &found, ApiOutcome &outcome) {
        CLVDocument *document = &found;
        // The description is taken before the close, because the document may not outlive it.
        // Nothing after the next call may use the document.
        outcome.result = PlistValue(apiDrawingDict(*document));
        context.documents->windowHost()->closeDocumentWindowDiscardingChanges(*document);
    });
}

ApiResponse drawingUndoStateRoute(const ApiRequest &request, const ApiContext &context)
{
    return runOnDrawing(request, context, [&](CLVDocument &found, ApiOutcome &outcome) {
        CLVDocument *document = &found;
        outcome.result = PlistValue(apiUndoStateDict(*document));
    });
}

// Serves both directions, with the flag choosing one at each step. The order inside matters: test
// the history, finish editing, read the step's name, take the step, then describe the new state.
ApiResponse drawingUndoRedo(const ApiRequest &request, const ApiContext &context, bool redo)
{
    return runOnDrawing(request, context, [&](CLVDocument &found, ApiOutcome &outcome) {
        CLVDocument *document = &found;
        UndoManager &undo = document->undoManager();
        // Tested before editing is ended, so a refused request leaves a text that is being edited
        // as it is.
        if (redo ? !undo.canRedo() : !undo.canUndo()) {
            outcome.fail(422, redo ? QStringLiteral("Nothing to redo") : QStringLiteral("Nothing to undo"));
            return;
        }
        // A text being edited in place is finished before the history moves under it.
        DocumentControllerHost *controller = document->graphicController();
        if (controller)
            controller->endEditing();
        // Read after editing has ended, since that may add a step of its own, and before the step
        // is taken, since the manager then names a different one.
        const QString actionName = redo ? undo.redoActionName() : undo.undoActionName();
        if (redo)
            undo.redo();
        else
            undo.undo();
        clvAPIRefreshLayerVisibility(*document);
        // The state is read after the step and tells what can be undone or redone next, while
        // "actionName" below names the step just taken.
        PlistDictionary result = apiUndoStateDict(*document);
        result.insert(QStringLiteral("operation"), PlistValue::string(redo ? QStringLiteral("redo") : QStringLiteral("undo")));
        result.insert(QStringLiteral("actionName"), PlistValue::string(actionName));
        outcome.result = PlistValue(std::move(result));
    });
}

ApiResponse drawingSelectionRoute(const ApiRequest &request, const ApiContext &context)
{
    return runOnDrawing(request, context, [&](CLVDocument &found, ApiOutcome &outcome) {
        CLVDocument *document = &found;
        // The set route passes the number of UUIDs asked for in this place. A plain read asked for
        // none, and kNotFound marks that.
        outcome.result = PlistValue(apiSelectionDict(*document, kNotFound));
    });
}

// Replaces the whole selection or leaves it alone. The body is parsed before the move to the main
// thread, so a malformed one never gets there, and every UUID is resolved before the old selection
// is cleared. A single unknown UUID therefore refuses the request with the former selection
// intact.
ApiResponse drawingSetSelectionRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kDrawingMissingUUID, context, &failure);
    if (!drawing)
        return failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"graphics\""), context, &failure);
    if (!body)
        return failure;
    const QJsonValue listed = body->value(QStringLiteral("graphics"));
    if (!listed.isArray())
        return apiJsonErrorResponse(400, QStringLiteral("\"graphics\" must be an array of graphic UUIDs (empty to clear the selection)"),
                                    QString(), context.wireLog);
    QStringList wanted;
    // An empty array passes through without a turn and leaves the list of wanted UUIDs empty,
    // which later clears the selection.
    for (const QJsonValue &entry : listed.toArray()) {
        if (!entry.isString())
            return apiJsonErrorResponse(400, QStringLiteral("\"graphics\" entries must be UUID strings"), QString(), context.wireLog);
        wanted.append(entry.toString());
    }
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        if (!document)
            return;
        // Top-level graphics only, each found before anything changes: one index of the
        // drawing's UUIDs (the first in layer and painting order wins), not a walk per UUID.
        QHash<QString, std::shared_ptr<CLVGraphic>> byUUID;
        // Clearing needs no index, so the walk over the layers is skipped when nothing is wanted.
        if (!wanted.isEmpty()) {
            for (const std::shared_ptr<CLVLayer> &layer : document->layers()) {
                for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                    if (!graphic->graphicUUID())
                        continue;
                    // Keys are put in upper case here and again at the lookup, so the client may
                    // send a UUID in any case.
                    const QString key = graphic->graphicUUID()->toUpper();
                    // QHash::insert would replace the former value, so this test is what lets the
                    // first graphic win when two share a UUID.
                    if (!byUUID.contains(key))
                        byUUID.insert(key, graphic);
                }
            }
        }
        std::vector<std::shared_ptr<CLVGraphic>> found;
        found.reserve(std::size_t(wanted.size()));
        // The order of the request is kept. A UUID sent twice is found twice and also counts twice
        // in the number handed to the answer.
        for (const QString &uuid : std::as_const(wanted)) {
            const auto match = byUUID.constFind(uuid.toUpper());
            if (match == byUUID.cend()) {
                outcome.fail(404, QStringLiteral("A graphic UUID was not found among the top-level graphics of the drawing's layers"));
                return;
            }
            found.push_back(*match);
        }
        // Editing ends before the selection is cleared, so that no edit is left open on a graphic
        // that is no longer selected. Without a controller nothing is selected, and the answer
        // below still describes the document.
        if (DocumentControllerHost *controller = document->graphicController()) {
            controller->endEditing();
            controller->clearSelection();
            if (!found.empty())
                controller->selectGraphics(found);
        }
        outcome.result = PlistValue(apiSelectionDict(*document, std::int64_t(wanted.size())));
    });
}

ApiResponse drawingGraphicsByNameRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kDrawingMissingUUID, context, &failure);
    if (!drawing)
        return failure;
    const QString name = request.query.value(QStringLiteral("name"));
    // A missing parameter and an empty one are refused alike, before the main thread is troubled
    // with a search.
    if (name.isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("Give ?name=<graphic name>"), QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        if (!document)
            return;
        PlistArray graphics = apiCollectGraphicsNamed(*document, name);
        PlistDictionary result;
        // The count has to be read before the next line moves the array away.
        result.insert(QStringLiteral("count"), PlistValue::integer(graphics.count()));
        result.insert(QStringLiteral("graphics"), std::move(graphics));
        outcome.result = PlistValue(std::move(result));
    });
}

ApiResponse drawingPageSetupRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kDrawingMissingUUID, context, &failure);
    if (!drawing)
        return failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected a JSON object of page setup fields"), context, &failure);
    if (!body)
        return failure;
    if (body->isEmpty())
        return apiJsonErrorResponse(
            400, QStringLiteral("Provide at least one of paperName, paperSize, orientation, margins, pagesAcross, pagesDown, numberAcrossFirst"),
            QString(), context.wireLog);
    // An unknown key refuses the whole request, so a misspelt field is reported instead of being
    // dropped unnoticed. Only names are checked here: the values are judged on the main thread,
    // together with the document.
    for (auto member = body->begin(); member != body->end(); ++member) {
        if (!apiPageSetupKeys().contains(member.key()))
            return apiJsonErrorResponse(400, QStringLiteral("Unrecognized page setup key \"%1\"").arg(member.key()), QString(),
                                        context.wireLog);
    }
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiFindDrawing(context, *drawing, outcome);
        if (!document)
            return;
        // These two are filled by apiPageSetupFromBody and belong to this request alone. The
        // document sees them only when they are applied below, so a refusal on the way needs no
        // clean-up.
        CLVPrintInfo printInfo;
        CLVPagesSpec pagesSpec;
        int status = 0;
        QString message;
        // Every part is checked before the undo group opens: a refused body changes nothing.
        if (!apiPageSetupFromBody(*body, *document, printInfo, pagesSpec, status, message)) {
            outcome.fail(status, message);
            return;
        }
        {
            // The inner block ends the group before the page is described, so the undo step is
            // complete by the time the answer is read.
            ApiDiscreteUndoGroup group(*document, QStringLiteral("Change Page Setup"));
            clvAPIApplyPrintInfo(*document, printInfo, pagesSpec);
        }
        outcome.result = PlistValue(apiPageDict(*document));
    });
}

// The properties a client may set, by kind; the rest of the stored keys are taken and ignored.
enum class PropertyMemberKind { Text, List, Ignored };

// Used twice by the properties route: first to refuse unknown keys, where none means unknown, then
// to skip the ignored ones. The first use is on the calling thread and the second on the main
// thread. The lists are function statics, which C++ initialises once even if two threads arrive
// together.
std::optional<PropertyMemberKind> drawingPropertyMemberKind(const QString &key)
{
    static const QStringList texts{QStringLiteral("TitleProperty"), QStringLiteral("DescriptionProperty"), QStringLiteral("CommentProperty"),
                                   QStringLiteral("CopyrightProperty"), QStringLiteral("VersionProperty")};
    static const QStringList lists{QStringLiteral("AuthorsProperty"), QStringLiteral("KeywordsProperty"),
                                   QStringLiteral("OrganizationsProperty"), QStringLiteral("ProjectsProperty")};
    // These keys pass the check with a value of any type and are left out when the changes are
    // made.
    static const QStringList ignored{QStringLiteral("QuickLookContent"), QStringLiteral("QuickLookPage"), QStringLiteral("QuickLookFormat"),
                                     QStringLiteral("QuickLookUseSmallerOf_JPG_PDF"), QStringLiteral("Serialization"), QStringLiteral("uuid")};
    if (texts.contains(key))
        return PropertyMemberKind::Text;
    if (lists.contains(key))
        return PropertyMemberKind::List;
    if (ignored.contains(key))
        return PropertyMemberKind::Ignored;
    return std::nullopt;
}

// Expects a value whose type has been checked. QJsonValue answers an empty text or array for a
// value of another type, so an unchecked number would wipe the property instead of being refused.
// A property added to the kinds above needs a branch here as well, or it would be accepted and
// then have no effect.
void drawingSetProperty(CLVProperties &properties, const QString &key, const QJsonValue &value)
{
    if (key == QLatin1String("TitleProperty"))
        properties.setTitleProperty(value.toString());
    else if (key == QLatin1String("DescriptionProperty"))
        properties.setDescriptionProperty(value.toString());
    else if (key == QLatin1String("CommentProperty"))
        properties.setCommentProperty(value.toString());
    else if (key == QLatin1String("CopyrightProperty"))
        properties.setCopyrightProperty(value.toString());
    else if (key == QLatin1String("VersionProperty"))
        properties.setVersionProperty(value.toString());
    else {
        // The array replaces the stored list as a whole: sending one keyword leaves one, however
        // many there were. Nothing is merged.
        QStringList list;
        for (const QJsonValue &entry : value.toArray())
            list.append(entry.toString());
        // A key that matches none of these changes nothing, and the list just built is dropped.
        if (key == QLatin1String("AuthorsProperty"))
            properties.setAuthorsProperty(list);
        else if (key == QLatin1String("KeywordsProperty"))
            properties.setKeywordsProperty(list);
        else if (key == QLatin1String("OrganizationsProperty"))
            properties.setOrganizationsProperty(list);
        else if (key == QLatin1String("ProjectsProperty"))
            properties.setProjectsProperty(list);
    }
}

// Changes the drawing's descriptive properties in two passes over the body. The first, before the
// move to the main thread, only judges names and types. The second applies them to a copy of the
// properties, so a bad member anywhere in the body keeps the good ones from being applied too.
ApiResponse drawingPropertiesRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> drawing = apiRequiredCapture(request, 0, kDrawingMissingUUID, context, &failure);
    if (!drawing)
        return failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected a JSON object of property fields"), context, &failure);
    if (!body)
        return failure;
    for (auto member = body->begin(); member != body->end(); ++member) {
        const std::optional<PropertyMemberKind> kind = drawingPropertyMemberKind(member.key());
        // Stays empty for a member that is in order, ignored keys included. The first member with
        // a problem ends the request, and its key goes into the %1 of the text.
        QString problem;
        if (!kind)
            problem = QStringLiteral("Unrecognized property key \"%1\"");
        else if (*kind == PropertyMemberKind::Text && !member.value().isString())
            problem = QStringLiteral("\"%1\" must be a string");
        else if (*kind == PropertyMemberKind::List && !member.value().isArray())
            problem = QStringLiteral("\"%1\" must be an array of strings");
        else if (*kind == PropertyMemberKind::List) {
            const QJsonArray entries = member.value().toArray();
            // An empty array has no entry that could fail, so it passes and clears the property.
            if (std::any_of(entries.begin(), entries.end(), [](const QJsonValue &entry) { return !entry.isString(); }))
                problem = QStringLiteral("\"%1\" must contain only strings");
        }
        if (!problem.isEmpty())
            return apiJsonErrorResponse(400, problem.arg(member.key()), QString(), context.wireLog);
    }
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = apiDocumentForUUID(context, *drawing);
        // This route answers a closed drawing in plain text.
        if (!document) {
            outcome.response = apiPlainErrorResponse(404, kDrawingNotFound);
            return;
        }
        // The change is made on a copy and swapped in whole, as one undo step, only when it
        // changes something.
        const PlistDictionary former = document->docProperties().propertyListRepresentation();
        CLVProperties changed = document->docProperties();
        for (auto member = body->begin(); member != body->end(); ++member) {
            // The kind is known to exist here, since the first pass refused every key without one.
            if (drawingPropertyMemberKind(member.key()) != PropertyMemberKind::Ignored)
                drawingSetProperty(changed, member.key(), member.value());
        }
        const PlistDictionary updated = changed.propertyListRepresentation();
        // Sending the title a drawing already has makes both lists equal, so no undo group is
        // opened and the history gains no empty step.
        if (!(updated == former)) {
            ApiDiscreteUndoGroup group(*document, QStringLiteral("Change Drawing Properties"));
            document->swapDocPropertiesPlist(PlistValue(updated), PlistValue(former));
        }
        // Read from the document again, so the client gets the full set of stored properties and
        // not only those it sent, whether or not anything was swapped.
        outcome.result = PlistValue(document->docProperties().propertyListRepresentation());
    });
}

std::optional<PlistValue> drawingActiveLayerScale(CLVDocument &document, const ApiContext &)
{
    // A document may have no active layer. None says that there is nothing to describe and leaves
    // the answer to apiDocumentResource.
    if (!document.activeLayer())
        return std::nullopt;
    return PlistValue(document.activeLayer()->clvScale().propertyListRepresentation());
}

std::optional<PlistValue> drawingWindowConfiguration(CLVDocument &document, const ApiContext &context)
{
    DocumentWindowHost *windows = context.documents ? context.documents->windowHost() : nullptr;
    // None can come from three places: no document controller, no window host, or a host that has
    // no configuration for this document. All three end in the same answer.
    std::optional<PlistDictionary> configuration = windows ? windows->windowConfigurationDictionary(document) : std::nullopt;
    if (!configuration)
        return std::nullopt;
    return PlistValue(std::move(*configuration));
}

std::optional<PlistValue> drawingLayers(CLVDocument &document, const ApiContext &)
{
    PlistArray layers;
    layers.reserve(Index(document.layers().size()));
    // The layers come in the document's own order, each in the same form that route 32 gives for a
    // single layer.
    for (const std::shared_ptr<CLVLayer> &layer : document.layers())
        layers.append(apiLayerDict(*layer));
    return PlistValue(std::move(layers));
}

} // namespace

// Maps a route number to its handler, and these numbers have to agree with the table of routes
// that asks for them. The numbers 11 to 17 have no case here and, like any other unlisted number,
// get an empty handler, so the caller has to test the result before calling it.
ApiHandler apiDrawingRouteHandler(int number)
{
    switch (number) {
    case 1:
        return drawingStatusRoute;
    case 2:
        return drawingListRoute;
    case 3:
        return apiOpenDrawingRoute;
    case 4:
        return drawingCloseRoute;
    case 5:
        return drawingUndoStateRoute;
    case 6:
        // Undo and redo share one function. The lambda fixes the direction, which a handler has no
        // parameter for.
        return [](const ApiRequest &request, const ApiContext &context) { return drawingUndoRedo(request, context, false); };
    case 7:
        return [](const ApiRequest &request, const ApiContext &context) { return drawingUndoRedo(request, context, true); };
    case 8:
        return drawingSelectionRoute;
    case 9:
        return drawingSetSelectionRoute;
    case 10:
        return apiSaveDrawingRoute;
    case 18:
        return apiDocumentResource([](CLVDocument &document, const ApiContext &) { return PlistValue(apiDrawingDict(document)); });
    case 19:
        return apiDocumentResource([](CLVDocument &document, const ApiContext &) { return PlistValue(apiPageDict(document)); });
    case 20:
        return drawingGraphicsByNameRoute;
    case 21:
        return drawingPageSetupRoute;
    case 22:
        return apiDocumentResource(
            [](CLVDocument &document, const ApiContext &) { return PlistValue(document.pagesSpec().propertyListRepresentation()); });
    case 23:
        return apiDocumentResource([](CLVDocument &document, const ApiContext &) {
            CLVPrintInfo printInfo = document.clvPrintInfo();
            return PlistValue(printInfo.propertyListRepresentation());
        });
    case 24:
        return apiDocumentResource([](CLVDocument &document, const ApiContext &) { return PlistValue(gridPairPropertyList(document)); });
    case 25:
        // The same property list that route 26 answers after a change, so a client can compare the
        // two directly.
        return apiDocumentResource(
            [](CLVDocument &document, const ApiContext &) { return PlistValue(document.docProperties().propertyListRepresentation()); });
    case 26:
        return drawingPropertiesRoute;
    case 27:
        // Takes the layer that is active in the document when the request runs, whereas route 33
        // describes the layer the request leads to.
        return apiDocumentResource(drawingActiveLayerScale);
    case 28:
        return apiDocumentResource(drawingWindowConfiguration);
    case 29:
        return apiDocumentResource([](CLVDocument &document, const ApiContext &) { return PlistValue(apiViewportDict(document)); });
    case 30:
        return apiDocumentResource(
            [](CLVDocument &document, const ApiContext &) { return PlistValue(apiLayerConfigurationsArray(document)); });
    case 31:
        return apiDocumentResource(drawingLayers);
    case 32:
        return apiLayerResource([](CLVLayer &layer, CLVDocument &) { return PlistValue(apiLayerDict(layer)); });
    case 33:
        return apiLayerResource([](CLVLayer &layer, CLVDocument &) { return PlistValue(layer.clvScale().propertyListRepresentation()); });
    case 34:
        return apiLayerResource([](CLVLayer &layer, CLVDocument &) -> std::optional<PlistValue> {
            // A layer without a colour modification answers an empty dictionary rather than none,
            // so the client still gets an object.
            if (!layer.layerColorMod())
                return PlistValue(PlistDictionary());
            return PlistValue(layer.layerColorMod()->propertyListRepresentation());
        });
    case 35:
        // This is the layer's own property list, while route 32 answers the dictionary that the
        // layer list also uses.
        return apiLayerResource([](CLVLayer &layer, CLVDocument &) { return PlistValue(layer.propertyListRepresentation()); });
    case 36:
        return apiLayerResource([](CLVLayer &layer, CLVDocument &) { return PlistValue(apiGraphicsArray(layer.graphics())); });
    default:
        return {};
    }
}

} // namespace velloran
