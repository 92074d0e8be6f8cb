// The Menu Keys window: every menu command of the merged key set in an outline, with its key;
// Change opens the change sheet for the selected item, Clear brings back its factory title and
// key, Reset All drops every change, and Save and Load write the user's changes to a file and
// read them back. Every change is written to the user defaults at once.
//
// Clearing an item whose factory key another item now uses asks "OK to Replace"; the records it
// works on are held shared while the question is open. The file panels and the question are
// handed to the window when it is made (CLVMenuKeysPanelServices), so that tests drive it without
// dialogs.
#pragma once

#include "ui/ControlTouches.h"
#include "ui/menus/keys/CLVMenuRecord.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTreeView;

namespace velloran {

class CLVChangeMenuKeys;
class CLVDataSourceMenuKeys;
class MenuKeySets;
class MenuKeysReplacePresenter;

inline constexpr char kMenuKeysWindowName[] = "CLVMenuKeys";

// Posted on the default centre by a menu-keys window (the sender) that read or wrote a file; the
// user info holds its folder (kMenuKeysFolderKey) and file name (kMenuKeysFileNameKey), which
// the window program keeps as the application's remembered pair.
inline constexpr char kMenuKeysFileRememberedNotification[] = "CLVMenuKeysFileRememberedNotification";
inline constexpr char kMenuKeysFolderKey[] = "Folder";
inline constexpr char kMenuKeysFileNameKey[] = "FileName";

// Chooses the file to save to (saving) or load; none when the user cancels.
using MenuKeysFileChooser =
    std::function<std::optional<QString>(QWidget *window, bool saving, const QString &folder, const QString &fileName)>;

// What the Menu Keys window asks of the program around it. Every member defaults to the real
// behaviour; tests hand their own.
struct CLVMenuKeysPanelServices {
    // Asks "OK to Replace", for the window and its change sheet. Not owned. None: an
    // informational message box on the window.
    MenuKeysReplacePresenter *replaceQuestions = nullptr;
    // Chooses the file of Save and Load. Empty: Qt's own file dialogs.
    MenuKeysFileChooser chooseFile;
    // Shows a failure to save or load. Empty: the message box.
    QuestionPresenter questions;
    // Refuses a command or a file. Empty: the desktop's beep.
    std::function<void()> beep;
};

class CLVMenuKeysPanel final : public QWidget {
public:
    explicit CLVMenuKeysPanel(QWidget *parent = nullptr, CLVMenuKeysPanelServices services = {});
    ~CLVMenuKeysPanel() override;

    // The shared window, made on first use; whether it exists and shows.
    static CLVMenuKeysPanel &sharedCLVMenuKeysPanel();
    [[nodiscard]] static bool sharedPanelVisible();
    // A reapply replaced the merged set of the sets: every menu-keys window that shows them shows
    // the new one.
    static void rebuildPanelsShowing(const MenuKeySets &sets);

    // The key sets the window shows and changes: whoever shows the window hands it those of its
    // program's main menu, which the window follows while they live. Without them, or once they
    // are gone, it shows an empty set of its own.
    void showMenuKeys(std::weak_ptr<MenuKeySets> sets);
    [[nodiscard]] MenuKeySets &menuKeys() const;

    // The folder and file the file panels start at: whoever shows the window hands it the
    // application's remembered pair (none: the window keeps its own for the run). A file read or
    // written becomes the window's pair, and is told by kMenuKeysFileRememberedNotification.
    void rememberFiles(const QString &folder, const QString &fileName);

    // Who asks "OK to Replace" for this window and its change sheet.
    [[nodiscard]] MenuKeysReplacePresenter &replaceQuestions() const;
    void beep() const;

    void showWindow();

    // The window's commands.
    void changeMenuKeysAction();
    void clearMenuKeysAction();
    void resetAllMenuKeysAction();
    void saveMenuKeysAction();
    void loadMenuKeysAction();
    void cancelMenuKeysAction();
    void doubleClickMenuKeys();

    // Replaces the user's changes with those of a file; a file that is not a key set beeps and
    // changes nothing.
    bool loadMenuKeysWithFile(const QString &path);
    // Writes the user's changes to the chosen path (as "json"); a failure is shown.
    bool saveMenuKeysToFile(const QString &chosenPath);

    void syncMenuKeysPanel();
    void refreshOutlineView();
    void rebuildDataSource();
    void executeClearWithRecord(const MenuRecordPtr &record);
    void bringToFront();

    [[nodiscard]] MenuRecordPtr selectedRecord() const;
    // Selects the row of the merged record with the path; false when there is none or it may
    // not be selected.
    bool selectRecordWithPath(const QStringList &path);

    [[nodiscard]] QTreeView *outlineView() const { return outline_; }
    [[nodiscard]] CLVDataSourceMenuKeys *dataSource() const { return dataSource_; }
    // The change sheet; none before the first Change.
    [[nodiscard]] CLVChangeMenuKeys *changeSheet() const { return changeSheet_; }
    [[nodiscard]] QPushButton *clearButton() const { return clearButton_; }
    [[nodiscard]] QPushButton *changeButton() const { return changeButton_; }
    [[nodiscard]] QPushButton *saveButton() const { return saveButton_; }
    [[nodiscard]] QPushButton *resetAllButton() const { return resetAllButton_; }
    [[nodiscard]] QPushButton *loadButton() const { return loadButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void installDataSource();
    [[nodiscard]] std::optional<QString> chooseFile(bool saving);
    void rememberFile(const QString &path);

    std::weak_ptr<MenuKeySets> sets_;
    std::unique_ptr<MenuKeySets> noSets_;
    QTreeView *outline_ = nullptr;
    CLVDataSourceMenuKeys *dataSource_ = nullptr;
    CLVChangeMenuKeys *changeSheet_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *changeButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *resetAllButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *loadButton_ = nullptr;
    const CLVMenuKeysPanelServices services_;
    // Where the file panels start: handed over, or the last file read or written.
    QString rememberedFolder_;
    QString rememberedFile_;
};

} // namespace velloran
