// The canvas's repaint: the fixed order of passes of one dirty area, the picture of the drawing
// and its tiles, the graphics pass over the visible layers back to front and the handles pass
// over the selection. The page background and decorations are in CanvasViewDecorations.cpp.

#include "canvas/drawing/CanvasViewDrawing.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/drawing/CanvasSessionOverlay.h"
#include "canvas/drawing/CanvasTabMarkers.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVNode.h"
#include "model/graphic/DrawingGeneration.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "model/hosts/GridDisplayRole.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/BandedImage.h"
#include "platform/GraphicsContext.h"
#include "model/roles/KnobEditingRole.h"

#include <QCursor>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace velloran {

namespace {

// Off by default; "velloran.canvas.debug=true" in QT_LOGGING_RULES has every paint that shows the
// viewport's picture whole, nothing of it waiting for a later turn, say so, with the view it
// shows: scripts that drive the window wait for that rather than for a still screen, which a
// redraw on band threads can show for a while before it is done.
Q_LOGGING_CATEGORY(lcCanvas, "velloran.canvas", QtWarningMsg)

// How far beyond the viewport the picture of the drawing reaches on each side, in the viewport's
// units: ten steps of the scroll bar's arrows, drawn in turns of the event loop after the
// viewport's own part, so that a scroll shows at once what it brings in.
constexpr int kDrawAheadMargin = 160;

// While a document loads or closes, its canvas shows this grey and nothing else.
constexpr GraphicsColor kCanvasLoadingGray{0.93, 0.93, 0.93, 1};

constexpr char kRubberBandColorName[] = "CLV_DocViewMove_RubberBand";
constexpr char kRubberBandBorderColorName[] = "CLV_DocViewMove_RubberBand_Border";
constexpr char kZoomColorName[] = "CLV_DocViewMove_Zoom";
constexpr char kZoomBorderColorName[] = "CLV_DocViewMove_Zoom_Border";
constexpr char kInstantAlphaColorName[] = "CLV_DocViewMove_InstantAlpha";
constexpr char kInstantAlphaBorderColorName[] = "CLV_DocViewMove_InstantAlpha_Border";

GraphicsColor canvasNamedColor(const UserInterfaceTheme &theme, const char *name, const GraphicsColor &fallback)
{
    return theme.namedColor(QString::fromLatin1(name)).value_or(fallback);
}

void fillAndStrokeOverlay(GraphicsContext &context, const UserInterfaceTheme &theme, BezierPath path, const char *fillName,
                          const char *borderName, double width)
{
    context.setFillColor(canvasNamedColor(theme, fillName, {0.5, 0.5, 0.5, 0.2}));
    context.fillPath(path);
    path.setLineWidth(width);
    context.setStrokeColor(canvasNamedColor(theme, borderName, {0.3, 0.3, 0.3, 0.8}));
    context.strokePath(path);
}

// Text inside a selected shape counts as selected with it.
bool countsAsSelectedForDrawing(const CLVGraphic &graphic)
{
    if (graphic.selected())
        return true;
    const auto *containment = graphic.role<TextContainmentRole>();
    if (!containment)
        return false;
    const std::shared_ptr<CLVGraphic> container = containment->containingGraphic();
    return container && container->selected();
}

// The centre marks of a graphic, and of those members of a group that meet the area: a mark
// lies inside the bounds of the graphic that shows it. A plain group asks each member whether it
// takes a mark at all, so asking the member itself first, as a whole walk of its members, is
// left out; a kind of group that refuses marks is asked.
void drawCentreMarksInArea(CLVGraphic &graphic, const Rect &area);

// The marks of a member of a plain group, as its group asks for them.
void drawMemberCentreMarksInArea(CLVGraphic &member, const Rect &area)
{
    if (!rectsIntersect(area, member.visibleBounds()))
        return;
    if (typeid(member) != typeid(CLVGroup) && !member.acceptsMarkCenter())
        return;
    drawCentreMarksInArea(member, area);
}

void drawCentreMarksInArea(CLVGraphic &graphic, const Rect &area)
{
    CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (!group) {
        if (graphic.markCenter())
            graphic.drawMarkCenter();
        return;
    }
    for (std::size_t i = 0; i < group->groupArray().size(); ++i)
        drawMemberCentreMarksInArea(*group->groupArray()[i], area);
}

// The visible layers that are loaded, back to front, each with the colour change it draws its
// graphics with and whether it hides dimensions.
template <class Visit>
void eachLoadedLayerBackToFront(const std::vector<CLVLayer *> &layers, Visit &&visit)
{
    for (auto layerIt = layers.rbegin(); layerIt != layers.rend(); ++layerIt) {
        CLVLayer &layer = **layerIt;
        if (layer.layerLoaded())
            visit(layer, layer.layerColorModForDrawing(), layer.hideDimensions());
    }
}

Rect documentRectOfDeviceRect(const CanvasGeometry &geometry, const QRect &device)
{
    const Point topLeft = geometry.deviceToDocument({double(device.left()), double(device.top())});
    const double zoom = geometry.zoomFactor();
    return {topLeft, {device.width() / zoom, device.height() / zoom}};
}

} // namespace

CanvasViewDrawing::CanvasViewDrawing(CanvasContext &context, CanvasDrawingHost &host) : context_(context), host_(host)
{
    tileScheduler_.setTurn([this] { drawPendingTiles(); });
    drawingCache_.setMargin(kDrawAheadMargin);
    spareTimer_.setSingleShot(true);
    spareTimer_.setInterval(kSpareDelayMilliseconds);
    QObject::connect(&spareTimer_, &QTimer::timeout, &spareTimer_, [this] { makeSpareIfIdle(); });
}

