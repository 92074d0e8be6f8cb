// The about window and the undo panel as the application delegate reaches them: the windows
// host that the windowed program hands to the delegate, so that the undo-panel command and the
// tag counter's saves reach the shared windows.
#pragma once

#include "application/AppDelegateHosts.h"
#include "ui/about/CLVUndoPanel.h"

#include <QPointer>

#include <cstdint>
#include <functional>

namespace velloran {

class MainWindows;

class AboutUndoWindows final : public AppWindowsHost {
public:
    // The about window shows the launch count that launchCount answers; the undo panel lists
    // the steps of the undo manager that undoSource answers (empty: the main drawing's among the
    // windows given, which outlive these).
    AboutUndoWindows(MainWindows &windows, std::function<std::uint64_t()> launchCount,
                     CLVUndoPanel::UndoManagerSource undoSource = {});
    ~AboutUndoWindows();
    AboutUndoWindows(const AboutUndoWindows &) = delete;
    AboutUndoWindows &operator=(const AboutUndoWindows &) = delete;

    [[nodiscard]] bool undoPanelVisible() const override;
    void showUndoPanel() override;
    void closeUndoPanel() override;
    [[nodiscard]] bool aboutWindowVisible() const override;
    void loadAboutInfo() override;
    // The about command: shows the window with fresh information.
    void showAboutWindow();
    // The undo panel; none before the first time it shows.
    [[nodiscard]] CLVUndoPanel *undoPanel() const { return undoPanel_.data(); }

private:
    MainWindows &windows_;
    std::function<std::uint64_t()> launchCount_;
    const CLVUndoPanel::UndoManagerSource undoSource_;
    QPointer<CLVUndoPanel> undoPanel_;
};

} // namespace velloran
