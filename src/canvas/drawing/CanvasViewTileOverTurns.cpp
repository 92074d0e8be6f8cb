// A tile of the picture too dear for one turn, drawn a batch of its leaves at a time over several
// turns into a scratch image of its own, and copied into the picture once its last leaf is drawn.

#include "canvas/drawing/CanvasViewDrawing.h"

#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/graphic/DrawingGeneration.h"

#include <utility>

namespace velloran {

namespace {

// Drops in a row after which tiles are drawn at once again: one drop is a change that met the
// tile, a second says the drawing changes faster than a tile is drawn over turns.
constexpr int kDropsBeforeWholeTiles = 2;

} // namespace

bool CanvasViewDrawing::drawsOverTurns(const QRegion &piece, const CanvasTileScheduler::Turn &turn) const
{
    // The viewport drawn whole as one tile (a small window) goes straight into the picture.
    return !tileInProgress_ && tilesDroppedInARow_ < kDropsBeforeWholeTiles && turn.mayDrawOverTurns()
           && tilesAskIndex() && !coversViewport(piece);
}

bool CanvasViewDrawing::startTileOverTurns(const QRegion &piece, CanvasTileScheduler::Turn &turn)
{
    const PartAreas areas = areasOfPart(piece, true);
    tileInProgress_ = TileInProgress{piece, areas, scratchFor(drawingCache_.image(), areas.area)};
    drawingCache_.watch(areas.area);
    return continueTileOverTurns(turn);
}

bool CanvasViewDrawing::continueTileOverTurns(CanvasTileScheduler::Turn &turn)
{
    TileInProgress &tile = *tileInProgress_;
    LeafBatch batch{tile.nextLeaf, &turn};
    const std::uint64_t generation = drawingGeneration();
    turn.tileStarted();
    leafBatch_ = &batch;
    const bool wasTile = std::exchange(drawingTile_, true);
    // The first batch lays what lies under the graphics, as a tile drawn at once does.
    const bool first = tile.batches++ == 0;
    paintScratch(tile.scratch, tile.piece, tile.areas.dirty, tile.areas.area,
                 first ? ScratchStart::Under : ScratchStart::AsDrawn,
                 first ? &CanvasViewDrawing::drawDrawingPass : &CanvasViewDrawing::drawLeafBatchPass);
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
    if (!batch.reachedEnd)
        return false;
    copyScratchInto(drawingCache_.image(), tile.scratch, tile.piece, tile.areas.area);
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

void CanvasViewDrawing::dropTileInProgress()
{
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
