// The Quick Keys window: the keyboard (CLVQuickKeysView) with the Delete button and the Add
// pop-up under it, and Factory, Clear, Import… and Export…. Every change is the application's
// quick keys at once (saveQuickKeys). A plain window, no palette; one shared instance, made on
// first use and kept for the run; closing it only stops its observations. Its frame is kept by
// the program under its name "CLVQuickKeyWindow".
//
// The Add pop-up is the user tools editor's add-tool menu (ui/usertools/AddToolMenus.h): the tools
// of the seven tool palettes by palette and row, and the command tools no palette holds under
// "Other". An item's tag is palette × 65536 + row × 256 + column for a palette's tool and 3584 to
// 3596 for the command tools; the command items are told apart by their menu, not by the tag
// alone, since the main palette's row 14 gives the same numbers.
//
// Main thread only.
#pragma once

#include "application/usertools/QuickKeys.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/ControlTouches.h"
#include "ui/palettes/quickkeys/CLVQuickKeysView.h"

#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QPushButton;

namespace velloran {

class CLVAppDelegate;
class MainMenuItems;

inline constexpr char kQuickKeyWindowName[] = "CLVQuickKeyWindow";

// Chooses the file to export to (saving) or import; none when the user cancels.
using QuickKeysFileChooser =
    std::function<std::optional<QString>(QWidget *window, bool saving, const QString &folder, const QString &fileName)>;

// What the window asks of the program around it; every member but the delegate defaults to the
// real behaviour.
struct CLVQuickKeyControllerServices {
    // Keeps the quick keys and the remembered folders. None: the window shows an empty keyboard
    // whose changes last as long as the window.
    CLVAppDelegate *delegate = nullptr;
    UserInterfaceTheme theme;
    // The main menu, for the palettes' titles in the Add pop-up. Empty or none: untitled
    // palettes show their index.
    std::function<MainMenuItems *()> mainMenu;
    // The import and export file panels. Empty: Qt's own dialogs over the quick-keys checker.
    QuickKeysFileChooser chooseFile;
    // Shows a failure to read or write a file. Empty: the message box.
    QuestionPresenter questions;
    // The factory file, read anew at each use. Empty: the bundle's.
    std::function<QString()> factoryPath;
    // Puts the window where it was last (before it first shows) and keeps where it is (as it
    // hides). Filled by the window program (its stored window places). Empty: the window
    // opens where the window manager puts it.
    std::function<void(QWidget &window)> restoreFrame;
    std::function<void(const QWidget &window)> recordFrame;
};

class CLVQuickKeyController final : public QWidget, public QuickKeysViewHost {
public:
    explicit CLVQuickKeyController(CLVQuickKeyControllerServices services = {}, QWidget *parent = nullptr);
    ~CLVQuickKeyController() override;

    // The shared window; the first call makes it with the services given (later calls' services
    // are not used).
    static CLVQuickKeyController &sharedPanelController(const CLVQuickKeyControllerServices &services = {});
    // Whoever made the shared window goes with what its services point at: the window closes
    // and is deleted, and the next call makes a new one.
    static void releaseSharedPanelController();
    // The shared window exists and shows.
    [[nodiscard]] static bool sharedPanelVisible();

    // Shows the window with the current quick keys on the keyboard.
    void showWindow();
    void syncPanel() override;
    void setHoldButtonOnUse(bool hold) { keyboard_->setHoldButtonOnUse(hold); }
    // Rebuilds the Add pop-up's menu.
    void loadAddPopupMenu();

    void addUserToolAction(int tag, bool actionTool);
    void deleteQuickKeysAction();
    void factoryQuickKeysAction();
    void clearQuickKeysAction();
    void importQuickKeysAction();
    void exportQuickKeysAction();

    [[nodiscard]] CLVQuickKeysView *quickKeysView() const { return keyboard_; }
    [[nodiscard]] QPushButton *addQuickKeysPopup() const { return addPopup_; }
    [[nodiscard]] QMenu *addMenu() const { return addMenu_; }
    [[nodiscard]] QPushButton *deleteQuickKeysButton() const { return deleteButton_; }
    [[nodiscard]] QPushButton *factoryQuickKeysButton() const { return factoryButton_; }
    [[nodiscard]] QPushButton *clearQuickKeysButton() const { return clearButton_; }
    [[nodiscard]] QPushButton *exportQuickKeysButton() const { return exportButton_; }
    [[nodiscard]] QPushButton *importQuickKeysButton() const { return importButton_; }

    // --- QuickKeysViewHost ---
    void saveQuickKeysFromView(QuickKeyTools tools) override;
    [[nodiscard]] const UserInterfaceTheme &quickKeysTheme() const override { return services_.theme; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] QuickKeyTools currentQuickKeys() const;
    void saveQuickKeys(QuickKeyTools tools);
    void loadIntoKeyboard(const QuickKeyTools &tools);
    [[nodiscard]] QString factoryPath() const;
    [[nodiscard]] std::optional<QString> chooseFile(bool saving);
    void rememberFile(const QString &path);
    void tell(const QString &message, const QString &informative);
    void restoreFrame();
    void recordFrame();

    const CLVQuickKeyControllerServices services_;
    CLVQuickKeysView *keyboard_ = nullptr;
    QPushButton *addPopup_ = nullptr;
    QMenu *addMenu_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *factoryButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *importButton_ = nullptr;
    // Without a delegate, the keys the window keeps for itself.
    QuickKeyTools ownKeys_;
    bool frameRestored_ = false;
};

} // namespace velloran
