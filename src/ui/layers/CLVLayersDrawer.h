// The layers drawer of a drawing window: a side panel at the left or right edge of the canvas
// that lists the drawing's layers in a table (CLVLayersTableView over CLVLayersDataSource) and
// carries the controls that act on them: the layer-select mode, the switch that draws the active
// layer above the others, the colour space of the selected layers, the hide-dimensions box, and
// the buttons that add, delete and flatten layers. Above the table stands the group of the named
// layer configurations (layersConfigView).
//
// The drawer owns no layers: every change goes through the document and its layers, and
// everything shown is read from them again at each resynchronisation. Whoever changes layers or
// graphics asks for syncLayersDrawer through the deferred panel sync; the drawer's own actions
// end by flushing it. Its widgets are built in code and laid out by LayersDrawerLayout's numbers.
//
// Made by the window (CLVDocumentWindow), bound to it by setupDrawer, opened and closed any
// number of times, shut down with the window.
#pragma once

#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVLayersConfiguration.h"
#include "ui/ControlTouches.h"
#include "ui/frame/CLVDrawer.h"
#include "ui/layers/CLVLayerContainerView.h"
#include "ui/layers/CLVLayersBackgroundView.h"
#include "ui/layers/CLVLayersTableView.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVLayer;
class CLVLayersDataSource;

class CLVLayersDrawer : public CLVDrawer, public SyncTarget, public LayersTableDelegate, public DashNamePanelHost {
public:
    using LayerList = CLVDocument::LayerList;

    // The table's questions go through the presenter (empty: the message box).
    explicit CLVLayersDrawer(QuestionPresenter questions = {});
    ~CLVLayersDrawer() override;

    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVLayersBackgroundView *layersBkgView() const { return background_; }
    [[nodiscard]] CLVLayersTableView *layersTableView() const { return table_; }
    [[nodiscard]] CLVLayersDataSource *layersDataSource() const { return dataSource_.get(); }
    // The group of the named layer configurations, above the table.
    [[nodiscard]] QWidget *layersConfigView() const { return configView_; }
    [[nodiscard]] CLVLayerContainerView *layersContainerView() const { return container_; }
    // The controls below the table.
    [[nodiscard]] QWidget *layersControlsView() const { return controls_; }
    [[nodiscard]] QComboBox *layerSelectPopup() const { return layerSelectPopup_; }
    [[nodiscard]] QCheckBox *layerActiveAboveCheckBox() const { return activeAboveCheckBox_; }
    [[nodiscard]] QComboBox *layerColorSpacePopup() const { return colorSpacePopup_; }
    [[nodiscard]] QCheckBox *layerHideDimensionsCheckBox() const { return hideDimensionsCheckBox_; }
    [[nodiscard]] QPushButton *layerAddButtonControl() const { return addButton_; }
    [[nodiscard]] QPushButton *layerDeleteButtonControl() const { return deleteButton_; }
    [[nodiscard]] QPushButton *layerFlattenButtonControl() const { return flattenButton_; }

    // --- opening, closing, layout ---
    // Opens at the edge; a window smaller than its new minimum grows to it plus 120 wide and
    // 190 high, its top edge kept.
    void clvOpenDrawerOnEdge(DrawerEdge edge) override;
    void clvCloseDrawer() override;
    // Lays the drawer out in the window (LayersDrawerLayout.h); nothing while the document shuts
    // down.
    void clvResizeDrawer() override;
    void resizeDrawer() { clvResizeDrawer(); }
    void shutDown() override;

    // --- resynchronisation ---
    // Full: the table and the controls, the delete button, the zoom strip's layers menu; the
    // canvas's selection is kept. Nothing while the window holds palette syncs off, and a nested
    // call returns at once.
    void syncLayersDrawer() override;
    // The table and the controls only; a nested call returns at once.
    void refreshLayersDrawer();
    // The same two later, through the deferred panel sync.
    void requestLayersDrawerSync() override;
    void requestLayersDrawerRefresh();
    void selectLayer(const CLVLayer *layer);
    void requestGInspectHighlightWithLayerIndex(Index row);
    void clearGInspectHighlight();

    // --- the controls ---
    void syncLayerDeleteButton();
    void setupLayerSelectPopup();
    void syncLayerSelectPopup();
    void setupLayerColorSpacePopup();
    void syncLayerColorSpacePopup();
    void layerSelectPopupButtonAction(const QString &title);
    void layerActiveAboveAction();
    void layerColorSpaceAction(const QString &title);
    // A new layer at the top, made active and selected (also the zoom strip's "Add Layer").
    void layerAddButton();
    void layerDeleteButton();
    // The visible drawing into one new layer on top, as the undo step "Flatten Layers"; the
    // user's clipboard is not touched.
    void layerFlattenButton();

    // --- table delegate ---
    void tableViewSelectionDidChange() override;
    // Only the names, only of rows within the list, never of the "Paper" and "Guides" layers.
    [[nodiscard]] bool shouldEditTableColumn(int column, int row) const override;

protected:
    void makeRoomForOpening() override;
    void didSetupDrawer() override;

private:
    class DeferredRefresh;

