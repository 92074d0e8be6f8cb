// The drawing of one canvas: the repaint of a dirty area in its fixed order of passes, the
// picture of the drawing kept between repaints and the tiles that bring it back after a zoom, the
// graphics pass over the visible layers back to front, the handles pass over the selection, the
// page background and decorations, the marks of the moment that gestures leave in the overlays,
// and the inspector's highlight. The view's paintEvent hands its painter over; everything else of
// the canvas it reads through the context and the drawing host (CanvasDrawingHost.h).
#pragma once

#include "canvas/drawing/CanvasDrawingCache.h"
#include "canvas/drawing/CanvasFocusPictures.h"
#include "canvas/drawing/CanvasLeafIndex.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/drawing/CanvasTileScheduler.h"
#include "platform/Geometry.h"
#include "platform/PainterPathCache.h"
#include "platform/StrokeOutlineCache.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace velloran {

class CanvasContext;
class CanvasDrawingHost;
class CanvasGeometry;
class CanvasPaintContext;
class CanvasTabMarkers;
class CLVGraphic;
class CLVLayer;

class CanvasViewDrawing {
public:
    CanvasViewDrawing(CanvasContext &context, CanvasDrawingHost &host);
    CanvasViewDrawing(const CanvasViewDrawing &) = delete;
    CanvasViewDrawing &operator=(const CanvasViewDrawing &) = delete;

    // One paint of the viewport's region, onto a painter of the viewport clipped to it: through
    // the picture of the drawing, or drawn in full while the picture is off or the document
    // shows its grey.
    void paint(QPainter &painter, const QRegion &region);
    // One repaint of a dirty area, in its fixed order of passes: the drawing pass and then the
    // pass above the drawing.
    void drawRect(CanvasPaintContext &paint);
    // What the picture of the drawing holds: outside the canvas the window's background, the
    // page background, the canvas margin and the graphics of the visible layers (or the grey
    // of a document that loads or closes).
    void drawDrawingPass(CanvasPaintContext &paint);
    // What is drawn over that picture at every repaint: the handles, a grid above the graphics,
    // the edited text, the rubber bands and the shape being drawn, page breaks, the canvas
    // border, snapping marks, the tools' marks, a dragged picture, the inspector highlight and
    // the drawn cursors.
    void drawAbovePass(CanvasPaintContext &paint);
    // The graphics pass over the visible layers.
    void drawGraphicsWithRect(CanvasPaintContext &paint, const Rect &rect);

    // The picture of the drawing kept between repaints; tests turn it off to compare with a
    // paint drawn in full.
    [[nodiscard]] CanvasDrawingCache &drawingCache() { return drawingCache_; }
    // After a zoom, a resize or a scroll between pixels the picture comes back tile by tile over
    // a few turns of the event loop, a placeholder showing meanwhile. drawingComplete() tells
    // whether a repaint would show the finished picture; finishDrawing() draws what is left of
    // the viewport now, for a grab that needs the finished picture. The picture's margin beyond
    // the viewport (drawn ahead for a scroll) is only ever drawn in later turns.
    [[nodiscard]] bool drawingComplete();
    void finishDrawing();
    [[nodiscard]] CanvasTileScheduler &tileScheduler() { return tileScheduler_; }
    // The outlines of the graphics' strokes at the scales they were last drawn at, kept from
    // one paint to the next; tests turn them off to compare with strokes made anew.
    [[nodiscard]] StrokeOutlineCache &strokeOutlines() { return strokeOutlines_; }
    [[nodiscard]] PainterPathCache &keptPaths() { return keptPaths_; }
    void setKeepsStrokeOutlines(bool keeps);
    // The tiles of the picture draw only the leaves that meet them, found in an index of the
    // visible layers' leaves; tests and the benchmark turn it off to compare with the walk of
    // every group.
    [[nodiscard]] const CanvasLeafIndex &leafIndex() const { return leafIndex_; }
    void setTilesUseLeafIndex(bool uses) { tilesUseLeafIndex_ = uses; }
    // A later turn draws a tile until its budget is spent and the rest in the turns that
    // follow: the piece so drawn now (empty when none is), how many tiles took more than one
    // turn and how many were dropped before they were done, for the benchmark's counters and
    // the tests.
    [[nodiscard]] QRegion tileInProgress() const { return tileInProgress_ ? tileInProgress_->piece : QRegion(); }
    [[nodiscard]] std::uint64_t tilesDrawnOverTurns() const { return tilesOverTurns_; }
    [[nodiscard]] std::uint64_t tilesDroppedOverTurns() const { return tilesDropped_; }
    // How many parts of the picture were rasterised on band threads (the viewport drawn anew
    // in a paint, or over turns after a zoom), for the benchmark's counters and the tests.
    [[nodiscard]] std::uint64_t partsDrawnOnBands() const { return partsOnBands_; }

