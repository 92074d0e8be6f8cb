// The "Dimension" palette: the dimension a measuring graphic carries along its path, on four
// pages. The number page (the first) says how the value is written (units naming, number form
// with the area forms, precision, leading zero); the text page is the annotation palette's own
// (the text, where it sits on the path), its show pop-up choosing what the dimension reports;
// the box page the box behind the text and the arrows of the dimension line; the lines page the
// witness lines' lengths of the graphic's groups and, for dimensions that are connectors, their
// connector settings.
//
// It shows the dimension of the lead selected graphic, or the default that new dimensions start
// from when none is selected; a change to graphics is one undoable step (with two or more
// selected, each keeps its other settings), a change to the default lasts until quit unless made
// the stored default ("Dimension.Calvorn") with the option buttons. Typing keeps the range on the
// measured characters wherever they move to. The settings shown drag off the palette's drag icon
// onto a graphic of a drawing.
#pragma once

#include "model/path/CLVDimensionAnnotation.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/PanelTabSelection.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QMenu;
class QTabWidget;
class QToolButton;

namespace velloran {

class CLVColorWell;
class CLVConnectorSpec;
class CLVMutableArrow;

inline constexpr char kDimensionDragType[] = "com.calvorn.dragndrop.dimension";
// The witness-line variables: which length the lines page shows.
enum WitnessLineVariable : std::int32_t {
    kWitnessStandoff = 3356,
    kWitnessExtension = 3357,
    kWitnessLength = 3358,
    kWitnessGap = 3359,
    kWitnessNone = 3360,
};
// The page of the witness lines.
inline constexpr int kDimensionWitnessTab = 3;

class CLVDimensionPanel final : public CLVAnnotatePanel {
public:
    explicit CLVDimensionPanel(CLVPanelServices services = {});
    ~CLVDimensionPanel() override;

