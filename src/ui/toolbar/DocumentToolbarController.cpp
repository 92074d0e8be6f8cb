/*
 * Keeps one toolbar's items matched to the stored configuration and their enabled state current. A
 * configuration notification leads to applyConfiguration, which sets the modes and, if the
 * identifiers differ, replaces the items through itemForIdentifier. Selection changes validate the
 * items at once, while window events schedule one validation for the next turn of the event loop.
 * The toolbar owns the controller, and the delegate is borrowed until detachDelegate clears it.
 */
#include "ui/toolbar/DocumentToolbarController.h"

#include "canvas/CLVDocumentController.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/toolbar/WindowToolbarHost.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace velloran {

namespace {

constexpr char kPrintDocumentAction[] = "printDocument:";
constexpr char kOrderFrontColorPanelAction[] = "orderFrontColorPanel:";

} // namespace

DocumentToolbarController::DocumentToolbarController(CLVToolbar &toolbar, CLVDocToolbarDelegate &delegate, UserDefaults &defaults)
    : QObject(&toolbar), delegate_(&delegate), defaults_(defaults)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([this](const Notification &) { applyConfiguration(readDocumentToolbarConfiguration(defaults_)); },
                       QLatin1String(kDocumentToolbarConfigurationDidChangeNotification), nullptr, this);
    center.addObserver([this](const Notification &) { validateItems(); },
                       QLatin1String(kGraphicViewSelectionDidChangeNotification), nullptr, this);
    // The filter goes on the window the toolbar belongs to at this moment, so the toolbar must
    // already be placed in its window when the controller is made.
    if (QWidget *window = toolbar.window())
        window->installEventFilter(this);
}

