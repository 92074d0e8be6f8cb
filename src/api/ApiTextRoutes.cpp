/*
 * Answers seven numbered requests about the text of graphics: read, set, measure (free text or an
 * area), set many, insert and disconnect. Each handler checks authorisation first, then parses
 * whatever path and body it takes, and only then enters apiRunOnMainThread, where graphics are
 * looked up and changed. A malformed path or request body is therefore answered before any
 * document is touched. Inside the main-thread block, results and failures travel through the
 * ApiOutcome instead of a return value. Handlers that edit do so inside an ApiDiscreteUndoGroup
 * whose scope closes before the outcome's result is set.
 */
#include "api/ApiTextRoutes.h"

#include "api/ApiGraphicPath.h"
#include "api/ApiJsonPlist.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiTextForms.h"
#include "api/ApiWireObjects.h"
#include "model/hosts/ContainedTextRole.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include <QJsonArray>

namespace velloran {

namespace {

// A batch sets at most this many texts.
constexpr qsizetype kTextBatchLimit = 1000;

// Shared by the single-graphic routes and the batch items, so the same condition reads the same in
// both; it goes with status 422.
const QString kNoTextTarget = QStringLiteral("Graphic is not a text area and has no contained text");

// A borrowed pointer, so a target is good only while its graphic lives and must not leave the
// main-thread block that found it. textTargetOf gives nullopt instead of a target with a null
// area.
struct TextTarget {
    CLVTextArea *area = nullptr;
    bool contained = false;
};

// The graphic itself when it is a text area, else the text area it contains.
std::optional<TextTarget> textTargetOf(CLVGraphic &graphic)
{
    // The graphic itself is tried first, so a text area is its own target even if it sits inside
    // another graphic, and is then reported as "text", not "contained-text".
    if (auto *area = textAreaGraphicOf(&graphic))
        return TextTarget{area, false};
    if (auto *area = textAreaGraphicOf(graphic.textContained().get()))
        return TextTarget{area, true};
    return std::nullopt;
}

// Reads the area at the moment of the call, so an editing route has to call it after applying its
// change for the answer to show the new state.
PlistDictionary textAnswer(const TextTarget &target)
{
    PlistDictionary answer = apiTextDictForTextArea(*target.area);
    answer.insert(QStringLiteral("textTarget"), PlistValue::string(target.contained ? QStringLiteral("contained-text") : QStringLiteral("text")));
    return answer;
}

// Null when the document has no graphic controller or the controller offers no such role; the
// insert and disconnect routes both test for it before use.
ContainedTextRole *containedTextRoleOf(CLVDocument &document)
{
    DocumentControllerHost *controller = documentContextOf(document).graphicController();
    return controller ? controller->containedText() : nullptr;
}

// The route's frame up to the main thread: authorised, the graphic path, and the block given the
// graphic it names.
ApiResponse onGraphic(const ApiRequest &request, const ApiContext &context, const std::function<void(ApiGraphicHit &, ApiOutcome &)> &body)
{
    // Authorisation is already settled here: every route runs apiAuthorize before calling this
    // helper.
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, &failure);
    if (!path)
        return failure;
    // The block captures the path and the body callback by reference, so it depends on
    // apiRunOnMainThread not returning until the block has finished.
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome);
        // Without a hit the body is skipped and the outcome stays as apiResolveGraphicPath left
        // it.
        if (hit)
            body(*hit, outcome);
    });
}

ApiResponse readTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    return onGraphic(request, context, [](ApiGraphicHit &hit, ApiOutcome &outcome) {
        if (const std::optional<TextTarget> target = textTargetOf(*hit.graphic))
            outcome.result = PlistValue(textAnswer(*target));
        else
            outcome.fail(422, kNoTextTarget);
    });
}

