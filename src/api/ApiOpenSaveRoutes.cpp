/*
 * Makes, opens and saves drawings for the automation interface, with request checks on the calling
 * thread and document work inside main-thread calls. Opening runs in three stages: one main-thread
 * call creates or reads the drawing and hands back its UUID, the calling thread then polls until
 * the layers are loaded, and a last main-thread call builds the answer. Between the stages only
 * the UUID is kept, so the drawing is looked up afresh each time. Saving is a single main-thread
 * call that settles format and target, writes, and then updates the drawing's file type and URL.
 * Failures of reading, writing or permission share one 422 answer, which can name the folders a
 * sandbox allows.
 */
#include "api/ApiOpenSaveRoutes.h"

#include "api/ApiLookup.h"
#include "api/ApiPageSetup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVDocumentApiChanges.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "platform/MainThreadGate.h"
#include "platform/UndoManager.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velloran {

namespace {

constexpr auto kOpenSaveReadinessPause = std::chrono::milliseconds(20);
// The phase from which the document's own layers are being read in.
constexpr int kOpenSaveReadablePhase = 6;

// The readiness test, on the main thread: the drawing is found again by its UUID each time (it
// may have been closed meanwhile), shown, read whole, with every layer loaded.
bool openSaveDrawingReady(const ApiContext &context, const QString &uuid)
{
    CLVDocument *document = apiDocumentForUUID(context, uuid);
    // A drawing that is gone counts as not ready, just like one still loading, so a drawing closed
    // during the wait uses up the remaining rounds before the answer is no.
    if (!document || document->docLoadPhase() < kOpenSaveReadablePhase)
        return false;
    // The list is copied, so the loop walks a fixed set of layers that its shared pointers keep
    // alive while checkNeedLayer works on the document.
    const std::vector<std::shared_ptr<CLVLayer>> layers = document->layers();
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (!layer->layerLoaded())
            document->checkNeedLayer(layer.get());
    }
    // The test is made again after the requests above, so a layer loaded by them counts in this
    // same round. The check for an empty list is needed because all_of is true for no layers,
    // which would call a drawing without any layers ready.
    return !document->layers().empty()
           && std::all_of(document->layers().begin(), document->layers().end(), [](const auto &layer) { return layer->layerLoaded(); });
}

} // namespace

bool apiWaitUntilDocumentReady(const ApiContext &context, const QString &uuid)
{
    // Each round tests first and sleeps afterwards, so a drawing that is ready at once costs no
    // pause. With 50 rounds the pauses add up to about one second, plus the time spent in the
    // main-thread calls. With 0 rounds the result is false without a test.
    for (int round = 0; round < context.readinessRounds; ++round) {
        bool ready = false;
        // Without a gate, or when the gate reports that the call did not run, waiting on is
        // pointless and the result is false at once.
        if (!context.mainThread || !context.mainThread->runOnMainThreadAndWait([&] { ready = openSaveDrawingReady(context, uuid); }))
            return false;
        if (ready)
            return true;
        // The sleep is on the calling thread, outside the main-thread call, which leaves the main
        // thread free to go on loading between two tests.
        std::this_thread::sleep_for(kOpenSaveReadinessPause);
    }
    return false;
}