    // What the gestures leave to be drawn over the graphics; cleared when the view lets go of
    // its document.
    [[nodiscard]] CanvasOverlays &overlays() { return overlays_; }
    // Whether the handles pass treats the graphic as selected, with the rubber band's preview.
    [[nodiscard]] bool testSelectedForGraphic(const CLVGraphic &graphic) const;
    [[nodiscard]] double rubberBandRectStrokeWidth() const;
    // The drawer of the edited text's tab markers; not owned. Without one no markers show.
    void setTabMarkers(CanvasTabMarkers *markers) { tabMarkers_ = markers; }
    // The grid origin for a grid of the spacing over the active layer's scale origin; none for a
    // spacing that cannot make a grid.
    [[nodiscard]] std::optional<Point> originForGrid(Size spacing) const;

    // The inspector's highlight: scrolls the rectangle into view as needed and dims everything
    // else; the graphic is drawn again over the dimming while it exists.
    [[nodiscard]] double gInspectHighlightMargin() const;
    void doGInspectHighlightWithRect(const Rect &rect, const std::shared_ptr<CLVGraphic> &graphic);
    void clearGInspectHighlight();
    [[nodiscard]] bool inspectHighlightShown() const;

    // The document's visible layers back to front, loaded afresh; with askForUnloaded, those not
    // loaded yet are asked for once. The list is the drawing's own and stays until the next load.
    const std::vector<CLVLayer *> &loadVisibleLayers(bool askForUnloaded);
    // A lone graphic is about to be dragged live: the pictures under it, over it and of it alone
    // are made now, before its first step, which then shows them as any later step does.
    void prepareFocusDrag(const CLVGraphic &graphic);
    // The view lets go of its document: no overlay and no layer is kept.
    void forgetDocument();

private:
    using Pass = void (CanvasViewDrawing::*)(CanvasPaintContext &);
    void paintThroughDrawingCache(QPainter &painter, const QRegion &region);
    void paintInFull(QPainter &painter, const QRegion &region);
    // Draws the pass over the painter, set to document coordinates, for the region.
    void paintPasses(QPainter &painter, const QRegion &region, Pass pass);
    // What the picture of the drawing depends on besides the zoom, the scroll and the size.
    [[nodiscard]] CanvasDrawingCache::Inputs drawingCacheInputs();
    [[nodiscard]] CanvasDrawingCache::State drawingCacheState();
    // A document that loads or closes shows its grey, which no picture keeps.
    [[nodiscard]] bool showsDrawing() const;
    // Brings the picture to the present frame for the wanted region: draws what is stale, then
    // pending tiles while the turn allows. Returns what it drew.
    QRegion bringPictureUpToDate(const QRegion &wanted, CanvasTileScheduler::Turn &turn);
    // Draws the region of the picture afresh: a stale area as it stands, a tile of a redraw
    // under way for a margin beyond it, so that tiles meet without seams.
    void drawIntoPicture(const QRegion &region, bool tile);
    // The whole picture's backdrop for another drawing: the page and the canvas, no graphic.
    void drawBackdrop();
    // Draws the region of the target afresh through a scratch image covering the area, the
    // pass told to draw the dirty region (the region and perhaps a margin): first the viewport's
    // background, a clear image, or for the focus the picture under it; the focus slice then
    // gets the picture over it laid on top.
    void drawSliceThroughScratch(QImage &target, const QRegion &region, const QRegion &dirty, const QRect &area,
                                 bool clearFirst);
    // What a part of the picture is drawn on: the scratch image's area (a little beyond the
    // part, or the viewport drawn whole) and the region its pass is told to draw.
    struct PartAreas {
        QRect area;
        QRegion dirty;
        bool whole = false;
    };
    [[nodiscard]] PartAreas areasOfPart(const QRegion &part, bool tile) const;
    // Whether the part is the viewport drawn whole (a small window's only tile).
    [[nodiscard]] bool coversViewport(const QRegion &part) const;
    // What a scratch image starts with before its pass: a clear image, what lies under (the
    // viewport's background, or the picture under the focus, with the picture over the focus
    // laid on top after), or what the batches of a tile before drew.
    enum class ScratchStart : std::uint8_t { Clear, Under, AsDrawn };
    [[nodiscard]] static QImage scratchFor(const QImage &target, const QRect &area);
    // With `kept`, the pass paints with that painter of the scratch rather than one of its own,
    // set up (placed and clipped) only by its first pass, the one not starting `AsDrawn`.
    void paintScratch(QImage &scratch, const QRegion &region, const QRegion &dirty, const QRect &area,
                      ScratchStart start, Pass pass, QPainter *kept = nullptr);
    // A part of the picture at least this many device pixels large (the viewport drawn anew, a
    // strip of a long scroll, what waits of the viewport after a zoom) is rasterised on band
    // threads while the graphics record their drawing on this one (BandedImage): the pixels are
    // those of a plain image. Smaller parts (an edit's area, a tile) cost less than handing them
    // to the threads.
    static constexpr std::int64_t kBandedPixels = 512 * 512;
    void copyScratchInto(QImage &target, const QImage &scratch, const QRegion &region, const QRect &area) const;

