// Where the real program's windows stand under a window manager that frames them, as on a
// desktop (the app_window_places_x11 test runs openbox on a 1600 x 1000 virtual display): on a
// first launch every window's frame, title bar included, lies inside the screen; the Patterns
// palette, opened from Tools > Pattern and dragged by its title bar to (1100, 20), comes back
// there over three relaunches, and the drawing window opens beside the Tools palette at most of
// the screen's size. Ctrl+W in the help viewer closes that window, and the alert of a drawing that
// fails to open stands in front of the palettes on its window. Frames are read back with xwininfo and the window manager's frame extents.
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/widgets/LaunchedProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace velloran {
namespace {

using namespace test;

constexpr int kToolsMenuTag = 600000;
constexpr int kPlacesPatternItemTag = 9603000;
// The window manager rounds a dragged frame to its own steps.
constexpr int kPlaceTolerance = 2;

// The window's frame on the screen: its inside grown by the frame extents the window manager
// gives it.
QRect frameOnScreen(const QString &window)
{
    const QRect inside = windowGeometry(window);
    const QString extents = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(extents);
    if (!match.hasMatch())
        return inside;
    return inside.marginsAdded(QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                                        match.captured(4).toInt()));
}

// The program's window of that title as the window manager shows it (an alert's title is only
// in its EWMH name, which xdotool's search does not match), waited for.
QString programWindowTitled(const QString &title)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            const QString ids = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                     QStringLiteral("velloran")});
            for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (xdo({QStringLiteral("getwindowname"), id}) == title) {
                    found = id;
                    return true;
                }
            }
            return false;
        },
        kProgramPatienceMilliseconds);
    return found;
}

// The frames of the program's windows that show, by title.
std::map<QString, QRect> programFrames()
{
    std::map<QString, QRect> frames;
    const QString ids = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                             QStringLiteral("velloran")});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString title = xdo({QStringLiteral("getwindowname"), id});
        const QRect inside = windowGeometry(id);
        if (!title.isEmpty() && inside.width() > 1 && inside.height() > 1)
            frames[title] = frameOnScreen(id);
    }
    return frames;
}

// The frames once the window manager has done placing and sizing them: two looks 300 ms apart that
// agree (a busy machine frames a window in steps), up to 20 s. The window manager gives no sign
// that it is done, so frames that hold still over a bounded time are the sign.
std::map<QString, QRect> settledProgramFrames()
{
    QElapsedTimer clock;
    clock.start();
    std::map<QString, QRect> last = programFrames();
    while (clock.elapsed() < kProgramPatienceMilliseconds) {
        QTest::qWait(300);
        std::map<QString, QRect> now = programFrames();
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

std::string describe(const QRect &frame)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).toStdString();
}

void expectAllInsideTheScreen(const std::map<QString, QRect> &frames, const char *when)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &[title, frame] : frames)
        EXPECT_TRUE(screen.contains(frame)) << when << ": " << title.toStdString() << " at " << describe(frame)
                                            << " reaches out of the screen " << describe(screen);
}

// Drags the window's frame by its title bar so that the frame's corner lands at the point.
void dragFrameTo(const QString &window, QPoint corner)
{
    const QRect frame = frameOnScreen(window);
    const QRect inside = windowGeometry(window);
    const QPoint grip(frame.left() + frame.width() / 2, frame.top() + (inside.top() - frame.top()) / 2);
    moveTo(grip);
    xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
    const QPoint end = grip + (corner - frame.topLeft());
    for (int step = 1; step <= 10; ++step)
        moveTo(grip + (end - grip) * step / 10);
    xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The window manager moves the frame in its own time.
    (void)QTest::qWaitFor(
        [&] { return (frameOnScreen(window).topLeft() - corner).manhattanLength() <= kPlaceTolerance; },
        kProgramPatienceMilliseconds);
}

