// A tile of the picture too dear for one turn, drawn a batch of its leaves at a time over several
// turns into a scratch image of its own, and copied into the picture once its last leaf is drawn.

#include "canvas/drawing/CanvasViewDrawing.h"

#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/graphic/DrawingGeneration.h"
#include "platform/BandedImage.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// Drops in a row after which tiles are drawn at once again: one drop is a change that met the
// tile, a second says the drawing changes faster than a tile is drawn over turns.
constexpr int kDropsBeforeWholeTiles = 2;

// What a piece drawn on the band threads takes to finish once they are done (the painter's end,
// the copy into the picture) and to show: a turn with less of its budget left finishes the
// piece at the start of the next, so that finishing it does not take the turn past a frame.
constexpr double kFinishPieceMilliseconds = 3;

bool timeToFinishPiece(const CanvasTileScheduler::Turn &turn)
{
    const double left = turn.millisecondsLeft();
    return left < 0 || left >= kFinishPieceMilliseconds;
}

// What a turn waits for the band threads at most: its budget left, less what waking up can take
// while the band threads fill every processor (a wait to the end of the budget came back as much
// as a millisecond and a half late).
constexpr double kWakeUpMilliseconds = 1;

double bandWaitMilliseconds(const CanvasTileScheduler::Turn &turn)
{
    const double left = turn.millisecondsLeft();
    return left < 0 ? left : std::max(0.0, left - kWakeUpMilliseconds);
}

} // namespace

bool CanvasViewDrawing::drawsOverTurns(const QRegion &piece, const CanvasTileScheduler::Turn &turn) const
{
    // The viewport drawn whole as one tile (a small window) goes straight into the picture,
    // unless it is large enough for the band threads.
    return !tileInProgress_ && tilesDroppedInARow_ < kDropsBeforeWholeTiles && turn.mayDrawOverTurns()
           && tilesAskIndex() && (!coversViewport(piece) || drawsPendingOnBands(piece, turn));
}

bool CanvasViewDrawing::drawsPendingOnBands(const QRegion &pending, const CanvasTileScheduler::Turn &turn) const
{
    if (pending.isEmpty() || tileInProgress_ || tilesDroppedInARow_ >= kDropsBeforeWholeTiles
        || !turn.mayDrawOverTurns() || !tilesAskIndex() || !tilesCountLeaves())
        return false;
    const double ratio = viewport().devicePixelRatioF();
    const QRect bounds = pending.boundingRect();
    return double(bounds.width()) * bounds.height() * ratio * ratio >= double(kBandedPixels);
}

bool CanvasViewDrawing::startTileOverTurns(const QRegion &piece, CanvasTileScheduler::Turn &turn)
{
    const PartAreas areas = areasOfPart(piece, true);
    QImage scratch = scratchFor(drawingCache_.image(), areas.area);
    // What waits is drawn as one piece on band threads when it is large enough: the graphics
    // record a turn's budget of their drawing on this thread and the threads rasterise it at the
    // turn's end, where tiles of 128 pixels would each rasterise their leaves whole on this thread.
    const bool onBands = std::int64_t(scratch.width()) * scratch.height() >= kBandedPixels;
    std::unique_ptr<QImage> kept = onBands ? std::make_unique<BandedImage>(std::move(scratch))
                                           : std::make_unique<QImage>(std::move(scratch));
    if (onBands)
        ++partsOnBands_;
    tileInProgress_ = TileInProgress{piece, areas, std::move(kept)};
    drawingCache_.watch(areas.area);
    return continueTileOverTurns(turn);
}

