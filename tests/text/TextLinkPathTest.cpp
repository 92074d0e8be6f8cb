/*
 * Follows a text link from the drag that creates it to the joined link that is saved, selected and
 * hit. The drag tests script a canvas and play it through playLinkDrag, which begins the creation,
 * passes on each drag point and ends it, either with a target or cancelled. Until a test inserts
 * it, the dragged path is in no layer; establishTextLinkConnections then joins the two areas and
 * the text reflows. A joined link starts at knob 14 of the earlier area and ends at knob 13 of the
 * later one. Tests that need no drag get a joined link straight from the drawing.
 */
#include "text/links/CLVTextLinkPath.h"

#include "model/graphic/DrawsForScreen.h"
#include "text/TextGraphicClasses.h"
#include "support/FakeViewHost.h"
#include "text/TextLinkFixtures.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::LinkedTextDrawing;
using test::ScriptedLinkCanvas;

// A host area with a link path ready to be dragged out of it. The drawing is declared before the
// canvas because the canvas is built on the drawing's layer and keeps a reference to it.
struct LinkDragFixture {
    LinkDragFixture() : canvas(*drawing.layer)
    {
        host = drawing.addArea(QStringLiteral("alpha beta gamma"), {{100, 100}, {100, 50}});
        path = std::make_shared<CLVTextLinkPath>();
        path->setGraphicDocument(&drawing.document);
        path->setHostTextArea(host.get(), 4);
    }
    // Gives one point per path element, in path order, so a link with a single corner yields four:
    // exit, first point, corner and drop.
    [[nodiscard]] std::vector<Point> vertices() const
    {
        std::vector<Point> points;
        for (Index i = 0; i < path->path().elementCount(); ++i)
            points.push_back(path->pointForPathIndex(i));
        return points;
    }

    LinkedTextDrawing drawing;
    ScriptedLinkCanvas canvas;
    std::shared_ptr<CLVTextArea> host;
    std::shared_ptr<CLVTextLinkPath> path;
};

TEST(TextLinkPath, theFirstPointLeavesTheBoxAndTheDetourGoesRoundIt)
{
    // The detour box is known only after prepareFirstPoint, so the expected corners are worked out
    // from the box the path reports and not from the host's own bounds.
    LinkDragFixture drag;
    const Point exit = drag.host->rotatedPointForKnob(14);
    drag.path->prepareFirstPoint(exit);
    ASSERT_TRUE(drag.path->linkingOut());
    const Rect box = drag.path->detourBox();
    const double right = box.origin.x + box.size.width, bottom = box.origin.y + box.size.height;
    const Point first = drag.path->firstPoint();
    EXPECT_NEAR(first.x, right, 1e-9) << "on the right edge";
    EXPECT_NEAR(first.y, exit.y, 1e-9) << "on the horizontal through the exit point";

    struct DetourRow {
        const char *name;
        Point drop;
        std::vector<Point> corners;
    };
    // A drop to the right of the box needs one corner: down the right edge to the drop's height,
    // then straight across. A drop below the box and not right of it needs two, since the line
    // must first follow the right edge to the bottom and then run along the bottom to the drop's
    // x.
    const std::vector<DetourRow> rows = {
        {"right of the box", {right + 50, bottom + 30}, {{first.x, bottom + 30}}},
        {"below, not right of the box", {box.origin.x + 10, bottom + 40},
         {{first.x, bottom}, {box.origin.x + 10, bottom}}},
    };
    for (const DetourRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The same path is drawn again for each row from the one prepared first point, so a call
        // must replace the earlier corners; if they piled up, the second row would have too many
        // vertices.
        drag.path->createLinkWithPoint(row.drop);
        std::vector<Point> expected{exit, first};
        expected.insert(expected.end(), row.corners.begin(), row.corners.end());
        expected.push_back(row.drop);
        EXPECT_EQ(drag.vertices(), expected);
    }
}

TEST(TextLinkPath, theTextAngleIsSnappedToAQuarterTurnForTheFirstPoint)
{
    struct AngleRow {
        double degrees;
        bool down;
    };
    // The rows lie on either side of 45 degrees. 50 is nearer to 90, so the link leaves straight
    // down with x unchanged; 30 is nearer to 0, so it leaves to the right with y unchanged.
    for (const AngleRow row : {AngleRow{50, true}, AngleRow{30, false}}) {
        SCOPED_TRACE(row.degrees);
        LinkDragFixture drag;
        drag.host->setRotateRadiansText(row.degrees * std::numbers::pi / 180);
        const Point exit = drag.host->rotatedPointForKnob(14);
        drag.path->prepareFirstPoint(exit);
        const Point first = drag.path->firstPoint();
        if (row.down) {
            EXPECT_NEAR(first.x, exit.x, 1e-9);
            EXPECT_GT(first.y, exit.y);
        } else {
            EXPECT_NEAR(first.y, exit.y, 1e-9);
            EXPECT_GT(first.x, exit.x);
        }
    }
}

