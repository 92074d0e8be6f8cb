// The "Align to Grid" palette: chooses the grid reference of the selected graphics (which point of
// a graphic lands on the grid), or of new graphics when nothing is selected. A pop-up of the named
// positions, two percentage sliders and fields for a user-defined point, and a picture of the lead
// graphic with nine position buttons in which a click picks a position or a point. Every change is
// a new immutable reference swapped into the selection as one undoable step; the graphics are not
// moved.
//
// Two forms share the behaviour: this full form and CLVGridRefMini, whose rows are movable control
// sets. The attribute bar's snap menus choose positions through the shared full form.
#pragma once

#include "attributes/GridRefPositions.h"
#include "model/graphic/CLVGridRef.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QSlider;

namespace velloran {

class CLVGridRefView;

inline constexpr char kGridRefPanelHelpPage[] = "alignToGridPanel.htm";
inline constexpr std::int64_t kGridRefMiniPaletteTag = 700000;
// A fraction typed or slid this near the current one changes nothing.
inline constexpr double kGridRefFractionTolerance = 5e-4;

class CLVGridRefPanel : public CLVGraphicPanel {
public:
    explicit CLVGridRefPanel(CLVPanelServices services = {});
    ~CLVGridRefPanel() override;

    [[nodiscard]] static CLVGridRefPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsGridRef(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("GridRef"); }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kGridRefDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    // The lead graphic's reference becomes the one for new graphics; stored only from a click
    // with Command held.
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    // With Command held the stored one is removed first; then the stored one, else the factory one.
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void syncPanel() override;

    // The lead graphic's reference, else the one for new graphics.
    [[nodiscard]] std::shared_ptr<const CLVGridRef> panelTarget();
    // The graphic the picture shows; none without a selection.
    [[nodiscard]] std::shared_ptr<CLVGraphic> pictureGraphic() { return leadGraphic(); }

    // Swapped into every processed graphic with undo, else made the reference for new graphics;
    // then a deferred sync. Nothing for none. Names no step.
    void applyGridRef(const std::shared_ptr<const CLVGridRef> &gridRef);

    // --- actions ---
    // The popup's title: its position ("None" reads as Top Left), the point kept.
    void gridRefPositionAction(const QString &title);
    // A percentage of the user-defined point on one axis; within the tolerance nothing happens.
    void xGridRefPercentAction(double percent);
    void yGridRefPercentAction(double percent);
    void setGridRefPosition(GridRefPosition position);
    void setGridRefPosition(GridRefPosition position, Point definedPoint);
    void helpAlignToGridAction();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] CLVGridRefView *gridRefView() const { return view_; }
    [[nodiscard]] QSlider *xGridRefPercentSlider() const { return xSlider_; }
    [[nodiscard]] QLineEdit *xGridRefPercentTextField() const { return xField_; }
    [[nodiscard]] QSlider *yGridRefPercentSlider() const { return ySlider_; }
    [[nodiscard]] QLineEdit *yGridRefPercentTextField() const { return yField_; }
    [[nodiscard]] QComboBox *gridRefPositionPopup() const { return popup_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls; the full form's column here.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVGridRef"); }

private:
    void makeControls(QWidget *content);
    void applyNamed(const std::shared_ptr<const CLVGridRef> &gridRef, const char *undoName);
    void percentAction(bool across, double percent);

    CLVGridRefView *view_ = nullptr;
    QSlider *xSlider_ = nullptr;
    QLineEdit *xField_ = nullptr;
    QSlider *ySlider_ = nullptr;
    QLineEdit *yField_ = nullptr;
    QComboBox *popup_ = nullptr;
};

} // namespace velloran
