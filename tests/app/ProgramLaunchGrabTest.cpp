// The built program on the X11 platform, seen from outside: started in a settings folder of its
// own with or without a drawing on the command line, its window is grabbed from the screen and
// checked by pixels, and the launch count it stores is read back. Runs only under the virtual
// display (the app_x11 test); on the offscreen platform another process's windows cannot be seen.
#include "ProgramMenuDriving.h"

#include "support/TestData.h"
#include "support/widgets/LaunchedProgram.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

namespace velloran {
namespace {

bool programGrabAvailable()
{
    return QGuiApplication::platformName() == u"xcb" && !qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM");
}

// The program in its own home and settings folders.
using test::LaunchedProgram;

QImage grabProgramScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The row of the window that the checks read, inside the canvas, and the part of it left of the
// scroll bar of a new drawing window (800 × 600 at the top left of the screen) and right of the
// Tools palette, which shows at the left edge from the first launch on.
constexpr int kGrabRow = 300;
constexpr int kGrabFirstColumn = 160;
constexpr int kGrabLastColumn = 770;
// A point on the first page, and one right of it: beyond the one page of an untitled drawing, on
// the second page of the two-page fixture.
constexpr QPoint kFirstPagePoint{300, kGrabRow};
constexpr QPoint kRightOfFirstPagePoint{700, kGrabRow};

// Polls the screen for up to 20 s until the first page shows; answers the last grab, which is
// kept in $VELLORAN_GRAB_DIR when that is set.
QImage waitForFirstPage(const char *name)
{
    QImage grab;
    (void)QTest::qWaitFor(
        [&] {
            grab = grabProgramScreen();
            return grab.pixel(kFirstPagePoint) == qRgb(255, 255, 255);
        },
        20000);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(QStringLiteral("%1/program-%2.png").arg(folder, QLatin1String(name)));
    return grab;
}

// The columns of the row that are not white.
std::vector<int> nonWhiteColumns(const QImage &grab)
{
    std::vector<int> columns;
    for (int x = kGrabFirstColumn; x <= kGrabLastColumn; ++x) {
        if (grab.pixel(x, kGrabRow) != qRgb(255, 255, 255))
            columns.push_back(x);
    }
    return columns;
}

TEST(ProgramLaunch, withoutArgumentsOneUntitledPageShowsBesideTheCanvasMargin)
{
    if (!programGrabAvailable())
        GTEST_SKIP() << "runs under the virtual X display only";
    LaunchedProgram program;
    ASSERT_FALSE(test::drawingWindowAtTopLeft(QStringLiteral("Untitled")).isEmpty());
    const QImage grab = waitForFirstPage("untitled");
    EXPECT_EQ(grab.pixel(kFirstPagePoint), qRgb(255, 255, 255));
    const QRgb margin = grab.pixel(kRightOfFirstPagePoint);
    EXPECT_NE(margin, qRgb(255, 255, 255));
    // Grey, as the canvas margin is drawn.
    EXPECT_EQ(qRed(margin), qGreen(margin));
    EXPECT_EQ(qGreen(margin), qBlue(margin));
    EXPECT_EQ(program.terminate(), 0);
}

TEST(ProgramLaunch, aDrawingGivenOnTheCommandLineShowsItsTwoPagesAndThePageBreak)
{
    if (!programGrabAvailable())
        GTEST_SKIP() << "runs under the virtual X display only";
    LaunchedProgram program({test::testDataPath(QStringLiteral("two-pages.vlojson"))});
    ASSERT_FALSE(test::drawingWindowAtTopLeft(QStringLiteral("two-pages.vlojson")).isEmpty());
    const QImage grab = waitForFirstPage("two-pages");
    EXPECT_EQ(grab.pixel(kFirstPagePoint), qRgb(255, 255, 255));
    EXPECT_EQ(grab.pixel(kRightOfFirstPagePoint), qRgb(255, 255, 255));
    // The page break: one thin coloured line between the two white pages.
    const std::vector<int> columns = nonWhiteColumns(grab);
    ASSERT_FALSE(columns.empty());
    EXPECT_LE(columns.back() - columns.front(), 2);
    EXPECT_GT(columns.front(), kFirstPagePoint.x());
    EXPECT_LT(columns.back(), kRightOfFirstPagePoint.x());
    EXPECT_EQ(program.terminate(), 0);
    // The quit recorded the palette states.
    EXPECT_TRUE(program.settingsText().contains("<key>SoftSnap</key>"));
}

// The first non-white pixel right of and below a point of the page: its right and bottom edges.
QPoint pageEdgesFrom(const QImage &grab, QPoint inside)
{
    int right = inside.x();
    while (right + 1 < grab.width() && grab.pixel(right + 1, inside.y()) == qRgb(255, 255, 255))
        ++right;
    int bottom = inside.y();
    while (bottom + 1 < grab.height() && grab.pixel(inside.x(), bottom + 1) == qRgb(255, 255, 255))
        ++bottom;
    return {right, bottom};
}

// An SVG drawing named on the command line opens in its window with a page of the root's size:
// two drawings whose sizes differ by 100 × 50 points show pages whose edges differ in that ratio.
TEST(ProgramLaunch, anSvgDrawingOpensWithAPageOfItsRootsSize)
{
    if (!programGrabAvailable())
        GTEST_SKIP() << "runs under the virtual X display only";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto edgesOf = [&](const char *name, int width, int height) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One white dot: a drawing without graphics is refused, and white leaves the page edges seen.
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1pt\" height=\"%2pt\">"
                                  "<rect width=\"1\" height=\"1\" fill=\"white\"/></svg>\n")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        file.close();
        LaunchedProgram program({path});
        const QImage grab = waitForFirstPage(name);
        EXPECT_EQ(grab.pixel(kFirstPagePoint), qRgb(255, 255, 255)) << name;
        const QPoint edges = pageEdgesFrom(grab, kFirstPagePoint);
        EXPECT_EQ(program.terminate(), 0);
        return edges;
    };
    const QPoint smaller = edgesOf("smaller.svg", 360, 260);
    const QPoint larger = edgesOf("larger.svg", 460, 310);
    const int across = larger.x() - smaller.x();
    const int down = larger.y() - smaller.y();
    ASSERT_GT(down, 0);
    EXPECT_NEAR(double(across) / double(down), 2.0, 0.1) << across << " x " << down;
}