namespace {

// Builds the 422 answer for a failed open or save. The errno comes in as a value because the calls
// made here may overwrite the global one; 0 means that no system error is known, and then the
// sandbox advice is left out. An error without a description gets a general message, and the
// failure reason is added only for a save that has a description.
ApiResponse openSaveFailedResponse(const ApiContext &context, const CLVError &error, int savedErrno, const QString &path, bool saving)
{
    QString message = error.description();
    if (message.isEmpty())
        message = saving ? QStringLiteral("Document save failed") : QStringLiteral("Document open failed");
    else if (saving && !error.failureReason().isEmpty())
        message += QStringLiteral(": ") + error.failureReason();
    PlistDictionary body;
    // This call also creates the Documents folder inside a sandbox, whatever the errno was. The
    // advice itself needs both a permission errno and a sandbox: EACCES outside one gives the
    // plain message without "reachable" and "reason".
    const std::optional<QStringList> reachable = apiSandboxReachableFolders();
    if (apiIsPermissionError(savedErrno) && reachable) {
        message = saving ? QStringLiteral("%1 Velloran is sandboxed: the API can only save by path into the app's own folders (see \"reachable\"). "
                                          "Save there, or use File > Save in Velloran.")
                                .arg(message)
                         : QStringLiteral("%1 Velloran is sandboxed: the API can only open files by path from the app's own folders (see "
                                          "\"reachable\"). Copy the file into one of them, or open it from Velloran's File menu.")
                                .arg(message);
        PlistArray folders;
        for (const QString &folder : *reachable)
            folders.append(PlistValue::string(folder));
        body.insert(QStringLiteral("reachable"), std::move(folders));
        body.insert(QStringLiteral("reason"), PlistValue::string(QStringLiteral("sandbox")));
    }
    body.insert(QStringLiteral("error"), PlistValue::string(message));
    if (!path.isEmpty())
        body.insert(QStringLiteral("path"), PlistValue::string(path));
    ApiResponse response = apiJsonResponse(PlistValue(std::move(body)), context.wireLog);
    // The status is set after the body is made, replacing whatever apiJsonResponse put there.
    response.status = 422;
    return response;
}

// The opened-drawing object: the drawing's, "ready", and "documentUUIDReassigned" when a copy
// or a clash gave it a new UUID.
ApiResponse openSaveOpenedAnswer(const ApiContext &context, const QString &uuid, bool ready, int status, const QString &path)
{
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        // The drawing may have been closed while the caller was waiting, so its absence here is a
        // case to expect and is answered with a 500 that carries the path.
        CLVDocument *document = apiDocumentForUUID(context, uuid);
        if (!document) {
            outcome.fail(500, QStringLiteral("Could not build response dictionary for opened document"));
            outcome.path = path;
            return;
        }
        PlistDictionary opened = apiDrawingDict(*document);
        opened.insert(QStringLiteral("ready"), PlistValue::boolean(ready));
        if (document->documentUUIDReassigned())
            opened.insert(QStringLiteral("documentUUIDReassigned"), PlistValue::boolean(true));
        outcome.result = PlistValue(std::move(opened));
        outcome.resultStatus = status;
    });
}

// Creates an untitled drawing, gives it the optional name and page set-up, and answers 201 once it
// is ready or the rounds have run out. Any "path" in the body is not looked at.
ApiResponse openSaveNewDrawing(const QJsonObject &body, const ApiContext &context)
{
    QString uuid;
    ApiResponse refused;
    // Set only at the very end of the main-thread call, so every early return in it, and a call
    // that never ran, leaves it false and sends back the failure response. After success that
    // response is dropped, since the real answer is built later.
    bool made = false;
    const ApiResponse failure = apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        if (!context.documents) {
            outcome.fail(500, QStringLiteral("Could not create a new drawing"));
            return;
        }
        CLVError error;
        // Named before it is shown, so that its window carries the name.
        std::shared_ptr<CLVDocument> document = context.documents->openUntitledDocumentAndDisplay(false, &error);
        if (!document) {
            outcome.fail(500, error.description().isEmpty() ? QStringLiteral("Could not create a new drawing") : error.description());
            return;
        }
        // A "name" that is missing or not a string reads as an empty string here and leaves the
        // drawing's own display name alone.
        const QString name = body.value(QStringLiteral("name")).toString();
        if (!name.isEmpty())
            document->setDisplayName(name);
        if (DocumentWindowHost *windows = context.documents->windowHost())
            windows->showDocumentWindow(document);
        if (apiBodyHasPageSetupKeys(body)) {
            CLVPrintInfo printInfo;
            CLVPagesSpec pagesSpec;
            int status = 0;
            QString message;
            if (!apiPageSetupFromBody(body, *document, printInfo, pagesSpec, status, message)) {
                // A refused set-up leaves no window behind.
                if (DocumentWindowHost *windows = context.documents->windowHost())
                    windows->closeDocumentWindowDiscardingChanges(*document);
                else
                    context.documents->removeDocument(document.get());
                outcome.fail(status, message);
                return;
            }
            // The set-up of a new drawing is where it starts, not a step to undo.
            document->undoManager().disableUndoRegistration();
            // Registration is switched off and on around this one call. The pair must stay
            // together: a return between them would leave the new drawing without undo.
            clvAPIApplyPrintInfo(*document, printInfo, pagesSpec);
            document->undoManager().enableUndoRegistration();
        }
        // The UUID is taken from the drawing's wire object, so the later lookups use the same text
        // that the client receives.
        uuid = apiDrawingDict(*document).value(QStringLiteral("uuid")).toString();
        made = true;
        outcome.result = PlistValue(PlistDictionary());
    });
    if (!made)
        return failure;
    // The wait must stay outside the main-thread call above, since it makes main-thread calls of
    // its own. Running out of rounds is no error: the answer is still 201, with "ready" false.
    const bool ready = apiWaitUntilDocumentReady(context, uuid);
    return openSaveOpenedAnswer(context, uuid, ready, 201, QString());
}

} // namespace

// Separates a refusal from other failures, so that a file which exists but may not be reached is
// not reported as missing.
bool apiIsPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

