// The menu watch: from start-up until the launch clean-up the application hears when the
// application, File, Format, Tools and View menus are about to open, and menu preparation is
// held off. The clean-up runs 1.1 s after setupMenuWatch, or at once when a watched menu of a
// drawing window opens first; it ends the hold-off, sets up the font panel, prepares the menus
// and captures, merges and applies the menu keys. The five menu delegates are made with the
// watch and serve their submenus for the rest of the run; the application keeps preparing the
// Text and Edit menus and a few Format, Window, View and Tools submenus through the canvas.
#pragma once

#include "ui/menus/MenuDelegate.h"

#include <initializer_list>
#include <memory>

namespace velloran {

class AppMenuValidation;
class CLVCloakMenuDelegate;
class CLVFilletMenuDelegate;
class CLVInteractiveMenuDelegate;
class CLVOutlineMenuDelegate;
class CLVSpellCheckMenuDelegate;
class CLVTextColorsMenuDelegate;
class OneShotScheduler;

class MenuWatch final : public MenuDelegate {
public:
    static constexpr double kLaunchCleanupDelaySeconds = 1.1;

    // The validation and scheduler must outlive the watch. Going away clears every menu
    // delegate the watch set.
    MenuWatch(AppMenuValidation &validation, OneShotScheduler &scheduler);
    ~MenuWatch() override;
    MenuWatch(const MenuWatch &) = delete;
    MenuWatch &operator=(const MenuWatch &) = delete;

    // The five top-level menus' delegate (none clears it).
    void setMenusDelegate(MenuDelegate *delegate);
    void setupMenuWatch();
    void clearMenuWatch();
    // Once per run: later calls change nothing.
    void watchCloakSubmenu();
    void watchOthersSubmenu();
    void launchCleanup();
    [[nodiscard]] bool menuWatchPending() const { return pending_; }

    // The application's refresh of the menus it watches.
    void menuNeedsUpdate(QMenu *menu) override;

    [[nodiscard]] CLVInteractiveMenuDelegate *interactiveMenuDelegate() const { return interactive_.get(); }
    [[nodiscard]] CLVCloakMenuDelegate *cloakMenuDelegate() const { return cloak_.get(); }
    [[nodiscard]] CLVOutlineMenuDelegate *outlineMenuDelegate() const { return outline_.get(); }
    [[nodiscard]] CLVFilletMenuDelegate *filletMenuDelegate() const { return fillet_.get(); }
    [[nodiscard]] CLVSpellCheckMenuDelegate *spellCheckMenuDelegate() const { return spellCheck_.get(); }
    [[nodiscard]] CLVTextColorsMenuDelegate *textColorsMenuDelegate() const { return textColors_.get(); }

private:
    void setDelegateAtTagPath(std::initializer_list<int> tags, MenuDelegate *delegate);
    void clearDelegatesSet();

    AppMenuValidation &validation_;
    OneShotScheduler &scheduler_;
    bool pending_ = false;
    // Each scheduled clean-up carries the generation it was made in; clearing starts a new one,
    // so a clean-up that fires after being cleared does nothing.
    unsigned generation_ = 0;
    // Delayed calls hold it weakly, so one that fires after the watch is gone does nothing.
    std::shared_ptr<MenuWatch *> self_;
    std::unique_ptr<CLVInteractiveMenuDelegate> interactive_;
    std::unique_ptr<CLVCloakMenuDelegate> cloak_;
    std::unique_ptr<CLVOutlineMenuDelegate> outline_;
    std::unique_ptr<CLVFilletMenuDelegate> fillet_;
    std::unique_ptr<CLVSpellCheckMenuDelegate> spellCheck_;
    std::unique_ptr<CLVTextColorsMenuDelegate> textColors_;
};

} // namespace velloran