ApiResponse setTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    // Only the success of the parse matters here, since onGraphic parses the path again. Doing it
    // early makes a bad path win over a missing or invalid body when both are wrong.
    if (!apiGraphicPathFromRequest(request, context, &failure))
        return failure;
    const std::optional<QJsonObject> body = apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON"), context, &failure);
    if (!body)
        return failure;
    if (const QString problem = apiTextBodyProblem(*body); !problem.isEmpty())
        return apiJsonErrorResponse(400, problem, QString(), context.wireLog);
    // Worked out once because the lock check needs to know whether the edit would also change the
    // area's size, not just its text.
    const bool resizing = apiTextBodyResizes(*body);
    return onGraphic(request, context, [&](ApiGraphicHit &hit, ApiOutcome &outcome) {
        const std::optional<TextTarget> target = textTargetOf(*hit.graphic);
        if (!target) {
            outcome.fail(422, kNoTextTarget);
            return;
        }
        // The lock check is made on the text area that will change; for contained text that is the
        // inner area, not the graphic named in the path.
        if (apiRefuseLocked(target->area, force, false, false, resizing, context, outcome))
            return;
        {
            // apiApplyTextBody registers its changes without naming them, so this group supplies
            // the step's name. The inner braces end the group before the answer is read.
            ApiDiscreteUndoGroup step(*hit.document, QStringLiteral("Set Text"));
            apiApplyTextBody(*body, *target->area, *hit.document);
        }
        outcome.result = PlistValue(textAnswer(*target));
    });
}

// Needs no document or graphic path: style comes from the default attributes plus the overrides in
// the body, and nothing is stored.
ApiResponse measureFreeTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected { \"text\": … }"), context, &failure);
    if (!body)
        return failure;
    const QJsonValue text = body->value(QStringLiteral("text"));
    if (!text.isString())
        return apiJsonErrorResponse(400, QStringLiteral("\"text\" must be a string"), QString(), context.wireLog);
    const QJsonValue width = body->value(QStringLiteral("width"));
    if (!width.isUndefined() && (!width.isDouble() || width.toDouble() < 0))
        return apiJsonErrorResponse(400, QStringLiteral("\"width\" must be a number of points (0 for no wrapping)"), QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::shared_ptr<const TextRunAttributes> attributes =
            apiTextAttributesForBase(nullptr, CLVTextArea::defaultTextAttributesForDocument(nullptr), *body);
        outcome.result = PlistValue(apiMeasureText(text.toString(), attributes, width.toDouble(), CLVTextArea::defaultLineFragmentPaddingForNew()));
    });
}

ApiResponse measureAreaTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    if (!apiGraphicPathFromRequest(request, context, &failure))
        return failure;
    QJsonObject body;
    // The body is optional here. Without one the object stays empty, so there is no new text and
    // no override, and the area's present text is measured in its present style.
    if (request.hasBody && !request.body.isEmpty()) {
        const std::optional<QJsonObject> parsed = apiJsonBody(request, QString(), context, &failure);
        if (!parsed)
            return failure;
        body = *parsed;
    }
    const QJsonValue text = body.value(QStringLiteral("text"));
    if (!text.isUndefined() && !text.isString())
        return apiJsonErrorResponse(400, QStringLiteral("\"text\" must be a string"), QString(), context.wireLog);
    return onGraphic(request, context, [&](ApiGraphicHit &hit, ApiOutcome &outcome) {
        const std::optional<TextTarget> target = textTargetOf(*hit.graphic);
        if (!target) {
            outcome.fail(422, kNoTextTarget);
            return;
        }
        CLVTextArea &area = *target->area;
        const AttributedText &current = area.clvAttributedContents();
        // A missing "text" becomes nullopt and keeps the area's own text, while "" is a real value
        // and measures empty text. The result is a separate value that is only measured, so this
        // route needs neither a lock check nor an undo group.
        const AttributedText contents = apiAttributedTextForBase(
            &current, area.baseTextAttributes(), text.isString() ? std::optional<QString>(text.toString()) : std::nullopt, body);
        outcome.result = PlistValue(apiMeasureDictForTextArea(area, contents));
    });
}

