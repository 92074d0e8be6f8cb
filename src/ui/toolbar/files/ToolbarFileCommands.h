// The application delegate's toolbar-file commands: saving the front drawing window's toolbar to
// a toolbar configuration file (ToolbarConfigurationFile.h), applying one to that toolbar again,
// and the recent toolbars submenu (700000 > 9724000), which works like the recent palette layouts
// but whose entries carry no key equivalents and whose frozen list never takes a new file once it
// shows N. The remembered folder and file, the recent list, its shown count N and freeze flag are
// the delegate's fields, recorded under "OpenPalettesInfo" after every run of a panel and every
// rebuild of the submenu.
//
// The open and save panels are Qt's own (non-native) file dialogs; the open panel enables only
// folders and toolbar files. Main thread only.
#pragma once

#include "ui/ControlTouches.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QMenu;

namespace velloran {

class ActionTable;
class CLVAppDelegate;
class MainMenuItems;
class RecentFileList;
class ToolbarFileTarget;

inline constexpr int kRecentToolbarsMainMenuTag = 700000;
inline constexpr int kRecentToolbarsMenuItemTag = 9724000;
// Entry i carries this tag + i.
inline constexpr int kRecentToolbarFirstEntryTag = 9724001;
inline constexpr int kClearToolbarsItemTag = 724001;
inline constexpr int kFreezeToolbarsItemTag = 724002;
inline constexpr int kMoreToolbarsItemTag = 724003;
inline constexpr int kFewerToolbarsItemTag = 724004;

class ToolbarFileCommands {
public:
    // The toolbar of the window in front; none when that is no drawing window with a toolbar.
    using FrontToolbar = std::function<std::unique_ptr<ToolbarFileTarget>()>;

    // The front toolbar is none until setFrontToolbar gives it (the program's: the main drawing
    // window's, frontToolbarFileTarget).
    // Failures are shown through the presenter (empty: the message box); a refused file beeps
    // (empty: the desktop's beep).
    explicit ToolbarFileCommands(CLVAppDelegate &delegate, QuestionPresenter questions = {},
                                 std::function<void()> beep = {});

    void setMainMenu(const MainMenuItems *menu) { mainMenu_ = menu; }
    void setFrontToolbar(FrontToolbar frontToolbar) { frontToolbar_ = std::move(frontToolbar); }

    // Runs the save panel and writes the front toolbar's file, always as JSON ("a.txt" is
    // written, remembered and listed as "a.json"). No drawing toolbar in front, or a failed
    // write, shows the error in an alert.
    void saveToolbarLayout();
    // The chosen file's path, its folder and name remembered; none when cancelled.
    [[nodiscard]] std::optional<QString> getToolbarsFile();
    // Applies a toolbar file to the front toolbar. An unreadable or unparsable file, one without
    // a usable "ToolbarConfig", or no drawing toolbar in front beeps and changes nothing; a parse
    // error is also shown.
    bool loadToolbarWithFile(const QString &path, bool updateMenu);
    // The open panel, then the file; a cancelled panel beeps.
    void loadToolbarLayout();

    [[nodiscard]] QMenu *recentToolbarsMenu() const;
    void prepareRecentToolbarsMenu();
    void updateRecentToolbarsWithFilename(const QString &path);
    // Loads the entry without reordering the list; an entry that fails is dropped.
    void recentToolbarsAction(int index);
    void freezeToolbarsAction();
    void clearToolbarsAction();
    void moreToolbarsAction();
    void fewerToolbarsAction();

private:
    [[nodiscard]] RecentFileList recentList();
    void rememberToolbarFile(const QString &path);
    bool writeToolbarFile(const QString &path, QString *error);
    void beep() const;

    CLVAppDelegate &delegate_;
    const QuestionPresenter questions_;
    const std::function<void()> beep_;
    const MainMenuItems *mainMenu_ = nullptr;
    FrontToolbar frontToolbar_;
};

// The application responder's actions: "saveToolbarLayout:", "loadToolbarLayout:",
// "recentToolbarsAction:" (the sender's tag names the entry), "freezeToolbarsAction:",
// "clearToolbarsAction:", "moreToolbarsAction:" and "fewerToolbarsAction:". The commands must
// outlive the table.
void registerToolbarFileActions(ActionTable &appResponder, ToolbarFileCommands &commands);

} // namespace velloran