void CanvasViewDrawing::askForSpare()
{
    if (drawingCache_.spareWanted())
        spareTimer_.start();
}

void CanvasViewDrawing::makeSpareIfIdle()
{
    // Turns still under way ask again as they end.
    if (!tileScheduler_.turnsUnderWay() && showsDrawing() && drawingComplete())
        drawingCache_.makeSpare();
}

const CanvasGeometry &CanvasViewDrawing::geometry() const
{
    return host_.canvasGeometry();
}

QWidget &CanvasViewDrawing::viewport() const
{
    return *context_.eventWidget();
}

double CanvasViewDrawing::halfHandleWidth() const
{
    return context_.controller() ? context_.halfKnobWidth() : 4;
}

void CanvasViewDrawing::paint(QPainter &painter, const QRegion &region)
{
    // Graphics stroke at least the window's thinnest visible line only while they draw here;
    // printing and export draw the widths as they are.
    host_.setDrawingOnScreen(true);
    if (showsDrawing() && drawingCache_.enabled()) {
        paintThroughDrawingCache(painter, region);
    } else {
        tileScheduler_.cancel();
        drawingCache_.invalidateAll();
        paintInFull(painter, region);
    }
    host_.setDrawingOnScreen(false);
}

bool CanvasViewDrawing::showsDrawing() const
{
    const CLVDocument *document = context_.document();
    return document && document->docLoadPhase() >= kDocLoadPhaseWaitingForVisible && !document->shuttingDown();
}

void CanvasViewDrawing::paintPasses(QPainter &painter, const QRegion &region, Pass pass)
{
    const double zoom = geometry().zoomFactor();
    const Point origin = geometry().scrollOrigin();
    painter.save();
    painter.scale(zoom, zoom);
    painter.translate(-origin.x, -origin.y);
    {
        GraphicsContext context(painter);
        if (keepsStrokeOutlines_)
            context.useStrokeOutlineCache(&strokeOutlines_);
        context.useKeptPainterPaths(&keptPaths_);
        const GraphicsContextScope scope(context);
        std::vector<Rect> rects;
        for (const QRect &device : region)
            rects.push_back(documentRectOfDeviceRect(geometry(), device));
        CanvasPaintContext paint(context, std::move(rects), zoom, viewport().devicePixelRatioF(), true);
        (this->*pass)(paint);
        lastPassBlended_ = context.usedBlendModes();
        context.finish();
    }
    painter.restore();
}

void CanvasViewDrawing::paintInFull(QPainter &painter, const QRegion &region)
{
    paintPasses(painter, region, &CanvasViewDrawing::drawRect);
}

void CanvasViewDrawing::paintThroughDrawingCache(QPainter &painter, const QRegion &region)
{
    CanvasTileScheduler::Turn turn(tileScheduler_, CanvasTileScheduler::Turn::Kind::Paint);
    (void)bringPictureUpToDate(region, turn);
    drawingCache_.show(painter, region);
    paintPasses(painter, region, &CanvasViewDrawing::drawAbovePass);
    if (!drawingCache_.outstandingRegion().isEmpty())
        tileScheduler_.schedule();
    askForSpare();
    if (lcCanvas().isDebugEnabled() && drawingCache_.staleRegion().isEmpty() && drawingCache_.pendingRegion().isEmpty()) {
        // Told once the event that paints is done, the window's pixels then sent to the screen.
        const Point origin = geometry().scrollOrigin();
        const QString told = QString::asprintf("canvas complete: zoom %g, origin %g,%g, size %dx%d, parts drawn %llu, selected %zu",
                                               geometry().zoomFactor(), origin.x, origin.y, viewport().width(),
                                               viewport().height(), static_cast<unsigned long long>(viewportPartsDrawn_),
                                               context_.selectedGraphics().size());
        QMetaObject::invokeMethod(
            &viewport(), [told] { qCDebug(lcCanvas).noquote() << told; }, Qt::QueuedConnection);
    }
}

CanvasDrawingCache::State CanvasViewDrawing::drawingCacheState()
{
    CanvasDrawingCache::State state;
    state.size = viewport().size();
    state.devicePixelRatio = viewport().devicePixelRatioF();
    state.logicalDpiX = viewport().logicalDpiX();
    state.logicalDpiY = viewport().logicalDpiY();
    state.zoomFactor = geometry().zoomFactor();
    state.scrollOrigin = geometry().scrollOrigin();
    state.inputs = drawingCacheInputs();
    return state;
}

