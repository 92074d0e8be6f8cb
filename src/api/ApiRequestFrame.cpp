/*
 * Carries the steps that route handlers share, from the token check to the finished answer. A
 * handler takes its captures and body through helpers that give either a value or a ready 400,
 * then hands a block to apiRunOnMainThread. The block reports through an ApiOutcome:
 * apiFindDrawing and the two refusing functions write their failures there, and apiOutcomeResponse
 * turns it into a response once the block has ended. ApiDiscreteUndoGroup belongs after those
 * checks and around the change, since its lifetime bounds the undo step.
 */
#include "api/ApiRequestFrame.h"

#include "api/ApiLookup.h"
#include "api/ApiResponses.h"
#include "api/ApiWireLog.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "attributes/CLVLock.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "platform/MainThreadGate.h"
#include "platform/UndoManager.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>

namespace velloran {

namespace {

// A body that is not valid UTF-8 is left out of the line: the stateless decoder also counts an
// incomplete sequence at the end as an error, so a body cut inside a character is dropped whole.
QString requestLogLine(const ApiRequest &request)
{
    QString suffix;
    if (request.hasBody && !request.body.isEmpty()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString body = decoder.decode(request.body);
        if (!decoder.hasError())
            suffix = QStringLiteral("  ") + apiWireLogText(body);
    }
    // The three texts go in by one arg call, so a "%2" standing in the path or the body is left as
    // it is.
    return QStringLiteral("--> %1 %2%3").arg(QString::fromLatin1(request.method), request.path, suffix);
}

} // namespace

bool apiAuthorize(const ApiRequest &request, const ApiContext &context)
{
    apiLogRequest(request, context);
    return apiCarriesToken(request, context);
}

void apiLogRequest(const ApiRequest &request, const ApiContext &context)
{
    if (context.wireLog)
        context.wireLog->write(requestLogLine(request));
}

bool apiCarriesToken(const ApiRequest &request, const ApiContext &context)
{
    // The local shared pointer keeps these settings alive until the comparison is done.
    const std::shared_ptr<const CLV_API_Settings> settings = context.settings ? context.settings() : nullptr;
    if (!settings)
        return false;
    const std::optional<QString> stored = settings->apiToken();
    // An empty stored token has to be refused here, because a header of just "Bearer " presents an
    // empty text that would equal it.
    if (!stored || stored->isEmpty())
        return false;
    const QByteArray authorization = request.header("authorization");
    static const QByteArray kBearer = QByteArrayLiteral("Bearer ");
    if (!authorization.startsWith(kBearer))
        return false;
    // With two spaces after the word, the first seven bytes go and " abc" is compared, which does
    // not equal a stored "abc".
    const QString presented = QString::fromUtf8(authorization.mid(kBearer.size()));
    return CLVAPIKeychain::constantTimeEqualsTokenA(presented, *stored);
}

bool apiForceFlag(const ApiRequest &request)
{
    const auto force = request.query.constFind(QStringLiteral("force"));
    return force != request.query.cend() && force->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

PlistDictionary apiLocksDictForGraphic(const CLVGraphic &graphic)
{
    // The lock and the layer may each be absent; a missing one reads as unlocked, so the
    // dictionary has its four members in either case.
    const CLVLock *lock = graphic.clvLock().get();
    const CLVLayer *layer = graphic.graphicLayer();
    PlistDictionary locks;
    locks.insert(QStringLiteral("deleteLock"), PlistValue::boolean(lock && lock->deleteLock()));
    locks.insert(QStringLiteral("moveLock"), PlistValue::boolean(lock && lock->moveLock()));
    locks.insert(QStringLiteral("sizeLock"), PlistValue::boolean(lock && lock->sizeLock()));
    locks.insert(QStringLiteral("layerLock"), PlistValue::boolean(layer && layer->layerLock()));
    return locks;
}

QString apiLockBlockerForGraphic(const CLVGraphic *graphic, bool deleting, bool moving, bool resizing)
{
    // Without a graphic the reason is empty, which callers read as free to change, so a missing
    // graphic has to be caught elsewhere.
    if (!graphic)
        return {};
    if (const CLVLayer *layer = graphic->graphicLayer(); layer && layer->layerLock())
        return QStringLiteral("Layer is locked");
    const CLVLock *lock = graphic->clvLock().get();
    if (!lock)
        return {};
    if (deleting && lock->deleteLock())
        return QStringLiteral("Graphic has delete-lock");
    if (moving && lock->moveLock())
        return QStringLiteral("Graphic has move-lock");
    if (resizing && lock->sizeLock())
        return QStringLiteral("Graphic has size-lock");
    return {};
}

// True means refused, with the answer already in the outcome: the block must then return before it
// changes anything. On false the outcome is left as it was.
bool apiRefuseLocked(const CLVGraphic *graphic, bool force, bool deleting, bool moving, bool resizing,
                     const ApiContext &context, ApiOutcome &outcome)
{
    if (force)
        return false;
    const QString reason = apiLockBlockerForGraphic(graphic, deleting, moving, resizing);
    if (reason.isEmpty())
        return false;
    outcome.response = apiLockedResponse(graphic, reason, context.wireLog);
    return true;
}

bool apiRefuseLockedLayer(const CLVLayer &layer, bool force, ApiLayerLockAnswer answer, const ApiContext &context,
                          ApiOutcome &outcome)
{
    if (force || !layer.layerLock())
        return false;
    const QString reason = QStringLiteral("Layer is locked");
    // The null graphic makes apiLockedResponse leave out the "locks" member.
    if (answer == ApiLayerLockAnswer::Error) {
        outcome.response = apiLockedResponse(nullptr, reason, context.wireLog);
        return true;
    }
    PlistDictionary body;
    body.insert(QStringLiteral("error"), PlistValue::string(reason + QStringLiteral(". Retry with ?force=true to override.")));
    PlistDictionary locks;
    locks.insert(QStringLiteral("layerLock"), PlistValue::boolean(true));
    body.insert(QStringLiteral("locks"), PlistValue(std::move(locks)));
    ApiResponse response = apiJsonResponse(PlistValue(std::move(body)), context.wireLog);
    // The body holds just a string and a boolean, which JSON can carry, so the status is set
    // without testing for a failed answer.
    response.status = 423;
    outcome.response = response;
    return true;
}

std::optional<QString> apiRequiredCapture(const ApiRequest &request, qsizetype index, const QString &missingMessage,
                                          const ApiContext &context, ApiResponse *failure)
{
    // value() gives an empty string for an index past the end, so a missing capture and an empty
    // one take the same way out. Here failure must not be null, unlike in apiJsonBody.
    QString capture = request.captures.value(index);
    if (!capture.isEmpty())
        return capture;
    *failure = apiJsonErrorResponse(400, missingMessage, QString(), context.wireLog);
    return std::nullopt;
}

CLVDocument *apiFindDrawing(const ApiContext &context, const QString &uuid, ApiOutcome &outcome)
{
    CLVDocument *document = apiDocumentForUUID(context, uuid);
    if (!document)
        outcome.fail(404, QStringLiteral("Drawing not found"));
    return document;
}

// The earlier flag is read in the initialiser list, before the body turns it off, and the
// destructor puts it back. A group opened inside another thus restores "off", and the outer one
// restores the first value. The document is held by reference and must outlive this object.
ApiDiscreteUndoGroup::ApiDiscreteUndoGroup(CLVDocument &document, const QString &actionName)
    : document_(document), actionName_(actionName), groupsByEvent_(documentContextOf(document).undoManager().groupsByEvent())
{
    UndoManager &undo = documentContextOf(document_).undoManager();
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
}

ApiDiscreteUndoGroup::~ApiDiscreteUndoGroup()
{
    UndoManager &undo = documentContextOf(document_).undoManager();
    // The name is read this late so that a call to setActionName still counts, and it is set
    // before the group closes.
    undo.setActionName(clvLocalizedString(actionName_));
    undo.endUndoGrouping();
    undo.setGroupsByEvent(groupsByEvent_);
}

std::optional<QJsonObject> apiJsonBody(const ApiRequest &request, const QString &emptyMessage, const ApiContext &context,
                                       ApiResponse *failure)
{
    if (!request.hasBody || request.body.isEmpty()) {
        if (failure)
            *failure = apiJsonErrorResponse(400, emptyMessage, QString(), context.wireLog);
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    // An array such as [1] parses without error, so the object test is needed too: object() would
    // give an empty object for it, and the request would look like {}.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        if (failure)
            *failure = apiJsonErrorResponse(400, QStringLiteral("Request body is not a JSON object"), QString(), context.wireLog);
        return std::nullopt;
    }
    return document.object();
}

// A prebuilt response wins over a status, and a status over a result: a block that sets a result
// and then calls fail(404, ...) answers 404.
ApiResponse apiOutcomeResponse(const ApiOutcome &outcome, const ApiContext &context)
{
    if (outcome.response)
        return *outcome.response;
    if (outcome.status != 0)
        return apiJsonErrorResponse(outcome.status, outcome.message, outcome.path, context.wireLog);
    if (outcome.result) {
        ApiResponse response = apiJsonResponse(*outcome.result, context.wireLog);
        // Just a 200 takes the block's own status, such as 201; the 500 of a failed serialisation
        // has to stay.
        if (response.status == 200)
            response.status = outcome.resultStatus;
        return response;
    }
    return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
}

ApiResponse apiRunOnMainThread(const ApiContext &context, const std::function<void(ApiOutcome &)> &block)
{
    ApiOutcome outcome;
    // The lambda refers to locals of this call, so the gate must not run it after returning.
    // Without a gate the block is not run at all.
    const bool ran = context.mainThread && context.mainThread->runOnMainThreadAndWait([&block, &outcome] { block(outcome); });
    if (ran)
        return apiOutcomeResponse(outcome, context);
    return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
}

} // namespace velloran
