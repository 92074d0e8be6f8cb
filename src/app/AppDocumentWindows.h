// The program's drawing windows: each document in its own window (src/ui/window), whose
// controller owns the window around the canvas. The application's
// document controller reaches them through DocumentWindowHost. A closed window hands its document
// back to the controller, and the window and then the document go to the delayed release, so that
// no tear-down reaches a freed object.
//
// A drawing with unsaved changes is not lost by closing: its window (close button, File > Close)
// asks to save it first, and so does the quit for each such drawing (reviewUnsavedDrawings).
// Once the quit runs (lifecycle's terminating), windows close without asking: a quit by signal
// has no user to answer, and drops unsaved changes as it always did. The window's title marks a
// drawing with unsaved changes.
#pragma once

#include "UnsavedChangesAlert.h"
#include "application/DocumentWindowHost.h"
#include "canvas/context/CanvasServices.h"
#include "formats/FormatServices.h"
#include "ui/WindowServices.h"
#include "platform/NotificationCenter.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

namespace velloran {

class AppLifecycle;
class CanvasApplicationServices;
class CLVAppDocController;
class CLVDocumentController;
class DocumentWindowShell;

class AppDocumentWindows final : public QObject, public DocumentWindowHost {
public:
    // Every window made, and its canvas, gets a copy of the services as they are then; they are
    // the caller's, which keeps them while this lives. None: the windows refuse what they would take.
    // The format services go to each window's export controller, which keeps a reference to them:
    // the beep of a failed export and the record of the options used; none: silent, kept nowhere.
    AppDocumentWindows(CLVAppDocController &documents, AppLifecycle &lifecycle,
                       const CanvasServices *canvasServices = nullptr, const WindowServices *windowServices = nullptr,
                       const FormatServices *formatServices = nullptr);
    ~AppDocumentWindows() override;

    bool showDocumentWindow(const std::shared_ptr<CLVDocument> &document) override;
    void closeDocumentWindow(CLVDocument &document) override;
    void closeDocumentWindowDiscardingChanges(CLVDocument &document) override;
    [[nodiscard]] std::vector<CLVDocument *> documentsFrontToBack() const override;
    // The document window that keeps its configuration has not landed yet: none.
    [[nodiscard]] bool isDocumentWindowShown(const CLVDocument &document) const override;
    [[nodiscard]] std::optional<PlistDictionary> windowConfigurationDictionary(const CLVDocument &document) const override;
    [[nodiscard]] QStringList runOpenPanel() override;
    // The Open panel's filters: the drawing forms, SVG, DXF and pictures, then all files.
    [[nodiscard]] static QString openPanelFilters();

    // The controller of the drawing window in front; none without one.
    [[nodiscard]] CLVDocumentController *frontController() const;
    // The drawing windows, front first.
    [[nodiscard]] std::vector<QWidget *> windowsFrontToBack() const;
    // Their controllers, front first.
    [[nodiscard]] std::vector<CLVDocumentController *> controllersFrontToBack() const;

    // What every drawing window's canvas commands ask of the application, handed to the open
    // windows and to each new one; not owned, none takes it away.
    void setCanvasApplicationServices(CanvasApplicationServices *services);

    // Who asks about unsaved changes; none asks with the program's alert. Not owned.
    void setUnsavedChangesPresenter(UnsavedChangesPresenter *presenter) { presenter_ = presenter; }
    // What the drawing windows made from now on ask of the application (the master record of
    // toolbar choices, the tabbing setting); none answers the defaults. Not owned.
    void setWindowShell(DocumentWindowShell *shell) { shell_ = shell; }
    // Saves a drawing as File > Save does (choosing a file for one without); false when
    // cancelled or failed, and the drawing then stays open with its changes.
    using DocumentSaver = std::function<bool(CLVDocument &document, QWidget *window)>;
    void setDocumentSaver(DocumentSaver saver) { saver_ = std::move(saver); }
    // Before the quit: asks about each drawing with unsaved changes, front first, its window
    // brought forward. False as soon as one is kept open (Cancel, or a save that was cancelled
    // or failed): the quit must stop. Windows stay open either way; the quit closes them.
    [[nodiscard]] bool reviewUnsavedDrawings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        std::shared_ptr<CLVDocument> document;
        std::unique_ptr<CLVDocumentController> controller;
        ObserverToken editedObserver = ObserverToken::None;
    };
    [[nodiscard]] std::vector<Entry>::iterator entryForWindow(const QObject *window);
    [[nodiscard]] QString titleFor(const CLVDocument &document);
    // Whether the drawing may go: unchanged, saved now, or its changes given up. Asks at most one
    // question at a time; a close while one is open is refused.
    [[nodiscard]] bool mayCloseDrawing(const std::shared_ptr<CLVDocument> &document, QWidget *window);

    CLVAppDocController &documents_;
    AppLifecycle &lifecycle_;
    // Front window first.
    std::vector<Entry> entries_;
    int untitledCount_ = 0;
    UnsavedChangesPresenter *presenter_ = nullptr;
    DocumentWindowShell *shell_ = nullptr;
    CanvasApplicationServices *canvasServices_ = nullptr;
    const CanvasServices *canvasViewServices_;
    const WindowServices *windowServices_;
    const FormatServices *formats_;
    UnsavedChangesAlert alert_;
    DocumentSaver saver_;
    bool asking_ = false;
    // The drawing whose window closes without the unsaved-changes question.
    const CLVDocument *discarding_ = nullptr;
};

} // namespace velloran
