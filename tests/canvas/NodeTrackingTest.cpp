// The node edit tool on real paths: nodes on two graphics dragged together and undone in one
// step, a click on a selected node that still records that step, a first press that selects a
// node rather than dragging it, and a rectangle's corner dragged across its opposite one.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "model/graphic/CLVNode.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives the node edit tool through scripted pointer input and reads the result back from the
// document. NodeFixture puts two selected paths with one selected node apiece on the canvas,
// connects the tool operations to the view's gestures, and lays down a history step named "Edit"
// last. A drag swaps the originals for copies under the same tags, so the tests look graphics up
// by tag and compare pointers to tell a copy from an original. Finding "Edit" on top of the undo
// stack again shows that a gesture left no step, or exactly one that was undone.
std::shared_ptr<CLVBezier> nodeTestPath(Point a, Point b)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo(a);
    path->bezPath().lineTo(b);
    path->generateAllBounds();
    return path;
}

struct NodeFixture : GestureFixture {
    NodeFixture()
    {
        tools.actionTool = kNodeEditActionTool;
        // The gestures hold a plain pointer to a member of this fixture, which is already
        // constructed when this body runs.
        view->gestures().setOperations(&toolOperations);
        // Adding the paths must not be undoable, or an undo in a test could take the paths
        // themselves away.
        document->undoManager().disableUndoRegistration();
        left = add(nodeTestPath({40, 60}, {100, 60}), nullptr);
        right = add(nodeTestPath({40, 90}, {100, 90}), nullptr);
        document->undoManager().enableUndoRegistration();
        view->selection().selectGraphic(left);
        view->selection().selectGraphic(right);
        // Knob numbers are the first vertex knob plus the element index, so this picks the left
        // path's end at (100, 60) and the right path's start at (40, 90).
        view->selection().setSelectedNodesList({CLVNode(left->graphicTag(), kBezierFirstVertexKnob + 1),
                                    CLVNode(right->graphicTag(), kBezierFirstVertexKnob)});
        makeHistory();
    }
    // The member operations are destroyed before the base fixture that owns the view, so the
    // pointer is cleared while both still exist.
    ~NodeFixture() { view->gestures().setOperations(nullptr); }

    // Finds the graphic now standing under the original's tag, which after a drag is a different
    // object. The result is null when the tag is gone or belongs to another class.
    [[nodiscard]] CLVBezier *inDrawing(const std::shared_ptr<CLVBezier> &original) const
    {
        return dynamic_cast<CLVBezier *>(document->graphicWithTag(original->graphicTag()));
    }
    // Gives the end point of an element, the last of its points. A missing path or element yields
    // (-1, -1), which no test expects, so the comparison fails instead of the test crashing.
    [[nodiscard]] Point vertex(const std::shared_ptr<CLVBezier> &original, Index element) const
    {
        CLVBezier *path = inDrawing(original);
        if (!path)
            return {-1, -1};
        const std::span<const Point> points = path->bezPath().elementPoints(element);
        return points.empty() ? Point{-1, -1} : points.back();
    }

    CanvasToolOperations toolOperations{*view};
    std::shared_ptr<CLVBezier> left, right;
};

TEST(NodeTracking, nodesOnTwoGraphicsMoveTogetherAndUndoInOneStep)
{
    NodeFixture fixture;
    // The pointer events are queued with their times first, and the press that begins the gesture
    // closes the chain. The total move is from (100, 60) to (110, 75), so the stop at (105, 70)
    // must not be added on top.
    ViewportDrag(*fixture.view).drag({105, 70}, 100).drag({110, 75}, 200).up({110, 75}, 300).pressAt({100, 60});
    // The lead (the left path's end) and the other node moved by the same (10, 15).
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{110, 75}));
    EXPECT_EQ(fixture.vertex(fixture.right, 0), (Point{50, 105}));
    EXPECT_EQ(fixture.vertex(fixture.left, 0), (Point{40, 60}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit Nodes"));
    // The originals were replaced by copies that kept their tags; the nodes stay selected.
    EXPECT_NE(fixture.inDrawing(fixture.left), fixture.left.get());
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 2u);
    EXPECT_EQ(fixture.selection().size(), 2u);

    // One undo has to restore both paths, and as the very same objects rather than equal copies.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.inDrawing(fixture.left), fixture.left.get());
    EXPECT_EQ(fixture.inDrawing(fixture.right), fixture.right.get());
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{100, 60}));
    EXPECT_EQ(fixture.vertex(fixture.right, 0), (Point{40, 90}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
}

TEST(NodeTracking, aDragCutShortKeepsWhatItDidAsOneStep)
{
    NodeFixture fixture;
    // No release is scripted, so the session is still open after the press returns and can be
    // abandoned from outside.
    ViewportDrag(*fixture.view).drag({105, 70}, 100).pressAt({100, 60});
    ASSERT_NE(fixture.view->gestures().toolSession(), nullptr);
    fixture.view->gestures().abandonToolSession();
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
    // Abandoning keeps the offset reached so far, (5, 10), which takes the right path's node from
    // (40, 90) to (45, 100).
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{105, 70}));
    EXPECT_EQ(fixture.vertex(fixture.right, 0), (Point{45, 100}));
    // The node stays selected: nothing of a click that dragged nothing ran.
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 2u);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit Nodes"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.inDrawing(fixture.left), fixture.left.get());
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{100, 60}));
}

