// The window program's user tools editor: made at first use, shown by View > User Tools > New...
// and Edit > (the actions "newUserToolsAction:" and "editUserToolAction:" of the application
// responder), working on the set files of the user tool palettes' folder. The palette of a set
// being edited closes and comes back afterwards; the application state keeps the editor's corner
// ("UserToolEditTopLeft") and the remembered export folder and file.
#pragma once

#include "ui/usertools/UserToolsEditorHost.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;

namespace velloran {

class ActionTable;
class CLVAppDelegate;
class CLVUserToolsWindowController;
class MainMenuItems;
class UserToolPaletteSets;

class AppUserToolsEditor final : public UserToolsEditorHost {
public:
    using Alert = std::function<void(const QString &message, const QString &informative)>;

    AppUserToolsEditor(CLVAppDelegate &delegate, UserToolPaletteSets &sets, Alert alert,
                       std::function<MainMenuItems *()> mainMenu);
    ~AppUserToolsEditor() override;
    AppUserToolsEditor(const AppUserToolsEditor &) = delete;
    AppUserToolsEditor &operator=(const AppUserToolsEditor &) = delete;

    // Answers the two actions.
    void install(ActionTable &appResponder);
    // The items of View > User Tools that start it, below the sets' names: a separator,
    // "New..." (9729010) and "Edit" (9729030) with a submenu of the names; disabled while a set
    // is being edited.
    void addUserToolsMenuItems(QMenu &menu, const QStringList &names) const;

    void newUserTools() override;
    void editUserTools(const QString &name) override;
    [[nodiscard]] bool userToolsWindowOpen() const override;
    [[nodiscard]] bool userToolsEditInProgress() const override;
    void userToolsSignalTerminate() override;

    // The editor; none before first use.
    [[nodiscard]] CLVUserToolsWindowController *window() const { return window_.get(); }

private:
    CLVUserToolsWindowController &editor();

    CLVAppDelegate &delegate_;
    UserToolPaletteSets &sets_;
    Alert alert_;
    std::function<MainMenuItems *()> mainMenu_;
    std::unique_ptr<CLVUserToolsWindowController> window_;
};

} // namespace velloran
