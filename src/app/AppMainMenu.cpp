#include "AppMainMenu.h"

#include "AppMenuTags.h"
#include "DrawingWindowTitle.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velloran {

namespace {

constexpr int kApplicationMainMenuTag = 100000;
// Marks the items of the window list, so that the next update finds them.
constexpr char kWindowListItemProperty[] = "velloranWindowListItem";

} // namespace

AppMainMenu::AppMainMenu(std::unique_ptr<MainMenu> menu)
    : menu_(std::move(menu)), menuBar_(std::make_unique<QMenuBar>())
{
    // Never shown, and never handed to a desktop's global menu either.
    menuBar_->setNativeMenuBar(false);
    titleApplicationMenu(*menu_);
    menu_->installInto(menuBar_.get());
    if (QMenu *windowMenu = menu_->topLevelMenuWithTag(kWindowMainMenuTag))
        connect(windowMenu, &QMenu::aboutToShow, this, [this] { updateWindowList(); });
}

AppMainMenu::~AppMainMenu()
{
    // The bar goes first: it shows the menus that the main menu owns.
    menuBar_.reset();
}

std::unique_ptr<AppMainMenu> AppMainMenu::fromBundle(QString *error)
{
    std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(error);
    if (!menu)
        return nullptr;
    return std::make_unique<AppMainMenu>(std::move(menu));
}

void AppMainMenu::installInto(QMainWindow &window) const
{
    auto *bar = new QMenuBar(&window);
    menu_->installInto(bar);
    window.setMenuBar(bar);
}

QMenuBar *AppMainMenu::installBarInto(QWidget &window) const
{
    auto *bar = new QMenuBar(&window);
    // In the window, where the window lays it out: a desktop's global menu takes the main
    // windows' bars, and a tool window has none there.
    bar->setNativeMenuBar(false);
    menu_->installInto(bar);
    return bar;
}

void AppMainMenu::updateWindowList()
{
    QMenu *windowMenu = menu_->topLevelMenuWithTag(kWindowMainMenuTag);
    if (!windowMenu)
        return;
    for (QAction *item : windowMenu->actions()) {
        if (item->property(kWindowListItemProperty).toBool()) {
            windowMenu->removeAction(item);
            item->deleteLater();
        }
    }
    const std::vector<QWidget *> windows = drawingWindows_ ? drawingWindows_() : std::vector<QWidget *>();
    if (windows.empty())
        return;
    QAction *separator = windowMenu->addSeparator();
    separator->setProperty(kWindowListItemProperty, true);
    const QWidget *active = QApplication::activeWindow();
    for (QWidget *window : windows) {
        // A title's ampersand is text, not a mnemonic.
        QAction *item = windowMenu->addAction(
            drawingNameFromWindowTitle(window->windowTitle()).replace(u'&', QLatin1String("&&")));
        item->setProperty(kWindowListItemProperty, true);
        item->setCheckable(true);
        item->setChecked(window == active);
        connect(item, &QAction::triggered, window, [window] {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
        });
    }
}

void titleApplicationMenu(MainMenu &menu)
{
    QMenu *application = menu.topLevelMenuWithTag(kApplicationMainMenuTag);
    if (application && application->title().isEmpty())
        application->setTitle(QApplication::applicationName());
}

} // namespace velloran
