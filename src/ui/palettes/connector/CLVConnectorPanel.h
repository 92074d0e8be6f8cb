// The "Connectors" palette: edits the settings of the selected connectors (snap distance,
// resolution, dynamic target, connecting to centres, and for orthogonal connectors the corner
// join and its radius), or the shared default that new connectors start from when no connector
// is selected. A change to connectors is one undoable step, each connector taking its own copy
// and snapping its ends again; a change to the default lasts until quit unless made the stored
// default with the option buttons.
#pragma once

#include "model/graphic/CLVConnectorSpec.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace velloran {

class CLVConnectorPanel final : public CLVGraphicPanel {
public:
    explicit CLVConnectorPanel(CLVPanelServices services = {});
    ~CLVConnectorPanel() override;

    [[nodiscard]] static CLVConnectorPanel &sharedPanelController() { return sharedPanel<CLVConnectorPanel>(); }
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    // Connectors of every kind (orthogonal ones and text links among them).
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] QString userDefaultKey() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void restoreFactoryDefaults() override;
    void syncPanel() override;

    // What the controls show: the lead connector's settings, else the shared default.
    [[nodiscard]] CLVConnectorSpec panelTarget();
    // The settings onto every selected connector (one undo step each, re-snapped), else into the
    // shared default; then a deferred sync.
    void applyConnectorSpec(const CLVConnectorSpec &spec);

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QSlider *connectorRangeSlider() const { return rangeSlider_; }
    [[nodiscard]] QLineEdit *connectorRangeTextField() const { return rangeField_; }
    [[nodiscard]] QComboBox *connectorResolutionPopUp() const { return resolutionPopup_; }
    [[nodiscard]] QCheckBox *dynamicTargetCheckbox() const { return dynamicBox_; }
    [[nodiscard]] QCheckBox *connectCenterCheckbox() const { return centerBox_; }
    [[nodiscard]] QComboBox *orthogonalJoinPopUp() const { return joinPopup_; }
    [[nodiscard]] QSlider *joinRadiusSlider() const { return radiusSlider_; }
    [[nodiscard]] QLineEdit *joinRadiusTextField() const { return radiusField_; }

    // The actions behind the controls, with the value the control holds.
    void connectorRangeAction(double value);
    void connectorResolutionPopupAction(const QString &title);
    void dynamicTargetAction(bool on);
    void connectCenterAction(bool on);
    void orthogonalJoinPopupAction(const QString &title);
    void joinRadiusAction(double value);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // Copies the target, changes the copy and applies it, naming the step; the guarded actions
    // do nothing while the palette is hidden.
    void edit(const std::function<void(CLVConnectorSpec &)> &change, const char *undoName, bool guarded, bool flush);

    QSlider *rangeSlider_ = nullptr;
    QLineEdit *rangeField_ = nullptr;
    QComboBox *resolutionPopup_ = nullptr;
    QCheckBox *dynamicBox_ = nullptr;
    QCheckBox *centerBox_ = nullptr;
    QComboBox *joinPopup_ = nullptr;
    QSlider *radiusSlider_ = nullptr;
    QLineEdit *radiusField_ = nullptr;
};

} // namespace velloran
