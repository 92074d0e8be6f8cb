// The window program's user tools editor: made at first use, shown by View > User Tools > New...
// and Edit > (the actions "newUserToolsAction:" and "editUserToolAction:" of the application
// responder), working on the sets the user tool palettes hold and their files (a saved set
// replaces the one held). The palette of a set being edited closes and comes back afterwards; the application state keeps the editor's corner
// ("UserToolEditTopLeft") and the remembered export folder and file.
#pragma once

#include "ui/usertools/UserToolsEditorHost.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
    void newUserTools() override;
    void editUserTools(const QString &name) override;
    [[nodiscard]] bool userToolsWindowOpen() const override;
    [[nodiscard]] bool userToolsEditInProgress() const override;
    [[nodiscard]] QString editedUserToolsName() const override;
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
