// The technical and math palettes as the toolbar reaches them (installed under "CLVTechPanel"
// and "CLVMathPanel"): the tool menus mirror the palette's matrix, and the technical palette's
// plain tool items send its entry points by selector name. An item whose tool cannot create
// yet is validated off.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

#include <functional>

namespace velloran {

class CLVTechPanel;
class TableToolPalette;

class TableToolPaletteToolbarTarget : public SharedToolbarPalette {
public:
    using Palette = std::function<TableToolPalette &()>;
    // The same palette as the technical palette, whose entry points the plain tool items send;
    // none for a palette without them.
    using TechPanel = std::function<CLVTechPanel *()>;

    explicit TableToolPaletteToolbarTarget(Palette palette, TechPanel techPanel = {});

    [[nodiscard]] CLVToolController *toolController() const override;
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;
    void setHoldButtonOnUse(bool hold) override;
    void setToolbarButtonCall(bool fromToolbar) override;
    void loadToolTipsForMatrix() override;

    // The targets of the shared palettes, made on first use and kept for the process.
    static TableToolPaletteToolbarTarget &techPanelTarget();
    static TableToolPaletteToolbarTarget &mathPanelTarget();

private:
    Palette palette_;
    TechPanel techPanel_;
};

} // namespace velloran
