// The main tools palette as the toolbar's target under "CLVToolPanel": toolbar items send it
// their entry points by selector name ("trapRectangleToolbarItem"), and the tool palette
// pop-downs reach its matrix, hold flag and clearing through it.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

namespace velloran {

class CLVToolPanel;

class ToolPanelToolbarTarget : public SharedToolbarPalette {
public:
    explicit ToolPanelToolbarTarget(CLVToolPanel &panel);

    [[nodiscard]] CLVToolController *toolController() const override;
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    void clearAllToolSelections() override;
    void setHoldButtonOnUse(bool hold) override;
    void setToolbarButtonCall(bool fromToolbar) override;
    void loadToolTipsForMatrix() override;
    void postSelectedToolDidChange() override;

private:
    CLVToolPanel &panel_;
};

} // namespace velloran
