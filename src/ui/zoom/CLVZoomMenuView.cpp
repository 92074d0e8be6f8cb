/*
 * Lays out the strip's two buttons and fills their menus, the zoom pop-up at once and the layers
 * pop-up on demand. A change to the layers only empties the old menu, sets a pending flag and
 * writes the title; the items are made when the menu is about to show. In both menus one item
 * carries the selected tag, from which the button takes its title, so tags must be in place before
 * syncTitle runs. Items pass their choice to the zoom menu controller, which changes the document
 * and asks for the rebuild.
 */
#include "ui/zoom/CLVZoomMenuView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"
#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/context/WindowThemeColors.h"
#include "ui/zoom/CLVPopupZoomMenuButton.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/ZoomMenuEntries.h"

#include <QMenu>
#include <QPainter>
#include "ui/context/MenuItemFields.h"

namespace velloran {

namespace {

constexpr int kLayerSelectModeCount = 13;
// The zoom pop-up's share of the strip.
constexpr double kZoomButtonShare = 0.42;
// CLVPopupZoomMenuButton::paintEvent reads this property under the same literal name, so the two
// must change together.
const char *const kTitleColorProperty = "clvTitleColor";

QColor calibratedTitleColor()
{
    return QColor::fromRgbF(75 / 255.0, 75 / 255.0, 230 / 255.0, 1);
}

// The tag goes into the action's data, where the button looks for the selected item; that field is
// therefore not free for other uses.
QAction *addTaggedPopupItem(QMenu &menu, const QString &title, int tag)
{
    QAction *item = menu.addAction(menuTitleText(title));
    item->setData(tag);
    return item;
}

// QMenu::clear() leaves the submenus, which are the menu's children.
void clearPopupMenu(QMenu &menu)
{
    // Without this each rebuild would leave the old Enable, Turn On and Turn Off menus behind as
    // hidden children. Direct children are enough, since a deleted submenu takes its own children
    // with it.
    for (QMenu *submenu : menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        delete submenu;
    menu.clear();
}

// Moves the selected tag to one item. Only items that already carry one of the two tags are
// rewritten, so separators and submenu entries keep their data. The button's title does not follow
// until syncTitle is called.
void selectPopupItem(QMenu &menu, QAction *chosen)
{
    for (QAction *action : menu.actions()) {
        const int tag = action->data().toInt();
        if (tag == kPopupSelectedTag || tag == kPopupOtherTag)
            action->setData(action == chosen ? kPopupSelectedTag : kPopupOtherTag);
    }
}

} // namespace

CLVZoomMenuView::CLVZoomMenuView(QWidget *parent)
    : CLVWindowView(parent), zoomButton_(new CLVPopupZoomMenuButton(this)), layerButton_(new CLVPopupZoomMenuButton(this))
{
    // The signal comes before the menu is displayed, which leaves time to make the pending items.
    QObject::connect(layerButton_->popupMenu(), &QMenu::aboutToShow, this, [this] { layersMenuPoppingUp(); });
}

void CLVZoomMenuView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                                    CLVZoomMenuController *zoomMenuController)
{
    CLVWindowView::setController(controller, document, canvas);
    zoomMenuController_ = zoomMenuController;
}

void CLVZoomMenuView::cleanControllerTriad()
{
    CLVWindowView::cleanControllerTriad();
    zoomMenuController_ = nullptr;
}

void CLVZoomMenuView::setWindowIsMain(bool flag)
{
    CLVWindowView::setWindowIsMain(flag);
    zoomButton_->setWindowIsMain(flag);
    layerButton_->setWindowIsMain(flag);
    update();
}

void CLVZoomMenuView::resizeEvent(QResizeEvent *event)
{
    CLVWindowView::resizeEvent(event);
    initBorderPath();
}

void CLVZoomMenuView::initBorderPath()
{
    // The fraction is cut off and the layers button takes the remainder, so no gap is left: a
    // width of 210 gives 88 and 122.
    const int zoomWidth = int(width() * kZoomButtonShare);
    zoomButton_->setGeometry(0, 0, zoomWidth, height());
    layerButton_->setGeometry(zoomWidth, 0, width() - zoomWidth, height());
    // Every layout, and so every resize, also rebuilds the zoom items from the current zoom.
    buildZoomPopUpMenu();
}

void CLVZoomMenuView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool main = graphicController() && graphicController()->windowIsMain();
    // The buttons cover the strip but fill only their inset frames, so this colour shows in the
    // margins around them.
    painter.fillRect(rect(), toQColor(widgetTheme(this).color(kThemeSideBarContentColor, main)));
    painter.setPen(QPen(zoomStripNamedColor(QStringLiteral("CLV_Popup_Border"), windowIsMain()), 0.5));
    // The border runs along the strip's top edge, next to the drawer or the scroll view above.
    painter.drawLine(QPointF(0.5, 0.5), QPointF(width() - 0.5, 0.5));
}

