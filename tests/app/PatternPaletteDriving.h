// Steps of the pattern palette as a user takes them in the program put together as main() does:
// the pattern lists' folders and the drawing the tests fill, selecting a graphic by a click on the canvas and opening the palette from the menu bar, choosing
// a list's swatch in the browser, saving the pattern into a new list through the save sheet, and
// finding the pencil's red pixels in a grab of the canvas.
// Each step asserts as it goes; callers check HasFatalFailure() after it.
#pragma once

#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/layer/CLVLayer.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVPatternNameInput.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVSavePatternList.h"
#include "ui/palettes/pattern/PatternListPopup.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {

inline constexpr int kPatternPaletteMenuItemTag = 9603000; // Tools > Pattern

// Data and settings folders inside the temporary folder, holding the Checker pattern list; no
// list made in the process is remembered before or after.
class PatternListsHome {
public:
    explicit PatternListsHome(const QTemporaryDir &folder)
        : data_("XDG_DATA_HOME", folder.filePath(QStringLiteral("data"))),
          config_("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")))
    {
        installDefaultPatternColorListWithName(QStringLiteral("Checker.vlodoc"));
    }
    PatternListsHome(const PatternListsHome &) = delete;
    PatternListsHome &operator=(const PatternListsHome &) = delete;

private:
    ScopedEnvironmentVariable data_;
    ScopedEnvironmentVariable config_;
    FreshColorListsOfTheRun colorLists_;
};

// A copy of the two-rectangle drawing open in the rig's front window, and the rectangle the
// pattern tests fill.
struct PatternTestDrawing {
    std::shared_ptr<CLVDocument> drawing;
    QMainWindow *window = nullptr;
    CanvasContext *canvas = nullptr;
    std::shared_ptr<CLVGraphic> rectangle;
};

inline void openPatternTestDrawing(ProgramWindowRig &rig, const QString &path, PatternTestDrawing &opened)
{
    opened.drawing = rig.openCopyOfTestDrawing(QStringLiteral("connected-rectangles.vlojson"), path);
    ASSERT_TRUE(opened.drawing);
    opened.window = rig.frontWindow();
    ASSERT_NE(opened.window, nullptr);
    opened.canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(opened.canvas, nullptr);
    opened.rectangle = opened.drawing->activeLayer()->graphics()[1];
}

// Clicks the canvas at the document point, which must select exactly `graphic`, then opens the
// pattern palette by its menu item, which is answered in `menuItem`.
inline void selectGraphicAndOpenPatternPalette(ProgramWindowRig &rig, CanvasContext &canvas, Point at,
                                               const std::shared_ptr<CLVGraphic> &graphic, QAction *&menuItem)
{
    clickCanvasAt(canvas, at);
    settleEvents();
    ASSERT_EQ(canvas.selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvas.selection().selectedGraphics()[0], graphic);
    menuItem = rig.menuItem(kPatternPaletteMenuItemTag);
    ASSERT_NE(menuItem, nullptr);
    ASSERT_TRUE(menuItem->isEnabled());
    menuItem->trigger();
    CLVPatternPanel &palette = CLVPatternPanel::sharedPanelController();
    ASSERT_TRUE(palette.isPanelVisible());
    palette.syncPanel();
}

// Shows the named list in the browser and clicks its first swatch; `key` and `tile` answer the
// swatch's pattern name and tile.
inline void clickFirstPatternSwatchOfList(CLVPatternBrowser &browser, const QString &listName, QString &key,
                                          QImage &tile)
{
    browser.reloadPatternBrowseLists();
    QComboBox *lists = browser.listPopup();
    const int index = patternListItemNamed(*lists, listName);
    ASSERT_GE(index, 0);
    lists->setCurrentIndex(index);
    Q_EMIT lists->activated(index);
    const std::shared_ptr<const CLVColorList> shown = browser.shownList();
    ASSERT_TRUE(shown);
    ASSERT_FALSE(shown->allKeys().isEmpty());
    key = shown->allKeys().first();
    const std::optional<QImage> image = shown->patternImageWithKey(key);
    ASSERT_TRUE(image);
    tile = *image;
    QListView *grid = browser.grid();
    grid->window()->resize(420, 760);
    settleEvents();
    const QRect swatch = grid->visualRect(grid->model()->index(0, 0));
    ASSERT_FALSE(swatch.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, swatch.center());
    settleEvents();
}

// Saves the palette's pattern into a new list of the name through the save sheet and its name
// prompt, and closes the sheet with Use.
inline void savePatternIntoNewList(CLVPatternPanel &palette, const QString &listName)
{
    QComboBox *access = palette.accessPatternPopup();
    access->setCurrentIndex(access->findData(int(PatternAccessTarget::Lists)));
    Q_EMIT access->activated(access->currentIndex());
    palette.savePatternAction();
    CLVSavePatternList *sheet = palette.savePatternListSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    QComboBox *sheetLists = sheet->listPopup();
    int newList = -1;
    for (int index = 0; index < sheetLists->count(); ++index) {
        if (CLVSavePatternList::commandOfItem(*sheetLists, index) == CLVSavePatternList::Command::NewList)
            newList = index;
    }
    ASSERT_GE(newList, 0);
    sheetLists->setCurrentIndex(newList);
    Q_EMIT sheetLists->activated(newList);
    CLVPatternNameInput *prompt = sheet->patternNameInput();
    ASSERT_TRUE(prompt->isVisible());
    QTest::keyClicks(prompt->nameField(), listName);
    QTest::mouseClick(prompt->saveButton(), Qt::LeftButton);
    settleEvents();
    ASSERT_TRUE(sheet->isVisible());
    QTest::mouseClick(sheet->useButton(), Qt::LeftButton);
    settleEvents();
    EXPECT_FALSE(sheet->isVisible());
}

// The red the tests paint with, as the canvas draws it.
inline bool isPaintedRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The red pixels of a grab of the canvas's viewport between two document points, in grab pixels.
inline std::vector<QPoint> redPixelsOfCanvasGrab(const CanvasContext &canvas, const QImage &grab, Point from, Point to)
{
    const double scale = grab.devicePixelRatio();
    const QPoint first = canvasViewportPoint(canvas, from) * scale;
    const QPoint last = canvasViewportPoint(canvas, to) * scale;
    std::vector<QPoint> reds;
    for (int y = first.y(); y < last.y(); ++y)
        for (int x = first.x(); x < last.x(); ++x)
            if (isPaintedRed(grab.pixel(x, y)))
                reds.emplace_back(x, y);
    return reds;
}

} // namespace velloran::test
