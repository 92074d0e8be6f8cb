/*
 * Keeps the lists of open drawings and open libraries and carries out opening, reverting and
 * closing for both. A path is first compared with what is already open, and only an unmatched file
 * is read, listed, shown and noted among the recent documents. Drawings are read at once;
 * libraries go through the pending reads when a read host is set, and join the list only when
 * their read ends. Window, read and recent-document hosts are optional, and their steps are
 * skipped or done directly without them. Closing takes a document off its list first and then
 * closes it.
 */
#include "application/CLVAppDocController.h"

#include "application/DocumentWindowHost.h"
#include "application/LibraryReadHost.h"
#include "application/PendingLibraryReads.h"
#include "application/RecentDocuments.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "library/CLVLibDocument.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/archive/FileTypes.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcAppDocController, "velloran.application.documents")

// The default a launch that resets the text styles sets; documents do not reopen while it holds.
constexpr QStringView kAppDocResetLaunchDefault = u"ForceResetTextStyle";

// Holding Shift while the program launches, or the reset default that Restore All To Factory
// leaves for the next launch, keeps drawings and libraries from opening; the refusal says nothing.
bool launchRefusesOpening(const DocumentServices *services)
{
    // Both conditions count only while the host reports the launch check active. With the default
    // at "YES" but the check inactive, files open normally, and without services or a load host
    // nothing is refused.
    const DocumentLoadHost *loads = services ? services->loads : nullptr;
    return loads && loads->launchLoadCheckActive()
           && (loads->shiftKeyHeld() || UserDefaults::standard().stringValue(kAppDocResetLaunchDefault) == u"YES");
}

