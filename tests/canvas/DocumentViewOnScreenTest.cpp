/*
 * These tests check which graphics a document view lists as visible, selectable, vertex,
 * guideline, crossover or trim candidates, and how often those lists are rebuilt. A scroll or
 * queueUpdateOnScreenGraphics() marks the lists as stale, and the next read of a list through
 * view.onScreen() rebuilds them together, which rebuildCount() makes countable. Tests that count
 * rebuilds therefore read a list first, so that no pending rebuild falls into their count.
 * TurnedArrowsFixture adds a selected row of arrows for the tests in which one command replaces
 * many graphics, and checks lists, layer order and hit testing against each other.
 */
#include "CanvasTestFixture.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/chart/CLVArrowTips.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

// Compares shared pointers, so it asks for this very object; another graphic with equal bounds
// does not count.
bool holds(const CLVDocumentView::GraphicList &list, const std::shared_ptr<CLVGraphic> &graphic)
{
    return std::find(list.begin(), list.end(), graphic) != list.end();
}

TEST(DocumentViewOnScreen, handlesReachingIntoTheVisibleRectangleCountAsOnScreen)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const Rect visible = view.documentVisibleRect();
    ASSERT_FALSE(visible.isEmpty());
    // Drawn bounds just right of the visible area; the handle room reaches back into it.
    const double handleRoom = fixture.controller->graphicHalfHandleBoundsWidth();
    // The edge graphic starts 1 past the visible area, so the handle room must exceed 1 to reach
    // back in. With a room of 4, edge reaches 3 units inside, while away starts 12 out and stays 8
    // short.
    ASSERT_GT(handleRoom, 1);
    auto edge = makeCanvasGraphic<CanvasTestRect>({{visible.maxX() + 1, 50}, {20, 20}});
    auto away = makeCanvasGraphic<CanvasTestRect>({{visible.maxX() + 3 * handleRoom, 50}, {20, 20}});
    fixture.document->addGraphic(edge);
    fixture.document->addGraphic(away);
    // Rules out the drawn bounds as the reason for edge being listed below, which leaves the
    // handle room.
    ASSERT_FALSE(rectsIntersect(edge->visibleBounds(), visible));
    view.queueUpdateOnScreenGraphics();
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), edge));
    EXPECT_FALSE(holds(view.onScreen().visibleGraphics(), away));
    // Off screen but on a selectable layer: selectable all the same.
    EXPECT_TRUE(holds(view.onScreen().selectableGraphics(), away));
}

TEST(DocumentViewOnScreen, aLayerThatIsNotSelectableAndItsGuideLine)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Being visible and being selectable are separate: the guide line is painted, yet both
    // selectable lists leave it out until the guides-layer setting is on.
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.guideLine));
    EXPECT_FALSE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
    EXPECT_FALSE(holds(view.onScreen().selectableGraphics(), fixture.guideLine));

    fixture.grid.guidesLayerSetting = true;
    // The setting is written straight into the fixture's grid, so the test itself asks for the
    // lists to be worked out again.
    view.queueUpdateOnScreenGraphics();
    EXPECT_TRUE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
    EXPECT_TRUE(holds(view.onScreen().selectableGraphics(), fixture.guideLine));

    // A snapping grid turns guides-layer snapping off.
    fixture.grid.gridSnaps = true;
    view.queueUpdateOnScreenGraphics();
    // guidesLayerSetting is still true here, so this shows that grid snapping wins over it.
    EXPECT_FALSE(holds(view.onScreen().selectableGraphicsOnScreen(), fixture.guideLine));
}

TEST(DocumentViewOnScreen, cloakedVerticesStayOutOfTheVertexList)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.cloaked));
    EXPECT_FALSE(holds(view.onScreen().vertexGraphics(), fixture.cloaked));
    EXPECT_TRUE(holds(view.onScreen().guidelineGraphics(), fixture.cloaked));
    // The control case: an ordinary graphic is in the vertex list, so the absence of the cloaked
    // one is not due to an empty list.
    EXPECT_TRUE(holds(view.onScreen().vertexGraphics(), fixture.top));
}

TEST(DocumentViewOnScreen, oneRebuildAfterAScrollServesEveryReader)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // This read also settles the lists, so the count taken next has no rebuild outstanding.
    ASSERT_TRUE(holds(view.onScreen().visibleGraphics(), fixture.top));
    const std::uint64_t before = view.onScreen().rebuildCount();
    view.setScrollOrigin({900, 600});
    // Scrolling rebuilds nothing by itself, and neither does reading the count; the work waits for
    // the first list that is read, two lines down.
    EXPECT_EQ(view.onScreen().rebuildCount(), before);
    EXPECT_FALSE(holds(view.onScreen().visibleGraphics(), fixture.top));
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
    (void)view.onScreen().selectableGraphicsOnScreen();
    (void)view.onScreen().vertexGraphics();
    // The selectable and vertex lists came from the same rebuild as the visible one, so reading
    // them adds nothing.
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
    // The flow-around list refills itself alone and rebuilds nothing.
    view.queueUpdateOnScreenGraphics();
    (void)view.onScreenFlowAroundText();
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
}

