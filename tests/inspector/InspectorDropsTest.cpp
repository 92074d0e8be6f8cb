// Drops on the outline: rows of the inspector moved within the drawing, each one undo step;
// the refused drops; layers from another window's layers drawer.
#include "InspectorFixture.h"

#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/inspector/InspectorTagTreeText.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/layers/CLVLayersTableView.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// These tests drop rows, layers and graphics on the inspector's outline through its data source,
// without real mouse events. The fixture puts a group in front of the first layer's three
// rectangles and names the outline as the drag's source, since what a drop may do depends on the
// widget it came from. A drop is validated, accepted and settled in that order, and the tests then
// read the layers or take the step back with one undo. The last two use a second window as the
// source.
struct Drops : ::testing::Test, InspectorFixture {
    Drops()
    {
        // Added before the rows are looked up, as it changes the first layer's rows. It is
        // registered without undo, so a later undo step takes back the drop and not the group.
        group = addGroup(Rect(10, 10, 20, 20), Rect(40, 10, 20, 20));
        paper = row(0);
        notes = row(1);
        outline().expand(paper);
        source().setDragSource(&outline());
    }
    // The inspector panel is shared and outlives the test, so a source left set here would be
    // carried into the next one.
    ~Drops() { source().setDragSource(nullptr); }
    // The drag of one row, as the outline writes it.
    std::unique_ptr<QMimeData> drag(const QModelIndex &index) const
    {
        // The pointer is owned from here on, so the data is freed when the test is done with it.
        return std::unique_ptr<QMimeData>(source().mimeDataForRecord(*record(index)));
    }
    bool drop(const QModelIndex &dragged, const QModelIndex &onto, int childIndex)
    {
        // The data is made before the drop, while the dragged index still names its row.
        const std::unique_ptr<QMimeData> data = drag(dragged);
        if (!source().validateDrop(*data, onto, childIndex))
            return false;
        // Reached just after a successful validation. The flush that follows brings the outline's
        // rows up to date, so callers can read them at once.
        const bool done = source().acceptDrop(*data, onto, childIndex);
        settle();
        return done;
    }
    // Paper's rows: the group first, then the rectangles front to back.
    [[nodiscard]] QModelIndex paperRow(int r) const { return row(r, row(0)); }

    std::shared_ptr<CLVGroup> group;
    QModelIndex paper;
    QModelIndex notes;
};

TEST_F(Drops, aRowMovesTwoPlacesOnAndBackInOneUndo)
{
    // Tags run back to front and rows front to back, so the group on row 0 is the last tag and the
    // front rectangle on row 1 is before[2].
    const QStringList before = tags(layer(0));
    // The group (row 0) onto the place after row 1: it goes behind the front rectangle.
    ASSERT_TRUE(drop(paperRow(0), paper, 2));
    const QStringList after = tags(layer(0));
    EXPECT_NE(after, before);
    // The tags go from back, middle, front, group to back, middle, group, front. The drop place 2
    // is counted with the dragged row still in its old place.
    EXPECT_EQ(after.last(), before[2]);
    EXPECT_EQ(after[2], group->graphicTagString());
    undoStep();
    EXPECT_EQ(tags(layer(0)), before);
}

TEST_F(Drops, aGraphicMovesToAnotherLayerAndBack)
{
    const QStringList paperBefore = tags(layer(0));
    // Kept as a tag, because after the drop the row index no longer stands for this graphic.
    const QString moving = record(paperRow(1))->identity();
    // A child index of -1 means onto the row itself, not between two of its children.
    ASSERT_TRUE(drop(paperRow(1), notes, -1));
    EXPECT_FALSE(tags(layer(0)).contains(moving));
    EXPECT_EQ(tags(layer(1)), QStringList{moving});
    // The outline shows the move at once.
    EXPECT_EQ(source().rowCount(row(1)), 1);
    undoStep();
    EXPECT_EQ(tags(layer(0)), paperBefore);
    EXPECT_TRUE(layer(1).graphics().empty());
}

