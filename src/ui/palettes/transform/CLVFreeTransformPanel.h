// The "Free Transform" palette: shows and edits the transform a free-transform group (or an
// image) holds, as its overall size, its rotation and its four linear coefficients (across
// distortion m11, pitch shear m12, tilt m21, down distortion m22), and applies flips, quarter
// turns and named transforms (NamedFreeTransforms.h) to the selected graphics. Its buttons wrap
// the selection in free-transform groups and take them off again (Add, Remove), switch a group's
// transform off and on, clear it, and apply it (the canvas's baking, which Tools > Free Transform
// > Apply Transform runs too).
//
// The target is the lead graphic's transform, or the identity. Every edit starts from a copy of
// it and replaces the transform of every selected graphic with the result, with undo on each
// graphic's drawing. The slider ranges follow the target only when the lead graphic or the angle
// form changes, after Clear and on Rescale, so that a drag never moves its own slider's range.
// Nothing of the palette is kept in the user defaults.
//
// Two forms share this state: the full palette here and the compact CLVMiniFreeTransform.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "ui/palettes/named/CLVSaveNamedAttribute.h"
#include "ui/palettes/transform/FreeTransformValues.h"
#include "ui/palettes/transform/NamedFreeTransforms.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <QPointer>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace velloran {

class CLVDoubleSlider;

inline constexpr char kFreeTransformPanelHelpPage[] = "freeTransform.htm";
inline constexpr std::int64_t kFreeTransformPanelPaletteTag = 900000;

