// The pattern browser through the real program on the X11 platform, as a user works: a drawing of
// two rectangles is opened, Ctrl+A selects them, Tools > Pattern from the menu bar opens the
// pattern palette and the browser's first swatch (the first Brick tile) is clicked, the Fill box
// left alone: the choice itself fills. The drawing is saved with Ctrl+S, and its file holds the
// pattern named after that tile, filling. The places to click come from the same menu and
// palette made in this process, which the program lays out alike. Runs only under the virtual display (the
// app_pattern_browser_x11 test).
#include "AppMainMenu.h"
#include "ProgramMenuDriving.h"

#include "model/colorlists/CLVColorList.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/widgets/LaunchedProgram.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

constexpr int kBrowserToolsMenuTag = 600000;
constexpr int kPatternPaletteItemTag = 9603000;

TEST(ProgramPatternBrowser, aSwatchClickedInThePaletteFillsTheSelectionAndIsSavedWithTheDrawing)
{
    if (QGuiApplication::platformName() != u"xcb" || qEnvironmentVariableIsEmpty("VELLORAN_PROGRAM"))
        GTEST_SKIP() << "runs under the virtual X display only";

    QTemporaryDir folder;
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", folder.filePath(QStringLiteral("reference-data")));
    QString error;
    const std::unique_ptr<AppMainMenu> mainMenu = programMainMenu(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    MenuPath patternItem;
    {
        ReferenceMenuWindow reference(*mainMenu);
        ASSERT_TRUE(reference.exposed());
        patternItem = measureMenuItem(reference.window, mainMenu->menu(), kBrowserToolsMenuTag, kPatternPaletteItemTag);
    }
    ASSERT_FALSE(patternItem.item.isNull());
    // The palette as the program first shows it: the browser's first swatch.
    QPoint firstSwatch;
    QString firstKey;
    {
        CLVPatternPanel palette;
        palette.syncPanel();
        QWidget *window = palette.window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QListView *grid = palette.patternBrowser()->grid();
        firstSwatch = grid->viewport()->mapTo(window, grid->visualRect(grid->model()->index(0, 0)).center());
        firstKey = palette.patternBrowser()->shownList()->allKeys().first();
    }
    ASSERT_FALSE(firstKey.isEmpty());

    const QString drawing = folder.filePath(QStringLiteral("two-rectangles.vlojson"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELLORAN_TEST_DATA") + QStringLiteral("/connected-rectangles.vlojson"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    LaunchedProgram program({drawing});
    const QString window = windowNamed(QStringLiteral("two-rectangles.vlojson"));
    ASSERT_FALSE(window.isEmpty()) << "no drawing window";
    // Beside the Tools palette, which shows over the window's left edge.
    ASSERT_TRUE(placeWindow(window, QPoint(140, 0)));
    const QPoint origin = windowGeometry(window).topLeft();
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});

    ASSERT_TRUE(chooseMenuItem(origin, patternItem));
    const QString palette = windowNamed(QStringLiteral("Patterns"));
    ASSERT_FALSE(palette.isEmpty()) << "the pattern palette did not show";
    ASSERT_TRUE(placeWindow(palette, QPoint(700, 0)));
    const QPoint paletteOrigin = windowGeometry(palette).topLeft();
    clickAt(paletteOrigin + firstSwatch);
    grabScreen("pattern-browser", "chosen");

    const QDateTime before = backdateFile(drawing);
    ASSERT_TRUE(activateWindow(window));
    xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(fileWrittenSince(drawing, before)) << "Ctrl+S saved nothing";
    EXPECT_EQ(program.terminate(), 0);

    // The drawing is of the JSON form: read as it was saved.
    QFile json(drawing);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QByteArray text = json.readAll();
    EXPECT_TRUE(text.contains("\"GraphicPattern\"")) << text.left(3000).toStdString();
    const QRegularExpression named(QStringLiteral("\"PatternColorName\"\\s*:\\s*\"%1\"").arg(QRegularExpression::escape(firstKey)));
    EXPECT_TRUE(named.match(QString::fromUtf8(text)).hasMatch()) << text.left(6000).toStdString();
    const QRegularExpression filling(QStringLiteral("\"PatternFill\"\\s*:\\s*\"YES\""));
    EXPECT_TRUE(filling.match(QString::fromUtf8(text)).hasMatch()) << text.left(6000).toStdString();
}

} // namespace
} // namespace velloran