TEST_F(Drops, aGraphicGoesIntoAGroupAndOutAgain)
{
    const QStringList paperBefore = tags(layer(0));
    const QString moving = record(paperRow(3))->identity();
    ASSERT_TRUE(drop(paperRow(3), paperRow(0), -1));
    // The group began with two members. The undo below must restore both the layer and the group,
    // as one step.
    ASSERT_EQ(group->groupArray().size(), 3u);
    EXPECT_FALSE(tags(layer(0)).contains(moving));
    undoStep();
    EXPECT_EQ(tags(layer(0)), paperBefore);
    EXPECT_EQ(group->groupArray().size(), 2u);

    // A member dragged onto another layer leaves its group.
    outline().expand(paperRow(0));
    // The group's members are rows under its own row, so the parent here is the group's index and
    // not the layer's.
    const QString member = record(row(0, paperRow(0)))->identity();
    ASSERT_TRUE(drop(row(0, paperRow(0)), notes, -1));
    EXPECT_EQ(group->groupArray().size(), 1u);
    EXPECT_EQ(tags(layer(1)), QStringList{member});
    undoStep();
    EXPECT_EQ(group->groupArray().size(), 2u);
    EXPECT_TRUE(layer(1).graphics().empty());
}

TEST_F(Drops, dropsThatWouldNotMoveOrMakeNoSenseAreRefused)
{
    outline().expand(paperRow(0));
    const QStringList before = tags(layer(0));
    // The indexes are taken once for all the cases. They stay good because a refused drop changes
    // nothing and so does not rebuild the rows.
    const struct {
        const char *name;
        QModelIndex dragged;
        QModelIndex onto;
        int childIndex;
    } cases[] = {
        {"onto its own place", paperRow(1), paper, 1},
        {"onto the place after it", paperRow(1), paper, 2},
        {"a group into its own member", paperRow(0), row(0, paperRow(0)), -1},
        {"a group into itself", paperRow(0), paperRow(0), -1},
        {"onto a graphic that is no group", paperRow(1), paperRow(2), -1},
        {"between the layers", paperRow(1), QModelIndex(), 1},
        {"a layer onto another layer", paper, notes, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(drop(c.dragged, c.onto, c.childIndex));
    }
    EXPECT_EQ(tags(layer(0)), before);
    // Two places on is a move.
    EXPECT_TRUE(source().validateDrop(*drag(paperRow(1)), paper, 3));
}

TEST_F(Drops, tagTreeTextIsReadOnlyFromTheInspectorsOwnDrags)
{
    const std::unique_ptr<QMimeData> data = drag(paperRow(1));
    // The drop is first shown to be acceptable, so the refusals that follow come from the changed
    // source and not from the data or the target.
    ASSERT_TRUE(source().validateDrop(*data, notes, -1));
    // The same text from any other program, or from no widget of ours, is refused unread.
    source().setDragSource(nullptr);
    EXPECT_FALSE(source().validateDrop(*data, notes, -1));
    // Accepting checks the source for itself and does not rely on an earlier validation.
    EXPECT_FALSE(source().acceptDrop(*data, notes, -1));
    source().setDragSource(&outline());
    // A damaged or oversized text from our own outline is refused too.
    QMimeData damaged;
    // The text breaks off inside its dictionary, so it cannot be parsed as a whole.
    damaged.setData(QStringLiteral("text/plain"), "<plist><dict><key>TagTree</key>");
    EXPECT_FALSE(source().validateDrop(damaged, notes, -1));
    QMimeData deep;
    // The path is one entry over the limit and repeats the tag of a real row, so it is its length
    // that rules it out.
    deep.setData(QStringLiteral("text/plain"),
                 inspectorTagTreeText({InspectorTagPath(kInspectorTagPathMaxEntries + 1, record(paperRow(1))->identity())}));
    EXPECT_FALSE(source().validateDrop(deep, notes, -1));
    EXPECT_TRUE(layer(1).graphics().empty());
}

TEST_F(Drops, layersFromAnotherWindowsDrawerArePastedOntoALayerRow)
{
    DocumentWindowFixture other({}, 2);
    other.document->layers()[1]->setLayerName(QStringLiteral("Imported"));
    other.window->openLayersDrawer();
    window.window->openLayersDrawer();
    // Opening a second window can move the inspector to that drawing, so this one is made the main
    // one again. The stored rows are then fetched anew, as they may belong to the earlier
    // contents.
    MainWindowTracker::shared().drawingWindowActivated(*window.controller);
    settle();
    notes = row(1);
    paper = row(0);
    outline().expand(paper);
    CLVLayersTableView *table = other.window->layersDrawer().layersTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->layersDoc(), other.document.get());
    QMimeData data;
    // The data holds the second layer of the other drawing, in the form the layers drawer puts on
    // the pasteboard.
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)),
                 layersPasteboardData(std::vector<std::shared_ptr<CLVLayer>>{other.document->layers()[1]}));
    data.setText(QStringLiteral("Imported"));
    source().setDragSource(table);
    EXPECT_FALSE(source().validateDrop(data, paper, 0)) << "between rows";
    EXPECT_FALSE(source().validateDrop(data, paperRow(1), -1)) << "onto a graphic";
    ASSERT_TRUE(source().validateDrop(data, notes, -1));
    ASSERT_TRUE(source().acceptDrop(data, notes, -1));
    settle();
    // The drawing had two layers, and the pasted one takes the place of the row it was dropped on,
    // index 1. Its name is compared by its start, which leaves room for an added ending.
    ASSERT_EQ(document().layers().size(), 3u);
    EXPECT_TRUE(document().layers()[1]->layerName().startsWith(QStringLiteral("Imported")));
    // The drawing's own drawer offers nothing new.
    source().setDragSource(window.window->layersDrawer().layersTableView());
    // The data is the same as before and just the source differs, so the refusal depends on whose
    // drawer the drag came from.
    EXPECT_FALSE(source().validateDrop(data, notes, -1));
    // The shared panel outlives the other drawing, which is destroyed at the end of this test, so
    // it is told beforehand. The fixture's destructor does this for its own document alone.
    panel.closingDocument(other.document.get());
}