TEST(ProgramWindowPlaces, framesStayOnTheScreenAndAMovedPaletteComesBackWhereItWasLeft)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    const QString manager = runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!manager.contains(QLatin1String("window id")))
        GTEST_SKIP() << "needs a window manager on the display";

    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath patternItem;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        patternItem = measureMenuItem(reference.window, mainMenu->menu(), kToolsMenuTag, kPlacesPatternItemTag);
    }
    ASSERT_FALSE(patternItem.item.isNull());

    QByteArray settings;
    {
        LaunchedProgram program;
        const QString drawing = windowNamed(QStringLiteral("Untitled"));
        ASSERT_FALSE(drawing.isEmpty()) << "no drawing window";
        const QString tools = windowNamed(QStringLiteral("Tools"));
        ASSERT_FALSE(tools.isEmpty()) << "no Tools palette";
        // The drawing window is framed in steps, its first frame reaching below the screen for a
        // moment; then where the frames settle.
        (void)QTest::qWaitFor(
            [] {
                const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
                const std::map<QString, QRect> frames = programFrames();
                return frames.size() >= 2 && std::all_of(frames.begin(), frames.end(), [&screen](const auto &entry) {
                           return screen.contains(entry.second);
                       });
            },
            kProgramPatienceMilliseconds);
        const std::map<QString, QRect> first = settledProgramFrames();
        expectAllInsideTheScreen(first, "first launch");
        // The drawing window takes most of the screen, beside the Tools palette.
        const QRect drawingFrame = frameOnScreen(drawing);
        const QRect toolsFrame = frameOnScreen(tools);
        EXPECT_FALSE(drawingFrame.intersects(toolsFrame))
            << "the drawing window " << describe(drawingFrame) << " lies under the Tools palette " << describe(toolsFrame);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_GE(drawingFrame.height(), screen.height() * 3 / 4) << describe(drawingFrame);
        EXPECT_GE(drawingFrame.width(), (screen.width() - toolsFrame.right()) * 3 / 4) << describe(drawingFrame);

        ASSERT_TRUE(activateWindow(drawing));
        ASSERT_TRUE(chooseMenuItem(windowGeometry(drawing).topLeft(), patternItem));
        const QString patterns = windowNamed(QStringLiteral("Patterns"));
        ASSERT_FALSE(patterns.isEmpty()) << "Tools > Pattern showed no palette";
        expectAllInsideTheScreen(settledProgramFrames(), "with the Patterns palette");
        dragFrameTo(patterns, QPoint(1100, 20));
        const QRect moved = frameOnScreen(patterns);
        ASSERT_LE((moved.topLeft() - QPoint(1100, 20)).manhattanLength(), kPlaceTolerance)
            << "the drag left the palette at " << describe(moved);
        ASSERT_EQ(program.terminate(), 0);
        settings = program.settingsText();
    }
    ASSERT_FALSE(settings.isEmpty());

    for (int relaunch = 1; relaunch <= 3; ++relaunch) {
        SCOPED_TRACE(relaunch);
        LaunchedProgram program({}, settings);
        const QString patterns = windowNamed(QStringLiteral("Patterns"));
        ASSERT_FALSE(patterns.isEmpty()) << "the Patterns palette did not come back";
        // Where the window manager leaves it once it has done framing the windows.
        const auto placed = [](const QRect &frame) {
            return std::abs(frame.left() - 1100) <= kPlaceTolerance && std::abs(frame.top() - 20) <= kPlaceTolerance;
        };
        (void)QTest::qWaitFor([&] { return placed(frameOnScreen(patterns)); }, kProgramPatienceMilliseconds);
        const std::map<QString, QRect> frames = settledProgramFrames();
        const QRect frame = frameOnScreen(patterns);
        EXPECT_LE(std::abs(frame.left() - 1100), kPlaceTolerance) << describe(frame);
        EXPECT_LE(std::abs(frame.top() - 20), kPlaceTolerance) << describe(frame);
        expectAllInsideTheScreen(frames, "relaunch");
        ASSERT_EQ(program.terminate(), 0);
        settings = program.settingsText();
    }
}