TEST(TextLinkPath, aDropOnAnAreaThatHasAnIncomingLinkMakesANewArea)
{
    LinkDragFixture drag;
    const auto before = drag.drawing.addArea(QStringLiteral("x"), {{300, 250}, {80, 40}});
    const auto taken = drag.drawing.addArea(QStringLiteral("y"), {{300, 100}, {80, 40}});
    drag.drawing.link(*before, *taken);
    // Counted after the joining link went in: the host, two areas and that link make 4, so a newly
    // made area brings the layer to 5.
    const std::size_t count = drag.drawing.layer->graphics().size();

    drag.canvas.drag({320, 120});
    drag.canvas.release({320, 120});
    ASSERT_TRUE(playLinkDrag(*drag.path, drag.host->rotatedPointForKnob(14), drag.canvas));
    ASSERT_EQ(drag.drawing.layer->graphics().size(), count + 1) << "a new area was made";
    auto *made = dynamic_cast<CLVTextArea *>(drag.path->targetTextLinkGraphic());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, taken.get());
    EXPECT_TRUE(made->allowTextLink());
    // The link is in no layer while it is dragged out: the area goes just above its host.
    EXPECT_EQ(made->graphicLayerIndex(), drag.host->graphicLayerIndex() + 1);
}

TEST(TextLinkPath, aSelectedCandidateWinsThenTheOneInFront)
{
    // Both candidates have the same box, so position can't decide between them. The canvas lists
    // graphics from the end of the layer backwards, which puts the later one first.
    LinkDragFixture drag;
    const auto lower = drag.drawing.addArea(QStringLiteral("x"), {{300, 100}, {80, 40}});
    const auto upper = drag.drawing.addArea(QStringLiteral("y"), {{300, 100}, {80, 40}});
    drag.canvas.drag({320, 120});
    drag.canvas.release({320, 120});
    ASSERT_TRUE(playLinkDrag(*drag.path, drag.host->rotatedPointForKnob(14), drag.canvas));
    EXPECT_EQ(drag.path->targetTextLinkGraphic(), upper.get()) << "later in the layer";

    // A second fixture is needed because the first path already has its target. Here the area
    // behind is selected, and that outweighs the order in the layer.
    LinkDragFixture again;
    const auto lowerAgain = again.drawing.addArea(QStringLiteral("x"), {{300, 100}, {80, 40}});
    again.drawing.addArea(QStringLiteral("y"), {{300, 100}, {80, 40}});
    lowerAgain->setSelected(true);
    again.canvas.drag({320, 120});
    again.canvas.release({320, 120});
    ASSERT_TRUE(playLinkDrag(*again.path, again.host->rotatedPointForKnob(14), again.canvas));
    EXPECT_EQ(again.path->targetTextLinkGraphic(), lowerAgain.get()) << "selected";
    (void)lower;
}

TEST(TextLinkPath, aNewAreaNearTheRightEdgeKeepsInsideTheVisibleRectangle)
{
    LinkDragFixture drag;
    // Nothing lies under this point, as the host ends at x 200, so the drop makes a new area.
    drag.canvas.drag({470, 200});
    drag.canvas.release({470, 200});
    ASSERT_TRUE(playLinkDrag(*drag.path, drag.host->rotatedPointForKnob(14), drag.canvas));
    auto *made = dynamic_cast<CLVTextArea *>(drag.path->targetTextLinkGraphic());
    ASSERT_NE(made, nullptr);
    const Rect box = made->hiddenBounds();
    // The visible part is 500 by 400. An area 75 wide starting at the drop's x of 470 would reach
    // 545, so it is moved left to 425. Its height is what remains below the drop's y of 200, less
    // 20, which gives 180.
    EXPECT_DOUBLE_EQ(box.size.width, 75);
    EXPECT_DOUBLE_EQ(box.origin.x, 500 - 75);
    EXPECT_DOUBLE_EQ(box.size.height, 400 - 200 - 20);
}

TEST(TextLinkPath, escapeCancelsAndAnyOtherKeyDrops)
{
    LinkDragFixture drag;
    const std::size_t count = drag.drawing.layer->graphics().size();
    // The drag comes before the key, so the path has already been drawn out when it is cancelled;
    // ending it must still make no area and must let go of the host.
    drag.canvas.drag({300, 300});
    drag.canvas.key(27);
    EXPECT_FALSE(playLinkDrag(*drag.path, drag.host->rotatedPointForKnob(14), drag.canvas));
    EXPECT_EQ(drag.drawing.layer->graphics().size(), count) << "no area made";
    EXPECT_EQ(drag.path->hostTextArea(), nullptr);

    LinkDragFixture other;
    other.canvas.drag({300, 300});
    // A key other than 27 ends the script without cancelling, so the last dragged point counts as
    // the drop.
    other.canvas.key(U'x');
    EXPECT_TRUE(playLinkDrag(*other.path, other.host->rotatedPointForKnob(14), other.canvas));
}

