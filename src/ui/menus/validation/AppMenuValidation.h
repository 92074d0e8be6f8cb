// The application delegate's side of the menus: the validation of every item that reaches the
// application responder (the last of the responder chain), and the preparation of the check
// marks and titles of the application's own menus before they show.
//
// Tags. An item's tag names its top-level menu by the hundred-thousands digit of its last six
// digits (1 application menu, 2 File … 9 Help) and its enabling rule by its millions digit:
// above 8,999,999 always enabled; 8,000,000 to 8,999,999 disabled while no drawing is open;
// otherwise the top-level menu's group validator decides, and a tag of no group is enabled.
//
// Preparation does nothing until the launch clean-up ends the hold-off (the launchHoldOff
// field). Titles that toggle change only when they differ, through the host's recorded
// retitle. A tag that finds no item leaves that mark or title alone.
//
// Split: AppMenuValidation.cpp (dispatcher and group validators), AppMenuPreparation.cpp (the
// prepare… of the application's menus), AppMenuRecentFillets.cpp (the recent fillets menu).
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QMenu;

namespace velloran {

class ActionTable;
class CLVPendingWindowShade;
class MainMenu;
class MenuApplicationHost;
class MenuWindowController;
struct AppDelegateFields;

// Smart Quotes, Smart Dashes, Text Replacement, Correct Spelling Automatically and Show
// Substitutions: the Text menu's typing switches, which the application holds.
[[nodiscard]] bool isTypingSwitchTag(int tag);

class AppMenuValidation {
public:
    // Everything given must outlive the validation.
    AppMenuValidation(MainMenu &mainMenu, AppDelegateFields &fields, CLVPendingWindowShade &windowShade,
                      MenuApplicationHost &host);

    // The top-level menu tag (100000 … 900000) whose group validator decides for the tag; 0 for
    // none of the nine.
    [[nodiscard]] static int menuGroupOfTag(int tag);

    // --- validation ---------------------------------------------------------------------------
    [[nodiscard]] bool validateMenuItem(QAction *item);
    [[nodiscard]] bool velloranValidateMenuItem(QAction *item);
    [[nodiscard]] bool fileValidateMenuItem(QAction *item);
    [[nodiscard]] bool editValidateMenuItem(QAction *item);
    [[nodiscard]] bool textValidateMenuItem(QAction *item);
    [[nodiscard]] bool formatValidateMenuItem(QAction *item);
    [[nodiscard]] bool toolsValidateMenuItem(QAction *item);
    [[nodiscard]] bool viewValidateMenuItem(QAction *item);
    [[nodiscard]] bool windowsValidateMenuItem(QAction *item);
    [[nodiscard]] bool helpValidateMenuItem(QAction *item);

    // --- preparation --------------------------------------------------------------------------
    void prepareMenus();
    void preparePalettesMenus();
    void prepareFormatMenus();
    void prepareToggleToolbarMenu();
    void prepareSelectMenu();
    void prepareDistributeAlongMenu();
    // Once per run, whatever it finds.
    void prepareFileMenus();
    void prepareTextSpellingMenus();
    void prepareOpaqueCopyMenu();
    // Rebuilds the recent fillets menu (600000 > 621000 > 621006) through the preparer the
    // fillet commands give; nothing without one.
    void prepareRecentFilletsMenu();
    void setRecentFilletsPreparer(std::function<void(QMenu &)> preparer) { recentFilletsPreparer_ = std::move(preparer); }

    // The main window's controller when it is a plain drawing-window controller; none otherwise.
    [[nodiscard]] MenuWindowController *mainAppMainWindowController() const;
    // The group-edit mode the menus show: the main document's, else the application's.
    [[nodiscard]] std::int32_t determineGroupEdit() const;
    [[nodiscard]] bool overlappingOpenPalettes() const;
    // The palette frames and overlap as the last preparePalettesMenus found them.
    [[nodiscard]] const std::vector<QRect> &paletteArray() const { return paletteArray_; }
    [[nodiscard]] bool fileMenusPrepared() const { return fileMenusPrepared_; }

    // The item at the end of a path of tags from a top-level menu (100000 …) through submenus;
    // none when any step is missing.
    [[nodiscard]] QAction *itemAtTagPath(std::initializer_list<int> tags) const;
    [[nodiscard]] QMenu *submenuAtTagPath(std::initializer_list<int> tags) const;

    [[nodiscard]] MainMenu &mainMenu() const { return mainMenu_; }
    [[nodiscard]] AppDelegateFields &fields() const { return fields_; }
    [[nodiscard]] MenuApplicationHost &host() const { return host_; }

private:
    void retitle(QAction *item, const QString &title, int topLevelTag);
    void retitleToolbarItems(const MenuWindowController &controller);

    MainMenu &mainMenu_;
    AppDelegateFields &fields_;
    CLVPendingWindowShade &windowShade_;
    MenuApplicationHost &host_;
    std::vector<QRect> paletteArray_;
    bool fileMenusPrepared_ = false;
    std::function<void(QMenu &)> recentFilletsPreparer_;
};

// Makes the validation the application responder's validator.
void installAppMenuValidation(ActionTable &appResponder, AppMenuValidation &validation);

} // namespace velloran
