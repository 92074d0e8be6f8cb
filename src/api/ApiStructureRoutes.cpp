// The graphics a request names are put into the canvas's selection and the menu's command runs on
// them; the result is read back from the selection. Every check runs before the undo group
// opens, so a refused request leaves no step (and, for combine, the earlier selection back).
#include "api/ApiStructureRoutes.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiLookup.h"
#include "api/ApiNames.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/CanvasStructureRole.h"
#include "model/layer/CLVLayer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

using StructureList = CanvasStructureRole::GraphicList;

// Shared by the group and combine routes, which both need a drawing and a layer in the path.
const QString kStructureMissingLayer = QStringLiteral("Missing drawing or layer UUID in path");
const QString kStructureNotListed = QStringLiteral("A listed graphic was not found among this layer's top-level graphics");
const QString kStructureNameTaken =
    QStringLiteral("A graphic with that name already exists; pass \"uniquify\": true to auto-suffix");
const QString kStructureNoCanvas = QStringLiteral("The drawing has no canvas to run the command in");

// One row per operation word. The difference flag goes to the canvas's feasibility test, the two
// keep flags to the combine command, and infeasible is the text of the 422 sent when that test
// fails.
struct StructureCombineOperation {
    const char *word;
    bool difference;
    bool keepInsideA;
    bool keepInsideB;
    const char *actionName;
    const char *infeasible;
};
// Union and intersection give A and B equal flags, so which shape lies above makes no difference
// to them. Difference has unequal flags (false for A, true for B), so combineRoute must pass them
// in stacking order.
constexpr std::array<StructureCombineOperation, 3> kStructureCombineOperations{{
    {"union", false, false, false, "Union", "Cannot combine: the two shapes must overlap or touch"},
    {"difference", true, false, true, "Difference", "Cannot take the difference: the shapes must overlap (B must cut into A)"},
    {"intersection", false, true, true, "Intersection", "Cannot combine: the two shapes must overlap or touch"},
}};

// The flipSpec number is handed unchanged to the canvas's structureFlip, so the numbers in the
// table must stay the ones that command understands.
struct StructureFlipAxis {
    const char *word;
    int flipSpec;
    const char *actionName;
};
constexpr std::array<StructureFlipAxis, 3> kStructureFlipAxes{{
    {"horizontal", 1, "Flip Horizontal"},
    {"vertical", 2, "Flip Vertical"},
    {"mirror", 5, "Flip Mirror"},
}};