TEST_F(Drops, graphicsFromTheCanvasMoveAndFromAnotherDrawingAreCopied)
{
    const std::shared_ptr<CLVGraphic> moving = window.rects.front();
    CanvasCopyMimeData own(canvasContextOf(*window.view));
    own.loadGraphics({moving});
    source().setDragSource(window.view);
    EXPECT_FALSE(source().validateDrop(own, paperRow(1), -1)) << "onto a graphic that is no group";
    ASSERT_TRUE(source().validateDrop(own, notes, -1));
    ASSERT_TRUE(source().acceptDrop(own, notes, -1));
    settle();
    ASSERT_EQ(layer(1).graphics().size(), 1u);
    EXPECT_EQ(layer(1).graphics().front(), moving) << "the graphic itself moves";
    // The first layer held three rectangles and the group; three are left once one has moved.
    EXPECT_EQ(layer(0).graphics().size(), 3u);
    undoStep();
    EXPECT_TRUE(layer(1).graphics().empty());

    DocumentWindowFixture other({}, 1);
    MainWindowTracker::shared().drawingWindowActivated(*window.controller);
    settle();
    // The second window and the flush may have rebuilt the rows, so the target is looked up again.
    notes = row(1);
    CanvasCopyMimeData copied(canvasContextOf(*other.view));
    copied.loadGraphics({other.rects.front()});
    source().setDragSource(other.view);
    ASSERT_TRUE(source().validateDrop(copied, notes, -1));
    ASSERT_TRUE(source().acceptDrop(copied, notes, -1));
    settle();
    ASSERT_EQ(layer(1).graphics().size(), 1u);
    // Between drawings a new graphic with a tag of its own is made, and the source drawing keeps
    // its three.
    EXPECT_NE(layer(1).graphics().front(), other.rects.front());
    EXPECT_NE(layer(1).graphics().front()->graphicTagString(), other.rects.front()->graphicTagString());
    EXPECT_EQ(other.document->layers().front()->graphics().size(), 3u);
    panel.closingDocument(other.document.get());
}

} // namespace
} // namespace velloran::test
