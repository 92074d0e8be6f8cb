// The program's menu machinery around the main menu: the application responder's validation and
// preparation, the menu watch with its submenu delegates, the spelling submenu, the filter that
// lets a key equivalent fire only for an enabled item, the user's menu keys, and the palette,
// drawer and mode commands. Made once by main() after the main menu and the application
// responder; it must be destroyed before them.
#pragma once

#include <functional>

#include <memory>

namespace velloran {

class ActionTable;
class AppDocumentSettingsDefaults;
class AppToolbarButtonPairs;
class AppMenuValidation;
class AppWindowUtilities;
class CLVAppDelegate;
class CLVAppDocController;
class MainMenu;
class MenuIconPass;
class MenuKeySets;
class SubstitutionsWindow;
class MenuShortcutFilter;
class MenuWatch;
class OneShotScheduler;
class RecentFilletCommands;
class RepeatCommand;
class SpellingMenu;
class ToolbarFileCommands;
class UserDefaults;

class AppMenus {
public:
    struct Hosts {
        CLVAppDelegate &delegate;
        CLVAppDocController &documents;
        OneShotScheduler &scheduler;
        AppWindowUtilities *windowUtilities = nullptr;
        // The numbering sheet's Repeat goes through the Repeat command.
        AppDocumentSettingsDefaults *settingsDefaults = nullptr;
        // Where the user's menu keys are kept from run to run; none keeps them for the run.
        UserDefaults *menuKeysDefaults = nullptr;
        // The menu preparation rebuilds View > User Tools.
        std::function<void()> prepareUserToolsMenu = nullptr;
    };

    AppMenus(MainMenu &mainMenu, ActionTable &appResponder, Hosts hosts);
    ~AppMenus();
    AppMenus(const AppMenus &) = delete;
    AppMenus &operator=(const AppMenus &) = delete;

    // The launch's menu steps: the user's menu keys back from the user defaults, the menu watch
    // (whose clean-up captures the factory keys and applies the user's), the File menu's and the
    // Spelling submenu's preparation, the recent toolbars and fillets and the toolbar choices
    // from the application state, and the menu icons.
    void launch();

    [[nodiscard]] AppMenuValidation &validation() const { return *validation_; }
    [[nodiscard]] RepeatCommand &repeat() const { return *repeat_; }
    [[nodiscard]] RecentFilletCommands &fillets() const { return *fillets_; }
    [[nodiscard]] SpellingMenu &spelling() const { return *spelling_; }
    [[nodiscard]] SubstitutionsWindow &substitutions() const { return *substitutions_; }
    [[nodiscard]] AppToolbarButtonPairs &toolbarButtonPairs() const { return *toolbarPairs_; }
    // The main menu's key sets: the factory keys, the user's and the two merged, which the Menu
    // Keys window shows and the retitled items keep.
    [[nodiscard]] MenuKeySets &menuKeys() const { return *keys_; }

private:
    class ApplicationHost;

    MainMenu &mainMenu_;
    // Shared with the Menu Keys window, which outlives the menus and sees them expire.
    std::shared_ptr<MenuKeySets> keys_;
    std::unique_ptr<ApplicationHost> host_;
    std::unique_ptr<AppMenuValidation> validation_;
    std::unique_ptr<MenuWatch> watch_;
    std::unique_ptr<SpellingMenu> spelling_;
    // Its switches go through the spelling menu's toggles: made after it, gone before it.
    std::unique_ptr<SubstitutionsWindow> substitutions_;
    std::unique_ptr<MenuShortcutFilter> shortcutFilter_;
    std::unique_ptr<RepeatCommand> repeat_;
    std::unique_ptr<MenuIconPass> iconPass_;
    std::unique_ptr<ToolbarFileCommands> toolbarFiles_;
    std::unique_ptr<AppToolbarButtonPairs> toolbarPairs_;
    std::unique_ptr<RecentFilletCommands> fillets_;
};

} // namespace velloran
