// The main tools palette as the canvas's quick keys and space-bar pan use it
// (QuickKeyToolPanel): the palette holding a tool, clearing, the arrow, clicks on action cells,
// the hand and selection cursors.
#pragma once

#include "canvas/keys/CanvasKeyHosts.h"

namespace velloran {

class CLVToolPanel;

class ToolPanelQuickKeys : public QuickKeyToolPanel {
public:
    explicit ToolPanelQuickKeys(CLVToolPanel &panel) : panel_(panel) {}

    QuickKeyHostPalette *toolControllerForClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                                int *column) override;
    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;
    void clearAllToolSelections() override;
    void setToolPaletteToolToArrowSelectTool() override;
    void trapArrowToolToolbarItem() override;
    void clickActionTool(int tool) override;
    [[nodiscard]] QCursor handCursor() const override;
    [[nodiscard]] QCursor selectionToolCursor() const override;
    void postSelectedToolDidChange() override;

private:
    CLVToolPanel &panel_;
};

} // namespace velloran
