// The settings window: one top-level window, made in code once and kept for the program's life.
// It holds the application-wide options (new drawing windows, double click, moved graphics, group
// editing, circles and squares, SVG pixels, window tabbing, the toolbar's colour list, the
// tool-tip delay), the copy and paste forms and the resolution of copied bitmaps, "Restore All To
// Factory", the toolbar of default buttons that borrow the palettes whose defaults they edit or
// open the settings sheets, and the named sets of defaults (groups).
//
// The window keeps no option of its own: each lives in the application delegate and is stored by
// it, in the palette states or the application state. While the window shows, the parameter
// palettes that were showing are closed; they come back when it closes.
//
// Borrowing: a palette button holds its palette's window over this one (CLVHijacker), with a veil
// over the rest of the window, until it is given back by another button, the window closing,
// the palette's window closing or moving, a click on the veil, or the opening of a sheet other
// than the automation one. Main thread only.
#pragma once

#include "foundation/PlatformUtilities.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/named/CLVDashSaveNamed.h"
#include "ui/preferences/CLVHijackedBackdropView.h"
#include "ui/preferences/CLVPrefList.h"
#include "ui/preferences/CLVPrefPanelBackdropView.h"
#include "ui/preferences/DefaultsItems.h"
#include "ui/preferences/SettingsWindowSheets.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolButton;
class QWidget;