bool CanvasViewDrawing::continueTileOverTurns(CanvasTileScheduler::Turn &turn)
{
    TileInProgress &tile = *tileInProgress_;
    auto *banded = dynamic_cast<BandedImage *>(tile.scratch.get());
    // Nothing more is recorded while the band threads are behind, and the tile goes into the
    // picture once they are done: a turn waits for them at most what is left of its budget.
    if (banded && tile.painter) {
        if (!banded->waitForBandThreads(bandWaitMilliseconds(turn)))
            return false;
        if (tile.leavesRecorded) {
            // The last leaves go to the threads too: drawn at the painter's end, on this
            // thread alone, they made the turn that finishes the piece run past its budget.
            if (banded->handOnIfIdle(true) || !timeToFinishPiece(turn))
                return false;
            return finishTileInProgress();
        }
        // The wait took what was left of the budget: the next batch has the next turn's whole,
        // where one leaf recorded now would take this turn past its frame.
        if (turn.budgetSpent())
            return false;
    }
    LeafBatch batch{tile.nextLeaf, &turn, &tile.leaves};
    const std::uint64_t generation = drawingGeneration();
    turn.tileStarted();
    leafBatch_ = &batch;
    const bool wasTile = std::exchange(drawingTile_, true);
    // The first batch lays what lies under the graphics, as a tile drawn at once does.
    const bool first = tile.batches++ == 0;
    if (banded && !tile.painter)
        tile.painter = std::make_unique<QPainter>(banded);
    paintScratch(*tile.scratch, tile.piece, tile.areas.dirty, tile.areas.area,
                 first ? ScratchStart::Under : ScratchStart::AsDrawn,
                 first ? &CanvasViewDrawing::drawDrawingPass : &CanvasViewDrawing::drawLeafBatchPass, tile.painter.get());
    drawingTile_ = wasTile;
    leafBatch_ = nullptr;
    turn.tileDone(batch.drawn);
    tile.nextLeaf = batch.next;
    // A graphic that made its bounds anew as it drew moved the model: the index built again may
    // not list the leaves as the batches so far took them.
    if (drawingGeneration() != generation && !batch.reachedEnd) {
        dropTileInProgress();
        return false;
    }
    if (banded) {
        // The band threads rasterise this turn's leaves while the next turns come; once the
        // last is recorded, the tile is done when they are, in this turn's budget or a later's.
        (void)banded->handOnIfIdle(batch.reachedEnd);
        tile.leavesRecorded = batch.reachedEnd;
        if (!batch.reachedEnd || !banded->waitForBandThreads(bandWaitMilliseconds(turn)) || banded->handOnIfIdle(true)
            || !timeToFinishPiece(turn))
            return false;
        return finishTileInProgress();
    }
    if (!batch.reachedEnd)
        return false;
    return finishTileInProgress();
}

bool CanvasViewDrawing::finishTileInProgress()
{
    TileInProgress &tile = *tileInProgress_;
    // The painter's end rasterises what little is left recorded.
    if (tile.painter)
        tile.painter->end();
    copyScratchInto(drawingCache_.image(), *tile.scratch, tile.piece, tile.areas.area);
    drawingCache_.rendered(tile.piece);
    drawingCache_.stopWatching();
    if (tile.batches > 1)
        ++tilesOverTurns_;
    tileInProgress_.reset();
    tilesDroppedInARow_ = 0;
    return true;
}

void CanvasViewDrawing::dropTileInProgressIfStale()
{
    if (!tileInProgress_)
        return;
    // What the batches drew stands while nothing touched the tile's area and the tile still waits
    // whole, drawn as it was begun.
    if (!drawingCache_.watchedAreaTouched() && (tileInProgress_->piece - drawingCache_.outstandingRegion()).isEmpty()
        && tilesAskIndex())
        return;
    dropTileInProgress();
}

void CanvasViewDrawing::retireDoneTiles()
{
    std::erase_if(retiringTiles_, [](TileInProgress &tile) {
        return static_cast<BandedImage &>(*tile.scratch).waitForBandThreads(0);
    });
}

void CanvasViewDrawing::dropTileInProgress()
{
    if (auto *banded = dynamic_cast<BandedImage *>(tileInProgress_->scratch.get()); banded && tileInProgress_->painter) {
        banded->dropRecorded();
        if (!banded->waitForBandThreads(0))
            retiringTiles_.push_back(std::move(*tileInProgress_));
    }
    tileInProgress_.reset();
    drawingCache_.stopWatching();
    ++tilesDroppedInARow_;
    ++tilesDropped_;
}

void CanvasViewDrawing::drawLeafBatchPass(CanvasPaintContext &paint)
{
    const Rect rect = rectIntersection(paint.dirtyBounds(), geometry().canvasRect());
    if (rect.isEmpty())
        return;
    host_.holdOffSyncWhileDrawing(true);
    drawGraphicsWithRect(paint, rect);
    host_.holdOffSyncWhileDrawing(false);
}

} // namespace velloran
