/*
 * Serves the reading and changing of a graphic's attributes with two generic handlers, driven by
 * one constant AttributeKind record for each attribute. A change runs in two phases on the main
 * thread: the record's prepare function checks the JSON value and returns a closure holding the
 * finished attribute, and only then does the handler open an undo group and call that closure. The
 * answer is read back from the graphic afterwards. Style has its own pair of handlers, since its
 * body has two keys and its answer describes the whole graphic. apiAttributeRouteHandler ties
 * route numbers to handlers.
 */
#include "api/ApiAttributeRoutes.h"

#include "api/ApiArrowSpec.h"
#include "api/ApiBrushSpec.h"
#include "api/ApiConduitSpec.h"
#include "api/ApiCrossOverSpec.h"
#include "api/ApiDashSpec.h"
#include "api/ApiGradientSpec.h"
#include "api/ApiGraphicPath.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiPathNodes.h"
#include "api/ApiPatternSpec.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiShadowSpec.h"
#include "api/ApiStyleSpec.h"
#include "api/ApiWireObjects.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/walls/CLVWallPath.h"

#include <functional>

namespace velloran {

namespace {

// The change a builder made ready: applied inside the undo group.
using PreparedChange = std::function<void(CLVGraphic &, CLVDocument &)>;

// One attribute: its key and flag key on the wire, whether a graphic can carry it, its reader,
// and for the changing route its builder (an empty change with *status and *message when it
// refuses), the undo step's name and the three refusal texts.
struct AttributeKind {
    // Names the value both in the request body and in the answer, so a client can send back under
    // the same key what it has read.
    const char *key;
    // In a reading it carries the result of capable; after a change it is simply true, as an
    // incapable graphic has been refused by then.
    const char *flagKey;
    // Must accept only graphics that prepare can work on: several prepare functions dereference
    // the graphic's path or wall without testing it.
    bool (*capable)(const CLVGraphic &);
    PlistValue (*spec)(const CLVGraphic &, const ApiContext &);
    // Runs on the main thread before the undo group opens, so it may read the graphic's current
    // value but must leave the changing to the closure it returns. Null for a kind that is only
    // read.
    PreparedChange (*prepare)(const QJsonValue &, CLVGraphic &, const ApiContext &, int *, QString *);
    const char *actionName;
    // Answers a request with no body, while provideMessage answers a body without the key; both
    // are 400. The refusal text goes with the 422 for a graphic that fails capable.
    const char *emptyMessage;
    const char *provideMessage;
    const char *refusal;
};

// The graphic's path when it is one that takes arrows, brushes or crossovers.
CLVBezier *pathOf(CLVGraphic &graphic)
{
    auto *path = graphic.role<PathRole>();
    // Null for a graphic without the path role; callers that dereference the result rely on the
    // isPath part of their kind's capable test.
    return path ? &path->pathGraphic() : nullptr;
}
bool isPath(const CLVGraphic &graphic)
{
    return graphic.role<PathRole>() != nullptr;
}

// Crossovers go on path graphics that take them.
bool takesCrossOver(const CLVGraphic &graphic)
{
    return graphic.acceptsCrossOver() && isPath(graphic);
}

// Joins a built attribute to the setter that will store it. A null attribute becomes an empty
// function, which changeAttributeRoute reads as a refusal, so a builder must return an object even
// for "none", as apiArrowFromSpec does.
template <class Attribute, class Setter>
PreparedChange changeOf(std::shared_ptr<const Attribute> attribute, Setter setter)
{
    if (!attribute)
        return {};
    // Captured by value: the closure shares ownership of the attribute and outlives the prepare
    // function that made it.
    return [attribute, setter](CLVGraphic &graphic, CLVDocument &document) { setter(attribute, graphic, document); };
}

// Conduits are walls; their settings change over a copy of the current ones.
CLVWallPath *wallOf(CLVGraphic &graphic)
{
    return wallGraphicOf(&graphic);
}
bool isConduit(const CLVGraphic &graphic)
{
    return graphic.role<WallGraphicRole>() != nullptr;
}
// value.toObject() would turn any other type into an empty object, so the route checks for an
// object before it gets here. The wall is dereferenced untested, which leans on isConduit having
// accepted the graphic.
PreparedChange prepareConduit(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiConduitSpecFromBody(value.toObject(), &wallOf(graphic)->wallSpec(), status, message),
                    [](const auto &spec, CLVGraphic &target, CLVDocument &document) {
                        apiSetGraphicConduitSpec(spec, *wallOf(target), document);
                    });
}

// The one prepare function that does not hand the graphic's current value to its builder: the new
// dash depends on the request and the context alone.
PreparedChange prepareDash(const QJsonValue &value, CLVGraphic &, const ApiContext &context, int *status, QString *message)
{
    return changeOf(apiDashPatternFromSpec(value, context, status, message),
                    [](const auto &dash, CLVGraphic &graphic, CLVDocument &document) { apiSetDashPattern(dash, graphic, document); });
}
// The current shadow goes along as the base for the new one. The closure is given its target again
// when it runs, so it keeps no reference to the graphic.
PreparedChange prepareShadow(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiShadowFromSpec(value, graphic.graphicShadow(), status, message),
                    [](const auto &shadow, CLVGraphic &target, CLVDocument &document) { apiSetGraphicShadow(shadow, target, document); });
}
PreparedChange prepareGradient(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiGradientFromSpec(value, graphic.gradientFill(), status, message),
                    [](const auto &fill, CLVGraphic &target, CLVDocument &document) { apiSetGradientFill(fill, target, document); });
}
PreparedChange preparePattern(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiPatternFromSpec(value, graphic.graphicPattern(), status, message),
                    [](const auto &pattern, CLVGraphic &target, CLVDocument &document) { apiSetGraphicPattern(pattern, target, document); });
}
// Needs both the current hatch as a base and the context, which the hatch builder takes as well.
PreparedChange prepareHatch(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &context, int *status, QString *message)
{
    return changeOf(apiHatchFromSpec(value, graphic.graphicHatch(), context, status, message),
                    [](const auto &hatch, CLVGraphic &target, CLVDocument &document) { apiSetGraphicHatch(hatch, target, document); });
}
// pathOf is dereferenced here and again in the closure; kArrow's capable test includes isPath for
// that reason.
PreparedChange prepareArrow(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiArrowFromSpec(value, pathOf(graphic)->arrow(), status, message),
                    [](const auto &arrow, CLVGraphic &target, CLVDocument &document) { apiSetGraphicArrow(arrow, *pathOf(target), document); });
}
// Relies on takesCrossOver having found the path role, both for reading the current crossover and
// for storing the new one.
PreparedChange prepareCrossOver(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiCrossOverFromSpec(value, pathOf(graphic)->crossOver(), status, message),
                    [](const auto &crossOver, CLVGraphic &target, CLVDocument &document) {
                        apiSetGraphicCrossOver(crossOver, *pathOf(target), document);
                    });
}
// As with arrows, the current brush is read through the path, so kBrush has to test isPath besides
// acceptsBrush.
PreparedChange prepareBrush(const QJsonValue &value, CLVGraphic &graphic, const ApiContext &, int *status, QString *message)
{
    return changeOf(apiBrushFromSpec(value, pathOf(graphic)->brush(), status, message),
                    [](const auto &brush, CLVGraphic &target, CLVDocument &document) { apiSetGraphicBrush(brush, *pathOf(target), document); });
}