std::optional<QStringList> apiSandboxReachableFolders()
{
    // Flatpak sets this variable for the programs it runs; unset and empty are treated alike, as
    // no sandbox. The folder is put together from the home folder and the application id, as
    // ~/.var/app/<id>/Documents.
    const QByteArray app = qgetenv("FLATPAK_ID");
    if (app.isEmpty())
        return std::nullopt;
    const QString documents = QDir::homePath() + QStringLiteral("/.var/app/") + QString::fromLocal8Bit(app) + QStringLiteral("/Documents");
    QDir().mkpath(documents);
    return QStringList{documents};
}

QString apiExpandedTildePath(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // Dropping only the first character keeps the slash: with the home folder /home/u, "~/Plans/a"
    // becomes "/home/u" + "/Plans/a". A form such as "~other/a" is not expanded and later fails
    // the absolute-path test.
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// The cheap checks come first and touch no document: authorization, body, path form, then the file
// itself. Only a path that passes them reaches the main thread.
ApiResponse apiOpenDrawingRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with a \"path\" field"), context, &failure);
    if (!body)
        return failure;
    // Only a JSON true counts. With "new" as 1 or "true" the request goes on as an open by path.
    if (body->value(QStringLiteral("new")).isBool() && body->value(QStringLiteral("new")).toBool())
        return openSaveNewDrawing(*body, context);

    const QJsonValue given = body->value(QStringLiteral("path"));
    if (!given.isString() || given.toString().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("Missing or empty \"path\" field"), QString(), context.wireLog);
    const QString path = apiExpandedTildePath(given.toString());
    if (!QDir::isAbsolutePath(path))
        return apiJsonErrorResponse(400, QStringLiteral("\"path\" must be an absolute path or start with ~"), given.toString(),
                                    context.wireLog);
    // stat follows symbolic links, so a link to a regular file is accepted. Errors other than a
    // permission refusal, a missing parent folder among them, are answered with 404.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (apiIsPermissionError(errno))
            return openSaveFailedResponse(context, CLVError(), errno, path, false);
        return apiJsonErrorResponse(404, QStringLiteral("File does not exist at the supplied path"), path, context.wireLog);
    }
    // A FIFO or a device would block the main thread's read; a folder is no drawing.
    if (!S_ISREG(status.st_mode))
        return apiJsonErrorResponse(422, QStringLiteral("\"path\" is not a regular file"), path, context.wireLog);
    // A file can be visible to stat and still not be readable, so reading is tested separately
    // before the main thread is asked to open it.
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return openSaveFailedResponse(context, CLVError(), errno, path, false);
    const bool asCopy = body->value(QStringLiteral("asCopy")).isBool() && body->value(QStringLiteral("asCopy")).toBool();

    // These four carry the outcome out of the main-thread call, whose own response only tells
    // whether the call went through.
    QString uuid;
    bool alreadyOpen = false;
    CLVError openError;
    bool opened = false;
    // The result is set first so that each return below counts as a call that went through. A
    // missing document controller or a failed open is then recognised by "opened" still being
    // false, and becomes a 422 with openError's text or the general message.
    const ApiResponse noController = apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        outcome.result = PlistValue(PlistDictionary());
        if (!context.documents)
            return;
        std::shared_ptr<CLVDocument> document;
        if (asCopy) {
            document = context.documents->makeDocumentWithContentsOfURL(path, &openError);
            if (document) {
                // A copy is a new untitled drawing of its own.
                document->setFileURL(QString());
                // The new UUID is set before the copy joins the open documents, so the original
                // and its copy are never listed under the same one. With the file URL emptied
                // above, a later save needs a "path".
                document->setDocumentUUID(apiNewUUIDString());
                document->setDocumentUUIDReassigned(true);
                context.documents->addDocument(document);
                if (DocumentWindowHost *windows = context.documents->windowHost())
                    windows->showDocumentWindow(document);
            }
        } else {
            // Must be asked before the open call, after which the drawing would be found in either
            // case. It decides between 200 and 201, and it keeps a drawing that was open before
            // from being given a new UUID.
            alreadyOpen = context.documents->documentForURL(path) != nullptr;
            document = context.documents->openDocumentWithContentsOfURL(path, true, &openError);
            // A file whose UUID another open drawing already has (a copy made outside the
            // program) is given a new one, so that each drawing answers to its own.
            if (document && !alreadyOpen && document->documentUUID()) {
                for (const std::shared_ptr<CLVDocument> &other : context.documents->documents()) {
                    // The document itself may be in the list and is passed over. Case is ignored,
                    // so "AB12" and "ab12" clash. One clash is enough, since the new UUID replaces
                    // the old one whatever else is open.
                    if (other != document && other->documentUUID()
                        && other->documentUUID()->compare(*document->documentUUID(), Qt::CaseInsensitive) == 0) {
                        document->setDocumentUUID(apiNewUUIDString());
                        document->setDocumentUUIDReassigned(true);
                        break;
                    }
                }
            }
        }
        if (!document)
            return;
        // Read after any reassignment, because the wait and the answer look the drawing up by its
        // final UUID.
        uuid = apiDrawingDict(*document).value(QStringLiteral("uuid")).toString();
        opened = true;
    });
    if (noController.status != 200)
        return noController;
    // The errno is passed as 0, so a failure at this stage gives the error's own text without
    // sandbox advice.
    if (!opened)
        return openSaveFailedResponse(context, openError, 0, path, false);
    const bool ready = apiWaitUntilDocumentReady(context, uuid);
    return openSaveOpenedAnswer(context, uuid, ready, alreadyOpen && !asCopy ? 200 : 201, path);
}

