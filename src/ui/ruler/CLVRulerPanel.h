// The "Ruler Style" palette: edits the ruler style of the inspected drawing window (tick pattern,
// background, automatic light and dark mode, label colour, border and its weight, the thickness
// of both rulers), or the shared default ruler style when no drawing window is inspected. Its
// pop-up offers the user's named ruler styles, saves the current style under a new name and
// removes the recognised one. Changes to an inspected window are undoable; changes of the default
// are not.
#pragma once

#include "model/ruler/CLVRulerStyle.h"
#include "model/ruler/NamedRulerStyles.h"
#include "ui/panels/CLVPanel.h"

#include <QInputDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace velloran {

class CLVColorWell;
class CLVDocument;
class CLVDocumentRuler;
class WindowContext;

class CLVRulerPanel final : public CLVPanel {
public:
    explicit CLVRulerPanel(CLVPanelServices services = {});
    ~CLVRulerPanel() override;

    [[nodiscard]] static CLVRulerPanel &sharedPanelController() { return sharedPanel<CLVRulerPanel>(); }

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kRulerStyleDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void syncPanel() override;

    // The ruler of the inspected drawing window; none without one.
    [[nodiscard]] CLVDocumentRuler *inspectedRuler();
    // What the controls edit: the inspected ruler's style, else the shared default.
    [[nodiscard]] CLVRulerStyle panelTarget();

    // Makes the style the target's: with an inspected window undoably, the rulers redrawn (or,
    // for the rebuilding kind, turned off and on again so that a new thickness takes effect).
    void applyRulerStyle(const CLVRulerStyle &style);
    void applyAndRebuildRulerStyle(const CLVRulerStyle &style);

    // --- named styles ---
    [[nodiscard]] NamedRulerStyles &namedRulerStyles();
    [[nodiscard]] const QString &nameOfCurrentSelection() const { return nameOfCurrentSelection_; }
    void selectRulerStyleAction(const QString &name);
    // Asks for a name in a window-modal dialog; the dialog's answer goes to addCurrentDashWithName.
    void saveRulerStyleAction();
    void removeRulerStyleAction();
    void addCurrentDashWithName(const QString &name);
    [[nodiscard]] QStringList currentDashNames() { return namedRulerStyles().currentNames(); }

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *rulerSaveAndNamePopup() const { return namedPopup_; }
    [[nodiscard]] QComboBox *tickPatternPopup() const { return tickPopup_; }
    [[nodiscard]] QCheckBox *rulerBackgroundColorCheckbox() const { return backgroundBox_; }
    [[nodiscard]] QCheckBox *rulerBorderCheckbox() const { return borderBox_; }
    [[nodiscard]] QCheckBox *autoLightDarkCheckbox() const { return autoBox_; }
    [[nodiscard]] CLVColorWell *rulerTextColorWell() const { return textWell_; }
    [[nodiscard]] CLVColorWell *rulerFillColorWell() const { return fillWell_; }
    [[nodiscard]] CLVColorWell *rulerBorderColorWell() const { return borderWell_; }
    [[nodiscard]] QLineEdit *rulerWidthTextField() const { return widthField_; }
    [[nodiscard]] QLineEdit *rulerHeightTextField() const { return heightField_; }
    [[nodiscard]] QLineEdit *rulerWeightTextField() const { return weightField_; }
    [[nodiscard]] QSlider *rulerHeightSlider() const { return heightSlider_; }
    [[nodiscard]] QInputDialog *saveNamedDialog() const { return saveNamedDialog_; }
    void deactivateAllColorWells();

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    [[nodiscard]] WindowContext *inspectedWindow();
    // Edits a copy of the target and applies it, naming the undo step; nothing while the palette
    // is hidden or holds its syncs off.
    void editTarget(const std::function<void(CLVRulerStyle &)> &change, bool rebuild, const char *undoName,
                    bool softTextColor = false, bool flush = false);
    void applyStyle(const CLVRulerStyle &style, bool rebuild);
    // False when the drawing has no window with rulers.
    bool applyStyleToDocument(CLVDocument &document, const CLVRulerStyle &style, bool rebuild);
    void buildRulerSaveAndNamePopup();
    void syncNamedRulerStylesPopup();
    void namedPopupAction(int index);
    void thicknessAction(double points, bool vertical);

    NamedRulerStyles named_;
    bool namedBuilt_ = false;
    QString nameOfCurrentSelection_;
    QComboBox *namedPopup_ = nullptr;
    QComboBox *tickPopup_ = nullptr;
    QCheckBox *backgroundBox_ = nullptr;
    QCheckBox *borderBox_ = nullptr;
    QCheckBox *autoBox_ = nullptr;
    CLVColorWell *textWell_ = nullptr;
    CLVColorWell *fillWell_ = nullptr;
    CLVColorWell *borderWell_ = nullptr;
    QSlider *heightSlider_ = nullptr;
    QSlider *widthSlider_ = nullptr;
    QSlider *weightSlider_ = nullptr;
    QLineEdit *heightField_ = nullptr;
    QLineEdit *widthField_ = nullptr;
    QLineEdit *weightField_ = nullptr;
    QPointer<QInputDialog> saveNamedDialog_;
};

} // namespace velloran
