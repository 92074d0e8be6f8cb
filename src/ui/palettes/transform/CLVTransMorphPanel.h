// The "Morph" palette: moves, scales and rotates the selected graphics of the inspected drawing
// by typed amounts and, when it scales, scales their drawn attributes with them. It edits one
// set of options (CLVTransMorphMethod) for the whole program, in four sections that open and
// close (Scale with its attribute sub-section, Rotate, Translate, Text scaling), and applies them
// with Apply: translation first, then the scaling, then the rotation, each graphic about its own
// centre, then the attribute scaling when the scaling ran.
//
// The window is built in code and laid out from the top down for the open sections; closed
// sections are hidden and the window takes the height of what shows. The options never reach the
// user defaults; only which sections are open travels with the palette states (disclosureState).
//
// The palette is also the engine of the canvas's pinch and twist on a selection
// (SelectionTransformPalette): the window program hands it to the canvases.
#pragma once

#include "canvas/gestures/SelectionTransformPalette.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/TransformMorphOptions.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velloran {

class CLVLayer;
class CLVTransMorphLockView;

inline constexpr char kTransMorphPanelHelpPage[] = "transMorph.htm";
inline constexpr char kTransMorphFrameName[] = "CLVTransMorph";
// The palette's item: Tools > Flip > Transform...
inline constexpr std::int64_t kTransMorphMenuTag = 611001;

// Bits of the disclosure value the palette states keep.
enum TransMorphDisclosure : std::int64_t {
    kTransMorphScaleOpen = 1 << 0,
    kTransMorphAugmentationOpen = 1 << 1,
    kTransMorphRotateOpen = 1 << 2,
    kTransMorphTranslateOpen = 1 << 3,
    kTransMorphTextScalingOpen = 1 << 4,
};

class CLVTransMorphPanel final : public CLVGraphicPanel, public SelectionTransformPalette {
    Q_OBJECT

public:
    explicit CLVTransMorphPanel(CLVPanelServices services = {});
    ~CLVTransMorphPanel() override;

    [[nodiscard]] static CLVTransMorphPanel &sharedPanelController();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    void syncPanel() override;

    // --- the options ---
    [[nodiscard]] CLVTransMorphMethod &panelTarget() { return options_; }
    [[nodiscard]] const CLVTransMorphMethod &panelTarget() const { return options_; }
    // Replaces the options (the gestures give back those they kept this way).
    void setPanelTarget(const CLVTransMorphMethod &options);

    // The open sections as the palette states keep them: bit 0 Scale, 1 its attributes, 2 Rotate,
    // 3 Translate, 4 Text scaling. Setting a value opens Scale for any value but 0, and its
    // attributes only then and with bit 1.
    [[nodiscard]] std::int64_t disclosureState() const;
    void setDisclosureState(std::int64_t state);

    // --- actions (each resyncs unless it changed nothing) ---
    void scaleDisclosureAction();
    void augmentationDisclosureAction();
    void rotateDisclosureAction();
    void translateDisclosureAction();
    void textScalingDisclosureAction();
    void scaleMorphCheckBoxAction();
    void rotateMorphCheckboxAction();
    void translateMorphCheckboxAction();
    void scaleLineWidthsCheckBoxAction();
    void scaleDashesCheckBoxAction();
    void scaleArrowsCheckBoxAction();
    void scaleTextCheckBoxAction();
    void scaleAnnotateCheckboxAction();
    void scaleTextMethodPopupAction(const QString &title);
    void scaleAnnotatePopupAction(const QString &title);
    // The field's entry, read in the drawing's display forms.
    void xScalingMorphAction();
    void yScalingMorphAction();
    void rotateAngleTextAction();
    void xTranslateMorphAction();
    void yTranslateMorphAction();
    // Toggles uniform scaling; turning it on gives the vertical factor the horizontal one.
    void uniformLockClicked();
    // Apply: the options on the inspected drawing's selection; a beep without one.
    void doMorphAction();

    // --- conversions before a transform ---
    // Each selected graphic that cannot take a rotation (or a non-uniform scaling) and converts
    // for it is replaced, at its place in its layer, by the graphics it converts to, selected.
    static void performRequiredRotationConversionsWithGraphicView(CanvasContext &canvas);
    void performRequiredScalingConversions();

    // --- the transform palette the gestures drive ---
    void inspectCanvasDrawing(CanvasContext &canvas) override;
    [[nodiscard]] CLVTransMorphMethod &transformOptions() override { return options_; }
    void setTransformOptions(const CLVTransMorphMethod &options) override { setPanelTarget(options); }
    void applyTransformOptions() override { doMorphAction(); }
    void performRequiredRotationConversions(CanvasContext &canvas) override
    {
        performRequiredRotationConversionsWithGraphicView(canvas);
    }

