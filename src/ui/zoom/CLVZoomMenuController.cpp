/*
 * Owns the zoom strip of a window, decides where it sits and carries out what its two pop-ups ask
 * for. An action changes the document, a layer or the zoom palette first and refreshes the pop-ups
 * afterwards, since they are rebuilt from the state they then find. Zoom actions refresh through
 * zoomChanged; layer actions go through the window's syncLayersDrawer callback, which may be
 * unset. After cleanControllerTriad the document pointers are null, and the methods that need them
 * do nothing or fall back to a default.
 */
#include "ui/zoom/CLVZoomMenuController.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"
#include "ui/context/DocumentWindowLayout.h"
#include "ui/zoom/CLVPopupZoomMenuButton.h"
#include "ui/zoom/CLVZoomMenuView.h"
#include "ui/zoom/CLVZoomPanel.h"
#include "ui/zoom/CalibratedZoom.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>

namespace velloran {

namespace {

bool zoomStripOverlayScrollBars(const QWidget &widget)
{
    return widget.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &widget) != 0;
}

} // namespace

CLVZoomMenuController::CLVZoomMenuController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : controller_(controller), document_(document), canvas_(canvas), zoomMenuView_(new CLVZoomMenuView)
{
    zoomMenuView_->setController(controller, document, canvas, this);
}

CLVZoomMenuController::~CLVZoomMenuController()
{
    // A parent widget may have deleted the strip already; the QPointer is then null and the delete
    // has no effect.
    delete zoomMenuView_.data();
}

CLVZoomMenuView *CLVZoomMenuController::zoomMenuView() const
{
    return zoomMenuView_;
}

double CLVZoomMenuController::currentZoomPercent() const
{
    return document_ ? document_->zoomPercent() : 100;
}

// When true, the layers pop-up follows the layer of the selected graphics instead of the active
// layer, see CLVZoomMenuView::targetLayer.
bool CLVZoomMenuController::watchingSelection() const
{
    if (!document_ || document_->layers().size() < 2)
        return false;
    switch (document_->layerSelect()) {
    case LayerSelectMode::SelectOthers:
    case LayerSelectMode::SelectAll:
    case LayerSelectMode::SelectAbove:
    case LayerSelectMode::SelectBelow:
    case LayerSelectMode::SelectAllAbove:
    case LayerSelectMode::SelectAllBelow:
        return true;
    default:
        return false;
    }
}

void CLVZoomMenuController::cleanControllerTriad()
{
    controller_ = nullptr;
    document_ = nullptr;
    canvas_ = nullptr;
    if (zoomMenuView_) {
        zoomMenuView_->cleanControllerTriad();
        zoomMenuView_->hide();
        // Out of the window's widget tree, the strip is not deleted along with the window's
        // content; it remains this controller's to delete.
        zoomMenuView_->setParent(nullptr);
    }
}

void CLVZoomMenuController::resizeZoomMenuView(QWidget *content, double leftDrawersWidth)
{
    QAbstractScrollArea *canvas = canvas_ && controller_ ? controller_->canvasWidget() : nullptr;
    if (!zoomMenuView_ || !canvas || !content)
        return;
    QScrollBar *horizontal = canvas->horizontalScrollBar();
    const ZoomStripPlacement placement = placeZoomStrip(leftDrawersWidth, zoomStripOverlayScrollBars(*canvas));
    const int height = horizontal->sizeHint().height();
    switch (placement.place) {
    case ZoomStripPlace::Hidden:
        zoomMenuView_->hide();
        zoomMenuView_->setParent(nullptr);
        return;
    case ZoomStripPlace::UnderLeftDrawer:
        // Changing the parent hides a widget, even one that was visible, so the show() after the
        // switch is needed.
        if (zoomMenuView_->parentWidget() != content)
            zoomMenuView_->setParent(content);
        // The placement beside the scroll bar fixes the width; unless these limits are lifted,
        // setGeometry would be held to that old width.
        zoomMenuView_->setMinimumWidth(0);
        zoomMenuView_->setMaximumWidth(QWIDGETSIZE_MAX);
        // The strip sits on the content's bottom edge: with content 600 high and a scroll bar hint
        // of 15 it starts at y 585.
        zoomMenuView_->setGeometry(0, content->height() - height, int(placement.width), height);
        zoomMenuView_->raise();
        break;
    case ZoomStripPlace::BesideScrollBar:
        zoomMenuView_->setFixedSize(int(placement.width), height);
        // The strip is added only when it is not yet among the scroll bar's widgets; a later call
        // for the same place just changes its size.
        if (!canvas->scrollBarWidgets(Qt::AlignLeft).contains(zoomMenuView_.data()))
            canvas->addScrollBarWidget(zoomMenuView_, Qt::AlignLeft);
        break;
    }
    zoomMenuView_->show();
    // If the size did not change there is no resize event to lay out the buttons, so the layout is
    // asked for directly.
    zoomMenuView_->initBorderPath();
    zoomMenuView_->buildLayersPopUpMenu();
}

