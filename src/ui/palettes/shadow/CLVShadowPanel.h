// The "Shadow" palette: shows the shadow of the lead selected graphic and changes the shadows of
// the selected graphics that take one; with nothing selected it changes the shadow new graphics
// receive (without an undo step). Each control edits a copy of the shown shadow and applies a new
// immutable shadow; a value re-entered within its action's tolerance changes nothing and records
// nothing. The palette keeps the named shadows behind its pop-up (Save, Remove, the names).
//
// The target pop-up ("Graphic" or "Annotation") stays disabled and on "Graphic" while no graphic
// has an annotation in use.
#pragma once

#include "attributes/CLVShadow.h"
#include "ui/palettes/named/CLVSaveNamedAttribute.h"
#include "ui/palettes/shadow/NamedShadows.h"
#include "ui/palettes/shadow/NamedShadowsPopup.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;

inline constexpr char kShadowPanelDragType[] = "com.calvorn.dragndrop.shadow";
inline constexpr char kShadowPanelHelpPage[] = "shadowPanel.htm";
inline constexpr char kShadowAffineHelpPage[] = "shadowAffine.htm";
// The shown text of a value that does not apply to text areas.
inline constexpr char kShadowNotApplicableWord[] = "NA";

// The user matrix's coefficient slider range for a value: wider ranges for larger values.
struct ShadowMatrixSliderRange {
    double minimum;
    double maximum;
};
[[nodiscard]] ShadowMatrixSliderRange shadowMatrixSliderRange(double value);

class CLVShadowPanel : public AttributeDefaultsPanel<CLVShadow>, public SaveNamedAttributeHost {
public:
    enum class Target { Graphic = 0, Annotation = 1 };
    // One slider and its text field.
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };

    explicit CLVShadowPanel(CLVPanelServices services = {});
    ~CLVShadowPanel() override;

    [[nodiscard]] static CLVShadowPanel &sharedPanelController();
    [[nodiscard]] static QString shadowTargetName(Target target, bool localize);

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsShadow(); }
    [[nodiscard]] bool panelLeadHasAttribute(const CLVGraphic &graphic) const override { return graphic.shadowIsOn(); }
    void syncPanel() override;
    [[nodiscard]] const std::shared_ptr<const CLVShadow> &panelTarget() const { return panelTarget_; }
    // None while the shown shadow is off.
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kShadowPanelDragType); }
    // None while the shown shadow is off.
    [[nodiscard]] QByteArray propertyDragData() const override;
    // Roll-up heights by the tab shown.
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;

    // Swapped into every processed graphic (undoably), else the default for new graphics.
    void applyShadow(const std::shared_ptr<const CLVShadow> &shadow);

    // --- the controls' actions ---
    // The target pop-up: the lead path's annotation is told whether the palette inspects it.
    void shadowTargetAction();
    void shadowOnAction();
    void shadowAffineMatrixAction();
    void shadowColorAction();
    void shadowMethodAction();
    void shadowHeightAction(double value);
    void shadowAngleAction(double value);
    void pivotAngleAction(double value);
    void pivotRadiusPercentAction(double value);
    void linewidthOverlapAction(double value);
    void shadowBlurRadiusAction(double value);
    void edgePercentAction(double value);
    void bloomPercentAction(double value);
    // Coefficient 0 to 3: m11, m12, m21, m22.
    void matrixAction(int coefficient, double value);
    void setSliders();

    // --- named shadows ---
    [[nodiscard]] NamedShadowList &namedShadows() { return namedShadows_; }
    [[nodiscard]] const NamedShadowsPopup *namedShadowsMenu() const { return namedMenu_.get(); }
    void namedShadowPopupAction(int item);
    void saveNamedShadowAction();
    void removeNamedShadowAction();
    [[nodiscard]] QStringList currentArrowNames() const override { return namedShadows_.currentArrowNames(); }
    void addCurrentArrowShapeWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override;

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QComboBox *shadowTargetPopupButton() const { return targetPopup_; }
    [[nodiscard]] QComboBox *shadowMethodPopupButton() const { return methodPopup_; }
    [[nodiscard]] QComboBox *namedShadowsPopupButton() const { return namedPopup_; }
    [[nodiscard]] QCheckBox *shadowOnCheckbox() const { return onCheckbox_; }
    [[nodiscard]] QCheckBox *shadowAffineCheckbox() const { return affineCheckbox_; }
    [[nodiscard]] CLVColorWell *shadowColorColorWell() const { return colorWell_; }
    [[nodiscard]] const ValuePair &shadowHeight() const { return height_; }
    [[nodiscard]] const ValuePair &shadowAngle() const { return angle_; }
    [[nodiscard]] const ValuePair &shadowBlurRadius() const { return blur_; }
    [[nodiscard]] const ValuePair &bloomPercent() const { return bloom_; }
    [[nodiscard]] const ValuePair &edgePercent() const { return edge_; }
    [[nodiscard]] const ValuePair &linewidthOverlap() const { return overlap_; }
    [[nodiscard]] const ValuePair &matrixCoefficient(int coefficient) const { return matrix_[coefficient]; }
    [[nodiscard]] const ValuePair &pivotAngle() const { return pivotAngle_; }
    [[nodiscard]] const ValuePair &pivotRadiusPercent() const { return pivotRadius_; }
    [[nodiscard]] QTabWidget *panelTabView() const { return tabs_; }
    [[nodiscard]] CLVSaveNamedAttribute *saveNamedAttributePanel() const { return saveSheet_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls in the window; the full form's two tabs here.
    virtual void layOutControls(QWidget *window);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVShadowPanel"); }

private:
    // Edits a copy of the shown shadow and applies it, naming the step; every action then
    // flushes the pending syncs.
    void changeShadow(const char *undoName, const std::function<bool(CLVMutableShadow &)> &change);
    void makeControls(QWidget *window);
    void connectControls();
    [[nodiscard]] ValuePair makePair(QWidget *parent);
    void connectPair(const ValuePair &pair, std::function<void(double)> action);
    void enablePair(const ValuePair &pair, bool enabled);
    // The shown shadow and whether it is a text area's.
    [[nodiscard]] std::shared_ptr<const CLVShadow> shownShadow(const CLVGraphic *lead, bool *textFlag) const;
    void syncValues(const CLVShadow &shadow, bool textFlag);
    void nameShadowAction(const char *name);
    // Shows the lead path's annotation shadow when the palette inspects it (true), enabling the
    // target pop-up while the annotation is in use.
    bool syncAnnotationTarget(CLVGraphic *lead, bool *textFlag);

    std::shared_ptr<const CLVShadow> panelTarget_;
    NamedShadowList namedShadows_;
    std::unique_ptr<NamedShadowsPopup> namedMenu_;
    QPointer<CLVSaveNamedAttribute> saveSheet_;
    QComboBox *targetPopup_ = nullptr;
    QComboBox *methodPopup_ = nullptr;
    QComboBox *namedPopup_ = nullptr;
    QCheckBox *onCheckbox_ = nullptr;
    QCheckBox *affineCheckbox_ = nullptr;
    CLVColorWell *colorWell_ = nullptr;
    ValuePair height_;
    ValuePair angle_;
    ValuePair blur_;
    ValuePair bloom_;
    ValuePair edge_;
    ValuePair overlap_;
    ValuePair matrix_[4];
    ValuePair pivotAngle_;
    ValuePair pivotRadius_;
    QTabWidget *tabs_ = nullptr;
};

} // namespace velloran