TEST(DocumentViewOnScreen, addingOneGraphicPatchesTheListsWithoutARebuild)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    (void)view.onScreen().visibleGraphics();
    const std::uint64_t before = view.onScreen().rebuildCount();
    // The rectangle is not added to the document and lies far out at 5000, so it can enter the
    // lists through the patch alone.
    auto added = makeCanvasGraphic<CanvasTestRect>({{5000, 5000}, {10, 10}});
    view.asInsertionViewRole()->addOnScreenGraphic(*added);
    // The second call must notice that the graphic is already listed; otherwise the count below
    // would be 2.
    view.asInsertionViewRole()->addOnScreenGraphic(*added);
    const auto &visible = view.onScreen().visibleGraphics();
    EXPECT_EQ(std::count(visible.begin(), visible.end(), added), 1);
    EXPECT_TRUE(holds(view.onScreen().selectableGraphicsOnScreen(), added));
    // Checked after the reads above, so a rebuild set off by one of them would show here as well.
    EXPECT_EQ(view.onScreen().rebuildCount(), before);
}

// Fat arrows in a row on screen, selected: a quarter turn replaces each by its family's member.
struct TurnedArrowsFixture : CanvasFixture {
    static constexpr int kArrows = 6;
    static constexpr int kFlip90Clockwise = 3;

    // The order matters: the arrows are added, then selected for the command to act on, then the
    // undo history is emptied, and last a list is read so that tests start from a settled rebuild
    // count.
    TurnedArrowsFixture()
    {
        const Rect visible = view->documentVisibleRect();
        for (int i = 0; i < kArrows; ++i) {
            auto arrow = std::make_shared<CLVRightFatArrow>();
            // Two rows of three at a pitch of 45. Arrow 4 has column 1 and row 1, so it starts 55
            // right of and 55 below the visible corner. Frames of 40 by 30 leave gaps of 5 across
            // and 15 down, so a frame's centre lies in no other frame.
            const Rect frame{visible.minX() + 10 + 45 * (i % 3), visible.minY() + 10 + 45 * (i / 3), 40, 30};
            arrow->bezCreateWithRect(frame);
            arrow->invalidateBounds();
            document->addGraphic(arrow);
            arrows.push_back(arrow);
        }
        view->selection().selectGraphics(arrows);
        // Without this, the history would still hold the steps that added the arrows, beside the
        // turn that the tests undo.
        document->undoManager().removeAllActions();
        (void)view->onScreen().visibleGraphics();
    }
    // The arrows' places in the layer hold what the lists show of them, in the same order.
    void expectListsFollowTheLayer(const CLVDocumentView::GraphicList &expected)
    {
        // The fixture's other graphics are listed too, so the comparison keeps just the Bezier
        // kinds, in list order.
        CLVDocumentView::GraphicList shown;
        for (const std::shared_ptr<CLVGraphic> &graphic : view->onScreen().visibleGraphics()) {
            if (graphic->isKindOfClassNamed(kCLVBezierClassName))
                shown.push_back(graphic);
        }
        // List equality covers length, identity and order at once.
        EXPECT_EQ(shown, expected);
        CanvasContext &canvas = canvasContextOf(*view);
        for (const std::shared_ptr<CLVGraphic> &graphic : expected) {
            EXPECT_TRUE(holds(view->onScreen().selectableGraphicsOnScreen(), graphic));
            const Rect bounds = graphic->hiddenBounds();
            const HitGraphicList hit = graphicsUnderPoint(canvas, {bounds.midX(), bounds.midY()});
            // front() on an empty list is undefined, hence the assertion. It returns from this
            // helper alone, so the calling test carries on after such a failure.
            ASSERT_FALSE(hit.empty());
            EXPECT_EQ(hit.front(), graphic);
        }
    }
    // The arrows as the layer holds them, each knowing its place there.
    [[nodiscard]] CLVDocumentView::GraphicList arrowsInLayer() const
    {
        CLVDocumentView::GraphicList inLayer;
        const CLVLayer &layer = *document->activeLayer();
        for (std::size_t i = 0; i < layer.graphics().size(); ++i) {
            const std::shared_ptr<CLVGraphic> &graphic = layer.graphics()[i];
            // Each graphic stores its own index, which must match its real position after a
            // replacement, undo or redo. This is checked for the whole layer, not just for the
            // arrows.
            EXPECT_EQ(graphic->graphicLayerIndex(), Index(i));
            EXPECT_EQ(graphic->graphicLayer(), &layer);
            EXPECT_EQ(graphic->graphicDocument(), document.get());
            if (graphic->isKindOfClassNamed(kCLVBezierClassName))
                inLayer.push_back(graphic);
        }
        return inLayer;
    }

