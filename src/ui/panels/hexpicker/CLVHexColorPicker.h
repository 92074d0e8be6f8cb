// The web and CSS page of the colour panel: the panel's colour as a whole hexadecimal code, three
// component fields, a CSS "rgb(" code, the matching name in a colour list and, on request, a code
// snippet. It takes typed codes and names, offers the colour lists, hosts the colour view
// (CLVHexColorsView) and, on its other face, the settings (CLVHexSettings, stored at once in the
// page's own settings file, HexSettingsFile.h).
//
// Its colour is one CLVHexColorSpec; every write of the controls goes through syncPanel, which
// holds the page's own actions off while it writes. A typed code or a picked swatch becomes the
// panel's colour (HexColorPanelHost), which the panel reports back through setColor. Wrong codes
// post "Input Error" on the colour view and put the fields back.
//
// The page lays its controls out itself (CLVHexColorPickerLayout.cpp): the colour face with the
// colour view and the code fields around it, the settings face in the same place, rows hidden
// when they do not fit.
//
// Main thread only.
#pragma once

#include "plugins/hexcolors/CLVHexColorSpec.h"
#include "plugins/hexcolors/CLVHexSettings.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace velloran {

class CLVHexColorsView;
class CLVHexSettingsView;
class HexColorPanelHost;
class HexNamePopUp;

inline constexpr char kHexPickerToolTip[] = "Web/CSS Picker";
inline constexpr char kHexPickerHelpPage[] = "hexColorPicker.htm";
inline constexpr char kHexNoMatchTitle[] = "No Match";
inline constexpr char kHexInputErrorMessage[] = "Input Error";
inline constexpr QSize kHexPickerMinimumSize{175, 190};
inline constexpr QSize kHexPickerMinimumSizeWithSettings{212, 220};
inline constexpr QSize kHexPickerEnlargedSize{240, 300};

class CLVHexColorPicker final : public QWidget {
public:
    // Reads the settings file, installs the colour lists and shows the panel's colour. The host
    // outlives the page.
    explicit CLVHexColorPicker(HexColorPanelHost &host, QWidget *parent = nullptr);
    ~CLVHexColorPicker() override;

    // The panel's colour changed: shown, unless the page is writing its own controls.
    void setColor(const std::optional<Color> &color);
    void syncPanel();
    // The code's colour with the panel's opacity (when it is more than 0.01 below opaque).
    [[nodiscard]] Color colorRespectingAlpha(const Color &color) const;
    // What a drag carries as text by the settings' drag type; null for "Color".
    [[nodiscard]] QString dragString() const;
    [[nodiscard]] QString dragStringWithDragType(HexCodeDragType type) const;

    [[nodiscard]] CLVHexColorSpec &hexColorSpec() { return hexColorSpec_; }
    [[nodiscard]] const CLVHexColorSpec &hexColorSpec() const { return hexColorSpec_; }
    [[nodiscard]] CLVHexSettings &hexSettings() { return hexSettings_; }
    [[nodiscard]] const CLVHexSettings &hexSettings() const { return hexSettings_; }
    [[nodiscard]] bool exactHexColorMatch() const { return exactHexColorMatch_; }
    [[nodiscard]] HexColorPanelHost &host() const { return host_; }
    [[nodiscard]] const QString &noMatchString() const { return noMatchString_; }

    // --- the controls, as the layout and the tests reach them ---
    [[nodiscard]] CLVHexColorsView *hexColorsView() const { return hexColorsView_; }
    [[nodiscard]] CLVHexSettingsView *hexSettingsView() const { return hexSettingsView_; }
    [[nodiscard]] QLineEdit *fullHexText() const { return fullHexText_; }
    [[nodiscard]] QLineEdit *componentText(int index) const { return componentTexts_[std::size_t(index)]; }
    [[nodiscard]] QLineEdit *rgbDecimalText() const { return rgbDecimalText_; }
    [[nodiscard]] QLineEdit *codeSnippetText() const { return objCCodeText_; }
    [[nodiscard]] QLabel *cursorReadoutText() const { return cursorReadoutText_; }
    [[nodiscard]] QPushButton *colorListsPopUp() const { return hexColorsListPopUp_; }
    [[nodiscard]] QComboBox *colorNamePopUp() const;
    [[nodiscard]] QComboBox *entryFormPopUp() const { return entryFormPopUp_; }
    [[nodiscard]] QComboBox *componentDisplayPopUp() const { return componentDisplayPopUp_; }
    [[nodiscard]] QComboBox *colorSpacePopUp() const { return colorSpacePopUp_; }
    [[nodiscard]] QComboBox *snippetPopUp() const { return cCodeEntryFormPopUp_; }
    [[nodiscard]] QComboBox *codeDragTypePopUp() const { return codeDragTypePopUp_; }
    [[nodiscard]] QCheckBox *poundSignCheckbox() const { return poundSignCheckbox_; }
    [[nodiscard]] QToolButton *increaseCubeRingsButton() const { return increaseCubeRingsButton_; }
    [[nodiscard]] QToolButton *decreaseCubeRingsButton() const { return decreaseCubeRingsButton_; }
    [[nodiscard]] QWidget *pickViewModeButton() const { return pickViewModeButton_; }
    [[nodiscard]] QPushButton *settingsDoneButton() const { return settingsDoneButton_; }
    [[nodiscard]] QPushButton *moreIndicatorButton() const { return moreIndicatorButton_; }
    [[nodiscard]] QLabel *componentDisplayLabel() const { return componentDisplayLabel_; }
    [[nodiscard]] QLabel *colorSpaceLabel() const { return colorSpaceLabel_; }
    [[nodiscard]] QLabel *codeCodeLabel() const { return codeCodeLabel_; }
    [[nodiscard]] QLabel *codeDragTypeLabel() const { return codeDragTypeLabel_; }
    [[nodiscard]] QLabel *versionLabelText() const { return versionLabelText_; }
    [[nodiscard]] bool settingsFaceShown() const { return settingsFaceShown_; }