    // --- the controls, for the tests ---
    [[nodiscard]] QToolButton *scaleDisclosureButton() const { return scaleDisclosureButton_; }
    [[nodiscard]] QToolButton *augmentationsDisclosureButton() const { return augmentationsDisclosureButton_; }
    [[nodiscard]] QToolButton *rotateDisclosureButton() const { return rotateDisclosureButton_; }
    [[nodiscard]] QToolButton *translateDisclosureButton() const { return translateDisclosureButton_; }
    [[nodiscard]] QToolButton *textScalingDisclosureButton() const { return textScalingDisclosureButton_; }
    [[nodiscard]] QCheckBox *scaleTransformCheckbox() const { return scaleTransformCheckbox_; }
    [[nodiscard]] QCheckBox *rotateTransformCheckbox() const { return rotateTransformCheckbox_; }
    [[nodiscard]] QCheckBox *translateTransformCheckbox() const { return translateTransformCheckbox_; }
    [[nodiscard]] QCheckBox *scaleLineWidthsTransformCheckbox() const { return scaleLineWidthsTransformCheckbox_; }
    [[nodiscard]] QCheckBox *scaleDashesTransformCheckbox() const { return scaleDashesTransformCheckbox_; }
    [[nodiscard]] QCheckBox *scaleArrowsTransformCheckbox() const { return scaleArrowsTransformCheckbox_; }
    [[nodiscard]] QCheckBox *scaleTextTransformCheckbox() const { return scaleTextTransformCheckbox_; }
    [[nodiscard]] QCheckBox *scaleAnnotateCheckbox() const { return scaleAnnotateCheckbox_; }
    [[nodiscard]] QComboBox *scaleTextMethodPopup() const { return scaleTextMethodPopup_; }
    [[nodiscard]] QComboBox *scaleAnnotatePopup() const { return scaleAnnotatePopup_; }
    [[nodiscard]] QLineEdit *xScalingText() const { return xScalingText_; }
    [[nodiscard]] QLineEdit *yScalingText() const { return yScalingText_; }
    [[nodiscard]] QLabel *xScalingLabel() const { return xScalingLabel_; }
    [[nodiscard]] QLabel *yScalingLabel() const { return yScalingLabel_; }
    [[nodiscard]] QLineEdit *rotateDegreesText() const { return rotateDegreesText_; }
    [[nodiscard]] QLineEdit *xTranslate() const { return xTranslate_; }
    [[nodiscard]] QLineEdit *yTranslate() const { return yTranslate_; }
    [[nodiscard]] QPushButton *applyTransMorphButton() const { return applyTransMorphButton_; }
    [[nodiscard]] CLVTransMorphLockView *transMorphLockView() const { return transMorphLockView_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void makeControls(QWidget *window);
    void connectControls();
    // Lays the window out from the top down for the open sections (CLVTransMorphPanelLayout.cpp).
    void positionForDisclosureSettings(bool scale, bool augmentation, bool rotate, bool translate, bool text);
    // The canvas of the inspected drawing; none without one.
    [[nodiscard]] CanvasContext *inspectedCanvas();
    // The layer the fields show their values for: the lead graphic's, else the drawing's active one.
    [[nodiscard]] CLVLayer *reportLayer();
    void syncValueFields(CLVLayer *layer);
    void scaleFactorAction(QLineEdit *field, bool horizontal);
    void translateAction(QLineEdit *field, bool horizontal);

    CLVTransMorphMethod options_;
    // The working transform of Apply; it keeps the text morph method it was last given.
    CLVAffineTrans tmpTrans_;

    QPointer<QWidget> content_;
    QToolButton *scaleDisclosureButton_ = nullptr;
    QCheckBox *scaleTransformCheckbox_ = nullptr;
    QLineEdit *xScalingText_ = nullptr;
    QLineEdit *yScalingText_ = nullptr;
    QLabel *xScalingLabel_ = nullptr;
    QLabel *yScalingLabel_ = nullptr;
    QToolButton *augmentationsDisclosureButton_ = nullptr;
    QLabel *augmentationsLabel_ = nullptr;
    QCheckBox *scaleLineWidthsTransformCheckbox_ = nullptr;
    QCheckBox *scaleDashesTransformCheckbox_ = nullptr;
    QCheckBox *scaleArrowsTransformCheckbox_ = nullptr;
    QToolButton *rotateDisclosureButton_ = nullptr;
    QCheckBox *rotateTransformCheckbox_ = nullptr;
    QLineEdit *rotateDegreesText_ = nullptr;
    QLabel *rotateDegreesLabel_ = nullptr;
    QToolButton *translateDisclosureButton_ = nullptr;
    QCheckBox *translateTransformCheckbox_ = nullptr;
    QLineEdit *xTranslate_ = nullptr;
    QLineEdit *yTranslate_ = nullptr;
    QLabel *xTranslateLabel_ = nullptr;
    QLabel *yTranslateLabel_ = nullptr;
    QToolButton *textScalingDisclosureButton_ = nullptr;
    QLabel *textScalingDisclosureLabel_ = nullptr;
    QCheckBox *scaleTextTransformCheckbox_ = nullptr;
    QComboBox *scaleTextMethodPopup_ = nullptr;
    QCheckBox *scaleAnnotateCheckbox_ = nullptr;
    QComboBox *scaleAnnotatePopup_ = nullptr;
    QPushButton *applyTransMorphButton_ = nullptr;
    CLVTransMorphLockView *transMorphLockView_ = nullptr;
};

// The padlock between the two scale fields: closed while scaling is uniform, drawn in the
// active colour while the Scale step is on (then a click on it toggles uniform), with a bracket
// joining it to the two fields while the Scale section is open.
class CLVTransMorphLockView final : public QWidget {
public:
    // The padlock's side.
    static constexpr double kLockSide = 17;

    explicit CLVTransMorphLockView(QWidget *parent = nullptr);

    void setHostTransMorphPanelRef(CLVTransMorphPanel *panel) { host_ = panel; }
    void setIndicateLocked(bool locked) { indicateLocked_ = locked; }
    void setScaleActive(bool active) { scaleActive_ = active; }
    void setScaleDisclosed(bool disclosed) { scaleDisclosed_ = disclosed; }
    [[nodiscard]] bool indicateLocked() const { return indicateLocked_; }
    [[nodiscard]] bool scaleActive() const { return scaleActive_; }
    [[nodiscard]] bool scaleDisclosed() const { return scaleDisclosed_; }
    // The padlock's frame in the view's own (top-down) coordinates.
    [[nodiscard]] QRectF lockRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CLVTransMorphPanel *host_ = nullptr;
    bool indicateLocked_ = false;
    bool scaleActive_ = true;
    bool scaleDisclosed_ = false;
};

} // namespace velloran
