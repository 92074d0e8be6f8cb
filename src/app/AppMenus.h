// The program's menu machinery around the main menu: the application responder's validation and
// preparation, the menu watch with its submenu delegates, the spelling submenu, the filter that
// lets a key equivalent fire only for an enabled item, the user's menu keys, and the palette,
// drawer and mode commands. Made once by main() after the main menu and the application
// responder; it must be destroyed before them.
#pragma once

#include <memory>

namespace velloran {

class ActionTable;
class AppDocumentWindows;
class AppMenuValidation;
class AppWindowUtilities;
class CLVAppDelegate;
class CLVAppDocController;
class MainMenu;
class MenuShortcutFilter;
class MenuWatch;
class OneShotScheduler;
class SpellingMenu;

class AppMenus {
public:
    struct Hosts {
        CLVAppDelegate &delegate;
        CLVAppDocController &documents;
        OneShotScheduler &scheduler;
        AppWindowUtilities *windowUtilities = nullptr;
    };

    AppMenus(MainMenu &mainMenu, ActionTable &appResponder, Hosts hosts);
    ~AppMenus();
    AppMenus(const AppMenus &) = delete;
    AppMenus &operator=(const AppMenus &) = delete;

    // The launch's menu steps: the user's menu keys back from the user defaults, the menu watch
    // (whose clean-up captures the factory keys and applies the user's), the File menu's and the
    // Spelling submenu's preparation.
    void launch();

    [[nodiscard]] AppMenuValidation &validation() const { return *validation_; }

private:
    class ApplicationHost;

    MainMenu &mainMenu_;
    std::unique_ptr<ApplicationHost> host_;
    std::unique_ptr<AppMenuValidation> validation_;
    std::unique_ptr<MenuWatch> watch_;
    std::unique_ptr<SpellingMenu> spelling_;
    std::unique_ptr<MenuShortcutFilter> shortcutFilter_;
};

} // namespace velloran
