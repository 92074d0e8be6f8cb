// The zoom strip of a drawing window: two pop-up buttons, the zoom pop-up (listed percents, the
// current zoom, zoom commands) and the layers pop-up (adding a layer, the layer-select mode,
// turning layers on and off, the active layer, opening the layers drawer). The strip builds the
// menus and paints its background; its controller performs their actions.
#pragma once

#include "ui/frame/CLVWindowView.h"

#include <optional>

class QAction;
class QMenu;

namespace velloran {

class CLVLayer;
class CLVPopupZoomMenuButton;
class CLVZoomMenuController;

class CLVZoomMenuView : public CLVWindowView {
public:
    explicit CLVZoomMenuView(QWidget *parent = nullptr);

    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                       CLVZoomMenuController *zoomMenuController);
    void cleanControllerTriad() override;

    [[nodiscard]] CLVPopupZoomMenuButton *zoomMenuButton() const { return zoomButton_; }
    [[nodiscard]] CLVPopupZoomMenuButton *layerMenuButton() const { return layerButton_; }

    void setZoomWasCalibrated(bool flag) { zoomWasCalibrated_ = flag; }
    [[nodiscard]] bool zoomWasCalibrated() const { return zoomWasCalibrated_; }
    void setCalibratedZoom(double zoom) { calibratedZoom_ = zoom; }
    [[nodiscard]] double calibratedZoom() const { return calibratedZoom_; }
    void setWindowIsMain(bool flag) override;

    // Places the buttons in the strip's bounds and rebuilds the zoom pop-up.
    void initBorderPath();
    void buildZoomPopUpMenu();
    // Brings the layers button's title up to date and leaves the menu, which lists every layer,
    // to be built when it is about to show: a drawing of many layers syncs on every change.
    void buildLayersPopUpMenu();
    // Before the layers pop-up opens: the menu is built if the layers changed since, "Various"
    // goes, the "Layers" item shows whether the layers drawer is open, and while the selection
    // is watched the active layer is shown.
    void layersMenuPoppingUp();
    // Whether the layers menu waits to be built when it next shows.
    [[nodiscard]] bool layersMenuPending() const { return layersMenuPending_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] CLVLayer *targetLayer() const;
    void buildSimpleLayerPopupMenu(QMenu &menu);
    void buildFullLayerPopupMenu(QMenu &menu, CLVLayer *target);
    // The title the built menu would show: its item tagged as selected.
    [[nodiscard]] QString layersPopUpTitle() const;
    void buildPendingLayersMenu();

    CLVPopupZoomMenuButton *zoomButton_;
    CLVPopupZoomMenuButton *layerButton_;
    CLVZoomMenuController *zoomMenuController_ = nullptr;
    bool zoomWasCalibrated_ = false;
    double calibratedZoom_ = 0;
    bool layersMenuPending_ = false;
};

} // namespace velloran