    // --- actions (the controls call them; tests may too) ---
    void fullHexAction();
    void componentHexAction(int index);
    void rgbDecimalHexAction();
    void hexEntryTextChange();
    void rgbDecimalEntryTextChange();
    void colorNameHexAction(const QString &name);
    void colorListHexAction(const QString &name);
    void addToActiveColorListsAction(const QString &name);
    void removeFromActiveColorListsAction(const QString &name);
    void entryFormAction();
    void componentDisplayAction();
    void poundSignAction();
    void colorSpaceAction();
    void codeDragTypePopupAction();
    void cCodeEntryFormAction();
    void setPickViewModeAction(HexPickViewMode mode);
    void increaseCubeRingsAction();
    void decreaseCubeRingsAction();
    void helpHexColorAction();
    // Whether every colour of the named list is an RGB component colour (patterns passed over).
    [[nodiscard]] static bool allColorsAreComponentRGB(const QString &listName);
    // The names of the current list that were close to the colour at the last sync.
    [[nodiscard]] const QStringList &closeMatchColors() const { return closeMatchColors_; }

    // --- layout (CLVHexColorPickerLayout.cpp) ---
    void viewSizeChanged();
    void toggleSettingsView();
    void fixSettingsView();
    void moreIndicatorAction();
    void showCursorReadout();
    void hideCursorReadout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void buildSettingsControls();
    void fillSettingsPopUps();
    void colorChanged();
    void flagInputError();
    void writeDefaults();
    void buildColorListsPopup();
    void syncListColorNames();
    void syncListColor();
    void closeColorMenuPoppingUp();
    void postCursorReadout();
    [[nodiscard]] std::optional<Color> listColor(const QString &name) const;

    HexColorPanelHost &host_;
    CLVHexColorSpec hexColorSpec_;
    CLVHexSettings hexSettings_;
    bool exactHexColorMatch_ = false;
    bool holdOffSync_ = false;
    bool holdOffDefaultsStore_ = true;
    bool settingsFaceShown_ = false;
    QString noMatchString_;
    QStringList closeMatchColors_;

    CLVHexColorsView *hexColorsView_ = nullptr;
    CLVHexSettingsView *hexSettingsView_ = nullptr;
    QLineEdit *fullHexText_ = nullptr;
    std::array<QLineEdit *, 3> componentTexts_{};
    QLineEdit *rgbDecimalText_ = nullptr;
    QLineEdit *objCCodeText_ = nullptr;
    QLabel *cursorReadoutText_ = nullptr;
    QPushButton *hexColorsListPopUp_ = nullptr;
    QMenu *hexColorsListMenu_ = nullptr;
    HexNamePopUp *hexColorNamePopUp_ = nullptr;
    QComboBox *entryFormPopUp_ = nullptr;
    QComboBox *componentDisplayPopUp_ = nullptr;
    QComboBox *colorSpacePopUp_ = nullptr;
    QComboBox *cCodeEntryFormPopUp_ = nullptr;
    QComboBox *codeDragTypePopUp_ = nullptr;
    QCheckBox *poundSignCheckbox_ = nullptr;
    QToolButton *increaseCubeRingsButton_ = nullptr;
    QToolButton *decreaseCubeRingsButton_ = nullptr;
    QWidget *pickViewModeButton_ = nullptr;
    QToolButton *settingsButton_ = nullptr;
    QToolButton *helpButton_ = nullptr;
    QPushButton *settingsDoneButton_ = nullptr;
    QPushButton *moreIndicatorButton_ = nullptr;
    QLabel *componentDisplayLabel_ = nullptr;
    QLabel *colorSpaceLabel_ = nullptr;
    QLabel *codeCodeLabel_ = nullptr;
    QLabel *codeDragTypeLabel_ = nullptr;
    QLabel *versionLabelText_ = nullptr;
};

} // namespace velloran
