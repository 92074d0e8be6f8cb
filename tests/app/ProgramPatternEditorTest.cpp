// The pattern palette's pixel editor through the real program on the X11 platform, as a user
// works: a drawing of two rectangles is opened and everything selected; Tools > Pattern from the
// menu bar shows the palette; its Fill box switches the pattern on; the pencil, chosen in the
// tool grid, paints the editor's first cell with the palette's black paint; Ctrl+S saves, and the
// saved graphics' tile has that pixel black and the rest as it was. The places to click come
// from the same menu and palette made in this process, which the program lays out alike. Runs
// only under the virtual display (the app_pattern_editor_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "attributes/CLVPattern.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "support/widgets/LaunchedProgram.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVPatternView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kPatternEditorToolsMenuTag = 600000;
constexpr int kPatternItemTag = 9603000;

// The tiles of the switched-on patterns of the saved drawing's rectangles, read by the program's
// own reader.
std::vector<QImage> programPatternTiles(const QString &path)
{
    std::vector<QImage> tiles;
    const CLVDocument::ReadLayersResult read =
        CLVDocument::readLayersWithDocumentReaders(path, typeNameForFileType(fileTypeForFileName(path)));
    for (const std::shared_ptr<CLVLayer> &layer : read.layers)
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            if (graphic->graphicPattern() && graphic->graphicPattern()->patternFill())
                tiles.push_back(graphic->graphicPattern()->imagePattern().image);
    return tiles;
}

TEST(ProgramPatternEditor, thePencilPaintsTheFirstPixelOfTheSelectedRectanglesTile)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath patternItem;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        patternItem = measureMenuItem(reference.window, mainMenu->menu(), kPatternEditorToolsMenuTag, kPatternItemTag);
    }
    ASSERT_FALSE(patternItem.item.isNull());
    // The palette's fill box, pencil cell and the editor's first cell, inside its window.
    QPoint fillBox;
    QPoint pencilCell;
    QPoint firstCell;
    {
        CLVPatternPanel palette;
        QWidget *window = palette.window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const auto centre = [window](QWidget *widget, QPoint at) { return widget->mapTo(window, at); };
        fillBox = centre(palette.fillPatternCheckbox(), QPoint(8, palette.fillPatternCheckbox()->height() / 2));
        QAbstractButton *pencil = palette.patternToolButtons()->button(2);
        pencilCell = centre(pencil, pencil->rect().center());
        firstCell = centre(palette.patternView(), QPoint(4, 4));
    }

    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("patterned.vlojson"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/connected-rectangles.vlojson"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("patterned.vlojson"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    // A drawing window of a size that leaves room for the palette below it.
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0), QSize(800, 500)));
    const QRect frame = windowGeometry(window);
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});

    ASSERT_TRUE(chooseMenuItem(frame.topLeft(), patternItem));
    const QString palette = windowNamed(QStringLiteral("Patterns"));
    ASSERT_FALSE(palette.isEmpty()) << "Tools > Pattern showed no palette";
    ASSERT_TRUE(placeWindow(palette, QPoint(frame.left(), frame.bottom() + 30)));
    const QPoint paletteOrigin = windowGeometry(palette).topLeft();
    clickAt(paletteOrigin + fillBox);
    clickAt(paletteOrigin + pencilCell);
    clickAt(paletteOrigin + firstCell);
    grabScreen("pattern-editor", "painted");

    const QDateTime before = backdateFile(drawing);
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(fileWrittenSince(drawing, before)) << "Ctrl+S saved nothing";
    EXPECT_EQ(program.terminate(), 0);

    const std::vector<QImage> tiles = programPatternTiles(drawing);
    // Both rectangles, and the connector, which takes a pattern too.
    ASSERT_GE(tiles.size(), 2u) << "the selection's patterns should be switched on";
    const QImage &unpainted = CLVPattern::defaultImage().image;
    for (const QImage &tile : tiles) {
        ASSERT_EQ(tile.size(), unpainted.size());
        EXPECT_EQ(qGray(tile.pixel(0, 0)), 0) << "the first pixel is painted black";
        EXPECT_EQ(tile.pixel(1, 0), unpainted.pixel(1, 0));
        EXPECT_EQ(tile.pixel(0, 7), unpainted.pixel(0, 7));
    }
}

} // namespace
} // namespace velloran
