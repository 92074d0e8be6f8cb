// The delegate of the Tools menu's recent fillets submenu (item 621006 of item 621000's
// submenu): the submenu is rebuilt from the fillet history each time it opens.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;

class CLVFilletMenuDelegate final : public MenuDelegate {
public:
    // The validation must outlive the delegate.
    explicit CLVFilletMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;

private:
    AppMenuValidation &validation_;
};

} // namespace velloran
