// The pattern palette's pixel editor reached as the user reaches it in the program put together
// as main() does: a rectangle is clicked on the canvas, Patterns is chosen from the menu bar, the
// pattern is switched on, the pencil paints one pixel by a click in the editor, the drawing is
// saved and read back with the painted tile, the canvas shows the pixel repeated, and one undo
// gives the unpainted tile back.
#include "PatternPaletteDriving.h"

#include "attributes/CLVPattern.h"
#include "model/layer/CLVLayer.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/responder/ResponderChain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(PatternEditorEndToEnd, thePencilPaintsAPixelThatASaveKeepsTheCanvasRepeatsAndUndoTakesBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("patterned.vlojson"));
    test::ProgramWindowRig rig(QStringLiteral("PatternEditorEndToEnd"));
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
    if (!rectangle->graphicPattern() || !rectangle->graphicPattern()->patternFill()) {
        palette.fillPatternCheckbox()->click();
        test::settleEvents();
    }
    ASSERT_TRUE(rectangle->graphicPattern() && rectangle->graphicPattern()->patternFill());
    const std::shared_ptr<const CLVPattern> unpainted = rectangle->graphicPattern();
    const QImage before = unpainted->imagePattern().image;
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(test::isPaintedRed(before.pixel(0, 0)));

    // The pencil, a red paint colour, and a click on the editor's first cell.
    palette.syncPanel();
    QAbstractButton *pencil = palette.patternToolButtons()->button(2);
    ASSERT_NE(pencil, nullptr);
    QTest::mouseClick(pencil, Qt::LeftButton);
    palette.paintPatternColorWell()->setColor(Color::srgb(1, 0, 0));
    CLVPatternView *editor = palette.patternView();
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    test::settleEvents();
    const QImage painted = rectangle->graphicPattern()->imagePattern().image;
    EXPECT_TRUE(test::isPaintedRed(painted.pixel(0, 0)));
    EXPECT_EQ(painted.pixel(1, 0), before.pixel(1, 0));
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Pencil Pixel Color"));
    EXPECT_EQ(palette.patternToolRow() * 2 + palette.patternToolColumn(), 0);

    // The canvas shows the red pixel once in every tile across the rectangle.
    canvas->eventWidget()->repaint();
    const QImage grab = canvas->eventWidget()->grab().toImage();
    const double scale = grab.devicePixelRatio();
    const std::vector<QPoint> reds = test::redPixelsOfCanvasGrab(*canvas, grab, {104, 104}, {196, 156});
    const int tileSide = int(before.width() * canvas->geometry().documentToDevice({1, 0}).x
                             - canvas->geometry().documentToDevice({0, 0}).x);
    ASSERT_GT(reds.size(), 20u);
    const QPoint first = reds.front();
    EXPECT_TRUE(std::any_of(reds.begin(), reds.end(), [&](const QPoint &p) {
        return std::abs(p.y() - first.y()) <= 1 && std::abs(p.x() - first.x() - tileSide * scale) <= 1;
    })) << "the painted pixel repeats one tile to the right";

    // Saved and read back, the rectangle holds the painted tile.
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const std::shared_ptr<const CLVPattern> stored = readBack->activeLayer()->graphics()[1]->graphicPattern();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->patternFill());
    EXPECT_EQ(stored->imagePattern().image.convertToFormat(QImage::Format_ARGB32),
              painted.convertToFormat(QImage::Format_ARGB32));

    // One Edit > Undo gives the unpainted tile back.
    rig.windows->closeDocumentWindow(*readBack);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    ASSERT_TRUE(rectangle->graphicPattern());
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image, before);
    EXPECT_TRUE(rectangle->graphicPattern()->patternFill());
    patterns->trigger();
}

} // namespace
} // namespace velloran