QRegion CanvasViewDrawing::bringPictureUpToDate(const QRegion &wanted, CanvasTileScheduler::Turn &turn)
{
    // What is stale in the viewport is drawn at once; what is stale in the margin only in the
    // tiles of later turns, as what shows a placeholder is.
    const QRect inside = viewport().rect();
    const QRegion stale = drawingCache_.begin(drawingCacheState(), wanted & inside);
    if (drawingCache_.placeholderCount() != placeholdersSeen_) {
        placeholdersSeen_ = drawingCache_.placeholderCount();
        tileScheduler_.frameChanged();
    }
    if (drawingCache_.takeBackdropWanted())
        drawBackdrop();
    retireDoneTiles();
    dropTileInProgressIfStale();
    QRegion drawn;
    if (!stale.isEmpty()) {
        drawIntoPicture(stale, false);
        drawn += stale;
        ++viewportPartsDrawn_;
    }
    // The tile in progress goes on before any other starts.
    const QRegion inProgress = tileInProgress_ ? tileInProgress_->piece : QRegion();
    const QRegion pending = (drawingCache_.pendingRegion() & wanted) - inProgress;
    // The margin's tiles are cut only in a turn that finds the viewport whole.
    const QRegion ahead = pending.isEmpty() ? ((drawingCache_.outstandingRegion() & wanted) - inside) - inProgress
                                            : QRegion();
    if (pending.isEmpty() && ahead.isEmpty() && !tileInProgress_)
        return drawn;
    // The tiles nearest the pointer first, where the user looks; else from the centre out.
    const QPoint pointer = viewport().mapFromGlobal(QCursor::pos());
    const QPointF focus = inside.contains(pointer) ? QPointF(pointer) : QRectF(inside).center();
    const double ratio = viewport().devicePixelRatioF();
    // Tiles whose leaves can be counted are foreseen by them, and the dear ones cut.
    loadVisibleLayers(true);
    const bool prepared = prepareLeafIndex(turn);
    const int tilesBefore = turn.tilesDone();
    if (tileInProgress_ && turn.kind() != CanvasTileScheduler::Turn::Kind::Paint && continueTileOverTurns(turn))
        drawn += inProgress;
    // Much of the viewport waiting is drawn as one piece on band threads, not tile by tile.
    const bool onBands = drawsPendingOnBands(pending & inside, turn);
    std::vector<QRegion> tiles = onBands ? std::vector<QRegion>{pending & inside}
                                         : CanvasTileScheduler::tilesNearestFirst(pending, ratio, focus);
    if (onBands && !(pending - inside).isEmpty()) {
        std::vector<QRegion> rest = CanvasTileScheduler::tilesNearestFirst(pending - inside, ratio, focus);
        tiles.insert(tiles.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    }
    if (!ahead.isEmpty()) {
        std::vector<QRegion> margin = CanvasTileScheduler::tilesNearestFirst(ahead, ratio, focus);
        tiles.insert(tiles.end(), std::make_move_iterator(margin.begin()), std::make_move_iterator(margin.end()));
    }
    // While a tile is in progress, only a paint draws others, those its budget holds.
    if (tileInProgress_ && turn.kind() != CanvasTileScheduler::Turn::Kind::Paint)
        tiles.clear();
    const CanvasTileScheduler::LeafCount count = [this](const QRect &rect) { return leavesMeetingTile(rect); };
    for (const QRegion &tile : tiles) {
        bool stopped = false;
        const std::vector<QRegion> pieces = onBands && &tile == &tiles.front()
                                                ? std::vector<QRegion>{tile}
                                                : tileScheduler_.piecesOfTile(tile, ratio, focus, count);
        for (const QRegion &piece : pieces) {
            const std::ptrdiff_t leaves = count(piece.boundingRect());
            if (leaves >= 0 && drawsOverTurns(piece, turn)) {
                if (startTileOverTurns(piece, turn)) {
                    drawn += piece;
                    continue;
                }
                stopped = true;
                break;
            }
            if (leaves >= 0 ? !turn.mayStartTile(std::size_t(leaves)) : !turn.mayStartTile()) {
                stopped = true;
                break;
            }
            turn.tileStarted();
            drawIntoPicture(piece, true);
            if (leaves >= 0)
                turn.tileDone(std::size_t(leaves));
            else
                turn.tileDone();
            drawn += piece;
        }
        if (stopped)
            break;
    }
    lastTurnOnlyPrepared_ = prepared && turn.tilesDone() == tilesBefore;
    if (!((drawn - stale) & inside).isEmpty())
        ++viewportPartsDrawn_;
    return drawn;
}

void CanvasViewDrawing::drawIntoPicture(const QRegion &stale, bool tile)
{
    QRegion rest = stale;
    if (!tile) {
        const QRegion focus = drawingCache_.focusOnly(stale);
        if (!focus.isEmpty() && drawFocusChange(focus)) {
            drawingCache_.rendered(focus);
            rest -= focus;
            if (rest.isEmpty())
                return;
        }
    }
    const PartAreas areas = areasOfPart(rest, tile);
    // The viewport drawn whole goes straight into a picture of its own size; a picture that
    // reaches beyond it takes it through a scratch image of the viewport's size all the same, so
    // that shadows and layers are cut at the viewport's edges as in a paint drawn in full.
    const bool wasTile = std::exchange(drawingTile_, tile);
    if (areas.whole && drawingCache_.margin() == 0) {
        QPainter picture(&drawingCache_.image());
        picture.translate(drawingCache_.imageOffset());
        picture.setClipRegion(rest);
        if (viewport().autoFillBackground()) {
            picture.setCompositionMode(QPainter::CompositionMode_Source);
            picture.fillRect(rest.boundingRect(), viewport().palette().brush(viewport().backgroundRole()));
            picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        paintPasses(picture, areas.dirty, &CanvasViewDrawing::drawDrawingPass);
    } else {
        drawSliceThroughScratch(drawingCache_.image(), rest, areas.dirty, areas.area, false);
    }
    drawingTile_ = wasTile;
    drawingCache_.rendered(rest);
}

CanvasViewDrawing::PartAreas CanvasViewDrawing::areasOfPart(const QRegion &part, bool tile) const
{
    // A part is drawn on an image of its own size, then copied in: the drawing's transparency
    // layers and shadows take the size of what they draw on. The image reaches a little beyond
    // the part, so that an edge across the part's border is drawn as across the viewport: the
    // rasteriser cuts shapes at an image's edge more coarsely than it clips them.
    PartAreas areas;
    areas.whole = coversViewport(part);
    areas.area = areas.whole ? viewport().rect() : part.boundingRect().adjusted(-8, -8, 8, 8);
    // A tile is drawn for a little more than itself too: what ends at the dirty area's edge
    // (the grid's lines) then ends outside the tile, as in a whole picture, and a picture made
    // of tiles shows no seams. An edit's area is drawn as it stands: the graphics that meet a
    // wider area would all be drawn again, which a small change cannot afford.
    areas.dirty = part;
    if (tile && !areas.whole) {
        const QRect whole = drawingCache_.pictureRect();
        for (const QRect &rect : part)
            areas.dirty += rect.adjusted(-6, -6, 6, 6) & whole;
    }
    return areas;
}

bool CanvasViewDrawing::coversViewport(const QRegion &part) const
{
    return part.boundingRect() == viewport().rect();
}

void CanvasViewDrawing::drawBackdrop()
{
    QPainter picture(&drawingCache_.image());
    picture.translate(drawingCache_.imageOffset());
    const QRect whole = drawingCache_.pictureRect();
    if (viewport().autoFillBackground()) {
        picture.setCompositionMode(QPainter::CompositionMode_Source);
        picture.fillRect(whole, viewport().palette().brush(viewport().backgroundRole()));
        picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const GraphicsSlice slice = std::exchange(slice_, GraphicsSlice::None);
    paintPasses(picture, QRegion(whole), &CanvasViewDrawing::drawDrawingPass);
    slice_ = slice;
}

void CanvasViewDrawing::drawSliceThroughScratch(QImage &target, const QRegion &region, const QRegion &dirty,
                                                const QRect &area, bool clearFirst)
{
    const ScratchStart start = clearFirst ? ScratchStart::Clear : ScratchStart::Under;
    QImage scratch = scratchFor(target, area);
    if (std::int64_t(scratch.width()) * scratch.height() >= kBandedPixels) {
        // The model draws on this thread only; the band threads touch the pixels alone, and are
        // done when the scratch's painter ends.
        BandedImage banded(std::move(scratch));
        ++partsOnBands_;
        paintScratch(banded, region, dirty, area, start, &CanvasViewDrawing::drawDrawingPass);
        copyScratchInto(target, banded, region, area);
        return;
    }
    paintScratch(scratch, region, dirty, area, start, &CanvasViewDrawing::drawDrawingPass);
    copyScratchInto(target, scratch, region, area);
}

QImage CanvasViewDrawing::scratchFor(const QImage &target, const QRect &area)
{
    const double ratio = target.devicePixelRatio();
    QImage scratch(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)), target.format());
    scratch.setDevicePixelRatio(ratio);
    scratch.setDotsPerMeterX(target.dotsPerMeterX());
    scratch.setDotsPerMeterY(target.dotsPerMeterY());
    return scratch;
}

void CanvasViewDrawing::paintScratch(QImage &scratch, const QRegion &region, const QRegion &dirty, const QRect &area,
                                     ScratchStart start, Pass pass, QPainter *kept)
{
    const double ratio = scratch.devicePixelRatio();
    // The scratch stands for the area of the picture of the drawing, or of one of the same size
    // around the focus.
    const QPoint offset = drawingCache_.imageOffset();
    const QRectF focusSource((area.x() + offset.x()) * ratio, (area.y() + offset.y()) * ratio, area.width() * ratio,
                             area.height() * ratio);
    const bool focus = slice_ == GraphicsSlice::Focus && start == ScratchStart::Under;
    std::optional<QPainter> own;
    QPainter &picture = kept ? *kept : own.emplace(&scratch);
    if (!kept || start != ScratchStart::AsDrawn) {
        picture.translate(-area.x(), -area.y());
        picture.setClipRegion(region);
    }
    picture.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect bounds = region.boundingRect();
    if (start == ScratchStart::Clear) {
        picture.fillRect(bounds, Qt::transparent);
    } else if (focus) {
        // The focus is drawn over the picture of what lies under it.
        picture.drawImage(QPointF(area.topLeft()), focusPictures_.below(), focusSource);
    } else if (start == ScratchStart::Under && viewport().autoFillBackground()) {
        // What Qt lays under the viewport's own paint, for a background that lets it through.
        picture.fillRect(bounds, viewport().palette().brush(viewport().backgroundRole()));
    }
    picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintPasses(picture, dirty, pass);
    if (focus)
        picture.drawImage(QPointF(area.topLeft()), focusPictures_.above(), focusSource);
}

void CanvasViewDrawing::copyScratchInto(QImage &target, const QImage &scratch, const QRegion &region,
                                        const QRect &area) const
{
    const double ratio = scratch.devicePixelRatio();
    QPainter copy(&target);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.translate(drawingCache_.imageOffset());
    for (const QRect &rect : region)
        copy.drawImage(QRectF(rect), scratch,
                       QRectF((rect.x() - area.x()) * ratio, (rect.y() - area.y()) * ratio, rect.width() * ratio,
                              rect.height() * ratio));
}

void CanvasViewDrawing::drawPendingTiles()
{
    if (!showsDrawing() || !drawingCache_.enabled() || !drawingCache_.hasPicture())
        return;
    drawTurn(CanvasTileScheduler::Turn::Kind::Progress);
    if (!drawingCache_.outstandingRegion().isEmpty())
        tileScheduler_.schedule();
    askForSpare();
}

bool CanvasViewDrawing::drawingComplete()
{
    if (!showsDrawing() || !drawingCache_.enabled())
        return true;
    return drawingCache_.hasPicture() && drawingCache_.complete(drawingCacheState());
}

void CanvasViewDrawing::finishDrawing()
{
    if (!showsDrawing() || !drawingCache_.enabled() || drawingComplete())
        return;
    tileScheduler_.cancel();
    drawTurn(CanvasTileScheduler::Turn::Kind::Unlimited);
    // The margin beyond the viewport is left to later turns, as ever.
    if (!drawingCache_.outstandingRegion().isEmpty())
        tileScheduler_.schedule();
}

void CanvasViewDrawing::drawTurn(CanvasTileScheduler::Turn::Kind kind)
{
    host_.setDrawingOnScreen(true);
    CanvasTileScheduler::Turn turn(tileScheduler_, kind);

    // A turn without limit is for a grab of the viewport: the margin waits for later turns.
    const QRect wanted = kind == CanvasTileScheduler::Turn::Kind::Unlimited
                             ? viewport().rect()
                             : drawingCache_.pictureRectFor(viewport().size());
    const QRegion drawn = bringPictureUpToDate(QRegion(wanted), turn) & viewport().rect();
    host_.setDrawingOnScreen(false);
    if (!drawn.isEmpty())
        viewport().update(drawn);
}

CanvasDrawingCache::Inputs CanvasViewDrawing::drawingCacheInputs()
{
    CanvasDrawingCache::Inputs inputs;
    CLVDocument *document = context_.document();
    inputs.document = document;
    loadVisibleLayers(false);
    for (CLVLayer *layer : visibleLayers_)
        inputs.layers.push_back({layer, layer->layerLoaded(), layer->hideDimensions()});
    inputs.pages = document->pagesSpec();
    inputs.canvasSize = geometry().canvasSize();
    if (const GridDisplayRole *grid = document->gridPair() ? document->gridPair()->gridDisplay() : nullptr) {
        inputs.gridOrigin = shownGridOrigin();
        inputs.gridSpacing = grid->majorGridSpacing();
        inputs.gridUnderGraphics = !grid->gridAboveGraphics();
    }
    inputs.draggingPicture = !overlays_.dragImage.isNull();
    inputs.windowBackground = host_.canvasWindowColor().rgba();
    inputs.marginLineWidth = halfHandleWidth() * context_.services().theme.uiSize(2);
    return inputs;
}

void CanvasViewDrawing::drawRect(CanvasPaintContext &paint)
{
    drawDrawingPass(paint);
    drawAbovePass(paint);
}

void CanvasViewDrawing::drawDrawingPass(CanvasPaintContext &paint)
{
    GraphicsContext &context = paint.graphicsContext();
    Rect rect = paint.dirtyBounds();
    if (slice_ == GraphicsSlice::Focus || slice_ == GraphicsSlice::Above) {
        // Only graphics: the picture under them holds the rest.
        rect = rectIntersection(rect, geometry().canvasRect());
        if (rect.isEmpty())
            return;
        host_.holdOffSyncWhileDrawing(true);
        drawGraphicsWithRect(paint, rect);
        host_.holdOffSyncWhileDrawing(false);
        return;
    }
    if (!showsDrawing()) {
        context.setFillColor(kCanvasLoadingGray);
        context.fillRect(rect);
        return;
    }
    // Beyond the canvas the window's own background shows, and nothing of the drawing.
    const Rect bounds = geometry().canvasRect();
    const Rect inside = rectIntersection(rect, bounds);
    if (inside != rect) {
        BezierPath outside = BezierPath::withRect(rect);
        if (!inside.isEmpty())
            outside.appendRect(inside);
        outside.setWindingRule(WindingRule::EvenOdd);
        context.setFillColor(fromQColor(host_.canvasWindowColor()));
        context.fillPath(outside);
    }
    rect = inside;
    if (rect.isEmpty())
        return;
    host_.holdOffSyncWhileDrawing(true);
    drawBackground(paint, rect);
    drawGridsAndGraphics(paint, rect);
    host_.holdOffSyncWhileDrawing(false);
}

void CanvasViewDrawing::drawAbovePass(CanvasPaintContext &paint)
{
    if (!showsDrawing())
        return;
    GraphicsContext &context = paint.graphicsContext();
    const Rect rect = rectIntersection(paint.dirtyBounds(), geometry().canvasRect());
    host_.holdOffSyncWhileDrawing(true);
    if (!rect.isEmpty()) {
        if (!host_.knobsHidden()) {
            loadVisibleLayers(false);
            drawHandlesPass(paint);
        }
        // The snap marks show while a move hides the handles too.
        host_.drawGuideSnapFeedback();
        drawGridsAboveGraphics(rect);
        host_.drawFieldEditor(rect);
        drawOverlays(paint, rect);
        if (context_.document()->pagesSpec().showPageBreaks())
            drawPageBreaks(paint, rect);
        drawCanvasBorderWithRect(paint, rect);
        host_.drawDrawingSnapFeedback();
        drawToolGraphics(rect);
        if (!overlays_.dragImage.isNull()) {
            const QImage &image = overlays_.dragImage;
            const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
            const Size size{image.width() / ratio, image.height() / ratio};
            context.drawImage(image, {{overlays_.currentImagePoint.x, overlays_.currentImagePoint.y - size.height}, size});
        }
        host_.markTapeViewForRect(rect);
    }
    host_.holdOffSyncWhileDrawing(false);

    if (host_.inspectHighlightShown())
        drawGInspectHighlight(paint);
    host_.drawExtendedCursors(paint);
}

void CanvasViewDrawing::drawOverlays(CanvasPaintContext &paint, const Rect &rect)
{
    GraphicsContext &context = paint.graphicsContext();
    if (const std::shared_ptr<CLVGraphic> &creating = host_.creatingGraphic();
        creating && rectsIntersect(creating->drawingBounds(), rect)) {
        creating->drawWithRect(rect, &CLVColorModification::noColorMod(), 0);
        if (creating->drawHandlesDuringCreate())
            creating->drawHandlesInView(&host_.handlesView());
    }
    if (overlays_.toolSession)
        overlays_.toolSession->drawOverlayWithRect(rect);
    const double width = rubberBandRectStrokeWidth();
    if (!overlays_.instantAlphaPath.isEmpty())
        fillAndStrokeOverlay(context, context_.services().theme, overlays_.instantAlphaPath, kInstantAlphaColorName,
                             kInstantAlphaBorderColorName, width);
    if (!overlays_.rubberbandPath.isEmpty()) {
        if (overlays_.zoomDrag)
            fillAndStrokeOverlay(context, context_.services().theme, overlays_.rubberbandPath, kZoomColorName,
                                 kZoomBorderColorName, width);
        else
            fillAndStrokeOverlay(context, context_.services().theme, overlays_.rubberbandPath, kRubberBandColorName,
                                 kRubberBandBorderColorName, width / 2);
    }
}

void CanvasViewDrawing::drawToolGraphics(const Rect &rect)
{
    // The list holds copies: a tool whose loop ends while it draws goes only once it has drawn.
    for (const std::shared_ptr<CLVGraphic> &tool : {overlays_.knife, overlays_.insertPicker, overlays_.rotator}) {
        if (tool)
            tool->drawWithRect(rect, &CLVColorModification::noColorMod(), 0);
    }
}

double CanvasViewDrawing::rubberBandRectStrokeWidth() const
{
    return halfHandleWidth() * 0.5;
}

bool CanvasViewDrawing::testSelectedForGraphic(const CLVGraphic &graphic) const
{
    if (host_.knobsHidden())
        return false;
    return showsHandles(graphic, host_.textEditingGraphic());
}

bool CanvasViewDrawing::showsHandles(const CLVGraphic &graphic, const CLVGraphic *editing) const
{
    const bool selected = graphic.selected();
    const auto &banded = overlays_.rubberbandGraphics;
    bool shows = selected;
    if (!banded.empty()) {
        const bool inBand = std::any_of(banded.begin(), banded.end(), [&graphic](const std::shared_ptr<CLVGraphic> &member) {
            return member.get() == &graphic;
        });
        // The handles preview the selection that the band leaves when it is released.
        shows = host_.rubberBandSubtracts() ? selected && !inBand : selected || inBand;
    }
    return shows && editing != &graphic;
}

const std::vector<CLVLayer *> &CanvasViewDrawing::loadVisibleLayers(bool askForUnloaded)
{
    visibleLayers_.clear();
    CLVDocument *document = context_.document();
    if (!document)
        return visibleLayers_;
    document->loadVisibleLayers(&visibleLayers_);
    if (!askForUnloaded)
        return visibleLayers_;
    // Each layer that is not loaded yet is asked for once; one that still is not loaded is left
    // out of this pass rather than asked again, which would hang every repaint.
    for (std::size_t i = visibleLayers_.size(); i-- > 0;) {
        if (i >= visibleLayers_.size() || visibleLayers_[i]->layerLoaded())
            continue;
        document->checkNeedLayer(visibleLayers_[i]);
        visibleLayers_.clear();
        document->loadVisibleLayers(&visibleLayers_);
    }
    return visibleLayers_;
}

void CanvasViewDrawing::forgetDocument()
{
    overlays_ = CanvasOverlays();
    visibleLayers_.clear();
    strokeOutlines_.clear();
    keptPaths_.clear();
    leafIndex_.clear();
}

void CanvasViewDrawing::setKeepsStrokeOutlines(bool keeps)
{
    keepsStrokeOutlines_ = keeps;
    if (!keeps)
        strokeOutlines_.clear();
}

bool CanvasViewDrawing::drawnByGraphicsPass(const CLVGraphic &graphic) const
{
    // The picture of a dragged selection stands in for it; what cannot move stays.
    return overlays_.dragImage.isNull() || !countsAsSelectedForDrawing(graphic)
           || (graphic.clvLock() && graphic.clvLock()->moveLock());
}

void CanvasViewDrawing::drawGraphicsWithRect(CanvasPaintContext &paint, const Rect &rect)
{
    loadVisibleLayers(true);
    if (slice_ == GraphicsSlice::None)
        return;
    // A tile asks the index for what meets it; a slice around a focus and a dragged picture's
    // stand-in decide graphic by graphic, as the walk does.
    if (drawingTile_ && tilesAskIndex()) {
        drawLeavesWithRect(paint, rect);
        return;
    }
    bool beforeFocus = true;
    eachLoadedLayerBackToFront(visibleLayers_, [&](CLVLayer &layer, const CLVColorModification *colorMod,
                                                   bool hideDimensions) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
            if (!sliceDraws(*graphic, beforeFocus))
                continue;
            if (!drawnByGraphicsPass(*graphic))
                continue;
            if (hideDimensions && graphic->isDimension())
                continue;
            if (!paint.needsToDrawRect(graphic->visibleBounds()))
                continue;
            // A line over the focus that jumps the lines under it draws as the focus lies.
            if (slice_ == GraphicsSlice::Above && graphic->hasActiveAutomaticCrossover())
                aboveDependsOnFocus_ = true;
            graphic->drawWithRect(rect, colorMod, 0);
            if (!hideDimensions)
                drawCentreMarksInArea(*graphic, rect);
        }
    });
}

