// The "Color & Style" palette: shows the graphic style of the lead selected graphic (or the style
// for new graphics when nothing is selected) and applies each change to every selected graphic
// that accepts a style, as one undoable step with a fixed action name. It keeps the style for new
// graphics and the "GraphicStyle.Calvorn" user default behind the use-current and use-default
// buttons.
//
// Every change goes through one road (applyGraphicStyleParameter): with a selection, graphics
// that shared one style end up sharing one new style, a group is processed through its members
// unless one of them is itself selected, and the drawing's views are held off until the end; with
// nothing selected the style for new graphics is replaced, undoably through the same road.
//
// Two forms share this state: the full palette here and the compact CLVStyleMiniPanel, whose rows
// are movable control sets.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace velloran {

class CLVColorWell;
class CLVDoubleSlider;

inline constexpr char kStylePanelDragType[] = "com.calvorn.dragndrop.graphicstyle";
inline constexpr char kStylePanelHelpPage[] = "stylesPannel.htm";
// The forms of a palette with a compact form.
inline constexpr std::int32_t kPanelFormFull = 9798;
inline constexpr std::int32_t kPanelFormCompact = 9799;
// The miter limits the field takes; the slider shows 1 to 25.
inline constexpr double kStyleMiterLimitFieldMinimum = 1;
inline constexpr double kStyleMiterLimitFieldMaximum = 30;
inline constexpr double kStyleMiterLimitSliderMaximum = 25;
// The width slider's range, in points.
inline constexpr double kStyleLineWidthSliderMinimum = 0.25;
inline constexpr double kStyleLineWidthSliderMaximum = 25;
// Fatter and thinner line.
inline constexpr double kStyleFatterFactor = 1.3;
inline constexpr double kStyleThinnerFactor = 0.7;

// One value a style operation reads or writes: a flag, a number, a localised name, a colour (none
// for no colour) or a colour change record.
using StyleParameter = std::variant<bool, double, QString, std::optional<Color>, PlistDictionary>;

// A get and a set operation of the style, as the parameter road passes them on.
struct StyleAccess {
    StyleParameter (*get)(const CLVGraphicStyle &style);
    void (*set)(CLVMutableGraphicStyle &style, const StyleParameter &value);
};

// The operations of the style that the palette changes.
namespace style_access {
extern const StyleAccess drawsFill;
extern const StyleAccess drawsLine;
extern const StyleAccess lineWidth;
extern const StyleAccess miterLimit;
extern const StyleAccess fillColor;
extern const StyleAccess lineColor;
// A colour change record applied to each style's own fill (line) colour.
extern const StyleAccess fillColorComponentCheck;
extern const StyleAccess lineColorComponentCheck;
extern const StyleAccess windingRuleName;
extern const StyleAccess strokePositionName;
extern const StyleAccess lineJoinStyleName;
extern const StyleAccess lineCapStyleName;
} // namespace style_access

class CLVStylePanel : public AttributeDefaultsPanel<CLVGraphicStyle> {
public:
    // The modifier flags held now (Command = kPanelCommandKeyMask). Empty: the keyboard's.
    using ModifierFlagsSource = std::function<std::uint64_t()>;

    explicit CLVStylePanel(CLVPanelServices services = {}, ModifierFlagsSource modifierFlags = {});
    ~CLVStylePanel() override;