TEST(TextLinkPath, aCompletedDragLinksTheAreasAndReflows)
{
    LinkDragFixture drag;
    // Cut from 50 to 20 high, the host has room for one line only, so "gamma" has to move on to
    // the later area.
    drag.host->setHiddenBounds({{100, 100}, {100, 20}});
    drag.host->invalidateBounds();
    const auto later = drag.drawing.addArea(QString(), {{300, 100}, {150, 80}});
    drag.canvas.drag({320, 120});
    drag.canvas.release({320, 120});
    ASSERT_TRUE(playLinkDrag(*drag.path, drag.host->rotatedPointForKnob(14), drag.canvas));
    // The link goes into the layer first and is connected afterwards, the same order as when a
    // link is dragged onto a grouped area.
    drag.drawing.document.insertGraphic(drag.path, Index(drag.drawing.layer->graphics().size()));
    drag.path->establishTextLinkConnections();
    EXPECT_TRUE(drag.path->verifyGraphic());
    EXPECT_EQ(drag.host->postLinkTextO(), later.get());
    EXPECT_EQ(drag.path->pointForPathIndex(0), drag.host->rotatedPointForKnob(14));
    EXPECT_EQ(drag.path->pointForPathIndex(drag.path->lastPointIndex()), later->rotatedPointForKnob(13));
    EXPECT_EQ(drag.host->clvContents(), QStringLiteral("alpha beta "));
    EXPECT_EQ(later->clvContents(), QStringLiteral("gamma"));
}

TEST(TextLinkPath, readingDropsALinkWithTheWrongIndexes)
{
    registerTextGraphicClasses();
    PlistArray dictionaries;
    {
        LinkedTextDrawing drawing;
        const auto a = drawing.addArea(QStringLiteral("a"), {{0, 0}, {100, 40}});
        const auto b = drawing.addArea(QStringLiteral("b"), {{200, 0}, {100, 40}});
        const auto good = drawing.link(*a, *b);
        const auto swapped = drawing.link(*a, *b);
        // Joining gave this link valid indexes; they are overwritten with 0 and 1, which
        // verifyGraphic refuses.
        swapped->connectionTarget().setTargetIndex(0, 0);
        swapped->connectionTarget().setTargetIndex(1, 1);
        EXPECT_FALSE(swapped->verifyGraphic());
        // The refused link is written out with the rest, so it is the reading that has to drop it:
        // four dictionaries go in and three graphics come back.
        for (const auto &graphic : drawing.layer->graphics())
            dictionaries.append(graphic->propertyListRepresentation());
    }
    LinkedTextDrawing reread;
    ASSERT_TRUE(reread.layer->loadLayerGraphicsFromDictionaries(dictionaries, nullptr));
    EXPECT_EQ(reread.layer->graphics().size(), 3u) << "the link with indexes (0, 1) is dropped";
}

TEST(TextLinkPath, anUnselectedLinkIsNeitherDrawnNorHit)
{
    LinkedTextDrawing drawing;
    test::FakeViewHost view;
    test::FakeDocumentController controller(&drawing.document, &view);
    const auto a = drawing.addArea(QStringLiteral("a"), {{0, 0}, {100, 40}});
    const auto b = drawing.addArea(QStringLiteral("b"), {{0, 200}, {100, 40}});
    const auto link = drawing.link(*a, *b);
    link->copyControllerTriad(&controller, drawing.layer.get());
    const Point onPath = link->pointForPathIndex(0);

    EXPECT_FALSE(link->isLinkPathVisible());
    EXPECT_FALSE(link->graphicIsUnderPoint(onPath));
    a->setSelected(true);
    EXPECT_TRUE(link->isLinkPathVisible()) << "an end area is selected";
    // The area is deselected again so that the hit below depends on the link's own selection
    // alone.
    a->setSelected(false);
    link->setSelected(true);
    EXPECT_TRUE(link->graphicIsUnderPoint(onPath));
    EXPECT_FALSE(link->acceptsSelectAllSelect());
    EXPECT_FALSE(link->acceptsRubberbandSelect());
    // The link is still selected here, so this shows that even a visible link adds nothing for
    // text to flow around.
    CLVGraphic::GraphicList obstacles;
    link->flowAroundGraphics(obstacles, {{0, 0}, {1000, 1000}}, 0);
    EXPECT_TRUE(obstacles.empty());
}

} // namespace
} // namespace velloran
