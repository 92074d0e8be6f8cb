// The hand tool: Option pans the canvas after the hand; a press drags the selection, adding the
// graphic under the pointer first, or with Command and two selected taking it out first.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Puts a real canvas in hand-tool mode and checks where the scroll origin, selection and graphics
// end up after scripted drags. The fixture installs its operations as the view's gesture handler
// and takes them out again before they are destroyed. Each test scripts the moves and the release
// first and calls press last, then checks the final state.
struct HandFixture : GestureFixture {
    HandFixture()
    {
        tools.actionTool = kHandActionTool;
        view->gestures().setOperations(&handTools);
    }
    ~HandFixture() { view->gestures().setOperations(nullptr); }
    CanvasToolOperations handTools{*view};
};

TEST(HandTool, optionPansTheCanvasAfterTheHand)
{
    HandFixture fixture;
    ViewportDragScript script(*fixture.view);
    script.drag({185, 190}, 100, kOptionKeyModifierFlag).drag({170, 180}, 200, kOptionKeyModifierFlag);
    script.up({170, 180}, 300, kOptionKeyModifierFlag);
    script.press({200, 200}, Qt::AltModifier);
    // The hand goes from (200, 200) to (170, 180), so the origin moves the opposite way: 200 - 170
    // = 30 and 200 - 180 = 20.
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{30, 20}));
    EXPECT_TRUE(fixture.selection().empty());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
}

TEST(HandTool, commandClickTakesOneOutAndDragsTheRest)
{
    HandFixture fixture;
    fixture.view->selection().selectGraphics({fixture.top, fixture.middle});
    ViewportDragScript script(*fixture.view);
    script.drag({120, 115}, 100, kCommandKeyModifierFlag).drag({130, 130}, 200, kCommandKeyModifierFlag);
    script.up({130, 130}, 300, kCommandKeyModifierFlag);
    script.press({110, 110}, Qt::ControlModifier);
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.middle}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    // Only the total travel counts, (130, 130) - (110, 110) = (20, 20), not the sum of the two
    // drags.
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{180, 120}));
}

TEST(HandTool, pressOnAnUnselectedGraphicAddsItAndDragsBoth)
{
    HandFixture fixture;
    ViewportDragScript script(*fixture.view);
    script.drag({115, 110}, 100).drag({120, 110}, 200).up({120, 110}, 300);
    script.press({110, 110});
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 100}));
}

} // namespace
} // namespace velloran::test
