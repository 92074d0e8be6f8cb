// A tile of the picture foreseen to cost more than a turn can hold is cut into pieces by the leaves
// that meet them: the pieces cover the tile exactly, end on whole device pixels, keep the
// smallest side and come nearest the focus first; a tile whose leaves would meet every piece
// stays whole. A turn foresees a tile by its leaves at the cost per leaf it learnt and stops
// before its budget is spent. Pieces drawn show what the whole tile shows.
#include "CanvasDrawTestFixture.h"

#include "canvas/drawing/CanvasTileScheduler.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Leaves standing for points: a piece meets those inside it.
CanvasTileScheduler::LeafCount pointsIn(std::vector<QPoint> points)
{
    return [points = std::move(points)](const QRect &rect) {
        return std::ptrdiff_t(std::count_if(points.begin(), points.end(), [&rect](QPoint p) { return rect.contains(p); }));
    };
}

// Leaves standing for rectangles: a piece meets those it overlaps.
CanvasTileScheduler::LeafCount rectsMeeting(std::vector<QRect> rects)
{
    return [rects = std::move(rects)](const QRect &rect) {
        return std::ptrdiff_t(std::count_if(rects.begin(), rects.end(), [&rect](const QRect &r) { return rect.intersects(r); }));
    };
}

// Bars across the area, three pixels thick, one every four (rows, or columns where they stand
// upright), and eight leaves covering the whole area.
std::vector<QRect> barsAndCovers(const QRect &area, bool upright)
{
    std::vector<QRect> leaves(8, area);
    for (int at = 0; at + 3 <= (upright ? area.width() : area.height()); at += 4)
        leaves.push_back(upright ? QRect(area.left() + at, area.top(), 3, area.height())
                                 : QRect(area.left(), area.top() + at, area.width(), 3));
    return leaves;
}

std::vector<QPoint> pointsEvery(int step, const QRect &area)
{
    std::vector<QPoint> points;
    for (int y = area.top(); y <= area.bottom(); y += step)
        for (int x = area.left(); x <= area.right(); x += step)
            points.push_back({x, y});
    return points;
}

TEST(CanvasTilePieces, aDearTileIsCutWherePiecesAreCheaperAndStaysWholeElsewhere)
{
    const QRect tile(128, 256, 128, 128);
    struct Case {
        const char *name;
        QRect tile;
        double ratio;
        CanvasTileScheduler::LeafCount count;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"leaves spread evenly: cut down to the smallest side", tile, 1, pointsIn(pointsEvery(4, tile)), 16},
        {"every leaf in one spot: no piece would be cheaper", tile, 1,
         pointsIn(std::vector<QPoint>(400, QPoint(140, 270))), 1},
        {"few leaves: cheap enough whole", tile, 1, pointsIn(pointsEvery(64, tile)), 1},
        // Each quarter meets more than half of the leaves, each half two thirds of them or
        // fewer: halves, then halves again, down to the smallest side.
        {"leaves across the tile: cut in halves one over the other", tile, 1, rectsMeeting(barsAndCovers(tile, false)), 4},
        {"leaves standing upright: halves side by side", tile, 1, rectsMeeting(barsAndCovers(tile, true)), 4},
        {"leaves not counted", tile, 1, [](const QRect &) { return std::ptrdiff_t(-1); }, 1},
        {"a strip is cut along its length", QRect(0, 0, 128, 40), 1, pointsIn(pointsEvery(2, QRect(0, 0, 128, 40))), 4},
        // 86 points are 129 pixels: cut at 42 and 44 points (63 and 66 pixels), of which only
        // the 66 are cut again (33 and 33).
        {"at 1.5 the halves end on whole pixels", QRect(86, 0, 86, 86), 1.5, pointsIn(pointsEvery(2, QRect(86, 0, 86, 86))), 9},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        CanvasTileScheduler scheduler;
        scheduler.setTileLimit(1);
        const QPointF focus = QRectF(test.tile).bottomRight();
        const std::vector<QRegion> pieces =
            scheduler.piecesOfTile(QRegion(test.tile), test.ratio, focus, test.count);
        ASSERT_EQ(pieces.size(), test.pieces);
        QRegion covered;
        std::int64_t area = 0;
        for (const QRegion &piece : pieces) {
            const QRect rect = piece.boundingRect();
            EXPECT_EQ(piece, QRegion(rect)) << "a piece of a whole tile is a rectangle";
            EXPECT_GE(std::min(rect.width(), rect.height()) * test.ratio, std::min(
                double(CanvasTileScheduler::kSmallestTilePixels), std::min(test.tile.width(), test.tile.height()) * test.ratio));
            for (const int edge : {rect.left(), rect.right() + 1, rect.top(), rect.bottom() + 1})
                EXPECT_DOUBLE_EQ(edge * test.ratio, std::round(edge * test.ratio)) << "on a whole device pixel";
            area += std::int64_t(rect.width()) * rect.height();
            covered += piece;
        }
        EXPECT_EQ(covered, QRegion(test.tile));
        EXPECT_EQ(area, std::int64_t(test.tile.width()) * test.tile.height()) << "no pixel drawn twice";
        EXPECT_EQ(scheduler.cuts() > 0, test.pieces > 1);
    }
    // The first piece drawn is the one the focus lies in.
    CanvasTileScheduler scheduler;
    scheduler.setTileLimit(1);
    const std::vector<QRegion> pieces = scheduler.piecesOfTile(QRegion(tile), 1, {250, 380}, pointsIn(pointsEvery(4, tile)));
    ASSERT_FALSE(pieces.empty());
    EXPECT_TRUE(pieces.front().boundingRect().contains(250, 380));
}

