// The "Hatch" palette: shows the hatch of the lead selected graphic that takes hatches, or the
// default hatch for new graphics when none is selected, and edits it in four tabs: the hatch
// (on, double, seed, anchor, winding rule of the style, scale, angle), the inspected family's
// vectors and angle, its dash pattern in the dash editor, and its line (colour, width, cap).
//
// Two roads change hatches. Hatch-level edits change one value in each processed graphic's own
// hatch (members of groups included), so graphics keep their other values; with nothing selected
// they change the default hatch undoably. Whole-hatch and family edits give every processed
// graphic the one hatch built from the shown one; with nothing selected they replace the default
// hatch without an undo step. A hatch is never changed in place.
//
// Which family is inspected the palette remembers per hatch object (InspectedHatchPaths.h). It
// also keeps the named hatches behind its name pop-up, and offers the hatch's dash patterns and
// the shared named dash patterns in its two dash pop-ups.
#pragma once

#include "attributes/CLVHatch.h"
#include "ui/palettes/PanelTabSelection.h"
#include "ui/palettes/dashes/CLVDashView.h"
#include "ui/palettes/dashes/DashEditing.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/hatch/HatchPathDashes.h"
#include "ui/palettes/hatch/InspectedHatchPaths.h"
#include "ui/palettes/hatch/NamedHatches.h"
#include "ui/palettes/named/CLVSaveNamedAttribute.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;

inline constexpr char kHatchPanelDragType[] = "com.calvorn.dragndrop.hatch";
inline constexpr char kHatchPanelHelpPage[] = "hatchlPanel.htm";

// The scope of the line tab's colour, width and cap edits.
enum class HatchApplyScope : std::int32_t { Line = 28474, Hatch = 28475 };
// "Line" or "Hatch", localised when asked; a null string for other codes.
[[nodiscard]] QString applyHatchScopeName(std::int32_t code, bool localize);
// The code whose name equals the text; Line for any other text.
[[nodiscard]] HatchApplyScope applyHatchScopeFromString(const QString &name, bool localize);
// The localised names of Line and Hatch, in that order.
[[nodiscard]] const QStringList &applyHatchScopeNameStrings();

// What the save-named sheet is saving.
enum class HatchSaveCall : std::int32_t { NamedHatch = 1289, NamedDash = 1290, Nothing = 1291 };

