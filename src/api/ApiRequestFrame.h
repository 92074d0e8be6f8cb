// The frame every route handler of the automation interface follows, in this order:
//   1. authorise (401; nothing is checked before the token, and the request is logged first);
//   2. the force flag ("?force=true", any case);
//   3. the captures and the body (400 with the route's own text; "Request body is not a JSON
//      object" for a body that is no JSON object);
//   4. one block on the main thread: look-ups (404/409), locks unless forced (423), the route's own
//      checks (422/409), and only then the change, inside one discrete undo group named by the
//      route, so a refused request changes nothing and an accepted one is one undo step;
//   5. the answer, built back on the server's thread: the result (200 or 201), the block's status
//      and message as a JSON error, or 500 "Unexpected error" when the block reported nothing.
// Handlers of later routes use these pieces and never repeat them.
#pragma once

#include "api/ApiRequest.h"
#include "platform/PropertyList.h"

#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class ApiWireLog;
class ArrangeToolNames;
class CLVAppDocController;
class CLVDashPattern;
class CLVDocument;
class CLVGraphic;
class CLVLayer;
class CLV_API_Settings;
class GraphicTransferHost;
class LibraryCatalogue;
class MainThreadGate;

// What a handler reaches besides its request: the settings holding the token, the wire log and
// the way to the main thread. The server owns one for all its handlers.
struct ApiContext {
    // The current automation settings (none before the program has made them).
    std::function<std::shared_ptr<const CLV_API_Settings>()> settings;
    ApiWireLog *wireLog = nullptr;
    MainThreadGate *mainThread = nullptr;
    // The open drawings and their windows, read on the main thread only; none finds no drawing.
    CLVAppDocController *documents = nullptr;
    // The libraries of the menus and palettes, and the arrange tools' names; none lists no
    // library and names no tool.
    LibraryCatalogue *libraries = nullptr;
    const ArrangeToolNames *arrangeToolNames = nullptr;
    // A library's attribute action applied through the drawing's canvas and its palettes; none:
    // the routes set the attributes themselves.
    GraphicTransferHost *graphicTransfer = nullptr;
    // The named dash list of the dash palettes, the user's own patterns included, in its order
    // and loaded on first use: the names a dash is set by, matched with and listed under. Filled
    // by the window program. Empty: no name is known and the catalogue is empty.
    std::function<const std::vector<std::shared_ptr<const CLVDashPattern>> &()> namedDashes;
    // The factory hatches as property-list entries {"HatchName", "Hatch"}, read once and kept
    // (apiNamedHatchesReadOnce). Filled by the window program. Empty: no hatch name is known and
    // the catalogue is empty.
    std::function<const PlistArray &()> namedHatches;
    // Rounds of 20 ms that an opened drawing is given to finish loading (tests shorten it).
    int readinessRounds = 500;
    // How long a library open is waited for before the request gives up (tests shorten it).
    int libraryOpenLimitMs = 30000;
};

// Logs "--> METHOD PATH  BODY" (the body only when it is non-empty UTF-8, cut at 4000 units),
// then answers whether the request carries the stored token as "Bearer <token>": the word with
// this case, one space, and the rest untrimmed, compared in constant time. No settings, no token
// or an empty one refuse every request.
[[nodiscard]] bool apiAuthorize(const ApiRequest &request, const ApiContext &context);
// The same check without the log line: the server's, as soon as a request's head is in.
[[nodiscard]] bool apiCarriesToken(const ApiRequest &request, const ApiContext &context);
// Logs the request as apiAuthorize does.
void apiLogRequest(const ApiRequest &request, const ApiContext &context);
// "force" equal to "true" in any case; 1, yes and an absent query are no.
[[nodiscard]] bool apiForceFlag(const ApiRequest &request);