// Throws away all items and makes them again from the zoom and the calibration, so no state may be
// kept in the items themselves. Without a controller it assumes 100 percent.
void CLVZoomMenuView::buildZoomPopUpMenu()
{
    QMenu &menu = *zoomButton_->popupMenu();
    clearPopupMenu(menu);
    const double zoom = zoomMenuController_ ? zoomMenuController_->currentZoomPercent() : 100;
    // The stored calibrated value counts only once the flag is set; until then the entries are
    // built without a calibration.
    const std::optional<double> calibration = zoomWasCalibrated_ ? std::optional<double>(calibratedZoom_) : std::nullopt;
    for (const ZoomMenuEntry &entry : buildZoomMenuEntries(zoom, calibration)) {
        if (entry.isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction *item = addTaggedPopupItem(menu, entry.title, entry.tag);
        item->setProperty("clvZoomCode", entry.code);
        if (entry.calibrationMark) {
            item->setProperty(kTitleColorProperty, calibratedTitleColor());
            QFont font = item->font();
            font.setItalic(false);
            item->setFont(font);
        }
        // The connections capture this pointer by value. They end with the view, their context
        // object, and the controller deletes the view in its own destructor. Without a controller
        // the items are listed but not connected.
        CLVZoomMenuController *controller = zoomMenuController_;
        if (!controller)
            continue;
        const QString title = entry.title;
        switch (entry.code) {
        case 1126:
            QObject::connect(item, &QAction::triggered, this, [controller] { controller->zoomCalibrateAction(); });
            break;
        case 1130:
            QObject::connect(item, &QAction::triggered, this, [controller] { controller->zoomToolsZoomAction(); });
            break;
        case 1127:
        case 1128:
        case 1129:
            QObject::connect(item, &QAction::triggered, this, [controller, code = entry.code] { controller->zoomPaletteAction(code); });
            break;
        // This entry is shown but triggers nothing; it must be kept out of the default case, which
        // would read its title as a percentage.
        case 1131:
            break;
        // Other codes stand for plain percentages, and the entry's title is what carries the
        // number to the controller.
        default:
            QObject::connect(item, &QAction::triggered, this, [controller, title] { controller->straightPercentZoomAction(title); });
            break;
        }
    }
    zoomButton_->syncTitle();
}

// The layer the pop-up shows as selected. Null means that the selected graphics lie on different
// layers, shown as "Various", or that there is no document or active layer.
CLVLayer *CLVZoomMenuView::targetLayer() const
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return nullptr;
    CLVLayer *target = editContextOf(document)->activeLayer();
    CanvasContext *context = canvas();
    // The active layer is the answer unless the mode selects on other layers and something is
    // selected.
    if (!zoomMenuController_ || !zoomMenuController_->watchingSelection() || !context || context->selection().selectedGraphics().empty())
        return target;
    const auto selection = context->selection().selectedGraphics();
    CLVLayer *first = selection.front()->graphicLayer();
    // With A active, graphics all on B give B, while graphics on A and B give null.
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (graphic->graphicLayer() != first)
            return nullptr;
    }
    return first;
}

