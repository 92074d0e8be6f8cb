// File > Export... through the real program on the X11 platform, as a user works: a drawing of
// paths with arrows and a group is opened; a click on File in the window's menu bar and a click on
// Export... show the export sheet; BMP is chosen on its type pop-up, a path typed into its name
// field and Return pressed; ImageMagick reads the file at the drawing's size, in the depth the
// sheet offers first (256 colours). The converter's SVG of the same drawing passes xmllint, and
// rsvg-convert paints it like the converter's PNG; DXF through the sheet holds what the converter's
// DXF holds. The places to click come from the same menus
// made in this process, which the program lays out alike. Runs only under the virtual display
// (the app_export_sheet_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "support/DXFAudit.h"
#include "support/ImageProbes.h"
#include "support/widgets/LaunchedProgram.h"
#include "ui/menus/MainMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

// Where File and its Export... item are, measured on this process's own menu bar.
void exportSheetMeasureItem(MenuPath &exportItem)
{
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    ReferenceMenuWindow reference(*mainMenu);
    ASSERT_TRUE(reference.exposed());
    exportItem = measureMenuItem(reference.window, mainMenu->menu(), kExportFileMenuTag, kExportItemTag);
    ASSERT_FALSE(exportItem.item.isNull());
}

// On the shown export sheet: the type whose title starts with the letter chosen on the type
// pop-up (which has the focus), the path typed into the name field (Tab leads there) and Return
// pressed; then waits for the sheet to close and `written` to hold bytes.
void exportSheetChooseAndExport(const QString &sheet, const char *letter, const char *grab, const QString &target,
                                const QString &written)
{
    EXPECT_TRUE(activateWindow(sheet)) << "the export sheet did not take the keys";
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(letter)});
    grabScreen("export-sheet", grab);
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Tab")});
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target});
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    EXPECT_TRUE(windowsHidden({sheet})) << "the export sheet stayed";
    (void)QTest::qWaitFor([&written] { return QFileInfo(written).size() > 0; }, kProgramPatienceMilliseconds);
}

TEST(ProgramExportSheet, fileExportThroughTheMenuBarWritesABmpAndTheSvgRendersLikeThePng)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";
    for (const char *tool : {"identify", "xmllint", "rsvg-convert", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    }

    MenuPath exportItem;
    exportSheetMeasureItem(exportItem);
    if (HasFatalFailure())
        return;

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
        ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
        ASSERT_TRUE(activateWindow(window));
        const QPoint origin = windowGeometry(window).topLeft();
        ASSERT_TRUE(chooseMenuItem(origin, exportItem));
        const QString sheet = windowNamed(QStringLiteral("Export"));
        ASSERT_FALSE(sheet.isEmpty()) << "File > Export... shows no sheet";
        // "Microsoft Bitmap (BMP)" is the one type starting with M.
        exportSheetChooseAndExport(sheet, "M", "sheet", target, target);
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
    // Both hold the graphics' bounds, each rounded to whole pixels by its writer: the group's red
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

// Opens a copy of the drawing of paths with arrows, named `name` in `folder`, and exports it
// through File > Export..., choosing the type by the key typed on the type pop-up.
void exportPathsThroughSheet(const MenuPath &exportItem, const QTemporaryDir &folder, const QString &name,
                             const char *typeKey, const char *label, const QString &target)
{
    const QString drawing = folder.filePath(name);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/paths-with-arrows.vlojson"), drawing));
    LaunchedProgram program({drawing});
    const QString window = windowNamed(name);
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
    ASSERT_TRUE(activateWindow(window));
    ASSERT_TRUE(chooseMenuItem(windowGeometry(window).topLeft(), exportItem));
    const QString sheet = windowNamed(QStringLiteral("Export"));
    ASSERT_FALSE(sheet.isEmpty()) << "File > Export... shows no sheet";
    exportSheetChooseAndExport(sheet, typeKey, label, target, target);
    EXPECT_EQ(program.terminate(), 0);
}

// File > Export... as CSV writes one line for each path of the drawing, its elements in turn: the
// paths, inside their group too, hand over their own lines.
TEST(ProgramExportSheet, fileExportWithCsvWritesALineForEachPath)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM")
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "runs under the virtual X display with xdotool only";
    MenuPath exportItem;
    exportSheetMeasureItem(exportItem);
    if (HasFatalFailure())
        return;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("paths.csv"));
    // "Comma Separated Values (CSV)" is the one type starting with C.
    exportPathsThroughSheet(exportItem, folder, QStringLiteral("paths.vlojson"), "C", "csv", target);
    if (HasFatalFailure())
        return;
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "nothing exported at " << target.toStdString();
    const QList<QByteArray> lines = csv.readAll().split('\n');
    int pathLines = 0;
    for (const QByteArray &line : lines)
        pathLines += line.contains(",M,") ? 1 : 0;
    EXPECT_GE(pathLines, 2) << lines.join('\n').toStdString();
}