// Serves both tables, since it needs nothing of a row but its word member. The result points into
// a table of static storage, so it stays valid inside the closures that run later on the main
// thread.
template<typename Row, std::size_t N>
const Row *structureRowForWord(const std::array<Row, N> &rows, const QJsonValue &value)
{
    // A missing key reads as an undefined value, which is not a string, so it ends in the same
    // refusal as an unknown word.
    if (!value.isString())
        return nullptr;
    for (const Row &row : rows) {
        if (value.toString().compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

// Takes the first two captures as drawing and layer and ignores further ones. On false the outputs
// may already be written, so callers must go by the result.
bool structureLayerCaptures(const ApiRequest &request, QString *drawing, QString *layer)
{
    // The size is tested before at(), which must not be called past the end of a list.
    if (request.captures.size() < 2)
        return false;
    *drawing = request.captures.at(0);
    *layer = request.captures.at(1);
    return !drawing->isEmpty() && !layer->isEmpty();
}

// The first top-level graphic of the layer whose UUID is the element (any case).
std::shared_ptr<CLVGraphic> structureTopLevelGraphic(const CLVLayer &layer, const QJsonValue &element)
{
    // Searches the layer's own list without descending into groups, so the UUID of a graphic
    // inside a group gives null here and a 404 in the group and combine routes.
    if (!element.isString() || element.toString().isEmpty())
        return nullptr;
    const QString uuid = element.toString();
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
        // The UUID is optional: a graphic without one is passed over before the comparison reads
        // it.
        if (graphic->graphicUUID() && graphic->graphicUUID()->compare(uuid, Qt::CaseInsensitive) == 0)
            return graphic;
    }
    return nullptr;
}

// The drawing and layer of a route under a layer, refusing a locked layer unless forced.
CLVLayer *structureFindLayer(const ApiContext &context, const QString &drawing, const QString &layerUUID, bool force,
                             CLVDocument **document, ApiOutcome &outcome)
{
    *document = apiFindDrawing(context, drawing, outcome);
    // The lookup was given the outcome to report into, so no second refusal is written over it
    // here.
    if (!*document)
        return nullptr;
    CLVLayer *layer = apiLayerForUUID(**document, layerUUID);
    if (!layer) {
        outcome.fail(404, QStringLiteral("Layer not found"));
        return nullptr;
    }
    // A locked layer is answered with a whole response placed in the outcome instead of a status
    // and text through fail(). Callers need only test for null in both cases.
    if (!force && layer->layerLock()) {
        outcome.response = apiLockedResponse(nullptr, QStringLiteral("Layer is locked"), context.wireLog);
        return nullptr;
    }
    return layer;
}

// The final name of a "name" and "uniquify" pair: none for no wish; false with the 409 for a
// taken name without uniquify.
bool structureFinalName(const QJsonObject &body, const CLVDocument &document, std::optional<QString> *finalName,
                        ApiOutcome &outcome)
{
    // A name that is absent, empty or not a string counts as no wish: the result is true and
    // finalName stays unset, so callers must test the optional before naming anything.
    const QJsonValue name = body.value(QStringLiteral("name"));
    if (!name.isString() || name.toString().isEmpty())
        return true;
    // The conflict flag comes back set when the name cannot be used as it stands. Only then is the
    // request refused, before the caller has touched the selection.
    bool conflict = false;
    *finalName = apiFinalGraphicName(name.toString(), document, nullptr, apiJsonTruth(body.value(QStringLiteral("uniquify"))),
                                     &conflict);
    if (conflict) {
        outcome.fail(409, kStructureNameTaken);
        return false;
    }
    return true;
}

// Checks access, path and body on the calling thread, then does everything that reads or changes
// the document inside one closure on the main thread. The closure reports through the outcome,
// whose early refusals return before the selection changes.
ApiResponse groupRoute(const ApiRequest &request, const ApiContext &context)
{
    // Access is checked before the path or body is looked at, so an unauthorized caller learns
    // nothing about either.
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    QString drawing;
    QString layerUUID;
    if (!structureLayerCaptures(request, &drawing, &layerUUID))
        return apiJsonErrorResponse(400, kStructureMissingLayer, QString(), context.wireLog);
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"graphics\""), context, &failure);
    if (!body)
        return failure;
    // The closure holds the locals by reference, so it must have finished before this function
    // returns.
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = nullptr;
        CLVLayer *layer = structureFindLayer(context, drawing, layerUUID, force, &document, outcome);
        if (!layer)
            return;
        const QJsonValue listed = body->value(QStringLiteral("graphics"));
        // This counts the entries as written, repeats included. ["X", "x"] passes here, but both
        // name the same graphic, so the list below ends with one entry and the request gets the
        // 422.
        if (!listed.isArray() || listed.toArray().size() < 2) {
            outcome.fail(400, QStringLiteral("\"graphics\" must be an array of at least 2 graphic UUIDs"));
            return;
        }
        StructureList graphics;
        for (const QJsonValue &element : listed.toArray()) {
            std::shared_ptr<CLVGraphic> graphic = structureTopLevelGraphic(*layer, element);
            if (!graphic) {
                outcome.fail(404, kStructureNotListed);
                return;
            }
            // Repeats are dropped by object identity, which also catches one UUID written in two
            // letter cases. The first mention keeps its place, so the list stays in the order of
            // the request.
            if (std::find(graphics.begin(), graphics.end(), graphic) == graphics.end())
                graphics.push_back(std::move(graphic));
        }
        if (graphics.size() < 2) {
            outcome.fail(422, QStringLiteral("Need at least 2 distinct graphics to form a group"));
            return;
        }
        std::optional<QString> finalName;
        // The name is settled while a refusal still costs nothing: after this point the selection
        // is replaced and the command runs.
        if (!structureFinalName(*body, *document, &finalName, outcome))
            return;
        CanvasStructureRole *canvas = apiCanvasStructure(*document);
        if (!canvas) {
            outcome.fail(422, kStructureNoCanvas);
            return;
        }
        // Declared outside the block because the block bounds the life of the undo step:
        // selecting, grouping and naming happen within it, the reply is built after it.
        std::shared_ptr<CLVGroup> group;
        {
            ApiDiscreteUndoGroup step(*document, QStringLiteral("Group"));
            // The command takes no arguments and works on the selection, so the selection must
            // hold exactly the listed graphics when it runs.
            canvas->structureSelectOnly(graphics);
            canvas->structureGroup();
            const StructureList selection = canvas->structureOrderedSelection();
            // back() needs a list that is not empty. If the last selected graphic is not a group,
            // asGroup gives null and the request ends in the 500 below.
            if (!selection.empty())
                group = CLVGroup::asGroup(selection.back());
            // Naming inside the step keeps it in the same undo group as the grouping.
            if (group && finalName)
                apiSetGraphicName(finalName, *group, *document);
        }
        if (!group) {
            outcome.fail(500, QStringLiteral("Group operation did not produce a group"));
            return;
        }
        // The index is looked up after the command, because the group is a new graphic with a
        // place of its own in the layer.
        outcome.result = PlistValue(apiGraphicDict(*group, apiIndexInLayer(*group)));
        outcome.resultStatus = 201;
    });
}

