// Driving the real program on the X display as a user does, for the end-to-end tests: xdotool
// moves and clicks, windows found by title, and menu items found by tag in a main menu laid out in
// this process as the program lays out its own. Only for tests under the virtual display.
#pragma once

#include "AppMainMenu.h"
#include "ui/menus/MainMenu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

#include <algorithm>
#include <memory>
#include <vector>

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

// How long a step of the program's is waited for: generous, so that a loaded machine passes.
inline constexpr int kProgramPatienceMilliseconds = 20000;

// The visible window of exactly that title, waited for; empty when none shows.
inline QString windowNamed(const QString &title)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            found = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
            return !found.isEmpty();
        },
        kProgramPatienceMilliseconds);
    return found.section(QLatin1Char('\n'), 0, 0);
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

// Moves the window's inside to that place on the screen (and sizes it, with a size given), and
// waits until the X server has it there. Without a window manager the window goes exactly there.
inline bool placeWindow(const QString &window, QPoint topLeft, QSize size = {})
{
    if (size.isValid())
        xdo({QStringLiteral("windowsize"), window, QString::number(size.width()), QString::number(size.height())});
    xdo({QStringLiteral("windowmove"), window, QString::number(topLeft.x()), QString::number(topLeft.y())});
    return QTest::qWaitFor(
        [&] {
            const QRect frame = windowGeometry(window);
            return frame.topLeft() == topLeft && (!size.isValid() || frame.size() == size);
        },
        kProgramPatienceMilliseconds);
}

// Waits until the window has the keyboard focus, so that the keys sent next go to it.
inline bool keyboardFocusOn(const QString &window)
{
    return QTest::qWaitFor([&] { return xdo({QStringLiteral("getwindowfocus")}) == window; }, kProgramPatienceMilliseconds);
}

// The window activated through the window manager, or given the focus directly where none runs
// (the program's own activation does the same), and waited for until it has the keyboard focus.
inline bool activateWindow(const QString &window)
{
    xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    if (xdo({QStringLiteral("getwindowfocus")}) != window)
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    return keyboardFocusOn(window);
}

// The drawing window of that title, once it shows, moved to the top left of the screen at
// 800 x 600, where the screen-grab checks' fixed points lie (a new drawing window opens at most of
// the screen, beside the Tools palette); empty when none shows or it will not go there.
inline QString drawingWindowAtTopLeft(const QString &title)
{
    const QString window = windowNamed(title);
    if (window.isEmpty() || !placeWindow(window, QPoint(0, 0), QSize(800, 600)))
        return {};
    return window;
}

// The pointer moved there (--sync: the X server has it there before the next step) and clicked.
// Events reach the program in the order they are made, so a click needs no wait for the steps
// before it; what a click does is waited for where the test looks at it.
inline void clickAt(QPoint point, int clicks = 1)
{
    xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()), QString::number(point.y())});
    xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks), QStringLiteral("1")});
}

inline void moveTo(QPoint point)
{
    xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()), QString::number(point.y())});
}

// A window the X server shows, children and menus included, and where it is on the screen.
struct ShownWindow {
    QString id;
    QRect frame;
};

inline std::vector<ShownWindow> shownWindows()
{
    const QString text = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString(),
                              QStringLiteral("getwindowgeometry"), QStringLiteral("%@")});
    std::vector<ShownWindow> windows;
    static const QRegularExpression entry(
        QStringLiteral("Window (\\d+)\\s+Position: (-?\\d+),(-?\\d+)[^\\n]*\\s+Geometry: (\\d+)x(\\d+)"));
    for (QRegularExpressionMatchIterator it = entry.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        windows.push_back({match.captured(1), QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                                                    match.captured(4).toInt(), match.captured(5).toInt())});
    }
    return windows;
}

// Waits until a window that was not shown before (a menu, a pop-up) shows over the point, and
// answers it; empty when none comes.
inline QString newWindowShownAt(const std::vector<ShownWindow> &before, QPoint point)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            for (const ShownWindow &window : shownWindows()) {
                const bool old = std::any_of(before.begin(), before.end(),
                                             [&window](const ShownWindow &known) { return known.id == window.id; });
                if (!old && window.frame.contains(point)) {
                    found = window.id;
                    return true;
                }
            }
            return false;
        },
        kProgramPatienceMilliseconds);
    return found;
}

