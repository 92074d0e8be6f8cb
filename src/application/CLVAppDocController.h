// CLVAppDocController: the application's one document controller. It keeps the open documents,
// makes new untitled drawings of the default type (the native JSON drawing), opens files, runs
// the open panel, and keeps the window configurations of the drawings open when the user quit.
//
// Headless: the windows are reached through DocumentWindowHost, so the controller is made and
// tested without a display. The application delegate makes it before launching finishes; it
// lives until the process ends. Main thread only.
#pragma once

#include "library/LibraryPaletteHost.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVDocument;
class CLVError;
class CLVLibDocument;
class DocumentWindowHost;
struct DocumentServices;
class LibraryReadHost;
class PendingLibraryReads;
class RecentDocuments;

class CLVAppDocController {
public:
    using DocumentList = std::vector<std::shared_ptr<CLVDocument>>;
    using LibraryDocumentList = std::vector<std::shared_ptr<CLVLibDocument>>;

    // A controller of no program: its documents see DocumentServices::none().
    CLVAppDocController();
    // The documents it makes are handed the services (not owned; they outlive the controller).
    explicit CLVAppDocController(const DocumentServices &services);
    ~CLVAppDocController();
    CLVAppDocController(const CLVAppDocController &) = delete;
    CLVAppDocController &operator=(const CLVAppDocController &) = delete;

    // What the documents it makes are handed.
    [[nodiscard]] const DocumentServices &documentServices() const { return *services_; }
    [[nodiscard]] CLVAppDelegate *clvAppDelegate() const { return delegate_; }
    void setCLVAppDelegate(CLVAppDelegate *delegate) { delegate_ = delegate; }
    // Not owned; none leaves documents without windows.
    void setWindowHost(DocumentWindowHost *host) { windowHost_ = host; }
    [[nodiscard]] DocumentWindowHost *windowHost() const { return windowHost_; }
    // Where each file opened is noted for File > Open Recent; not owned, none notes nothing.
    void setRecentDocuments(RecentDocuments *recent) { recent_ = recent; }
    [[nodiscard]] RecentDocuments *recentDocuments() const { return recent_; }

    // The type of new documents: the native JSON drawing, "com.calvorn.velloran.json".
    [[nodiscard]] static QString defaultType();
    [[nodiscard]] static QString displayNameForType(QStringView typeName);

    // --- the open documents -------------------------------------------------------------------
    [[nodiscard]] const DocumentList &documents() const { return documents_; }
    // The open document of the file (compared after resolving links), or none.
    [[nodiscard]] std::shared_ptr<CLVDocument> documentForURL(const QString &path) const;
    // A document already in the list is not added twice.
    void addDocument(std::shared_ptr<CLVDocument> document);
    // Takes the document out of the list and answers it, so that its release can be delayed;
    // none when it was not open.
    std::shared_ptr<CLVDocument> removeDocument(const CLVDocument *document);
    // The window's closing: the document leaves the list and closes, and is kept until its close
    // has handed it to the delayed release.
    std::shared_ptr<CLVDocument> documentWindowClosed(CLVDocument *document);

    // --- making and opening -------------------------------------------------------------------
    // A new untitled drawing of a drawing type (the three native forms). Libraries wait for
    // their own subsystem: any other type gives none and the catalogue's file-type error.
    [[nodiscard]] std::shared_ptr<CLVDocument> makeUntitledDocumentOfType(const QString &typeName, CLVError *error) const;
    // The drawing read from the file, whole, with its type taken from the file name.
    [[nodiscard]] std::shared_ptr<CLVDocument> makeDocumentWithContentsOfURL(const QString &path, CLVError *error) const;
    // A new untitled drawing of the default type, added, and shown when asked.
    std::shared_ptr<CLVDocument> openUntitledDocumentAndDisplay(bool display, CLVError *error);
    // The file's drawing, added and shown when asked; a file already open is brought to the
    // front instead of being read again. Either way the file is noted as recently opened.
    // A library file opens as a library document instead: none is answered, and *error is set
    // only when the library did not read.
    std::shared_ptr<CLVDocument> openDocumentWithContentsOfURL(const QString &path, bool display, CLVError *error);
    // The Open command: the open panel, then each chosen file; answers the documents opened.
    // Files that fail are reported in *error (first error wins) and skipped.
    DocumentList openDocument(CLVError *error = nullptr);
    // The New Library command: an untitled JSON library, kept beside the drawings.
    bool newVLLibAction();

