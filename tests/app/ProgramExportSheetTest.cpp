// File > Export... through the real program on the X11 platform, as a user works: a drawing of
// paths with arrows and a group is opened; a click on File in the window's menu bar and a click on
// Export... show the export sheet; BMP is chosen on its type pop-up, a path typed into its name
// field and Return pressed; ImageMagick reads the file at the drawing's size, in the depth the
// sheet offers first (256 colours). The converter's SVG of the same drawing passes xmllint, and
// rsvg-convert paints it like the converter's PNG. The places to click come from the same menus
// made in this process, which the program lays out alike. Runs only under the virtual display
// (the app_export_sheet_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/ImageProbes.h"
#include "support/widgets/LaunchedProgram.h"
#include "ui/menus/MainMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace velloran {
namespace {

using namespace test;

constexpr int kExportFileMenuTag = 200000;
constexpr int kExportItemTag = 217000;

QString exportSheetRun(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

// The first pure red pixel, row by row.
std::optional<QPoint> exportSheetFirstRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

TEST(ProgramExportSheet, fileExportThroughTheMenuBarWritesABmpAndTheSvgRendersLikeThePng)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    for (const char *tool : {"identify", "xmllint", "rsvg-convert", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    }

    // Where File and its Export... item are, measured on this process's own menu bar.
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath exportItem;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        exportItem = measureMenuItem(reference.window, mainMenu->menu(), kExportFileMenuTag, kExportItemTag);
    }
    ASSERT_FALSE(exportItem.item.isNull());

    const QString programPath = qEnvironmentVariable("VELLORAN_PROGRAM");
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("exported.vlojson"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/paths-with-arrows.vlojson"), drawing));
    const QString target = folder.filePath(QStringLiteral("picture.bmp"));
    {
        LaunchedProgram program({drawing});
        const QString window = windowNamed(QStringLiteral("exported.vlojson"));
        ASSERT_FALSE(window.isEmpty()) << "no drawing window";
        // Beside the Tools palette, which shows over the window's left edge.
        xdo({QStringLiteral("windowmove"), window, QStringLiteral("140"), QStringLiteral("0")});
        QTest::qWait(1000);
        xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        const QPoint origin = windowGeometry(window).topLeft();
        chooseMenuItem(origin, exportItem);
        const QString sheet = windowNamed(QStringLiteral("Export"));
        grabScreen("export-sheet", "sheet");
        ASSERT_FALSE(sheet.isEmpty()) << "File > Export... shows no sheet";
        xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), sheet});
        QTest::qWait(300);
        // The type pop-up has the focus: "Microsoft Bitmap (BMP)" is the one type starting with M;
        // Tab leads to the name field.
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("M")});
        QTest::qWait(300);
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Tab")});
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});
        xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target});
        xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && QFileInfo(target).size() == 0)
            QTest::qWait(200);
        QTest::qWait(300);
        EXPECT_EQ(program.terminate(), 0);
    }
    ASSERT_GT(QFileInfo(target).size(), 0) << "nothing exported at " << target.toStdString();
    const QStringList facts = exportSheetRun(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), target})
                                  .split(QLatin1Char(' '));
    ASSERT_EQ(facts.size(), 3) << facts.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(facts[0].startsWith(QStringLiteral("BMP"))) << facts[0].toStdString();
    // The drawing's graphics with the antialias margin, at 72 pixels per inch.
    EXPECT_GT(facts[1].toInt(), 300);
    EXPECT_GT(facts[2].toInt(), 150);
    QFile bmp(target);
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray header = bmp.read(30);
    ASSERT_EQ(header.size(), 30);
    // 256 colours: 8 bits per pixel.
    EXPECT_EQ(int(quint8(header[28])), 8);

    // The converter's SVG and PNG of the same drawing.
    const QString converted = folder.filePath(QStringLiteral("converted"));
    ASSERT_TRUE(QDir().mkpath(converted));
    for (const char *type : {"svg", "png"}) {
        int code = 0;
        const QString log = exportSheetRun(programPath, {QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type),
                                                         QStringLiteral("-o"), converted, drawing},
                                           &code);
        EXPECT_EQ(code, 0) << log.toStdString();
    }
    const QString svg = QDir(converted).filePath(QStringLiteral("exported.svg"));
    int code = 0;
    EXPECT_TRUE(exportSheetRun(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}, &code).isEmpty());
    EXPECT_EQ(code, 0);
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    exportSheetRun(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), rendered, svg}, &code);
    ASSERT_EQ(code, 0);
    const QImage ours = test::overWhite(QImage(QDir(converted).filePath(QStringLiteral("exported.png"))));
    const QImage theirs = test::overWhite(QImage(rendered));
    ASSERT_FALSE(ours.isNull());
    ASSERT_FALSE(theirs.isNull());
    // The converter's PNG holds the graphics alone, the SVG the whole page: the group's red
    // rectangle, the first pure red pixel of each, lines them up to a pixel or two (our edges are
    // antialiased), and the closest of the nearby shifts counts.
    const std::optional<QPoint> ourRed = exportSheetFirstRed(ours);
    const std::optional<QPoint> theirRed = exportSheetFirstRed(theirs);
    ASSERT_TRUE(ourRed && theirRed) << "the group's red rectangle is missing";
    int inked = 0;
    int differing = ours.width() * ours.height();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint shift = *theirRed - *ourRed + QPoint(dx, dy);
            if (!QRect(QPoint(0, 0), theirs.size()).contains(QRect(shift, ours.size())))
                continue;
            const auto [shiftInked, shiftDiffering] = test::inkedAndDifferingPixels(ours, theirs, shift);
            inked = shiftInked;
            differing = std::min(differing, shiftDiffering);
        }
    }
    // The group's filled rectangles cover thousands of pixels: a missing or misplaced group
    // differs by them. The arrow heads, which only the SVG draws so far, and antialiased edges
    // differ by a few hundred.
    EXPECT_GT(inked, 4000);
    EXPECT_LT(differing, 800) << differing << " of " << inked << " inked pixels differ";
}

} // namespace
} // namespace velloran