// The graphic chain an item of a batch names: "graphic" (a UUID, "name:<name>" or a chain
// array), else "name".
QStringList batchItemChain(const QJsonObject &item)
{
    const QJsonValue graphic = item.value(QStringLiteral("graphic"));
    // An empty string or empty array does not count as a name and falls through: {"graphic": "",
    // "name": "Title"} gives the chain "name:Title".
    if (graphic.isString() && !graphic.toString().isEmpty())
        return {graphic.toString()};
    if (graphic.isArray() && !graphic.toArray().isEmpty()) {
        QStringList chain;
        // A segment that is not a string becomes an empty string instead of being dropped, so the
        // chain keeps its length and the other segments keep their positions.
        for (const QJsonValue &segment : graphic.toArray())
            chain.append(segment.toString());
        return chain;
    }
    const QJsonValue name = item.value(QStringLiteral("name"));
    if (name.isString() && !name.toString().isEmpty())
        return {QStringLiteral("name:") + name.toString()};
    // An empty chain is the sign for "no target given", which the batch route turns into status
    // 400 for that item.
    return {};
}

// Errors come at two levels. A bad path, body or "items" value fails the whole call; once the
// layer is found, each item succeeds or fails alone with its own status, and a failed item does
// not stop the ones after it.
ApiResponse setLayerTextsRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path = apiLayerPathFromRequest(request, context, QStringLiteral("Missing path UUIDs"), &failure);
    if (!path)
        return failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected { \"items\": [ … ] }"), context, &failure);
    if (!body)
        return failure;
    const QJsonValue itemsValue = body->value(QStringLiteral("items"));
    if (!itemsValue.isArray() || itemsValue.toArray().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("\"items\" must be a non-empty array"), QString(), context.wireLog);
    const QJsonArray items = itemsValue.toArray();
    // Checked before the main thread is entered, so an oversized batch applies nothing. The
    // message spells out the number and has to change together with kTextBatchLimit.
    if (items.size() > kTextBatchLimit)
        return apiJsonErrorResponse(400, QStringLiteral("At most 1000 items per call"), QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<ApiLayerHit> place = apiResolveLayerPath(context, *path, outcome);
        if (!place)
            return;
        CLVDocument *document = place->document;
        PlistArray results;
        results.reserve(items.size());
        std::int64_t failed = 0;
        {
            // Each item that passes its checks is applied; all of them make one step, which
            // goes unnamed and is dropped when nothing was applied.
            ApiDiscreteUndoGroup step(*document, QStringLiteral("Set Texts"));
            // Items are applied in order, so a later item sees the effect of earlier ones. If two
            // name the same graphic, the second works on the result of the first.
            for (const QJsonValue &value : items) {
                PlistDictionary entry;
                int status = 200;
                QString error;
                // toObject() on a value that is not an object gives an empty object, so this is
                // harmless before the type test below.
                const QJsonObject item = value.toObject();
                if (!value.isObject()) {
                    status = 400;
                    error = QStringLiteral("Each item must be an object");
                } else {
                    // The name is echoed as sent, before any check, so that a failed entry can
                    // still be matched to its request.
                    if (item.contains(QStringLiteral("graphic")))
                        entry.insert(QStringLiteral("graphic"), apiPlistFromJson(item.value(QStringLiteral("graphic"))));
                    else if (item.contains(QStringLiteral("name")))
                        entry.insert(QStringLiteral("name"), apiPlistFromJson(item.value(QStringLiteral("name"))));
                    const QStringList chain = batchItemChain(item);
                    // A private outcome for each item: a failed lookup writes its status and
                    // message here and leaves the outcome of the whole call alone.
                    ApiOutcome lookup;
                    std::optional<ApiGraphicHit> hit;
                    std::optional<TextTarget> target;
                    // The order of the chain matters: the item's own content is checked before the
                    // lookup, and the lock only once a target is known. The conditions also fill
                    // hit and target, which are declared outside because later branches use them.
                    if (chain.isEmpty()) {
                        status = 400;
                        error = QStringLiteral("Give \"graphic\" (a UUID, \"name:<name>\" or a chain array) or \"name\"");
                    } else if (const QString problem = apiTextBodyProblem(item); !problem.isEmpty()) {
                        status = 400;
                        error = problem;
                    } else if (!(hit = apiResolveGraphic(context, path->drawing, path->layer, chain, lookup))) {
                        status = lookup.status;
                        error = lookup.message;
                    } else if (!(target = textTargetOf(*hit->graphic))) {
                        status = 422;
                        error = kNoTextTarget;
                    } else if (const QString reason = force ? QString()
                                                            : apiLockBlockerForGraphic(target->area, false, false, apiTextBodyResizes(item));
                               !reason.isEmpty()) {
                        // With force the reason is an empty string, so this branch is not taken
                        // and the item goes on to be applied.
                        status = 423;
                        error = reason;
                    } else {
                        apiApplyTextBody(item, *target->area, *document);
                        entry.insert(QStringLiteral("text"), PlistValue(textAnswer(*target)));
                    }
                }
                entry.insert(QStringLiteral("status"), PlistValue::integer(status));
                if (status != 200) {
                    // The fallback covers a lookup that failed without leaving a message, so a
                    // failed entry does not carry an empty error.
                    entry.insert(QStringLiteral("error"), PlistValue::string(error.isEmpty() ? QStringLiteral("Failed") : error));
                    ++failed;
                }
                // Appended for failures too, so results[i] always belongs to items[i].
                results.append(PlistValue(std::move(entry)));
            }
        }
        PlistDictionary answer;
        answer.insert(QStringLiteral("results"), PlistValue(std::move(results)));
        // The number of items sent, not of those applied: 5 items with 2 refused give count 5 and
        // failed 2. The call itself still succeeds, so a client has to look at "failed".
        answer.insert(QStringLiteral("count"), PlistValue::integer(items.size()));
        answer.insert(QStringLiteral("failed"), PlistValue::integer(failed));
        outcome.result = PlistValue(std::move(answer));
    });
}

