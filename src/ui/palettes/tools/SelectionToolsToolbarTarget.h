// The selection tools palette as the drawing window's toolbar reaches it (target name
// "CLVSelectionTools"): the toolbar's selection items send the palette's button actions by their
// selector names ("rectTouchLassoAction:", "topPickAction:" and the others).
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

namespace velloran {

inline constexpr char kSelectionToolsPaletteName[] = "CLVSelectionTools";

class SelectionToolsToolbarTarget : public SharedToolbarPalette {
public:
    using SharedToolbarPalette::SharedToolbarPalette;

    // The one target, made on first use and kept for the life of the process.
    static SelectionToolsToolbarTarget &shared();

    [[nodiscard]] CLVToolController *toolController() const override;
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
};

} // namespace velloran