class CLVHatchPanel : public AttributeDefaultsPanel<CLVHatch>, public SaveNamedAttributeHost, public DashEditingHost, public DashViewHost {
public:
    enum Tab { HatchTab = 0, PathsTab = 1, DashTab = 2, LineTab = 3 };
    // One slider and its text field.
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };
    // A hatch-level value: read from a hatch, written into a working copy.
    struct HatchParameter {
        std::function<PlistValue(const CLVHatch &)> get;
        std::function<void(CLVMutableHatch &, const PlistValue &)> set;
    };

    explicit CLVHatchPanel(CLVPanelServices services = {});
    ~CLVHatchPanel() override;

    [[nodiscard]] static CLVHatchPanel &sharedPanelController();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsHatch(); }
    [[nodiscard]] bool panelLeadHasAttribute(const CLVGraphic &graphic) const override { return graphic.hatchIsOn(); }
    void syncPanel() override;
    [[nodiscard]] const std::shared_ptr<const CLVHatch> &panelTarget() const { return panelTarget_; }
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kHatchPanelDragType); }
    // Only for a hatch of exactly the immutable hatch class whose hatching is on.
    [[nodiscard]] QByteArray propertyDragData() const override;
    // A faded sample rectangle carrying the shown hatch.
    [[nodiscard]] QImage propertyDraggingImage() const override;
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;
    // A value above 3 stores 0 and leaves the tabs alone.
    void setPanelTabSelection(std::uint64_t tab);
    [[nodiscard]] std::uint64_t panelTabSelection() const;

    // --- applying ---
    // Swapped into every processed graphic (undoably) and shown, else the default hatch; then
    // the palette syncs at once.
    void applyHatch(const std::shared_ptr<const CLVHatch> &hatch);
    // One value changed in each processed graphic's own hatch (group members included), or in
    // the default hatch, undoably. A none value does nothing.
    void applyGraphicHatchParameter(const PlistValue &value, const HatchParameter &parameter);

    // --- the controls' actions ---
    void onHatchCheckboxAction();
    void doubleHatchCheckboxAction();
    void seedHatchPopupAction();
    void refHatchPopupAction();
    void windingHatchPopupAction();
    void scaleHatchAction(double value);
    void angleHatchAction(double value);
    void snapAngleHatchAction(int value);
    void inspectingPathHatch(Index index);
    void applyHatchScopePopupAction();
    void lineHatchColorWellAction();
    void xSeedPathAction(double value);
    void ySeedPathAction(double value);
    void xOffsetPathAction(double value);
    void yOffsetPathAction(double value);
    void anglePathHatchAction(double value);
    void lineWidthHatchAction(double value);
    void lineCapHatchPopupAction();
    void addPathHatchAction();
    void duplicatePathHatchAction();
    void removePathHatchAction();
    void noneHatchAction();
    void normalizeHatchAction();
    void callHelpButtonAction();
    [[nodiscard]] HatchApplyScope hatchApplyScope() const { return scope_; }

    // --- named hatches ---
    [[nodiscard]] NamedHatchList &namedHatches() { return namedHatches_; }
    void buildNamedHatches();
    void constructNamedHatchesMenu();
    void syncNamedHatchesMenu(const CLVHatch &hatch);
    void nameHatchPopupAction(int item);
    void noneNamedHatchAction();
    void namedHatchAction(Index tag);
    void saveNamedHatchAction();
    void removeNamedHatchAction();
    [[nodiscard]] Index namedHatchMatchIndex() const { return namedHatchMatchIndex_; }
    [[nodiscard]] int saveNameHatchMenuIndex() const { return saveNameHatchMenuIndex_; }
    [[nodiscard]] int removeNameHatchMenuIndex() const { return removeNameHatchMenuIndex_; }
    [[nodiscard]] int noneNameHatchMenuIndex() const { return noneNameHatchMenuIndex_; }
    [[nodiscard]] QStringList currentArrowNames() const override;
    void addCurrentArrowShapeWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override;
    [[nodiscard]] HatchSaveCall saveCallHatch() const { return saveCall_; }

    // --- family dashes: the hosts of the dash editing and the dash editor ---
    [[nodiscard]] bool holdoffSync() const override { return CLVPanel::holdoffSync(); }
    // The inspected family's pattern; none when the hatch is off or has no family.
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPanelTarget() const override;
    // A family edit giving the inspected family the pattern; the caller names the step.
    void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) override;
    void pasteDashesDict(const PlistDictionary &dictionary) override;
    [[nodiscard]] UndoManager *undoManager() const override;
    [[nodiscard]] double scaleFromTargetUnits(double value) const override { return CLVPanel::scaleFromTargetUnits(value); }
    [[nodiscard]] InspectedDashIndexes &inspectedDashes() const override { return *inspectedDashes_; }
    [[nodiscard]] QString formattedTargetLength(double points) const override;
    [[nodiscard]] bool isHatchPalette() const override { return true; }
    [[nodiscard]] QString stringDashes(const CLVDashPattern &pattern) const;
    void dashPopupAction(int item);
    void pathsDashPopupAction(int item);
    void noneDashHatchAction();
    void inHatchDashHatchAction(Index tag);
    void namedDashHatchAction(Index tag);
    // For the named-pattern items tagged 1000 + an index: the pattern as it is, no phase kept.
    void dashNamedHatchAction(Index tag);
    void saveDashHatchAction();
    void removeDashHatchAction();
    [[nodiscard]] const DashPatternList &dashPatternsInHatch() const { return dashPatternsInHatch_; }
    [[nodiscard]] Index matchingInspectingDashNameIndex() const { return matchingInspectingDashNameIndex_; }

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QTabWidget *panelTabView() const { return tabs_; }
    [[nodiscard]] QCheckBox *onHatchCheckbox() const { return onCheckbox_; }
    [[nodiscard]] QCheckBox *doubleHatchCheckbox() const { return doubleCheckbox_; }
    [[nodiscard]] QComboBox *seedHatchPopUp() const { return seedPopup_; }
    [[nodiscard]] QComboBox *refHatchPopUp() const { return refPopup_; }
    [[nodiscard]] QComboBox *windingHatchPopUp() const { return windingPopup_; }
    [[nodiscard]] QComboBox *nameHatchPopUp() const { return namePopup_; }
    [[nodiscard]] QComboBox *pathHatchPopUp() const { return pathPopup_; }
    [[nodiscard]] QSpinBox *pathHatchStepper() const { return pathStepper_; }
    [[nodiscard]] QSpinBox *snapAngleHatchStepper() const { return snapHatchStepper_; }
    [[nodiscard]] QSpinBox *snapAnglePathStepper() const { return snapPathStepper_; }
    [[nodiscard]] QComboBox *applyHatchScopePopup() const { return scopePopup_; }
    [[nodiscard]] QComboBox *lineCapPopUp() const { return capPopup_; }
    [[nodiscard]] QComboBox *dashNameDashPopup() const { return dashNamePopup_; }
    [[nodiscard]] QComboBox *pathsNameDashPopUp() const { return pathsDashPopup_; }
    [[nodiscard]] CLVColorWell *lineHatchColorWell() const { return colorWell_; }
    [[nodiscard]] QPushButton *removePathHatchButton() const { return removeButton_; }
    [[nodiscard]] const ValuePair &scale() const { return scale_; }
    [[nodiscard]] const ValuePair &angleHatch() const { return angleHatch_; }
    [[nodiscard]] const ValuePair &xSeedPath() const { return xSeed_; }
    [[nodiscard]] const ValuePair &ySeedPath() const { return ySeed_; }
    [[nodiscard]] const ValuePair &xOffsetPath() const { return xOffset_; }
    [[nodiscard]] const ValuePair &yOffsetPath() const { return yOffset_; }
    [[nodiscard]] const ValuePair &anglePath() const { return anglePath_; }
    [[nodiscard]] const ValuePair &lineWidth() const { return lineWidth_; }
    [[nodiscard]] QCheckBox *dashCheckbox() const { return dashCheckbox_; }
    [[nodiscard]] QLineEdit *dashesText() const { return dashesText_; }
    [[nodiscard]] QLineEdit *sequenceText() const { return sequenceText_; }
    [[nodiscard]] const ValuePair &dashLength() const { return dashLength_; }
    [[nodiscard]] const ValuePair &dashSpace() const { return dashSpace_; }
    [[nodiscard]] const ValuePair &dashStart() const { return dashStart_; }
    [[nodiscard]] CLVDashView *dashView() const { return dashView_; }
    [[nodiscard]] CLVSaveNamedAttribute *saveNamedAttributePanel() const { return saveSheet_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // Window.
    void makeControls(QWidget *window);
    void layOutControls(QWidget *window);
    void connectControls();
    void connectPair(const ValuePair &pair, std::function<void(double)> action);
    // Synchronisation.
    void syncHatchTab(const CLVHatch &hatch, const CLVGraphic *lead, const std::optional<WindingRule> &winding);
    void syncPathsTab(const CLVHatch &hatch, const CLVHatchPath *path, Index inspected);
    void syncDashTab(const CLVHatch &hatch, const CLVHatchPath *path, Index inspected);
    void syncLineTab(const CLVHatch &hatch, const CLVHatchPath *path);
    void syncDashes(const CLVDashPattern *pattern);
    void buildPathHatchPopup(const HatchPaths &paths);
    void buildDashNameDashPopup(const HatchPaths &paths, Index inspected);
    void buildPathsNameDashPopup(const HatchPaths &paths, Index inspected);
    void addNamedDashesToPopup(QComboBox *popup);
    // The action of a dash pop-up's item, by the role the item carries.
    void dashItemAction(QComboBox *popup, int item);
    // Edits.
    void nameHatchAction(const char *name);
    // A family edit on the inspected family of the shown hatch; false when the index is out of
    // range (nothing changes).
    bool changeInspectedPath(const std::function<void(CLVMutableHatchPath &)> &change);
    // A new hatch from a copy of the shown one with changed families, recording the inspected
    // index for it first.
    void applyHatchWithPaths(HatchPaths paths, Index inspected);
    void setDefaultHatchParameter(const PlistValue &value, const HatchParameter &parameter);
    void applyToHatchGraphics(const std::function<void(const std::shared_ptr<CLVGraphic> &)> &apply);
    void applyDashFromList(const DashPatternList &list, Index tag);
    void rebuildDashesPalette();
    [[nodiscard]] std::shared_ptr<const CLVHatch> shownHatch() const;

    std::shared_ptr<const CLVHatch> panelTarget_;
    HatchApplyScope scope_ = HatchApplyScope::Line;
    PanelTabSelection tabSelection_{LineTab};
    NamedHatchList namedHatches_;
    DashPatternList dashPatternsInHatch_;
    Index matchingInspectingDashNameIndex_ = kNotFound;
    int noneNameHatchMenuIndex_ = -1;
    int saveNameHatchMenuIndex_ = -1;
    int removeNameHatchMenuIndex_ = -1;
    Index namedHatchMatchIndex_ = -1;
    HatchSaveCall saveCall_ = HatchSaveCall::Nothing;
    QPointer<CLVSaveNamedAttribute> saveSheet_;

    QTabWidget *tabs_ = nullptr;
    QCheckBox *onCheckbox_ = nullptr;
    QCheckBox *doubleCheckbox_ = nullptr;
    QComboBox *seedPopup_ = nullptr;
    QComboBox *refPopup_ = nullptr;
    QComboBox *windingPopup_ = nullptr;
    QComboBox *namePopup_ = nullptr;
    QComboBox *pathPopup_ = nullptr;
    QSpinBox *pathStepper_ = nullptr;
    QSpinBox *snapHatchStepper_ = nullptr;
    QSpinBox *snapPathStepper_ = nullptr;
    QComboBox *scopePopup_ = nullptr;
    QComboBox *capPopup_ = nullptr;
    QComboBox *dashNamePopup_ = nullptr;
    QComboBox *pathsDashPopup_ = nullptr;
    CLVColorWell *colorWell_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *duplicateButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QPushButton *normalizeButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
    ValuePair scale_;
    ValuePair angleHatch_;
    ValuePair xSeed_;
    ValuePair ySeed_;
    ValuePair xOffset_;
    ValuePair yOffset_;
    ValuePair anglePath_;
    ValuePair lineWidth_;
    QCheckBox *dashCheckbox_ = nullptr;
    QLineEdit *dashesText_ = nullptr;
    QSpinBox *dashesStepper_ = nullptr;
    QLineEdit *sequenceText_ = nullptr;
    QSpinBox *sequenceStepper_ = nullptr;
    ValuePair dashLength_;
    ValuePair dashSpace_;
    ValuePair dashStart_;
    CLVDashView *dashView_ = nullptr;
    // The family inspected in each hatch shown lately.
    InspectedHatchPaths inspectedPaths_;
    // The pairs inspected in the patterns shown: the program's, which the other dash-editing
    // palette shares, or the palette's own.
    std::shared_ptr<InspectedDashIndexes> inspectedDashes_ =
        panelServices().inspectedDashes ? panelServices().inspectedDashes : std::make_shared<InspectedDashIndexes>();
};

} // namespace velloran
