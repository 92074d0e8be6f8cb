// Duplicates, snapping and node commands reached as the user reaches them in the program put
// together as main() does: in a drawing of a rectangle and a path of two subpaths, the rectangle
// is clicked, Edit > Duplicate > Duplicate is chosen twice from the menu bar and Format > Grid >
// Snap Selection to Grid once; then the path is clicked, a right click on its second vertex pops
// the canvas's menu and its Delete removes that vertex. The saved drawing reads back with a copy
// 20 points away, a second copy on the major grid and the path without that vertex, its other
// subpath intact.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"
#include "RecordedCanvasMenu.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/TestData.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kDuplicateTag = 7313001;
constexpr int kSnapSelectionToGridTag = 7505006;

std::vector<Point> duplicateNodesVertices(const BezierPath &path)
{
    std::vector<Point> points;
    Point p[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, p);
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
            points.push_back(p[0]);
    }
    return points;
}

TEST(DuplicateNodesEndToEnd, duplicateTwiceSnapToTheGridAndDeleteAVertexThenReadBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("duplicates.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("rectangle-and-two-subpaths.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    std::unique_ptr<QMenu> shown;
    {
        test::ProgramWindowRig rig(QStringLiteral("DuplicateNodesEndToEnd"));
        test::recordCanvasMenusInto(rig.windowServices, shown);
        ASSERT_TRUE(rig.mainMenu);
        rig.finishLaunching();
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
        EXPECT_FALSE(rig.menuItem(kDuplicateTag)->isEnabled());

        test::clickCanvasAt(*canvas, {200, 120}, Qt::NoModifier);
        test::settleEvents();
        ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
        for (int round = 0; round < 2; ++round) {
            QAction *duplicate = rig.menuItem(kDuplicateTag);
            ASSERT_TRUE(duplicate->isEnabled());
            duplicate->trigger();
            test::settleEvents();
        }
        ASSERT_EQ(paper.graphics().size(), 4u);
        EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Duplicate"));
        QAction *snap = rig.menuItem(kSnapSelectionToGridTag);
        ASSERT_TRUE(snap->isEnabled());
        snap->trigger();
        test::settleEvents();
        EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Snap To Major Grid"));

        // The path: clicked on its edge, then the context menu on its second vertex.
        test::clickCanvasAt(*canvas, {150, 300}, Qt::NoModifier);
        test::settleEvents();
        ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
        test::rightClickCanvasAt(*canvas, {200, 300});
        ASSERT_TRUE(shown);
        QAction *remove = test::canvasMenuItemTitled(*shown, QStringLiteral("Delete"));
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isEnabled());
        remove->trigger();
        test::settleEvents();
        EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Change Bezier Segment"));
        shown.reset();

        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));

        const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
        ASSERT_TRUE(QFile::copy(path, copy));
        const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
        ASSERT_TRUE(readBack);
        const CLVLayer::GraphicList &read = readBack->activeLayer()->graphics();
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[0]->hiddenBounds(), Rect(100, 120, 200, 80));
        EXPECT_EQ(read[1]->hiddenBounds(), Rect(120, 140, 200, 80)) << "20 points right and down";
        EXPECT_EQ(read[2]->hiddenBounds(), Rect(144, 144, 200, 80)) << "onto the inch grid";
        const auto bezier = std::dynamic_pointer_cast<CLVBezier>(read[3]);
        ASSERT_TRUE(bezier);
        const std::vector<Point> expected{{100, 300}, {200, 380}, {300, 300}, {400, 300}, {400, 380}, {300, 380}};
        EXPECT_EQ(duplicateNodesVertices(bezier->path()), expected);
        readBack->markDocumentSaved();
        drawing->markDocumentSaved();
    }
}

} // namespace
} // namespace velloran
