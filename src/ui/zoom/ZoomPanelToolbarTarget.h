// The zoom palette as the toolbar's zoom items see it: their actions go to the shared zoom
// palette by their selector names. The palette list installs it under the zoom palette's name
// (kZoomPaletteName), so that the toolbar finds it without knowing the zoom palette.
//
// Main thread only.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

namespace velloran {

class ZoomPanelToolbarTarget final : public SharedToolbarPalette {
public:
    using SharedToolbarPalette::SharedToolbarPalette;

    [[nodiscard]] CLVToolController *toolController() const override;
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    // The zoom tools act on the main window's drawing: without one they cannot run.
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;

    // The one target, made on first request and kept for the life of the process, as the shared
    // palettes are; it makes no palette until an action is sent.
    [[nodiscard]] static ZoomPanelToolbarTarget &shared();
};

} // namespace velloran
