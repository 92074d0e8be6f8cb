// Which drawing window is the main window: the last drawing window that was activated. Palettes
// are tool windows; clicking one makes it Qt's active window, but the drawing window stays main,
// so the main window changes only when a drawing window activates or closes. The tracker tells
// the controllers (dcWindowBecameMain, dcWindowResignedMain) and the palettes that listen.
#pragma once

#include "ui/context/MainWindows.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QMainWindow;

namespace velloran {

class CLVDocumentController;

class MainWindowTracker : public QObject, public MainWindows {
public:
    static MainWindowTracker &shared();

    // Watches the controller's window for activation; the first drawing window becomes main.
    void addDrawingWindow(CLVDocumentController &controller);
    // The window closes or its controller goes away.
    void removeDrawingWindow(CLVDocumentController &controller);
    void drawingWindowActivated(CLVDocumentController &controller);
    [[nodiscard]] CLVDocumentController *mainController() const override { return main_; }

    // Called with the new main controller (none when the last drawing window closed).
    int addListener(Listener listener) override;
    void removeListener(int id) override;

    // --- the graphic inspector's drawing menu ---
    // The drawing windows' controllers, in the order their windows were added.
    [[nodiscard]] const std::vector<CLVDocumentController *> &drawingControllers() const override
    {
        return controllers_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMain(CLVDocumentController *controller);

    std::vector<CLVDocumentController *> controllers_;
    CLVDocumentController *main_ = nullptr;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace velloran