// The menu for a document with a single layer. "Add Layer" takes the selected tag so that the
// button shows it as its title, in line with layersPopUpTitle.
void CLVZoomMenuView::buildSimpleLayerPopupMenu(QMenu &menu)
{
    QAction *add = addTaggedPopupItem(menu, clvLocalizedString(QStringLiteral("Add Layer")), kPopupSelectedTag);
    CLVZoomMenuController *controller = zoomMenuController_;
    QObject::connect(add, &QAction::triggered, this, [controller] {
        if (controller && controller->layerAddButton)
            controller->layerAddButton();
    });
    QAction *layers = addTaggedPopupItem(menu, clvLocalizedString(QStringLiteral("Layers")), kPopupOtherTag);
    QObject::connect(layers, &QAction::triggered, this, [controller] {
        if (controller && controller->openLayersDrawer)
            controller->openLayersDrawer();
    });
}

// The menu for the other cases: select modes, layers to turn on or off, the layers themselves and
// the drawer. A null target tags no layer and adds the "Various" item instead.
void CLVZoomMenuView::buildFullLayerPopupMenu(QMenu &menu, CLVLayer *target)
{
    CLVDocument *document = graphicDocument();
    CLVZoomMenuController *controller = zoomMenuController_;
    QAction *add = addTaggedPopupItem(menu, clvLocalizedString(QStringLiteral("Add Layer")), kPopupOtherTag);
    QObject::connect(add, &QAction::triggered, this, [controller] {
        if (controller && controller->layerAddButton)
            controller->layerAddButton();
    });

    QMenu *enable = menu.addMenu(clvLocalizedString(QStringLiteral("Enable")));
    // The modes are cast straight from 1 to 13, so the enum's values must stay contiguous and the
    // count must grow with it.
    for (int mode = 1; mode <= kLayerSelectModeCount; ++mode) {
        const QString name = layerSelectModeName(LayerSelectMode(mode), true);
        const bool current = LayerSelectMode(mode) == viewSettingsOf(document)->layerSelect();
        QAction *item = addTaggedPopupItem(*enable, name, current ? kPopupSelectedTag : kPopupOtherTag);
        item->setCheckable(true);
        item->setChecked(current);
        QObject::connect(item, &QAction::triggered, this, [controller, name] {
            if (controller)
                controller->layerSelectMenuAction(name);
        });
    }

    QStringList offLayers;
    QStringList onLayers;
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document)->layers()) {
        // A layer in any state other than Off is listed among those that can be turned off.
        if (layer->layerState() == LayerState::Off)
            offLayers << layer->layerName();
        else
            onLayers << layer->layerName();
    }
    auto addLayerSubmenu = [&](const QString &title, const QStringList &names, void (CLVZoomMenuController::*action)(const QString &)) {
        QMenu *submenu = menu.addMenu(clvLocalizedString(title));
        for (const QString &name : names) {
            QAction *item = submenu->addAction(menuTitleText(name));
            // The name is captured by value, because the lists end with this method. The
            // controller looks the layer up again by name, so an item never holds a layer pointer.
            QObject::connect(item, &QAction::triggered, this, [controller, name, action] {
                if (controller)
                    (controller->*action)(name);
            });
        }
    };
    if (!offLayers.isEmpty())
        addLayerSubmenu(QStringLiteral("Turn On"), offLayers, &CLVZoomMenuController::layerOnMenuAction);
    // Offered only with two or more layers on, so the last one that is on cannot be turned off
    // from here.
    if (onLayers.size() >= 2)
        addLayerSubmenu(QStringLiteral("Turn Off"), onLayers, &CLVZoomMenuController::layerOffMenuAction);

    menu.addSeparator();
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document)->layers()) {
        const QString name = layer->layerName();
        QAction *item = addTaggedPopupItem(menu, name, target && layer.get() == target ? kPopupSelectedTag : kPopupOtherTag);
        if (layer->layerState() == LayerState::Off) {
            // The main-window form is used whatever the window's state; the button paints its
            // title in this colour when the item is the selected one.
            item->setProperty(kTitleColorProperty, zoomStripNamedColor(QStringLiteral("CLV_Popup_Warning_Color"), true));
            QFont font = item->font();
            font.setPointSizeF(11);
            item->setFont(font);
        }
        QObject::connect(item, &QAction::triggered, this, [controller, name] {
            if (controller)
                controller->setActiveLayer(name);
        });
    }
    // Gives syncTitle a tagged item to read when no single layer is the target. The property marks
    // it for layersMenuPoppingUp, which removes it before the menu is seen.
    if (!target) {
        QAction *various = addTaggedPopupItem(menu, clvLocalizedString(QStringLiteral("Various")), kPopupSelectedTag);
        various->setProperty("clvVarious", true);
        QObject::connect(various, &QAction::triggered, this, [controller] {
            if (controller)
                controller->nothingLayerMenuAction();
        });
    }
    menu.addSeparator();
    QAction *layers = addTaggedPopupItem(menu, clvLocalizedString(QStringLiteral("Layers")), kPopupLayersItemTag);
    layers->setCheckable(true);
    QObject::connect(layers, &QAction::triggered, this, [controller] {
        if (controller && controller->openLayersDrawer)
            controller->openLayersDrawer();
    });
}

