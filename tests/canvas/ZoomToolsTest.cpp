// The zoom palette's mouse tools: the rubber-band zoom's threshold, and the interactive zoom's
// factors, clamps, fixed centre, undo entry and presses on the scroll area's edge.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/tools/CanvasZoomTools.h"
#include "canvas/drawing/CanvasViewDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Checks the zoom arithmetic through direct calls first, then the same rules through mouse events
// sent to a view. The event tests build a ZoomFixture, list moves in a ViewportDragScript, play
// them against a press and read the outcome from the document. Moves have to be listed before
// press or play, which send only what is listed by then.
TEST(ZoomTools, factorGrowsWithTheRoomOnItsSide)
{
    // The 100-point case wins over the ratios: a room of 100 is ten times the other's 10, yet
    // gives 2.5.
    struct Row {
        const char *name;
        double room;
        double other;
        double factor;
    } rows[] = {
        {"within 100 points", 100, 10, 2.5},
        {"more than three times the other", 301, 100, 9},
        {"more than twice the other", 250, 100, 6},
        {"otherwise", 150, 100, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(interactiveZoomFactor(row.room, row.other), row.factor);
    }
}

// The arguments are the starting percent, the upward travel (negative when falling), the room
// above and the room below.
TEST(ZoomTools, dragsClampAtTheFactorsAndAnEdgePressStaysFinite)
{
    // 150 above, 100 below: in by 3 at the top, out by 2.5 at the bottom.
    EXPECT_EQ(interactiveZoomPercent(100, 75, 150, 100), 200);
    EXPECT_EQ(interactiveZoomPercent(100, 5000, 150, 100), 300);
    // A room of 100 below gives the factor 2.5, and 100 / 2.5 = 40.
    EXPECT_EQ(interactiveZoomPercent(100, -5000, 150, 100), 40);
    EXPECT_EQ(interactiveZoomPercent(100, 0, 150, 100), 100);
    // No room above: rising zooms nothing; falling still zooms out.
    EXPECT_EQ(interactiveZoomPercent(100, 20, 0, 300), 100);
    // 300 is more than three times 0, so the factor is 9 even with no room on the other side.
    EXPECT_DOUBLE_EQ(interactiveZoomPercent(100, -300, 0, 300), 100.0 / 9);
    EXPECT_EQ(interactiveZoomPercent(100, -20, 300, 0), 100);
}

// The view belongs to the base and outlives tools_, so the destructor takes the pointer back
// before tools_ is destroyed.
struct ZoomFixture : GestureFixture {
    ZoomFixture() { view->gestures().setOperations(&tools_); }
    ~ZoomFixture() { view->gestures().setOperations(nullptr); }
    CanvasToolOperations tools_{*view};
};

TEST(ZoomTools, rubberbandZoomsToTheRectangleOnlyPastTheHalfHandle)
{
    ZoomFixture fixture;
    fixture.palettes.drag = true;
    {
        ViewportDragScript script(*fixture.view);
        // Half the threshold, moved sideways only, so the drag stays a click and the zoom keeps
        // its 100.
        const double small = fixture.halfHandle / 2;
        script.drag({100 + small, 200}, 100).up({100 + small, 200}, 200);
        script.press({100, 100});
    }
    EXPECT_EQ(fixture.document->zoomPercent(), 100);
    {
        ViewportDragScript script(*fixture.view);
        script.drag({200, 150}, 100).drag({300, 150}, 200).up({300, 150}, 300);
        script.press({100, 100});
    }
    EXPECT_GT(fixture.document->zoomPercent(), 100);
    // The middle of the corners (100, 100) and (300, 150).
    EXPECT_EQ(fixture.document->zoomCenter(), (Point{200, 125}));
    EXPECT_TRUE(fixture.view->drawing().overlays().rubberbandPath.isEmpty());
    EXPECT_FALSE(fixture.view->drawing().overlays().zoomDrag);
}

TEST(ZoomTools, interactiveZoomKeepsTheCentreAndClampsAtTheTop)
{
    ZoomFixture fixture;
    fixture.palettes.interactive = true;
    // Read before the press, since zooming changes the visible rectangle.
    const Point centre = fixture.view->documentVisibleRect().center();
    ViewportDragScript script(*fixture.view);
    script.drag({150, -5000}, 100).up({150, -5000}, 200);
    // The rooms are measured in window coordinates while the zoom is still 100; afterwards the
    // same document point would map elsewhere.
    const double pressY = script.windowPoint({150, 120}).y;
    const double top = fixture.view->mapTo(fixture.view->window(), QPoint(0, 0)).y();
    const double above = pressY - top;
    const double below = top + fixture.view->height() - pressY;
    script.press({150, 120});
    EXPECT_DOUBLE_EQ(fixture.document->zoomPercent(), 100 * interactiveZoomFactor(above, below));
    EXPECT_EQ(fixture.document->zoomCenter(), centre);
    // The document had nothing to undo: the zoom left no entry.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

TEST(ZoomTools, interactiveClickLeavesNoZoomEntryOverTheHistory)
{
    ZoomFixture fixture;
    fixture.palettes.interactive = true;
    fixture.makeHistory();
    ViewportDragScript script(*fixture.view);
    script.up({150, 120}, 100);
    script.press({150, 120});
    EXPECT_EQ(fixture.document->zoomPercent(), 100);
    // Undo still names the edit made before.
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
}

TEST(ZoomTools, pressOnTheTopEdgeZoomsOutButNeverToNaN)
{
    ZoomFixture fixture;
    ViewportDragScript script(*fixture.view);
    const double top = fixture.view->mapTo(fixture.view->window(), QPoint(0, 0)).y();
    script.drag({150, -100}, 100).drag({150, 5000}, 200).up({150, 5000}, 300);
    CanvasEvent press;
    press.type = CanvasEventType::LeftMouseDown;
    // The press is built by hand to lie exactly on the view's top edge, which leaves a room of 0
    // above.
    press.locationInWindow = {script.windowPoint({150, 0}).x, top};
    interactiveZoomWithEvent(fixture.view->canvasContext(), press);
    // No press() ran, so the steps are stamped from a press time of 0.
    script.play();
    const double zoom = fixture.document->zoomPercent();
    EXPECT_TRUE(std::isfinite(zoom));
    EXPECT_DOUBLE_EQ(zoom, 100 / interactiveZoomFactor(fixture.view->height(), 0));
}

} // namespace
} // namespace velloran::test