DocumentToolbarController::~DocumentToolbarController()
{
    // The observers' lambdas capture this controller, so they must be gone before it is.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

DocumentToolbarController *DocumentToolbarController::of(const CLVToolbar &toolbar)
{
    return LiveObjects<DocumentToolbarController>::firstChildOf(toolbar);
}

CLVToolbar &DocumentToolbarController::toolbar() const
{
    // Relies on the constructor having made the toolbar the parent; giving the controller another
    // parent would break this cast.
    return *static_cast<CLVToolbar *>(parent());
}

std::unique_ptr<CLVToolbarItem> DocumentToolbarController::itemForIdentifier(const QString &identifier) const
{
    if (!delegate_)
        return nullptr;
    // The delegate has the first say, and the two platform items are built only when it returns
    // none. Once the delegate is detached, not even those are built.
    if (std::unique_ptr<CLVToolbarItem> item = delegate_->itemForItemIdentifier(identifier))
        return item;
    if (identifier == QLatin1String(kPrintToolbarItemIdentifier)) {
        auto item = std::make_unique<CLVToolbarItem>(identifier);
        item->setLabel(QStringLiteral("Print"));
        item->setPaletteLabel(item->label());
        item->setToolTip(QStringLiteral("Print this document"));
        item->setActionName(QLatin1String(kPrintDocumentAction));
        if (CLVDocumentController *controller = delegate_->graphicController())
            item->setTarget(windowControllerToolbarTarget(*controller));
        return item;
    }
    if (identifier == QLatin1String(kShowColorsToolbarItemIdentifier)) {
        auto item = std::make_unique<CLVToolbarItem>(identifier);
        item->setLabel(QStringLiteral("Colors"));
        item->setPaletteLabel(item->label());
        item->setToolTip(QStringLiteral("Show the Colors panel"));
        item->setActionName(QLatin1String(kOrderFrontColorPanelAction));
        item->setTarget(delegate_->targetNamed(QLatin1String(kAppDelegateTargetName)));
        return item;
    }
    return nullptr;
}

std::vector<CLVToolbarItem *> DocumentToolbarController::items() const
{
    std::vector<CLVToolbarItem *> items;
    for (QAction *action : toolbar().actions()) {
        if (CLVToolbarItem *item = LiveObjects<CLVToolbarItem>::find(action))
            items.push_back(item);
    }
    return items;
}

DocumentToolbarConfiguration DocumentToolbarController::currentConfiguration() const
{
    DocumentToolbarConfiguration configuration;
    for (const CLVToolbarItem *item : items())
        configuration.itemIdentifiers << item->itemIdentifier();
    configuration.displayMode = toolbar().displayMode();
    configuration.sizeMode = toolbar().sizeMode();
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and would record a shown toolbar as hidden.
    configuration.visible = !toolbar().isHidden();
    return configuration;
}

void DocumentToolbarController::removeAllItems()
{
    // items() returns a separate list, so removing from the toolbar does not disturb the loop. The
    // delegate is told while the item still exists, and deleteLater keeps the item alive until
    // control returns to the event loop, in case its own action led here.
    for (CLVToolbarItem *item : items()) {
        toolbar().removeItem(item);
        if (delegate_)
            delegate_->toolbarDidRemoveItem(item);
        item->deleteLater();
    }
}

void DocumentToolbarController::applyConfiguration(const DocumentToolbarConfiguration &configuration)
{
    CLVToolbar &bar = toolbar();
    bar.setDisplayMode(configuration.displayMode);
    bar.setSizeMode(configuration.sizeMode);
    bar.setVisible(configuration.visible);
    // Only the identifiers decide on a rebuild; a change of display mode, size or visibility keeps
    // the existing items and whatever state they hold.
    if (currentConfiguration().itemIdentifiers == configuration.itemIdentifiers)
        return;
    removeAllItems();
    QStringList placed;
    for (const QString &identifier : configuration.itemIdentifiers) {
        std::unique_ptr<CLVToolbarItem> item = itemForIdentifier(identifier);
        // Whether an item may repeat is known only from the item, so it is built first and
        // discarded if unwanted. For A, B, A with A not repeatable, the second A is destroyed by
        // its unique_ptr and the bar shows A, B.
        if (!item || (placed.contains(identifier) && !item->allowsDuplicatesInToolbar()))
            continue;
        placed << identifier;
        CLVToolbarItem *shown = item.release();
        // Ownership passes from the unique_ptr to the toolbar. The lambda holds a bare pointer,
        // which is why removeAllItems takes an item off the bar before deleting it.
        shown->setParent(&bar);
        bar.insertItemWithIdentifier(shown, identifier, [shown] { return shown->clvSelectedItemTags(); });
    }
    validateItems();
}

void DocumentToolbarController::saveConfiguration(const DocumentToolbarConfiguration &configuration)
{
    // An unchanged configuration is neither written nor announced, so the direct call below is
    // what applies it then. After a real change the observer applies it as well, and the pass that
    // finds matching identifiers leaves the items alone.
    writeDocumentToolbarConfiguration(defaults_, configuration);
    // Written or not, this toolbar shows what was asked.
    applyConfiguration(configuration);
}

void DocumentToolbarController::validateItems()
{
    // Clearing the flag here lets a direct validation stand in for a scheduled one: the pending
    // timer finds it false and does nothing.
    validationScheduled_ = false;
    for (CLVToolbarItem *item : items())
        item->validate();
}

void DocumentToolbarController::scheduleValidation()
{
    if (validationScheduled_)
        return;
    validationScheduled_ = true;
    // A zero timer runs after the current event has been handled, so items are validated against
    // its outcome. Three key releases before it fires give one validation. With this object as
    // context, the timer is dropped if the controller is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (validationScheduled_)
            validateItems();
    });
}

bool DocumentToolbarController::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
        scheduleValidation();
        break;
    default:
        break;
    }
    // The filter only observes: the base returns false, so the event continues to the window.
    return QObject::eventFilter(watched, event);
}

void installDocumentToolbar(CLVDocumentController &controller)
{
    CLVDocumentWindow *window = documentWindowOf(controller);
    if (!window || !window->toolbar())
        return;
    auto *delegate = triadMemberAs<CLVDocToolbarDelegate>(window->triadMember(TriadRole::ToolbarDelegate));
    if (!delegate)
        return;
    auto *toolbarController = new DocumentToolbarController(*window->toolbar(), *delegate, UserDefaults::standard());
    // The delegate learns of the controller before the first items are requested from it in
    // applyConfiguration.
    delegate->setToolbarController(toolbarController);
    toolbarController->applyConfiguration(readDocumentToolbarConfiguration(UserDefaults::standard()));
}

} // namespace velloran
