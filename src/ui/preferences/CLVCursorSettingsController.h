// The cursor settings sheet: the extended cursor's primary and secondary line colours, dashes
// and widths (10 to 500 %, sliders 25 to 300), the contrast line, the pointer shown with it, the
// tape's read-outs (on, only with the ruler, where, their text and background colours) and the
// insertion point's colour (the desktop's accent colour or one of the user's).
//
// It edits a working copy made from the application's held dictionary and stores only on OK
// after a change: the dictionary, marked "UseCursorSettings.calvorn", is held by the delegate,
// recorded under "CursorSettingsDefaults.Calvorn" and made live. Cancel puts back what the
// delegate held and the state stored when the sheet opened. Window-modal on the settings window,
// made once by the program's sheets (AppPreferenceSheets) and kept.
#pragma once

#include "foundation/PlatformUtilities.h"
#include "model/properties/CLVCursorSettings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace velloran {

class CLVAppDelegate;

class CLVCursorSettingsController : public QDialog {
public:
    // What the sheet is handed: the delegate holding the settings; what makes new live settings
    // take effect in the open drawings (their pointers chosen again); the desktop's accent colour;
    // the help pages.
    struct Services {
        std::function<void()> cursorSettingsApplied;
        std::function<Color()> accentColor;
        HelpPageHandler helpPages;
    };
    CLVCursorSettingsController(CLVAppDelegate &delegate, Services services, QWidget *parent = nullptr);
    ~CLVCursorSettingsController() override;

    static constexpr char kHelpPage[] = "cursorDefaults.htm";

    // Builds the working copy, fills the pop-ups and opens window-modal on the window.
    void runCursorSettingsSheet(QWidget *window);
    // The working settings in the controls; nothing without them.
    void syncCursorSettingsSheet();
    [[nodiscard]] const std::optional<CLVCursorSettings> &workingSettings() const { return working_; }
    [[nodiscard]] bool changed() const { return changed_; }

    // The edits: each changes the working copy only, syncs and sets the changes flag.
    void primaryColorCursorSettingsAction(const Color &color);
    void secondaryColorCursorSettingsAction(const Color &color);
    void contrastColorAction(const Color &color);
    void textReadOutColorAction(const Color &color);
    void backgroundReadOutColorAction(const Color &color);
    void textCursorColorAction(const Color &color);
    // A width typed (percent) or slid: held to 0.1 to 5.
    void primaryWidthCursorSettingsAction(double percent);
    void secondaryWidthCursorSettingsAction(double percent);

    void okCursorSettingsAction();
    void cancelCursorSettingsAction();
    void helpCursorSettingsAction();
    void reject() override;

    QPushButton *primaryColorCursorSettingsPref = nullptr;
    QCheckBox *primaryDashedCheckbox = nullptr;
    QSlider *primaryWidthSlider = nullptr;
    QLineEdit *primaryWidthTextField = nullptr;
    QPushButton *secondaryColorCursorSettingsPref = nullptr;
    QCheckBox *secondaryDashedCheckbox = nullptr;
    QSlider *secondaryWidthSlider = nullptr;
    QLineEdit *secondaryWidthTextField = nullptr;
    QCheckBox *readOutsCheckbox = nullptr;
    QCheckBox *onlyWithRulerCheckbox = nullptr;
    QComboBox *extendCursorCursorPopUp = nullptr;
    QComboBox *readOutPositionPopUp = nullptr;
    QCheckBox *drawContrastCheckbox = nullptr;
    QPushButton *contrastColorCursorSettingsPref = nullptr;
    QPushButton *textReadOutColorCursorSettingsPref = nullptr;
    QPushButton *backgroundReadoutColorCursorSettingsPref = nullptr;
    QCheckBox *textCursorSystemAccentCheckbox = nullptr;
    QPushButton *textCursorColorSettingsPref = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

private:
    // The working copy changed by one edit, then synced and marked changed.
    void edit(const std::function<void(CLVCursorSettings &)> &change);
    void chooseColor(QPushButton *well, const std::function<void(const Color &)> &action);
    [[nodiscard]] Color accentColor() const;
    void endSheet();

    CLVAppDelegate &delegate_;
    const Services services_;
    std::optional<CLVCursorSettings> working_;
    // What Cancel puts back: the delegate's held dictionary and the stored entry at opening.
    std::optional<PlistDictionary> holdOriginalForCancel_;
    std::optional<PlistDictionary> storedAtOpening_;
    bool changed_ = false;
    bool syncing_ = false;
};

} // namespace velloran
