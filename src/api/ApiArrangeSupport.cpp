/*
 * Turns a request that names a graphic into checked parts, runs work on that graphic, and answers
 * small questions about JSON values, layers and positions. apiGraphicRouteParts checks
 * authorisation, captures and body in that order and stops at the first failure. The captures it
 * returns can then go to apiRunOnGraphic, which looks the graphic up inside the work given to
 * apiRunOnMainThread. No state is kept here between calls.
 */
#include "api/ApiArrangeSupport.h"

#include "api/ApiLookup.h"
#include "api/ApiRequest.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/CanvasStructureRole.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"

#include <cmath>

namespace velloran {

// Captures are taken by position: drawing, layer, chain; further ones are ignored. QString()
// compares equal to an empty string, so one empty link anywhere in the chain refuses the whole
// request.
std::optional<ApiGraphicCaptures> apiGraphicCaptures(const ApiRequest &request)
{
    if (request.captures.size() < 3)
        return std::nullopt;
    ApiGraphicCaptures captures{request.captures.at(0), request.captures.at(1), apiSplitChain(request.captures.at(2))};
    if (captures.drawing.isEmpty() || captures.layer.isEmpty() || captures.chain.isEmpty()
        || captures.chain.contains(QString()))
        return std::nullopt;
    return captures;
}

// On an empty result the caller sends *failure, so the pointer must not be null. A request that
// lacks authorisation and also has bad captures gets the unauthorised answer.
std::optional<ApiGraphicRouteParts> apiGraphicRouteParts(const ApiRequest &request, const ApiContext &context,
                                                        const QString &missingMessage, const QString &emptyBodyMessage,
                                                        ApiResponse *failure)
{
    if (!apiAuthorize(request, context)) {
        *failure = apiUnauthorizedResponse();
        return std::nullopt;
    }
    ApiGraphicRouteParts parts;
    parts.force = apiForceFlag(request);
    std::optional<ApiGraphicCaptures> captures = apiGraphicCaptures(request);
    if (!captures) {
        *failure = apiJsonErrorResponse(400, missingMessage, QString(), context.wireLog);
        return std::nullopt;
    }
    parts.captures = std::move(*captures);
    // An empty message means that the route takes no body: the request's body is not parsed and
    // parts.body stays as it was constructed.
    if (!emptyBodyMessage.isEmpty()) {
        std::optional<QJsonObject> body = apiJsonBody(request, emptyBodyMessage, context, failure);
        if (!body)
            return std::nullopt;
        parts.body = std::move(*body);
    }
    return parts;
}

// The hit lives only for the length of the block, so its pointer must not be kept. When the
// graphic is not found the block is skipped, and the outcome is what apiResolveGraphic left in it.
ApiResponse apiRunOnGraphic(const ApiContext &context, const ApiGraphicCaptures &captures,
                            const std::function<void(ApiGraphicHit *hit, ApiOutcome &outcome)> &block)
{
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, captures.drawing, captures.layer, captures.chain, outcome);
        if (hit)
            block(&*hit, outcome);
    });
}

// Accepts loose forms of yes. For text the first letter decides, in either case, so "Yes" and
// "true" count; otherwise the text must be a number other than zero, so "2" is true while "0.0"
// and "no" are false. Null, arrays and objects are false.
bool apiJsonTruth(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) && number != 0;
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        const QChar first = text.front().toLower();
        if (first == u'y' || first == u't')
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number != 0;
    }
    return false;
}

// Stricter than apiJsonTruth: the text "12" is not converted and gives no value, as does a missing
// one.
std::optional<double> apiJsonFiniteNumber(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// Null either when the document has no controller or when the controller has no structure, so
// callers must check.
CanvasStructureRole *apiCanvasStructure(CLVDocument &document)
{
    DocumentControllerHost *controller = documentContextOf(document).graphicController();
    return controller ? controller->canvasStructure() : nullptr;
}

// Compares addresses, not contents. Zero is also the answer for a graphic without a layer or
// absent from its layer's list, so it does not prove that the graphic comes first.
std::int64_t apiIndexInLayer(const CLVGraphic &graphic)
{
    const CLVLayer *layer = graphic.graphicLayer();
    if (!layer)
        return 0;
    const auto &graphics = layer->graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (graphics[i].get() == &graphic)
            return std::int64_t(i);
    }
    return 0;
}

// Finds the document's own shared pointer for a bare one, so that the caller shares ownership. A
// layer that this document does not hold gives null.
std::shared_ptr<CLVLayer> apiSharedLayer(const CLVDocument &document, const CLVLayer *layer)
{
    for (const std::shared_ptr<CLVLayer> &held : documentContextOf(document).layers()) {
        if (held.get() == layer)
            return held;
    }
    return nullptr;
}

} // namespace velloran