TEST(CanvasTilePieces, aTurnForeseesTilesByTheirLeavesAndStopsBeforeItsBudgetIsSpent)
{
    CanvasTileScheduler scheduler;
    double now = 0;
    scheduler.setClock([&now] { return now; });
    // The figures below are for a budget of 8 ms, whatever the default.
    scheduler.setTurnBudget(8);
    {
        CanvasTileScheduler::Turn turn(scheduler, CanvasTileScheduler::Turn::Kind::Progress);
        EXPECT_TRUE(turn.mayStartTile(100000)) << "a later turn always draws one tile";
        turn.tileStarted();
        now += 10;
        turn.tileDone(100);
        EXPECT_NEAR(scheduler.foreseenMilliseconds(10), 1, 1e-9) << "the first tile measured sets the cost of a leaf";
        EXPECT_FALSE(turn.mayStartTile(1)) << "the budget is spent";
    }
    {
        CanvasTileScheduler::Turn turn(scheduler, CanvasTileScheduler::Turn::Kind::Progress);
        turn.tileStarted();
        now += 2;
        turn.tileDone(20);
        EXPECT_TRUE(turn.mayStartTile(60)) << "2 ms spent and 6 foreseen hold in 8";
        EXPECT_FALSE(turn.mayStartTile(61)) << "a tile that would end past the budget waits for the next turn";
        turn.tileStarted();
        now += 30;
        turn.tileDone(4);
        EXPECT_NEAR(scheduler.foreseenMilliseconds(10), 1, 1e-9) << "a tile of few leaves teaches nothing of a leaf";
    }
    scheduler.frameChanged();
    {
        CanvasTileScheduler::Turn paint(scheduler, CanvasTileScheduler::Turn::Kind::Paint);
        EXPECT_FALSE(paint.mayStartTile(1)) << "a paint after a change of the frame starts no tile";
    }
    {
        CanvasTileScheduler::Turn turn(scheduler, CanvasTileScheduler::Turn::Kind::Progress);
        turn.tileStarted();
        now += 1;
        turn.tileDone(10);
    }
    CanvasTileScheduler::Turn paint(scheduler, CanvasTileScheduler::Turn::Kind::Paint);
    EXPECT_TRUE(paint.mayStartTile(10)) << "a later turn measured a tile of this frame";
}

// Small squares all over the page: a tile meets many leaves, a quarter of it a quarter of them.
struct ManySquaresFixture : CanvasDrawFixture {
    ManySquaresFixture()
    {
        document->undoManager().disableUndoRegistration();
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 50; ++column)
                document->addGraphic(makeStyledRectangle({8.0 + column * 9.5, 6.0 + row * 9.0, 7, 6},
                                                         Color::srgb(column / 50.0, row / 40.0, 0.6),
                                                         Color::srgb(0, 0, 0), (row + column) % 3 * 0.75));
        document->undoManager().enableUndoRegistration();
        (void)grab();
    }
};

TEST(CanvasTilePieces, piecesOfTilesShowWhatTheWholeTilesShow)
{
    ManySquaresFixture fixture;
    CanvasTileScheduler &scheduler = fixture.view->drawing().tileScheduler();
    // The first zoom builds the index the pieces are counted by.
    fixture.controller->setZoomPercent(130);
    (void)fixture.grab();
    scheduler.setTileLimit(0);
    for (const double percent : {150.0, 100.0, 237.0}) {
        SCOPED_TRACE(percent);
        const std::uint64_t cuts = scheduler.cuts();
        fixture.controller->setZoomPercent(percent);
        // Turn by turn, as the window draws them, the last of the viewport drawn at once.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const QImage pieces = fixture.grab();
        EXPECT_GT(scheduler.cuts(), cuts) << "tiles were cut";
        EXPECT_EQ(pixelDifferences(pieces, fixture.grabInFull()), "");
    }
    scheduler.setTileLimit(CanvasTileScheduler::kTileMilliseconds);
}

} // namespace
} // namespace velloran::test
