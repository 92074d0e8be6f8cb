// The texture pick of the drawing window's toolbar: the pattern pick item over the toolbar
// texture list. Its menu form is built at once: one entry per texture (its key, its tile, its
// index as tag), the selected one checked.
#pragma once

#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"

namespace velloran {

class CLVTexturePickToolbarMenuItem : public CLVPatternPickToolbarMenuItem {
public:
    // The item with the choice remembered for its identifier when that verifies as a texture
    // specifier, else the default texture.
    static std::unique_ptr<CLVTexturePickToolbarMenuItem> make(const QString &identifier, const QString &label, const QString &paletteLabel,
                                                               const QString &toolTip, ToolbarChoiceHost *host);

    void buildMenuFormMenu() override;
    void updateMenuformPatternImage() override;

private:
    using CLVPatternPickToolbarMenuItem::CLVPatternPickToolbarMenuItem;
};

} // namespace velloran
