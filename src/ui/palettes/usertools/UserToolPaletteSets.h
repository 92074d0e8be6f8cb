// The user's tool sets in the application: the sets loaded from their files at launch (in file
// order; New... appends), one palette per set made the first time its set opens and kept for the
// run, the list of the open palettes in opening order (which the tool palettes ask for the chosen
// tool), the palette whose arrow or tape is the tool. The editor window (ui/usertools/) edits a
// copy of one set at a time and hands the saved set back (writeUserTools); while it edits, the
// menu's New, Remove, Edit and the edited set's own item are disabled.
//
// The names of the open palettes are kept in the application state "OpenUserToolPalettes" as
// they open and close; a quit leaves the palettes open at quit recorded, and the next launch
// reopens them where they stood. A record of one name is removed whenever any palette closes.
//
// Files: application/usertools/UserToolSetFiles.h. A set file that does not read is left as it
// was and stays in the menu; an alert at launch names it, and opening it from the menu says why
// again. Failures of saving, renaming and removing are told in an alert.
//
// One per process, like the shared palettes that reach it (CLVPanelServices::userToolPalettes):
// the window program gives it its folder, alerts and state through setHooks, and its editor
// through setUserToolsEditorHost.
#pragma once

#include "application/AppLaunchHosts.h"
#include "application/usertools/UserToolSetFiles.h"
#include "ui/palettes/usertools/CLVUserToolsPanel.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class UserToolsEditorHost;

inline constexpr char kOpenUserToolPalettesKey[] = "OpenUserToolPalettes";

// The icon the tool palettes show for a user tool's class or action, carrying its icon name: the
// live picture of the palette cell that offers it, else the theme's icon of its icon name; a
// null image when there is none. The window program installs it (setUserToolIconLookup).
[[nodiscard]] QImage userToolPaletteIcon(const QString &className, const QString &action);

class UserToolPaletteSets final : public UserToolPaletteHost, public UserToolsHost {
public:
    struct Hooks {
        // The folder of the set files; userToolsFolderPath() without one.
        std::function<QString()> folder;
        // Tells the user of a failure: the message and its informative text.
        std::function<void(const QString &message, const QString &informative)> alert;
        // The application state "OpenUserToolPalettes": read and record (none for empty).
        std::function<QStringList()> openNames;
        std::function<void(const QStringList &names)> recordOpenNames;
        // Whether a frame lies on a screen, for the palettes' placement; the screens without one.
        std::function<bool(const QRect &frame)> onScreen;
    };

    UserToolPaletteSets() = default;
    ~UserToolPaletteSets() override;
    [[nodiscard]] static UserToolPaletteSets &shared();
    // A program's hooks; its quit, if any, is over.
    void setHooks(Hooks hooks)
    {
        hooks_ = std::move(hooks);
        terminating_ = false;
    }
    // The user tools menu is to be rebuilt (prepareUserToolsMenu); set by the menu.
    void setMenuRebuild(std::function<void()> rebuild) { menuRebuild_ = std::move(rebuild); }

    [[nodiscard]] QString folder() const;
    // The set file names, as the menu lists them.
    [[nodiscard]] QStringList setNames() const;
    // The loaded sets, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<CLVUserTools>> &userToolSets() const { return sets_; }

    // --- UserToolsHost: launch and quit ---
    // Loads every set file, then reopens the recorded palettes. A file that does not read stays
    // listed (the menu lists the folder) and one alert, once the launch is through, says which
    // and why.
    void loadUserTools() override;
    // The palettes' windows close without changing the record; an open editor drops its edits.
    void userToolsSignalTerminate() override;