class CLVFreeTransformPanel : public CLVGraphicPanel, public SaveNamedAttributeHost {
public:
    // One slider and its field.
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };
    // What the controls show and allow for a lead graphic (the palette's enabling table).
    struct Enabling {
        bool add = false;
        bool remove = false;
        bool onOff = false;
        bool onOffShowsOn = true;
        bool clear = false;
        bool apply = false;
        bool values = false;
        friend bool operator==(const Enabling &, const Enabling &) = default;
    };

    explicit CLVFreeTransformPanel(CLVPanelServices services = {});
    ~CLVFreeTransformPanel() override;

    [[nodiscard]] static CLVFreeTransformPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("FreeTransform"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    [[nodiscard]] QString userDefaultKey() const override { return {}; }
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t>) override {}
    // The identity again; the selection is cleared and the palette resyncs.
    void restoreFactoryDefaults() override;
    void syncPanel() override;

    // The transform shown, which the edits start from; none before the first sync.
    [[nodiscard]] const std::optional<CLVAffineTrans> &panelTarget() const { return panelTarget_; }
    void setPanelTarget(std::optional<CLVAffineTrans> target) { panelTarget_ = std::move(target); }

    // --- the enabling table ---
    [[nodiscard]] Enabling enablingForLead(const CLVGraphic *lead);
    [[nodiscard]] static bool canApplyFreeTransformWithLeadGraphic(const CLVGraphic &graphic);

    // --- applying ---
    // Every processed graphic's transform replaced by the transform (or by itself followed by
    // the transform), with undo; the target becomes it when there was a graphic; a sync follows.
    void applyTransformAbsolute(const AffineTransform &transform);
    void applyTransformDelta(const AffineTransform &transform);
    // A pasted transform: the selection is made into free-transform groups first where a graphic
    // takes none or holds none, then the transform replaces theirs. False with nothing to take it.
    bool externalCallApplyTransform(const AffineTransform &transform);

    // --- the controls' actions ---
    void rotateSliderTransformAction(double value);
    void rotateTransformAction(double value);
    void scaleTransformAction(double value);
    void m11TransformAction(double value);
    void m12TransformAction(double value);
    void m21TransformAction(double value);
    void m22TransformAction(double value);
    void clearButtonAction();
    void rescaleSlidersTransformAction();
    void addButtonAction();
    void removeButtonAction();
    void onOffFreeTransformButtonAction();
    void applyButtonAction();
    void flipHorizontalFreeTransformAction();
    void flipVerticalFreeTransformAction();
    void flipPlus90FreeTransformAction();
    void flipMinus90FreeTransformAction();
    void flipMirrorFreeTransformAction();
    void helpFreeTransformAction();
    // The slider ranges from the target.
    void setSliderLimits();

    // --- named transforms ---
    // Shared by both forms.
    [[nodiscard]] NamedFreeTransforms &namedTransforms() { return namedTransforms_; }
    [[nodiscard]] Index lastUsedNamedTransformIndex() const { return lastUsedNamedTransformIndex_; }
    void absoluteNamedTransformAction(Index index);
    void deltaNamedTransformAction(Index index);
    void saveAbsoluteNamedTransformAction();
    void saveDeltaNamedTransformAction();
    void removeNamedTransformAction();
    void buildStandardTransformsPopUp();
    void syncNamedTransformsMenu();
    [[nodiscard]] QStringList currentArrowNames() const override { return namedTransforms_.currentArrowNames(); }
    void addCurrentArrowShapeWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override;
    [[nodiscard]] CLVSaveNamedAttribute *saveNamedAttributePanel() const { return saveSheet_; }

    // --- the controls, for the compact form and the tests ---
    [[nodiscard]] const ValuePair &rotatePair() const { return rotate_; }
    [[nodiscard]] const ValuePair &scalePair() const { return scale_; }
    [[nodiscard]] const ValuePair &m11Pair() const { return m11_; }
    [[nodiscard]] const ValuePair &m12Pair() const { return m12_; }
    [[nodiscard]] const ValuePair &m21Pair() const { return m21_; }
    [[nodiscard]] const ValuePair &m22Pair() const { return m22_; }
    [[nodiscard]] QPushButton *addButton() const { return addButton_; }
    [[nodiscard]] QPushButton *removeButton() const { return removeButton_; }
    [[nodiscard]] QPushButton *onOffFreeTransformButton() const { return onOffButton_; }
    [[nodiscard]] QPushButton *clearButton() const { return clearButton_; }
    [[nodiscard]] QPushButton *applyButton() const { return applyButton_; }
    [[nodiscard]] QPushButton *rescaleSlidersButton() const { return rescaleButton_; }
    [[nodiscard]] QToolButton *standardTransformsPopUp() const { return popUp_; }
    [[nodiscard]] QMenu *standardTransformsMenu() const { return popUpMenu_; }
    [[nodiscard]] Index saveAbsoluteNameMenuIndex() const { return saveAbsoluteIndex_; }
    [[nodiscard]] Index saveDeltaNameMenuIndex() const { return saveDeltaIndex_; }
    [[nodiscard]] Index removeNameMenuIndex() const { return removeIndex_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls; the full form's grid here.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVFreeTransform"); }

private:
    void makeControls(QWidget *content);
    void connectControls();
    // The panel's values changed and their transform applied absolutely (the target's
    // translation kept), the step named, the syncs flushed; the values are kept to show while
    // the target is their transform.
    void editValues(const std::function<void(FreeTransformParameters &)> &change, const char *undoName,
                    bool flush = true);
    // The values the panel shows for its target: the latest typed ones whose transform it is,
    // else the ones read from it.
    [[nodiscard]] FreeTransformParameters currentValues() const;
    void applyStandard(const AffineTransform &transform, const char *undoName);
    void applyTransformWith(const std::function<AffineTransform(const AffineTransform &)> &make,
                            const AffineTransform &given);
    void nameStep(const char *undoName);
    void performCanvasCommand(const char *action);
    void showValues();
    void enableControls(const Enabling &enabling);
    [[nodiscard]] QMenu *subMenuWithDirective(bool delta, QWidget *parent);

    std::optional<CLVAffineTrans> panelTarget_;
    // The values typed lately and the transforms they made, newest last, so that an undone or
    // redone step shows the values it was made with.
    std::vector<std::pair<FreeTransformParameters, AffineTransform>> typedValues_;
    std::uint64_t lastGraphicTag_ = std::numeric_limits<std::uint64_t>::max();
    std::int32_t lastAngleForm_ = 666;
    NamedFreeTransforms &namedTransforms_ = sharedNamedFreeTransforms();
    // The list's read count the pop-up was built from.
    std::uint64_t builtFromRead_ = 0;
    Index lastUsedNamedTransformIndex_ = -1;
    Index saveAbsoluteIndex_ = -1;
    Index saveDeltaIndex_ = -1;
    Index removeIndex_ = -1;
    QPointer<CLVSaveNamedAttribute> saveSheet_;
    bool savingAbsolute_ = true;

    QPushButton *rescaleButton_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QPushButton *onOffButton_ = nullptr;
    ValuePair rotate_;
    ValuePair scale_;
    ValuePair m11_;
    ValuePair m12_;
    ValuePair m21_;
    ValuePair m22_;
    QToolButton *popUp_ = nullptr;
    QMenu *popUpMenu_ = nullptr;
};

} // namespace velloran
