// The "Tablet" palette: edits the tablet settings of the drawing in the main window (how pen
// pressure sets line widths while drawing, and the freehand pencil's and brush's fitting), or,
// with no drawing open, the shared default that new drawings copy. Every change makes a copy of
// the shown tablet, changes one setting within its limits and puts the copy in the tablet's
// place: on a drawing as one undoable step, on the shared default without undo. Lengths show in
// millimetres where the locale measures in metric, else in points; the pressure factor is a plain
// number.
#pragma once

#include "model/document/CLVTablet.h"
#include "ui/panels/CLVPanel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace velloran {

class CLVDocument;
class CLVDoubleSlider;

inline constexpr char kTabletPanelHelpPage[] = "tabletPanel.htm";

class CLVTabletPanel final : public CLVPanel {
public:
    // The limits the controls keep, in points (the factor unitless).
    static constexpr double kLeastPenMin = 0.001;
    static constexpr double kMostPenMax = 100;
    static constexpr double kPenMinMaxGap = 0.1;
    static constexpr double kLeastPressureFactor = 0.1;
    static constexpr double kMostPressureFactor = 1;
    // A fit below this takes kFallbackFit.
    static constexpr double kLeastFit = 0.05;
    static constexpr double kFallbackFit = 1.0;

    explicit CLVTabletPanel(CLVPanelServices services = {});
    ~CLVTabletPanel() override;

    [[nodiscard]] static CLVTabletPanel &sharedPanelController() { return sharedPanel<CLVTabletPanel>(); }

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kTabletDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void syncPanel() override;
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;

    // What the controls edit: the inspected drawing's tablet, else the shared default.
    [[nodiscard]] CLVTablet &panelTarget();
    // Puts the tablet in the target's place: on the inspected drawing undoably (the undo puts the
    // previous one back the same way), else its settings into the shared default. A sync follows.
    void applyTablet(const CLVTablet &tablet);

    // --- the control actions, as the controls send them (lengths in the palette's units) ---
    void penActionPopUpAction(const QString &title);
    void penMinAction(double shown);
    void penMaxAction(double shown);
    void penPressureAction(double factor);
    void pencilFitAction(double shown);
    void brushFitAction(double shown);
    void pencilDynamicAction(bool on);
    void brushDynamicAction(bool on);
    void helpTabletPanelAction();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *penActionPopup() const { return penActionPopup_; }
    [[nodiscard]] CLVDoubleSlider *penMinSlider() const { return penMinSlider_; }
    [[nodiscard]] CLVDoubleSlider *penMaxSlider() const { return penMaxSlider_; }
    [[nodiscard]] CLVDoubleSlider *penPressureSlider() const { return penPressureSlider_; }
    [[nodiscard]] CLVDoubleSlider *pencilFitSlider() const { return pencilFitSlider_; }
    [[nodiscard]] CLVDoubleSlider *brushFitSlider() const { return brushFitSlider_; }
    [[nodiscard]] QLineEdit *penMinTextField() const { return penMinTextField_; }
    [[nodiscard]] QLineEdit *penMaxTextField() const { return penMaxTextField_; }
    [[nodiscard]] QLineEdit *penPressureTextField() const { return penPressureTextField_; }
    [[nodiscard]] QLineEdit *pencilFitTextField() const { return pencilFitTextField_; }
    [[nodiscard]] QLineEdit *brushFitTextField() const { return brushFitTextField_; }
    [[nodiscard]] QCheckBox *pencilDynamicCheckbox() const { return pencilDynamicCheckbox_; }
    [[nodiscard]] QCheckBox *brushDynamicCheckbox() const { return brushDynamicCheckbox_; }
    [[nodiscard]] QTabWidget *panelTabView() const { return panelTabView_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // A copy of the target changed and applied, the step named; nothing before the window is
    // made, while the palette syncs, or when the change leaves the tablet as it is.
    template <class Change>
    void edit(Change &&change, const char *undoName);
    void applyToDocument(CLVDocument &document, const CLVTablet &tablet);
    [[nodiscard]] bool firstTabShown() const;

    QComboBox *penActionPopup_ = nullptr;
    CLVDoubleSlider *brushFitSlider_ = nullptr;
    CLVDoubleSlider *pencilFitSlider_ = nullptr;
    QLineEdit *penMinTextField_ = nullptr;
    QLineEdit *penMaxTextField_ = nullptr;
    QLineEdit *penPressureTextField_ = nullptr;
    CLVDoubleSlider *penMinSlider_ = nullptr;
    CLVDoubleSlider *penMaxSlider_ = nullptr;
    CLVDoubleSlider *penPressureSlider_ = nullptr;
    QLineEdit *brushFitTextField_ = nullptr;
    QLineEdit *pencilFitTextField_ = nullptr;
    QCheckBox *pencilDynamicCheckbox_ = nullptr;
    QCheckBox *brushDynamicCheckbox_ = nullptr;
    QTabWidget *panelTabView_ = nullptr;
};

} // namespace velloran
