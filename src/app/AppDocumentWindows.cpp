/*
 * Keeps one entry per open drawing, ordered front to back, and creates, orders and closes the
 * windows through it. Showing a document makes or finds its entry and moves it to the front; after
 * that the event filter on each window follows activation and closing. Closing goes through the
 * window's close event, where the unsaved-changes question can refuse it, before the entry leaves
 * the list and its controller and document go to the delayed release.
 */
#include "AppDocumentWindows.h"

#include "DrawingWindowTitle.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowExportMember.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace velloran {

// The format services fall back to a shared empty set, so that pointer can be used without a
// check; the canvas and window services may stay null and are tested where they are used.
AppDocumentWindows::AppDocumentWindows(CLVAppDocController &documents, AppLifecycle &lifecycle,
                                       const CanvasServices *canvasServices, const WindowServices *windowServices,
                                       const FormatServices *formatServices)
    : documents_(documents), lifecycle_(lifecycle), canvasViewServices_(canvasServices), windowServices_(windowServices),
      formats_(formatServices ? formatServices : &FormatServices::none())
{
}

AppDocumentWindows::~AppDocumentWindows()
{
    // The windows go before the documents, which the controller still holds.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The filters come off before the list is cleared, so events sent while the windows are torn
    // down do not search a list that is being emptied.
    for (Entry &entry : entries_)
        entry.controller->window()->removeEventFilter(this);
    // An entry's members are destroyed in reverse order of declaration, so each controller goes
    // before the entry's hold on its document.
    entries_.clear();
}

// Gives the end of the list for an object that is not a listed drawing window, such as one whose
// entry has just been erased; callers test for that.
std::vector<AppDocumentWindows::Entry>::iterator AppDocumentWindows::entryForWindow(const QObject *window)
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [window](const Entry &entry) { return entry.controller->window() == window; });
}

// Each call that reaches the untitled case uses up a number, so it is called once, when the window
// is made. The first such drawing is "Untitled" and the second "Untitled 2"; numbers are not given
// back when a window closes.
QString AppDocumentWindows::titleFor(const CLVDocument &document)
{
    if (!document.fileURL().isEmpty())
        return QFileInfo(document.fileURL()).fileName();
    // A drawing named before it was shown (through the automation interface) keeps its name.
    if (const QString named = document.displayName(); !named.isEmpty())
        return named;
    const QString untitled = clvLocalizedString(QStringLiteral("Untitled"));
    ++untitledCount_;
    return untitledCount_ == 1 ? untitled : QStringLiteral("%1 %2").arg(untitled).arg(untitledCount_);
}

bool AppDocumentWindows::showDocumentWindow(const std::shared_ptr<CLVDocument> &document)
{
    if (!document)
        return false;
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&document](const Entry &entry) { return entry.document == document; });
    // A document already listed keeps its window and is only moved to the front; the drawing is
    // shown the same way in both cases.
    if (found == entries_.end()) {
        // The drawing's stored window configuration comes with the document's window state;
        // until then every window opens at the default frame.
        // The window's export member exports with the program's format services.
        TriadMemberFactory members = [this](TriadRole role, CLVDocumentController *controller, CLVDocument *drawing,
                                            CanvasContext *canvas) -> std::unique_ptr<ControllerTriadMember> {
            if (role == TriadRole::Export)
                return std::make_unique<WindowExportMember>(controller, drawing, canvas, *formats_);
            return makeStandInTriadMember(role, controller, drawing, canvas);
        };
        // Null services are replaced by default-made ones, since the factory takes them by value
        // or reference and not as pointers.
        Entry entry{document, makeDrawingWindow(*document, PlistDictionary(), shell_, std::move(members),
                                              canvasViewServices_ ? *canvasViewServices_ : CanvasServices{},
                                              windowServices_ ? *windowServices_ : WindowServices{})};
        // Every drawing window creates and acts with the shared tool palettes.
        if (CLVDocumentWindow *parts = documentWindowOf(*entry.controller)) {
            parts->setToolPalette(&CLVToolPanel::sharedCLVToolPanel());
            parts->setCanvasApplicationServices(canvasServices_);
        }
        QMainWindow *window = entry.controller->window();
        window->setWindowTitle(drawingWindowTitle(titleFor(*document)));
        window->setWindowModified(document->isDocumentEdited());
        // The observer listens to this document alone. It holds the window weakly, so a notice
        // arriving after the window is deleted does nothing, and it holds the document as a plain
        // pointer, which is why closing removes the observer while the entry still owns the
        // document.
        entry.editedObserver = NotificationCenter::defaultCenter().addObserver(
            [window = QPointer<QMainWindow>(window), drawing = document.get()](const Notification &) {
                if (!window)
                    return;
                window->setWindowModified(drawing->isDocumentEdited());
                // A save made without the window (through the automation interface) names the
                // file the drawing now is.
                if (!drawing->fileURL().isEmpty())
                    window->setWindowTitle(drawingWindowTitle(QFileInfo(drawing->fileURL()).fileName()));
            },
            QString::fromLatin1(kDocumentEditedDidChangeNotification), document.get(), this);
        // Installed before the window is shown, and the entry is listed before then too, so the
        // activation that showing brings already finds it.
        window->installEventFilter(this);
        // The main menu gives the window its menu bar before it shows.
        if (windowServices_ && windowServices_->windowMade)
            windowServices_->windowMade(*window);
        entries_.insert(entries_.begin(), std::move(entry));
    } else {
        // Moves one entry to the front and keeps the order of the rest: showing C in A, B, C gives
        // C, A, B.
        std::rotate(entries_.begin(), found, found + 1);
    }
    showDrawingWindow(*entries_.front().controller);
    return true;
}

