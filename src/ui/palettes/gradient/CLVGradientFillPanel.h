// The "Gradient Fill" palette: shows the gradient fill of the lead selected graphic that takes
// gradients, or the fill new graphics receive when none is selected, and edits it on three tabs:
// colours (kind, start and end colours, levels, overlap), geometry (burst shape, on-screen
// adjust, angle, radius, symmetry, burst rectangle) and effects (colour space, convergence,
// start and finish).
//
// Two roads change fills. Choosing a kind, a burst shape or a burst rectangle gives every
// processed graphic one and the same fill, built from the lead graphic's; every other control
// changes one setting in each graphic's own fill (members of groups included), so each keeps its
// own colours. With nothing selected the default fill changes instead: a one-setting change is
// undoable, a whole new fill is not. A value equal to the one shown records nothing.
//
// Intermediate colours (CLVGradientFillPanelIntermediates.cpp) are inspected one at a time,
// chosen from a pop-up; which one is remembered per fill (attributes/GradientInspectedIntermediate.h).
// Named gradients (CLVGradientFillPanelNamed.cpp, NamedGradients.h) are the user's list of
// gradients under names, read when the window loads. The burst shape view (CLVBurstShapeView.h)
// edits a burst kind's rectangle and takes dropped shapes.
#pragma once

#include "attributes/CLVGradientFill.h"
#include "ui/palettes/PanelTabSelection.h"
#include "ui/palettes/gradient/NamedGradients.h"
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
class QTabWidget;

namespace velloran {

class CLVBurstNameInput;
class CLVBurstShapeView;
class CLVColorList;
class CLVColorWell;
class CLVDoubleSlider;

inline constexpr char kGradientFillPanelHelpPage[] = "gradientFillPanel.htm";
inline constexpr char kGradientFillOrientationHelpPage[] = "gradientFillOrientation.htm";

// Posted on the default centre, with no sender, when the user's burst shapes changed; the user
// info holds the whole list of graphic dictionaries under kBurstShapesKey.
inline constexpr char kBurstShapesChangedNotification[] = "CLVBurstShapesChangedNotification";
inline constexpr char kBurstShapesKey[] = "ReferenceGraphics";

class CLVGradientFillPanel : public AttributeDefaultsPanel<CLVGradientFill>, public SaveNamedAttributeHost {
public:
    enum Tab { ColorsTab = 0, GeometryTab = 1, EffectsTab = 2 };
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };
    // One setting of a fill: read from a fill, written into a working copy.
    struct GradientParameter {
        std::function<PlistValue(const CLVGradientFill &)> get;
        std::function<void(CLVMutableGradientFill &, const PlistValue &)> set;
    };

    explicit CLVGradientFillPanel(CLVPanelServices services = {});
    ~CLVGradientFillPanel() override;