    // --- library documents --------------------------------------------------------------------
    // Kept beside the drawings, in the order they were opened.
    [[nodiscard]] const LibraryDocumentList &libraryDocuments() const { return libraryDocuments_; }
    [[nodiscard]] std::shared_ptr<CLVLibDocument> libraryDocumentForURL(const QString &path) const;
    // The library file's document, read and kept; a file already open answers its document. A
    // file that does not read still opens, empty and never written over, with why it did not
    // read in *error.
    std::shared_ptr<CLVLibDocument> openLibraryDocumentWithContentsOfURL(const QString &path, CLVError *error);
    // The window's way to open a library file: with a read host the file is read and built in
    // the background, every window answering meanwhile (a read past the progress delay shows
    // progress through the host), and its palette shows once it has read, or the host is told
    // why it did not; answers the document being read or already open. Without a host the same
    // as openLibraryDocumentWithContentsOfURL.
    std::shared_ptr<CLVLibDocument> beginOpeningLibrary(const QString &path, CLVError *error);
    // How an open or a revert in the background ended: the document, or none with why.
    using LibraryReadDone = std::function<void(const std::shared_ptr<CLVLibDocument> &document, const CLVError &error)>;
    // The automation interface's open: the file read in the background as beginOpeningLibrary
    // reads it, and `done` told once it has ended, with the document kept and shown, or none and
    // why: a file that does not read (or whose read is cancelled) is let go without an alert
    // rather than opened empty. A file open already, or being read for a window, answers its
    // document; one read for a window that fails answers why and stays that window's. Without a
    // host the file is read whole and `done` told before this returns.
    void openLibraryInBackground(const QString &path, LibraryReadDone done);
    // File > Revert to Saved of a library: its file read again in the background, as an open is
    // (progress past the delay, which Cancel gives up), the user's library kept until the read
    // has given one to take its place. `done` is told the document when it reverted, else none
    // and why (a null error when it was cancelled or the document went). Without a host the
    // read is whole and `done` told before this returns.
    void revertLibraryDocument(CLVLibDocument &document, LibraryReadDone done);
    // Not owned; none reads every library whole before answering.
    void setLibraryReadHost(LibraryReadHost *host);
    [[nodiscard]] PendingLibraryReads &pendingLibraryReads() { return *pendingLibraryReads_; }
    // Gives up the background read of the document: nothing of it shows.
    void cancelLibraryRead(const CLVLibDocument *document);
    // Saves what it may (CLVLibDocument::close) and lets the document go, its palette with it.
    void closeLibraryDocument(const CLVLibDocument *document);
    // What makes the palette of each library document opened or made from now on; none keeps
    // them without a window.
    void setLibraryPaletteFactory(LibraryPaletteFactory factory) { libraryPaletteFactory_ = std::move(factory); }
    // Runs the open panel and, unless it is cancelled, closes the document's window and opens
    // the chosen files, so that the file can be read again (a DXF file with another text
    // encoding). A cancelled panel leaves the document open.
    DocumentList reOpenDoc(CLVDocument *document, CLVError *error = nullptr);

    // --- the quit records ---------------------------------------------------------------------
    // Keeps the window configuration of each given document that has one, in order, and keeps
    // the documents alive until the process ends. The documents are the open drawings, front
    // first.
    void buildOpenAtTerminateDocConfigDicts(const std::vector<CLVDocument *> &frontToBack);
    [[nodiscard]] const PlistArray &openAtTerminateDocConfigDicts() const { return openAtTerminateDocConfigDicts_; }
    void setOpenAtTerminateDocConfigDicts(PlistArray dictionaries) { openAtTerminateDocConfigDicts_ = std::move(dictionaries); }
    [[nodiscard]] const DocumentList &holdOpenAtTerminateDocuments() const { return holdOpenAtTerminateDocuments_; }
    void setHoldOpenAtTerminateDocuments(DocumentList documents) { holdOpenAtTerminateDocuments_ = std::move(documents); }

private:
    // Keeps the library document read, gives it its palette and notes the file.
    void adoptLibraryDocument(const std::shared_ptr<CLVLibDocument> &document, const QString &path);
    // The library of the file already open, its windows shown; else a new one with the file's
    // bytes read (its model built now or later, as the caller asks) and *read set; none while the
    // launch refuses openings, or with the error when the file cannot be read.
    [[nodiscard]] std::shared_ptr<CLVLibDocument> shownOrReadLibrary(const QString &path, CLVError *error, bool *read);

    const DocumentServices *services_;
    CLVAppDelegate *delegate_ = nullptr;
    DocumentWindowHost *windowHost_ = nullptr;
    RecentDocuments *recent_ = nullptr;
    DocumentList documents_;
    LibraryDocumentList libraryDocuments_;
    LibraryPaletteFactory libraryPaletteFactory_;
    LibraryReadHost *libraryReadHost_ = nullptr;
    // The reads of reverts under way, by the document each reverts.
    struct RevertRead {
        const CLVLibDocument *document = nullptr;
        std::weak_ptr<CLVLibDocument> read;
    };
    std::vector<RevertRead> revertReads_;
    std::unique_ptr<PendingLibraryReads> pendingLibraryReads_;
    PlistArray openAtTerminateDocConfigDicts_;
    DocumentList holdOpenAtTerminateDocuments_;
};

} // namespace velloran
