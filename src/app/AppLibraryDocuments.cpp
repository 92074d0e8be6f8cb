/*
 * Connects library documents to their palettes and to the File menu commands. The factory builds a
 * palette whose callbacks lead back here for closing and for save failures, and the responder
 * methods act on the document of the active palette. Saving, closing and quitting share the same
 * steps: saveLibrary falls through to saveLibraryAs when a new name is needed, and mayCloseLibrary
 * decides for a single window as well as for each palette that reviewUnsavedLibraries visits. A
 * false result from these means that the library is not saved or must stay open.
 */
#include "AppLibraryDocuments.h"

#include "UnsavedChangesPresenter.h"
#include "application/CLVAppDocController.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "ui/context/MenuItemFields.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPalettes.h"
#include "ui/library/LibrarySaveForms.h"

#include <QMessageBox>
#include <QPointer>

#include <array>

namespace velloran {

namespace {

// Keep this list in step with the branches of performAction: a name added only here would be
// claimed by this responder and then do nothing.
constexpr std::array<const char *, 4> kLibraryDocumentActions = {"saveDocument:", "saveDocumentAs:",
                                                                  "revertDocumentToSaved:", "performClose:"};

bool isLibraryDocumentAction(const QString &action)
{
    for (const char *name : kLibraryDocumentActions)
        if (action == QLatin1String(name))
            return true;
    return false;
}

void presentLibraryError(QWidget *window, const QString &message, const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, clvLocalizedString(QStringLiteral("File Save Error")), message,
                    QMessageBox::Ok, window);
    box.setInformativeText(informative);
    box.exec();
}

QString libraryErrorText(const CLVError &error)
{
    // The reason comes first here; the recovery suggestion is used only when there is no reason.
    return error.failureReason().isEmpty() ? error.recoverySuggestion() : error.failureReason();
}

} // namespace

// An empty presentError is replaced by the message box, and the path chooser starts as the
// standard library save dialog until setSavePathChooser replaces it.
AppLibraryDocuments::AppLibraryDocuments(CLVAppDocController &documents, LibraryPalettes &palettes,
                                         CLVAppDelegate &delegate, UnsavedChangesPresenter &unsaved,
                                         ErrorPresenter presentError)
    : documents_(documents), palettes_(palettes), delegate_(delegate), unsaved_(unsaved),
      chooseSavePath_(runLibrarySaveDialog),
      presentError_(presentError ? std::move(presentError) : ErrorPresenter(presentLibraryError))
{
}

LibraryPaletteFactory AppLibraryDocuments::paletteFactory(std::function<CLVPanelServices()> services)
{
    // The lambda captures this and reads placement_ and menuBarMaker_ when a palette is made, not
    // when the factory is. Setting them later therefore still reaches palettes made after that,
    // but not those already built. This object must outlive the factory and the callbacks it hands
    // out.
    return [this, services = std::move(services)](CLVLibDocument &document) -> std::unique_ptr<LibraryPaletteHost> {
        LibraryPaletteContext context;
        context.delegate = &delegate_;
        context.palettes = &palettes_;
        context.closeDocument = [this](CLVLibDocument &closing) { documents_.closeLibraryDocument(&closing); };
        context.shouldClose = [this](CLVLibDocument &closing, QWidget *window) { return mayCloseLibrary(closing, window); };
        context.placement = placement_;
        context.menuBar = menuBarMaker_;
        auto palette = std::make_unique<CLVLibPalette>(document, services ? services() : CLVPanelServices{}, std::move(context));
        // An autosave or a save at close that fails is said once; the changes stay.
        // The palette is asked for at the time: a save at close may come after it went.
        document.setSaveFailureHandler([this, &document](const CLVError &error) {
            // The static cast relies on the document's palette having come from this factory,
            // which makes CLVLibPalette objects. Without a palette, or before its window has
            // loaded, the error is shown with no parent window.
            auto *shown = static_cast<CLVLibPalette *>(document.libraryPalette());
            if (presentError_)
                presentError_(shown && shown->windowHasLoaded() ? shown->window() : nullptr, error.description(),
                              libraryErrorText(error));
        });
        return palette;
    };
}

CLVLibDocument *AppLibraryDocuments::activeDocument(QWidget **window) const
{
    CLVLibPalette *palette = palettes_.activePalette();
    // Written even when no palette is active, so the caller gets null and not a stale pointer.
    if (window)
        *window = palette ? palette->window() : nullptr;
    return palette ? palette->clvLibDocument() : nullptr;
}

bool AppLibraryDocuments::hasActiveLibrary() const
{
    return activeDocument(nullptr) != nullptr;
}

bool AppLibraryDocuments::respondsToAction(const QString &action) const
{
    // Both conditions matter: without an active library palette these same action names are left
    // to other responders, and with one, actions outside the list still are.
    return hasActiveLibrary() && isLibraryDocumentAction(action);
}