    [[nodiscard]] static CLVGradientFillPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsGradientFill(); }
    [[nodiscard]] bool panelLeadHasAttribute(const CLVGraphic &graphic) const override { return graphic.gradientFillIsOn(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("GradientFill"); }
    [[nodiscard]] CLVPanel &otherController() override;
    void syncPanel() override;
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &panelTarget() const { return panelTarget_; }
    [[nodiscard]] QString propertyDragType() const override;
    // Only for a fill of exactly the gradient class whose kind is not None.
    [[nodiscard]] QByteArray propertyDragData() const override;
    [[nodiscard]] QImage propertyDraggingImage() const override;
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;
    // A value above 2 stores 0 and leaves the tabs alone.
    void setPanelTabSelection(std::uint64_t tab);
    [[nodiscard]] std::uint64_t panelTabSelection() const;

    // --- applying ---
    // The one fill for every processed graphic (undoable), then shown; with none processed it
    // becomes the default fill, without undo. A deferred sync follows.
    void applyGradientFill(const std::shared_ptr<const CLVGradientFill> &fill);
    // One setting in each processed graphic's own fill (group members included), or in the
    // default fill, undoably. Nothing for a none value or a value every fill holds already.
    void applyGradientFillParameter(const PlistValue &value, const GradientParameter &parameter);
    // The rectangle, in fractions of the graphic, limited to the unit square; the fill's centre,
    // angle and radius follow its centre. The caller names the step.
    void setBurstRect(const Rect &rect);
    void turnOnGradientFill();
    void turnOffGradientFill();
    // The start and end colours for every processed graphic; a fill that is off first takes the
    // kind of the short code.
    void setGradientAndColors(const Color &start, const Color &end, const QString &code);

    // --- the controls' actions ---
    void gradientPopupAction();
    void toBitmapGradientAction();
    void toVectorGradientAction();
    void startGradientColorWellAction();
    void endGradientColorWellAction();
    void setStartGradientColor(const Color &color);
    void setEndGradientColor(const Color &color);
    void convergencePopupAction();
    void onScreenAdjustAction();
    void angleGradientAction(double value);
    void symmetryGradientAction(double value);
    void radiusGradientAction(double value);
    void levelsOfGradientAction(double value);
    void overlapPercentAction(double value);
    void startGradientAction(double value);
    void finishGradientAction(double value);
    void colorSpaceGradientFillAction();
    void burstXAction(double value);
    void burstYAction(double value);
    void burstWidthAction(double value);
    void burstHeightAction(double value);
    void burstNameAction();
    void helpEffectsGradientFillAction();
    void helpGeometryGradientFillAction();

    // --- intermediate colours ---
    // The fill's intermediate colours in order, each under its colour's key (duplicates numbered).
    [[nodiscard]] static CLVColorList intermediateColorListWithGradientFill(const CLVGradientFill &fill);
    void loadIntermediatePopupWithGradientFill(const std::shared_ptr<const CLVGradientFill> &fill);
    void loadIntermediatesWithGradientFill(const std::shared_ptr<const CLVGradientFill> &fill);
    void intermediateGradientColorWellAction();
    void transitionPopupAction();
    // The slider's or field's percent; held 0.5 percent inside the neighbouring transitions.
    void transitionGradientAction(double value);
    void addColorGradientAction();
    void dropColorGradientAction();
    void evenTransitionsAction();

    // --- named gradients ---
    // Once per run: reads the list and builds the pop-up.
    void buildNamedGradients();
    void constructNamedGradientsMenu();
    // Selects the entry the fill matches, "Other" for none, "None" for a fill of kind None.
    void syncNamedGradientsMenu(const CLVGradientFill &fill);
    [[nodiscard]] static QImage menuImageWithGradient(const CLVGradientFill &fill);
    [[nodiscard]] static QString otherItemForNamedGradientMenu();
    void namedGradientPopupItemAction(int item);
    void noneNamedGradientAction();
    void otherNamedGradientAction();
    void namedGradientAction(Index tag);
    void saveNamedGradientAction();
    void removeNamedGradientAction();
    [[nodiscard]] QStringList currentArrowNames() const override;
    void addCurrentArrowShapeWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override;
    [[nodiscard]] const NamedGradientList &namedGradients() const { return namedGradients_; }
    [[nodiscard]] CLVSaveNamedAttribute *saveNamedGradientSheet() const { return saveSheet_; }

    // --- burst shapes ---
    // 1-3 for the three burst kinds, 4 + the user's shape for Burst, 0 for other kinds.
    [[nodiscard]] Index burstSelectedIndexWithGradient(const CLVGradientFill &fill) const;
    void invalidateBurstNamePopup() { burstNamePopupValid_ = false; }
    void loadBurstNamePopupWithGradientFill(const CLVGradientFill &fill);
    void renameBurstAction(const QString &name);
    void cancelRenameBurst();
    [[nodiscard]] CLVBurstNameInput &burstNameInput();
    // The user's burst shapes, one list for the application, each normalised to unit size and
    // centred on the origin; the burst shape view adds to it.
    [[nodiscard]] static std::vector<std::shared_ptr<CLVGraphic>> &referenceGraphics();
    // The burst shapes the palette states kept between runs (their "ReferenceGraphics" list of
    // graphic dictionaries), handed over as the palette states are restored; the list is read
    // again from them on its next use.
    static void restoreReferenceGraphics(PlistArray dictionaries);
    // Tells the program the whole list of burst shapes changed: posts
    // kBurstShapesChangedNotification with the list's dictionaries, which the window program keeps
    // in the palette states.
    static void recordReferenceGraphics();
    // One graphic per dictionary, in order; a dictionary from which no graphic comes is skipped.
    [[nodiscard]] static std::vector<std::shared_ptr<CLVGraphic>> buildReferenceGraphics(const PlistArray &dictionaries);
    [[nodiscard]] static PlistArray referenceGraphicsDictionaries();

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QTabWidget *gradientFillTabView() const { return tabs_; }
    [[nodiscard]] QComboBox *gradientPopupButton() const { return kindPopup_; }
    [[nodiscard]] QComboBox *burstNamePopupButton() const { return burstNamePopup_; }
    [[nodiscard]] QComboBox *convergencePopupButton() const { return convergencePopup_; }
    [[nodiscard]] QComboBox *colorSpacePopupButton() const { return colorSpacePopup_; }
    [[nodiscard]] CLVColorWell *startGradientColorWell() const { return startWell_; }
    [[nodiscard]] CLVColorWell *endGradientColorWell() const { return endWell_; }
    [[nodiscard]] QCheckBox *onScreenAdjustCheckbox() const { return onScreenCheckbox_; }
    [[nodiscard]] const ValuePair &levels() const { return levels_; }
    [[nodiscard]] const ValuePair &overlapPercent() const { return overlap_; }
    [[nodiscard]] const ValuePair &angle() const { return angle_; }
    [[nodiscard]] const ValuePair &radius() const { return radius_; }
    [[nodiscard]] const ValuePair &symmetry() const { return symmetry_; }
    [[nodiscard]] const ValuePair &start() const { return start_; }
    [[nodiscard]] const ValuePair &finish() const { return finish_; }
    [[nodiscard]] QLineEdit *burstXField() const { return burstFields_[0]; }
    [[nodiscard]] QLineEdit *burstYField() const { return burstFields_[1]; }
    [[nodiscard]] QLineEdit *burstWidthField() const { return burstFields_[2]; }
    [[nodiscard]] QLineEdit *burstHeightField() const { return burstFields_[3]; }

    [[nodiscard]] CLVBurstShapeView *burstShapeView() const { return burstShapeView_; }
    [[nodiscard]] QComboBox *namedGradientPopupButton() const { return namedGradientPopup_; }
    [[nodiscard]] QComboBox *intermediatePopupButton() const { return intermediatePopup_; }
    [[nodiscard]] CLVColorWell *intermediateColorWell() const { return intermediateWell_; }
    [[nodiscard]] const ValuePair &transition() const { return transition_; }
    [[nodiscard]] QPushButton *addColorButton() const { return addColorButton_; }
    [[nodiscard]] QPushButton *dropColorButton() const { return dropColorButton_; }
    [[nodiscard]] QPushButton *evenTransitionsButton() const { return evenTransitionsButton_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // The full form lays the controls out on three tabs; the compact form as control sets.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVGradientFill"); }
    // Whether the controls of every tab show at once (the compact form, which has no tabs).
    [[nodiscard]] virtual bool showsAllControls() const { return false; }

private:
    [[nodiscard]] static std::uint64_t &referenceGraphicsGeneration();
    // The commands reached from the canvas run while the palette may be closed, its shown fill
    // that of another drawing: they start from what the lead graphic shows now.
    void targetLeadGraphic();
    void makeControls(QWidget *content);
    void connectControls();
    void connectPair(const ValuePair &pair, void (CLVGradientFillPanel::*action)(double));
    void buildGradientPopupMenu();
    void syncGradientPopupMenuWithLeadGraphic(const CLVGraphic *lead);
    void syncColorsTab(const CLVGradientFill &fill);
    void syncGeometryTab(const CLVGradientFill &fill);
    void syncEffectsTab(const CLVGradientFill &fill);
    void nameAction(const char *name);
    void postColorSpaceChange();
    [[nodiscard]] std::shared_ptr<const CLVGradientFill> shownFill() const;
    // Each processed graphic, or each member of a processed group that has a gradient; the group
    // is redrawn afterwards.
    void forEachGradientGraphic(const std::function<void(const std::shared_ptr<CLVGraphic> &)> &apply);
    void setDefaultGradientParameter(const PlistValue &value, const GradientParameter &parameter);
    void applyBurstGeometry(const std::function<void(CLVMutableGradientFill &)> &change);
    void burstRectAction(double value, int side, const char *actionName);
    void convertKindWithoutUndo(bool toBitmap);

    std::shared_ptr<const CLVGradientFill> panelTarget_;
    PanelTabSelection tabSelection_{EffectsTab};
    bool burstNamePopupValid_ = false;
    // The reference-graphics list the pop-up was built from; a reloaded list has a new one.
    std::uint64_t burstNamePopupGeneration_ = 0;
    QPointer<CLVBurstNameInput> burstNameInput_;
    NamedGradientList namedGradients_;
    bool namedGradientsBuilt_ = false;
    int noneNameMenuIndex_ = -1;
    int saveNameMenuIndex_ = -1;
    int removeNameMenuIndex_ = -1;
    Index namedGradientMatchIndex_ = -1;
    QPointer<CLVSaveNamedAttribute> saveSheet_;

    QTabWidget *tabs_ = nullptr;
    QComboBox *kindPopup_ = nullptr;
    QComboBox *burstNamePopup_ = nullptr;
    QComboBox *convergencePopup_ = nullptr;
    QComboBox *colorSpacePopup_ = nullptr;
    QComboBox *namedGradientPopup_ = nullptr;
    QComboBox *intermediatePopup_ = nullptr;
    CLVColorWell *startWell_ = nullptr;
    CLVColorWell *endWell_ = nullptr;
    CLVColorWell *intermediateWell_ = nullptr;
    CLVBurstShapeView *burstShapeView_ = nullptr;
    QCheckBox *onScreenCheckbox_ = nullptr;
    ValuePair transition_;
    ValuePair levels_;
    ValuePair overlap_;
    ValuePair angle_;
    ValuePair radius_;
    ValuePair symmetry_;
    ValuePair start_;
    ValuePair finish_;
    QLineEdit *burstFields_[4] = {};
    QPushButton *dropColorButton_ = nullptr;
    QPushButton *addColorButton_ = nullptr;
    QPushButton *evenTransitionsButton_ = nullptr;
    QPushButton *helpEffectsButton_ = nullptr;
    QPushButton *helpGeometryButton_ = nullptr;
};

} // namespace velloran
