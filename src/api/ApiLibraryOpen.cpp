/*
 * Opens a library file for a server thread that has to wait for the answer. The entry function
 * queues the open on the main thread and sleeps on a condition variable; there the open begins,
 * and its callback turns the result into an outcome and wakes the sleeper. Both sides share one
 * completion record, because the server thread may give up first. A file that proves to be no
 * library is tried as a drawing and still answers 422.
 */
#include "api/ApiLibraryOpen.h"

#include "api/ApiLibraryObjects.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "application/CLVAppDocController.h"
#include "application/LibraryCatalogue.h"
#include "foundation/CLVError.h"
#include "platform/MainThreadGate.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velloran {

namespace {

// How often a waiting server thread looks whether its server is stopping.
constexpr auto kLibraryOpenWaitSlice = std::chrono::milliseconds(50);

// Shared by the waiting server thread and the open on the main thread, which may outlive the wait.
struct LibraryOpenCompletion {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    ApiOutcome outcome;
};

// What the waiting server thread is told.
void completeLibraryOpen(LibraryOpenCompletion &completion, ApiOutcome outcome)
{
    // Outcome and flag change under one lock, so a waiter that sees done set also sees the whole
    // outcome. After a time-out nobody reads the record, and it goes away with its last holder.
    const std::lock_guard guard(completion.mutex);
    completion.outcome = std::move(outcome);
    completion.done = true;
    completion.finished.notify_all();
}

// The outcome of a library open, on the main thread.
ApiOutcome libraryOpenOutcome(const QString &path, LibraryCatalogue *libraries, const LibraryCatalogue::OpenOutcome &opened)
{
    ApiOutcome outcome;
    outcome.path = path;
    if (!opened.library) {
        outcome.fail(422, opened.error.isEmpty() ? QStringLiteral("Library open failed") : opened.error);
        return outcome;
    }
    const ApiLibraryState state = apiLibraryState(libraries, *opened.library);
    outcome.path.clear();
    outcome.result = PlistValue(apiLibraryDict(*opened.library, state.inMenu, state.paletteOpen));
    outcome.resultStatus = opened.alreadyOpen ? 200 : 201;
    return outcome;
}

// On the main thread: the open begun, its completion reported once the library has been read,
// which happens in the background so that no window waits on a large file.
void openOnMainThread(const QString &path, LibraryCatalogue *libraries, CLVAppDocController *documents,
                      const std::shared_ptr<LibraryOpenCompletion> &completion)
{
    ApiOutcome outcome;
    outcome.path = path;
    if (!libraries) {
        outcome.fail(422, QStringLiteral("Library open failed"));
        completeLibraryOpen(*completion, std::move(outcome));
        return;
    }
    libraries->openLibraryFileThen(path, [path, libraries, documents, completion](const LibraryCatalogue::OpenOutcome &opened) {
        // Only notLibrary leads on to the drawing attempt; a library that failed to read ends here
        // with its own error.
        if (!opened.notLibrary) {
            completeLibraryOpen(*completion, libraryOpenOutcome(path, libraries, opened));
            return;
        }
        ApiOutcome drawing;
        drawing.path = path;
        CLVError error;
        if (documents && documents->openDocumentWithContentsOfURL(path, true, &error))
            drawing.fail(422, QStringLiteral("File opened but is not a library document"));
        else
            drawing.fail(422, error.description().isEmpty() ? QStringLiteral("Library open failed") : error.description());
        completeLibraryOpen(*completion, std::move(drawing));
    });
}

} // namespace

ApiResponse apiOpenLibraryFileAndWait(const QString &path, const ApiContext &context)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || !context.mainThread || context.mainThread->closed())
        return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
    // Captured by value below, since the queued open may still write here after this function has
    // returned. The two pointers are copied out for the same reason: the lambda must keep no
    // reference to the context.
    auto completion = std::make_shared<LibraryOpenCompletion>();
    LibraryCatalogue *libraries = context.libraries;
    CLVAppDocController *documents = context.documents;
    QMetaObject::invokeMethod(
        application,
        [completion, path, libraries, documents] { openOnMainThread(path, libraries, documents, completion); },
        Qt::QueuedConnection);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(context.libraryOpenLimitMs);
    std::unique_lock lock(completion->mutex);
    // Testing done first lets a completion win that arrives together with the deadline, and covers
    // spurious wake-ups and an open finished before the wait began.
    while (!completion->done) {
        if (std::chrono::steady_clock::now() >= deadline)
            return apiJsonErrorResponse(500, QStringLiteral("Timed out waiting for library open to complete"), path, context.wireLog);
        if (context.mainThread->closed())
            return apiJsonErrorResponse(500, QStringLiteral("Unexpected error"), QString(), context.wireLog);
        // Sleeps until the nearer of the deadline and one slice: with 20 ms left it wakes after 20
        // ms, with 5 s left after 50 ms. The wait releases the mutex, which completeLibraryOpen
        // needs to store its outcome.
        completion->finished.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kLibraryOpenWaitSlice));
    }
    const ApiOutcome outcome = completion->outcome;
    lock.unlock();
    return apiOutcomeResponse(outcome, context);
}

} // namespace velloran
