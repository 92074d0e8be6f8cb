// The about window and the undo panel as the application delegate reaches them: the windows
// host that the windowed program hands to the delegate, so that the undo-panel command and the
// tag counter's saves reach the shared windows.
#pragma once

#include "application/AppDelegateHosts.h"

#include <cstdint>
#include <functional>

namespace velloran {

class AboutUndoWindows final : public AppWindowsHost {
public:
    // The about window shows the launch count that launchCount answers.
    explicit AboutUndoWindows(std::function<std::uint64_t()> launchCount);
    AboutUndoWindows(const AboutUndoWindows &) = delete;
    AboutUndoWindows &operator=(const AboutUndoWindows &) = delete;

    [[nodiscard]] bool undoPanelVisible() const override;
    void showUndoPanel() override;
    void closeUndoPanel() override;
    [[nodiscard]] bool aboutWindowVisible() const override;
    void loadAboutInfo() override;
    // The about command: shows the window with fresh information.
    void showAboutWindow();

private:
    std::function<std::uint64_t()> launchCount_;
};

} // namespace velloran