    [[nodiscard]] static CLVStylePanel &sharedPanelController();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormFull; }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("ColorAndStyle"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsStyle(); }
    void syncPanel() override;
    // The style shown: the lead graphic's, else the style for new graphics.
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &panelTarget() const { return panelTarget_; }
    // The panel target written as a binary property list, under kStylePanelDragType.
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kStylePanelDragType); }
    [[nodiscard]] QByteArray propertyDragData() const override;
    // A sample rounded rectangle of 60 x 36 in the shown style, at 60 % opacity.
    [[nodiscard]] QImage propertyDraggingImage() const override;

    // --- the road of every change ---
    // Nothing for none.
    void applyGraphicStyleParameter(const std::optional<StyleParameter> &parameter, const StyleAccess &access);
    // The same style object to every processed graphic, else the style for new graphics (no undo).
    void applyGraphicStyle(const std::shared_ptr<const CLVGraphicStyle> &style);

    // --- operations other parts of the application call ---
    void setFill(bool flag);
    void setLine(bool flag);
    void setFillColor(const Color &color);
    void setLineColor(const Color &color);
    void setLineWidthWithNumber(double points);
    void fatterStroke();
    void thinnerStroke();
    void joinStyleTouchBarAction(LineJoin join);
    void capStyleTouchBarAction(LineCap cap);

    // --- the controls' actions ---
    void fillCheckboxAction();
    void lineCheckboxAction();
    void fillColorWellAction();
    void lineColorWellAction();
    void miterLimitTextFieldAction();
    void lineWidthTextFieldAction();
    void lineWidthSliderAction(double value);
    void miterLimitSliderAction(double value);
    void windingRulePopupAction();
    void strokePositionPopupAction();
    void joinStylePopupAction();
    void capStylePopupAction();

    [[nodiscard]] std::uint64_t currentModifierFlags() const;

    // --- colour wells ---
    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] CLVColorWell *lineColorWell() const { return lineColorWell_; }
    [[nodiscard]] CLVColorWell *fillColorWell() const { return fillColorWell_; }
    [[nodiscard]] QComboBox *strokePositionPopUp() const { return strokePositionPopUp_; }
    [[nodiscard]] QComboBox *windingRulePopUp() const { return windingRulePopUp_; }
    [[nodiscard]] QComboBox *joinStylePopUp() const { return joinStylePopUp_; }
    [[nodiscard]] QComboBox *capStylePopUp() const { return capStylePopUp_; }
    [[nodiscard]] QCheckBox *fillCheckbox() const { return fillCheckbox_; }
    [[nodiscard]] QCheckBox *lineCheckbox() const { return lineCheckbox_; }
    [[nodiscard]] CLVDoubleSlider *lineWidthSlider() const { return lineWidthSlider_; }
    [[nodiscard]] QLineEdit *lineWidthTextField() const { return lineWidthTextField_; }
    [[nodiscard]] CLVDoubleSlider *miterLimitSlider() const { return miterLimitSlider_; }
    [[nodiscard]] QLineEdit *miterLimitTextField() const { return miterLimitTextField_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls in the window; the full form's grid here.
    virtual void layOutControls(QWidget *window);
    // The fine scale's display settings of the full form.
    void initFineScale();

private:
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> styleWithParameter(const CLVGraphicStyle &style,
                                                                            const StyleParameter &parameter,
                                                                            const StyleAccess &access) const;
    void applyToSelection(const GraphicList &graphics, const StyleParameter &parameter, const StyleAccess &access);
    void applyToDefault(const StyleParameter &parameter, const StyleAccess &access);
    void colorWellAction(bool fill);
    void nameUndoAction(const char *name);
    void postColorSpaceChange();
    void makeControls(QWidget *window);
    void connectControls();
    void syncFillControls(const CLVGraphic *lead, const CLVGraphicStyle &style);

    std::shared_ptr<const CLVGraphicStyle> panelTarget_;
    const ModifierFlagsSource modifierFlags_;
    CLVColorWell *lineColorWell_ = nullptr;
    CLVColorWell *fillColorWell_ = nullptr;
    QComboBox *strokePositionPopUp_ = nullptr;
    QComboBox *windingRulePopUp_ = nullptr;
    QComboBox *joinStylePopUp_ = nullptr;
    QComboBox *capStylePopUp_ = nullptr;
    QCheckBox *fillCheckbox_ = nullptr;
    QCheckBox *lineCheckbox_ = nullptr;
    CLVDoubleSlider *lineWidthSlider_ = nullptr;
    QLineEdit *lineWidthTextField_ = nullptr;
    CLVDoubleSlider *miterLimitSlider_ = nullptr;
    QLineEdit *miterLimitTextField_ = nullptr;

    // --- priming from the attribute bar ---
public:
    // The style shown and built on until the next sync, as the bar points a hidden palette at
    // its focus graphic.
    void setPanelTarget(std::shared_ptr<const CLVGraphicStyle> target) { panelTarget_ = std::move(target); }
};

} // namespace velloran
