// The tiles of the kept picture draw only the leaves of the visible layers that meet them, found
// in an index of the leaves by their bounds: after a zoom (which redraws tile by tile) the
// picture shows exactly what a paint drawn in full shows, with groups drawn through transparency
// layers or clips, nested groups, and after the drawing changed between two zooms; the index is
// built anew only when the model changed.
#include "CanvasDrawTestFixture.h"

#include "canvas/drawing/CanvasLeafIndex.h"
#include "canvas/drawing/CanvasTileScheduler.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"

#include <QCoreApplication>

#include <functional>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

using GraphicList = CLVGraphic::GraphicList;

std::shared_ptr<CLVGroup> groupOf(GraphicList members, double opacity = 1)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray(std::move(members));
    group->setGroupOpacity(opacity);
    group->invalidateBounds();
    return group;
}

// A drawing of the kind whose groups span the page: a grid of small squares in one group, a
// nested plain group, a translucent group over other graphics and a crop.
struct LeafIndexFixture : CanvasDrawFixture {
    LeafIndexFixture()
    {
        document->undoManager().disableUndoRegistration();
        GraphicList squares;
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 16; ++column) {
                const Color fill = Color::srgb(column / 16.0, row / 12.0, 0.5);
                auto square = makeStyledRectangle({10.0 + column * 30, 10.0 + row * 28, 18, 18}, fill,
                                                  Color::srgb(0, 0, 0), (row + column) % 3);
                squares.push_back(square);
            }
        }
        firstSquare = squares.front();
        spanning = groupOf(std::move(squares));
        document->addGraphic(spanning);
        inner = makeStyledRectangle({150, 150, 50, 40}, Color::srgb(1, 0, 1), Color::srgb(0, 0, 0), 2);
        document->addGraphic(groupOf({groupOf({inner}), makeStyledRectangle({60, 250, 40, 40}, Color::srgb(1, 1, 0),
                                                                             Color::srgb(0, 0, 0), 2)}));
        fadedFront = makeStyledRectangle({110, 110, 70, 70}, Color::srgb(0, 0.6, 0), Color::srgb(0, 0, 0), 3);
        document->addGraphic(groupOf(
            {makeStyledRectangle({80, 80, 70, 70}, Color::srgb(0, 0, 1), Color::srgb(0, 0, 0), 3), fadedFront}, 0.5));
        auto crop = std::make_shared<CLVCrop>();
        auto cropped = makeStyledRectangle({300, 60, 80, 80}, Color::srgb(1, 0.5, 0), Color::srgb(1, 0.5, 0), 0);
        auto window = makeStyledRectangle({320, 80, 40, 40}, std::nullopt, Color::srgb(0, 0, 0), 0);
        crop->groupAddGraphics(GraphicList{cropped, window});
        crop->setCropPathID(window->graphicTagString());
        crop->invalidateBounds();
        document->addGraphic(crop);
        document->undoManager().enableUndoRegistration();
        (void)grab();
    }

    // What the tiles of a new zoom show once they are all drawn.
    QImage zoomedTo(double percent)
    {
        controller->setZoomPercent(percent);
        return grab();
    }
    void moveWithUndo(const std::shared_ptr<CLVGraphic> &graphic, double dx, double dy)
    {
        moveGraphic(&canvasContextOf(*view), graphic, {0, 0}, {dx, dy});
        endStep();
    }

    std::shared_ptr<CLVGroup> spanning;
    std::shared_ptr<CLVGraphic> firstSquare;
    std::shared_ptr<CLVRectangle> inner;
    std::shared_ptr<CLVRectangle> fadedFront;
};

struct IndexCase {
    const char *name;
    std::function<void(LeafIndexFixture &)> change;
};

