// The "Cross Over" palette: shows the crossover of the lead selected path (or the crossover new
// paths get when nothing is selected) and changes it: on or off, the jumper style, where the
// crossovers sit (a fraction of the length, a vertical or horizontal line, or wherever the path
// crosses the paths beneath it) and to which side humped styles rise, the width and the height.
//
// Each edit makes a mutable copy of the shown crossover, changes one field and applies the new
// immutable crossover to every selected path with undo (applyCrossOver), or, with nothing
// selected, makes it the crossover for new paths. Paste Cross Over applies through it too.
//
// Two forms share this state: the full palette here and the compact CLVCrossOverMini, whose rows
// are movable control sets.
#pragma once

#include "attributes/CLVCrossOver.h"
#include "foundation/NumericEntry.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velloran {

class CLVDoubleSlider;
class CLVLayer;

inline constexpr char kCrossOverPanelDragType[] = "com.calvorn.dragndrop.crossover";
inline constexpr char kCrossOverPanelHelpPage[] = "crossOverPanel.htm";
inline constexpr std::int64_t kCrossOverPanelPaletteTag = 1200000;
// An Across or Down place this near outside the lead path's bounds goes to the nearer edge;
// farther, to the middle.
inline constexpr double kCrossOverEdgeReach = 10;
// The width and height sliders' range, in points.
inline constexpr double kCrossOverSizeSliderMinimum = 0.25;
inline constexpr double kCrossOverSizeSliderMaximum = 25;

class CLVCrossOverPanel : public AttributeDefaultsPanel<CLVCrossOver> {
public:
    explicit CLVCrossOverPanel(CLVPanelServices services = {});
    ~CLVCrossOverPanel() override;

    [[nodiscard]] static CLVCrossOverPanel &sharedPanelController();
    // The full form's window is made and shown.
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsCrossOver(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("CrossOver"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kCrossOverPanelDragType); }
    // The shown crossover's data, only while it is active.
    [[nodiscard]] QByteArray propertyDragData() const override;
    void syncPanel() override;

    // The crossover shown: the lead graphic's, else the crossover for new paths.
    [[nodiscard]] std::shared_ptr<const CLVCrossOver> panelTarget() const;

    // Swapped into every processed graphic with undo, else made the crossover for new paths;
    // the caller names the step.
    void applyCrossOver(const std::shared_ptr<const CLVCrossOver> &crossOver);

    // --- control actions ---
    void activeCrossOverCheckboxAction(bool on);
    void includeOtherLayersCrossOverCheckboxAction(bool on);
    void styleCrossOverPopupAction(const QString &title);
    void positionCrossOverPopupAction(const QString &title);
    void directionCrossOverPopupAction(const QString &title);
    // The position field's text or the slider's number: a percentage, or an Across (Down) place
    // in the layer's units.
    void acrossPositionCrossOverValueAction(const NumericEntry &entry);
    // Widths and heights in the palette's units; a negative one counts as positive.
    void lengthSizeCrossOverValueAction(double value);
    void heightSizeCrossOverValueAction(double value);
    void crossOverHelpAction();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *styleCrossOverPopup() const { return styleCrossOverPopup_; }
    [[nodiscard]] QComboBox *positionCrossOverPopup() const { return positionCrossOverPopup_; }
    [[nodiscard]] QComboBox *directionCrossOverPopup() const { return directionCrossOverPopup_; }
    [[nodiscard]] CLVDoubleSlider *acrossPositionCrossOverSlider() const { return acrossPositionCrossOverSlider_; }
    [[nodiscard]] QLineEdit *acrossPositionCrossOverText() const { return acrossPositionCrossOverText_; }
    [[nodiscard]] QLabel *acrossTitleCrossOverText() const { return acrossTitleCrossOverText_; }
    [[nodiscard]] QLineEdit *lengthSizeCrossOverText() const { return lengthSizeCrossOverText_; }
    [[nodiscard]] CLVDoubleSlider *lengthSizeCrossOverSlider() const { return lengthSizeCrossOverSlider_; }
    [[nodiscard]] QCheckBox *activeCrossOverCheckbox() const { return activeCrossOverCheckbox_; }
    [[nodiscard]] QCheckBox *includeOtherLayersCrossOverCheckbox() const { return includeOtherLayersCrossOverCheckbox_; }
    [[nodiscard]] CLVDoubleSlider *heightSizeCrossOverSlider() const { return heightSizeCrossOverSlider_; }
    [[nodiscard]] QLineEdit *heightSizeCrossOverText() const { return heightSizeCrossOverText_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls; the full form's grid here.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVCrossOver"); }

private:
    void makeControls(QWidget *content);
    void connectControls();
    void syncActive(const CLVCrossOver &target);
    void syncInactive();
    // The layer of the lead graphic, else the main drawing's active layer; none without either.
    [[nodiscard]] CLVLayer *positionLayer();
    // The changed copy applied and named, unless it is the same.
    void applyEdited(const CLVMutableCrossOver &edited, const char *undoName);

    QComboBox *styleCrossOverPopup_ = nullptr;
    QComboBox *positionCrossOverPopup_ = nullptr;
    QComboBox *directionCrossOverPopup_ = nullptr;
    CLVDoubleSlider *acrossPositionCrossOverSlider_ = nullptr;
    QLineEdit *acrossPositionCrossOverText_ = nullptr;
    QLabel *acrossTitleCrossOverText_ = nullptr;
    QLineEdit *lengthSizeCrossOverText_ = nullptr;
    CLVDoubleSlider *lengthSizeCrossOverSlider_ = nullptr;
    QCheckBox *activeCrossOverCheckbox_ = nullptr;
    QCheckBox *includeOtherLayersCrossOverCheckbox_ = nullptr;
    CLVDoubleSlider *heightSizeCrossOverSlider_ = nullptr;
    QLineEdit *heightSizeCrossOverText_ = nullptr;
};

// An Across (Down) place held to a path's extent along that axis, from lowest to highest.
[[nodiscard]] double crossOverPlaceWithinBounds(double place, double lowest, double highest);

} // namespace velloran
