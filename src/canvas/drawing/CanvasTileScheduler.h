// How the canvas draws a picture it only has a placeholder for (after a zoom, a resize or a
// scroll the kept picture cannot follow pixel for pixel): tile by tile, the tiles nearest the
// pointer (or the viewport's centre) first, a few milliseconds of drawing at a time, the rest in
// later turns of the event loop. Between turns the window handles its input, so scrolling,
// zooming again and the menus stay immediate while a large drawing comes back.
//
// A later turn may always draw one tile, so that the redraw goes on however slow its tiles; a
// paint draws only what its budget is likely to hold (the placeholder shows at once, whatever
// the tiles cost). Another tile starts only while the budget is likely to hold it; a tile once
// started is finished.
#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace velloran {

class CanvasTileScheduler {
public:
    // A tile's side in device pixels, near enough: a side in points that the pixel ratio makes
    // a whole number of pixels.
    static constexpr int kTilePixels = 128;
    // The drawing one turn may do, in milliseconds: half a frame, leaving the rest of the
    // frame to the copy to the screen and to the input that comes meanwhile.
    static constexpr double kTurnBudgetMilliseconds = 8;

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

    private:
        CanvasTileScheduler &scheduler_;
        QElapsedTimer clock_;
        Kind kind_;
        double lastMark_ = 0;
        int tiles_ = 0;
    };

    // The drawing a turn may do; at 0 a paint draws no tile and every later turn one (tests
    // take the redraw step by step so).
    void setTurnBudget(double milliseconds) { budgetMilliseconds_ = milliseconds; }

    // The frame changed (a zoom, a resize): what tiles cost before says nothing of what they
    // cost now, so a paint starts none until a later turn has measured one.
    void frameChanged() { longestTileMilliseconds_ = std::max(longestTileMilliseconds_, budgetMilliseconds_); }

    // What a later turn does; asked for by schedule(), once however often it is asked before.
    void setTurn(std::function<void()> turn) { turn_ = std::move(turn); }
    void schedule();
    void cancel() { timer_.stop(); }
    [[nodiscard]] bool scheduled() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> turn_;
    double budgetMilliseconds_ = kTurnBudgetMilliseconds;
    // What a turn expects the next tile to take: the longest of late, fading so that one
    // costly tile does not slow the rest of the redraw.
    double longestTileMilliseconds_ = 0;
};

} // namespace velloran