// File > Export... as DXF ("D" chooses it on the type pop-up; its Revision pop-up starts at 2010):
// the file is a 2010 drawing that a second reader (ezdxf) audits clean, and the converter's DXF
// of the same drawing holds the same entities on the same layers under the same handles.
TEST(ProgramExportSheet, fileExportAsDxfWritesWhatTheConverterWrites)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM")
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "runs under the virtual X display with xdotool only";
    MenuPath exportItem;
    exportSheetMeasureItem(exportItem);
    if (HasFatalFailure())
        return;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("paths.dxf"));
    exportPathsThroughSheet(exportItem, folder, QStringLiteral("paths.vlojson"), "D", "dxf", target);
    if (HasFatalFailure())
        return;
    const QByteArray sheetDxf = test::fileBytes(target);
    ASSERT_FALSE(sheetDxf.isEmpty()) << "nothing exported at " << target.toStdString();
    const QList<std::pair<int, QString>> pairs = test::pairsOf(sheetDxf);
    EXPECT_TRUE(pairs.contains(std::make_pair(1, QStringLiteral("AC1024")))) << "revision 2010";

    int code = 0;
    const QString converted = folder.filePath(QStringLiteral("converted"));
    ASSERT_TRUE(QDir().mkpath(converted));
    const QString log = exportSheetRun(qEnvironmentVariable("VELLORAN_PROGRAM"),
                                       {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("dxf"), QStringLiteral("-o"),
                                        converted, folder.filePath(QStringLiteral("paths.vlojson"))},
                                       &code);
    ASSERT_EQ(code, 0) << log.toStdString();
    const QByteArray commandLineDxf = test::fileBytes(QDir(converted).filePath(QStringLiteral("paths.dxf")));

    const std::optional<QJsonObject> sheetAudit = test::auditDXF(sheetDxf);
    if (!sheetAudit)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::optional<QJsonObject> commandLineAudit = test::auditDXF(commandLineDxf);
    ASSERT_TRUE(commandLineAudit);
    EXPECT_TRUE(sheetAudit->value("errors").toArray().isEmpty()) << QJsonDocument(*sheetAudit).toJson().toStdString();
    EXPECT_TRUE(commandLineAudit->value("errors").toArray().isEmpty());
    // Each entity's kind in order, and its layer: the drawing's one layer, which the window and
    // the converter both keep as stored, "One". The handle of each graphic's first entity is its tag, the same in both; the further entities'
    // handles are tags taken for the moment.
    const auto entities = [](const QJsonObject &audit, QSet<QString> *layers, QSet<QString> *handles) {
        QStringList list;
        for (const QJsonValue &entity : audit.value("entities").toArray()) {
            const QJsonObject e = entity.toObject();
            list.append(e.value("type").toString());
            layers->insert(e.value("layer").toString());
            handles->insert(e.value("type").toString() + QLatin1Char(' ') + e.value("handle").toString());
        }
        return list;
    };
    QSet<QString> sheetLayers, sheetHandles, commandLineLayers, commandLineHandles;
    const QStringList fromSheet = entities(*sheetAudit, &sheetLayers, &sheetHandles);
    EXPECT_GE(fromSheet.size(), 2) << QJsonDocument(*sheetAudit).toJson().toStdString();
    EXPECT_EQ(fromSheet, entities(*commandLineAudit, &commandLineLayers, &commandLineHandles));
    EXPECT_EQ(sheetLayers, QSet<QString>{QStringLiteral("One")});
    EXPECT_EQ(commandLineLayers, QSet<QString>{QStringLiteral("One")});
    EXPECT_GE(sheetHandles.intersect(commandLineHandles).size(), 2);
}

