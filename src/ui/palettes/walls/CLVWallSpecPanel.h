// The "Walls" palette: edits the wall settings (CLVWallSpec) of the selected walls, or, with
// nothing selected, the shared default new walls copy. The full form has two tabs: the wall's
// thickness, miter limit, the joins at its start, nodes and end, the line dimensions measure,
// automatic joining and whether each end is joined; and the four corner shapes. Each control's
// action changes one setting as one named undoable step; a wall whose end's join changed joins
// that end again. The sync enables the joins of joined ends and the corners of free ends.
//
// Two forms share the behaviour: this full form and CLVWallMini, whose rows are movable control
// sets (palette tag 800000).
#pragma once

#include "model/walls/CLVWallSpec.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace velloran {

inline constexpr char kWallsPanelHelpPage[] = "wallsPanel.htm";
inline constexpr std::int64_t kWallMiniPaletteTag = 800000;
// The miter slider's range, and what an entry is held to.
inline constexpr int kWallMiterSliderMin = 1;
inline constexpr int kWallMiterSliderMax = 25;
inline constexpr double kWallMiterEntryMax = 30;

class CLVWallSpecPanel : public CLVGraphicPanel {
public:
    explicit CLVWallSpecPanel(CLVPanelServices services = {});
    ~CLVWallSpecPanel() override;

    [[nodiscard]] static CLVWallSpecPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    // Walls, and groups (whose walls the palette changes).
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Walls"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormNormal; }
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kWallSpecDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    // The lead wall's settings (else the default's), cleared of joins, become the default for
    // new walls; the wall itself stays joined.
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;
    void syncPanel() override;

    // The lead wall's settings, else the shared default.
    [[nodiscard]] CLVWallSpec panelTarget();
    // The tab the full form shows; none for the compact form.
    [[nodiscard]] virtual std::optional<int> panelTabSelection() const;
    void setPanelTabSelection(int tab);

    // Changes one setting of every processed wall (members of a selected group too), with undo
    // on each wall's drawing; with nothing selected the shared default, with undo on the
    // palette's. A wall whose start or end join changed joins that end again. Names the step.
    void applyWallSpecParameter(const std::function<void(CLVWallSpec &)> &change, const char *undoName);

    // --- actions ---
    // The entry in the layer's units (an expression, with unit marks), made positive; an entry
    // that is no finite number or reads as 0 changes nothing and shows the current thickness
    // again.
    void wallThicknessAction(const QString &entry);
    // Rounded down to a whole number and held to 1 ... 30.
    void miterLimitAction(double entry);
    void startWallMatchAction(const QString &title);
    void endWallMatchAction(const QString &title);
    void nodesWallMatchAction(const QString &title);
    void dimensionWallAction(const QString &title);
    void autoMateAction(bool on);
    void startLeftWallMateAction(const QString &title);
    void endLeftWallMateAction(const QString &title);
    void endRightWallMateAction(const QString &title);
    void startRightWallMateAction(const QString &title);
    void wallSpecHelpAction();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QLineEdit *wallThicknessTextField() const { return thickness_; }
    [[nodiscard]] QSlider *miterLimitSlider() const { return miterSlider_; }
    [[nodiscard]] QLineEdit *miterLimitTextField() const { return miterField_; }
    [[nodiscard]] QComboBox *startWallMatchPopUp() const { return startMatch_; }
    [[nodiscard]] QComboBox *endWallMatchPopUp() const { return endMatch_; }
    [[nodiscard]] QComboBox *nodesWallMatchPopUp() const { return nodesMatch_; }
    [[nodiscard]] QComboBox *startLeftWallMatePopUp() const { return startLeftMate_; }
    [[nodiscard]] QComboBox *endLeftWallMatePopUp() const { return endLeftMate_; }
    [[nodiscard]] QComboBox *endRightWallMatePopUp() const { return endRightMate_; }
    [[nodiscard]] QComboBox *startRightWallMatePopUp() const { return startRightMate_; }
    [[nodiscard]] QComboBox *dimensionWallPopUp() const { return dimension_; }
    [[nodiscard]] QCheckBox *autoMateCheckbox() const { return autoMate_; }
    [[nodiscard]] QLabel *matedStartTextField() const { return matedStart_; }
    [[nodiscard]] QLabel *matedEndTextField() const { return matedEnd_; }
    [[nodiscard]] QTabWidget *panelTabView() const { return tabs_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls; the full form's two tabs here.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVWallSpecPanel"); }

private:
    void makeControls(QWidget *content);
    void connectControls();
    // The processed graphics with the members of selected groups in their place.
    [[nodiscard]] GraphicList wallGraphicsForProcessing();
    // The layer whose units lengths are shown in: the lead wall's, else the drawing's active one.
    [[nodiscard]] CLVLayer *thicknessLayer();
    // The shared default takes the settings, registering the swap back on the palette's undo.
    void swapDefaultWallSpec(const CLVWallSpec &spec);

    QLineEdit *thickness_ = nullptr;
    QSlider *miterSlider_ = nullptr;
    QLineEdit *miterField_ = nullptr;
    QComboBox *startMatch_ = nullptr;
    QComboBox *endMatch_ = nullptr;
    QComboBox *nodesMatch_ = nullptr;
    QComboBox *startLeftMate_ = nullptr;
    QComboBox *endLeftMate_ = nullptr;
    QComboBox *endRightMate_ = nullptr;
    QComboBox *startRightMate_ = nullptr;
    QComboBox *dimension_ = nullptr;
    QCheckBox *autoMate_ = nullptr;
    QLabel *matedStart_ = nullptr;
    QLabel *matedEnd_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    std::optional<int> tabToShow_;
};

} // namespace velloran