// A reader that needs nothing of the handlers' context.
template <PlistValue (*Spec)(const CLVGraphic &)>
PlistValue specAlone(const CLVGraphic &graphic, const ApiContext &)
{
    // Gives readers of one argument the two-argument signature that AttributeKind::spec needs. The
    // reader is a template argument, so each instance is a plain function whose address fits the
    // field.
    return Spec(graphic);
}

// Only the kinds registered as edited freely; the kinds built on them (rectangles, walls) are not.
bool isEditablePath(const CLVGraphic &graphic)
{
    return graphic.graphicClass().automationEditsPath;
}

// The kinds have to be objects of static lifetime, one for each attribute: handlers keep a
// reference to them, and the changing route recognises kConduit and kGradient by address. A copy
// would lose their special treatment. The dash reader takes the context itself and so needs no
// specAlone.
const AttributeKind kDash{"dash", "dashable", [](const CLVGraphic &g) { return g.acceptsDashes(); }, &apiDashSpecForGraphic,
                          &prepareDash, "Dashes", "Request body is empty; expected JSON { \"dash\": ... }",
                          "Provide \"dash\": \"none\" | <builtin name> | { pattern, phase }", "This graphic type does not accept dashes"};
const AttributeKind kShadow{"shadow", "shadowable", [](const CLVGraphic &g) { return g.acceptsShadow(); }, &specAlone<&apiShadowSpecForGraphic>,
                            &prepareShadow, "Shadow", "Request body is empty; expected JSON { \"shadow\": ... }",
                            "Provide \"shadow\": \"none\" | { color, drop, angle, blur }", "This graphic type does not accept a shadow"};