// Opens the drawing in the program, chooses "Keynote" on File > Export...'s type pop-up and types
// a package path; checks that the package's presentation is XML holding the prototype's slide
// and the new ones before the slide list's end, and that every picture it names is a PNG in the
// package that identify reads. Answers the presentation.
QByteArray exportSheetKeynotePackage(const QString &fixture, QTemporaryDir &folder)
{
    MenuPath exportItem;
    exportSheetMeasureItem(exportItem);
    if (::testing::Test::HasFatalFailure())
        return {};
    const QString drawing = folder.filePath(QStringLiteral("slides.vlodoc"));
    EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/../../converter/data/") + fixture, drawing));
    const QString target = folder.filePath(QStringLiteral("slides.key"));
    const QString presentation = target + QStringLiteral("/presentation.apxl");
    {
        LaunchedProgram program({drawing});
        const QString window = windowNamed(QStringLiteral("slides.vlodoc"));
        EXPECT_FALSE(window.isEmpty()) << "no drawing window";
        if (window.isEmpty())
            return {};
        EXPECT_TRUE(placeWindow(window, QPoint(140, 0)));
        EXPECT_TRUE(activateWindow(window));
        EXPECT_TRUE(chooseMenuItem(windowGeometry(window).topLeft(), exportItem));
        const QString sheet = windowNamed(QStringLiteral("Export"));
        EXPECT_FALSE(sheet.isEmpty()) << "File > Export... shows no sheet";
        if (sheet.isEmpty())
            return {};
        // "Keynote" is the one type starting with K.
        exportSheetChooseAndExport(sheet, "K", "keynote", target, presentation);
        EXPECT_EQ(program.terminate(), 0);
    }
    EXPECT_GT(QFileInfo(presentation).size(), 0) << "no package at " << target.toStdString();
    int code = 0;
    EXPECT_TRUE(exportSheetRun(QStringLiteral("xmllint"), {QStringLiteral("--noout"), presentation}, &code).isEmpty());
    EXPECT_EQ(code, 0);
    QFile file(presentation);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no presentation";
        return {};
    }
    const QByteArray apxl = file.readAll();
    EXPECT_GE(apxl.count("<slide "), 2);
    EXPECT_LT(apxl.indexOf("id=\"slide-0\""), apxl.indexOf("id=\"slide-1\""));
    EXPECT_GT(apxl.lastIndexOf("</slide-list>"), apxl.lastIndexOf("</slide>"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Contents/Pkginfo")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/tile_paper_blue.jpg")));
    const QRegularExpression names(QStringLiteral("image-data=\"([^\"]+)\""));
    for (auto match = names.globalMatch(QString::fromUtf8(apxl)); match.hasNext();) {
        const QString picture = target + u'/' + match.next().captured(1);
        EXPECT_TRUE(exportSheetRun(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), picture})
                        .startsWith(QStringLiteral("PNG")))
            << picture.toStdString();
    }
    return apxl;
}

bool exportSheetKeynoteToolsMissing()
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        return true;
    for (const char *tool : {"identify", "xmllint", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return true;
    }
    return false;
}

// File > Export... with Keynote: a drawing of text areas in three layers gives a package whose
// text areas are text boxes.
TEST(ProgramExportSheet, fileExportWithKeynoteWritesAPackage)
{
    if (exportSheetKeynoteToolsMissing())
        GTEST_SKIP() << "runs under the virtual X display with identify, xmllint and xdotool only";
    QTemporaryDir folder;
    const QByteArray apxl = exportSheetKeynotePackage(QStringLiteral("text-export.vlodoc"), folder);
    EXPECT_TRUE(apxl.contains("textbox_"));
}

// The same with boxes under a gradient Keynote cannot say and a line with two arrow heads: the
// gradient travels as a picture, the heads as two shapes after the line.
TEST(ProgramExportSheet, fileExportWithKeynoteWritesBoxesAndArrowHeads)
{
    if (exportSheetKeynoteToolsMissing())
        GTEST_SKIP() << "runs under the virtual X display with identify, xmllint and xdotool only";
    QTemporaryDir folder;
    const QByteArray apxl = exportSheetKeynotePackage(QStringLiteral("text-boxes.vlodoc"), folder);
    EXPECT_TRUE(apxl.contains("image-data=\"GradientFillImage_00000011"));
    EXPECT_TRUE(apxl.contains("textbox_00000012"));
    const qsizetype line = apxl.indexOf("<line ");
    ASSERT_GE(line, 0);
    const qsizetype first = apxl.indexOf("<shape ", line);
    ASSERT_GT(first, line) << "the start head";
    EXPECT_GT(apxl.indexOf("<shape ", first + 1), first) << "the end head";
}

} // namespace
} // namespace velloran