    [[nodiscard]] static CLVDimensionPanel &sharedPanelController() { return sharedPanel<CLVDimensionPanel>(); }

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    // Paths that carry a dimension, and graphics that measure with one.
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Dimension"); }
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kDimensionDragType); }
    [[nodiscard]] QByteArray propertyDragData() const override;
    // The shown settings dragged off the icon drop onto a graphic that measures with a dimension
    // (as Paste Dimension applies them), library or not.
    [[nodiscard]] bool propertyDragReachesGraphics() const override { return true; }
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kDimensionDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    // The lead graphic's dimension (the default with none) becomes the default; only its own
    // groups' lengths are taken.
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void restoreFactoryDefaults() override;
    void syncPanel() override;

    // What the controls show: the lead graphic's dimension, else the default for new ones.
    [[nodiscard]] const CLVDimensionAnnotation &dimensionTarget();
    // Edits a copy of the shown dimension and applies it (each selected graphic its own copy
    // changed the same way, under one undo step; the default with nothing selected), names the
    // step and asks for a resync.
    void changeDimension(const char *undoName, const std::function<void(CLVDimensionAnnotation &)> &change);
    // A pasted or dropped dimension's settings onto every selected dimension, each keeping its
    // own text, range, groups and place on its path.
    void applyDimensionSettings(const CLVDimensionAnnotation &settings);

    // --- number settings ---
    void dimUnitsPopupAction(const QString &title);
    void dimFormPopupAction(const QString &title);
    void dimensionAreaFormAction(const QString &title);
    void dimPrecisionPopupAction(const QString &title);
    void changeDimensionReportWithString(const QString &title);
    // The canvas's context menu of report dimensions: the report kind named by the title.
    void changeDimensionReportWithMenuItem(const QString &title);
    void showAnnotatePopupAction(const QString &title) override { changeDimensionReportWithString(title); }
    void dimLeadingZeroCheckboxAction(bool on);
    // --- the box ---
    void dimVoidAction(double value);
    void dimFillColorAction(const Color &color);
    void dimLineColorAction(const Color &color);
    void dimLineCheckboxAction(bool on);
    void dimFillCheckboxAction(bool on);
    void dimLineWidthAction(double value);
    void dimJoinPopupAction(const QString &title);
    // --- arrows ---
    void arrowAtStartCheckboxAction(bool on);
    void arrowAtEndCheckboxAction(bool on);
    void arrowFormPopupAction(const QString &title);
    void arrowFormCustomArrowAction(const QString &name);
    void arrowOffsetAction(double value);
    // --- witness lines and connectors ---
    void labelWitnessLinePopupAction(const QString &title);
    void valueWitnessLineAction(double value);
    void connectorRangeAction(double value);
    void connectorResolutionPopupAction(const QString &title);
    void dynamicTargetAction(bool on);

    // The witness-line variable a knob drag on a dimension graphic changes, for linear, report
    // and centre-mark dimensions; shown at once while the palette is visible.
    void setInspectingFull(std::int32_t variable);
    void setInspectingReport(std::int32_t variable);
    void setInspectingCenterMark(std::int32_t variable);

    // The localised "Area Form", and the submenu of area forms appended to a menu.
    [[nodiscard]] static QString areaFormSubmenuTitle();
    static QMenu *installDimensionAreaFormSubmenu(QMenu &menu, const std::function<void(const QString &)> &chosen);
    // The witness-line variables' titles (the localised "NA" for none), the pop-up's list (NA,
    // Standoff, Extension, Length, Gap) and the variable of a title (none for no match).
    [[nodiscard]] static QString witnessLineVariableText(std::int32_t variable);
    [[nodiscard]] static std::int32_t witnessLineVariableFromText(const QString &title);
    [[nodiscard]] static const QStringList &allWitnessLineVariables();

    // The page shown, 0 to 3 (a larger index chooses the first).
    [[nodiscard]] int panelTabSelection() const { return int(tabSelection_.selected()); }
    void setPanelTabSelection(int index) { tabSelection_.select(std::uint64_t(std::max(index, 0))); }

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *dimUnitsPopup() const { return unitsPopup_; }
    [[nodiscard]] QComboBox *dimFormPopup() const { return formPopup_; }
    [[nodiscard]] QComboBox *dimPrecisionPopup() const { return precisionPopup_; }
    [[nodiscard]] QComboBox *reportPopup() const { return showAnnotatePopup(); }
    [[nodiscard]] QCheckBox *dimLeadingZeroCheckbox() const { return leadingZeroBox_; }
    [[nodiscard]] QMenu *areaFormMenu() const { return areaMenu_; }
    [[nodiscard]] const ValuePair &dimVoid() const { return void_; }
    [[nodiscard]] CLVColorWell *dimFillColorWell() const { return fillWell_; }
    [[nodiscard]] CLVColorWell *dimLineColorWell() const { return lineWell_; }
    [[nodiscard]] QCheckBox *dimFillCheckbox() const { return fillBox_; }
    [[nodiscard]] QCheckBox *dimLineCheckbox() const { return lineBox_; }
    [[nodiscard]] const ValuePair &dimLineWidth() const { return lineWidth_; }
    [[nodiscard]] QComboBox *dimJoinStylePopUp() const { return joinPopup_; }
    [[nodiscard]] QCheckBox *arrowAtStartCheckbox() const { return atStartBox_; }
    [[nodiscard]] QCheckBox *arrowAtEndCheckbox() const { return atEndBox_; }
    [[nodiscard]] QComboBox *arrowFormPopUp() const { return arrowFormPopup_; }
    [[nodiscard]] const ValuePair &arrowOffset() const { return offset_; }
    [[nodiscard]] QComboBox *witnessLineLabelPopUp() const { return witnessPopup_; }
    [[nodiscard]] const ValuePair &witnessLineVariable() const { return witness_; }
    [[nodiscard]] QCheckBox *dynamicTargetCheckbox() const { return dynamicBox_; }
    [[nodiscard]] const ValuePair &connectorRange() const { return range_; }
    [[nodiscard]] QComboBox *connectorResolutionPopUp() const { return resolutionPopup_; }
    [[nodiscard]] QTabWidget *panelTabView() const { return tabs_; }