    // --- one graphic changing alone (CanvasViewFocusDrawing.cpp) ---
    // Which graphics the graphics pass draws: all, or those under, at or over the focus.
    // None: the backdrop of another drawing, shown until its tiles come.
    enum class GraphicsSlice : std::uint8_t { All, Below, Focus, Above, None };
    // Draws the part of the picture that only the cache's focus made stale over the pictures
    // around it; false when it cannot (the part is then drawn as any other).
    bool drawFocusChange(const QRegion &region);
    // While the focus is dragged as a whole: its change drawn from its picture moved by whole
    // pixels, the picture made first where it is missing or stale; false when it cannot be (the
    // focus is then drawn).
    bool drawFocusMoved(const QRegion &region, const CLVGraphic &top);
    // The pictures under and over the focus around the changed area, grown by a margin and
    // held by the viewport; false when something over the focus keeps them from standing in.
    bool drawPicturesAroundFocus(const QRect &changed);
    // The focus alone drawn into its picture over the area, as the drag has moved it so far;
    // false when it draws with other blend modes.
    bool drawFocusPicture(const QRect &drawn);
    // Where the graphic lies in the viewport by the bounds the canvas invalidated; none while
    // they are stale.
    [[nodiscard]] std::optional<QRect> focusDeviceRect(const CLVGraphic &top) const;
    // What the viewport's picture holds, in the viewport's coordinates.
    [[nodiscard]] QRect pictureHeldRect();
    // The graphic of a visible layer that is or holds the cache's focus; none if none does.
    [[nodiscard]] const CLVGraphic *focusTopLevel(const void *focus);
    // Whether the slice being drawn takes the graphic of a layer, and marks passing the focus.
    [[nodiscard]] bool sliceDraws(const CLVGraphic &graphic, bool &beforeFocus) const;
    // Brings the picture up to date outside a paint, within the turn's kind of budget, and
    // repaints what it drew.
    void drawTurn(CanvasTileScheduler::Turn::Kind kind);
    // A later turn of a redraw under way: the next tiles, then a repaint of them.
    void drawPendingTiles();
    // Half a knob's width, the factory size without a window.
    [[nodiscard]] double halfHandleWidth() const;
    [[nodiscard]] const CanvasGeometry &geometry() const;
    [[nodiscard]] QWidget &viewport() const;
    // testSelectedForGraphic with the knobs showing and the edited graphic asked once per pass.
    [[nodiscard]] bool showsHandles(const CLVGraphic &graphic, const CLVGraphic *editing) const;

