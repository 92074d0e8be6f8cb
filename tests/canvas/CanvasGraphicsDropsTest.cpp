// Graphics dragged from one drawing window onto another's canvas: they arrive as graphics in the
// active layer, where the dragged picture was let go, selected, as one named step; a canvas does
// not take back its own drag.
#include "CanvasTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/grids/CLVGridPair.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/drag/CanvasDragOut.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "support/OversizedTiles.h"

#include <QMessageBox>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A filled 40 x 10 path at (20, 30) in the drawing.
std::shared_ptr<CLVBezier> addPath(CanvasFixture &drawing)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath bezier;
    bezier.appendRect({20, 30, 40, 10});
    path->setBezPath(bezier);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    path->invalidateBounds();
    drawing.add(path, drawing.document->activeLayer());
    return path;
}

// The path of the source drawing as a drag out of its window carries it.
std::unique_ptr<QMimeData> draggedPath(CanvasFixture &source, Point offset)
{
    return std::make_unique<CanvasDragMimeData>(source.view->canvasContext(), std::vector<std::shared_ptr<CLVGraphic>>{addPath(source)}, offset);
}

TEST(CanvasGraphicsDrops, graphicsFromAnotherDrawingLandWhereThePictureWasLetGo)
{
    CanvasFixture source;
    CanvasFixture target;
    CanvasDropDestination drops(*target.view);
    const std::unique_ptr<QMimeData> data = draggedPath(source, {5, -3});
    const std::size_t before = target.document->activeLayer()->graphics().size();
    target.document->undoManager().enableUndoRegistration();

    EXPECT_EQ(drops.dragOperation(*data, {300, 400}, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    ASSERT_TRUE(drops.performDrop(*data, {300, 400}, Qt::CopyAction));

    const auto &graphics = target.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 1);
    const std::shared_ptr<CLVGraphic> dropped = graphics.back();
    ASSERT_NE(dynamic_cast<CLVBezier *>(dropped.get()), nullptr);
    EXPECT_TRUE(dropped->selected());
    EXPECT_EQ(target.view->selection().orderedSelectedGraphics().size(), 1u);
    // Its visible bottom-left corner at the drop point less the dragged offset.
    const Rect bounds = target.document->visibleBoundsForGraphics({dropped});
    EXPECT_NEAR(bounds.minX(), 295, 1e-6);
    EXPECT_NEAR(bounds.maxY(), 403, 1e-6);
    EXPECT_EQ(target.document->undoManager().undoActionName(), QStringLiteral("Drop from another drawing"));
    // The source keeps its own.
    EXPECT_EQ(source.document->activeLayer()->graphics().back()->hiddenBounds().origin.x, 20);
}

TEST(CanvasGraphicsDrops, unreadableOrOwnGraphicsAreRefused)
{
    CanvasFixture target;
    CanvasDropDestination drops(*target.view);

    const std::size_t before = target.document->activeLayer()->graphics().size();
    QMimeData broken;
    broken.setData(QStringLiteral("application/x-velloran-copy"), QByteArray("not a drawing"));
    EXPECT_FALSE(drops.performDrop(broken, {10, 10}, Qt::CopyAction));
    EXPECT_EQ(target.document->activeLayer()->graphics().size(), before);

    // Dragged out of this very canvas: not taken back as a copy.
    CanvasDragMimeData own(target.view->canvasContext(), {addPath(target)}, {0, 0});
    EXPECT_EQ(drops.dragOperation(own, {10, 10}, Qt::CopyAction), Qt::IgnoreAction);
}

// With the drawing's grid snapping, the dropped graphics end on the grid by their first
// graphic's reference point, a Bezier path dragged as data too.
TEST(CanvasGraphicsDrops, droppedGraphicsAndPathsSnapToTheGrid)
{
    CanvasFixture source;
    CanvasFixture target;
    CLVGridPair grid{target.document.get()};
    grid.setSnapsToGrid(GridPairGrid::Major, true);
    grid.setSoftSnap(false);
    target.document->setGridPair(&grid);
    CanvasDropDestination drops(*target.view);
    const std::unique_ptr<QMimeData> data = draggedPath(source, {0, 0});
    ASSERT_TRUE(drops.performDrop(*data, {301.3, 397.7}, Qt::CopyAction));
    const std::shared_ptr<CLVGraphic> dropped = target.document->activeLayer()->graphics().back();
    const Point reference = dropped->referencePointGraphic();
    EXPECT_EQ(grid.pointSnap(reference, *dropped), reference);
    EXPECT_FALSE(pointsNear(reference, {321.3, 392.7}, 1e-3)) << "it moved onto the grid";

    ASSERT_TRUE(data->hasFormat(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType))));
    QMimeData bezier;
    bezier.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType)),
                   data->data(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType))));
    ASSERT_TRUE(drops.performDrop(bezier, {211.3, 207.7}, Qt::CopyAction));
    const std::shared_ptr<CLVGraphic> path = target.document->activeLayer()->graphics().back();
    EXPECT_EQ(grid.pointSnap(path->referencePointGraphic(), *path), path->referencePointGraphic());
    target.document->setGridPair(&target.grid);
}

// Dragged graphics whose archive store holds tiles far larger decoded than the data that brought
// them: nothing lands, the drawing and its history are unchanged, and the window says why.
TEST(CanvasGraphicsDrops, aDropBeyondItsBudgetAddsNothingAndSaysWhy)
{
    CanvasFixture source;
    CanvasFixture target;
    CanvasDropDestination drops(*target.view);
    const std::unique_ptr<QMimeData> dragged = draggedPath(source, {0, 0});
    const QString copyType = mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType));
    PlistDictionary dictionary = plistFromData(dragged->data(copyType)).toDictionary();
    ASSERT_FALSE(dictionary.isEmpty());
    const PlistDictionary tile = patternWithTile("PNG_ImagePattern", largeTileHeaderPng(4096));
    dictionary.insert(QStringLiteral("ArchiveMatchStore"), PlistValue(archiveStoreOfPatterns(tile, 4)));
    QMimeData data;
    data.setData(copyType, plistToData(PlistValue(dictionary), PlistFormat::Binary));
    const std::size_t before = target.document->activeLayer()->graphics().size();

    EXPECT_FALSE(drops.performDrop(data, {300, 400}, Qt::CopyAction));
    EXPECT_EQ(target.document->activeLayer()->graphics().size(), before);
    EXPECT_FALSE(target.document->undoManager().canUndo());
    const QList<QMessageBox *> alerts = target.controller->window()->findChildren<QMessageBox *>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.front()->text(), QStringLiteral("The graphics could not be pasted."));
    EXPECT_TRUE(alerts.front()->informativeText().contains(QStringLiteral("Nothing was pasted"))) << alerts.front()->informativeText().toStdString();
}

} // namespace
} // namespace velloran::test