protected:
    void windowDidLoad() override;
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVDimension"); }
    [[nodiscard]] bool showsAnnotation(const CLVAnnotation &annotation, bool forDimension) const override;
    [[nodiscard]] CLVAnnotation &defaultTarget() const override;
    void loadAppliedDefault(const CLVAnnotation &annotation) override;
    const char *takeTypedText(CLVAnnotation &edited, const AttributedText &typed) override;

private:
    // The field a witness-line variable edits for the lead graphic's groups, with its bounds.
    struct WitnessField {
        double (CLVDimensionAnnotation::*get)() const = nullptr;
        void (CLVDimensionAnnotation::*set)(double) = nullptr;
        double low = 0;
        double high = 0;
    };
    [[nodiscard]] std::int32_t &inspectedVariable(std::int32_t groups);
    [[nodiscard]] std::optional<WitnessField> witnessField(const CLVDimensionAnnotation &dimension, std::int32_t variable);
    // The forms the scale's unit can write; the precision titles of the form.
    void setupDimFormPopupForDimension(const CLVDimensionAnnotation &dimension);
    void syncBoxAndArrows(const CLVDimensionAnnotation &dimension);
    void syncConnector();
    void syncWitnessLines(const CLVDimensionAnnotation &dimension);
    // The box style changed by one setting.
    void changeBoxStyle(const char *undoName, const std::function<void(CLVMutableGraphicStyle &)> &change);
    void changeArrow(const char *undoName, const std::function<void(CLVMutableArrow &)> &change);
    void changeConnectorSpec(const char *undoName, const std::function<void(CLVConnectorSpec &)> &change);
    void fillArrowFormPopup();
    // A dimension of the inspected drawing was measured again (kDimensionDidRemeasureNotification):
    // the new text shows at once while the window shows.
    void dimensionRemeasured(const void *document);
    // A dimension graphic set one of its lengths: the palette shows that length for its groups.
    void dimensionInspectingChanged(const PlistDictionary &userInfo);

    QTabWidget *tabs_ = nullptr;
    PanelTabSelection tabSelection_{kDimensionWitnessTab};
    QComboBox *unitsPopup_ = nullptr;
    QComboBox *formPopup_ = nullptr;
    QComboBox *precisionPopup_ = nullptr;
    QCheckBox *leadingZeroBox_ = nullptr;
    QToolButton *areaButton_ = nullptr;
    QMenu *areaMenu_ = nullptr;
    ValuePair void_;
    CLVColorWell *fillWell_ = nullptr;
    CLVColorWell *lineWell_ = nullptr;
    QCheckBox *fillBox_ = nullptr;
    QCheckBox *lineBox_ = nullptr;
    ValuePair lineWidth_;
    QComboBox *joinPopup_ = nullptr;
    QCheckBox *atStartBox_ = nullptr;
    QCheckBox *atEndBox_ = nullptr;
    QComboBox *arrowFormPopup_ = nullptr;
    ValuePair offset_;
    QComboBox *witnessPopup_ = nullptr;
    ValuePair witness_;
    QCheckBox *dynamicBox_ = nullptr;
    ValuePair range_;
    QComboBox *resolutionPopup_ = nullptr;
    // The named custom arrows offered first in the form pop-up.
    std::vector<std::pair<QString, std::shared_ptr<const CLVArrow>>> customArrows_;
    std::int32_t inspectingFull_ = kWitnessStandoff;
    std::int32_t inspectingReport_ = kWitnessStandoff;
    std::int32_t inspectingCenterMark_ = kWitnessStandoff;
    // The observation of re-measures, and whether a resync for one runs.
    ObserverToken remeasureObservation_ = ObserverToken::None;
    ObserverToken inspectingObservation_ = ObserverToken::None;
    bool followingRemeasure_ = false;
};

} // namespace velloran
