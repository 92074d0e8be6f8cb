// The delegate of the Text menu's Text Colors submenu (item 425000). As it opens, each of its
// colour items (text, highlight, stroke, underline and strike-through colour) is enabled as the
// front canvas validates its command and gets the canvas's colour menu for that command, whose
// colours apply the command to the selected text. Without a drawing window the items are
// disabled with empty submenus. The items themselves send nothing: only a colour does.
#pragma once

#include "ui/menus/MenuDelegate.h"

namespace velloran {

class AppMenuValidation;

class CLVTextColorsMenuDelegate final : public MenuDelegate {
public:
    static constexpr int kFirstColorItemTag = 425001;
    static constexpr int kLastColorItemTag = 425005;

    // The validation must outlive the delegate.
    explicit CLVTextColorsMenuDelegate(AppMenuValidation &validation) : validation_(validation) {}

    void menuNeedsUpdate(QMenu *menu) override;

private:
    AppMenuValidation &validation_;
};

} // namespace velloran