namespace velloran {

class CLVAppDelegate;
class CLVDocument;
struct CLVCopyPasteSpec;

// What the window is handed by the program.
struct PreferencesPanelServices {
    // The holder of every option; required.
    CLVAppDelegate *delegate = nullptr;
    // The theme, cursor, trackpad and text bubble sheets. None: their buttons show disabled.
    SettingsWindowSheets *sheets = nullptr;
    // Runs the automation settings sheet on the window. Empty: its button shows disabled.
    std::function<void(QWidget *window)> runAutomationSheet;
    // The open drawings, front first; empty: none is open.
    std::function<std::vector<CLVDocument *>()> openDrawings;
    // Asked before Restore All To Factory acts: whether the open drawings' unsaved changes were
    // dealt with (saved or given up). Empty: nothing is unsaved.
    std::function<bool()> reviewUnsavedWork;
    // The program's own terminate path (after Restore All To Factory). Empty: the application
    // event loop is left.
    std::function<void()> terminate;
    // Told when the window shows (true) or closes (false): the menu item follows.
    std::function<void(bool showing)> showingChanged;
    // A click in the window: the tool palette takes the arrow tool.
    std::function<void()> arrowSelectTool;
    // The help browser; empty opens nothing.
    HelpPageHandler helpPages;
    // The application's folder of user files, which Restore All To Factory removes; empty when
    // there is no Application Support folder.
    QString applicationFolder;
    UserInterfaceTheme theme;
};

class CLVPreferencesPanel final : public QObject,
                                  public CLVHijacker,
                                  public SettingsWindowHost,
                                  public DashNamePanelHost {
public:
    explicit CLVPreferencesPanel(PreferencesPanelServices services);
    ~CLVPreferencesPanel() override;

    // The window, made on first request.
    [[nodiscard]] QWidget *window();
    [[nodiscard]] bool isVisible() const;
    // The menu command: closes the window when it shows, else shows it.
    void showCLVPreferencesAction();
    // Turns the palettes off, shows the window and renames the menu item.
    void showWindow();
    void close();

    // --- the palettes closed while the window shows ---
    void turnPanelsOff();
    void turnPanelsBackOn();
    // The palettes closed while the window shows.
    [[nodiscard]] const std::vector<QPointer<QWidget>> &panelsTurnedOff() const { return panelsTurnedOff_; }

    // --- bringing the controls into line ---
    void syncPreferences();
    void syncCopyPastePrefView();
    void syncDefaultTargetFlags();
    void refreshDefaultButtons() override;

    // --- options ---
    void newDrawingsAction();
    void positionNewWindowsAction(const QString &title);
    void newDrawingsSetAction();
    void performAtDoubleClickAction();
    void moveImageAction();
    void groupEditAction();
    void circlesAndSquaresPopupAction();
    void svgPixelsPopupAction();
    void windowsTabbingModeAction();
    void toolbarColorListAction();
    void toolTipTextAction();
    // The front open drawing's window configuration becomes the one "Current" opens.
    void grabCurrentNewDrawings();

    // --- copy and paste: form 0 TIFF, 1 PDF, 2 rich text, 3 plain text ---
    void updateCopyOrder(std::int64_t order, int form);
    void updatePasteOrder(std::int64_t order, int form);
    void setCopyInclude(bool include, int form);
    void setPasteAccept(bool accept, int form);
    void copyDPITextAction();

    void restoreAllToFactoryAction();

    // --- sheets ---
    void openSheet(SettingsSheet sheet);
    void apiSettingsPreferencesAction();
    [[nodiscard]] QWidget *settingsWindow() override { return window(); }

    // --- default buttons and borrowing ---
    // The 28 buttons: theme, API, cursor, touch pad, then the items in the toolbar's order.
    [[nodiscard]] std::vector<QToolButton *> defaultButtons() const;
    [[nodiscard]] QToolButton *defaultButton(std::uint32_t code) const;
    [[nodiscard]] std::uint32_t defaultTargetWithFlags(std::uint32_t code) const;
    [[nodiscard]] const std::array<std::uint32_t, kDefaultsItemCount> &itemFlags() const { return itemFlags_; }
    void setHijackedPanel(CLVPanel *panel);
    [[nodiscard]] CLVPanel *hijackedPanel() const { return hijackedPanel_; }
    void closeHijackSession();
    void hijackedPanelDetaching() override;
    [[nodiscard]] QWidget *hijackerWindow() override { return window(); }
    [[nodiscard]] CLVHijackedBackdropView *veil() const;
    [[nodiscard]] CLVPrefPanelBackdropView *backdrop() const { return backdrop_; }

    // --- named sets ---
    [[nodiscard]] CLVPrefList &prefList() { return prefList_; }
    void namedDefaultsAction();
    void classSelectAction();
    void saveToGroupSetDefaultAction();
    void saveToClassDefaultAction();
    void addCurrentDashWithName(const QString &name) override;
    [[nodiscard]] QStringList currentDashNames() const override { return prefList_.namesOfPreferenceSets(); }
    [[nodiscard]] QWidget *saveNameAttachWindow() const override;
    [[nodiscard]] CLVDashSaveNamed *saveNamedSheet() const { return saveNamedDashPanel_; }
    void deleteDefaultGroupAction();
    void deleteTargetFromGroupAction();
    void setFromClass(const QString &title, std::uint32_t scope);
    // The palette pop-up's titles, "None" left out.
    [[nodiscard]] QStringList groupPaletteTitles() const;
    void applyToGroup(std::uint32_t scope);
    void resetGroupDefaultAction();

    // Controls, for the window's own layout and for tests.
    QComboBox *newDrawingsPopup = nullptr;
    QMenu *positionSubmenu = nullptr;
    QToolButton *newDrawingsSetButton = nullptr;
    QComboBox *performAtDoubleClickPopup = nullptr;
    QComboBox *moveImagePopup = nullptr;
    QComboBox *groupEditPopup = nullptr;
    QComboBox *circlesAndSquaresPopup = nullptr;
    QComboBox *svgPixelsPopup = nullptr;
    QComboBox *windowTabsPopup = nullptr;
    QComboBox *toolbarColorListPopup = nullptr;
    QSpinBox *toolTipSecondsText = nullptr;
    std::array<QSpinBox *, 4> copyOrderText{};
    std::array<QCheckBox *, 4> copyIncludeButton{};
    std::array<QCheckBox *, 4> pasteAcceptButton{};
    std::array<QSpinBox *, 4> pasteOrderText{};
    QSpinBox *copyDPIText = nullptr;
    QToolButton *restoreAllToFactoryButton = nullptr;
    QComboBox *defaultGroupPopup = nullptr;
    QComboBox *classesDefaultsPopup = nullptr;
    QWidget *topButtonView = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildOptions(QWidget *parent);
    QWidget *buildCopyPaste(QWidget *parent);
    QWidget *buildToolbar(QWidget *parent);
    QWidget *buildGroups(QWidget *parent);
    void fillPopups();
    void buildNewDrawingsPopup();
    void syncPositionNewWindows();
    void windowClosing();
    void recordCopyPastePref();
    void giveBackHijackedPanel();
    void presentHijackBackgroundView();
    void somethingMoved(QObject *moved);
    void raiseBorrowedPalette();
    [[nodiscard]] std::vector<CLVDocument *> openDrawings() const;

    PreferencesPanelServices services_;
    QPointer<QWidget> window_;
    CLVPrefList prefList_;
    std::vector<QPointer<QWidget>> panelsTurnedOff_;
    bool panelStatesNoted_ = false;
    CLVPanel *hijackedPanel_ = nullptr;
    QPointer<CLVHijackedBackdropView> veil_;
    QPointer<CLVPrefPanelBackdropView> backdrop_;
    std::array<QPointer<QToolButton>, kDefaultsItemCount> itemButtons_{};
    QPointer<QToolButton> apiButton_;
    std::array<std::uint32_t, kDefaultsItemCount> itemFlags_{};
    std::vector<QPointer<QToolButton>> groupButtons_;
    QPointer<CLVDashSaveNamed> saveNamedDashPanel_;
    // Where the borrowed palette was last put, to tell its own moves from the user's.
    QPoint attachedAt_;
    bool showing_ = false;
};

} // namespace velloran