void CLVZoomMenuController::invalidateZoomMenuView()
{
    if (zoomMenuView_)
        zoomMenuView_->update();
}

void CLVZoomMenuController::setWindowIsMain(bool flag)
{
    if (zoomMenuView_)
        zoomMenuView_->setWindowIsMain(flag);
}

void CLVZoomMenuController::syncLayersMenu()
{
    if (zoomMenuView_)
        zoomMenuView_->buildLayersPopUpMenu();
}

void CLVZoomMenuController::zoomChanged()
{
    if (zoomMenuView_)
        zoomMenuView_->buildZoomPopUpMenu();
}

void CLVZoomMenuController::recordCalibration(double zoom)
{
    if (!zoomMenuView_)
        return;
    // Flag and value must both be set before zoomChanged, whose rebuild reads them from the strip.
    zoomMenuView_->setZoomWasCalibrated(true);
    zoomMenuView_->setCalibratedZoom(zoom);
    zoomChanged();
}

// --- zoom actions ---------------------------------------------------------------------------------

void CLVZoomMenuController::straightPercentZoomAction(const QString &title)
{
    if (!document_)
        return;
    // Cuts off the last character, the percent sign, and reads the rest: "150%" gives 150. A title
    // that is not a number would give 0.
    document_->autoZoomPercent(title.left(title.size() - 1).toDouble());
    zoomChanged();
}

void CLVZoomMenuController::zoomCalibrateAction()
{
    if (!controller_ || !controller_->window() || !document_)
        return;
    const double zoom = calibratedZoomPercentForWindow(controller_->window());
    document_->autoZoomPercent(zoom);
    if (zoomMenuView_) {
        zoomMenuView_->setZoomWasCalibrated(true);
        zoomMenuView_->setCalibratedZoom(zoom);
    }
    zoomChanged();
}

void CLVZoomMenuController::zoomToolsZoomAction()
{
    CLVZoomPanel::toggleSharedZoomPanel();
    zoomChanged();
}

void CLVZoomMenuController::zoomPaletteAction(int code)
{
    CLVZoomPanel &panel = CLVZoomPanel::sharedZoomPanel();
    if (code == 1127)
        panel.zoomDocAction();
    else if (code == 1128)
        panel.zoomSelAction();
    else if (code == 1129)
        panel.zoomDragAction();
    // Runs for an unlisted code too: the palette is then left alone, but the pop-up is still
    // rebuilt.
    zoomChanged();
}

// --- layer actions --------------------------------------------------------------------------------

void CLVZoomMenuController::layerSelectMenuAction(const QString &title)
{
    if (!document_)
        return;
    // The flag must match the one given to layerSelectModeName when the Enable submenu is built,
    // as the title is turned back into its mode here.
    document_->setLayerSelect(layerSelectModeFromName(title, true));
    if (syncLayersDrawer)
        syncLayersDrawer();
}

void CLVZoomMenuController::setActiveLayer(const QString &name)
{
    if (!document_)
        return;
    // A name that no layer has any more leaves the active layer as it is; the drawer is synced all
    // the same.
    if (CLVLayer *layer = document_->layerWithName(name))
        document_->setActiveLayer(layer);
    if (syncLayersDrawer)
        syncLayersDrawer();
}

void CLVZoomMenuController::layerOnMenuAction(const QString &name)
{
    if (!document_)
        return;
    if (CLVLayer *layer = document_->layerWithName(name))
        layer->setLayerState(LayerState::On);
    if (syncLayersDrawer)
        syncLayersDrawer();
}

// Turns a layer off, first moving the active role elsewhere if it holds it. With A active, B off
// and C on, turning A off makes C active.
void CLVZoomMenuController::layerOffMenuAction(const QString &name)
{
    CLVLayer *layer = document_ ? document_->layerWithName(name) : nullptr;
    if (!layer)
        return;
    if (layer == document_->activeLayer()) {
        // The active layer hands over to the first other layer that is on, else the first layer.
        CLVLayer *replacement = nullptr;
        for (const std::shared_ptr<CLVLayer> &other : document_->layers()) {
            if (other.get() != layer && other->layerState() == LayerState::On) {
                replacement = other.get();
                break;
            }
        }
        if (!replacement && !document_->layers().empty())
            replacement = document_->layers().front().get();
        // With no other layer on and this one first in the list, the fallback is the layer itself.
        // It then stays on and active, and the selection is kept.
        if (replacement == layer || !replacement)
            return;
        if (canvas_)
            canvas_->selection().deselectAll();
        document_->setActiveLayer(replacement);
        layer->setLayerState(LayerState::Off);
    } else {
        if (canvas_)
            canvas_->selection().deselectAll();
        layer->setLayerState(LayerState::Off);
    }
    if (syncLayersDrawer)
        syncLayersDrawer();
    // Called directly as well, so that the pop-up is refreshed even when the window has set no
    // drawer callback.
    syncLayersMenu();
}

void CLVZoomMenuController::nothingLayerMenuAction()
{
    syncLayersMenu();
}

} // namespace velloran