// Waits until none of the windows shows any more (the menus closed once an item is chosen).
inline bool windowsHidden(const QStringList &windows)
{
    return QTest::qWaitFor(
        [&] {
            const std::vector<ShownWindow> shown = shownWindows();
            return std::none_of(shown.begin(), shown.end(),
                                [&windows](const ShownWindow &window) { return windows.contains(window.id); });
        },
        kProgramPatienceMilliseconds);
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
    (void)QTest::qWaitForWindowExposed(submenu);
    path.item = submenu->pos() - origin + submenu->actionGeometry(item).center();
    submenu->close();
    top->close();
    (void)QTest::qWaitFor([top, submenu] { return !top->isVisible() && !submenu->isVisible(); }, 5000);
    return path;
}

// Opens the path in the program's window whose inside starts at the origin: a click on the
// title, the pointer on the submenu's row once the menu shows, along it into the submenu once
// that shows, then a click on the item. Answers whether the menus showed and closed again.
inline bool chooseMenuPath(QPoint origin, const MenuPath &path)
{
    const std::vector<ShownWindow> before = shownWindows();
    clickAt(origin + path.title);
    const QString menu = newWindowShownAt(before, origin + path.submenuRow);
    if (menu.isEmpty())
        return false;
    const std::vector<ShownWindow> withMenu = shownWindows();
    moveTo(origin + path.submenuRow);
    const QString submenu = newWindowShownAt(withMenu, origin + path.item);
    if (submenu.isEmpty())
        return false;
    moveTo(QPoint(origin.x() + path.item.x(), origin.y() + path.submenuRow.y()));
    clickAt(origin + path.item);
    return windowsHidden({menu, submenu});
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
    (void)QTest::qWaitForWindowExposed(top);
    path.item = top->pos() - origin + top->actionGeometry(item).center();
    top->close();
    (void)QTest::qWaitFor([top] { return !top->isVisible(); }, 5000);
    return path;
}

// A click on the title, then, once the menu shows, a click on the item. Answers whether the menu
// showed and closed again.
inline bool chooseMenuItem(QPoint origin, const MenuPath &path)
{
    const std::vector<ShownWindow> before = shownWindows();
    clickAt(origin + path.title);
    const QString menu = newWindowShownAt(before, origin + path.item);
    if (menu.isEmpty())
        return false;
    moveTo(origin + path.item);
    clickAt(origin + path.item);
    return windowsHidden({menu});
}

// The drawing file's time stamp put well in the past, so that a save in the same second shows as
// a new time; answers the time put.
inline QDateTime backdateFile(const QString &path)
{
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        (void)file.setFileTime(past, QFileDevice::FileModificationTime);
    return QFileInfo(path).lastModified();
}

// Waits until the file is written after `before` (the program writes a drawing aside and renames
// it into place, so a new time means the whole file is there).
inline bool fileWrittenSince(const QString &path, const QDateTime &before)
{
    return QTest::qWaitFor([&] { return QFileInfo(path).lastModified() != before; }, kProgramPatienceMilliseconds);
}

inline QImage grabWholeScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

inline void keepGrab(const QImage &grab, const char *prefix, const char *name)
{
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(prefix), QLatin1String(name)));
}

// The whole screen; kept as <prefix>-<name>.png in $VELLORAN_GRAB_DIR when that is set.
inline QImage grabScreen(const char *prefix, const char *name)
{
    const QImage grab = grabWholeScreen();
    keepGrab(grab, prefix, name);
    return grab;
}

// The whole screen once `shows` holds of it (the program repaints in its own time), or as it is
// at the deadline; kept as grabScreen keeps it.
template <class Shows>
QImage grabScreenShowing(const char *prefix, const char *name, Shows shows)
{
    QImage grab;
    (void)QTest::qWaitFor(
        [&] {
            grab = grabWholeScreen();
            return shows(grab);
        },
        kProgramPatienceMilliseconds);
    keepGrab(grab, prefix, name);
    return grab;
}

} // namespace velloran::test