const AttributeKind kGradient{"gradient", "gradientable", [](const CLVGraphic &g) { return g.acceptsGradientFill(); },
                              &specAlone<&apiGradientSpecForGraphic>, &prepareGradient, "Gradient",
                              "Request body is empty; expected JSON { \"gradient\": ... }",
                              "Provide \"gradient\": \"none\" | { type, stops, angle, radius }",
                              "This graphic type does not accept a gradient fill"};
const AttributeKind kPattern{"pattern", "patternable", [](const CLVGraphic &g) { return g.acceptsPattern(); }, &specAlone<&apiPatternSpecForGraphic>,
                             &preparePattern, "Pattern", "Request body is empty; expected JSON { \"pattern\": ... }",
                             "Provide \"pattern\": \"none\" | { set, name, overlay }", "This graphic type does not accept a pattern fill"};
const AttributeKind kHatch{"hatch", "hatchable", [](const CLVGraphic &g) { return g.acceptsHatch(); }, &specAlone<&apiHatchSpecForGraphic>,
                           &prepareHatch, "Hatch", "Request body is empty; expected JSON { \"hatch\": ... }",
                           "Provide \"hatch\": \"none\" | { name, angle, scale, double }", "This graphic type does not accept a hatch fill"};
// acceptsArrow alone is not enough, since prepareArrow goes through the path role.
const AttributeKind kArrow{"arrow", "arrowable", [](const CLVGraphic &g) { return g.acceptsArrow() && isPath(g); }, &specAlone<&apiArrowSpecForGraphic>,
                           &prepareArrow, "Arrow", "Request body is empty; expected JSON { \"arrow\": ... }",
                           "Provide \"arrow\": \"none\" | { form, ends, size, angle, reference, shift }",
                           "This graphic type does not accept an arrow (only open paths do)"};
const AttributeKind kBrush{"brush", "brushable", [](const CLVGraphic &g) { return g.acceptsBrush() && isPath(g); }, &specAlone<&apiBrushSpecForGraphic>,
                           &prepareBrush, "Brush", "Request body is empty; expected JSON { \"brush\": ... }",
                           "Provide \"brush\": \"none\" | { type: \"profile\" | \"artistic\", ... }",
                           "This graphic type does not accept a brush (only bezier paths do)"};
// The only kind whose value must be an object; its provide text therefore offers no "none".
const AttributeKind kConduit{"conduit", "conduitable", &isConduit, &specAlone<&apiConduitSpecForGraphic>, &prepareConduit, "Conduit",
                             "Request body is empty; expected JSON { \"conduit\": { ... } }",
                             "Provide \"conduit\": { thickness?, join?, startCap?, endCap?, miterLimit? }", "This graphic is not a conduit"};
const AttributeKind kCrossOver{"crossover", "crossoverable", &takesCrossOver, &specAlone<&apiCrossOverSpecForGraphic>, &prepareCrossOver, "Crossover",
                               "Request body is empty; expected JSON { \"crossover\": ... }",
                               "Provide \"crossover\": \"none\" | { style, position, direction, along, across, down, size }",
                               "This graphic type does not accept a crossover (only open paths do)"};
// Has no prepare function, so it must never be given to changeAttributeRoute, which would call a
// null pointer.
const AttributeKind kPath{"path", "editable", &isEditablePath, &specAlone<&apiPathSpecForGraphic>, nullptr, "", "", "", ""};

// Reads the attribute from the graphic instead of echoing the request, so after a change the
// client sees what was stored. An arrow form sent as "open dot" is answered as "Open Dot", beside
// "arrowable": true.
PlistDictionary attributeAnswer(const AttributeKind &kind, const CLVGraphic &graphic, bool flag, const ApiContext &context)
{
    PlistDictionary answer;
    answer.insert(QString::fromLatin1(kind.key), kind.spec(graphic, context));
    answer.insert(QString::fromLatin1(kind.flagKey), PlistValue::boolean(flag));
    return answer;
}

