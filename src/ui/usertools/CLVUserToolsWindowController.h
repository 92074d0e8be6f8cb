// The user tools editor: one plain window (not a palette) in which the user builds a tool set.
// The construction matrix shows the set's grid; the inspector one cell of it; fields set the
// set's name, its column and row counts (a count below 1 is refused), the inspected cell's
// column and row (both wrap round), the inspected tool's tool tip and its use of the user's
// picture; Preview shows the users' pictures in the matrix. Import... loads a set file (JSON or
// a property list) into the edited set, Export... writes the set as JSON.
//
// The editor works on its own copy of the set, a CLVUserTools as the program holds it: Save
// writes it (a new name writes the new file first and only then moves the old one to the trash),
// Cancel leaves the file as it was, and closing the window otherwise asks whether to save when
// anything changed (the name, a cell, a tool tip; inspecting cells changes nothing). The set's
// palette, when it was open, closes while the set is edited and opens again afterwards with what
// the file then holds.
//
// Every change to the copy (a tool added, dropped or removed, a count, a tool tip, the user's
// picture or its use, an import) is one step of the editor's own undo manager
// (application/usertools/UserToolSetEditCommand.h): Edit > Undo and Redo act on it while the
// editor is the active window, and a set undone back to how it opened counts as unchanged. The
// steps go when the editing ends. The typed name is no step: it is applied only by Save.
//
// The window's frame is kept under its name "CLVUserToolsWindow"; its top-left corner is also
// recorded in the application state ("UserToolEditTopLeft", "{x, y}" counted upwards from the
// bottom of the main screen), which places it when it opens next.
//
// Main thread only.
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/PaletteServices.h"
#include "ui/context/ActionResponder.h"
#include "ui/usertools/InspectedUserToolCells.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velloran {

class CLVConstructUserToolsView;
class CLVInspectUserToolView;

inline constexpr char kUserToolsWindowName[] = "CLVUserToolsWindow";
inline constexpr char kUserToolEditTopLeftKey[] = "UserToolEditTopLeft";

// What the editor asks of the program around it. Every member may be empty: tests hand their own.
struct UserToolsEditorServices {
    // The theme, the tool-button sizes and the main menu (the add-tool menu's titles).
    CLVPanelServices palettes;
    // The folder of the set files; userToolsFolderPath() when empty.
    std::function<QString()> folder;
    // The application state's entry and its recording (a none value removes it).
    std::function<PlistValue(const QString &key)> appState;
    std::function<void(const PlistValue &value, const QString &key)> recordAppState;
    // The set's palette: whether it shows, closing it (and forgetting the set it showed, so that
    // it opens with what the file holds next), and opening it.
    std::function<bool(const QString &name)> paletteOpen;
    std::function<void(const QString &name)> closePalette;
    std::function<void(const QString &name)> openPalette;
    // The sets' files changed: the user tools menu is to be rebuilt.
    std::function<void()> setsChanged;
    // Tells the user of a failure to save.
    std::function<void(const QString &message, const QString &informative)> alert;
    // The unsaved-changes question; the message box when empty.
    QuestionPresenter questions;
    // Chooses the file of Export (saving) and Import; none when the user cancels.
    std::function<std::optional<QString>(QWidget *window, bool saving, const QString &folder, const QString &fileName)>
        chooseFile;
    // The remembered folder and file of export and import, and their recording.
    std::function<std::pair<QString, QString>()> rememberedFiles;
    std::function<void(const QString &folder, const QString &fileName)> rememberFiles;
    // The main window's frame, where the editor goes when its place is on no screen.
    std::function<std::optional<QRect>()> mainWindowFrame;
    // Refuses a value; the desktop's beep when empty.
    std::function<void()> beep;
    // The set files (UserToolsEditorFiles.h gives the folder's own when empty): whether a name
    // can name a new set file, the first free default name, reading a set, and writing one under
    // its name (when old names another file, that file goes once the new one is written). A
    // failed write gives the reason, which the editor shows; a writer that tells the user itself
    // gives none.
    std::function<bool(const QString &name)> canUseName;
    std::function<QString()> newName;
    std::function<std::optional<CLVUserTools>(const QString &name, QString *why)> readSet;
    std::function<bool(const CLVUserTools &set, const QString &old, QString *why)> writeSet;
    // The editing ended, by Save, Cancel or closing (after the unsaved-changes question);
    // saved tells whether the set's file was written.
    std::function<void(bool saved)> editingEnded;
};

class CLVUserToolsWindowController final : public QWidget, public ActionResponder {
public:
    explicit CLVUserToolsWindowController(UserToolsEditorServices services = {}, QWidget *parent = nullptr);
    ~CLVUserToolsWindowController() override;

    // Starts editing a new set named by newUserToolsName, or the set of the file of that
    // name; false (beeping, or telling why the file does not read) when the editor already
    // edits a set or the file does not read. Shows the window.
    bool newUserTools();
    bool editUserTools(const QString &name);
    // Starts editing a set the program holds (a new one has no file yet), leaving its palette
    // to the program; false (beeping) while another set is edited.
    bool editUserToolsSet(const CLVUserTools &set, bool isNew);
    // A set is being edited: the editor shows one and was not left by Save or Cancel.
    [[nodiscard]] bool userToolsEditInProgress() const { return inProgress_; }
    // The name of the set's file before editing; empty for a new set.
    [[nodiscard]] const QString &originalName() const { return originalName_; }

