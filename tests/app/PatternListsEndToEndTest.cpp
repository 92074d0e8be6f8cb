// The pattern palette's browser and list sheets reached as the user reaches them in the program
// put together as main() does: a rectangle clicked on the canvas, Tools > Pattern, a Checker tile
// chosen in the browser, the pattern saved into a new list "Mine" through the save sheet, the
// list's file holding the tile, and the drawing saved and read back holding it too.
#include "PatternPaletteDriving.h"

#include "attributes/CLVPattern.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/layer/CLVLayer.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestData.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVPatternNameInput.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVSavePatternList.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "ui/responder/ResponderChain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

void patternListsSettle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

TEST(PatternListsEndToEnd, aBrowserTileSavedIntoANewListIsInTheListFileAndTheSavedDrawing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const test::PatternListsHome home(folder);
    const QString path = folder.filePath(QStringLiteral("patterned.vlojson"));

    test::ProgramWindowRig rig(QStringLiteral("PatternListsEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    test::PatternTestDrawing opened;
    test::openPatternTestDrawing(rig, path, opened);
    ASSERT_FALSE(HasFatalFailure());
    const std::shared_ptr<CLVDocument> &drawing = opened.drawing;
    QMainWindow *window = opened.window;
    CanvasContext *view = opened.canvas;
    const std::shared_ptr<CLVGraphic> &rectangle = opened.rectangle;
    const std::shared_ptr<const CLVPattern> original = rectangle->graphicPattern();

    QAction *patterns = nullptr;
    // Tools > Pattern opens the palette on the drawing.
    test::selectGraphicAndOpenPatternPalette(rig, *view, {150, 100}, rectangle, patterns);
    ASSERT_FALSE(HasFatalFailure());
    CLVPatternPanel &palette = CLVPatternPanel::sharedPanelController();

    // The browser: the Checker list, its first swatch clicked.
    CLVPatternBrowser *browser = palette.patternBrowser();
    ASSERT_NE(browser, nullptr);
    QString key;
    QImage tile;
    test::clickFirstPatternSwatchOfList(*browser, QStringLiteral("Checker.vlodoc"), key, tile);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(rectangle->graphicPattern());
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.convertToFormat(QImage::Format_ARGB32),
              tile.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), key);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Change Pattern"));
    // The rectangle had no pattern on, so the chosen tile fills it and Fill is ticked.
    patternListsSettle();
    ASSERT_TRUE(rectangle->graphicPattern()->patternFill());
    EXPECT_TRUE(QTest::qWaitFor([&palette] { return palette.fillPatternCheckbox()->isChecked(); }, 2000));

    // Saved into a new list "Mine" through the save sheet and its name prompt.
    test::savePatternIntoNewList(palette, QStringLiteral("Mine"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Mine"));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), QStringLiteral("Mine_1"));

    // Colors/Mine.clr holds the tile.
    QFile listFile(folder.filePath(QStringLiteral("data/velloran/Colors/Mine.clr")));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    const std::optional<CLVColorList> mine = CLVColorList::fromPropertyList(plistFromData(listFile.readAll()));
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->allKeys(), QStringList{QStringLiteral("Mine_1")});
    EXPECT_EQ(mine->patternImageWithKey(QStringLiteral("Mine_1"))->convertToFormat(QImage::Format_ARGB32),
              tile.convertToFormat(QImage::Format_ARGB32));

    // Saved, then Edit > Undo walks back through each step to the rectangle's first pattern (a new
    // list takes its first pattern in the step that makes it); read back, the drawing holds the tile.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    for (const char *step : {"Save Pattern", "New Pattern ", "Change Pattern"}) {
        EXPECT_EQ(drawing->undoManager().undoActionName(), QString::fromLatin1(step));
        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
        patternListsSettle();
    }
    EXPECT_EQ(rectangle->graphicPattern(), original);
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    std::shared_ptr<const CLVPattern> readPattern;
    for (const std::shared_ptr<CLVGraphic> &graphic : readBack->activeLayer()->graphics()) {
        if (graphic->graphicPattern() && graphic->graphicPattern()->patternIsOn())
            readPattern = graphic->graphicPattern();
    }
    ASSERT_TRUE(readPattern);
    EXPECT_EQ(readPattern->imagePattern().image.convertToFormat(QImage::Format_ARGB32), tile.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(readPattern->patternColorList(), QStringLiteral("Mine"));

    patterns->trigger();
}

} // namespace
} // namespace velloran
