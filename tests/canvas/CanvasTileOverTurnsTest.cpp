// A later turn of the redraw draws a tile until its budget is spent and the rest of it in the
// turns that follow: the picture shows what a paint drawn in full shows, batches ending inside a
// group and across layers; whatever meets the tile meanwhile (an edit, a scroll, another zoom or
// another drawing) drops what it drew, an edit elsewhere does not, and a drawing that changes
// at every turn still comes back whole.
#include "CanvasDrawTestFixture.h"

#include "canvas/drawing/CanvasTileScheduler.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocumentApiLayerChanges.h"
#include "model/group/CLVGroup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Translucent squares that overlap (a leaf drawn twice would show darker) in one plain group,
// whose members each stand for it, some marking their centre, and squares on the other layer
// under them; the scheduler's clock moves on at every reading, so that a batch ends after a
// few leaves, wherever it is.
struct TilesOverTurnsFixture : CanvasDrawFixture {
    // A window large enough has what waits of its viewport drawn on band threads.
    explicit TilesOverTurnsFixture(QSize window = {400, 300})
    {
        controller->window()->resize(window);
        document->undoManager().disableUndoRegistration();
        CLVGraphic::GraphicList squares;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 20; ++column) {
                const Color fill = Color::srgb(column / 20.0, row / 16.0, 0.6, 0.5);
                auto square = makeStyledRectangle({12.0 + column * 11, 10.0 + row * 10, 16, 15}, fill,
                                                  Color::srgb(0, 0, 0), (row + column) % 3 * 0.5);
                square->setMarkCenter((row * 20 + column) % 7 == 0);
                members.push_back(square);
                squares.push_back(square);
            }
        }
        auto group = std::make_shared<CLVGroup>();
        group->setGroupArray(std::move(squares));
        group->invalidateBounds();
        document->addGraphic(group);
        CLVLayer *paper = document->activeLayer();
        document->setActiveLayer(document->layers().at(1).get());
        for (int i = 0; i < 6; ++i)
            document->addGraphic(makeStyledRectangle({20.0 + i * 30, 30.0 + i * 12, 40, 30},
                                                     Color::srgb(0.2, 0.8, 0.2, 0.6), Color::srgb(0, 0, 1), 1));
        document->setActiveLayer(paper);
        document->undoManager().enableUndoRegistration();
        (void)grab();
        scheduler().setClock([this] { return now += 0.25; });
        QCursor::setPos(view->viewport()->mapToGlobal(pointer()));
    }
    ~TilesOverTurnsFixture() { scheduler().setClock({}); }

    CanvasTileScheduler &scheduler() { return view->drawing().tileScheduler(); }
    [[nodiscard]] QPoint pointer() const
    {
        const Point device = view->canvasGeometry().documentToDevice({100, 60});
        return {int(device.x), int(device.y)};
    }
    // Turns of the event loop until the picture is complete; how many it took.
    int drain()
    {
        int turns = 0;
        while (!view->drawing().drawingComplete() && turns < 2000) {
            QCoreApplication::processEvents();
            ++turns;
        }
        return turns;
    }
    // Turns until a tile is in progress; whether one is.
    bool untilATileIsInProgress()
    {
        for (int i = 0; i < 50 && view->drawing().tileInProgress().isEmpty(); ++i)
            QCoreApplication::processEvents();
        return !view->drawing().tileInProgress().isEmpty();
    }
    // The document's area of the tile in progress.
    [[nodiscard]] Rect tileArea() const
    {
        const QRect device = view->drawing().tileInProgress().boundingRect();
        const Point topLeft = view->canvasGeometry().deviceToDocument({double(device.left()), double(device.top())});
        const Point bottomRight
            = view->canvasGeometry().deviceToDocument({double(device.right() + 1), double(device.bottom() + 1)});
        return {topLeft, {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
    }
    // A square of the group that meets the tile in progress, or lies far from it.
    [[nodiscard]] std::shared_ptr<CLVRectangle> square(bool inTile) const
    {
        const Rect tile = tileArea();
        const Rect around{{tile.origin.x - 60, tile.origin.y - 60}, {tile.size.width + 120, tile.size.height + 120}};
        for (const std::shared_ptr<CLVRectangle> &member : members)
            if (rectsIntersect(member->visibleBounds(), inTile ? tile : around) == inTile)
                return member;
        return nullptr;
    }
    void recolour(const std::shared_ptr<CLVRectangle> &square, double red)
    {
        ASSERT_TRUE(square);
        square->setGraphicStyle(paintedRectStyle(Color::srgb(red, 0.1, 0.1, 0.5), Color::srgb(0, 0, 0), 1));
        view->invalidateGraphic(*square);
    }

    double now = 0;
    std::vector<std::shared_ptr<CLVRectangle>> members;
};

TEST(CanvasTilesOverTurns, aTileDrawnOverTurnsShowsWhatAFullPaintShows)
{
    TilesOverTurnsFixture fixture;
    for (const double percent : {230.0, 150.0, 400.0}) {
        SCOPED_TRACE(percent);
        const std::uint64_t before = fixture.view->drawing().tilesDrawnOverTurns();
        fixture.controller->setZoomPercent(percent);
        (void)fixture.grabAsShown();
        EXPECT_GT(fixture.drain(), 1);
        EXPECT_GT(fixture.view->drawing().tilesDrawnOverTurns(), before) << "tiles took more than one turn";
        EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "");
    }
}