    void drawBackground(CanvasPaintContext &paint, const Rect &rect);
    void drawGridsAndGraphics(CanvasPaintContext &paint, const Rect &rect);
    void drawGridsAboveGraphics(const Rect &rect);
    // The origin of the grids while either shows; none while neither does.
    [[nodiscard]] std::optional<Point> shownGridOrigin() const;
    // Whether the graphics pass draws the graphic (a dragged selection's picture stands in).
    [[nodiscard]] bool drawnByGraphicsPass(const CLVGraphic &graphic) const;
    void drawOverlays(CanvasPaintContext &paint, const Rect &rect);
    void drawToolGraphics(const Rect &rect);
    void drawCanvasInRect(CanvasPaintContext &paint, const Rect &rect);
    void drawPageBreaks(CanvasPaintContext &paint, const Rect &rect);
    void drawCanvasBorderWithRect(CanvasPaintContext &paint, const Rect &rect);
    void drawGInspectHighlight(CanvasPaintContext &paint);
    void drawHandlesPass(CanvasPaintContext &paint);

    CanvasContext &context_;
    CanvasDrawingHost &host_;
    std::vector<CLVLayer *> visibleLayers_;
    CanvasDrawingCache drawingCache_;
    CanvasFocusPictures focusPictures_;
    GraphicsSlice slice_ = GraphicsSlice::All;
    const CLVGraphic *sliceFocus_ = nullptr;
    // Whether the last pass drew with a blend mode other than source over.
    bool lastPassBlended_ = false;
    // Whether a graphic over the focus draws according to what lies under it.
    bool aboveDependsOnFocus_ = false;
    CanvasTileScheduler tileScheduler_;
    // Half a second after the last paint or turn that left the cache wanting a spare (a
    // resize), with the picture whole and no turn under way, the spare is made: so the first
    // paint after the next zoom finds pages already touched, and a window dragged to a new size
    // does not pay for one at every step.
    static constexpr int kSpareDelayMilliseconds = 500;
    QTimer spareTimer_;
    void askForSpare();
    void makeSpareIfIdle();
    StrokeOutlineCache strokeOutlines_;
    bool keepsStrokeOutlines_ = true;
    PainterPathCache keptPaths_;
    // The cache's placeholders already told to the scheduler.
    std::uint64_t placeholdersSeen_ = 0;
    CanvasOverlays overlays_;
    CanvasTabMarkers *tabMarkers_ = nullptr;
    std::weak_ptr<CLVGraphic> gInspectHighlightGraphic_;
    Rect gInspectHighlightRect_;

    // --- tiles drawn through the index of the leaves ---
    // The graphics pass of a tile: the leaves of each layer that meet it, from the index.
    void drawLeavesWithRect(CanvasPaintContext &paint, const Rect &rect);
    // Whether a tile asks the index: it is built already, or enough tiles wait to pay its build.
    [[nodiscard]] bool indexWorthAsking() const;
    CanvasLeafIndex leafIndex_;
    std::vector<std::uint32_t> leavesFound_;
    // The leaves of each layer that meet a tile drawn over turns, found by its first batch and
    // asked again only where the drawing moved since (a new drawing generation) or the area
    // differs: asking the index for a large piece cost a batch more than most of its leaves.
    struct KeptLeaves {
        std::uint64_t generation = 0;
        Rect rect;
        std::vector<std::pair<const CLVLayer *, std::vector<std::uint32_t>>> layers;
    };
    // The leaves of the layer that meet the rect, for the batch drawn now from what it keeps.
    [[nodiscard]] const std::vector<std::uint32_t> &leavesMeeting(CLVLayer &layer, const Rect &rect);
    // Whether the pass now drawn is a tile's, which asks the index for its leaves.
    bool drawingTile_ = false;
    bool tilesUseLeafIndex_ = true;

    // --- tiles foreseen by their leaves ---
    // Whether the tiles now drawn may be foreseen by the leaves they meet.
    [[nodiscard]] bool tilesCountLeaves() const;
    // How many leaves of the visible layers (loaded already) a tile of the viewport's area
    // meets, by the index as last built; below zero where a layer has none.
    [[nodiscard]] std::ptrdiff_t leavesMeetingTile(const QRect &device) const;

