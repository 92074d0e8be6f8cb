// The node items of the context menu on the vertex under the menu's point, node deletion under
// the node tool on a path of two subpaths, and the path shape commands' selection rules.
#include "CanvasTestFixture.h"
#include "canvas/menus/CanvasMenuState.h"

#include "canvas/pathops/BezierNodeCommands.h"
#include "canvas/pathops/PathShapeCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "model/graphic/CLVNode.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Runs path commands against a real document and checks vertices, selection, undo names and beeps.
// A knob number is this constant plus the element index, which is how the tests name nodes. The
// context menu commands take their vertex from the hit point stored in the menu state, so that
// point is set before the call, whereas node deletion and the shape commands work from the
// selection. NodeCommandsFixture supplies a path of two subpaths and counts beeps; makeHistory
// puts a step named "Edit" underneath, which reappears as the undo name when a command recorded
// nothing.
constexpr Index kNodeCommandsFirstVertex = 9;

struct NodeCommandsFixture : test::CanvasFixture {
    NodeCommandsFixture()
    {
        // Two subpaths: a closed triangle and an open polyline of four vertices.
        path = std::make_shared<CLVBezier>();
        // Elements 0 to 2 are the triangle's vertices, 3 is its closing, and 4 to 7 are the
        // polyline. The closing takes an index but has no vertex, so eight elements hold seven
        // vertices.
        BezierPath &bez = path->bezPath();
        bez.moveTo({300, 300});
        bez.lineTo({360, 300});
        bez.lineTo({360, 360});
        bez.closePath();
        bez.moveTo({400, 300});
        bez.lineTo({460, 300});
        bez.lineTo({460, 360});
        bez.lineTo({400, 360});
        path->generateAllBounds();
        // The path is part of the setting, so an undo in a test must not be able to remove it.
        document->undoManager().disableUndoRegistration();
        add(path, document->activeLayer());
        document->undoManager().enableUndoRegistration();
        // The beeper is shared beyond this fixture and the lambda captures this, so the previous
        // one is kept and put back in the destructor, before the counter goes away.
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
    }
    ~NodeCommandsFixture() { setCanvasBeeper(previousBeeper); }

    // Lists end points in element order, across both subpaths. A curve's end is its third point,
    // after the two control points, which is why the buffer holds three; a closing adds nothing.
    std::vector<Point> vertices() const
    {
        std::vector<Point> points;
        Point p[3];
        const BezierPath &bez = path->path();
        for (Index i = 0; i < bez.elementCount(); ++i) {
            const PathElement kind = bez.elementAt(i, p);
            if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
                points.push_back(p[0]);
            else if (kind == PathElement::CurveTo)
                points.push_back(p[2]);
        }
        return points;
    }
    // The step is closed first, since changes still being gathered would otherwise not show under
    // their final name.
    QString stepName() { endStep(); return document->undoManager().undoActionName(); }

    std::shared_ptr<CLVBezier> path;
    int beeps = 0;
    std::function<void()> previousBeeper;
};

TEST(PathNodeCommands, contextMenuNodeItemsChangeTheVertexUnderThePointWithUndo)
{
    NodeCommandsFixture fixture;
    const std::vector<Point> before = fixture.vertices();
    struct Case { const char *what; void (*command)(CanvasContext &); Point at; const char *step; std::size_t vertices; };
    // With seven vertices to begin with, removal leaves 6 and halving leaves 8. The point (460,
    // 300) is the polyline's second vertex and (400, 360) its last. Deleting that end shortens the
    // path as a drop would, yet the step keeps the name of the delete command.
    const Case cases[] = {
        {"delete inside", &deleteBezierNode, {460, 300}, "Change Bezier Segment", before.size() - 1},
        {"remove inside", &removeBezierNode, {460, 300}, "Change Bezier Segment", before.size() - 1},
        {"drop", &dropBezierNode, {460, 300}, "Drop Bezier Node", before.size() - 1},
        {"delete at the end acts as drop", &deleteBezierNode, {400, 360}, "Change Bezier Segment", before.size() - 1},
        {"halve", &halveBezierNode, {460, 300}, "Halve Bezier Segment", before.size() + 1},
    };
    for (const Case &c : cases) {
        // A fresh history per case keeps the name read afterwards from being that of the case
        // before.
        fixture.makeHistory();
        fixture.view->menuState().setContextMenuHitPoint(c.at);
        c.command(canvasContextOf(*fixture.view));
        EXPECT_EQ(fixture.vertices().size(), c.vertices) << c.what;
        EXPECT_EQ(fixture.stepName(), QString::fromLatin1(c.step)) << c.what;
        ASSERT_TRUE(fixture.document->undoManager().undo()) << c.what;
        EXPECT_EQ(fixture.vertices(), before) << c.what;
        // Redo is checked as well, because an undo that restores the shape could still have lost
        // what is needed to apply the change again.
        ASSERT_TRUE(fixture.document->undoManager().redo()) << c.what;
        EXPECT_EQ(fixture.vertices().size(), c.vertices) << c.what;
        // Leaves the path with its seven vertices, which the next case counts from.
        ASSERT_TRUE(fixture.document->undoManager().undo()) << c.what;
    }
    // Misses are silent: no vertex there, nothing changes and nothing beeps.
    fixture.makeHistory();
    // This point lies inside the polyline's bounds but 30 away on both axes from its nearest
    // vertices, so it tests for a vertex and not just for the path being there.
    fixture.view->menuState().setContextMenuHitPoint({430, 330});
    deleteBezierNode(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.vertices(), before);
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Edit"));
    EXPECT_EQ(fixture.beeps, 0);
}

