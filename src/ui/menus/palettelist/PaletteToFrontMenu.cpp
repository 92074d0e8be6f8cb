#include "ui/menus/palettelist/PaletteToFrontMenu.h"

#include "application/WindowFrontOrder.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/MenuItemFields.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velloran {

namespace {

// The window an item raises.
constexpr char kPaletteToFrontWindowProperty[] = "velloranPaletteWindow";

struct PaletteToFrontState {
    std::optional<std::vector<QPointer<QWidget>>> lastOrder;
};

PaletteToFrontState &paletteToFrontState()
{
    static PaletteToFrontState state;
    return state;
}

bool paletteOrderUnchanged(const std::vector<QWidget *> &windows)
{
    const auto &last = paletteToFrontState().lastOrder;
    return last && std::equal(last->begin(), last->end(), windows.begin(), windows.end(),
                              [](const QPointer<QWidget> &kept, const QWidget *now) { return kept.data() == now; });
}

CLVWindowController *paletteControllerOfWindow(const QWidget *window)
{
    for (const PaletteRegistration &palette : registeredPalettes()) {
        CLVWindowController &controller = palette.sharedController();
        if (controller.windowHasLoaded() && controller.window() == window)
            return &controller;
    }
    return nullptr;
}

void raisePaletteOfItem(const QAction *item)
{
    auto *window = qobject_cast<QWidget *>(item->property(kPaletteToFrontWindowProperty).value<QObject *>());
    if (!window)
        return;
    window->show();
    window->raise();
    WindowFrontOrder::shared().noteFront(window->windowHandle());
}

QAction *newPaletteToFrontItem(QMenu &menu)
{
    QAction *item = menu.addAction(QString());
    QObject::connect(item, &QAction::triggered, item, [item] { raisePaletteOfItem(item); });
    return item;
}

} // namespace

std::vector<QWidget *> paletteToFrontWindows()
{
    std::vector<QWidget *> windows = panelOrderArray();
    if (QWidget *colors = existingColorPanel(); colors && colors->isVisible())
        windows.push_back(colors);
    sortWindowsByFrontOrder(windows);
    return windows;
}

std::optional<QString> paletteToFrontName(QWidget *window, long position)
{
    if (const CLVWindowController *controller = paletteControllerOfWindow(window)) {
        const QString name = controller->panelNameForMenu();
        return name.isNull() ? std::nullopt : std::optional<QString>(name);
    }
    const QString title = window->windowTitle();
    return title.isEmpty() ? clvLocalizedString(QStringLiteral("Palette %ld")).replace(QLatin1String("%ld"), QString::number(position))
                           : title;
}

void preparePaletteToFrontMenu(QMenu &menu)
{
    const std::vector<QWidget *> windows = paletteToFrontWindows();
    PaletteToFrontState &state = paletteToFrontState();
    if (paletteOrderUnchanged(windows))
        return;
    if (!state.lastOrder)
        menu.clear();
    qsizetype row = 0;
    for (std::size_t position = 0; position < windows.size(); ++position) {
        const std::optional<QString> named = paletteToFrontName(windows[position], long(position));
        if (!named)
            continue;
        const QString &name = *named;
        const QList<QAction *> items = menu.actions();
        QAction *item = row < items.size() ? items.at(row) : newPaletteToFrontItem(menu);
        ++row;
        item->setEnabled(true);
        if (menuItemTitle(item) != name)
            setMenuItemTitle(item, name);
        item->setProperty(kPaletteToFrontWindowProperty, QVariant::fromValue<QObject *>(windows[position]));
    }
    while (menu.actions().size() > row) {
        QAction *spare = menu.actions().constLast();
        menu.removeAction(spare);
        delete spare;
    }
    state.lastOrder.emplace(windows.begin(), windows.end());
}

void resetPaletteToFrontMenu()
{
    paletteToFrontState().lastOrder.reset();
}

} // namespace velloran
