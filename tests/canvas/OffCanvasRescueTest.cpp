// Bringing graphics lying beside the canvas back onto it.
#include "GestureTestFixture.h"

#include "canvas/tools/CanvasOffCanvasRescue.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Covers the shift arithmetic first and then the whole rescue command on a canvas. The target is
// the canvas inset by two half handles; graphics wholly outside the canvas are moved, by one
// common shift when they fit the target together and one by one when they do not. Placement is
// done with undo registration off, so whatever the undo manager holds afterwards comes from the
// rescue. The last two tests cover what keeps the command from moving anything: locks, guide lines
// and a running create session.
TEST(OffCanvasRescue, leastShiftIntoTheTarget)
{
    // The target spans 10 to 110 across and 10 to 60 down. For the row right and below, the right
    // edge goes from 210 to 110 and the bottom from 310 to 60, giving (-100, -250). A rectangle
    // too large for the target cannot meet both edges, so its left and top win: 300 to 10 is -290
    // on both axes.
    const Rect target{{10, 10}, {100, 50}};
    struct Row {
        const char *name;
        Rect moving;
        Point shift;
    } rows[] = {
        {"inside: no shift", {{20, 20}, {10, 10}}, {0, 0}},
        {"left and above: left and top edges meet", {{-50, -40}, {10, 10}}, {60, 50}},
        {"right and below: right and bottom edges meet", {{200, 300}, {10, 10}}, {-100, -250}},
        {"wider and higher than the target: left and top edges meet", {{300, 300}, {200, 80}}, {-290, -290}},
        {"a point beside it", {{-5, 30}, {0, 0}}, {15, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vectorMovingRectIntoRect(row.moving, target), row.shift);
    }
    // Touching the bounds counts as inside.
    EXPECT_FALSE(rectLiesWhollyOutside({{0, 10}, {10, 10}}, target));
    // The right edge is at 9.5, half a unit short of the target's left edge at 10; the line before
    // reaches 10 exactly and so touches.
    EXPECT_TRUE(rectLiesWhollyOutside({{0, 10}, {9.5, 10}}, target));
    EXPECT_FALSE(rectLiesWhollyOutside({{110, 60}, {5, 5}}, target));
    EXPECT_TRUE(rectLiesWhollyOutside({{50, 60.5}, {5, 5}}, target));
}

// The rescue places visible bounds, which reach a little beyond the hidden ones.
constexpr double kRescueTolerance = 1e-9;
// Compares with a tolerance because the shift is worked out from visible bounds in floating point,
// and the sum need not land exactly on the margin.
void expectVisibleOriginNear(CLVGraphic &graphic, Point expected)
{
    const Rect visible = graphic.visibleBounds();
    EXPECT_NEAR(visible.minX(), expected.x, kRescueTolerance);
    EXPECT_NEAR(visible.minY(), expected.y, kRescueTolerance);
}

// Places a graphic without an undo step of its own.
void placeRescueGraphic(GestureFixture &fixture, CLVGraphic &graphic, const Rect &bounds)
{
    // The two switches must stay paired: with registration left off, the rescue would record
    // nothing and the undo checks would mean nothing.
    fixture.document->undoManager().disableUndoRegistration();
    graphic.setHiddenBounds(bounds);
    graphic.invalidateBounds();
    fixture.document->undoManager().enableUndoRegistration();
}

TEST(OffCanvasRescue, graphicsThatFitTogetherKeepTheirArrangementAndUndoInOneStep)
{
    GestureFixture fixture;
    const Rect canvas = fixture.view->canvasGeometry().canvasRect();
    const double margin = 2 * fixture.halfHandle;
    placeRescueGraphic(fixture, *fixture.top, {{-300, 50}, {40, 30}});
    placeRescueGraphic(fixture, *fixture.middle, {{-200, 90}, {40, 30}});
    // Partly on the canvas: it stays.
    placeRescueGraphic(fixture, *fixture.bottom, {{-20, 300}, {40, 30}});
    // Selecting the graphic that stays shows later that the rescue replaces the selection with the
    // graphics it moved.
    fixture.view->selection().selectGraphic(fixture.bottom);
    const Point topBefore = fixture.top->visibleBounds().origin;

    rescueOffCanvasGraphics(fixture.view->canvasContext());

    // The top graphic is the leftmost of the two, so it is the one that lands on the margin. Its
    // height was already within the target, so the shift has no vertical part.
    expectVisibleOriginNear(*fixture.top, {canvas.minX() + margin, topBefore.y});
    // One common shift: the two keep their distance.
    EXPECT_EQ(fixture.middle->hiddenBounds().minX() - fixture.top->hiddenBounds().minX(), 100);
    EXPECT_EQ(fixture.middle->hiddenBounds().minY(), 90);
    EXPECT_EQ(fixture.bottom->hiddenBounds().origin, (Point{-20, 300}));
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top, fixture.middle}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move Back Onto Drawing"));
    // A single undo must put both graphics back at their exact former origins.
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{-300, 50}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{-200, 90}));
}

