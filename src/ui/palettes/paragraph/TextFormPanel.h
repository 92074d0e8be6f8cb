// What the paragraph and tabs palettes share as controllers: each follows the selected text
// (TextPalettes) for as long as it exists, answers that it is visible while its window shows, and
// checks its item of the main menu (by tag) while its window is shown.
#pragma once

#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/TextPalettes.h"

namespace velloran {

class TextFormPanel : public CLVGraphicPanel, public TextPaletteRole {
public:
    // The palette's item of the main menu has the tag.
    TextFormPanel(CLVPanelServices services, int menuItemTag);
    ~TextFormPanel() override;

    [[nodiscard]] bool textPaletteVisible() const override { return isPanelVisible(); }

protected:
    // The menu item follows the palette's window as it shows and hides.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markMenuItem(bool shown);

    const int menuItemTag_;
};

} // namespace velloran