// The bounding box of the pixels the test accepts on the canvas, right of the Tools palette and
// below the toolbar.
QRect pixelsWhere(const QImage &grab, const std::function<bool(QRgb)> &test)
{
    QRect found;
    for (int y = 90; y < std::min(grab.height(), 560); ++y) {
        for (int x = kGrabFirstColumn; x <= kGrabLastColumn; ++x) {
            if (test(grab.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// A drawing of other tools' SVG opens with its shapes in their colours: a red square, a circle
// filled with a gradient from dark to light blue, a green line ending in a marker, and a yellow
// picture linked beside the file.
TEST(ProgramLaunch, anSvgDrawingShowsItsShapesInTheirColours)
{
    if (!programGrabAvailable())
        GTEST_SKIP() << "runs under the virtual X display only";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("shapes.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="600pt" height="300pt" viewBox="0 0 600 300">
  <defs>
    <linearGradient id="blues" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#000080"/><stop offset="1" stop-color="#8080ff"/>
    </linearGradient>
    <marker id="head" markerWidth="6" markerHeight="6" refX="3" refY="3"><path d="M0 0L6 3L0 6Z"/></marker>
  </defs>
  <rect x="180" y="20" width="80" height="80" fill="#ff0000"/>
  <circle cx="360" cy="60" r="40" fill="url(#blues)"/>
  <line x1="180" y1="200" x2="500" y2="200" stroke="#00c000" stroke-width="6" marker-end="url(#head)"/>
  <image x="440" y="20" width="80" height="80" href="pictures/yellow.png"/>
</svg>
)svg");
    file.close();
    // A picture beside the drawing, twice its size in the drawing.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("pictures")));
    QImage yellow(40, 40, QImage::Format_RGB32);
    yellow.fill(QColor(255, 255, 0));
    ASSERT_TRUE(yellow.save(folder.filePath(QStringLiteral("pictures/yellow.png"))));
    LaunchedProgram program({path});
    const QImage grab = waitForFirstPage("svg-shapes");
    const QRect red = pixelsWhere(grab, [](QRgb p) { return qRed(p) > 240 && qGreen(p) < 20 && qBlue(p) < 20; });
    const QRect blue = pixelsWhere(grab, [](QRgb p) { return qBlue(p) > 100 && qRed(p) < qBlue(p) - 50 && qGreen(p) < qBlue(p) - 50; });
    const QRect green = pixelsWhere(grab, [](QRgb p) { return qGreen(p) > 150 && qRed(p) < 40 && qBlue(p) < 40; });
    const QRect yellowPixels = pixelsWhere(grab, [](QRgb p) { return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) < 40; });
    EXPECT_EQ(program.terminate(), 0);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_FALSE(green.isEmpty());
    ASSERT_FALSE(yellowPixels.isEmpty());
    // The picture is drawn square, as large as the square, right of the circle.
    EXPECT_NEAR(yellowPixels.width(), yellowPixels.height(), 2);
    EXPECT_NEAR(yellowPixels.width(), red.width(), 3);
    EXPECT_GT(yellowPixels.left(), blue.right());
    // (The shapes stand right of where the Tools palette covers the page.) The square is square;
    // the circle as wide as the square, right of it; the line below both, wider than the two
    // together are apart.
    EXPECT_NEAR(red.width(), red.height(), 2);
    EXPECT_NEAR(blue.width(), red.width(), 3);
    EXPECT_GT(blue.left(), red.right());
    EXPECT_GT(green.top(), red.bottom());
    EXPECT_GT(green.width(), blue.right() - red.left());
    // The gradient runs from dark blue on the left to light blue on the right.
    const QRgb left = grab.pixel(blue.left() + blue.width() / 8, blue.center().y());
    const QRgb right = grab.pixel(blue.right() - blue.width() / 8, blue.center().y());
    EXPECT_LT(qRed(left) + qGreen(left), qRed(right) + qGreen(right));
}

} // namespace
} // namespace velloran