ApiResponse insertTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    if (!apiGraphicPathFromRequest(request, context, &failure))
        return failure;
    // Not const, unlike the other bodies, because a default alignment may be added below.
    std::optional<QJsonObject> body = apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"text\""), context, &failure);
    if (!body)
        return failure;
    const QJsonValue text = body->value(QStringLiteral("text"));
    if (!text.isString() || text.toString().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("\"text\" (non-empty string) is required"), QString(), context.wireLog);
    const QJsonValue centredValue = body->value(QStringLiteral("centered"));
    // Only a boolean or number is taken as an answer: false and 0 turn centring off, while a
    // missing value, null or a string such as "no" leaves it on.
    const bool centred = (centredValue.isBool() || centredValue.isDouble()) ? centredValue.toVariant().toBool() : true;
    // An alignment given by the client wins. With "centered" true and "alignment" "left" the text
    // stays left-aligned, though the insert is still asked to centre.
    if (centred && !body->contains(QStringLiteral("alignment")))
        body->insert(QStringLiteral("alignment"), QStringLiteral("center"));
    return onGraphic(request, context, [&](ApiGraphicHit &hit, ApiOutcome &outcome) {
        CLVGraphic &graphic = *hit.graphic;
        // A text box and a graphic that already has text are told apart before the general
        // acceptance test, so the client gets the more precise message.
        if (graphic.role<TextAreaRole>()) {
            outcome.fail(422, QStringLiteral("Graphic is a text box - set its text with PATCH .../text"));
            return;
        }
        if (graphic.graphicContainsText()) {
            outcome.fail(409, QStringLiteral("Graphic already has contained text"));
            return;
        }
        ContainedTextRole *canvas = containedTextRoleOf(*hit.document);
        if (!graphic.acceptsTextInsert() || !canvas) {
            outcome.fail(422, QStringLiteral("Graphic does not accept inserted text"));
            return;
        }
        // The host is checked for locks because the contained text does not exist yet.
        if (apiRefuseLocked(&graphic, force, false, false, false, context, outcome))
            return;
        // There is no base text or base style, so the style starts from the system font at 12
        // points and then takes the overrides.
        const AttributedText contents = apiAttributedTextForBase(nullptr, nullptr, text.toString(), *body);
        {
            ApiDiscreteUndoGroup step(*hit.document, centred ? QStringLiteral("Insert Centered Text") : QStringLiteral("Insert Text"));
            canvas->insertContainedText(graphic.shared_from_this(), contents, centred);
        }
        // The insert's success is judged by reading the host's contained text back, after the undo
        // group has closed.
        auto *area = textAreaGraphicOf(graphic.textContained().get());
        if (!area) {
            outcome.fail(422, QStringLiteral("Insert produced no contained text (graphic may be nested in a group)"));
            return;
        }
        PlistDictionary answer = apiRunsDictForTextArea(*area);
        answer.insert(QStringLiteral("textTarget"), PlistValue::string(QStringLiteral("contained-text")));
        // Only the UUID is read from this dictionary, so the index 0 passed in has no effect on
        // the answer.
        answer.insert(QStringLiteral("containedTextUUID"), PlistValue::string(apiGraphicDict(*area, 0).value(QStringLiteral("graphicUUID")).toString()));
        const Rect bounds = area->hiddenBounds();
        // Asks for the size at the area's present width, so the height tells whether the wrapped
        // text overflows.
        const Size required = area->requiredSize(bounds.size.width);
        PlistDictionary layout;
        layout.insert(QStringLiteral("bounds"), PlistValue(apiRectDict(bounds)));
        layout.insert(QStringLiteral("requiredSize"), PlistValue(apiSizeDict(required)));
        // Half a point of overflow is tolerated: in an area 20 points high, 20.4 still fits and
        // 20.6 does not.
        layout.insert(QStringLiteral("fits"), PlistValue::boolean(required.height <= bounds.size.height + 0.5));
        answer.insert(QStringLiteral("layout"), PlistValue(std::move(layout)));
        outcome.result = PlistValue(std::move(answer));
        outcome.resultStatus = 201;
    });
}

