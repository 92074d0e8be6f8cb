// Which drawing window is the main one, as the palettes that follow it ask: the tracker of the
// drawing windows implements it (ui/window/MainWindowTracker.h). The program hands it to what
// it makes. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace velloran {

class CLVDocumentController;
class WindowContext;

class MainWindows {
public:
    virtual ~MainWindows() = default;

    // The main window's controller; none while no drawing window is open.
    [[nodiscard]] virtual CLVDocumentController *mainController() const = 0;
    // The drawing windows' controllers, in the order their windows opened.
    [[nodiscard]] virtual const std::vector<CLVDocumentController *> &drawingControllers() const = 0;

    // Called with the new main controller (none when the last drawing window closed) until
    // removeListener(id).
    using Listener = std::function<void(CLVDocumentController *)>;
    virtual int addListener(Listener listener) = 0;
    virtual void removeListener(int id) = 0;

    // The main window's context; none while no drawing window is open.
    [[nodiscard]] WindowContext *mainWindow() const;
};

} // namespace velloran
