// The program's drawing windows: each document in its own window (src/ui/window), whose
// controller owns the window around the canvas. The application's
// document controller reaches them through DocumentWindowHost. A closed window hands its document
// back to the controller, and the window and then the document go to the delayed release, so that
// no tear-down reaches a freed object.
#pragma once

#include "application/DocumentWindowHost.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

namespace velloran {

class AppLifecycle;
class CLVAppDocController;
class CLVDocumentController;

class AppDocumentWindows final : public QObject, public DocumentWindowHost {
public:
    AppDocumentWindows(CLVAppDocController &documents, AppLifecycle &lifecycle);
    ~AppDocumentWindows() override;

    bool showDocumentWindow(const std::shared_ptr<CLVDocument> &document) override;
    void closeDocumentWindow(CLVDocument &document) override;
    [[nodiscard]] std::vector<CLVDocument *> documentsFrontToBack() const override;
    // The document window that keeps its configuration has not landed yet: none.
    [[nodiscard]] std::optional<PlistDictionary> windowConfigurationDictionary(const CLVDocument &document) const override;
    [[nodiscard]] QStringList runOpenPanel() override;

    // The main menu: each new window is handed to this before it shows, to get its menu bar.
    void setWindowMadeHandler(std::function<void(QMainWindow &)> handler) { windowMade_ = std::move(handler); }
    // The controller of the drawing window in front; none without one.
    [[nodiscard]] CLVDocumentController *frontController() const;
    // The drawing windows, front first.
    [[nodiscard]] std::vector<QWidget *> windowsFrontToBack() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        std::shared_ptr<CLVDocument> document;
        std::unique_ptr<CLVDocumentController> controller;
    };
    [[nodiscard]] std::vector<Entry>::iterator entryForWindow(const QObject *window);
    [[nodiscard]] QString titleFor(const CLVDocument &document);

    CLVAppDocController &documents_;
    AppLifecycle &lifecycle_;
    // Front window first.
    std::vector<Entry> entries_;
    int untitledCount_ = 0;
    std::function<void(QMainWindow &)> windowMade_;
};

} // namespace velloran