ApiResponse disconnectTextRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    return onGraphic(request, context, [&](ApiGraphicHit &hit, ApiOutcome &outcome) {
        std::shared_ptr<CLVGraphic> host;
        std::shared_ptr<CLVGraphic> text;
        auto *area = hit.graphic->role<TextAreaRole>();
        // Either end of the link may be named: a contained text area leads to its host, and any
        // other graphic is taken as the host and asked for its text. A text area that stands alone
        // takes the second way too.
        if (area && area->containingGraphicO()) {
            host = area->containingGraphicO();
            text = hit.graphic->shared_from_this();
        } else {
            host = hit.graphic->shared_from_this();
            text = host->textContained();
        }
        if (!text) {
            outcome.fail(422, QStringLiteral("Graphic has no contained text"));
            return;
        }
        // The lock of the host decides, even when the path names the contained text.
        if (apiRefuseLocked(host.get(), force, false, false, false, context, outcome))
            return;
        ContainedTextRole *canvas = containedTextRoleOf(*hit.document);
        // Declared outside the group's scope so that the undo step is closed before the result is
        // examined.
        std::shared_ptr<CLVGraphic> freed;
        if (canvas) {
            ApiDiscreteUndoGroup step(*hit.document, QStringLiteral("Disconnect Text"));
            freed = canvas->disconnectContainedText(host, text);
        }
        if (!freed) {
            outcome.fail(422, QStringLiteral("Contained text was empty; it was unlinked but no text box was produced"));
            return;
        }
        // The index is read after the disconnect, so it gives the freed text box's own place in
        // its layer.
        outcome.result = PlistValue(apiGraphicDict(*freed, freed->graphicLayerIndex()));
    });
}

} // namespace

// Numbers outside 43 to 49 give an empty handler, so a caller must test the result before calling
// it. The numbers have to match the ones the caller uses for these routes.
ApiHandler apiTextRouteHandler(int number)
{
    switch (number) {
    case 43:
        return &readTextRoute;
    case 44:
        return &setTextRoute;
    case 45:
        return &measureFreeTextRoute;
    case 46:
        return &measureAreaTextRoute;
    case 47:
        return &setLayerTextsRoute;
    case 48:
        return &insertTextRoute;
    case 49:
        return &disconnectTextRoute;
    default:
        return {};
    }
}

} // namespace velloran
