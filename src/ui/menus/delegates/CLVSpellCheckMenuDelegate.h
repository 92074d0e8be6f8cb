// The delegate of the Text menu's Spelling submenu (item 420000): the application's spelling
// check marks are refreshed as it opens, and a key press fires one of its items when every
// modifier the item needs is held and the front canvas validates the item as a text command.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;

class CLVSpellCheckMenuDelegate final : public MenuDelegate {
public:
    // The validation must outlive the delegate.
    explicit CLVSpellCheckMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;
    [[nodiscard]] std::optional<bool> menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                           QAction **item) override;

private:
    AppMenuValidation &validation_;
};

} // namespace velloran