bool CanvasViewDrawing::tilesCountLeaves() const
{
    // As drawGraphicsWithRect decides for a tile's graphics, and only while the index stands
    // for the drawing (a turn builds it before its tiles): while it does not (a graphic that
    // makes its bounds anew as it draws moves the model in a tile), pieces would each build it
    // again, and a tile is drawn whole.
    return tilesUseLeafIndex_ && slice_ == GraphicsSlice::All && overlays_.dragImage.isNull()
           && std::all_of(visibleLayers_.begin(), visibleLayers_.end(), [this](const CLVLayer *layer) {
                  return !layer->layerLoaded() || leafIndex_.builtFor(*layer);
              });
}

std::ptrdiff_t CanvasViewDrawing::leavesMeetingTile(const QRect &device) const
{
    if (!tilesCountLeaves())
        return -1;
    // What a tile draws reaches a little beyond it (drawIntoPicture).
    const Rect rect = documentRectOfDeviceRect(geometry(), device.adjusted(-6, -6, 6, 6));
    std::ptrdiff_t leaves = 0;
    for (const CLVLayer *layer : visibleLayers_) {
        if (!layer->layerLoaded())
            continue;
        const std::ptrdiff_t count = leafIndex_.countMeetingAsBuilt(*layer, rect);
        if (count < 0)
            return -1;
        leaves += count;
    }
    return leaves;
}

