// The pattern palette's browser, pixel editor and list sheets together, reached as the user reaches
// them in the program put together as main() does: a rectangle clicked on the canvas, Tools >
// Pattern, a Checker tile chosen in the browser, one pixel painted by the pencil in the editor, the
// painted tile saved into a new list "Mine", the list file and the saved drawing holding the
// painted tile, the canvas repeating the painted pixel, and one undo of the pencil's step giving
// the unpainted tile back.
#include "PatternPaletteDriving.h"

#include "attributes/CLVPattern.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/layer/CLVLayer.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/responder/ResponderChain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

constexpr int kEditAndListPencilButton = 2;

QImage editAndListArgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(PatternEditAndListEndToEnd, aBrowserTilePaintedByThePencilIsSavedInANewListAndTheDrawingAndUndoneInOneStep)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const test::PatternListsHome home(folder);
    const QString path = folder.filePath(QStringLiteral("patterned.vlojson"));

    test::ProgramWindowRig rig(QStringLiteral("PatternEditAndListEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    test::PatternTestDrawing opened;
    test::openPatternTestDrawing(rig, path, opened);
    ASSERT_FALSE(HasFatalFailure());
    const std::shared_ptr<CLVDocument> &drawing = opened.drawing;
    QMainWindow *window = opened.window;
    CanvasContext *canvas = opened.canvas;
    const std::shared_ptr<CLVGraphic> &rectangle = opened.rectangle;

    QAction *patterns = nullptr;
    // On its top edge: it is not filled yet.
    test::selectGraphicAndOpenPatternPalette(rig, *canvas, {150, 100}, rectangle, patterns);
    ASSERT_FALSE(HasFatalFailure());
    CLVPatternPanel &palette = CLVPatternPanel::sharedPanelController();

    // A Checker tile from the browser, shown as the fill.
    ASSERT_NE(palette.patternBrowser(), nullptr);
    QString key;
    QImage unpainted;
    test::clickFirstPatternSwatchOfList(*palette.patternBrowser(), QStringLiteral("Checker.vlodoc"), key, unpainted);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(rectangle->graphicPattern());
    ASSERT_EQ(editAndListArgb(rectangle->graphicPattern()->imagePattern().image), editAndListArgb(unpainted));
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), key);
    if (!rectangle->graphicPattern()->patternFill()) {
        palette.fillPatternCheckbox()->click();
        test::settleEvents();
    }
    ASSERT_TRUE(rectangle->graphicPattern()->patternFill());
    const QImage chosen = rectangle->graphicPattern()->imagePattern().image;
    ASSERT_FALSE(test::isPaintedRed(chosen.pixel(0, 0)));

    // The pencil paints the editor's first cell red by a click.
    palette.syncPanel();
    QAbstractButton *pencil = palette.patternToolButtons()->button(kEditAndListPencilButton);
    ASSERT_NE(pencil, nullptr);
    QTest::mouseClick(pencil, Qt::LeftButton);
    palette.paintPatternColorWell()->setColor(Color::srgb(1, 0, 0));
    CLVPatternView *editor = palette.patternView();
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    test::settleEvents();
    const QImage painted = rectangle->graphicPattern()->imagePattern().image;
    ASSERT_TRUE(test::isPaintedRed(painted.pixel(0, 0)));
    EXPECT_EQ(painted.pixel(1, 0), chosen.pixel(1, 0));
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Pencil Pixel Color"));

    // The painted tile saved into a new list "Mine": its file holds the painted tile.
    test::savePatternIntoNewList(palette, QStringLiteral("Mine"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(rectangle->graphicPattern()->patternColorList(), QStringLiteral("Mine"));
    QFile listFile(folder.filePath(QStringLiteral("data/velloran/Colors/Mine.clr")));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    const std::optional<CLVColorList> mine = CLVColorList::fromPropertyList(plistFromData(listFile.readAll()));
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->allKeys().size(), 1);
    EXPECT_EQ(editAndListArgb(*mine->patternImageWithKey(mine->allKeys().first())), editAndListArgb(painted));

    // Saved through the responder chain and read back, the rectangle holds the painted tile.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    {
        const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
        ASSERT_TRUE(readBack);
        const std::shared_ptr<const CLVPattern> stored = readBack->activeLayer()->graphics()[1]->graphicPattern();
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->patternFill());
        EXPECT_EQ(editAndListArgb(stored->imagePattern().image), editAndListArgb(painted));
        rig.windows->closeDocumentWindow(*readBack);
    }
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);

    // The canvas shows the red pixel once in every tile across the rectangle.
    canvas->eventWidget()->repaint();
    const QImage grab = canvas->eventWidget()->grab().toImage();
    const std::vector<QPoint> reds = test::redPixelsOfCanvasGrab(*canvas, grab, {104, 104}, {196, 156});
    const int tileSide = int(painted.width() * (canvas->geometry().documentToDevice({1, 0}).x
                                                - canvas->geometry().documentToDevice({0, 0}).x));
    ASSERT_GT(reds.size(), 4u);
    const QPoint first = reds.front();
    const double scale = grab.devicePixelRatio();
    EXPECT_TRUE(std::any_of(reds.begin(), reds.end(), [&](const QPoint &p) {
        return std::abs(p.y() - first.y()) <= 1 && std::abs(p.x() - first.x() - tileSide * scale) <= 1;
    })) << "the painted pixel repeats one tile to the right";
    EXPECT_TRUE(std::any_of(reds.begin(), reds.end(), [&](const QPoint &p) {
        return std::abs(p.x() - first.x()) <= 1 && std::abs(p.y() - first.y() - tileSide * scale) <= 1;
    })) << "the painted pixel repeats one tile below";

    // The list steps walked back keep the painted tile; one Edit > Undo more takes the pixel back.
    for (int step = 0; step < 4 && drawing->undoManager().undoActionName() != QStringLiteral("Pencil Pixel Color");
         ++step) {
        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
        test::settleEvents();
    }
    ASSERT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Pencil Pixel Color"));
    EXPECT_EQ(editAndListArgb(rectangle->graphicPattern()->imagePattern().image), editAndListArgb(painted));
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    ASSERT_TRUE(rectangle->graphicPattern());
    EXPECT_EQ(editAndListArgb(rectangle->graphicPattern()->imagePattern().image), editAndListArgb(chosen));
    EXPECT_TRUE(rectangle->graphicPattern()->patternFill());
    canvas->eventWidget()->repaint();
    EXPECT_TRUE(test::redPixelsOfCanvasGrab(*canvas, canvas->eventWidget()->grab().toImage(), {104, 104}, {196, 156}).empty());

    patterns->trigger();
}

} // namespace
} // namespace velloran
