// The "Blends" palette: shows and edits the blend that leads the selection around one member of
// it, the current member (the position). The position part edits that member itself (colour,
// line width, the start of its closed outline) and which member is current; the before part the
// record of the pair that ends at it and the colour of the member before; the after part the
// record of the pair that starts at it and the colour of the member after. Two pop-ups set the
// blend's scope and order.
//
// Settings changes are made on a copy of the shown blend settings, applied to every selected
// blend with undo (each blend gets its own copy); member changes are made on the member, with the
// palette registering the inverse. With scope "All" the master record is edited from the before
// part at every position but the first, and from the after part there.
//
// The default for new blends is the shared blend settings that new blends copy (userDefaultBlendSpec,
// model/group/CLVBlendSpec.h), kept under "Blend.Calvorn" through the attribute palettes' one
// default life cycle. The palette is also the blends' BlendPanelHost: a blend asks it while it
// draws whether it shows, and for a re-sync when a pair's counted steps differ from what it
// shows.
#pragma once

#include "model/group/CLVBlendSpec.h"
#include "model/hosts/BlendPanelHost.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velloran {

class CLVBlend;
class CLVColorWell;
class CLVDoubleSlider;
class CLVMutableGraphicStyle;

inline constexpr char kBlendPanelHelpPage[] = "blendPanel.htm";
inline constexpr char kBlendPanelFrameName[] = "CLVBlendPanel";

class CLVBlendPanel : public AttributeDefaultsPanel<CLVBlendSpec> {
public:
    explicit CLVBlendPanel(CLVPanelServices services = {});
    ~CLVBlendPanel() override;

    [[nodiscard]] static CLVBlendPanel &sharedPanelController();
    // The one instance exists and its window is made and shown.
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Blend"); }
    void syncPanel() override;

    // The lead blend, none when no blend leads the selection.
    [[nodiscard]] CLVBlend *leadBlend();
    // The blend settings shown: the lead blend's, else the default for new blends.
    [[nodiscard]] const CLVBlendSpec &panelTarget();
    // The records the before and after parts edit in the blend settings, for the current index.
    [[nodiscard]] CLVBlendSpecRec &beforeBlendSpecRecFromBlendSpec(CLVBlendSpec &spec, Index current) const;
    [[nodiscard]] CLVBlendSpecRec &afterBlendSpecRecFromBlendSpec(CLVBlendSpec &spec, Index current) const;
    // Sets a copy of the blend settings on every selected blend with undo; nothing without one.
    void applyBlendSpec(const CLVBlendSpec &spec);
    // Orders the blend cannot tell its members apart by are disabled; all enabled without one.
    void syncOrderPopupEnableWithBlend(CLVBlend *blend);
    // The style and pattern palettes edit a blend's current member: a deferred re-sync of the
    // palette, when it shows, after they changed a selection led by a blend.
    static void syncWhenLeadIsBlend(const CLVGraphic *lead);
    // A deferred re-sync when the palette shows this record of the lead blend with another count.
    void syncIfNecessaryFromBlend(CLVBlend &blend, const CLVBlendSpecRec &record);

