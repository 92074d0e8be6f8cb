// The "Dimension" palette, its number settings: which quantity a dimension reports, its units
// naming, number form (with the area forms), precision and leading zero. It shows the dimension
// of the lead selected measuring graphic, or the default that new dimensions start from when
// none is selected; a change to graphics is one undoable step, a change to the default lasts
// until quit unless made the stored default ("Dimension.Calvorn") with the option buttons.
#pragma once

#include "model/path/CLVDimensionAnnotation.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;

namespace velloran {

class CLVDimensionPanel final : public CLVGraphicPanel {
public:
    explicit CLVDimensionPanel(CLVPanelServices services = {});
    ~CLVDimensionPanel() override;

    [[nodiscard]] static CLVDimensionPanel &sharedPanelController() { return sharedPanel<CLVDimensionPanel>(); }

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    // Graphics that measure with a dimension annotation.
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kDimensionDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void restoreFactoryDefaults() override;
    void syncPanel() override;

    // What the controls show: the lead graphic's dimension, else the default for new ones.
    [[nodiscard]] const CLVDimensionAnnotation &panelTarget();
    // Changes every selected dimension (one step, each undone to its own settings), else the
    // default; then a deferred sync.
    void applyDimensionChange(const std::function<void(CLVDimensionAnnotation &)> &change, const char *undoName);

    // --- actions ---
    void dimUnitsPopupAction(const QString &title);
    void dimFormPopupAction(const QString &title);
    void dimensionAreaFormAction(const QString &title);
    void dimPrecisionPopupAction(const QString &title);
    void changeDimensionReportWithString(const QString &title);
    void dimLeadingZeroCheckboxAction(bool on);

    // The localised "Area Form", and the submenu of area forms appended to a menu.
    [[nodiscard]] static QString areaFormSubmenuTitle();
    static QMenu *installDimensionAreaFormSubmenu(QMenu &menu, const std::function<void(const QString &)> &chosen);

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *dimUnitsPopup() const { return unitsPopup_; }
    [[nodiscard]] QComboBox *dimFormPopup() const { return formPopup_; }
    [[nodiscard]] QComboBox *dimPrecisionPopup() const { return precisionPopup_; }
    [[nodiscard]] QComboBox *reportPopup() const { return reportPopup_; }
    [[nodiscard]] QCheckBox *dimLeadingZeroCheckbox() const { return leadingZeroBox_; }
    [[nodiscard]] QMenu *areaFormMenu() const { return areaMenu_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // The forms the scale's unit can write; the precision titles of the form.
    void setupDimFormPopupForDimension(const CLVDimensionAnnotation &dimension);

    QComboBox *reportPopup_ = nullptr;
    QComboBox *unitsPopup_ = nullptr;
    QComboBox *formPopup_ = nullptr;
    QComboBox *precisionPopup_ = nullptr;
    QCheckBox *leadingZeroBox_ = nullptr;
    QToolButton *areaButton_ = nullptr;
    QMenu *areaMenu_ = nullptr;
};

} // namespace velloran