    // The edited set; none when the editor edits none.
    [[nodiscard]] const CLVUserTools *targetUserTools() const { return target_ ? &*target_ : nullptr; }
    // The steps of the edits to the set; empty when the editor edits none.
    [[nodiscard]] UndoManager &undoManager() { return undo_; }
    [[nodiscard]] ToolButtonMetrics metrics() const;
    [[nodiscard]] const UserInterfaceTheme &theme() const { return services_.palettes.theme; }
    [[nodiscard]] bool previewUserImages() const { return previewUserImages_; }

    // The inspected cell of the edited set, and remembering another.
    [[nodiscard]] int inspectedUserToolIndex();
    void rememberInspectedUserToolIndex(int index);
    [[nodiscard]] const InspectedUserToolCells &inspectedCells() const { return inspected_; }
    // The tool in the inspected cell; none for an empty cell or one beyond the set's cells.
    [[nodiscard]] const CLVUserTool *inspectedTool();

    // Brings every control up to date.
    void syncUserToolsWindow();
    // Sizes and places the window and both views.
    void layoutUserToolsWindow();

    // --- what the views and the controls do ---
    void removeUserTool();
    // A tool's data dropped on the cell.
    void dropToolData(const QByteArray &toolData, int across, int down);
    // The picture dropped on the inspector becomes the inspected tool's user image (on an empty
    // cell, a tool of only that picture).
    void loadInspectedUserImage(const QImage &picture);
    // The add-tool menu's item with the tag was chosen (paletteCell: one of a palette's cells).
    void addUserToolAction(int tag, bool paletteCell = false);
    // Pops the add-tool menu up at the global point.
    void popUpAddToolMenu(QPoint globalPoint);
    void beep() const;

    void nameUserToolsAction();
    void nAcrossUserToolsAction(int value);
    void nDownUserToolsAction(int value);
    void acrossInspectorUserToolAction(int value);
    void downInspectorUserToolAction(int value);
    void toolTipUserToolsAction();
    void useUserImage(bool on);
    void previewUserTools(bool on);
    void importUserToolsAction();
    void exportUserToolsAction();
    void saveUserToolsAction();
    void cancelUserToolsAction();
    // A quit: Cancel, and the palette closed for the edit stays closed.
    void userToolsSignalTerminate();

    // Undo and Redo of the edits, titled by the step they act on.
    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

    // The controls, for tests.
    [[nodiscard]] QLineEdit *nameField() const { return nameField_; }
    [[nodiscard]] QSpinBox *acrossCountField() const { return acrossCount_; }
    [[nodiscard]] QSpinBox *downCountField() const { return downCount_; }
    [[nodiscard]] QSpinBox *acrossInspectField() const { return acrossInspect_; }
    [[nodiscard]] QSpinBox *downInspectField() const { return downInspect_; }
    [[nodiscard]] QLabel *toolNameLabel() const { return toolName_; }
    [[nodiscard]] QLineEdit *toolTipField() const { return toolTip_; }
    [[nodiscard]] QCheckBox *useUserImageBox() const { return useUserImage_; }
    [[nodiscard]] QCheckBox *previewBox() const { return preview_; }
    [[nodiscard]] QPushButton *saveButton() const { return save_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancel_; }
    [[nodiscard]] QPushButton *importButton() const { return import_; }
    [[nodiscard]] CLVConstructUserToolsView *constructView() const { return construct_; }
    [[nodiscard]] CLVInspectUserToolView *inspectView() const { return inspect_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void startEditing(CLVUserTools set, std::optional<CLVUserTools> backup, const QString &originalName);
    // Changes the set as one undoable step of that name; false when nothing changed.
    bool edit(const QString &stepName, const std::function<void(CLVUserTools &set)> &change);
    // After a change, an undo or a redo: a new grid is laid out, every control brought up to date.
    void setChanged();
    [[nodiscard]] bool nameIsFree(const QString &name) const;
    // The name field's text when it names the set anew.
    [[nodiscard]] QString typedNewName() const;
    [[nodiscard]] bool hasChanges() const;
    // Writes the set under its name (a new name first, then the old file to the trash); false
    // after telling the user why.
    bool writeSet(const QString &newName);
    // Editing is over: the menu is rebuilt, the palette reopened when it was open.
    void finishEditing();
    void cancelOrSaveCheckMessage();
    void alert(const QString &message, const QString &informative) const;
    void buildControls();

    UserToolsEditorServices services_;
    std::optional<CLVUserTools> target_;
    std::optional<CLVUserTools> backup_;
    UndoManager undo_;
    // The counts the window was last laid out for.
    std::pair<int, int> laidOutCounts_;
    QString originalName_;
    QString newName_;
    // What the name field was last set to show.
    QString shownName_;
    bool inProgress_ = false;
    bool reopenPanelAfterEdit_ = false;
    bool saved_ = false;
    bool previewUserImages_ = false;
    bool syncing_ = false;
    bool placed_ = false;
    InspectedUserToolCells inspected_;

    CLVConstructUserToolsView *construct_ = nullptr;
    CLVInspectUserToolView *inspect_ = nullptr;
    QWidget *top_ = nullptr;
    QWidget *fields_ = nullptr;
    QLineEdit *nameField_ = nullptr;
    QSpinBox *acrossCount_ = nullptr;
    QSpinBox *downCount_ = nullptr;
    QSpinBox *acrossInspect_ = nullptr;
    QSpinBox *downInspect_ = nullptr;
    QLabel *toolName_ = nullptr;
    QLineEdit *toolTip_ = nullptr;
    QCheckBox *useUserImage_ = nullptr;
    QCheckBox *preview_ = nullptr;
    QPushButton *import_ = nullptr;
    QPushButton *export_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

} // namespace velloran