TEST(CanvasLeafIndex, tilesDrawnThroughTheIndexShowWhatAFullPaintShows)
{
    const IndexCase cases[] = {
        {"a zoom alone", [](LeafIndexFixture &) {}},
        {"a member of the spanning group moved", [](LeafIndexFixture &f) { f.moveWithUndo(f.firstSquare, 95, 40); }},
        {"a member of a nested group moved", [](LeafIndexFixture &f) { f.moveWithUndo(f.inner, -60, 70); }},
        {"a member of the translucent group moved", [](LeafIndexFixture &f) { f.moveWithUndo(f.fadedFront, 40, 10); }},
        {"a graphic added", [](LeafIndexFixture &f) {
             f.document->addGraphic(makeStyledRectangle({40, 40, 200, 30}, Color::srgb(0, 0, 1), Color::srgb(0, 0, 0), 2));
         }},
        {"a member removed from its group", [](LeafIndexFixture &f) {
             f.spanning->groupRemoveGraphicAtIndex(0);
             f.spanning->didChange();
         }},
        {"a graphic removed", [](LeafIndexFixture &f) { f.document->removeGraphic(f.spanning); }},
        {"a member restyled", [](LeafIndexFixture &f) {
             f.inner->willChange();
             f.inner->setGraphicStyle(paintedRectStyle(Color::srgb(0, 0, 1), Color::srgb(1, 0, 0), 12));
             f.inner->didChange();
         }},
        {"the spanning group made translucent", [](LeafIndexFixture &f) {
             f.spanning->willChange();
             f.spanning->setGroupOpacity(0.4);
             f.spanning->didChange();
         }},
    };
    for (const IndexCase &test : cases) {
        SCOPED_TRACE(test.name);
        LeafIndexFixture fixture;
        test.change(fixture);
        for (const double percent : {150.0, 60.0, 237.0}) {
            SCOPED_TRACE(percent);
            const QImage tiled = fixture.zoomedTo(percent);
            EXPECT_EQ(pixelDifferences(tiled, fixture.grabInFull()), "");
        }
    }
}

TEST(CanvasLeafIndex, theIndexIsBuiltAgainOnlyWhenTheModelChanged)
{
    LeafIndexFixture fixture;
    const CanvasLeafIndex &index = fixture.view->drawing().leafIndex();
    (void)fixture.zoomedTo(150);
    const std::uint64_t built = index.builds();
    ASSERT_GT(built, 0U) << "the tiles asked the index";
    (void)fixture.zoomedTo(200);
    (void)fixture.zoomedTo(80);
    EXPECT_EQ(index.builds(), built) << "zooms alone keep the index";
    fixture.moveWithUndo(fixture.inner, 10, 10);
    (void)fixture.zoomedTo(150);
    EXPECT_GT(index.builds(), built) << "a moved graphic makes it anew";
    // Text areas and other kinds mark their bounds stale by the flag alone (a shadow added, a
    // padding changed) and make them anew only when asked: the index must not keep the old ones.
    const std::uint64_t moved = index.builds();
    fixture.inner->setVisibleBoundsValid(false);
    (void)fixture.zoomedTo(200);
    EXPECT_GT(index.builds(), moved) << "visible bounds made stale";
    const std::uint64_t visible = index.builds();
    fixture.firstSquare->setHiddenBoundsValid(false);
    (void)fixture.zoomedTo(150);
    EXPECT_GT(index.builds(), visible) << "hidden bounds made stale";
}

// Building the index costs what walking the groups costs for a few tiles: the tiles an edit
// leaves beyond the viewport walk, and the next zoom builds it for the drawing as it then is.
TEST(CanvasLeafIndex, anEditAcrossTheViewportsEdgeDrawsItsTilesWithoutBuildingTheIndex)
{
    LeafIndexFixture fixture;
    const CanvasLeafIndex &index = fixture.view->drawing().leafIndex();
    (void)fixture.zoomedTo(100);
    for (int i = 0; i < 1000 && !fixture.view->drawing().drawingCache().outstandingRegion().isEmpty(); ++i)
        QCoreApplication::processEvents();
    const std::uint64_t built = index.builds();
    ASSERT_GT(built, 0U);
    const double bottom = fixture.view->canvasGeometry().deviceToDocument({0, double(fixture.view->viewport()->height())}).y;
    auto across = makeStyledRectangle({30, bottom - 15, 60, 30}, Color::srgb(0, 0, 1), Color::srgb(0, 0, 0), 2);
    fixture.document->addGraphic(across);
    fixture.moveWithUndo(across, 20, 0);
    (void)fixture.grab();
    ASSERT_FALSE(fixture.view->drawing().drawingCache().outstandingRegion().isEmpty()) << "tiles wait beyond the viewport";
    for (int i = 0; i < 1000 && !fixture.view->drawing().drawingCache().outstandingRegion().isEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.view->drawing().drawingCache().outstandingRegion().isEmpty());
    EXPECT_EQ(index.builds(), built);
    fixture.view->setScrollOrigin({0, 40});
    EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "") << "the tiles walked show the edit";
    (void)fixture.zoomedTo(150);
    EXPECT_GT(index.builds(), built);
    EXPECT_EQ(fixture.differenceFromFull(fixture.grab()), "");
}

