// The tool-set editor window as the application starts and ends it. One editor for the run,
// made on first use (UserToolPaletteSets::Hooks::editor) and kept. The application hands it the
// set (for an existing set, the very object of the loaded list, so edits change it in place); the
// editor then works on the application's editing state (UserToolPaletteSets: editedUserTools,
// editedUserToolsBackup, editedUserToolsIndex, saveUserTools, renameUserTools,
// canUseUserToolsName, newUserToolsName) and leaves the editing with endUserToolsEdit.
#pragma once

namespace velloran {

class CLVUserTools;

// Still to come: the editor window itself; until it is built, View > User Tools > New... and
// Edit > show nothing and change no set.
class UserToolsEditor {
public:
    // Shows the window when hidden, on the set, with its fields synchronised.
    virtual void editUserTools(CLVUserTools &set) = 0;
    [[nodiscard]] virtual bool userToolsWindowVisible() const = 0;
    // Leaves the editing without saving and closes the window (at quit: unsaved edits go).
    virtual void cancelUserToolsAction() = 0;

protected:
    ~UserToolsEditor() = default;
};

} // namespace velloran
