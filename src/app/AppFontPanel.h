// The font panel: the desktop has none of its own, so one shared non-modal QFontDialog stands in,
// made on first use and kept, until the typography palette takes its place.
#pragma once

#include <memory>

class QFontDialog;

namespace velloran {

class AppFontPanel {
public:
    AppFontPanel();
    ~AppFontPanel();
    AppFontPanel(const AppFontPanel &) = delete;
    AppFontPanel &operator=(const AppFontPanel &) = delete;

    // Closes the panel when it shows, else shows it and brings it forward.
    void toggleFontPanel();
    // None before the panel was first shown.
    [[nodiscard]] QFontDialog *fontPanel() const { return panel_.get(); }

private:
    std::unique_ptr<QFontDialog> panel_;
};

} // namespace velloran
