// The delegate of the Format menu's interactive-modes submenu (item 515000): the front canvas
// checks the mode of the selection as the submenu opens, and a key press fires one of its items
// only when the first selected graphic can take that mode.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;
class CLVGraphic;
class MenuCanvas;

class CLVInteractiveMenuDelegate final : public MenuDelegate {
public:
    // The validation must outlive the delegate.
    explicit CLVInteractiveMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;
    // The deciding item (MenuKeyScan.h) fires when its Control, Option and Command flags are the
    // event's and the interactive rule allows its tag for the selection.
    [[nodiscard]] std::optional<bool> menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                           QAction **item) override;

    // The interactive rule: whether the item tagged 515001 to 515008 may act on the subject.
    [[nodiscard]] static bool interactiveRuleAllows(int tag, const MenuCanvas &canvas, const CLVGraphic &subject);

private:
    AppMenuValidation &validation_;
};

} // namespace velloran