// Makes a handler that keeps a reference to the kind, not a copy, so the argument must outlive
// every use of the handler; the constants above do.
ApiHandler readAttributeRoute(const AttributeKind &kind)
{
    return [&kind](const ApiRequest &request, const ApiContext &context) {
        if (!apiAuthorize(request, context))
            return apiUnauthorizedResponse();
        ApiResponse failure;
        const std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, &failure);
        if (!path)
            return failure;
        // The block borrows path, kind and context by reference, so it has to finish before this
        // call returns.
        return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
            const std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome);
            // A graphic that cannot carry the attribute is not refused here: it is answered with
            // its flag false. Without a hit nothing is set, as apiResolveGraphicPath was given the
            // outcome to report the failure in.
            if (hit)
                outcome.result = PlistValue(attributeAnswer(kind, *hit->graphic, kind.capable(*hit->graphic), context));
        });
    };
}

// A gradient that shows is hidden by a pattern fill without overlay: the answer says so.
bool gradientHiddenByPattern(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGradientFill> &fill = graphic.gradientFill();
    const std::shared_ptr<const CLVPattern> &pattern = graphic.graphicPattern();
    // A gradient of type None gives no note, because there is nothing to hide, and neither does a
    // pattern attribute that holds no actual fill.
    return fill && fill->gradientFillType() != GradientFillType::None && pattern && pattern->patternFill() && !pattern->patternOverlay();
}

// Tests that need only the request come first and answer without the main thread; those that need
// the graphic run in one block on it, so the graphic is tested and changed in the same turn.
ApiHandler changeAttributeRoute(const AttributeKind &kind)
{
    return [&kind](const ApiRequest &request, const ApiContext &context) {
        if (!apiAuthorize(request, context))
            return apiUnauthorizedResponse();
        const bool force = apiForceFlag(request);
        ApiResponse failure;
        const std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, &failure);
        if (!path)
            return failure;
        const std::optional<QJsonObject> body = apiJsonBody(request, QString::fromUtf8(kind.emptyMessage), context, &failure);
        if (!body)
            return failure;
        const QString key = QString::fromLatin1(kind.key);
        // A missing key yields an undefined value, but an explicit null counts as present and
        // reaches the builder. {"arrow": null} therefore passes the test below and is refused by
        // apiArrowFromSpec with 400, as neither "none" nor an object.
        const QJsonValue value = body->value(key);
        // The conduit's settings must be an object; any other attribute's value goes to its builder.
        if (!body->contains(key) || (&kind == &kConduit && !value.isObject()))
            return apiJsonErrorResponse(400, QString::fromUtf8(kind.provideMessage), QString(), context.wireLog);
        return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
            const std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome);
            if (!hit)
                return;
            CLVGraphic &graphic = *hit->graphic;
            // Has to precede prepare, which may dereference a role that an incapable graphic
            // lacks. Coming before the lock test, it also gives an incapable graphic on a locked
            // layer the 422, whatever the force flag says.
            if (!kind.capable(graphic)) {
                outcome.fail(422, QString::fromUtf8(kind.refusal));
                return;
            }
            // Fills the outcome itself when it refuses, so the block just returns.
            if (apiRefuseLocked(&graphic, force, false, false, false, context, outcome))
                return;
            // Zero stands for "no status given"; a builder that refuses without setting one is
            // answered with 400.
            int status = 0;
            QString message;
            // The value is fully checked and built here, while no undo step exists yet. A refusal
            // after the group had opened could leave a step that changes nothing.
            const PreparedChange change = kind.prepare(value, graphic, context, &status, &message);
            if (!change) {
                outcome.fail(status ? status : 400, message);
                return;
            }
            {
                // The inner braces matter: step is destroyed at their end, which closes the group
                // before the answer is put together. The change must run while step is alive.
                ApiDiscreteUndoGroup step(*hit->document, QString::fromLatin1(kind.actionName));
                change(graphic, *hit->document);
            }
            // The flag can be a plain true because capable was tested above in this same block.
            PlistDictionary answer = attributeAnswer(kind, graphic, true, context);
            // Tested after the change, so it sees the new gradient: setting "none" over a plain
            // pattern fill should not be judged by the old one. The note is extra information; the
            // change itself has succeeded.
            if (&kind == &kGradient && gradientHiddenByPattern(graphic))
                answer.insert(QStringLiteral("note"), PlistValue::string(QStringLiteral(
                                                          "This graphic has a pattern fill; the gradient is stored but hidden until the "
                                                          "pattern's overlay option is enabled.")));
            outcome.result = PlistValue(std::move(answer));
        });
    };
}

