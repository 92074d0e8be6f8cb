// The "Dashes" palette: edits the dash pattern of the selected graphics that accept dashes, or,
// with nothing selected, the pattern new graphics receive. It shows dashing on or off, the number
// of dash pairs, the inspected pair with its dash and space lengths, where the pattern starts, the
// optional space colour, the named patterns with Save and Remove, and the dash editor view.
//
// The palette is the host of the shared dash editing operations (DashEditing.h), of the dash
// editor view and of the save-name sheet: each control's action is one of those operations, and
// every pattern they make comes back through applyDashPattern as one undoable step.
#pragma once

#include "attributes/CLVDashPattern.h"
#include "ui/palettes/dashes/CLVDashView.h"
#include "ui/palettes/dashes/DashEditing.h"
#include "ui/palettes/dashes/DashNamePopup.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/panels/AttributeDefaultsPanel.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QPointer>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;

inline constexpr char kDashesPanelHelpPage[] = "dashesPanel.htm";
// The length and space sliders end at 100 points, in the palette's units.
inline constexpr double kDashesSliderMaxPoints = 100;

class CLVDashesPanel : public AttributeDefaultsPanel<CLVDashPattern>, public DashEditingHost, public DashViewHost, public DashNamePanelHost {
public:
    explicit CLVDashesPanel(CLVPanelServices services = {});
    ~CLVDashesPanel() override;

    [[nodiscard]] static CLVDashesPanel &sharedPanelController();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsDashes(); }
    // The target's binary property list, only while its dashing is on.
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kDashesDragType); }
    [[nodiscard]] QByteArray propertyDragData() const override;
    void syncPanel() override;
    [[nodiscard]] double sliderMax() const { return scaleToTargetUnits(kDashesSliderMaxPoints); }

    // --- hosts ---
    [[nodiscard]] bool holdoffSync() const override { return CLVPanel::holdoffSync(); }
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPanelTarget() const override { return panelTarget_; }
    // Swapped into every processed graphic (undoably), else the default for new graphics; then
    // the palette syncs at once. The caller names the step.
    void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) override;
    void pasteDashesDict(const PlistDictionary &dictionary) override;
    [[nodiscard]] UndoManager *undoManager() const override;
    [[nodiscard]] double scaleFromTargetUnits(double value) const override { return CLVPanel::scaleFromTargetUnits(value); }
    [[nodiscard]] InspectedDashIndexes &inspectedDashes() const override { return *inspectedDashes_; }
    [[nodiscard]] QString formattedTargetLength(double points) const override;
    [[nodiscard]] QStringList currentDashNames() const override { return namedDashNames(); }
    void addCurrentDashWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNameAttachWindow() const override;

    // --- dash commands ---
    void turnOffDashAction();
    void turnOnDashAction();
    void dashesToSpaces();
    void spaceColorAction();
    void useSpaceColorAction();

    // --- named patterns ---
    void buildNamedDashes();
    void dashNamePopupAction(int item);
    void setNamedPattern(const QString &name);
    void callSaveNamedPattern();
    void callRemoveNamedPattern();

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QCheckBox *dashCheckbox() const { return dashCheckbox_; }
    [[nodiscard]] QComboBox *dashNamePopup() const { return dashNamePopup_; }
    [[nodiscard]] const DashNamePopup *dashNames() const { return namedPopup_.get(); }
    [[nodiscard]] QLineEdit *dashesText() const { return dashesText_; }
    [[nodiscard]] QSpinBox *dashesStepper() const { return dashesStepper_; }
    [[nodiscard]] QLineEdit *sequenceText() const { return sequenceText_; }
    [[nodiscard]] QSpinBox *sequenceStepper() const { return sequenceStepper_; }
    [[nodiscard]] CLVDoubleSlider *dashLengthSlider() const { return dashLengthSlider_; }
    [[nodiscard]] CLVDoubleSlider *dashSpaceSlider() const { return dashSpaceSlider_; }
    [[nodiscard]] CLVDoubleSlider *dashStartSlider() const { return dashStartSlider_; }
    [[nodiscard]] QLineEdit *dashLengthText() const { return dashLengthText_; }
    [[nodiscard]] QLineEdit *dashSpaceText() const { return dashSpaceText_; }
    [[nodiscard]] QLineEdit *dashStartText() const { return dashStartText_; }
    [[nodiscard]] QCheckBox *useSpaceColorCheckbox() const { return useSpaceColorCheckbox_; }
    [[nodiscard]] CLVColorWell *spaceColorWell() const { return spaceColorWell_; }
    [[nodiscard]] CLVDashView *dashView() const { return dashView_; }
    [[nodiscard]] CLVDashSaveNamed *saveNamedDashPanel() const { return saveNamedDashPanel_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls in the window; the full form's grid and editor view here.
    virtual void layOutControls(QWidget *window);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVDashes"); }

private:
    void makeControls(QWidget *window);
    void connectControls();
    void setupSlidersAndText();
    void syncLengths(const CLVDashPattern &target);
    void nameDashesAction(const char *name);
    void rebuildNamedDashes();

    std::shared_ptr<const CLVDashPattern> panelTarget_;
    bool namedDashesBuilt_ = false;
    std::unique_ptr<DashNamePopup> namedPopup_;
    QCheckBox *dashCheckbox_ = nullptr;
    QComboBox *dashNamePopup_ = nullptr;
    QLineEdit *dashesText_ = nullptr;
    QSpinBox *dashesStepper_ = nullptr;
    QLineEdit *sequenceText_ = nullptr;
    QSpinBox *sequenceStepper_ = nullptr;
    CLVDoubleSlider *dashLengthSlider_ = nullptr;
    CLVDoubleSlider *dashSpaceSlider_ = nullptr;
    CLVDoubleSlider *dashStartSlider_ = nullptr;
    QLineEdit *dashLengthText_ = nullptr;
    QLineEdit *dashSpaceText_ = nullptr;
    QLineEdit *dashStartText_ = nullptr;
    QCheckBox *useSpaceColorCheckbox_ = nullptr;
    CLVColorWell *spaceColorWell_ = nullptr;
    CLVDashView *dashView_ = nullptr;
    QPointer<CLVDashSaveNamed> saveNamedDashPanel_;

    // --- priming and named patterns from the attribute bar ---
public:
    // The pattern shown and built on until the next sync.
    void setPanelTarget(std::shared_ptr<const CLVDashPattern> target) { panelTarget_ = std::move(target); }
    // Applies the named pattern at the index of the named list (step "Set Named Dash"); false,
    // with nothing changed, for an index outside the list.
    bool setNamedPatternAtIndex(Index index);
    // The pairs inspected in the patterns shown: the program's, which the other dash-editing
    // palette shares, or the palette's own.
    std::shared_ptr<InspectedDashIndexes> inspectedDashes_ =
        panelServices().inspectedDashes ? panelServices().inspectedDashes : std::make_shared<InspectedDashIndexes>();
};

} // namespace velloran