struct ChangeMeanwhile {
    const char *name;
    std::function<void(TilesOverTurnsFixture &)> change;
    // Whether the change meets the tile in progress, which it then drops.
    bool drops;
};

TEST(CanvasTilesOverTurns, whatMeetsATileInProgressDropsItAndTheRedrawShowsTheDrawingAsItStands)
{
    const ChangeMeanwhile cases[] = {
        {"a square in the tile recoloured", [](TilesOverTurnsFixture &f) { f.recolour(f.square(true), 1); }, true},
        {"a square far away recoloured", [](TilesOverTurnsFixture &f) { f.recolour(f.square(false), 1); }, false},
        {"a square added far away, under the others (every leaf after it renumbered)",
         [](TilesOverTurnsFixture &f) {
             const std::shared_ptr<CLVRectangle> far = f.square(false);
             ASSERT_TRUE(far);
             f.document->insertGraphic(makeStyledRectangle(far->visibleBounds(), Color::srgb(0, 0, 1, 0.5),
                                                           Color::srgb(0, 0, 0), 1),
                                       0);
         },
         false},
        {"a square moved into the tile",
         [](TilesOverTurnsFixture &f) {
             const std::shared_ptr<CLVRectangle> moved = f.square(false);
             ASSERT_TRUE(moved);
             const Rect tile = f.tileArea();
             const Rect from = moved->visibleBounds();
             const Point by{tile.origin.x + tile.size.width / 2 - from.origin.x,
                            tile.origin.y + tile.size.height / 2 - from.origin.y};
             moveGraphic(&canvasContextOf(*f.view), moved, {0, 0}, by);
             f.endStep();
         },
         true},
        {"a scroll by whole pixels",
         [](TilesOverTurnsFixture &f) {
             const Point origin = f.view->canvasGeometry().scrollOrigin();
             f.view->setScrollOrigin({origin.x + 10, origin.y + 5});
         },
         true},
        {"another zoom", [](TilesOverTurnsFixture &f) { f.controller->setZoomPercent(300); }, true},
        {"the other layer hidden",
         [](TilesOverTurnsFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ActiveOnly); }, true},
    };
    for (const ChangeMeanwhile &test : cases) {
        SCOPED_TRACE(test.name);
        TilesOverTurnsFixture fixture;
        fixture.controller->setZoomPercent(250);
        (void)fixture.grabAsShown();
        ASSERT_TRUE(fixture.untilATileIsInProgress());
        const std::uint64_t dropped = fixture.view->drawing().tilesDroppedOverTurns();
        test.change(fixture);
        (void)fixture.grabAsShown();
        EXPECT_EQ(fixture.view->drawing().tilesDroppedOverTurns() > dropped, test.drops);
        (void)fixture.drain();
        EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "");
    }
}

// The same drawing in a window whose viewport goes to band threads: drawn anew in a paint, and
// after a zoom over turns while the band threads rasterise, with a change while the redraw is
// under way, the picture is what a paint drawn in full shows.
TEST(CanvasTilesOverTurns, aViewportDrawnOnBandThreadsShowsWhatAFullPaintShows)
{
    const ChangeMeanwhile cases[] = {
        {"nothing meanwhile", [](TilesOverTurnsFixture &) {}, false},
        {"a square recoloured", [](TilesOverTurnsFixture &f) { f.recolour(f.members[45], 1); }, true},
        {"another zoom", [](TilesOverTurnsFixture &f) { f.controller->setZoomPercent(300); }, true},
        {"the other layer hidden",
         [](TilesOverTurnsFixture &f) { clvAPISetLayerSelect(*f.document, LayerSelectMode::ActiveOnly); }, true},
    };
    for (const ChangeMeanwhile &test : cases) {
        SCOPED_TRACE(test.name);
        TilesOverTurnsFixture fixture({1000, 800});
        CanvasViewDrawing &drawing = fixture.view->drawing();
        const std::uint64_t banded = drawing.partsDrawnOnBands();
        fixture.view->setNeedsDisplay();
        EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "") << "drawn anew in a paint";
        EXPECT_GT(drawing.partsDrawnOnBands(), banded);
        for (const double percent : {230.0, 150.0}) {
            SCOPED_TRACE(percent);
            const std::uint64_t before = drawing.partsDrawnOnBands();
            fixture.controller->setZoomPercent(percent);
            (void)fixture.grabAsShown();
            // Its leaves few, the viewport may be done in the turn that starts it: the change
            // comes after that turn, the redraw's remaining tiles under way.
            QCoreApplication::processEvents();
            EXPECT_GT(drawing.partsDrawnOnBands(), before) << "the viewport went to the band threads";
            test.change(fixture);
            (void)fixture.grabAsShown();
            (void)fixture.drain();
            EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "");
        }
    }
}