void AppLibraryDocuments::performAction(const QString &action, QObject *)
{
    QWidget *window = nullptr;
    CLVLibDocument *document = activeDocument(&window);
    if (!document)
        return;
    if (action == QLatin1String("saveDocument:"))
        saveLibrary(*document, window);
    else if (action == QLatin1String("saveDocumentAs:"))
        saveLibraryAs(*document, window);
    else if (action == QLatin1String("revertDocumentToSaved:"))
        revertLibrary(*document, window);
    else if (action == QLatin1String("performClose:") && window)
        window->close();
}

bool AppLibraryDocuments::validateMenuItem(QAction *item)
{
    CLVLibDocument *document = activeDocument(nullptr);
    if (!document)
        return false;
    // Revert needs a file to go back to and edits to throw away; the other commands are enabled
    // whenever a library is active.
    if (menuItemAction(item) == QLatin1String("revertDocumentToSaved:"))
        return !document->isUntitled() && document->isDocumentEdited();
    return true;
}

bool AppLibraryDocuments::saveLibrary(CLVLibDocument &document, QWidget *window)
{
    // Without a usable file to write to, Save becomes Save As, and its result, including a
    // cancelled dialog, becomes the result of the save.
    if (document.saveNeedsNewName())
        return saveLibraryAs(document, window);
    CLVError error;
    if (document.saveDocument(&error))
        return true;
    if (presentError_)
        presentError_(window, error.description(), libraryErrorText(error));
    return false;
}

bool AppLibraryDocuments::saveLibraryAs(CLVLibDocument &document, QWidget *window)
{
    // An untitled library has no file location yet, so its display name is suggested; a titled one
    // suggests its present location.
    const QString suggested = document.isUntitled() ? document.displayName() : document.fileURL();
    const QString path = chooseSavePath_ ? chooseSavePath_(window, suggested, document.fileType()) : QString();
    // An empty path means the user cancelled, or that no chooser is set: nothing is written and no
    // error is shown.
    if (path.isEmpty())
        return false;
    CLVError error;
    // The form to write is taken from the chosen file name, not from the document's present type,
    // so a different extension saves in a different form.
    if (!document.saveToURL(path, fileTypeForFileName(path), &error)) {
        if (presentError_)
            presentError_(window, error.description(), libraryErrorText(error));
        return false;
    }
    // Saving under a new path can change the display name, so the title is set again after the
    // write has succeeded.
    if (window)
        window->setWindowTitle(document.displayName());
    return true;
}

bool AppLibraryDocuments::revertLibrary(CLVLibDocument &document, QWidget *window)
{
    if (document.isUntitled())
        return false;
    // The read runs in the background and shows progress as an open does; what it ends with
    // is said over the palette, which may have gone by then.
    const QPointer<QWidget> over = window;
    documents_.revertLibraryDocument(document, [this, over](const std::shared_ptr<CLVLibDocument> &reverted,
                                                           const CLVError &error) {
        // Ending with neither a document nor an error is passed over in silence; an alert needs an
        // actual error.
        if (reverted || error.isNull() || !presentError_)
            return;
        presentError_(over.data(), error.description(), libraryErrorText(error));
    });
    // True says that the revert was requested, not that it succeeded; a failure is told through
    // the callback above.
    return true;
}

bool AppLibraryDocuments::mayCloseLibrary(CLVLibDocument &document, QWidget *window)
{
    if (!document.saveNeedsNewName()) {
        // A titled library saves itself as it closes: now, so that a failed write keeps it open.
        if (!document.hasChangesToSave())
            return true;
        // The window may close only after this write succeeds. On failure the error is shown and
        // false keeps the palette, and with it the unsaved changes, open.
        CLVError error;
        if (document.saveDocument(&error))
            return true;
        if (presentError_)
            presentError_(window, error.description(), libraryErrorText(error));
        return false;
    }
    // Untitled, or its file did not read: what it holds is kept only under a new name.
    const bool holdsWork = document.isUntitled() ? document.clvLib().libCollectionElement().count() > 0
                                                 : document.isDocumentEdited();
    // For example, an untitled library with 0 elements closes without a question, and with 1
    // element it asks. A titled one whose file did not read asks only if it was edited.
    if (!holdsWork)
        return true;
    switch (unsaved_.askToSaveChanges(window, document.displayName())) {
    case UnsavedChangesAnswer::Save:
        // Choosing Save does not yet allow the close: cancelling the path dialog or a failed write
        // returns false and keeps the library open.
        return saveLibraryAs(document, window);
    case UnsavedChangesAnswer::DontSave:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

bool AppLibraryDocuments::reviewUnsavedLibraries()
{
    // Walks a copy of the list, because a question or save dialog can run while the loop is under
    // way and the palettes' own list may change meanwhile.
    for (CLVLibPalette *palette : std::vector<CLVLibPalette *>(palettes_.openLibraryPalettes())) {
        CLVLibDocument *document = palette->clvLibDocument();
        // A palette without a document or a loaded window is skipped and does not hold up
        // quitting.
        if (!document || !palette->windowHasLoaded())
            continue;
        // The first refusal ends the review. Libraries already saved by then stay saved, and later
        // ones are not asked about.
        if (!mayCloseLibrary(*document, palette->window()))
            return false;
    }
    return true;
}

} // namespace velloran