// Gives the style dictionary as the whole result, with no key around it and no capability flag,
// unlike the attribute readings.
ApiResponse readStyleRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, &failure);
    if (!path)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        if (const std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome))
            outcome.result = PlistValue(apiStyleDictForGraphic(*hit->graphic));
    });
}

// Follows the order of changeAttributeRoute without a capability test or a refusable build: once
// the lock test is passed, the change is made.
ApiResponse changeStyleRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, &failure);
    if (!path)
        return failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"fill\" and/or \"stroke\""), context, &failure);
    if (!body)
        return failure;
    // One of the two keys is enough, and only their presence is tested; their values go to
    // apiStyleFromBody as they are.
    if (!body->contains(QStringLiteral("fill")) && !body->contains(QStringLiteral("stroke")))
        return apiJsonErrorResponse(400, QStringLiteral("Provide \"fill\" and/or \"stroke\""), QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome);
        if (!hit || apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        CLVGraphic &graphic = *hit->graphic;
        {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Color and Style"));
            // The new style is built from the body together with the current style, then stored in
            // one step, so a body with both "fill" and "stroke" makes a single undo step.
            apiSetGraphicStyle(apiStyleFromBody(*body, graphic.graphicStyle()), graphic, *hit->document);
        }
        // Made after the group has closed, so both the graphic's description and its "style" entry
        // show the new state. The index comes from the hit found before the change.
        PlistDictionary answer = apiGraphicDict(graphic, hit->index);
        answer.insert(QStringLiteral("style"), PlistValue(apiStyleDictForGraphic(graphic)));
        outcome.result = PlistValue(std::move(answer));
    });
}

// Concerns no graphic: the path is not parsed, and no lock or capability is tested. The catalogue
// is still gathered on the main thread.
ApiHandler patternSetsRoute()
{
    return [](const ApiRequest &request, const ApiContext &context) {
        if (!apiAuthorize(request, context))
            return apiUnauthorizedResponse();
        return apiRunOnMainThread(context, [](ApiOutcome &outcome) {
            PlistDictionary answer;
            answer.insert(QStringLiteral("sets"), PlistValue(apiPatternSetsCatalog()));
            outcome.result = PlistValue(std::move(answer));
        });
    };
}

} // namespace

// An attribute mostly takes two neighbouring numbers, the reading first: 72 reads the dash and 73
// changes it. Style is the other way round, with 69 changing and 70 reading. The numbers must
// agree with the route table, as a swapped pair would still compile and answer.
ApiHandler apiAttributeRouteHandler(int number)
{
    switch (number) {
    case 69:
        return &changeStyleRoute;
    case 70:
        return &readStyleRoute;
    case 72:
        return readAttributeRoute(kDash);
    case 73:
        return changeAttributeRoute(kDash);
    case 74:
        return readAttributeRoute(kShadow);
    case 75:
        return changeAttributeRoute(kShadow);
    case 76:
        return readAttributeRoute(kGradient);
    case 77:
        return changeAttributeRoute(kGradient);
    case 78:
        return patternSetsRoute();
    case 79:
        return readAttributeRoute(kPattern);
    case 80:
        return changeAttributeRoute(kPattern);
    case 82:
        return readAttributeRoute(kHatch);
    case 83:
        return changeAttributeRoute(kHatch);
    case 85:
        return readAttributeRoute(kArrow);
    case 86:
        return changeAttributeRoute(kArrow);
    case 87:
        return readAttributeRoute(kBrush);
    case 88:
        return changeAttributeRoute(kBrush);
    case 89:
        return readAttributeRoute(kConduit);
    case 90:
        return changeAttributeRoute(kConduit);
    case 93:
        return readAttributeRoute(kCrossOver);
    case 94:
        return changeAttributeRoute(kCrossOver);
    // The path has a reading route only, matching the null prepare function of kPath.
    case 95:
        return readAttributeRoute(kPath);
    // Gaps in the sequence, such as 71, 81 and 84, end here too, so the caller has to expect an
    // empty handler.
    default:
        return {};
    }
}

} // namespace velloran
