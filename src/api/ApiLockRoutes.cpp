// Only the locks a request names change; every other bit of the graphic's lock is carried over.
// The graphic's own locks never block these routes, its layer's lock does.
#include "api/ApiLockRoutes.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"

#include <QJsonObject>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

const QString kLockRouteMissing = QStringLiteral("Missing drawing, layer, or graphic UUID in path");

// Ties a JSON key to the test on the graphic and the setter on the lock. The row's position is
// also the index into the wanted array of changeLockRoute, so a fourth row needs both array sizes
// raised.
struct LockRouteKey {
    const char *key;
    bool (CLVGraphic::*accepts)() const;
    void (CLVMutableLock::*set)(bool);
};
const std::array<LockRouteKey, 3> kLockRouteKeys{{
    {"deleteLock", &CLVGraphic::acceptsDeleteLock, &CLVMutableLock::setDeleteLock},
    {"moveLock", &CLVGraphic::acceptsMoveLock, &CLVMutableLock::setMoveLock},
    {"sizeLock", &CLVGraphic::acceptsSizeLock, &CLVMutableLock::setSizeLock},
}};

// Passes an empty text where changeLockRoute passes its complaint about a missing body, as a read
// needs none.
ApiResponse readLockRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kLockRouteMissing, QString(), &failure);
    if (!parts)
        return failure;
    const ApiGraphicCaptures &captures = parts->captures;
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        outcome.result = PlistValue(apiLockStateDict(*hit->graphic));
    });
}

ApiResponse changeLockRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts = apiGraphicRouteParts(
        request, context, kLockRouteMissing,
        QStringLiteral("Request body is empty; expected JSON with \"deleteLock\", \"moveLock\" and/or \"sizeLock\""), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    // An empty entry means the key was not sent, which differs from false: {"moveLock": false}
    // gives none, false, none, and only the move lock is cleared.
    std::array<std::optional<bool>, 3> wanted;
    bool any = false;
    for (std::size_t i = 0; i < kLockRouteKeys.size(); ++i) {
        const QString key = QLatin1String(kLockRouteKeys[i].key);
        if (!body.contains(key))
            continue;
        // Only JSON true and false: a number or a text is too easily a mistake.
        const QJsonValue value = body.value(key);
        // A key sent with null is present but not a boolean, so it is refused too.
        if (!value.isBool())
            return apiJsonErrorResponse(400, QStringLiteral("Lock values must be true or false"), QString(), context.wireLog);
        wanted[i] = value.toBool();
        any = true;
    }
    // Reached by a body that holds only other keys; without this it would make an undo step that
    // changes nothing.
    if (!any)
        return apiJsonErrorResponse(400, QStringLiteral("Send at least one of \"deleteLock\", \"moveLock\", \"sizeLock\""),
                                    QString(), context.wireLog);
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        CLVGraphic &graphic = *hit->graphic;
        // force lifts this check alone; the test of accepted locks below holds with or without it.
        if (!force && hit->layer->layerLock()) {
            outcome.response = apiLockedResponse(&graphic, QStringLiteral("Layer is locked"), context.wireLog);
            return;
        }
        // Runs over all rows before any setter is called, so a refusal leaves the lock whole. It
        // asks whether a key was sent, not its value: clearing a lock the graphic does not accept
        // is refused as well.
        for (std::size_t i = 0; i < kLockRouteKeys.size(); ++i) {
            if (wanted[i] && !(graphic.*kLockRouteKeys[i].accepts)()) {
                outcome.fail(422, QStringLiteral("This graphic does not accept one of the requested locks; see GET .../lock \"accepts\""));
                return;
            }
        }
        // May be null for a graphic without a lock; the change then starts from a default one. The
        // edit is made on a copy, as former goes to swapLock unaltered.
        const std::shared_ptr<const CLVLock> former = graphic.clvLock();
        CLVMutableLock changed = former ? CLVMutableLock(*former) : CLVMutableLock();
        for (std::size_t i = 0; i < kLockRouteKeys.size(); ++i) {
            if (wanted[i])
                (changed.*kLockRouteKeys[i].set)(*wanted[i]);
        }
        auto lock = std::make_shared<const CLVLock>(changed);
        // The step's name follows the resulting lock, not the request: with delete and move
        // locked, {"moveLock": false} leaves the delete lock on, so the step is called Lock.
        const bool locking = lock->deleteLock() || lock->moveLock() || lock->sizeLock();
        {
            // The inner block limits the undo group to the change and its redraw.
            ApiDiscreteUndoGroup step(*hit->document, locking ? QStringLiteral("Lock") : QStringLiteral("Unlock"));
            graphic.swapLock(std::move(lock), former);
            graphic.didChange();
            // Without a controller or a view the lock still changes; only the redraw is left out.
            if (DocumentControllerHost *controller = documentContextOf(hit->document)->graphicController()) {
                if (GraphicViewHost *view = controller->graphicView())
                    view->invalidateGraphic(graphic);
            }
        }
        // Built after the swap, so the reply describes the graphic with its new lock.
        outcome.result = PlistValue(apiGraphicDict(graphic, hit->index));
    });
}

} // namespace

ApiHandler apiLockRouteHandler(int number)
{
    switch (number) {
    case 60:
        return readLockRoute;
    case 61:
        return changeLockRoute;
    default:
        return {};
    }
}

} // namespace velloran
