// The main menu on the X11 platform, checked by the screen's pixels. The built program's window
// shows the menu bar read from the resource; and the Format menu of a drawing window, opened as
// the user opens it, shows a check mark in the left margin of the checked group-edit item and
// none beside the others. Runs only under the virtual display (the app_menus_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace velloran {
namespace {

constexpr int kFormatMenuTag = 500000;
constexpr int kGroupEditMenuTag = 514000;
constexpr int kGroupEditFreeTag = 9514001;
constexpr int kGroupEditRigidTag = 9514002;

bool menuGrabAvailable()
{
    return QGuiApplication::platformName() == u"xcb";
}

QImage grabMenuScreen(const char *name)
{
    const QImage grab = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QStringLiteral("%1/menus-%2.png").arg(folder, QLatin1String(name)));
    return grab;
}

// The share of the rectangle's pixels that are the same in both images, within a small tolerance
// for the text's smoothing.
double sameMenuPixelShare(const QImage &a, const QImage &b, const QRect &rect)
{
    int same = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) <= 16 && std::abs(qGreen(p) - qGreen(q)) <= 16 && std::abs(qBlue(p) - qBlue(q)) <= 16)
                ++same;
        }
    }
    return double(same) / double(rect.width() * rect.height());
}

// The pixels of the rectangle much darker than its first pixel (the menu's background).
int darkMenuPixels(const QImage &grab, const QRect &rect)
{
    const int background = qGray(grab.pixel(rect.topLeft()));
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(grab.pixel(x, y)) < background - 80)
                ++dark;
        }
    }
    return dark;
}

// The built program with no drawing named, in a home and settings folders of its own.

TEST(ProgramMenuBar, theProgramsWindowShowsTheMenuBarOfTheResource)
{
    if (!menuGrabAvailable() || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    test::LaunchedProgram program;
    ASSERT_FALSE(test::drawingWindowAtTopLeft(QStringLiteral("Untitled")).isEmpty());

    // The same menus in a bar of this process, at the top left where the program's window stands,
    // the application menu titled as the program titles it.
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = test::programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    QMainWindow reference;
    mainMenu->installInto(reference);
    reference.resize(800, 100);
    const QImage expected = reference.menuBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect bar(QPoint(0, 0), expected.size());
    ASSERT_GT(bar.width(), 100);

    // Up to 20 s for the window to show its bar.
    QImage grab;
    double share = 0;
    (void)QTest::qWaitFor(
        [&] {
            grab = grabMenuScreen("program");
            share = sameMenuPixelShare(grab, expected, bar);
            return share >= 0.95;
        },
        20000);
    expected.save(QDir(qEnvironmentVariable("VELLORAN_GRAB_DIR")).filePath(QStringLiteral("menus-expected.png")));
    EXPECT_GE(share, 0.95);
    // The titles are there: the bar is not an empty strip.
    EXPECT_GT(darkMenuPixels(grab, bar), 50);
    EXPECT_EQ(program.terminate(), 0);
}

TEST(ProgramMenuBar, theOpenedFormatMenuShowsTheGroupEditCheckMarkBesideItsItem)
{
    if (!menuGrabAvailable())
        GTEST_SKIP() << "runs under the virtual X display only";
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    QMainWindow window;
    mainMenu->installInto(window);
    window.setGeometry(0, 0, 800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QMenu *format = mainMenu->menu().topLevelMenuWithTag(kFormatMenuTag);
    QAction *groupEditItem = mainMenu->menu().itemWithTag(kGroupEditMenuTag);
    QAction *free = mainMenu->menu().itemWithTag(kGroupEditFreeTag);
    QAction *rigid = mainMenu->menu().itemWithTag(kGroupEditRigidTag);
    ASSERT_TRUE(format && groupEditItem && groupEditItem->menu() && free && rigid);
    QMenu *groupEdit = groupEditItem->menu();
    // The group-edit commands have a responder, so the items show enabled as in a drawing.
    ActionTable groupEditCommands;
    for (QAction *item : groupEdit->actions())
        groupEditCommands.addAction(menuItemAction(item), [](QObject *) {});
    ResponderChain chain;
    chain.setProvider([&groupEditCommands] { return std::vector<ActionResponder *>{&groupEditCommands}; });
    mainMenu->menu().setResponderChain(&chain);
    setMenuItemState(free, MenuItemState::On);

    // Opened as the user opens it: a click on the bar's title, then the submenu from the keyboard.
    QMenuBar *bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(format->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([format] { return format->isVisible(); }, 5000));
    format->setActiveAction(groupEditItem);
    QTest::keyClick(format, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([groupEdit] { return groupEdit->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(groupEdit));
    EXPECT_TRUE(free->isEnabled());

    // The left margin of an item, where the check mark goes, in screen coordinates.
    const auto checkMargin = [groupEdit](QAction *item) {
        const QRect row = groupEdit->actionGeometry(item);
        return QRect(groupEdit->mapToGlobal(row.topLeft()), QSize(row.height(), row.height())).adjusted(2, 2, -2, -2);
    };
    // The screen once the submenu's rows are painted there.
    QImage grab;
    (void)QTest::qWaitFor(
        [&] {
            grab = grabMenuScreen("format-group-edit");
            return darkMenuPixels(grab, checkMargin(free)) > 5;
        },
        20000);
    EXPECT_GT(darkMenuPixels(grab, checkMargin(free)), 5);
    EXPECT_EQ(darkMenuPixels(grab, checkMargin(rigid)), 0);
    groupEdit->close();
    format->close();
}

} // namespace
} // namespace velloran
