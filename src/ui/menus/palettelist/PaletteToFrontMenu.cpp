/*
 * Keeps a submenu's items in step with the showing palettes and raises a palette when its item is
 * triggered. Preparing the menu lists the windows in front order and compares them with the list
 * remembered in a child object of the menu; only a difference leads to the items being rewritten
 * in place. An item carries its window as a property that is read at trigger time, so reused items
 * need no new connection.
 */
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

// The palettes the submenu was last brought in line with, kept by the submenu as a child of its
// own, so that every submenu follows the palettes itself.
constexpr char kPaletteToFrontOrderName[] = "velloranPaletteToFrontOrder";

class PaletteToFrontOrder final : public QObject {
public:
    // The menu owns this object as its parent, and the object name is what keptPaletteOrder
    // searches for.
    explicit PaletteToFrontOrder(QMenu &menu) : QObject(&menu) { setObjectName(QString::fromLatin1(kPaletteToFrontOrderName)); }
    // A destroyed window turns its entry null, so a new window at the same address still counts as
    // a change.
    std::vector<QPointer<QWidget>> windows;
};

PaletteToFrontOrder *keptPaletteOrder(const QMenu &menu)
{
    // Only this file makes a child of that name.
    return static_cast<PaletteToFrontOrder *>(
        menu.findChild<QObject *>(QString::fromLatin1(kPaletteToFrontOrderName), Qt::FindDirectChildrenOnly));
}

bool paletteOrderUnchanged(const PaletteToFrontOrder &kept, const std::vector<QWidget *> &windows)
{
    // Both ranges are given with their ends, so lists of different lengths are unequal as well.
    return std::equal(kept.windows.begin(), kept.windows.end(), windows.begin(), windows.end(),
                      [](const QPointer<QWidget> &then, const QWidget *now) { return then.data() == now; });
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
    // Comes after show, because a widget has no window handle until its native window is created.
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
        // Only a null name leaves the palette out; an empty but non-null name would still get an
        // item.
        return name.isNull() ? std::nullopt : std::optional<QString>(name);
    }
    const QString title = window->windowTitle();
    return title.isEmpty() ? clvLocalizedString(QStringLiteral("Palette %ld")).replace(QLatin1String("%ld"), QString::number(position))
                           : title;
}

void preparePaletteToFrontMenu(QMenu &menu)
{
    const std::vector<QWidget *> windows = paletteToFrontWindows();
    PaletteToFrontOrder *kept = keptPaletteOrder(menu);
    if (kept && paletteOrderUnchanged(*kept, windows))
        return;
    // The first time, the items the menu came with go.
    if (!kept) {
        menu.clear();
        kept = new PaletteToFrontOrder(menu);
    }
    qsizetype row = 0;
    // Row falls behind position once a palette has no name: with three windows and the second
    // unnamed, the third fills row 1 while its fallback title would be Palette 2.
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
    // Rows past the last one filled are leftovers of a longer list; with five items and row at 3,
    // two go.
    while (menu.actions().size() > row) {
        QAction *spare = menu.actions().constLast();
        menu.removeAction(spare);
        delete spare;
    }
    // Unnamed palettes are remembered too, since the next comparison runs over the complete window
    // list.
    kept->windows.assign(windows.begin(), windows.end());
}

} // namespace velloran