    // --- the index built ahead of a turn's tiles ---
    // Builds the stale index of each visible layer at the start of a turn whose tiles will ask
    // it, rather than inside the first of them, where its cost came on top of the tile's; the
    // tiles then follow in the budget left. Whether it built any.
    bool prepareLeafIndex(CanvasTileScheduler::Turn &turn);
    // Whether the last turn built the index and drew no tile.
    bool lastTurnOnlyPrepared_ = false;
    // Whether a tile's graphics pass asks the index for its leaves; else it walks the groups.
    [[nodiscard]] bool tilesAskIndex() const;

    // --- a tile drawn over several turns (CanvasViewTileOverTurns.cpp) ---
    // A later turn draws a tile that asks the index a batch of its leaves at a time, until its
    // budget is spent, into a scratch image kept between turns; the tile goes into the picture
    // once its last leaf is drawn: its pixels are those of the tile drawn at once, the same
    // leaves in the same order on the same image. Whatever makes any of its area stale, moves
    // the picture or changes its frame or drawing drops it (the picture's cache watches its
    // area), as does a batch that moved the model; after two drops in a row the next tile is
    // drawn at once, so that a drawing that changes at every turn cannot keep the redraw from
    // going on.
    struct TileInProgress {
        QRegion piece;
        PartAreas areas;
        // A plain image, or for a large piece a BandedImage: each batch's painter records on this
        // thread and the band threads rasterise before it ends.
        std::unique_ptr<QImage> scratch;
        // On a BandedImage, the painter its batches share, open until the tile is done, so that
        // the band threads rasterise one turn's leaves while the next turns come; made after
        // the scratch and ended before it.
        std::unique_ptr<QPainter> painter;
        // The first leaf of the next batch, counted over the visible layers back to front.
        std::size_t nextLeaf = 0;
        int batches = 0;
        // On a BandedImage: every leaf is recorded, and the tile waits for the band threads.
        bool leavesRecorded = false;
        KeptLeaves leaves;
    };
    // What a batch of a tile's graphics pass draws, and where it stopped: from its first leaf
    // until the leaves end or, after one leaf at least, the turn's budget is spent.
    struct LeafBatch {
        std::size_t from = 0;
        const CanvasTileScheduler::Turn *turn = nullptr;
        KeptLeaves *kept = nullptr;
        std::size_t drawn = 0;
        std::size_t next = 0;
        bool reachedEnd = true;
    };
    // Whether a piece whose leaves are counted starts as a tile drawn over turns.
    [[nodiscard]] bool drawsOverTurns(const QRegion &piece, const CanvasTileScheduler::Turn &turn) const;
    // Whether what waits of the viewport is drawn over turns as one piece on band threads
    // rather than tile by tile: a later turn, the index standing for the drawing, and enough
    // waiting to keep the threads busy.
    [[nodiscard]] bool drawsPendingOnBands(const QRegion &pending, const CanvasTileScheduler::Turn &turn) const;
    // Starts the piece as the tile in progress; whether its first batch finished it.
    bool startTileOverTurns(const QRegion &piece, CanvasTileScheduler::Turn &turn);
    // The next batch of the tile in progress, until the turn's budget is spent; whether it
    // finished the tile, which is then in the picture.
    bool continueTileOverTurns(CanvasTileScheduler::Turn &turn);
    // Puts the tile in progress, its every leaf drawn, into the picture.
    bool finishTileInProgress();
    // Drops the tile in progress where what it drew so far no longer stands for its area.
    void dropTileInProgressIfStale();
    void dropTileInProgress();
    // The pass of a batch after the first: the leaves alone, over what the batches before drew
    // (the window beyond the canvas, the page, a grid under the graphics, the leaves before).
    void drawLeafBatchPass(CanvasPaintContext &paint);
    std::optional<TileInProgress> tileInProgress_;
    // Tiles on band threads dropped while the threads still drew: kept until they are done,
    // so that a drop never waits for them.
    std::vector<TileInProgress> retiringTiles_;
    void retireDoneTiles();
    // The batch the graphics pass of a tile now draws; none draws every leaf.
    LeafBatch *leafBatch_ = nullptr;
    int tilesDroppedInARow_ = 0;
    std::uint64_t tilesOverTurns_ = 0;
    std::uint64_t tilesDropped_ = 0;
    std::uint64_t partsOnBands_ = 0;
    // How many times a part of the viewport's picture was drawn anew, told with its completion.
    std::uint64_t viewportPartsDrawn_ = 0;
};

} // namespace velloran