// The same file however it was named: links resolved, else the absolute path.
QString appDocComparablePath(const QString &path)
{
    const QFileInfo info(path);
    // The canonical path is empty for a file that does not exist, hence the fallback. A link
    // /a/link to /a/real compares as /a/real, while an open drawing whose file was deleted still
    // matches its own absolute path.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

QString CLVAppDocController::defaultType()
{
    return typeNameForFileType(FileTypeCode::NativeJSON);
}

QString CLVAppDocController::displayNameForType(QStringView typeName)
{
    return displayNameForTypeName(typeName);
}

// --- the open documents -------------------------------------------------------------------------

std::shared_ptr<CLVDocument> CLVAppDocController::documentForURL(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    const QString wanted = appDocComparablePath(path);
    for (const std::shared_ptr<CLVDocument> &document : documents_) {
        // Untitled drawings have no path and are skipped. reOpenDoc() relies on this: it empties a
        // drawing's path so that this search passes it by.
        if (!document->fileURL().isEmpty() && appDocComparablePath(document->fileURL()) == wanted)
            return document;
    }
    return nullptr;
}

// A null document or one already listed is ignored, so a drawing is in the list at most once and a
// single removal is enough.
void CLVAppDocController::addDocument(std::shared_ptr<CLVDocument> document)
{
    if (document && std::find(documents_.begin(), documents_.end(), document) == documents_.end())
        documents_.push_back(std::move(document));
}

// Compares addresses without reading through the pointer, so an unknown document simply gives
// null. The reference is moved out before the erase, which leaves the caller holding the document
// instead of the list.
std::shared_ptr<CLVDocument> CLVAppDocController::removeDocument(const CLVDocument *document)
{
    const auto found = std::find_if(documents_.begin(), documents_.end(),
                                    [document](const auto &open) { return open.get() == document; });
    if (found == documents_.end())
        return nullptr;
    std::shared_ptr<CLVDocument> removed = std::move(*found);
    documents_.erase(found);
    return removed;
}

// Safe to reach twice for one drawing: the second call no longer finds it in the list, returns
// null and does not close it again.
std::shared_ptr<CLVDocument> CLVAppDocController::documentWindowClosed(CLVDocument *document)
{
    std::shared_ptr<CLVDocument> removed = removeDocument(document);
    if (!removed)
        return nullptr;
    removed->close();
    // The close hands the document to the delayed release from the event loop; until then it is
    // kept here, as the list kept it. Posted after the close's own call, this runs after it.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [kept = removed] { (void)kept; }, Qt::QueuedConnection);
    return removed;
}

CLVAppDocController::CLVAppDocController() : CLVAppDocController(DocumentServices::none()) {}

// Only the address of the services is kept, so they must outlive the controller. The function
// given to the pending reads captures this controller, which owns them.
CLVAppDocController::CLVAppDocController(const DocumentServices &services)
    : services_(&services),
      pendingLibraryReads_(std::make_unique<PendingLibraryReads>(
          [this](const std::shared_ptr<CLVLibDocument> &document, const QString &path) {
              // Kept first: the alert may run an event loop, in which the file can be asked for again.
              adoptLibraryDocument(document, path);
              if (document->readFailed() && libraryReadHost_)
                  libraryReadHost_->libraryReadFailed(*document, document->documentReadError());
          }))
{
}

// Defined here because destroying the unique_ptr needs the complete PendingLibraryReads type,
// which this file includes.
CLVAppDocController::~CLVAppDocController() = default;

// --- making and opening -------------------------------------------------------------------------

std::shared_ptr<CLVDocument> CLVAppDocController::makeUntitledDocumentOfType(const QString &typeName,
                                                                           CLVError *error) const
{
    if (!isNativeType(typeName)) {
        setFirstError(error, drawingReadFileTypeError());
        return nullptr;
    }
    // A new document is one active "Paper" layer with the application's settings for new
    // drawings, loaded from the start.
    auto document = std::make_shared<CLVDocument>(*services_);
    document->setFileType(typeName);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// Only makes the document: it is neither listed nor shown, and the caller does both. The type
// comes from the file name alone, and the reader captures the services rather than this
// controller.
std::shared_ptr<CLVDocument> CLVAppDocController::makeDocumentWithContentsOfURL(const QString &path, CLVError *error) const
{
    const QString typeName = typeNameForFileType(fileTypeForFileName(path));
    const DocumentServices &services = *services_;
    return CLVDocument::facelessDocumentWithContentsOfURL(
        services, QFileInfo(path).absoluteFilePath(), typeName,
        [&services](const QString &readPath, const QString &readType) {
            return CLVDocument::readLayersWithServices(services, readPath, readType);
        },
        error);
}

// The new drawing has no file yet, so unlike an opened one it is not noted among the recent
// documents.
std::shared_ptr<CLVDocument> CLVAppDocController::openUntitledDocumentAndDisplay(bool display, CLVError *error)
{
    std::shared_ptr<CLVDocument> document = makeUntitledDocumentOfType(defaultType(), error);
    if (!document)
        return nullptr;
    addDocument(document);
    if (display && windowHost_)
        windowHost_->showDocumentWindow(document);
    return document;
}

std::shared_ptr<CLVDocument> CLVAppDocController::openDocumentWithContentsOfURL(const QString &path, bool display,
                                                                              CLVError *error)
{
    // A library is not a drawing, so null is returned even when its opening went well. Callers
    // must not take null alone as a failure; the error tells of one.
    if (CLVLibDocument::isLibraryType(fileTypeForFileName(path))) {
        beginOpeningLibrary(path, error);
        return nullptr;
    }
    // The open drawings are searched before the launch check, so a drawing already open can still
    // be brought to the front while new files are refused.
    std::shared_ptr<CLVDocument> document = documentForURL(path);
    if (!document) {
        if (launchRefusesOpening(services_))
            return nullptr;
        // The reader gets an error of its own, so a null one here surely means that this file
        // failed without a reason, whatever the caller's error already held from an earlier file.
        // The general file type error then stands in.
        CLVError readError;
        document = makeDocumentWithContentsOfURL(path, &readError);
        if (!document) {
            if (readError.isNull())
                readError = drawingReadFileTypeError();
            qCWarning(lcAppDocController, "\"%s\" could not be opened: %s", qUtf8Printable(path),
                      qUtf8Printable(readError.description()));
            setFirstError(error, readError);
            return nullptr;
        }
        addDocument(document);
    }
    if (display && windowHost_) {
        windowHost_->showDocumentWindow(document);
        // What the reader told of the drawing it opened, over its window.
        if (const CLVError notice = document->takeLoadNotice(); !notice.isNull())
            if (DocumentLoadHost *host = services_->loads)
                host->showLoadNotice(*document, notice);
        // A DXF drawing shows where it lies against the paper, on its window.
        if (std::shared_ptr<CLVBoundsAnalysis> analysis = document->takeDXFBoundsAnalysis())
            if (DocumentLoadHost *host = services_->loads)
                host->runDXFAnalysisPanel(*document, analysis);
    }
    // Reached for a drawing that was already open too, and also when nothing is displayed. Refused
    // and failed files have returned before this.
    if (recent_)
        recent_->noteDocument(path);
    return document;
}

// The result can be shorter than the choice in the panel: picking one readable drawing, one
// library and one unreadable file gives a list of one. A file that fails does not stop those after
// it.
CLVAppDocController::DocumentList CLVAppDocController::openDocument(CLVError *error)
{
    DocumentList opened;
    if (!windowHost_)
        return opened;
    for (const QString &path : windowHost_->runOpenPanel()) {
        if (std::shared_ptr<CLVDocument> document = openDocumentWithContentsOfURL(path, true, error))
            opened.push_back(std::move(document));
    }
    return opened;
}

// The library goes into the list without a file path, so searches by path pass it by and it is not
// noted among the recent documents.
bool CLVAppDocController::newVLLibAction()
{
    auto document = std::make_shared<CLVLibDocument>(FileTypeCode::LibraryJSON);
    libraryDocuments_.push_back(document);
    document->makeWindowControllers(libraryPaletteFactory_);
    document->showWindows();
    return true;
}

// --- library documents --------------------------------------------------------------------------

std::shared_ptr<CLVLibDocument> CLVAppDocController::libraryDocumentForURL(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    // Searches adopted libraries only. One still being read in the background is not in this list,
    // so the opening methods ask the pending reads first.
    const QString wanted = appDocComparablePath(path);
    for (const std::shared_ptr<CLVLibDocument> &document : libraryDocuments_) {
        if (!document->fileURL().isEmpty() && appDocComparablePath(document->fileURL()) == wanted)
            return document;
    }
    return nullptr;
}

std::shared_ptr<CLVLibDocument> CLVAppDocController::openLibraryDocumentWithContentsOfURL(const QString &path, CLVError *error)
{
    // A file still being read in the background is finished here, whole.
    if (std::shared_ptr<CLVLibDocument> reading = pendingLibraryReads_->documentForKey(appDocComparablePath(path))) {
        pendingLibraryReads_->take(reading.get());
        if (reading->readFailed())
            setFirstError(error, reading->documentReadError());
        // A library whose read failed is adopted and returned all the same, so callers must ask
        // readFailed() as well as test for null.
        adoptLibraryDocument(reading, path);
        return reading;
    }
    bool read = false;
    std::shared_ptr<CLVLibDocument> document = shownOrReadLibrary(path, error, &read);
    // Only a library read just now is adopted. One that was already open is in the list, and
    // adopting it again would list it twice.
    if (!document || !read)
        return document;
    if (document->readFailed())
        setFirstError(error, document->documentReadError());
    adoptLibraryDocument(document, path);
    return document;
}

// Tells three outcomes apart: an open library is shown and returned with read left false, a fresh
// one comes back with read set to true, and null means refused or failed. A refusal leaves the
// error untouched. The caller must set read to false beforehand and must adopt or queue a fresh
// library itself.
std::shared_ptr<CLVLibDocument> CLVAppDocController::shownOrReadLibrary(const QString &path, CLVError *error, bool *read)
{
    if (std::shared_ptr<CLVLibDocument> open = libraryDocumentForURL(path)) {
        open->showWindows();
        return open;
    }
    if (launchRefusesOpening(services_))
        return nullptr;
    auto document = std::make_shared<CLVLibDocument>();
    CLVError readError;
    if (!document->readFromURL(QFileInfo(path).absoluteFilePath(), &readError)) {
        setFirstError(error, readError);
        return nullptr;
    }
    *read = true;
    return document;
}

// With a read host the returned library may still be reading and is not yet in the list. Asking
// again for the same file returns the running read instead of starting a second one.
std::shared_ptr<CLVLibDocument> CLVAppDocController::beginOpeningLibrary(const QString &path, CLVError *error)
{
    if (!libraryReadHost_)
        return openLibraryDocumentWithContentsOfURL(path, error);
    const QString key = appDocComparablePath(path);
    if (std::shared_ptr<CLVLibDocument> reading = pendingLibraryReads_->documentForKey(key))
        return reading;
    bool read = false;
    std::shared_ptr<CLVLibDocument> document = shownOrReadLibrary(path, error, &read);
    if (!document || !read)
        return document;
    pendingLibraryReads_->add(document, path, key);
    return document;
}

void CLVAppDocController::openLibraryInBackground(const QString &path, LibraryReadDone done)
{
    // The answer a finished read gives: a library that did not read is no answer.
    const auto answer = [done](const std::shared_ptr<CLVLibDocument> &document, bool cancelled) {
        if (cancelled)
            done(nullptr, CLVError());
        else if (document->readFailed())
            done(nullptr, document->documentReadError());
        else
            done(document, CLVError());
    };
    if (!libraryReadHost_) {
        CLVError error;
        std::shared_ptr<CLVLibDocument> document = openLibraryDocumentWithContentsOfURL(path, &error);
        // The direct path adopts a library even when its read failed, so it is taken off the list
        // and closed again here. The local reference keeps it alive for the answer below.
        if (document && document->readFailed())
            closeLibraryDocument(document.get());
        if (!document)
            done(nullptr, error);
        else
            answer(document, false);
        return;
    }
    const QString key = appDocComparablePath(path);
    if (std::shared_ptr<CLVLibDocument> reading = pendingLibraryReads_->documentForKey(key)) {
        // Joins the read already running for this file, so several callers can wait on one read
        // and each gets its own answer.
        pendingLibraryReads_->addWaiter(reading.get(), answer);
        return;
    }
    bool read = false;
    CLVError error;
    std::shared_ptr<CLVLibDocument> document = shownOrReadLibrary(path, &error, &read);
    if (!document) {
        done(nullptr, error);
        return;
    }
    if (!read) {
        answer(document, false);
        return;
    }
    // This read brings its own finishing step, which adopts the library only if it was neither
    // cancelled nor failed. A failed library therefore never gets a window here, unlike one opened
    // through beginOpeningLibrary().
    pendingLibraryReads_->add(document, path, key, [this, path](const std::shared_ptr<CLVLibDocument> &finished, bool cancelled) {
        if (!cancelled && !finished->readFailed())
            adoptLibraryDocument(finished, path);
    });
    pendingLibraryReads_->addWaiter(document.get(), answer);
}

// Reads the file into a separate library and hands its content over only at the end, so the open
// one stays as it is while the read runs or if it fails. An untitled library, or one not in the
// list, has nothing to revert to and is answered with null and no error.
void CLVAppDocController::revertLibraryDocument(CLVLibDocument &document, LibraryReadDone done)
{
    const auto kept = std::find_if(libraryDocuments_.begin(), libraryDocuments_.end(),
                                   [&document](const auto &open) { return open.get() == &document; });
    if (document.isUntitled() || kept == libraryDocuments_.end()) {
        done(nullptr, CLVError());
        return;
    }
    if (!libraryReadHost_) {
        CLVError error;
        const bool reverted = document.revertToSaved(&error);
        done(reverted ? *kept : nullptr, error);
        return;
    }
    auto read = std::make_shared<CLVLibDocument>(document.fileType());
    CLVError error;
    if (!read->readFromURL(document.fileURL(), &error)) {
        done(nullptr, error);
        return;
    }
    // Found by its document only: opening the same file meanwhile shows the open library.
    const std::weak_ptr<CLVLibDocument> target = *kept;
    pendingLibraryReads_->add(read, document.fileURL(), QString(),
                              [target, done](const std::shared_ptr<CLVLibDocument> &finished, bool cancelled) {
                                  const std::shared_ptr<CLVLibDocument> reverting = target.lock();
                                  CLVError why;
                                  if (cancelled || !reverting) {
                                      done(nullptr, CLVError());
                                      return;
                                  }
                                  if (reverting->revertWithRead(*finished, &why))
                                      done(reverting, CLVError());
                                  else
                                      done(nullptr, why);
                              });
    // Finished reads are cleared out whenever a new one is noted, so the records do not pile up.
    // They let closeLibraryDocument() find the reads that belong to a library.
    std::erase_if(revertReads_, [](const RevertRead &running) { return running.read.expired(); });
    revertReads_.push_back({&document, read});
}

// Both places must change together: the pointer here decides between background and direct
// reading, and the pending reads work with the same host.
void CLVAppDocController::setLibraryReadHost(LibraryReadHost *host)
{
    libraryReadHost_ = host;
    pendingLibraryReads_->setHost(host);
}

void CLVAppDocController::cancelLibraryRead(const CLVLibDocument *document)
{
    pendingLibraryReads_->cancel(document);
}

// The one place where a library read from a file joins the list, gets its windows and is noted as
// recent. A failed read is logged but does not stop this.
void CLVAppDocController::adoptLibraryDocument(const std::shared_ptr<CLVLibDocument> &document, const QString &path)
{
    if (document->readFailed())
        qCWarning(lcAppDocController, "The library \"%s\" did not read: %s", qUtf8Printable(path),
                  qUtf8Printable(document->documentReadError().description()));
    libraryDocuments_.push_back(document);
    document->makeWindowControllers(libraryPaletteFactory_);
    document->showWindows();
    if (recent_)
        recent_->noteDocument(path);
}

void CLVAppDocController::closeLibraryDocument(const CLVLibDocument *document)
{
    const auto found = std::find_if(libraryDocuments_.begin(), libraryDocuments_.end(),
                                    [document](const auto &open) { return open.get() == document; });
    // A library not in the list may still be reading, so closing it means cancelling that read.
    if (found == libraryDocuments_.end()) {
        pendingLibraryReads_->cancel(document);
        return;
    }
    // A revert still reading goes with its library.
    for (const RevertRead &running : revertReads_)
        if (running.document == document)
            if (const std::shared_ptr<CLVLibDocument> read = running.read.lock())
                pendingLibraryReads_->cancel(read.get());
    // Moved out before the erase, because the list may hold the last reference and close() still
    // needs the library. It is also off the list by the time close() runs.
    const std::shared_ptr<CLVLibDocument> closing = std::move(*found);
    libraryDocuments_.erase(found);
    closing->close();
}

CLVAppDocController::DocumentList CLVAppDocController::reOpenDoc(CLVDocument *document, CLVError *error)
{
    DocumentList opened;
    if (!windowHost_)
        return opened;
    // The files are chosen and opened while the drawing still shows, and it closes only once
    // another has opened: closing the last window first would end the program, and a cancelled
    // panel or a file that fails keeps the drawing as it is. Its own file is read afresh rather
    // than brought to the front: while the others open the drawing answers to no file.
    const QStringList paths = windowHost_->runOpenPanel();
    if (paths.isEmpty())
        return opened;
    const QString ownFile = document ? document->fileURL() : QString();
    if (document)
        document->setFileURL(QString());
    for (const QString &path : paths) {
        if (std::shared_ptr<CLVDocument> reopened = openDocumentWithContentsOfURL(path, true, error))
            opened.push_back(std::move(reopened));
    }
    if (!document)
        return opened;
    // Nothing counts as opened also when only libraries were chosen, since those return null. The
    // drawing then gets its path back and stays open.
    if (opened.empty()) {
        document->setFileURL(ownFile);
        return opened;
    }
    // The window's closing hands the document back; a document without a window is closed here.
    windowHost_->closeDocumentWindow(*document);
    documentWindowClosed(document);
    return opened;
}

// --- the quit records ---------------------------------------------------------------------------

void CLVAppDocController::buildOpenAtTerminateDocConfigDicts(const std::vector<CLVDocument *> &frontToBack)
{
    PlistArray dictionaries;
    DocumentList held;
    for (CLVDocument *document : frontToBack) {
        if (!document)
            continue;
        if (windowHost_) {
            if (std::optional<PlistDictionary> configuration = windowHost_->windowConfigurationDictionary(*document))
                dictionaries.append(PlistValue(std::move(*configuration)));
        }
        if (std::shared_ptr<CLVDocument> shared = document->weak_from_this().lock())
            held.push_back(std::move(shared));
    }
    openAtTerminateDocConfigDicts_ = std::move(dictionaries);
    holdOpenAtTerminateDocuments_ = std::move(held);
}

} // namespace velloran
