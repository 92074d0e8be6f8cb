// How the canvas draws a picture it only has a placeholder for (after a zoom, a resize or a
// scroll the kept picture cannot follow pixel for pixel): tile by tile, the tiles nearest the
// pointer (or the viewport's centre) first, a few milliseconds of drawing at a time, the rest in
// later turns of the event loop. Between turns the window handles its input, so scrolling,
// zooming again and the menus stay immediate while a large drawing comes back.
//
// A later turn may always draw one tile, so that the redraw goes on however slow its tiles (one
// that built the index of the leaves first only where its budget still holds the tile); a
// paint draws only what its budget is likely to hold (the placeholder shows at once, whatever
// the tiles cost). Another tile starts only while the budget is likely to hold it, and a tile
// once started is finished; but in a later turn a tile drawn through the index of the leaves
// starts while any of the budget is left and stops where it is spent, after any leaf: what is
// left of it is drawn in the turns that follow (CanvasViewTileOverTurns.cpp).
//
// What a tile costs is foreseen from the leaves that meet it (CanvasLeafIndex.h) at a cost per
// leaf learnt from the tiles drawn so far. A tile foreseen to cost more than kTileMilliseconds
// is cut in quarters, down to kSmallestTilePixels, where each quarter meets at most half of its
// leaves, else in halves where each meets at most two thirds of them: a leaf costs much the same
// in a piece as in the whole tile, so cutting where most leaves meet every piece would cost far
// more in all.
#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CanvasTileScheduler {
public:
    // A tile's side in device pixels, near enough: a side in points that the pixel ratio makes
    // a whole number of pixels.
    static constexpr int kTilePixels = 128;
    // The drawing one turn may do, in milliseconds. A turn should stay within half a frame
    // (8 ms), leaving the rest of the frame to the copy to the screen and to the input that
    // comes meanwhile; the leaf that spends the budget runs past it, and a finished tile is
    // copied into the picture after it, so the drawing stops 2 ms short of the half frame.
    static constexpr double kTurnBudgetMilliseconds = 6;
    // What one tile may be foreseen to cost before it is cut in quarters (most of a frame:
    // cutting cheaper tiles made the redraw a third to a half longer in all for no shorter
    // turn), and the smallest side a cut leaves, in device pixels.
    static constexpr double kTileMilliseconds = 12;
    static constexpr int kSmallestTilePixels = 32;
    // What a leaf is taken to cost until tiles have taught it: the mix of shapes, strokes and
    // text users draw costs a tenth to a fifth of a millisecond a leaf at 200 %.
    static constexpr double kFirstMillisecondsPerLeaf = 0.1;
    // The fewest leaves a tile must meet to teach the cost of a leaf.
    static constexpr std::size_t kFewestLeavesMeasured = 16;

    CanvasTileScheduler();

    // The region cut into tiles of the grid laid from the viewport's top left corner (in its
    // coordinates, a tile's side being about kTilePixels device pixels), each tile's part of the
    // region, the nearest the focus first.
    [[nodiscard]] static std::vector<QRegion> tilesNearestFirst(const QRegion &region, double devicePixelRatio,
                                                                QPointF focus);

    // One turn's clock: a tile while the time left holds the longest tile seen of late, and
    // the first always when the turn must make progress.
    class Turn {
    public:
        enum class Kind { Paint, Progress, Unlimited };
        Turn(CanvasTileScheduler &scheduler, Kind kind);
        [[nodiscard]] bool mayStartTile() const;
        void tileStarted();
        void tileDone();

        // The same for a tile whose leaves are counted: the turn foresees its cost from them,
        // and what it took teaches the cost per leaf.
        [[nodiscard]] bool mayStartTile(std::size_t leaves) const;
        void tileDone(std::size_t leaves);

        // Whether a later turn whose budget is not 0 has time left to draw a tile over several
        // turns, a batch of its leaves in this one, and, drawing such a batch, whether the
        // budget is spent after its last leaf. A turn without limit never spends its budget.
        [[nodiscard]] bool mayDrawOverTurns() const;
        [[nodiscard]] bool budgetSpent() const;
        // What is left of the budget, in milliseconds: none spent below zero for a turn
        // without limit.
        [[nodiscard]] double millisecondsLeft() const;

        [[nodiscard]] Kind kind() const { return kind_; }
        [[nodiscard]] int tilesDone() const { return tiles_; }
        // Other work was done before the turn's tiles (the index built): the turn then starts
        // even its first tile only where the budget left holds it.
        void otherWorkDone() { otherWork_ = true; }

    private:
        [[nodiscard]] double elapsed() const;
        [[nodiscard]] bool mayStart(double foreseen) const;

        CanvasTileScheduler &scheduler_;
        Kind kind_;
        double start_ = 0;
        double lastMark_ = 0;
        int tiles_ = 0;
        bool otherWork_ = false;
    };

    // The tile (one of tilesNearestFirst()) as the pieces to draw, the nearest the focus first:
    // the tile itself, or where the leaves counted for a piece foresee more than the tile limit
    // and no quarter meets more than half of them, its quarters (a strip's halves), else where
    // neither half meets more than two thirds of them, its halves, each cut again so. A count
    // below zero means the leaves cannot be counted: the piece stays whole.
    using LeafCount = std::function<std::ptrdiff_t(const QRect &)>;
    [[nodiscard]] std::vector<QRegion> piecesOfTile(const QRegion &tile, double devicePixelRatio, QPointF focus,
                                                    const LeafCount &leavesMeeting) const;
    // What drawing that many leaves is foreseen to cost.
    [[nodiscard]] double foreseenMilliseconds(std::size_t leaves) const { return double(leaves) * millisecondsPerLeaf_; }
    void setTileLimit(double milliseconds) { tileLimitMilliseconds_ = milliseconds; }
    // How many tiles or pieces were cut, for the benchmark's counters and the tests.
    [[nodiscard]] std::uint64_t cuts() const { return cuts_; }
    // The clock turns read, in milliseconds from any start; tests set one of their own.
    void setClock(std::function<double()> clock)
    {
        clock_ = std::move(clock);
        lastTurnEnded_.reset();
    }

    // The drawing a turn may do; at 0 a paint draws no tile and every later turn one, whole
    // (tests take the redraw step by step so).
    void setTurnBudget(double milliseconds) { budgetMilliseconds_ = milliseconds; }

    // The frame changed (a zoom, a resize): what tiles cost before says nothing of what they
    // cost now, so a paint starts none until a later turn has measured one.
    void frameChanged()
    {
        longestTileMilliseconds_ = std::max(longestTileMilliseconds_, budgetMilliseconds_);
        paintWaitsForMeasure_ = true;
    }

    // What a later turn does; asked for by schedule(), once however often it is asked before.
    void setTurn(std::function<void()> turn) { turn_ = std::move(turn); }
    void schedule();
    void cancel() { timer_.stop(); }
    [[nodiscard]] bool scheduled() const { return timer_.isActive(); }
    // Whether the picture is still coming back: a turn is scheduled, or one ended less than
    // kTurnBudgetMilliseconds ago, most likely in the event loop's pass under way. Work that can
    // wait asks, so that it does not share a frame with a turn.
    [[nodiscard]] bool turnsUnderWay() const;

private:
    [[nodiscard]] double now() const;

    QTimer timer_;
    std::function<void()> turn_;
    // When the last turn ended, and the clock now() reads without a clock of the tests: the
    // milliseconds every turn and the scheduler count in.
    std::optional<double> lastTurnEnded_;
    QElapsedTimer sinceStart_;
    double budgetMilliseconds_ = kTurnBudgetMilliseconds;
    // What a turn expects the next tile to take: the longest of late, fading so that one
    // costly tile does not slow the rest of the redraw.
    double longestTileMilliseconds_ = 0;
    // What a leaf has cost of late, and whether a paint waits for a later turn to measure
    // tiles of the present frame.
    double millisecondsPerLeaf_ = kFirstMillisecondsPerLeaf;
    bool perLeafMeasured_ = false;
    bool paintWaitsForMeasure_ = false;
    double tileLimitMilliseconds_ = kTileMilliseconds;
    std::function<double()> clock_;
    mutable std::uint64_t cuts_ = 0;
};

} // namespace velloran