// Ctrl+W in the help viewer closes the help viewer, not the drawing behind it, and the program
// goes on with its drawing.
TEST(ProgramWindowPlaces, closeInTheHelpViewerClosesTheHelpViewer)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    LaunchedProgram program;
    const QString drawing = windowNamed(QStringLiteral("Untitled"));
    ASSERT_FALSE(drawing.isEmpty()) << "no drawing window";
    ASSERT_TRUE(activateWindow(drawing));
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+question")});
    const QString help = windowNamed(QStringLiteral("Velloran Help"));
    ASSERT_FALSE(help.isEmpty()) << "Help > Velloran Help showed no help viewer";
    ASSERT_TRUE(activateWindow(help));
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")});
    EXPECT_TRUE(windowsHidden({help})) << "the help viewer stayed open";
    const std::map<QString, QRect> frames = settledProgramFrames();
    EXPECT_EQ(frames.count(QStringLiteral("Velloran Help")), 0u) << "the help viewer stayed open";
    EXPECT_EQ(frames.count(QStringLiteral("Untitled")), 1u) << "the drawing behind the help viewer closed";
    EXPECT_EQ(program.process.state(), QProcess::Running);
    EXPECT_EQ(program.terminate(), 0);
}

// The program's windows from the back to the front, as the window manager stacks them.
QStringList stackingBackToFront()
{
    const QString list = runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QStringList titles;
    for (const QString &id : list.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        titles.append(xdo({QStringLiteral("getwindowname"), QString::number(id.trimmed().toULongLong(nullptr, 16))}));
    return titles;
}

// A drawing that cannot be read, given on the command line with the Patterns palette open: the
// alert opens in front of the palettes, over the drawing window the launch opens.
TEST(ProgramWindowPlaces, theAlertOfAFileThatFailsOpensInFrontOfThePalettesOnItsWindow)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("broken.svg"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\"");
    }
    QByteArray settings;
    {
        // A first run leaves the Tools and Patterns palettes open.
        LaunchedProgram first;
        const QString drawing = windowNamed(QStringLiteral("Untitled"));
        ASSERT_FALSE(drawing.isEmpty());
        QString error;
        const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
        ASSERT_TRUE(mainMenu) << error.toStdString();
        MenuPath patternItem;
        {
            ReferenceMenuWindow reference(*mainMenu);
            ASSERT_TRUE(reference.exposed());
            patternItem = measureMenuItem(reference.window, mainMenu->menu(), kToolsMenuTag, kPlacesPatternItemTag);
        }
        ASSERT_TRUE(activateWindow(drawing));
        ASSERT_TRUE(chooseMenuItem(windowGeometry(drawing).topLeft(), patternItem));
        const QString patterns = windowNamed(QStringLiteral("Patterns"));
        ASSERT_FALSE(patterns.isEmpty());
        // Over the middle of the drawing window, where the alert opens.
        dragFrameTo(patterns, QPoint(600, 300));
        ASSERT_EQ(first.terminate(), 0);
        settings = first.settingsText();
    }
    LaunchedProgram program({bad}, settings);
    // Alerts are titled by their message.
    const QString alertTitle = QStringLiteral("SVG Parse Error.");
    const QString alert = programWindowTitled(alertTitle);
    ASSERT_FALSE(alert.isEmpty()) << "no alert for the broken drawing";
    const QString drawing = windowNamed(QStringLiteral("Untitled"));
    ASSERT_FALSE(drawing.isEmpty());
    // The window manager stacks the new windows in its own time.
    const auto alertInFront = [&alertTitle](const QStringList &stacking) {
        const qsizetype alertAt = stacking.lastIndexOf(alertTitle);
        return alertAt > stacking.lastIndexOf(QStringLiteral("Tools")) && alertAt > stacking.lastIndexOf(QStringLiteral("Patterns"));
    };
    (void)QTest::qWaitFor([&] { return alertInFront(stackingBackToFront()); }, kProgramPatienceMilliseconds);
    (void)settledProgramFrames();
    const QStringList stacking = stackingBackToFront();
    const qsizetype alertAt = stacking.lastIndexOf(alertTitle);
    for (const char *palette : {"Tools", "Patterns"})
        EXPECT_GT(alertAt, stacking.lastIndexOf(QLatin1String(palette)))
            << "the alert stands behind the " << palette << " palette: " << stacking.join(QStringLiteral(", ")).toStdString()
            << "; " << runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), alert, QStringLiteral("WM_TRANSIENT_FOR")}).toStdString();
    EXPECT_TRUE(frameOnScreen(drawing).contains(frameOnScreen(alert).center()))
        << "the alert " << describe(frameOnScreen(alert)) << " is not on the drawing window " << describe(frameOnScreen(drawing));
    program.terminate();
}

} // namespace
} // namespace velloran