// Follows the same path as groupRoute, but the canvas can judge feasibility only from a live
// selection. The earlier selection is therefore remembered, replaced by the pair, and put back if
// the test fails or nothing is made.
ApiResponse combineRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    QString drawing;
    QString layerUUID;
    if (!structureLayerCaptures(request, &drawing, &layerUUID))
        return apiJsonErrorResponse(400, kStructureMissingLayer, QString(), context.wireLog);
    ApiResponse failure;
    const std::optional<QJsonObject> body = apiJsonBody(
        request, QStringLiteral("Request body is empty; expected JSON with \"operation\" and \"graphics\""), context, &failure);
    if (!body)
        return failure;
    // The word is resolved before the switch to the main thread, so an unknown operation gets its
    // 400 even when the drawing or layer does not exist.
    const StructureCombineOperation *operation =
        structureRowForWord(kStructureCombineOperations, body->value(QStringLiteral("operation")));
    if (!operation)
        return apiJsonErrorResponse(400, QStringLiteral("\"operation\" must be \"union\", \"difference\" or \"intersection\""),
                                    QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        CLVDocument *document = nullptr;
        CLVLayer *layer = structureFindLayer(context, drawing, layerUUID, force, &document, outcome);
        if (!layer)
            return;
        const QJsonValue listed = body->value(QStringLiteral("graphics"));
        // Exactly two are needed and their order counts: the first is A, the second B, and a
        // difference takes B from A.
        if (!listed.isArray() || listed.toArray().size() != 2) {
            outcome.fail(400, QStringLiteral("\"graphics\" must be an array of exactly 2 graphic UUIDs [A, B]"));
            return;
        }
        const std::shared_ptr<CLVGraphic> a = structureTopLevelGraphic(*layer, listed.toArray().at(0));
        // B is not searched for once A is missing, as either gap gives the same 404.
        const std::shared_ptr<CLVGraphic> b = a ? structureTopLevelGraphic(*layer, listed.toArray().at(1)) : nullptr;
        if (!a || !b) {
            outcome.fail(404, kStructureNotListed);
            return;
        }
        // Compares the objects found, so one UUID given twice is caught whatever its letter case.
        if (a == b) {
            outcome.fail(422, QStringLiteral("A and B must be two different graphics"));
            return;
        }
        // The kind is tested before the locks, so a locked line or group is reported as
        // unsuitable, not as locked.
        if (!a->acceptsCombine() || !b->acceptsCombine()) {
            outcome.fail(422, QStringLiteral("Both graphics must be closed shapes or paths (rectangle, oval, polygon, closed "
                                             "path, ...); lines, text, images and groups cannot be combined"));
            return;
        }
        // A refusal writes its own answer into the outcome and returns true. The short circuit
        // stops at A, so B's answer cannot replace it.
        if (apiRefuseLocked(a.get(), force, true, false, false, context, outcome)
            || apiRefuseLocked(b.get(), force, true, false, false, context, outcome))
            return;
        std::optional<QString> finalName;
        if (!structureFinalName(*body, *document, &finalName, outcome))
            return;
        CanvasStructureRole *canvas = apiCanvasStructure(*document);
        if (!canvas) {
            outcome.fail(422, kStructureNoCanvas);
            return;
        }
        // Read before the selection is replaced, since both failure paths below need it to restore
        // what the user had selected.
        const StructureList remembered = canvas->structureOrderedSelection();
        canvas->structureSelectOnly({a, b});
        // The test reads the selection, so it must follow structureSelectOnly. It runs before the
        // undo step opens, which is why an infeasible pair leaves no step.
        if (!canvas->structureCanCombine(operation->difference)) {
            canvas->structureSelectOnly(remembered);
            outcome.fail(422, QLatin1String(operation->infeasible));
            return;
        }
        std::shared_ptr<CLVGraphic> made;
        {
            ApiDiscreteUndoGroup step(*document, QLatin1String(operation->actionName));
            // The canvas combines the lower shape with the upper one: with A above B the kept
            // sides swap, so that a difference still takes B from A.
            const bool aAbove = a->graphicLayerIndex() > b->graphicLayerIndex();
            // For a difference with A at index 5 and B at index 2, aAbove is true and the call is
            // (true, false). With the indexes exchanged it is (false, true). The indexes are read
            // before the call, while both shapes are still in the layer.
            canvas->structureCombine(aAbove ? operation->keepInsideB : operation->keepInsideA,
                                     aAbove ? operation->keepInsideA : operation->keepInsideB);
            const StructureList selection = canvas->structureOrderedSelection();
            // Success is read from the selection: it must hold a single graphic that is neither
            // input. If the command did nothing, A and B are still selected and made stays null.
            if (selection.size() == 1 && selection.front() != a && selection.front() != b)
                made = selection.front();
            if (made && finalName)
                apiSetGraphicName(finalName, *made, *document);
        }
        // The pair was selected for the command, so the earlier selection has to be put back here
        // as well.
        if (!made) {
            canvas->structureSelectOnly(remembered);
            outcome.fail(422, QStringLiteral("The combine produced no result (the paths may not intersect cleanly)"));
            return;
        }
        outcome.result = PlistValue(apiGraphicDict(*made, apiIndexInLayer(*made)));
        outcome.resultStatus = 201;
    });
}