// Marks the layers menu as out of date without making its items, so it is cheap to call after each
// change.
void CLVZoomMenuView::buildLayersPopUpMenu()
{
    QMenu &menu = *layerButton_->popupMenu();
    // The items of the last build name layers that may be gone: they go now, not when it shows.
    if (!menu.isEmpty())
        clearPopupMenu(menu);
    layersMenuPending_ = true;
    // The menu is empty now, so syncTitle would find no tagged item and blank the button; the
    // title is worked out directly instead.
    layerButton_->setText(layersPopUpTitle());
    layerButton_->update();
}

// Must give the same title that syncTitle finds once the items exist: "Add Layer" for one layer,
// "Various" for a null target, else the target's name. A target that is not among the document's
// layers gives an empty title, just as no item would be tagged.
QString CLVZoomMenuView::layersPopUpTitle() const
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return {};
    if (documentContextOf(document)->layers().size() == 1)
        return clvLocalizedString(QStringLiteral("Add Layer"));
    CLVLayer *target = targetLayer();
    if (!target)
        return clvLocalizedString(QStringLiteral("Various"));
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document)->layers()) {
        if (layer.get() == target)
            return layer->layerName();
    }
    return {};
}

void CLVZoomMenuView::buildPendingLayersMenu()
{
    // Opening the menu again with no change in between reuses the items already made.
    if (!layersMenuPending_)
        return;
    layersMenuPending_ = false;
    QMenu &menu = *layerButton_->popupMenu();
    clearPopupMenu(menu);
    CLVDocument *document = graphicDocument();
    if (document) {
        if (documentContextOf(document)->layers().size() == 1)
            buildSimpleLayerPopupMenu(menu);
        else
            buildFullLayerPopupMenu(menu, targetLayer());
    }
    layerButton_->syncTitle();
}

// Prepares the menu each time it opens: makes pending items, drops "Various", then brings the
// drawer's check mark and the selected tag up to date.
void CLVZoomMenuView::layersMenuPoppingUp()
{
    buildPendingLayersMenu();
    QMenu &menu = *layerButton_->popupMenu();
    // actions() returns a copy of the list, so removing an action from the menu does not disturb
    // the loop.
    for (QAction *action : menu.actions()) {
        if (action->property("clvVarious").toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    QAction *layersItem = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->data().toInt() == kPopupLayersItemTag)
            layersItem = action;
    }
    // The single-layer menu and the empty one have no item with this tag; their title was already
    // set by buildPendingLayersMenu.
    if (!layersItem)
        return;
    // Read on each opening, because the drawer can open or close without the menu being rebuilt.
    layersItem->setChecked(zoomMenuController_ && zoomMenuController_->layersDrawerOpen && zoomMenuController_->layersDrawerOpen());
    CLVDocument *document = graphicDocument();
    // While the mode follows the selection, the tag may sit on the selection's layer. For the open
    // menu it moves to the active layer: with A active and graphics selected on B, it goes from B
    // to A.
    if (zoomMenuController_ && zoomMenuController_->watchingSelection() && document && editContextOf(document)->activeLayer()) {
        for (QAction *action : menu.actions()) {
            // Submenu entries are passed over, so a layer named "Enable" is not mistaken for the
            // submenu of that title.
            if (!action->menu() && menuItemTitle(action) == editContextOf(document)->activeLayer()->layerName()) {
                selectPopupItem(menu, action);
                break;
            }
        }
    }
    // The tags may have moved and "Various" may be gone, so the title is read again last.
    layerButton_->syncTitle();
}

} // namespace velloran
