// The "Grids" palette: edits the grid pair of the drawing in the main window (the grids' colours,
// spacings, intervals, print widths and switches, and what snaps), or the process-wide default
// pair that new drawings start from when no drawing is open. It edits a drawing setting, not the
// selection: every change copies the pair, changes the copy and applies it as one undoable step
// (none without a drawing), then posts "GridDidChange" so that the palette itself, the drawing
// window and the attribute bar resynchronise.
#pragma once

#include "model/grids/CLVGridPair.h"
#include "ui/panels/CLVPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace velloran {

class CLVColorWell;
class CLVDocument;
class CLVScale;
class SoundPlayer;
enum class SnapSwitch;

class CLVGridPanel final : public CLVPanel {
public:
    explicit CLVGridPanel(CLVPanelServices services = {});
    ~CLVGridPanel() override;

    [[nodiscard]] static CLVGridPanel &sharedPanelController() { return sharedPanel<CLVGridPanel>(); }
    // Whether the shared palette's window is made and shown.
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kGridPairDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void syncPanel() override;

    // What the controls edit: the inspected drawing's pair, else the shared default.
    [[nodiscard]] const CLVGridPair &panelTarget();
    // Makes the pair the target's: undoably on the inspected drawing (its ruler relinks the grid
    // and its canvas redraws), else into the shared default; "GridDidChange" in both cases.
    void applyGridPair(const CLVGridPair &pair);

    // The selected tab, 0 or 1; an index above 1 selects 0.
    [[nodiscard]] int panelTabSelection() const { return tabIndex_; }
    void setPanelTabSelection(int index);

    // What previews the snap sound when the pair has no player of its own (the default pair of
    // no drawing); the system's unless set. Not owned.
    void setPreviewSoundPlayer(SoundPlayer *player) { previewPlayer_ = player; }

