// Driving the real program on the X display as a user does, for the end-to-end tests: xdotool
// moves and clicks, windows found by title, and menu items found by tag in a main menu laid out in
// this process as the program lays out its own. Only for tests under the virtual display.
#pragma once

#include "AppMainMenu.h"
#include "ui/menus/MainMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <memory>

namespace velloran::test {

// The program's main menu made in this process as the program makes it, its application menu
// titled as the program titles it; none (with the reason) when the menu resource does not read.
inline std::unique_ptr<AppMainMenu> programMainMenu(QString *error)
{
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Velloran"));
    std::unique_ptr<AppMainMenu> menu = AppMainMenu::fromBundle(error);
    QCoreApplication::setApplicationName(testName);
    return menu;
}

// A window of this process showing the main menu at the top left, where the program's window
// opens, for measuring where the menus' items are.
struct ReferenceMenuWindow {
    explicit ReferenceMenuWindow(const AppMainMenu &menu)
    {
        menu.installInto(window);
        window.setGeometry(0, 0, 900, 300);
        window.show();
    }
    [[nodiscard]] bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    QMainWindow window;
};

// The Text menu of the menu bar.
inline constexpr int kTextMenuTag = 400000;

inline QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(20000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

inline QString xdo(const QStringList &arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments);
}

// The visible window of exactly that title, waited for up to 20 s; empty when none shows.
inline QString windowNamed(const QString &title)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        const QString found = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
        if (!found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QTest::qWait(200);
    }
    return {};
}

// The window's inside on the screen.
inline QRect windowGeometry(const QString &window)
{
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto number = [&info](const char *label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

// The drawing window of that title, once it shows, moved to the top left of the screen at
// 800 x 600, where the screen-grab checks' fixed points lie (a new drawing window opens at most of
// the screen, beside the Tools palette); empty when none shows.
inline QString drawingWindowAtTopLeft(const QString &title)
{
    const QString window = windowNamed(title);
    if (window.isEmpty())
        return window;
    xdo({QStringLiteral("windowsize"), window, QStringLiteral("800"), QStringLiteral("600")});
    xdo({QStringLiteral("windowmove"), window, QStringLiteral("0"), QStringLiteral("0")});
    QTest::qWait(500);
    return window;
}

inline void clickAt(QPoint point, int clicks = 1)
{
    xdo({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    QTest::qWait(150);
    xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks), QStringLiteral("1")});
    QTest::qWait(400);
}

inline void moveTo(QPoint point)
{
    xdo({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    QTest::qWait(400);
}

// Where a submenu's item is, relative to its window's inside: the top-level title, the
// submenu's row in that menu, and the item's row in the submenu.
struct MenuPath {
    QPoint title;
    QPoint submenuRow;
    QPoint item;
};

inline MenuPath measureMenuPath(QMainWindow &reference, MainMenu &menu, int topTag, int submenuTag, int itemTag)
{
    const QPoint origin = reference.mapToGlobal(QPoint(0, 0));
    QMenuBar *bar = reference.menuBar();
    QMenu *top = menu.topLevelMenuWithTag(topTag);
    QAction *submenuItem = menu.itemWithTag(submenuTag);
    QAction *item = menu.itemWithTag(itemTag);
    MenuPath path;
    if (!top || !submenuItem || !submenuItem->menu() || !item)
        return path;
    const QRect titleRect = bar->actionGeometry(top->menuAction());
    path.title = bar->mapTo(&reference, titleRect.center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, titleRect.center());
    (void)QTest::qWaitFor([top] { return top->isVisible(); }, 5000);
    path.submenuRow = top->pos() - origin + top->actionGeometry(submenuItem).center();
    top->setActiveAction(submenuItem);
    QTest::keyClick(top, Qt::Key_Right);
    QMenu *submenu = submenuItem->menu();
    (void)QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 5000);
    QTest::qWait(200);
    path.item = submenu->pos() - origin + submenu->actionGeometry(item).center();
    submenu->close();
    top->close();
    QTest::qWait(200);
    return path;
}

// Opens the path in the program's window whose inside starts at the origin: a click on the
// title, the pointer on the submenu's row, along it into the submenu, then a click on the item.
inline void chooseMenuPath(QPoint origin, const MenuPath &path)
{
    clickAt(origin + path.title);
    moveTo(origin + path.submenuRow);
    QTest::qWait(500);
    moveTo(QPoint(origin.x() + path.item.x(), origin.y() + path.submenuRow.y()));
    clickAt(origin + path.item);
}

// Where an item of a top-level menu is, relative to its window's inside: the title, and the item
// (submenuRow stays empty).
inline MenuPath measureMenuItem(QMainWindow &reference, MainMenu &menu, int topTag, int itemTag)
{
    const QPoint origin = reference.mapToGlobal(QPoint(0, 0));
    QMenuBar *bar = reference.menuBar();
    QMenu *top = menu.topLevelMenuWithTag(topTag);
    QAction *item = menu.itemWithTag(itemTag);
    MenuPath path;
    if (!top || !item)
        return path;
    const QRect titleRect = bar->actionGeometry(top->menuAction());
    path.title = bar->mapTo(&reference, titleRect.center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, titleRect.center());
    (void)QTest::qWaitFor([top] { return top->isVisible(); }, 5000);
    QTest::qWait(200);
    path.item = top->pos() - origin + top->actionGeometry(item).center();
    top->close();
    QTest::qWait(200);
    return path;
}

// A click on the title, then a click on the item.
inline void chooseMenuItem(QPoint origin, const MenuPath &path)
{
    clickAt(origin + path.title);
    QTest::qWait(300);
    moveTo(origin + path.item);
    clickAt(origin + path.item);
}

// The whole screen; kept as <prefix>-<name>.png in $VELLORAN_GRAB_DIR when that is set.
inline QImage grabScreen(const char *prefix, const char *name)
{
    const QImage grab = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(prefix), QLatin1String(name)));
    return grab;
}

} // namespace velloran::test