// The shared helper does the checks common to routes that name one graphic, and fills in the
// failure when it returns nothing.
ApiResponse ungroupRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, QStringLiteral("Missing drawing, layer, or graphic UUID in path"), QString(), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    // A reference into parts, which lives until this function returns and so outlasts the
    // closure's use of it.
    const ApiGraphicCaptures &captures = parts->captures;
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        // A shared pointer keeps the group alive while the command takes it apart, even if the
        // layer lets go of it.
        const std::shared_ptr<CLVGraphic> graphic = hit->graphic->shared_from_this();
        if (!CLVGroup::asGroup(graphic.get())) {
            outcome.fail(422, QStringLiteral("Graphic is not a group"));
            return;
        }
        // A chain longer than one entry names a graphic inside another. This is tested before the
        // lock, so a nested group gets this 422 in a locked layer too.
        if (captures.chain.size() > 1) {
            outcome.fail(422, QStringLiteral("v1 ungroups top-level groups only"));
            return;
        }
        if (!force && hit->layer->layerLock()) {
            outcome.response = apiLockedResponse(nullptr, QStringLiteral("Layer is locked"), context.wireLog);
            return;
        }
        CanvasStructureRole *canvas = apiCanvasStructure(*hit->document);
        if (!canvas) {
            outcome.fail(422, kStructureNoCanvas);
            return;
        }
        StructureList released;
        {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Ungroup"));
            canvas->structureSelectOnly({graphic});
            canvas->structureUngroup();
            // The pieces are known only from the selection the command leaves, so it must be read
            // before anything else changes the selection.
            released = canvas->structureOrderedSelection();
        }
        // The count is the length of the list just sent; if nothing is left selected the reply is
        // an empty list and 0. No status is set here, unlike the routes that create a graphic and
        // answer 201.
        PlistDictionary result;
        result.insert(QStringLiteral("graphics"), apiGraphicsArray(released));
        result.insert(QStringLiteral("count"), PlistValue::integer(std::int64_t(released.size())));
        outcome.result = PlistValue(std::move(result));
    });
}