// Built inside a tile, the index's cost came on top of the tile's in one turn: a stale index the
// tiles of a zoom will ask is built at the start of a turn, and with no budget left that turn
// draws no tile, the next one without building. A model that changes at every turn, which finds
// the index stale at every turn, still sees the redraw come to an end.
TEST(CanvasLeafIndex, aTurnBuildsTheStaleIndexBeforeItsTilesAndTheRedrawGoesOnWhateverChanges)
{
    for (const bool changesEveryTurn : {false, true}) {
        SCOPED_TRACE(changesEveryTurn ? "the model changes at every turn" : "the model stays still");
        LeafIndexFixture fixture;
        CanvasViewDrawing &drawing = fixture.view->drawing();
        const CanvasLeafIndex &index = drawing.leafIndex();
        drawing.tileScheduler().setTurnBudget(0);
        (void)fixture.zoomedTo(150);
        fixture.moveWithUndo(fixture.inner, 5, 0);
        fixture.controller->setZoomPercent(200);
        fixture.view->viewport()->repaint();
        const QRegion placeholder = drawing.drawingCache().pendingRegion();
        ASSERT_FALSE(placeholder.isEmpty());
        std::uint64_t built = index.builds();
        int turns = 0;
        const auto turn = [&] {
            if (changesEveryTurn)
                fixture.firstSquare->setVisibleBoundsValid(false);
            QCoreApplication::processEvents();
            ++turns;
        };
        while (index.builds() == built && turns < 20)
            turn();
        ASSERT_GT(index.builds(), built);
        EXPECT_EQ(drawing.drawingCache().pendingRegion(), placeholder) << "no tile in the turn that built the index";
        built = index.builds();
        while (drawing.drawingCache().pendingRegion() == placeholder && turns < 40)
            turn();
        EXPECT_NE(drawing.drawingCache().pendingRegion(), placeholder) << "the next turn draws a tile";
        if (!changesEveryTurn)
            EXPECT_EQ(index.builds(), built) << "the tile found the index standing";
        while (!drawing.drawingComplete() && turns < 2000)
            turn();
        EXPECT_TRUE(drawing.drawingComplete()) << turns << " turns";
        drawing.tileScheduler().setTurnBudget(CanvasTileScheduler::kTurnBudgetMilliseconds);
        EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "");
    }
}

TEST(CanvasLeafIndex, onlyPlainGroupsStandForTheirMembers)
{
    LeafIndexFixture fixture;
    EXPECT_TRUE(CanvasLeafIndex::drawsAsItsMembers(*fixture.spanning));
    EXPECT_FALSE(CanvasLeafIndex::drawsAsItsMembers(*groupOf({makeStyledRectangle({0, 0, 5, 5}, Color::gray(0), Color::gray(0), 0)}, 0.5)))
        << "a translucent group draws through a layer";
    EXPECT_FALSE(CanvasLeafIndex::drawsAsItsMembers(*std::make_shared<CLVCrop>())) << "a crop clips";
    EXPECT_FALSE(CanvasLeafIndex::drawsAsItsMembers(*fixture.inner)) << "a leaf";
}

} // namespace
} // namespace velloran::test