bool CanvasViewDrawing::prepareLeafIndex(CanvasTileScheduler::Turn &turn)
{
    // A paint draws what its budget holds and no more; the tiles an edit leaves walk and need no
    // index (indexWorthAsking), so nothing is built for them here either.
    if (turn.kind() == CanvasTileScheduler::Turn::Kind::Paint || !tilesAskIndex())
        return false;
    bool built = false;
    for (CLVLayer *layer : visibleLayers_) {
        if (!layer->layerLoaded() || leafIndex_.builtFor(*layer))
            continue;
        leafIndex_.prepare(*layer);
        built = true;
    }
    // The build counts against the turn: its tiles follow only where the budget still holds
    // them. A turn after one that only built draws its tile whatever it costs, so that a model
    // changing at every turn cannot keep the tiles waiting.
    if (built && !lastTurnOnlyPrepared_)
        turn.otherWorkDone();
    return built;
}

bool CanvasViewDrawing::tilesAskIndex() const
{
    return tilesUseLeafIndex_ && slice_ == GraphicsSlice::All && overlays_.dragImage.isNull() && indexWorthAsking();
}

bool CanvasViewDrawing::indexWorthAsking() const
{
    if (std::all_of(visibleLayers_.begin(), visibleLayers_.end(),
                    [this](const CLVLayer *layer) { return !layer->layerLoaded() || leafIndex_.builtFor(*layer); }))
        return true;
    // Building the index costs what walking the groups costs for a few tiles: after an edit
    // whose stale area reaches beyond the viewport, the few tiles it leaves walk, while a new
    // zoom, a resize or another drawing, whose tiles cover the picture, build it.
    const QSize size = viewport().size();
    std::int64_t outstanding = 0;
    for (const QRect &rect : drawingCache_.outstandingRegion())
        outstanding += std::int64_t(rect.width()) * rect.height();
    return outstanding * 4 >= std::int64_t(size.width()) * size.height();
}

