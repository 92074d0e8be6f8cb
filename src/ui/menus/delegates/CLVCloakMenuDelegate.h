// The delegate of the Format menu's cloaking submenu (item 9516000) and of its per-layer
// vertices and guidelines submenus (items 9516004, 9516005): the front canvas prepares each as
// it opens. Its items never fire from a key press through this submenu.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;

class CLVCloakMenuDelegate final : public MenuDelegate {
public:
    // The validation must outlive the delegate.
    explicit CLVCloakMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;
    // NO in every case.
    [[nodiscard]] std::optional<bool> menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                           QAction **item) override;

private:
    AppMenuValidation &validation_;
};

} // namespace velloran
