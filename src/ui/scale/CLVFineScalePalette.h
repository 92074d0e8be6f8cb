// The "Fine Scale" palette: edits the fine scale of one chosen palette (the focus) - its units,
// its length, percent and angle decimals, degrees or radians, and its lock - and copies it to all
// palettes, to the unlocked ones or to the visible unlocked ones. It keeps nothing of its own:
// every change lives in the palettes' fine scales and reaches disk when the palette states are
// recorded.
#pragma once

#include "ui/panels/CLVFineScaleView.h"
#include "ui/panels/CLVPanel.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVFineScalePalette final : public CLVPanel {
public:
    explicit CLVFineScalePalette(CLVPanelServices services = {});
    ~CLVFineScalePalette() override;

    [[nodiscard]] static CLVFineScalePalette &sharedPanelController() { return sharedPanel<CLVFineScalePalette>(); }

    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    void restoreFactoryDefaults() override {}
    void syncPanel() override;

    // The palette whose fine scale is edited: this one until another is chosen, and again when
    // the chosen one goes away.
    [[nodiscard]] CLVPanel *focusPanel() const;

    // Each palette gets its own copy; visible ones redraw their fine-scale views; then the palette
    // states are recorded.
    static void applyFineScale(const CLVFineScale &fineScale, const std::vector<CLVPanel *> &palettes);

    // The controls, for the tests that drive them.
    [[nodiscard]] QComboBox *targetPopup() const { return targetPopup_; }
    [[nodiscard]] QComboBox *unitsPopup() const { return unitsPopup_; }
    [[nodiscard]] QComboBox *angleFormatPopup() const { return angleFormatPopup_; }
    [[nodiscard]] QCheckBox *lockBox() const { return lockBox_; }
    [[nodiscard]] QLineEdit *lengthPrecisionField() const { return lengthPrecisionField_; }
    [[nodiscard]] QLineEdit *anglePrecisionField() const { return anglePrecisionField_; }
    [[nodiscard]] QLineEdit *percentPrecisionField() const { return percentPrecisionField_; }
    [[nodiscard]] QPushButton *allButton() const { return allButton_; }
    [[nodiscard]] QPushButton *unlockedButton() const { return unlockedButton_; }
    [[nodiscard]] QPushButton *visibleButton() const { return visibleButton_; }
    [[nodiscard]] QPushButton *visibleUnlockedButton() const { return visibleUnlockedButton_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void buildTargetPopup();
    void targetPopupAction(int index);
    void lockFineScaleCheckboxAction();
    void unitsFineScalePopupAction(int index);
    void angleFormatPopupAction(int index);
    // The three precision fields share the bound and the steps after the change.
    void precisionFieldAction(QLineEdit *field, void (*store)(CLVFineScale &, std::int64_t));
    void editedFocus(CLVPanel *focus);
    void applyButtonAction(bool lockedToo, bool visibleOnly);

    QPointer<CLVPanel> focus_;
    ObserverToken fineScaleObserver_ = ObserverToken::None;
    QComboBox *targetPopup_ = nullptr;
    QComboBox *unitsPopup_ = nullptr;
    QComboBox *angleFormatPopup_ = nullptr;
    QCheckBox *lockBox_ = nullptr;
    QLineEdit *lengthPrecisionField_ = nullptr;
    QLineEdit *anglePrecisionField_ = nullptr;
    QLineEdit *percentPrecisionField_ = nullptr;
    QPushButton *allButton_ = nullptr;
    QPushButton *unlockedButton_ = nullptr;
    QPushButton *visibleButton_ = nullptr;
    QPushButton *visibleUnlockedButton_ = nullptr;
};

} // namespace velloran
