// The technical, math and chart palettes as the toolbar reaches them (installed under
// "CLVTechPanel", "CLVMathPanel" and "CLVChartPanel"): the tool menus mirror the palette's matrix,
// and the technical and chart palettes' plain tool items send their entry points by selector name.
// An item whose tool cannot create yet is validated off.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

#include <functional>
#include <optional>

namespace velloran {

class TableToolPalette;

class TableToolPaletteToolbarTarget : public SharedToolbarPalette {
public:
    using Palette = std::function<TableToolPalette &()>;
    // A palette's toolbar entry points: the tool an action names (none for any other action),
    // and running the action on the palette (NO for an action that is none of them).
    struct EntryPoints {
        std::function<std::optional<int>(const QString &)> toolOfAction;
        std::function<bool(const QString &)> perform;
    };

    explicit TableToolPaletteToolbarTarget(Palette palette, EntryPoints entryPoints = {});

    [[nodiscard]] CLVToolController *toolController() const override;
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;
    void setHoldButtonOnUse(bool hold) override;
    void setToolbarButtonCall(bool fromToolbar) override;
    void loadToolTipsForMatrix() override;

    // The targets of the shared palettes, made on first use and kept for the process.
    static TableToolPaletteToolbarTarget &techPanelTarget();
    static TableToolPaletteToolbarTarget &mathPanelTarget();
    static TableToolPaletteToolbarTarget &chartPanelTarget();

private:
    Palette palette_;
    EntryPoints entryPoints_;
};

} // namespace velloran