    // Holds references to the original arrows, which keeps them alive after the turn so that they
    // can be inspected and compared by pointer.
    CLVDocumentView::GraphicList arrows;
};

// Each replacement invalidates the lists; the batch rebuilds them once, as it ends, and its undo
// once again, and both leave them whole for hit testing in the drawing's order.
TEST(DocumentViewOnScreen, aBatchOfReplacedGraphicsRebuildsTheListsOnceAndSoDoesItsUndo)
{
    TurnedArrowsFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const std::uint64_t before = view.onScreen().rebuildCount();
    flipCommand(canvasContextOf(view), TurnedArrowsFixture::kFlip90Clockwise);
    fixture.endStep();
    const CLVDocumentView::GraphicList turned = fixture.arrowsInLayer();
    ASSERT_EQ(turned.size(), fixture.arrows.size());
    // The turn must put new objects into the layer, not alter the old ones.
    for (const std::shared_ptr<CLVGraphic> &graphic : turned)
        EXPECT_FALSE(holds(fixture.arrows, graphic));
    fixture.expectListsFollowTheLayer(turned);
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);

    // The replaced arrows live on in the fixture, so they must have let go of the layer and
    // document they left.
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.arrows) {
        EXPECT_EQ(graphic->graphicLayer(), nullptr);
        EXPECT_EQ(graphic->graphicDocument(), nullptr);
    }

    ASSERT_TRUE(fixture.document->undoManager().undo());
    // The undo brings back the same objects in the same places, not copies of them.
    EXPECT_EQ(fixture.arrowsInLayer(), fixture.arrows);
    fixture.expectListsFollowTheLayer(fixture.arrows);
    for (const std::shared_ptr<CLVGraphic> &graphic : turned) {
        EXPECT_FALSE(holds(view.onScreen().visibleGraphics(), graphic));
        EXPECT_EQ(graphic->graphicLayer(), nullptr);
    }
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 2);

    // The redo turns the same graphics again.
    ASSERT_TRUE(fixture.document->undoManager().redo());
    // The list named turned kept the replacements alive during the undo, and the redo must
    // reinstate exactly those. The count of 3 is one rebuild each for turn, undo and redo.
    EXPECT_EQ(fixture.arrowsInLayer(), turned);
    fixture.expectListsFollowTheLayer(turned);
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 3);
}

// A path painted above the arrows that draws crossovers: it counts the times it is told to
// work them out again.
class OnScreenHoppingPath : public CLVBezier {
public:
    bool crossOverHasActiveBounds() const override { return true; }
    // Counts the call and then passes it on, so the path still behaves like a real one.
    void clearEffects() override
    {
        ++cleared;
        CLVBezier::clearEffects();
    }
    int cleared = 0;
};

// The crossovers above the replaced graphics learn of the batch as it ends.
TEST(DocumentViewOnScreen, aCrossOverAboveABatchIsToldAsTheBatchEnds)
{
    TurnedArrowsFixture fixture;
    CLVDocumentView &view = *fixture.view;
    auto hopping = std::make_shared<OnScreenHoppingPath>();
    const Rect first = fixture.arrows.front()->hiddenBounds();
    BezierPath across;
    // The path starts 5 left of the first arrow and ends 100 past its right edge. By the frames,
    // the third arrow ends 90 past that edge, so the path crosses the whole upper row.
    across.moveTo({first.minX() - 5, first.midY()});
    across.lineTo({first.maxX() + 100, first.midY()});
    hopping->setBezPath(std::move(across));
    hopping->invalidateBounds();
    fixture.document->addGraphic(hopping);
    fixture.document->undoManager().removeAllActions();
    ASSERT_TRUE(holds(view.onScreen().crossOverGraphics(), hopping));
    // Adding the path may already have called clearEffects(), so the counter starts afresh just
    // before the command.
    hopping->cleared = 0;
    const std::uint64_t before = view.onScreen().rebuildCount();

    flipCommand(canvasContextOf(view), TurnedArrowsFixture::kFlip90Clockwise);
    // Checked before any list is read, so the notice must come from the command itself and not
    // from a later read.
    EXPECT_GT(hopping->cleared, 0);
    EXPECT_EQ(view.onScreen().rebuildCount(), before + 1);
    EXPECT_TRUE(holds(view.onScreen().crossOverGraphics(), hopping));
}