    void deactivateAllColorWells();
    // The active colour well while the window shows, else none.
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] CLVColorWell *majorGridColorWell() const { return majorWell_; }
    [[nodiscard]] CLVColorWell *minorGridColorWell() const { return minorWell_; }
    [[nodiscard]] QLineEdit *majorXGridSpacingTextField() const { return majorXField_; }
    [[nodiscard]] QLineEdit *majorYGridSpacingTextField() const { return majorYField_; }
    [[nodiscard]] QSlider *minorXIntervalsSlider() const { return minorXSlider_; }
    [[nodiscard]] QLineEdit *minorXIntervalsTextField() const { return minorXField_; }
    [[nodiscard]] QSlider *minorYIntervalsSlider() const { return minorYSlider_; }
    [[nodiscard]] QLineEdit *minorYIntervalsTextField() const { return minorYField_; }
    [[nodiscard]] QLineEdit *majorPrintLineWidthTextField() const { return majorPrintField_; }
    [[nodiscard]] QLineEdit *minorPrintLineWidthTextField() const { return minorPrintField_; }
    [[nodiscard]] QCheckBox *showsMajorGridCheckBox() const { return showsMajor_; }
    [[nodiscard]] QCheckBox *printsMajorGridCheckBox() const { return printsMajor_; }
    [[nodiscard]] QCheckBox *snapsToMajorGridCheckbox() const { return snapsMajor_; }
    [[nodiscard]] QCheckBox *showsMinorGridCheckBox() const { return showsMinor_; }
    [[nodiscard]] QCheckBox *printsMinorGridCheckBox() const { return printsMinor_; }
    [[nodiscard]] QCheckBox *snapsToMinorGridCheckbox() const { return snapsMinor_; }
    [[nodiscard]] QCheckBox *linkGridToRulersCheckbox() const { return linkBox_; }
    [[nodiscard]] QCheckBox *gridAboveGraphicsCheckbox() const { return aboveBox_; }
    [[nodiscard]] QSlider *snapRadiusGridSlider() const { return radiusSlider_; }
    [[nodiscard]] QLineEdit *snapRadiusGridTextField() const { return radiusField_; }
    [[nodiscard]] QCheckBox *dynamicSnapGridCheckbox() const { return dynamicBox_; }
    [[nodiscard]] QCheckBox *softSnapGridCheckbox() const { return softBox_; }
    [[nodiscard]] QCheckBox *verticesSnapGridCheckbox() const { return verticesBox_; }
    [[nodiscard]] QCheckBox *guidelinesSnapGridCheckbox() const { return guidelinesBox_; }
    [[nodiscard]] QCheckBox *guidesLayerCheckbox() const { return guidesLayerBox_; }
    [[nodiscard]] QComboBox *snapSoundMenu() const { return soundMenu_; }
    [[nodiscard]] QTabWidget *panelTabView() const { return tabs_; }

    // The actions behind the controls, as the controls send them.
    void majorXGridSpacingAction() { majorSpacingAction(true); }
    void majorYGridSpacingAction() { majorSpacingAction(false); }
    void minorXIntervalsAction(double value) { minorIntervalsAction(true, value); }
    void minorYIntervalsAction(double value) { minorIntervalsAction(false, value); }
    void snapRadiusGridAction(double value);
    void snapSoundAction(const QString &title);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // The parts of makeWindow: the controls of each tab and what they do.
    void makeGridsTab(QWidget *grids);
    void makeSnappingTab(QWidget *snapping);
    void connectGridControls();
    void connectSnappingControls();
    // Copies the target, changes the copy, applies it and names the step (two names: the first
    // when checked). Nothing while the window is hidden, nor while the palette syncs when held.
    void edit(const std::function<void(CLVGridPair &)> &change, const char *undoName, bool held = true);
    void checkboxEdit(QCheckBox *box, const std::function<void(CLVGridPair &, bool)> &change, const char *onName,
                      const char *offName, bool held = false);
    void majorSpacingAction(bool horizontal);
    void minorIntervalsAction(bool horizontal, double value);
    void printLineWidthAction(bool major);
    // After the vertex and guideline switches: the canvas looks for what is on screen again.
    void snapSwitchesChanged(bool guidelines);
    // The switch remembered by the program for new drawings, through the inspected window.
    void rememberSnapSwitch(SnapSwitch which, bool flag);
    void applyToDocument(CLVDocument &document, const CLVGridPair &pair);
    // The scale the spacings are entered in: the active layer's, or a new one without a drawing.
    [[nodiscard]] CLVScale targetScale();
    void nameUndoStep(const char *name);

    int tabIndex_ = 0;
    SoundPlayer *previewPlayer_ = nullptr;
    CLVColorWell *majorWell_ = nullptr;
    CLVColorWell *minorWell_ = nullptr;
    QLineEdit *majorXField_ = nullptr;
    QLineEdit *majorYField_ = nullptr;
    QSlider *minorXSlider_ = nullptr;
    QLineEdit *minorXField_ = nullptr;
    QSlider *minorYSlider_ = nullptr;
    QLineEdit *minorYField_ = nullptr;
    QLineEdit *majorPrintField_ = nullptr;
    QLineEdit *minorPrintField_ = nullptr;
    QCheckBox *showsMajor_ = nullptr;
    QCheckBox *printsMajor_ = nullptr;
    QCheckBox *snapsMajor_ = nullptr;
    QCheckBox *showsMinor_ = nullptr;
    QCheckBox *printsMinor_ = nullptr;
    QCheckBox *snapsMinor_ = nullptr;
    QCheckBox *linkBox_ = nullptr;
    QCheckBox *aboveBox_ = nullptr;
    QSlider *radiusSlider_ = nullptr;
    QLineEdit *radiusField_ = nullptr;
    QCheckBox *dynamicBox_ = nullptr;
    QCheckBox *softBox_ = nullptr;
    QCheckBox *verticesBox_ = nullptr;
    QCheckBox *guidelinesBox_ = nullptr;
    QCheckBox *guidesLayerBox_ = nullptr;
    QComboBox *soundMenu_ = nullptr;
    QTabWidget *tabs_ = nullptr;
};

} // namespace velloran