void CanvasViewDrawing::drawLeavesWithRect(CanvasPaintContext &paint, const Rect &rect)
{
    // The leaves before the layer's, counted for a batch, which draws its own and stops after.
    std::size_t before = 0;
    bool batchEnded = false;
    eachLoadedLayerBackToFront(visibleLayers_, [&](CLVLayer &layer, const CLVColorModification *colorMod,
                                                   bool hideDimensions) {
        if (batchEnded)
            return;
        const std::vector<std::uint32_t> &meeting = leavesMeeting(layer, rect);
        const std::vector<CanvasLeafIndex::Leaf> &leaves = leafIndex_.leaves(layer);
        const std::size_t found = meeting.size();
        const std::size_t base = std::exchange(before, before + found);
        std::size_t first = 0;
        if (leafBatch_) {
            if (leafBatch_->from >= before)
                return;
            first = leafBatch_->from > base ? leafBatch_->from - base : 0;
        }
        // Where a batch's budget was spent, the leaves from there are the next batch's.
        const auto budgetSpentAt = [&](std::size_t k) {
            if (!leafBatch_ || leafBatch_->drawn == 0 || !leafBatch_->turn || !leafBatch_->turn->budgetSpent())
                return false;
            batchEnded = true;
            leafBatch_->next = base + k;
            leafBatch_->reachedEnd = false;
            return true;
        };
        // The leaves of one graphic of the layer come together; its centre marks follow them,
        // as they follow the graphic drawn whole, in the batch that draws its last leaf.
        CLVGraphic *topLevel = nullptr;
        bool topLevelDraws = false;
        std::size_t firstOfTopLevel = 0;
        const auto drawMarks = [&](std::size_t upTo) {
            if (!topLevel || !topLevelDraws || hideDimensions)
                return;
            for (std::size_t k = firstOfTopLevel; k < upTo; ++k) {
                const CanvasLeafIndex::Leaf &leaf = leaves[meeting[k]];
                if (leaf.isTopLevel)
                    drawCentreMarksInArea(*leaf.graphic, rect);
                else
                    drawMemberCentreMarksInArea(*leaf.graphic, rect);
            }
        };
        const auto enterTopLevel = [&](std::size_t k) {
            topLevel = leaves[meeting[k]].topLevel;
            firstOfTopLevel = k;
            // A batch that starts among a graphic's leaves finds where the graphic's began.
            while (firstOfTopLevel > 0 && leaves[meeting[firstOfTopLevel - 1]].topLevel == topLevel)
                --firstOfTopLevel;
            topLevelDraws = !(hideDimensions && topLevel->isDimension()) && paint.needsToDrawRect(topLevel->visibleBounds());
        };
        std::size_t end = first;
        for (; end < found && !budgetSpentAt(end); ++end) {
            const CanvasLeafIndex::Leaf &leaf = leaves[meeting[end]];
            if (leafBatch_)
                ++leafBatch_->drawn;
            if (leaf.topLevel != topLevel) {
                drawMarks(end);
                enterTopLevel(end);
            }
            if (!topLevelDraws)
                continue;
            // A member drawn in place of its group is asked as the group would ask it.
            if (!leaf.isTopLevel && !rectsIntersect(rect, leaf.graphic->drawingBounds()))
                continue;
            leaf.graphic->drawWithRect(rect, colorMod, 0);
        }
        // A graphic whose last leaves a later batch draws takes its marks there.
        if (end == found || leaves[meeting[end]].topLevel != topLevel)
            drawMarks(end);
    });
}