    // --- control actions (each takes the sending control's value) ---
    void scopePopupAction(const QString &title);
    void orderPopupAction(const QString &title);
    void beforeStepsAction(std::int64_t value);
    void afterStepsAction(std::int64_t value);
    void beforeBlendSpacingButtonAction(const QString &title);
    void beforeBlendMatchPopupAction(const QString &title);
    void afterBlendSpacingPopupAction(const QString &title);
    void afterBlendMatchPopupAction(const QString &title);
    void positionStartAction(std::int64_t value);
    void positionAction(std::int64_t value);
    void beforeColorAction(const std::optional<Color> &color);
    void positionColorAction(const std::optional<Color> &color);
    void afterColorAction(const std::optional<Color> &color);
    void positionLineWidthAction(double value);

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] CLVColorWell *beforeColorWell() const { return beforeColorWell_; }
    [[nodiscard]] CLVColorWell *positionColorWell() const { return positionColorWell_; }
    [[nodiscard]] CLVColorWell *afterColorWell() const { return afterColorWell_; }
    [[nodiscard]] QComboBox *beforeBlendSpacingPopupButton() const { return beforeBlendSpacingPopupButton_; }
    [[nodiscard]] QComboBox *beforeBlendMatchPopupButton() const { return beforeBlendMatchPopupButton_; }
    [[nodiscard]] QComboBox *afterBlendSpacingPopupButton() const { return afterBlendSpacingPopupButton_; }
    [[nodiscard]] QComboBox *afterBlendMatchPopupButton() const { return afterBlendMatchPopupButton_; }
    [[nodiscard]] QComboBox *scopePopupButton() const { return scopePopupButton_; }
    [[nodiscard]] QComboBox *orderPopupButton() const { return orderPopupButton_; }
    [[nodiscard]] QLineEdit *beforeStepsTextField() const { return beforeStepsTextField_; }
    [[nodiscard]] QLineEdit *afterStepsTextField() const { return afterStepsTextField_; }
    [[nodiscard]] QSpinBox *beforeStepsStepper() const { return beforeStepsStepper_; }
    [[nodiscard]] QSpinBox *afterStepsStepper() const { return afterStepsStepper_; }
    [[nodiscard]] QSpinBox *positionStepper() const { return positionStepper_; }
    [[nodiscard]] QLineEdit *positionTextField() const { return positionTextField_; }
    [[nodiscard]] QLineEdit *positionLineWidthTextField() const { return positionLineWidthTextField_; }
    [[nodiscard]] CLVDoubleSlider *positionLineWidthSlider() const { return positionLineWidthSlider_; }
    [[nodiscard]] QLineEdit *positionStartTextField() const { return positionStartTextField_; }
    [[nodiscard]] QSpinBox *positionStartStepper() const { return positionStartStepper_; }
    [[nodiscard]] QLabel *beforeStepsLabel() const { return beforeStepsLabel_; }
    [[nodiscard]] QLabel *afterStepsLabel() const { return afterStepsLabel_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void makeControls(QWidget *content);
    void layOutControls(QWidget *content);
    void connectControls();
    // --- synchronisation (CLVBlendPanelSync.cpp) ---
    void syncWithoutLead();
    void syncLead(CLVBlend &blend);
    // The steps of a record: a count, or under "Space" the fill fraction as an overlap percentage.
    void showSteps(const CLVBlendSpecRec &record, QLabel *label, QLineEdit *field, QSpinBox *stepper);
    // --- actions (CLVBlendPanelActions.cpp) ---
    // The copy of the shown blend settings changed by edit, applied and named.
    void changeSpec(const std::function<void(CLVBlendSpec &, Index current)> &edit, const QString &undoName);
    void stepsAction(std::int64_t value, bool before);
    // A member's colour or width replaced in a new style, with the inverse registered and named.
    void changeMemberStyle(CLVBlend &blend, const std::shared_ptr<CLVGraphic> &member,
                           const std::function<void(CLVMutableGraphicStyle &)> &edit, const char *undoName);
    void nameUndoStep(const QString &name);
    void syncStylePalette();

    CLVColorWell *beforeColorWell_ = nullptr;
    CLVColorWell *positionColorWell_ = nullptr;
    CLVColorWell *afterColorWell_ = nullptr;
    QComboBox *beforeBlendSpacingPopupButton_ = nullptr;
    QComboBox *beforeBlendMatchPopupButton_ = nullptr;
    QComboBox *afterBlendSpacingPopupButton_ = nullptr;
    QComboBox *afterBlendMatchPopupButton_ = nullptr;
    QComboBox *scopePopupButton_ = nullptr;
    QComboBox *orderPopupButton_ = nullptr;
    QLineEdit *beforeStepsTextField_ = nullptr;
    QLineEdit *afterStepsTextField_ = nullptr;
    QSpinBox *beforeStepsStepper_ = nullptr;
    QSpinBox *positionStepper_ = nullptr;
    QLineEdit *positionTextField_ = nullptr;
    QLineEdit *positionLineWidthTextField_ = nullptr;
    CLVDoubleSlider *positionLineWidthSlider_ = nullptr;
    QLineEdit *positionStartTextField_ = nullptr;
    QSpinBox *positionStartStepper_ = nullptr;
    QSpinBox *afterStepsStepper_ = nullptr;
    QLabel *beforeStepsLabel_ = nullptr;
    QLabel *afterStepsLabel_ = nullptr;
    // The default for new blends as the palette shows it without a lead blend.
    CLVBlendSpec shownDefault_;
};

// The palette as the blends ask it: only when it has been made, so that drawing never creates
// it. The window program hands one to its drawings (DocumentServices::blendPalette).
class BlendPanelFromPalette final : public BlendPanelHost {
public:
    [[nodiscard]] bool blendPanelVisible() const override;
    void syncIfNecessaryFromBlend(CLVBlend &blend, const CLVBlendSpecRec &record) override;
};

} // namespace velloran