// The command may hand back a different object in place of the one it was given. The handler
// therefore reads the result from the selection and carries the UUID over, so that the client's
// UUID still names the flipped graphic.
ApiResponse flipRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, QStringLiteral("Missing path UUIDs"), QStringLiteral("Request body is empty; expected JSON with \"axis\""), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    // Resolved before the graphic is looked up, so a bad axis gets its 400 whatever the path
    // names.
    const StructureFlipAxis *axis = structureRowForWord(kStructureFlipAxes, body.value(QStringLiteral("axis")));
    if (!axis)
        return apiJsonErrorResponse(400, QStringLiteral("\"axis\" must be \"horizontal\", \"vertical\", or \"mirror\""),
                                    QString(), context.wireLog);
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        if (apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        CanvasStructureRole *canvas = apiCanvasStructure(*hit->document);
        if (!canvas) {
            outcome.fail(422, kStructureNoCanvas);
            return;
        }
        const std::shared_ptr<CLVGraphic> graphic = hit->graphic->shared_from_this();
        // Copied before the flip, because the graphic that comes out may be another object with
        // another UUID.
        const std::optional<QString> uuid = graphic->graphicUUID();
        const StructureList remembered = canvas->structureOrderedSelection();
        std::shared_ptr<CLVGraphic> flipped;
        {
            ApiDiscreteUndoGroup step(*hit->document, QLatin1String(axis->actionName));
            canvas->structureSelectOnly({graphic});
            canvas->structureFlip(axis->flipSpec);
            const StructureList selection = canvas->structureOrderedSelection();
            // An empty selection is taken to mean that the graphic was changed in place, so
            // flipped is never null below.
            flipped = selection.empty() ? graphic : selection.front();
            if (uuid)
                flipped->setGraphicUUID(uuid);
            // The earlier selection comes back while the step is still open. Grouping and
            // ungrouping instead leave their result selected.
            canvas->structureSelectOnly(remembered);
        }
        // The same object keeps the index found with it; a replacement has its index looked up
        // afresh.
        const std::int64_t index = flipped.get() == hit->graphic ? hit->index : apiIndexInLayer(*flipped);
        outcome.result = PlistValue(apiGraphicDict(*flipped, index));
    });
}

} // namespace

// The case numbers must agree with the route table. Any other number gives an empty handler, which
// the caller must test for before calling it.
ApiHandler apiStructureRouteHandler(int number)
{
    switch (number) {
    case 57:
        return groupRoute;
    case 58:
        return combineRoute;
    case 59:
        return ungroupRoute;
    case 63:
        return flipRoute;
    default:
        return {};
    }
}

} // namespace velloran