    void buildControls();
    using CLVDrawer::canvas;
    [[nodiscard]] bool windowIsMain() const;
    [[nodiscard]] LayerList selectedLayers() const;
    void syncHideDimensionsCheckBox(const LayerList &selected);
    void growWindowToItsMinimum();
    // The flatten's undo chain: each step restores the layer-select mode and the active layer and
    // registers the next; the layer itself and its graphics come and go by the document's and
    // the canvas's own steps.
    void unflattenLayers(LayerSelectMode mode);
    void reflattenLayers(LayerSelectMode mode, const std::shared_ptr<CLVLayer> &layer);
    void reunflattenLayers(LayerSelectMode mode, const std::shared_ptr<CLVLayer> &layer);

    QPointer<CLVLayersBackgroundView> background_;
    QPointer<QWidget> configView_;
    QPointer<CLVLayerContainerView> container_;
    QPointer<CLVLayersTableView> table_;
    QPointer<QWidget> controls_;
    QPointer<QComboBox> layerSelectPopup_;
    QPointer<QCheckBox> activeAboveCheckBox_;
    QPointer<QComboBox> colorSpacePopup_;
    QPointer<QCheckBox> hideDimensionsCheckBox_;
    QPointer<QPushButton> addButton_;
    QPointer<QPushButton> deleteButton_;
    QPointer<QPushButton> flattenButton_;
    std::unique_ptr<CLVLayersDataSource> dataSource_;
    std::unique_ptr<DeferredRefresh> deferredRefresh_;
    QSize sizeBeforeOpening_;
    bool syncHoldOff_ = false;
    bool refreshHoldOff_ = false;
    // Set while the pop-ups are refilled, so that their change signals act on nothing.
    bool fillingControls_ = false;

    // --- the state pop-up and the colour modification (CLVLayersDrawerStates.cpp) ---
public:
    [[nodiscard]] QComboBox *layerStatePopup() const { return layerStatePopup_; }
    [[nodiscard]] QCheckBox *layerColorModOnCheckBox() const { return colorModOnCheckBox_; }
    [[nodiscard]] QLineEdit *layerOpacityTextField() const { return opacityTextField_; }
    [[nodiscard]] CLVDoubleSlider *layerOpacitySlider() const { return opacitySlider_; }
    [[nodiscard]] QLineEdit *layerTintFractionTextField() const { return tintFractionTextField_; }
    [[nodiscard]] CLVDoubleSlider *layerTintFractionSlider() const { return tintFractionSlider_; }
    [[nodiscard]] CLVColorWell *layerTintColorWell() const { return tintColorWell_; }
    [[nodiscard]] static QString multipleSelectionLayersPopupStateName();
    // The states in pop-up order: Active, On, Off.
    void setupLayerStatePopup();
    // The state of the given layers ("Multiple" added while they differ); none stops after the
    // refill.
    void syncLayerStatePopupForSelectedLayers(const LayerList *selected);
    // The first layer's colour modification; a default one, disabled, for none selected.
    void syncLayerColorModForSelectedLayers(const LayerList *selected);
    void layerStatePopupButtonAction(const QString &title);
    void layerHideDimensionsAction();
    void layerColorModOnAction();
    // Values are clamped to 0 to 1.
    void layerOpacityAction(double value);
    void layerTintFractionAction(double value);
    void layerTintColorWellAction(const Color &color);
    void applyColorMod();
    // Applies a layer-state record (layers found by name; groups of a name that names no layer
    // change nothing) and registers the inverse. The undo of every change of the controls; the
    // window offers it to the canvas.
    void restoreValuesForLayersWithNewRecordArray(const PlistArray &record, const PlistArray &replaced);

    // --- the named layer configurations (CLVLayersDrawerConfigs.cpp) ---
    [[nodiscard]] QComboBox *layerConfigPopup() const { return layerConfigPopup_; }
    [[nodiscard]] QPushButton *layerConfigAddButton() const { return layerConfigAddButton_; }
    [[nodiscard]] QPushButton *layerConfigDeleteButton() const { return layerConfigDeleteButton_; }
    [[nodiscard]] CLVDashSaveNamed *nameLayerConfigPanel() const { return nameLayerConfigPanel_; }
    [[nodiscard]] const std::vector<CLVLayersConfiguration> &currentLayersConfigs() const { return currentLayersConfigs_; }
    void buildLayerConfigurationPopup();
    void syncLayersConfigPopup();
    void loadLayerConfig(const QString &title);
    void layerConfigPopupButtonAction();
    void layerConfigAddAction();
    void layerConfigDeleteAction();
    // The name sheet's host: the names in use, the name saved, the window it attaches to.
    [[nodiscard]] QStringList currentDashNames() const override;
    void addCurrentDashWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNameAttachWindow() const override;

private:
    void buildStateControls();
    void buildConfigControls();
    void changeSelectedLayers(const char *actionName, const std::function<void(CLVLayer &)> &change);
    void registerLayerRecordUndo(const PlistArray &before, const char *actionName);

    QPointer<QComboBox> layerStatePopup_;
    QPointer<QCheckBox> colorModOnCheckBox_;
    QPointer<QLineEdit> opacityTextField_;
    QPointer<CLVDoubleSlider> opacitySlider_;
    QPointer<QLineEdit> tintFractionTextField_;
    QPointer<CLVDoubleSlider> tintFractionSlider_;
    QPointer<CLVColorWell> tintColorWell_;
    QPointer<QComboBox> layerConfigPopup_;
    QPointer<QPushButton> layerConfigAddButton_;
    QPointer<QPushButton> layerConfigDeleteButton_;
    QPointer<CLVDashSaveNamed> nameLayerConfigPanel_;
    std::vector<CLVLayersConfiguration> currentLayersConfigs_;
};

} // namespace velloran