TEST(OffCanvasRescue, graphicsTooLargeTogetherMoveEachToItsNearestPlace)
{
    GestureFixture fixture;
    const Rect canvas = fixture.view->canvasGeometry().canvasRect();
    const double margin = 2 * fixture.halfHandle;
    placeRescueGraphic(fixture, *fixture.top, {{-100, 50}, {40, 30}});
    // One graphic to the left of the canvas and one 500 beyond its right edge span more than the
    // target's width, which rules out a common shift.
    placeRescueGraphic(fixture, *fixture.middle, {{canvas.maxX() + 500, 90}, {40, 30}});
    // Larger than the target: its left and top edges meet the target's.
    placeRescueGraphic(fixture, *fixture.bottom,
                       {{canvas.maxX() + 10, canvas.maxY() + 10}, {canvas.width() * 2, canvas.height() * 2}});

    const double middleY = fixture.middle->visibleBounds().minY();

    rescueOffCanvasGraphics(fixture.view->canvasContext());

    // The expected height is read from the graphic itself, so this line tests the horizontal place
    // alone.
    expectVisibleOriginNear(*fixture.top, {canvas.minX() + margin, fixture.top->visibleBounds().minY()});
    // Coming from the right, the graphic takes the least shift and meets the target with its right
    // edge.
    EXPECT_NEAR(fixture.middle->visibleBounds().maxX(), canvas.maxX() - margin, kRescueTolerance);
    EXPECT_EQ(fixture.middle->visibleBounds().minY(), middleY);
    expectVisibleOriginNear(*fixture.bottom, {canvas.minX() + margin, canvas.minY() + margin});
}

TEST(OffCanvasRescue, lockedGraphicsGuidesAndLockedLayersStay)
{
    GestureFixture fixture;
    placeRescueGraphic(fixture, *fixture.top, {{-300, 50}, {40, 30}});
    GestureFixture::setMoveLock(*fixture.top);
    placeRescueGraphic(fixture, *fixture.guideLine, {{-500, 150}, {100, 0}});

    rescueOffCanvasGraphics(fixture.view->canvasContext());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{-300, 50}));
    EXPECT_EQ(fixture.guideLine->hiddenBounds().origin, (Point{-500, 150}));
    // An empty history shows that a rescue with nothing to move does not leave an empty step
    // behind.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // The graphic's own lock is lifted first, so that the layer's lock alone can explain why it
    // stays.
    fixture.top->setCLVLock(CLVLock::sharedDefaultDefault());
    fixture.top->graphicLayer()->setLayerLock(true);
    rescueOffCanvasGraphics(fixture.view->canvasContext());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{-300, 50}));
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    fixture.top->graphicLayer()->setLayerLock(false);
}

TEST(OffCanvasRescue, aRunningCreateSessionMovesNothing)
{
    GestureFixture fixture;
    GestureTestSessionOperations sessions;
    fixture.view->gestures().setOperations(&sessions);
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    pressOnCanvas(*fixture.view, {10, 10});
    ASSERT_NE(fixture.view->gestures().createSession(), nullptr);
    // This is the place from which the rescue moves the same graphic in an earlier test, so the
    // open session is what holds it here.
    placeRescueGraphic(fixture, *fixture.top, {{-300, 50}, {40, 30}});

    rescueOffCanvasGraphics(fixture.view->canvasContext());

    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{-300, 50}));
    // The session is ended while its operations object, a local of this test, is still alive.
    fixture.view->gestures().createSessionDidFinishAccepted(false);
    fixture.tools.chosen = nullptr;
}

} // namespace
} // namespace velloran::test