const std::vector<std::uint32_t> &CanvasViewDrawing::leavesMeeting(CLVLayer &layer, const Rect &rect)
{
    KeptLeaves *kept = leafBatch_ ? leafBatch_->kept : nullptr;
    if (!kept) {
        leafIndex_.leavesMeeting(layer, rect, leavesFound_);
        return leavesFound_;
    }
    // What was found stands while the drawing is as it was then, the index built for it.
    const std::uint64_t generation = drawingGeneration();
    if (kept->generation != generation || kept->rect != rect || !leafIndex_.builtFor(layer)) {
        kept->generation = generation;
        kept->rect = rect;
        kept->layers.clear();
    }
    for (auto &[keptLayer, leaves] : kept->layers) {
        if (keptLayer == &layer)
            return leaves;
    }
    std::vector<std::uint32_t> &leaves = kept->layers.emplace_back(&layer, std::vector<std::uint32_t>{}).second;
    leafIndex_.leavesMeeting(layer, rect, leaves);
    return leaves;
}

void CanvasViewDrawing::drawHandlesPass(CanvasPaintContext &paint)
{
    const CanvasHandlesTool tool = host_.handlesTool();
    const std::span<const std::shared_ptr<CLVGraphic>> selection = context_.selectedGraphics();
    const CLVGraphic *referenceGraphic = selection.size() >= 2 ? selection.front().get() : nullptr;
    const CLVGraphic *editing = host_.textEditingGraphic();
    const std::span<const CLVNode> selectedNodes = host_.selectedNodes();
    GraphicViewHost *handlesView = &host_.handlesView();
    std::vector<CLVNode> nodes;
    const auto highlightNodes = [&](CLVGraphic &graphic) {
        if (tool != CanvasHandlesTool::NodeEdit || selectedNodes.empty())
            return;
        nodes.clear();
        const std::uint32_t tag = graphic.graphicTag();
        for (const CLVNode &node : selectedNodes)
            if (node.graphicTagNode() == tag)
                nodes.push_back(node);
        if (nodes.empty())
            return;
        if (auto *editing = graphic.role<KnobEditingRole>())
            editing->highlightSelectedNodes(nodes);
        else
            graphic.highlightNodeKnobs(nodes);
    };
    for (auto layerIt = visibleLayers_.rbegin(); layerIt != visibleLayers_.rend(); ++layerIt) {
        CLVLayer *layer = *layerIt;
        if (!layer->layerLoaded())
            continue;
        const bool hideDimensions = layer->hideDimensions();
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (!showsHandles(*graphic, editing)) {
                // The text being edited shows the markers of its tab stops instead of handles.
                if (graphic.get() == editing && tabMarkers_ && tabMarkers_->tabsOnScreen(*graphic))
                    tabMarkers_->drawTabs(*graphic);
                continue;
            }
            if (hideDimensions && graphic->isDimension())
                continue;
            // A graphic the graphics pass draws in this area has its handles drawn over it.
            if (drawnByGraphicsPass(*graphic) && paint.needsToDrawRect(graphic->visibleBounds())) {
                graphic->drawHandlesInView(handlesView);
                highlightNodes(*graphic);
            } else if (paint.needsToDrawRect(graphic->selectedBounds())) {
                // Handles reach outside the drawn bounds.
                graphic->drawHandlesInView(handlesView);
                highlightNodes(*graphic);
            }
            if (tool == CanvasHandlesTool::Rotate)
                graphic->drawCenterHandleInView(handlesView);
            else if (graphic.get() == referenceGraphic)
                graphic->drawSelectReferenceCenterHandleInView(handlesView);
            const std::shared_ptr<const CLVGradientFill> &fill = graphic->gradientFill();
            GradientAdjusterHost *adjuster = context_.services().gradientAdjuster;
            if (graphic->shouldDrawOnScreenGradientAdjuster() && fill && fill->onScreenAdjust() && adjuster)
                adjuster->drawOnScreenAdjusterToGraphic(*fill, *graphic);
        }
    }
}

} // namespace velloran
