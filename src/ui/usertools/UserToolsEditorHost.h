// What the application asks of the user tools editor: View > User Tools > New... and
// Edit > (a set's name) start it, the tool palettes ask whether it shows, and a quit drops its
// unsaved edits without asking. The window program installs the one editor
// (app/AppUserToolsEditor.h), which answers the actions "newUserToolsAction:" and
// "editUserToolAction:" (the sender's data, else its title, names the set).
#pragma once

#include <QString>

namespace velloran {

inline constexpr char kNewUserToolsAction[] = "newUserToolsAction:";
inline constexpr char kEditUserToolAction[] = "editUserToolAction:";

class UserToolsEditorHost {
public:
    virtual ~UserToolsEditorHost() = default;
    // Opens the editor on a new set, or on the set of the named file.
    virtual void newUserTools() = 0;
    virtual void editUserTools(const QString &name) = 0;
    // The editor's window shows.
    [[nodiscard]] virtual bool userToolsWindowOpen() const = 0;
    // Editing is in progress: New and Edit are refused until it ends.
    [[nodiscard]] virtual bool userToolsEditInProgress() const = 0;
    // The name of the file of the set being edited; empty for a new set or none.
    [[nodiscard]] virtual QString editedUserToolsName() const = 0;
    // At quit: Cancel, so unsaved edits go without the question.
    virtual void userToolsSignalTerminate() = 0;
};

} // namespace velloran