TEST(NodeTracking, aClickOnASelectedNodeDeselectsItAndLeavesNoStep)
{
    NodeFixture fixture;
    ViewportDrag(*fixture.view).up({100, 60}, 100).pressAt({100, 60});
    // Closes any step still open, so that a change recorded by the click would show in the undo
    // name below.
    fixture.endStep();
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{100, 60}));
    // Without a drag the clicked node is deselected and nothing else changes: undo takes back
    // the edit made before.
    ASSERT_EQ(fixture.view->selection().selectedNodes().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedNodes().front(), CLVNode(fixture.right->graphicTag(), kBezierFirstVertexKnob));
    EXPECT_EQ(fixture.inDrawing(fixture.left), fixture.left.get());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
}

TEST(NodeTracking, aPressOnAnUnselectedNodeSelectsIt)
{
    NodeFixture fixture;
    ViewportDrag(*fixture.view).up({40, 60}, 100).pressAt({40, 60});
    EXPECT_TRUE(fixture.view->selection().selectedNode(CLVNode(fixture.left->graphicTag(), kBezierFirstVertexKnob)));
    // The pressed node joins the two already selected instead of replacing them.
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 3u);
    EXPECT_EQ(fixture.vertex(fixture.left, 0), (Point{40, 60}));
}

TEST(NodeTracking, holdingOpensTheMenuAndMovesNothing)
{
    NodeFixture fixture;
    // The first movement comes 1500 ms after the press, late enough for the hold to have opened
    // the menu, so the 20 by 30 move that follows is not a drag.
    ViewportDrag(*fixture.view).drag({120, 90}, 1500).up({120, 90}, 1600).pressAt({100, 60});
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    EXPECT_EQ(fixture.vertex(fixture.left, 1), (Point{100, 60}));
}

TEST(NodeTracking, aCornerDraggedAcrossItsOppositeKeepsTheSamePointSelected)
{
    GestureFixture fixture;
    CanvasToolOperations toolOperations{*fixture.view};
    fixture.tools.actionTool = kNodeEditActionTool;
    fixture.view->gestures().setOperations(&toolOperations);
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
    rectangle->bezCreateWithRect({{60, 40}, {40, 30}});
    rectangle->invalidateBounds();
    fixture.add(rectangle, nullptr);
    fixture.view->selection().selectGraphic(rectangle);
    // The rectangle spans (60, 40) to (100, 70), so this is the corner opposite its origin. The
    // check for 0 below makes sure a knob was really found.
    const Index corner = rectangle->knobUnderPoint({100, 70});
    ASSERT_NE(corner, 0);
    fixture.view->selection().setSelectedNodesList({CLVNode(rectangle->graphicTag(), corner)});
    fixture.makeHistory();
    // The corner passes its opposite at (60, 40) on the way to (50, 30), which leaves a rectangle
    // from (50, 30) to (60, 40).
    ViewportDrag(*fixture.view).drag({80, 55}, 100).drag({50, 30}, 200).up({50, 30}, 300).pressAt({100, 70});
    // The operations are a local declared after the fixture and so die before it; they are
    // detached ahead of the checks that can leave the test early.
    fixture.view->gestures().setOperations(nullptr);
    auto *copy = fixture.document->graphicWithTag(rectangle->graphicTag());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hiddenBounds(), (Rect{{50, 30}, {10, 10}}));
    ASSERT_EQ(fixture.view->selection().selectedNodes().size(), 1u);
    const CLVNode node = fixture.view->selection().selectedNodes().front();
    // Once across, the dragged point is the corner at the origin and has another knob number. The
    // selection must follow the point, not the old number.
    EXPECT_NE(node.knobNode(), corner);
    EXPECT_EQ(copy->pointForKnob(node.knobNode()), (Point{50, 30}));
}

} // namespace
} // namespace velloran::test
