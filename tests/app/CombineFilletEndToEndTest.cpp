// Combining and filleting reached as the user reaches them in the program put together as main()
// does: a drawing of two overlapping rectangles is opened, both are clicked on the canvas, Union
// is chosen from the menu bar, then Fillet opens its sheet on the window, which is accepted at a
// radius of 18 and adds the fillet to the recent-fillets menu; the drawing is saved and read
// back, and the canvas shows the rounded corner.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "AppCanvasServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/TestData.h"
#include "ui/fillet/CLVFilletPanel.h"
#include "ui/menus/fillets/RecentFillets.h"
#include "ui/context/MenuItemTags.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kUnionTag = 621001;
constexpr int kFilletTag = 621004;

int combinePixelDarkness(QRgb pixel)
{
    return 255 * 3 - qRed(pixel) - qGreen(pixel) - qBlue(pixel);
}

// The darkest pixel of the 5 x 5 square about the document point.
int combineDarkestAround(const QImage &image, const CanvasContext &canvas, Point documentPoint)
{
    const QPoint centre = test::canvasViewportPoint(canvas, documentPoint);
    int darkest = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p))
                darkest = std::max(darkest, combinePixelDarkness(image.pixel(p)));
        }
    }
    return darkest;
}

TEST(CombineFilletEndToEnd, unionFromTheMenuBarThenFilletThroughItsSheetSavedReadBackAndDrawn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("overlapping.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("overlapping-rectangles.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("CombineFilletEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    ASSERT_TRUE(rig.menus);
    rig.finishLaunching();
    // As the program does: the canvas's commands reach the recent fillets through the
    // application's services.
    const std::shared_ptr<AppCanvasServices> services = installCanvasServices(
        *rig.windows, *rig.delegate, *rig.windowUtilities, &rig.menus->repeat(), &rig.mainMenu->menu());
    services->setRecentFillets(&rig.menus->fillets());

    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(canvas, nullptr);
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 2u);

    QAction *unite = rig.menuItem(kUnionTag);
    ASSERT_NE(unite, nullptr);
    EXPECT_FALSE(unite->isEnabled());
    // On their edges: the rectangles are not filled.
    test::clickCanvasAt(*canvas, {100, 130}, Qt::NoModifier);
    test::clickCanvasAt(*canvas, {360, 260}, Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 2u);
    unite = rig.menuItem(kUnionTag);
    ASSERT_TRUE(unite->isEnabled());
    unite->trigger();
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 1u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Union"));
    EXPECT_EQ(paper.graphics()[0]->graphicClass().className(), QStringLiteral("CLVPolygon"));
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);

    // Fillet: the sheet opens window-modal on the drawing's window, at radius 18.
    QAction *fillet = rig.menuItem(kFilletTag);
    ASSERT_NE(fillet, nullptr);
    ASSERT_TRUE(fillet->isEnabled());
    fillet->trigger();
    test::settleEvents();
    CLVFilletPanel *panel = dynamic_cast<CLVDocumentWindow *>(rig.windows->frontController()->windowParts())->filletPanel();
    ASSERT_NE(panel, nullptr);
    QDialog *sheet = panel->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), window);
    ASSERT_TRUE(panel->panelFillet());
    EXPECT_DOUBLE_EQ(panel->panelFillet()->radiusFillet(), 18.0);
    EXPECT_EQ(panel->okFilletButton()->text(), QStringLiteral("Fillet"));
    ASSERT_TRUE(panel->addToMenuFilletCheckbox()->isEnabled());
    panel->addToMenuFilletCheckbox()->click();
    panel->okFilletButton()->click();
    test::settleEvents();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Fillet"));
    ASSERT_EQ(paper.graphics().size(), 1u);
    auto rounded = std::dynamic_pointer_cast<CLVBezier>(paper.graphics()[0]);
    ASSERT_TRUE(rounded);

    // The recent-fillets submenu lists the fillet, enabled, as it opens.
    QAction *recentItem = rig.menuItem(kRecentFilletsMenuItemTag);
    ASSERT_TRUE(recentItem && recentItem->menu());
    Q_EMIT recentItem->menu()->aboutToShow();
    QAction *entry = nullptr;
    for (QAction *item : recentItem->menu()->actions()) {
        if (menuItemTag(item) == kRecentFilletFirstItemTag)
            entry = item;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(entry->text().startsWith(QStringLiteral("Fillet "))) << entry->text().toStdString();

    // The canvas shows the arc: the old corner is empty, the arc's middle is drawn. Without the
    // selection's handles, which would cover the corner.
    canvas->selection().deselectAll();
    test::settleEvents();
    canvas->eventWidget()->repaint();
    const QImage shown = canvas->eventWidget()->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("VELLORAN_SAVE_GRABS"))
        shown.save(QStringLiteral("/tmp/combine-fillet-grab.png"));
    const double arcOffset = 18.0 - 18.0 / std::sqrt(2.0);
    const int outside = combineDarkestAround(shown, *canvas, {60, 60});
    EXPECT_LE(combineDarkestAround(shown, *canvas, {101, 101}), outside + 30);
    EXPECT_GT(combineDarkestAround(shown, *canvas, {100 + arcOffset, 100 + arcOffset}), outside + 150);
    // The straight edge a little further on is still drawn.
    EXPECT_GT(combineDarkestAround(shown, *canvas, {150, 100}), outside + 150);

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &readGraphics = readBack->activeLayer()->graphics();
    ASSERT_EQ(readGraphics.size(), 1u);
    auto readPath = std::dynamic_pointer_cast<CLVBezier>(readGraphics[0]);
    ASSERT_TRUE(readPath);
    BezierPath outline = readPath->path();
    outline.setWindingRule(WindingRule::EvenOdd);
    // The union's region: both rectangles, nothing beside them, every corner rounded.
    EXPECT_TRUE(outline.containsPoint({150, 150}));
    EXPECT_TRUE(outline.containsPoint({330, 260}));
    EXPECT_TRUE(outline.containsPoint({250, 200}));
    EXPECT_FALSE(outline.containsPoint({330, 130}));
    EXPECT_FALSE(outline.containsPoint({150, 260}));
    for (const Point corner : {Point{101, 101}, Point{299, 101}, Point{359, 279}, Point{201, 279}, Point{101, 219}})
        EXPECT_FALSE(outline.containsPoint(corner)) << corner.x << "," << corner.y;
    bool curved = false;
    for (Index i = 0; i < outline.elementCount(); ++i)
        curved = curved || outline.elementAt(i) == PathElement::CurveTo;
    EXPECT_TRUE(curved);
    readBack->markDocumentSaved();
}

} // namespace
} // namespace velloran