ApiResponse apiSaveDrawingRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const QString drawing = request.captures.value(0);
    if (drawing.isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("Missing drawing UUID"), QString(), context.wireLog);
    QJsonObject body;
    // The body is optional: none, or only white space, means saving to the drawing's present file.
    if (request.hasBody && !request.body.trimmed().isEmpty()) {
        ApiResponse failure;
        const std::optional<QJsonObject> parsed = apiJsonBody(request, QString(), context, &failure);
        if (!parsed)
            return failure;
        body = *parsed;
    }
    QString path;
    const QJsonValue given = body.value(QStringLiteral("path"));
    // Only an absent "path" means saving in place; a null is present but not a string, and gets a
    // 400.
    if (!given.isUndefined()) {
        if (!given.isString() || given.toString().isEmpty())
            return apiJsonErrorResponse(400, QStringLiteral("\"path\" must be a non-empty string"), QString(), context.wireLog);
        path = apiExpandedTildePath(given.toString());
        if (!QDir::isAbsolutePath(path))
            return apiJsonErrorResponse(400, QStringLiteral("\"path\" must be an absolute path or start with ~"), given.toString(),
                                        context.wireLog);
    }
    const bool overwrite = body.value(QStringLiteral("overwrite")).isBool() && body.value(QStringLiteral("overwrite")).toBool();
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        // Set at the start so that the failures below carry the path; it is replaced once the real
        // target is known.
        outcome.path = path;
        CLVDocument *document = apiFindDrawing(context, drawing, outcome);
        if (!document)
            return;
        // A drawing keeps its own native format, and one of any other type falls back to JSON. An
        // extension in the given path overrides this choice.
        FileTypeCode format = fileTypeForTypeName(document->fileType());
        if (format != FileTypeCode::NativeXML && format != FileTypeCode::NativeBinary && format != FileTypeCode::NativeJSON)
            format = FileTypeCode::NativeJSON;
        QString target = path;
        if (!target.isEmpty()) {
            // Any suffix counts as an extension, so "Plan.v2" is judged by "v2" and is not
            // completed. A name without a suffix, such as "Plan", gets a dot and the extension of
            // the format chosen above.
            if (!QFileInfo(target).suffix().isEmpty()) {
                format = fileTypeForFileName(target);
                if (format != FileTypeCode::NativeXML && format != FileTypeCode::NativeBinary && format != FileTypeCode::NativeJSON) {
                    outcome.fail(400, QStringLiteral("Unsupported file extension; use .vlojson (or .vlodoc), or omit the extension"));
                    return;
                }
            } else {
                target += u'.' + extensionForFileType(format);
                outcome.path = target;
            }
            // Tested after the extension is added, so the file checked is the one that would be
            // written. The drawing's own file needs no "overwrite", since saving over it is an
            // ordinary save.
            if (QFileInfo::exists(target) && !overwrite && QFileInfo(target) != QFileInfo(document->fileURL())) {
                outcome.fail(409, QStringLiteral("A file already exists at that path; pass \"overwrite\": true to replace it"));
                return;
            }
        } else if (document->fileURL().isEmpty()) {
            outcome.fail(422, QStringLiteral("The drawing has never been saved; supply \"path\" to save it as a file"));
            return;
        } else {
            target = document->fileURL();
            outcome.path = target;
        }
        const QString typeName = typeNameForFileType(format);
        CLVError error;
        // Cleared so that an errno left by an earlier call is not taken for the cause of a failed
        // write. It is copied straight after the failure, before building the answer can change
        // it.
        errno = 0;
        if (!document->writeSafelyToURL(target, typeName, &error)) {
            const int savedErrno = errno;
            outcome.response = openSaveFailedResponse(context, error, savedErrno, target, true);
            return;
        }
        // The drawing takes on the new type and file only after the write has succeeded; a failed
        // save leaves its type, its URL and its unsaved state as they were.
        document->setFileType(typeName);
        document->setFileURL(target);
        document->markDocumentSaved();
        outcome.path.clear();
        outcome.result = PlistValue(apiDrawingDict(*document));
    });
}

} // namespace velloran