TEST(CanvasTilesOverTurns, aDrawingThatChangesAtEveryTurnStillComesBackWhole)
{
    TilesOverTurnsFixture fixture;
    fixture.controller->setZoomPercent(250);
    (void)fixture.grabAsShown();
    int turns = 0;
    for (; turns < 400 && !fixture.view->drawing().drawingComplete(); ++turns) {
        if (!fixture.view->drawing().tileInProgress().isEmpty())
            fixture.recolour(fixture.square(true), (turns % 10) / 10.0);
        QCoreApplication::processEvents();
    }
    EXPECT_LT(turns, 400) << "the redraw came to an end";
    EXPECT_EQ(fixture.differenceFromFull(fixture.grabAsShown(), 1), "");
}

// Work that can wait, the menus' preparation, waits for the redraw's turns a frame at a time: it
// never follows a turn in the same pass of the event loop, comes once the turns are over, and
// comes anyway after its longest wait.
TEST(CanvasTilesOverTurns, theMenusPreparationWaitsForTheRedrawsTurnsToEnd)
{
    TilesOverTurnsFixture fixture;
    // A clock that moves only when told: every turn draws as much as it may.
    fixture.scheduler().setClock([&fixture] { return fixture.now; });
    CanvasMenuState &menus = fixture.view->menuState();
    const QTimer &timer = menus.menuPreparationTimer();
    fixture.controller->setZoomPercent(250);
    (void)fixture.grabAsShown();
    ASSERT_TRUE(fixture.scheduler().scheduled());
    EXPECT_TRUE(fixture.scheduler().turnsUnderWay());
    menus.prepareMenusPutOff();
    EXPECT_TRUE(timer.isActive()) << "a menu opened within the delay leaves it running";
    menus.delayedSelectionChanged();
    EXPECT_TRUE(timer.isActive()) << "waits while turns are scheduled";
    EXPECT_EQ(timer.interval(), CanvasMenuState::kWaitWhileDrawingMilliseconds);
    menus.prepareMenusPutOff();
    EXPECT_FALSE(timer.isActive()) << "a menu opened meanwhile prepares what waits";
    menus.selectionDidChange();
    menus.delayedSelectionChanged();
    ASSERT_TRUE(timer.isActive());

    for (int i = 0; i < 100 && fixture.scheduler().scheduled(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(fixture.scheduler().scheduled());
    EXPECT_TRUE(fixture.view->drawing().drawingComplete());
    EXPECT_TRUE(fixture.scheduler().turnsUnderWay()) << "the last turn ended just now";
    menus.delayedSelectionChanged();
    EXPECT_TRUE(timer.isActive());
    fixture.now += CanvasTileScheduler::kTurnBudgetMilliseconds;
    EXPECT_FALSE(fixture.scheduler().turnsUnderWay());
    menus.delayedSelectionChanged();
    EXPECT_FALSE(timer.isActive()) << "prepared once the turns are over";

    // A picture that never comes back holds the preparation back for its longest wait only.
    fixture.controller->setZoomPercent(150);
    (void)fixture.grabAsShown();
    ASSERT_TRUE(fixture.scheduler().scheduled());
    menus.selectionDidChange();
    EXPECT_EQ(timer.interval(), CanvasMenuState::kMenuPreparationDelayMilliseconds);
    int waits = 0;
    for (; waits < 1000 && timer.isActive(); ++waits)
        menus.delayedSelectionChanged();
    EXPECT_EQ(waits, 1 + CanvasMenuState::kMostWaitWhileDrawingMilliseconds / CanvasMenuState::kWaitWhileDrawingMilliseconds);
    (void)fixture.drain();
}

TEST(CanvasTilesOverTurns, onlyALaterTurnWithBudgetLeftDrawsOverTurnsAndOnlyAnUnlimitedOneNeverSpendsIt)
{
    using Kind = CanvasTileScheduler::Turn::Kind;
    CanvasTileScheduler scheduler;
    double now = 0;
    scheduler.setClock([&now] { return now; });
    struct Case {
        const char *name;
        Kind kind;
        double budget;
        double spent;
        bool drawsOverTurns;
        bool budgetSpent;
    };
    const Case cases[] = {
        {"a later turn with time left", Kind::Progress, 8, 7.9, true, false},
        {"a later turn at its budget", Kind::Progress, 8, 8, false, true},
        {"a paint", Kind::Paint, 8, 0, false, false},
        {"a turn without limit", Kind::Unlimited, 8, 100, false, false},
        {"step by step", Kind::Progress, 0, 0, false, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        scheduler.setTurnBudget(test.budget);
        const CanvasTileScheduler::Turn turn(scheduler, test.kind);
        now += test.spent;
        EXPECT_EQ(turn.mayDrawOverTurns(), test.drawsOverTurns);
        EXPECT_EQ(turn.budgetSpent(), test.budgetSpent);
    }
}

} // namespace
} // namespace velloran::test
