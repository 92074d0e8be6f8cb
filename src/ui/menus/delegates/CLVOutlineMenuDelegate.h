// The delegate of the Format menu's outline submenu (item 9524000) and its outline-layers
// submenu (item 9524002). Opening the outline submenu enables and checks its commands from the
// front document: 9524001 outline drawing, 9524003 thicker lines (fraction above 1.1), 9524004
// thinner lines (fraction below 0.9); the layers submenu is enabled while outlining or with more
// than one layer. Its items never fire from a key press through this submenu.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;

class CLVOutlineMenuDelegate final : public MenuDelegate {
public:
    // The validation must outlive the delegate.
    explicit CLVOutlineMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;
    // NO in every case.
    [[nodiscard]] std::optional<bool> menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                           QAction **item) override;

private:
    void prepareOutlineSubmenu(QMenu &menu);

    AppMenuValidation &validation_;
};

} // namespace velloran
