// The theme sheet: pick a built-in or stored user-interface theme, change its colours, sizes,
// handle shape, handle outline and icon style while the sheet shows the result, store it under a
// name (CLVNewUIThemeController asks for one), remove stored themes, and apply it with OK.
//
// The sheet edits a copy of the current theme. Its name follows what it equals ("Big Sur",
// "Sierra", "Tahoe", then the stored themes, else "Custom", whose last state the sheet keeps).
// OK on a theme named "Tahoe" clears the current theme and its application-state entry, so the
// next request installs "Tahoe" again; on any other theme the theme becomes current, is recorded
// under "UserInterfaceTheme" and stored by name in the themes file (UIThemesFile.h). Cancel
// applies nothing. Window-modal on the settings window, made once by the program's sheets.
#pragma once

#include "application/CLVUserInterfaceTheme.h"
#include "foundation/PlatformUtilities.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVAppDelegate;
class CLVNewUIThemeController;

class CLVUIThemeController : public QDialog {
public:
    struct Services {
        // A theme was applied: every window is drawn again, and the tool images reloaded when
        // the icon style changed.
        std::function<void(bool iconThemeChanged)> themeApplied;
        // The settings window's toolbar follows the applied theme.
        std::function<void()> refreshDefaultButtons;
        // An alert shown window-modal on the sheet (title, text); none: nothing is shown.
        std::function<void(QWidget *parent, const QString &message, const QString &informative)> alert;
        HelpPageHandler helpPages;
        std::function<void()> beep;
    };
    CLVUIThemeController(CLVAppDelegate &delegate, Services services, QWidget *parent = nullptr);
    ~CLVUIThemeController() override;

    static constexpr char kHelpPage[] = "themePrefPanel.htm";
    static constexpr Index kFirstColorIndex = 6;

    // Beeps without a current theme; otherwise the edited theme becomes a copy of the current
    // one and the sheet opens window-modal on the window.
    void runUIThemeSheet(QWidget *window);
    void syncUIThemeSheet();
    // Names the edited theme after what it equals and enables the name items to match.
    void checkName();

    [[nodiscard]] const CLVUserInterfaceTheme &editedTheme() const { return edited_; }
    [[nodiscard]] const std::optional<CLVUserInterfaceTheme> &heldCustomTheme() const { return custom_; }
    [[nodiscard]] Index currentColorIndex() const { return colorIndex_; }
    [[nodiscard]] int currentSizeIndex() const { return sizeIndex_; }

    // The localised item texts.
    [[nodiscard]] static QString customUITName();
    [[nodiscard]] static QString saveUITName();
    [[nodiscard]] static QString removeUITName();

    // --- actions ---
    void chooseBuiltInTheme(const CLVUserInterfaceTheme &theme);
    void themeCustomAction();
    void themeNameAction(const QString &name);
    void removeThemeAction();
    void saveThemeAction();
    void chooseColorIndex(Index index);
    void chooseSizeIndex(int index);
    void themeColorWellAction(const Color &color);
    void resetColorUIThemeAction();
    // The typed percentage: digits and the decimal separator only, / 100, held to 0.5 to 1.5 for
    // "Tool Button" and 0 to 16 for the other sizes.
    void editingHandleSizeAction(const QString &typed);
    void editingHandleOutlineCheckboxAction();
    void handleShapePopupAction(const QString &title);
    void iconsUIThemeAction(const QString &title);
    void okUIThemeAction();
    void cancelUIThemeAction();
    void uiThemeHelpAction();
    void reject() override;
    // A non-empty name that is neither "Big Sur"'s nor "Custom" names and stores the theme;
    // otherwise the invalid-name alert. True when stored.
    bool saveCurrentUIThemeWithName(const QString &name);

    // The item of the name pop-up with that text; -1 when none.
    [[nodiscard]] int nameItem(const QString &text) const;
    [[nodiscard]] bool nameItemEnabled(const QString &text) const;

    QComboBox *themeNamePopUp = nullptr;
    QComboBox *colorPopUp = nullptr;
    QPushButton *colorWell = nullptr;
    QPushButton *resetColorButton = nullptr;
    QComboBox *sizePopUp = nullptr;
    QLineEdit *sizeField = nullptr;
    QComboBox *handleShapePopUp = nullptr;
    QComboBox *iconPopUp = nullptr;
    QCheckBox *outlineHandlesCheckbox = nullptr;
    QCheckBox *hideScrollersCheckbox = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

private:
    void constructUIThemeNames();
    void buildThemeColorPopUp();
    void loadupUIThemeSheet();
    // Stores a copy of the edited theme under its name, replacing the first of that name.
    void buildAndWriteThemes();
    void writeThemes(const std::optional<std::vector<CLVUserInterfaceTheme>> &themes);
    void setNameItemEnabled(const QString &text, bool enabled);
    void nameItemChosen(int index);
    void beep() const;

    CLVAppDelegate &delegate_;
    const Services services_;
    CLVUserInterfaceTheme edited_;
    std::optional<CLVUserInterfaceTheme> custom_;
    Index colorIndex_ = kFirstColorIndex;
    int sizeIndex_ = 0;
    std::int32_t iconThemeAtOpening_ = 0;
    CLVNewUIThemeController *nameSheet_ = nullptr;
    bool syncing_ = false;
};

} // namespace velloran