    // Opens the set's palette, or closes it when it shows; false (with the user told why) when
    // there is no such set or its file does not read.
    bool openUserToolsPanelWithName(const QString &name);
    [[nodiscard]] bool isOpen(const QString &name) const;
    // The palette made for the set; none before it first opened.
    [[nodiscard]] CLVUserToolsPanelWindowController *paletteNamed(const QString &name) const;
    // Moves the set's file to the trash, drops the set and closes its palette; false (with the
    // user told why) when the file cannot go.
    bool removeUserTools(const QString &name);
    // A palette's window closed.
    void userToolsPanelDidClose(CLVUserToolsPanelWindowController &palette);
    void clearToolsOfUserToolsPanels();
    // Every open palette's enabling for the window (the main one when none).
    void loadEnablesOfUserToolsPanels(CLVDocumentController *controller);

    // --- the editor's side ---
    // The editor window: whether it shows and edits a set, and which (none without an editor).
    void setUserToolsEditorHost(UserToolsEditorHost *host) { editor_ = host; }
    // Closes the set's palette and forgets it, so that it is made anew from the set as saved when
    // it opens next (its window stays for the run).
    void forgetPalette(const QString &name);
    // A copy of the set of the name: loaded, else read from its file; none (with why) when the
    // file does not read.
    [[nodiscard]] std::optional<CLVUserTools> userToolsNamed(const QString &name, QString *why = nullptr);
    // Writes the set to the file of its name; when old names another set, that file goes to the
    // trash once the new one is written. The loaded set of the old name (or of its name) becomes
    // the set saved; a set of a new name joins the list. False with why when the write fails.
    bool writeUserTools(const CLVUserTools &set, const QString &old, QString *why = nullptr);
    [[nodiscard]] bool canUseUserToolsName(const QString &name) const;
    [[nodiscard]] QString newUserToolsName() const;
    // The user tools menu is to be rebuilt (after every save, rename, removal and palette close).
    void prepareUserToolsMenu() const;
    // Whether the menu shows New, Remove and Edit, and the item of the name, enabled.
    [[nodiscard]] bool menuItemEnabled(const QString &name) const;
    [[nodiscard]] bool menuCommandsEnabled() const;

    // --- UserToolPaletteHost ---
    [[nodiscard]] std::vector<UserToolPalette *> openUserToolPalettes() const override;
    [[nodiscard]] UserToolPalette *currentUserToolsPanel() const override { return current_; }
    void setCurrentUserToolsPanel(UserToolPalette *palette) override { current_ = palette; }
    [[nodiscard]] bool userToolsWindowOpen() const override;
    // The quick keys window (ui/palettes/quickkeys/CLVQuickKeyController.h).
    [[nodiscard]] bool quickKeysWindowOpen() const override;
    void setQuickKeysHoldButtonOnUse(bool hold) override;

private:
    void alert(const QString &message, const QString &informative) const;
    void alertSkippedSets(const QStringList &skipped);
    void alertError(const QString &message, const CLVError &error) const;
    [[nodiscard]] std::shared_ptr<CLVUserTools> setNamed(const QString &name) const;
    // The set of the name: loaded, else read now from its file (one added since launch).
    [[nodiscard]] std::shared_ptr<CLVUserTools> findOrReadSet(const QString &name);
    [[nodiscard]] CLVUserToolsPanelWindowController *makePalette(const CLVUserTools &set);
    void showPalette(CLVUserToolsPanelWindowController &palette);
    // A moved palette's corner goes into its set, and the set into its file.
    void paletteMoved(const CLVUserTools &moved);

    Hooks hooks_;
    std::function<void()> menuRebuild_;
    std::vector<std::shared_ptr<CLVUserTools>> sets_;
    // Every palette made, open or not.
    std::vector<std::unique_ptr<CLVUserToolsPanelWindowController>> palettes_;
    std::vector<CLVUserToolsPanelWindowController *> open_;
    UserToolPalette *current_ = nullptr;
    bool terminating_ = false;
    UserToolsEditorHost *editor_ = nullptr;
    // Palettes forgotten for an edit, kept for the run (their windows are closed).
    std::vector<std::unique_ptr<CLVUserToolsPanelWindowController>> forgotten_;
    // The context of the alerts told after the launch: gone first, and the alerts not yet told
    // with it.
    QObject deferredAlerts_;
};

} // namespace velloran