TEST(DocumentViewOnScreen, trimCandidatesInARectangle)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CLVDocumentView::GraphicList found;
    // Only paths and plain groups are candidates; rectangles are not.
    view.onScreen().loadGraphics(found, {{0, 0}, {400, 400}});
    EXPECT_TRUE(found.empty());

    auto line = makeCanvasGraphic<CanvasTestPath>({{20, 60}, {200, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();
    // A rectangle without height, lying on the line from x 50 to 80, must still find it.
    view.onScreen().loadGraphics(found, {{50, 60}, {30, 0}});
    EXPECT_EQ(found, CLVDocumentView::GraphicList{line});
}

TEST(DocumentViewOnScreen, aSingleGraphicOnScreenGivesNoTrimCandidates)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Iterates over a copy, because removing graphics can change the list that the view hands out.
    for (const std::shared_ptr<CLVGraphic> &graphic : CLVDocumentView::GraphicList(view.onScreen().visibleGraphics()))
        fixture.document->removeGraphic(graphic);
    auto line = makeCanvasGraphic<CanvasTestPath>({{20, 60}, {200, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();
    // The line and the rectangle are the same as in the test above, where they match; the one
    // difference is that the line is now alone.
    ASSERT_EQ(view.onScreen().visibleGraphics().size(), 1u);
    CLVDocumentView::GraphicList found;
    view.onScreen().loadGraphics(found, {{50, 60}, {30, 0}});
    EXPECT_TRUE(found.empty());
}

TEST(DocumentViewOnScreen, extendBandsReachToTheVisibleEdge)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    const Rect visible = view.documentVisibleRect();
    const double e = fixture.controller->graphicHalfHandleBoundsWidth();
    auto line = makeCanvasGraphic<CanvasTestPath>({{250, 80}, {100, 0}});
    fixture.document->addGraphic(line);
    view.queueUpdateOnScreenGraphics();

    struct Row {
        const char *name;
        Point from;
        Point to;
        Rect expected;
    };
    // Each band starts at the second point, runs on in the direction from the first to the visible
    // edge, and is 2e thick. With e = 4 and a right edge at 800, the first row gives origin (200,
    // 76) and size 600 by 8. Equal points have no direction and are treated as upwards.
    const Row rows[] = {
        {"horizontal to the right", {100, 80}, {200, 80}, {{200, 80 - e}, {visible.maxX() - 200, 2 * e}}},
        {"horizontal to the left", {200, 80}, {100, 80}, {{visible.minX(), 80 - e}, {100 - visible.minX(), 2 * e}}},
        {"vertical down", {100, 40}, {100, 80}, {{100 - e, 80}, {2 * e, visible.maxY() - 80}}},
        {"one point searches upwards", {100, 80}, {100, 80}, {{100 - e, visible.minY()}, {2 * e, 80 - visible.minY()}}},
        {"vertical up", {100, 120}, {100, 80}, {{100 - e, visible.minY()}, {2 * e, 80 - visible.minY()}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocumentView::GraphicList found;
        EXPECT_EQ(view.onScreen().loadTargetFromPoint(row.from, row.to, found), row.expected);
    }
    CLVDocumentView::GraphicList found;
    (void)view.onScreen().loadTargetFromPoint({100, 80}, {200, 80}, found);
    EXPECT_EQ(found, CLVDocumentView::GraphicList{line});

    // Diagonal down-right leaves through the right edge when that lies within the height.
    const Rect diagonal = view.onScreen().loadTargetFromPoint({100, 100}, {110, 110}, found);
    // The area is a square from the end point to the edge that is met first. In a visible area of
    // 800 by 600 it would have sides of 490 and end at the bottom, since the right edge is 690
    // away.
    EXPECT_EQ(diagonal.origin, (Point{110, 110}));
    EXPECT_NEAR(diagonal.width(), diagonal.height(), 1e-9);
    EXPECT_TRUE(diagonal.maxX() == visible.maxX() || diagonal.maxY() == visible.maxY());

    // An end point outside the visible area finds nothing.
    CLVDocumentView::GraphicList none;
    // Uses a fresh list, because found already holds the line from the earlier calls.
    EXPECT_EQ(view.onScreen().loadTargetFromPoint({100, 80}, {visible.maxX() + 50, 80}, none), kZeroRect);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace velloran::test