void AppDocumentWindows::setCanvasApplicationServices(CanvasApplicationServices *services)
{
    // Kept as well as handed out, because windows made later take it from here.
    canvasServices_ = services;
    for (const Entry &entry : entries_) {
        if (CLVDocumentWindow *parts = documentWindowOf(*entry.controller))
            parts->setCanvasApplicationServices(services);
    }
}

void AppDocumentWindows::closeDocumentWindow(CLVDocument &document)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&document](const Entry &entry) { return entry.document.get() == &document; });
    // This only asks: the close event runs through the event filter, which may refuse it. An
    // accepted close erases the entry, so the iterator must not be used after this call. A
    // document without a window is left alone.
    if (found != entries_.end())
        found->controller->window()->close();
}

void AppDocumentWindows::closeDocumentWindowDiscardingChanges(CLVDocument &document)
{
    // The close event is handled within the call below, so the mark is in place when the filter
    // checks it; the previous value returns afterwards, even if the window stayed open.
    const QScopedValueRollback<const CLVDocument *> discarding(discarding_, &document);
    closeDocumentWindow(document);
}

std::vector<CLVDocument *> AppDocumentWindows::documentsFrontToBack() const
{
    std::vector<CLVDocument *> documents;
    documents.reserve(entries_.size());
    for (const Entry &entry : entries_)
        documents.push_back(entry.document.get());
    return documents;
}

// A window covered by others still counts as shown; a hidden or minimized one does not.
bool AppDocumentWindows::isDocumentWindowShown(const CLVDocument &document) const
{
    for (const Entry &entry : entries_) {
        if (entry.document.get() == &document) {
            const QWidget *window = entry.controller->window();
            return window && window->isVisible() && !window->isMinimized();
        }
    }
    return false;
}

std::optional<PlistDictionary> AppDocumentWindows::windowConfigurationDictionary(const CLVDocument &) const
{
    return std::nullopt;
}

CLVDocumentController *AppDocumentWindows::frontController() const
{
    return entries_.empty() ? nullptr : entries_.front().controller.get();
}

std::vector<QWidget *> AppDocumentWindows::windowsFrontToBack() const
{
    std::vector<QWidget *> windows;
    windows.reserve(entries_.size());
    for (const Entry &entry : entries_)
        windows.push_back(entry.controller->window());
    return windows;
}

std::vector<CLVDocumentController *> AppDocumentWindows::controllersFrontToBack() const
{
    std::vector<CLVDocumentController *> controllers;
    controllers.reserve(entries_.size());
    for (const Entry &entry : entries_)
        controllers.push_back(entry.controller.get());
    return controllers;
}