TEST(PathNodeCommands, splitGivesTwoGraphicsInThePathsPlace)
{
    NodeCommandsFixture fixture;
    auto line = std::make_shared<CLVBezier>();
    line->bezPath().moveTo({100, 400});
    line->bezPath().lineTo({150, 400});
    line->bezPath().lineTo({200, 400});
    line->generateAllBounds();
    fixture.document->undoManager().disableUndoRegistration();
    fixture.add(line, fixture.document->activeLayer());
    fixture.document->undoManager().enableUndoRegistration();
    fixture.makeHistory();
    const std::size_t count = fixture.document->activeLayer()->graphics().size();
    // The middle vertex is chosen so that a segment remains on both sides, enough for two
    // graphics.
    fixture.view->menuState().setContextMenuHitPoint({150, 400});
    splitBezierNode(canvasContextOf(*fixture.view));
    // The original is detached from its layer rather than cut down in place. One graphic leaves
    // and two arrive, hence a count one higher.
    EXPECT_EQ(line->graphicLayer(), nullptr);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), count + 1);
    const auto selected = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(selected.size(), 2U);
    EXPECT_TRUE(selected[0]->isKindOfClassNamed("CLVPath"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), count);
    // The undo puts the same object back into a layer, so a pointer held from before the split is
    // valid in the drawing again.
    EXPECT_NE(line->graphicLayer(), nullptr);
}

TEST(PathNodeCommands, deletingSelectedNodesOfTwoSubpathsRemovesExactlyThoseNodes)
{
    NodeCommandsFixture fixture;
    fixture.view->selection().selectGraphics({fixture.path});
    // Element 5 is the second subpath's second vertex, element 1 the triangle's second.
    fixture.view->selection().setSelectedNodesList({CLVNode(fixture.path->graphicTag(), kNodeCommandsFirstVertex + 5),
                                        CLVNode(fixture.path->graphicTag(), kNodeCommandsFirstVertex + 1)});
    fixture.makeHistory();
    ASSERT_TRUE(deleteSelectedNodes(canvasContextOf(*fixture.view)));
    const std::vector<Point> expected{{300, 300}, {360, 360}, {400, 300}, {460, 360}, {400, 360}};
    EXPECT_EQ(fixture.vertices(), expected);
    EXPECT_TRUE(fixture.view->selection().selectedNodes().empty());
    // Deleting the nodes also deselects them within the same step, and that step carries the
    // deselection's name. One undo therefore brings back both the vertices and the two selected
    // nodes.
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Deselect Node"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.vertices().size(), 7U);
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 2U);

    // A node of no path: the beep, nothing else.
    fixture.view->selection().setSelectedNodesList({CLVNode(fixture.top->graphicTag(), kNodeCommandsFirstVertex)});
    fixture.view->selection().selectGraphics({fixture.top});
    EXPECT_FALSE(deleteSelectedNodes(canvasContextOf(*fixture.view)));
    // A total of one also shows that the successful deletion before it did not beep.
    EXPECT_EQ(fixture.beeps, 1);
}

TEST(PathNodeCommands, pathShapesReplaceOnlyWhatTheyTakeAndSelectOnlyTheNew)
{
    NodeCommandsFixture fixture;
    fixture.view->selection().selectGraphics({fixture.path, fixture.top});
    // The place in the layer is noted beforehand, because the original leaves the layer and its
    // replacement has to take the same position in the stacking order.
    const Index place = fixture.path->graphicLayerIndex();
    reversePathMenuAction(canvasContextOf(*fixture.view));
    const auto selected = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_NE(selected.front(), fixture.path);
    EXPECT_EQ(selected.front()->graphicLayerIndex(), place);
    EXPECT_EQ(fixture.path->graphicLayer(), nullptr);
    // The graphic the command could not take stays in the drawing but loses its selection.
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Reverse Path"));
    Point first[3];
    // Reads the detached original, whose first element must still start at (300, 300), because the
    // undo puts this object back and not a path reversed a second time.
    fixture.path->path().elementAt(0, first);
    EXPECT_EQ(first[0], (Point{300, 300})) << "the original keeps its direction for the undo";
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(fixture.path->graphicLayer(), nullptr);

    // Nothing taken: the selection goes, and no step of its own stands over the history.
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphics({fixture.top});
    // The history step is made after the selection changes, so that they cannot be what the undo
    // name below reports.
    fixture.makeHistory();
    halveVerticesMenuAction(canvasContextOf(*fixture.view));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    EXPECT_EQ(fixture.stepName(), QStringLiteral("Edit"));
}

} // namespace
} // namespace velloran