// {"deleteLock", "moveLock", "sizeLock", "layerLock"} of the graphic.
[[nodiscard]] PlistDictionary apiLocksDictForGraphic(const CLVGraphic &graphic);
// The reason that forbids the change, tested in this order: the layer's lock (whatever is asked),
// then delete, move, size; empty when nothing forbids it.
[[nodiscard]] QString apiLockBlockerForGraphic(const CLVGraphic *graphic, bool deleting, bool moving, bool resizing);

// One request's changes to a document as one undo step named by the route: grouping by event off
// and a group open while it lives; on leaving, the action name (looked up in the localised
// strings) and the group closed. The step itself marks the document edited; a group that
// registered nothing is dropped, so a request that changed nothing leaves no step.
class ApiDiscreteUndoGroup {
public:
    ApiDiscreteUndoGroup(CLVDocument &document, const QString &actionName);
    ~ApiDiscreteUndoGroup();
    ApiDiscreteUndoGroup(const ApiDiscreteUndoGroup &) = delete;
    ApiDiscreteUndoGroup &operator=(const ApiDiscreteUndoGroup &) = delete;
    // Names the step otherwise, where the route learns its name from what it did.
    void setActionName(const QString &actionName) { actionName_ = actionName; }

private:
    CLVDocument &document_;
    QString actionName_;
    bool groupsByEvent_;
};

// What the main-thread block reports back: a result, or a status with its message (and a file
// path where the route names one).
struct ApiOutcome {
    std::optional<PlistValue> result;
    int resultStatus = 200;
    int status = 0;
    QString message;
    QString path;
    // A response built whole on the main thread (the 423 of a locked target).
    std::optional<ApiResponse> response;

    void fail(int failStatus, const QString &failMessage)
    {
        status = failStatus;
        message = failMessage;
    }
};

// The request's JSON object body. Without one: the 400 answer (emptyMessage for an empty body,
// "Request body is not a JSON object" for anything else) in *failure.
[[nodiscard]] std::optional<QJsonObject> apiJsonBody(const ApiRequest &request, const QString &emptyMessage,
                                                     const ApiContext &context, ApiResponse *failure);

// The capture at the index (the UUID of a drawing, a layer, a library), step 3 above. Without one,
// or with an empty one: the 400 answer with the route's text in *failure.
[[nodiscard]] std::optional<QString> apiRequiredCapture(const ApiRequest &request, qsizetype index,
                                                        const QString &missingMessage, const ApiContext &context,
                                                        ApiResponse *failure);
// The open drawing of the UUID, found again in the main-thread block (step 4 above); none, with the
// 404 "Drawing not found" in the outcome, once it is closed.
[[nodiscard]] CLVDocument *apiFindDrawing(const ApiContext &context, const QString &uuid, ApiOutcome &outcome);

// The answer of a block's outcome (step 5 above).
[[nodiscard]] ApiResponse apiOutcomeResponse(const ApiOutcome &outcome, const ApiContext &context);
// Runs the block on the main thread and answers its outcome (step 5 above); 500 "Unexpected
// error" when the block could not run (the server is stopping) or reported nothing.
[[nodiscard]] ApiResponse apiRunOnMainThread(const ApiContext &context, const std::function<void(ApiOutcome &)> &block);

// How a route names a locked layer in its 423: with the error alone, or with the locks that hold
// it as the graphic routes name theirs ({"layerLock": true}).
enum class ApiLayerLockAnswer { Error, ErrorAndLocks };
// The 423 "Layer is locked" of a layer whose lock forbids the change, when the force flag is off.
[[nodiscard]] bool apiRefuseLockedLayer(const CLVLayer &layer, bool force, ApiLayerLockAnswer answer,
                                        const ApiContext &context, ApiOutcome &outcome);
// The locked answer of a refused graphic, when the force flag is off and a lock forbids the change.
[[nodiscard]] bool apiRefuseLocked(const CLVGraphic *graphic, bool force, bool deleting, bool moving, bool resizing,
                                   const ApiContext &context, ApiOutcome &outcome);

} // namespace velloran