bool AppDocumentWindows::mayCloseDrawing(const std::shared_ptr<CLVDocument> &document, QWidget *window)
{
    // Tested before the open-question check below, so a drawing that needs no question can still
    // close while another drawing's question is on screen.
    if (lifecycle_.terminating() || !document->isDocumentEdited() || document.get() == discarding_)
        return true;
    if (asking_)
        return false;
    // The question runs an event loop in which further closes can arrive. The flag refuses them,
    // and it is reset on every way out of this method.
    const QScopedValueRollback<bool> asking(asking_, true);
    // Becomes null if the window is deleted while the question is open, so the saver gets null and
    // not a dangling pointer.
    const QPointer<QWidget> shown(window);
    UnsavedChangesPresenter &presenter = presenter_ ? *presenter_ : alert_;
    switch (presenter.askToSaveChanges(window, drawingNameFromWindowTitle(window->windowTitle()))) {
    case UnsavedChangesAnswer::Save:
        if (!saver_) {
            qWarning("velloran: no way to save the drawing; its window stays open");
            return false;
        }
        // A save that reports success is not enough: if the drawing is still marked as edited
        // afterwards, the window stays open.
        return saver_(*document, shown.data()) && !document->isDocumentEdited();
    case UnsavedChangesAnswer::DontSave:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

// Choosing not to save leaves the drawing marked as edited, so nothing here records that answer;
// the later closes pass without a second question because the lifecycle is terminating by then.
bool AppDocumentWindows::reviewUnsavedDrawings()
{
    // Held here: answering may save, and a save may change the list's order.
    std::vector<std::pair<std::shared_ptr<CLVDocument>, QPointer<QMainWindow>>> drawings;
    for (const Entry &entry : entries_)
        drawings.emplace_back(entry.document, entry.controller->window());
    for (const auto &[document, window] : drawings) {
        // Checked at its turn and not when the list was built, since an earlier question may have
        // let this window go or this drawing be saved.
        if (!window || !document->isDocumentEdited())
            continue;
        // Restored first, so that the question does not appear over a window the user cannot see.
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        if (!mayCloseDrawing(document, window))
            return false;
    }
    return true;
}

QStringList AppDocumentWindows::runOpenPanel()
{
    // A cancelled panel gives an empty list.
    return QFileDialog::getOpenFileNames(nullptr, clvLocalizedString(QStringLiteral("Open")), QString(), openPanelFilters());
}

QString AppDocumentWindows::openPanelFilters()
{
    QStringList patterns;
    // The drawing forms, SVG drawings, which open through the SVG reader, DXF files, through the
    // DXF reader, PDF files, which open as a drawing of their pages, and pictures, which open as a
    // drawing of one image graphic.
    for (FileTypeCode code : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary,
                              FileTypeCode::SVG, FileTypeCode::CompressedSVG, FileTypeCode::DXF, FileTypeCode::PDF,
                              FileTypeCode::PNG,
                              FileTypeCode::JPEG, FileTypeCode::TIFF, FileTypeCode::GIF, FileTypeCode::BMP,
                              FileTypeCode::HEIC,
                              // Libraries, which open in palettes of their own.
                              FileTypeCode::LibraryJSON, FileTypeCode::LibraryText, FileTypeCode::LibraryBinary})
        patterns.append(QStringLiteral("*.") + extensionForFileType(code));
    // The other names pictures go by.
    patterns.append({QStringLiteral("*.jpg"), QStringLiteral("*.tif")});
    // Qt separates filters with two semicolons and the patterns within one by spaces, giving
    // "Drawings (... *.jpg *.tif);;All Files (*)" in the untranslated form.
    return QStringLiteral("%1 (%2);;%3 (*)")
        .arg(clvLocalizedString(QStringLiteral("Drawings")), patterns.join(u' '), clvLocalizedString(QStringLiteral("All Files")));
}

bool AppDocumentWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // This is what keeps the list front first as the user switches windows: activating B in A,
        // B, C gives B, A, C.
        if (const auto found = entryForWindow(watched); found != entries_.end())
            std::rotate(entries_.begin(), found, found + 1);
    } else if (event->type() == QEvent::Close) {
        if (const auto found = entryForWindow(watched); found != entries_.end()) {
            if (!mayCloseDrawing(found->document, found->controller->window())) {
                // Ignoring the event tells Qt the close was refused, and returning true keeps it
                // from reaching the window, which stays open with its entry.
                event->ignore();
                return true;
            }
        }
        // Found again: the question ran an event loop.
        if (const auto found = entryForWindow(watched); found != entries_.end()) {
            // Moved out before the erase, which would otherwise destroy the controller and its
            // window in the middle of that window's own close event.
            Entry closing = std::move(*found);
            entries_.erase(found);
            NotificationCenter::defaultCenter().removeObserver(closing.editedObserver);
            // The window lives on until the delayed release, and its later events must not come
            // back here.
            closing.controller->window()->removeEventFilter(this);
            // The window is hidden now and deleted later with its controller, before the document.
            std::shared_ptr<CLVDocument> document = documents_.documentWindowClosed(closing.document.get());
            // The controller is handed over as an untyped shared pointer, which still deletes it
            // as its real type. The local entry keeps its own hold on the document until this
            // block ends, so the document outlasts the handover.
            lifecycle_.hangDeallocatingDocument(std::move(document), nullptr,
                                                std::shared_ptr<void>(std::move(closing.controller)));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velloran
