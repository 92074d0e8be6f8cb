// The canvas's repaint: the fixed order of passes of one dirty area, the graphics pass over the
// visible layers back to front and the handles pass over the selection. The page background
// and decorations are in CLVDocumentViewDecorations.cpp, the cursors in
// CLVDocumentViewCursors.cpp.

#include "canvas/CLVDocumentView.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVLock.h"
#include "canvas/CanvasActionTool.h"
#include "canvas/CanvasPaintContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "canvas/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/drawing/CanvasSessionOverlay.h"
#include "canvas/drawing/CanvasTabMarkers.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "model/hosts/GridDisplayRole.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"
#include "model/roles/KnobEditingRole.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace velloran {

namespace {

// While a document loads or closes, its canvas shows this grey and nothing else.
constexpr GraphicsColor kCanvasLoadingGray{0.93, 0.93, 0.93, 1};

constexpr char kRubberBandColorName[] = "CLV_DocViewMove_RubberBand";
constexpr char kRubberBandBorderColorName[] = "CLV_DocViewMove_RubberBand_Border";
constexpr char kZoomColorName[] = "CLV_DocViewMove_Zoom";
constexpr char kZoomBorderColorName[] = "CLV_DocViewMove_Zoom_Border";
constexpr char kInstantAlphaColorName[] = "CLV_DocViewMove_InstantAlpha";
constexpr char kInstantAlphaBorderColorName[] = "CLV_DocViewMove_InstantAlpha_Border";

GraphicsColor canvasNamedColor(const char *name, const GraphicsColor &fallback)
{
    return appNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

void fillAndStrokeOverlay(GraphicsContext &context, BezierPath path, const char *fillName, const char *borderName,
                          double width)
{
    context.setFillColor(canvasNamedColor(fillName, {0.5, 0.5, 0.5, 0.2}));
    context.fillPath(path);
    path.setLineWidth(width);
    context.setStrokeColor(canvasNamedColor(borderName, {0.3, 0.3, 0.3, 0.8}));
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
void drawCentreMarksInArea(CLVGraphic &graphic, const Rect &area)
{
    CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (!group) {
        if (graphic.markCenter())
            graphic.drawMarkCenter();
        return;
    }
    for (std::size_t i = 0; i < group->groupArray().size(); ++i) {
        CLVGraphic &member = *group->groupArray()[i];
        if (!rectsIntersect(area, member.visibleBounds()))
            continue;
        if (typeid(member) != typeid(CLVGroup) && !member.acceptsMarkCenter())
            continue;
        drawCentreMarksInArea(member, area);
    }
}

Rect documentRectOfDeviceRect(const CanvasGeometry &geometry, const QRect &device)
{
    const Point topLeft = geometry.deviceToDocument({double(device.left()), double(device.top())});
    const double zoom = geometry.zoomFactor();
    return {topLeft, {device.width() / zoom, device.height() / zoom}};
}

} // namespace

void CLVDocumentView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // Graphics stroke at least the window's thinnest visible line only while they draw here;
    // printing and export draw the widths as they are.
    if (controller_)
        controller_->setDrawingOnScreen(true);
    if (showsDrawing() && drawingCache_.enabled()) {
        paintThroughDrawingCache(painter, event->region());
    } else {
        tileScheduler_.cancel();
        drawingCache_.invalidateAll();
        paintInFull(painter, event->region());
    }
    if (controller_)
        controller_->setDrawingOnScreen(false);
}

bool CLVDocumentView::showsDrawing() const
{
    return document_ && document_->docLoadPhase() >= kDocLoadPhaseWaitingForVisible && !document_->shuttingDown();
}

void CLVDocumentView::paintPasses(QPainter &painter, const QRegion &region, void (CLVDocumentView::*pass)(CanvasPaintContext &))
{
    const double zoom = geometry_.zoomFactor();
    const Point origin = geometry_.scrollOrigin();
    painter.save();
    painter.scale(zoom, zoom);
    painter.translate(-origin.x, -origin.y);
    {
        GraphicsContext context(painter);
        const GraphicsContextScope scope(context);
        std::vector<Rect> rects;
        for (const QRect &device : region)
            rects.push_back(documentRectOfDeviceRect(geometry_, device));
        CanvasPaintContext paint(context, std::move(rects), zoom, viewport()->devicePixelRatioF(), true);
        (this->*pass)(paint);
        context.finish();
    }
    painter.restore();
}

void CLVDocumentView::paintInFull(QPainter &painter, const QRegion &region)
{
    paintPasses(painter, region, &CLVDocumentView::drawRect);
}

void CLVDocumentView::paintThroughDrawingCache(QPainter &painter, const QRegion &region)
{
    CanvasTileScheduler::Turn turn(tileScheduler_, CanvasTileScheduler::Turn::Kind::Paint);
    (void)bringPictureUpToDate(region, turn);
    drawingCache_.show(painter, region);
    paintPasses(painter, region, &CLVDocumentView::drawAbovePass);
    if (!drawingCache_.pendingRegion().isEmpty())
        tileScheduler_.schedule();
}

CanvasDrawingCache::State CLVDocumentView::drawingCacheState()
{
    CanvasDrawingCache::State state;
    state.size = viewport()->size();
    state.devicePixelRatio = viewport()->devicePixelRatioF();
    state.logicalDpiX = viewport()->logicalDpiX();
    state.logicalDpiY = viewport()->logicalDpiY();
    state.zoomFactor = geometry_.zoomFactor();
    state.scrollOrigin = geometry_.scrollOrigin();
    state.inputs = drawingCacheInputs();
    return state;
}

QRegion CLVDocumentView::bringPictureUpToDate(const QRegion &wanted, CanvasTileScheduler::Turn &turn)
{
    const QRegion stale = drawingCache_.begin(drawingCacheState(), wanted);
    QRegion drawn;
    if (!stale.isEmpty()) {
        drawIntoPicture(stale, false);
        drawn += stale;
    }
    const QRegion pending = drawingCache_.pendingRegion() & wanted;
    if (pending.isEmpty())
        return drawn;
    // The tiles nearest the pointer first, where the user looks; else from the centre out.
    const QRect inside = viewport()->rect();
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    const QPointF focus = inside.contains(pointer) ? QPointF(pointer) : QRectF(inside).center();
    for (const QRegion &tile : CanvasTileScheduler::tilesNearestFirst(pending, viewport()->devicePixelRatioF(), focus)) {
        if (!turn.mayStartTile())
            break;
        turn.tileStarted();
        drawIntoPicture(tile, true);
        turn.tileDone();
        drawn += tile;
    }
    return drawn;
}

void CLVDocumentView::drawIntoPicture(const QRegion &stale, bool tile)
{
    // A part is drawn on an image of its own size, then copied in: the drawing's transparency
    // layers and shadows take the size of what they draw on. The image reaches a little beyond
    // the part, so that an edge across the part's border is drawn as across the viewport: the
    // rasteriser cuts shapes at an image's edge more coarsely than it clips them.
    const QRect whole(QPoint(0, 0), viewport()->size());
    const QRect bounds = stale.boundingRect();
    const bool drawsWhole = bounds == whole;
    const QRect area = drawsWhole ? whole : bounds.adjusted(-8, -8, 8, 8);
    QImage &image = drawingCache_.image();
    const double ratio = image.devicePixelRatio();
    QImage scratch = drawsWhole ? QImage()
                                : QImage(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)),
                                         image.format());
    scratch.setDevicePixelRatio(ratio);
    scratch.setDotsPerMeterX(image.dotsPerMeterX());
    scratch.setDotsPerMeterY(image.dotsPerMeterY());
    {
        QPainter picture(drawsWhole ? &image : &scratch);
        picture.translate(-area.x(), -area.y());
        picture.setClipRegion(stale);
        // What Qt lays under the viewport's own paint, for a background that lets it through.
        if (viewport()->autoFillBackground()) {
            picture.setCompositionMode(QPainter::CompositionMode_Source);
            picture.fillRect(bounds, viewport()->palette().brush(viewport()->backgroundRole()));
            picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // A tile is drawn for a little more than itself too: what ends at the dirty area's edge
        // (the grid's lines) then ends outside the tile, as in a whole picture, and a picture
        // made of tiles shows no seams. An edit's area is drawn as it stands: the graphics that
        // meet a wider area would all be drawn again, which a small change cannot afford.
        QRegion dirty = stale;
        if (tile && !drawsWhole)
            for (const QRect &rect : stale)
                dirty += rect.adjusted(-6, -6, 6, 6) & whole;
        paintPasses(picture, dirty, &CLVDocumentView::drawDrawingPass);
    }
    if (!drawsWhole) {
        QPainter copy(&image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : stale)
            copy.drawImage(QRectF(rect), scratch,
                           QRectF((rect.x() - area.x()) * ratio, (rect.y() - area.y()) * ratio, rect.width() * ratio,
                                  rect.height() * ratio));
    }
    drawingCache_.rendered(stale);
}

void CLVDocumentView::drawPendingTiles()
{
    if (!showsDrawing() || !drawingCache_.enabled() || !drawingCache_.hasPicture())
        return;
    drawTurn(CanvasTileScheduler::Turn::Kind::Progress);
    if (!drawingCache_.pendingRegion().isEmpty())
        tileScheduler_.schedule();
}

bool CLVDocumentView::drawingComplete()
{
    if (!showsDrawing() || !drawingCache_.enabled())
        return true;
    return drawingCache_.hasPicture() && drawingCache_.complete(drawingCacheState());
}

void CLVDocumentView::finishDrawing()
{
    if (!showsDrawing() || !drawingCache_.enabled() || drawingComplete())
        return;
    tileScheduler_.cancel();
    drawTurn(CanvasTileScheduler::Turn::Kind::Unlimited);
}

void CLVDocumentView::drawTurn(CanvasTileScheduler::Turn::Kind kind)
{
    if (controller_)
        controller_->setDrawingOnScreen(true);
    CanvasTileScheduler::Turn turn(tileScheduler_, kind);
    const QRegion drawn = bringPictureUpToDate(QRegion(viewport()->rect()), turn);
    if (controller_)
        controller_->setDrawingOnScreen(false);
    if (!drawn.isEmpty())
        viewport()->update(drawn);
}

CanvasDrawingCache::Inputs CLVDocumentView::drawingCacheInputs()
{
    CanvasDrawingCache::Inputs inputs;
    inputs.document = document_;
    loadVisibleLayersForDrawing(false);
    for (CLVLayer *layer : visibleLayers_)
        inputs.layers.push_back({layer, layer->layerLoaded(), layer->hideDimensions()});
    inputs.pages = document_->pagesSpec();
    inputs.canvasSize = geometry_.canvasSize();
    if (const GridDisplayRole *grid = document_->gridPair() ? document_->gridPair()->gridDisplay() : nullptr) {
        inputs.gridOrigin = shownGridOrigin();
        inputs.gridSpacing = grid->majorGridSpacing();
        inputs.gridUnderGraphics = !grid->gridAboveGraphics();
    }
    inputs.draggingPicture = !overlays_.dragImage.isNull();
    inputs.windowBackground = palette().color(QPalette::Window).rgba();
    inputs.marginLineWidth = (controller_ ? controller_->graphicHalfHandleWidth() : 4) * appThemeUISize(2);
    return inputs;
}

void CLVDocumentView::drawRect(CanvasPaintContext &paint)
{
    drawDrawingPass(paint);
    drawAbovePass(paint);
}

void CLVDocumentView::drawDrawingPass(CanvasPaintContext &paint)
{
    GraphicsContext &context = paint.graphicsContext();
    Rect rect = paint.dirtyBounds();
    if (!document_ || document_->docLoadPhase() < kDocLoadPhaseWaitingForVisible || document_->shuttingDown()) {
        context.setFillColor(kCanvasLoadingGray);
        context.fillRect(rect);
        return;
    }
    // Beyond the canvas the window's own background shows, and nothing of the drawing.
    const Rect bounds = geometry_.canvasRect();
    const Rect inside = rectIntersection(rect, bounds);
    if (inside != rect) {
        BezierPath outside = BezierPath::withRect(rect);
        if (!inside.isEmpty())
            outside.appendRect(inside);
        outside.setWindingRule(WindingRule::EvenOdd);
        context.setFillColor(fromQColor(palette().color(QPalette::Window)));
        context.fillPath(outside);
    }
    rect = inside;
    if (rect.isEmpty())
        return;
    if (controller_)
        controller_->pushHoldOffSync(HoldOffLevel::Full);
    drawBackground(paint, rect);
    drawGridsAndGraphics(paint, rect);
    if (controller_)
        controller_->popHoldOffSync();
}

void CLVDocumentView::drawAbovePass(CanvasPaintContext &paint)
{
    if (!document_ || document_->docLoadPhase() < kDocLoadPhaseWaitingForVisible || document_->shuttingDown())
        return;
    GraphicsContext &context = paint.graphicsContext();
    const Rect rect = rectIntersection(paint.dirtyBounds(), geometry_.canvasRect());
    if (controller_)
        controller_->pushHoldOffSync(HoldOffLevel::Full);
    if (!rect.isEmpty()) {
        if (!knobsHidden()) {
            loadVisibleLayersForDrawing(false);
            drawHandlesPass(paint);
        }
        drawGridsAboveGraphics(rect);
        drawFieldEditor(rect);
        drawOverlays(paint, rect);
        if (document_->pagesSpec().showPageBreaks())
            drawPageBreaks(paint, rect);
        drawCanvasBorderWithRect(paint, rect);
        drawSnapFeedback(SnapObjectKind::Drawing);
        drawToolGraphics(rect);
        if (!overlays_.dragImage.isNull()) {
            const QImage &image = overlays_.dragImage;
            const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
            const Size size{image.width() / ratio, image.height() / ratio};
            context.drawImage(image, {{overlays_.currentImagePoint.x, overlays_.currentImagePoint.y - size.height}, size});
        }
        markTapeViewForRect(rect);
    }
    if (controller_)
        controller_->popHoldOffSync();

    if (inspectHighlightShown())
        drawGInspectHighlight(paint);
    if (cursorTracking_->cursorSlots().mode != kNoExtendedCursor)
        clvDrawCursor(paint);
}

void CLVDocumentView::drawOverlays(CanvasPaintContext &paint, const Rect &rect)
{
    GraphicsContext &context = paint.graphicsContext();
    if (creatingGraphic_ && rectsIntersect(creatingGraphic_->drawingBounds(), rect)) {
        creatingGraphic_->drawWithRect(rect, &CLVColorModification::noColorMod(), 0);
        if (creatingGraphic_->drawHandlesDuringCreate())
            creatingGraphic_->drawHandlesInView(this);
    }
    if (overlays_.toolSession)
        overlays_.toolSession->drawOverlayWithRect(rect);
    const double width = rubberBandRectStrokeWidth();
    if (!overlays_.instantAlphaPath.isEmpty())
        fillAndStrokeOverlay(context, overlays_.instantAlphaPath, kInstantAlphaColorName, kInstantAlphaBorderColorName, width);
    if (!overlays_.rubberbandPath.isEmpty()) {
        if (overlays_.zoomDrag)
            fillAndStrokeOverlay(context, overlays_.rubberbandPath, kZoomColorName, kZoomBorderColorName, width);
        else
            fillAndStrokeOverlay(context, overlays_.rubberbandPath, kRubberBandColorName, kRubberBandBorderColorName,
                                 width / 2);
    }
}

void CLVDocumentView::drawToolGraphics(const Rect &rect)
{
    // The list holds copies: a tool whose loop ends while it draws goes only once it has drawn.
    for (const std::shared_ptr<CLVGraphic> &tool : {overlays_.knife, overlays_.insertPicker, overlays_.rotator}) {
        if (tool)
            tool->drawWithRect(rect, &CLVColorModification::noColorMod(), 0);
    }
}

void CLVDocumentView::markTapeViewForRect(const Rect &rect)
{
    CanvasTapeView *tapeView = cursorTracking_->tapeView();
    const QWidget *tapeWidget = tapeView && tapeView->tapeViewOnScreen() ? tapeView->tapeViewWidget() : nullptr;
    if (!tapeWidget)
        return;
    const QRect device = geometry_.alignedDeviceRect(rect);
    const QPoint topLeft = tapeWidget->mapFromGlobal(viewport()->mapToGlobal(device.topLeft()));
    tapeView->setNeedsDisplayInRect(QRect(topLeft, device.size()));
}

double CLVDocumentView::rubberBandRectStrokeWidth() const
{
    return (controller_ ? controller_->graphicHalfHandleWidth() : 4) * 0.5;
}

void CLVDocumentView::drawSnapFeedback(SnapObjectKind kind)
{
    // Painting never makes a snap object; one not made yet has nothing to show.
    CLVSnap *snap = existingSnapObject(kind);
    if (snap && snap->showSnap())
        snap->drawSnap();
}

void CLVDocumentView::clearSnaps()
{
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List, SnapObjectKind::Drawing}) {
        if (CLVSnap *snap = existingSnapObject(kind))
            snap->snapSnap(false);
    }
}

bool CLVDocumentView::testSelectedForGraphic(const CLVGraphic &graphic) const
{
    if (knobsHidden())
        return false;
    const bool selected = graphic.selected();
    const auto &banded = overlays_.rubberbandGraphics;
    bool shows = selected;
    if (!banded.empty()) {
        const bool inBand = std::any_of(banded.begin(), banded.end(), [&graphic](const std::shared_ptr<CLVGraphic> &member) {
            return member.get() == &graphic;
        });
        // The handles preview the selection that the band leaves when it is released.
        shows = docViewFlag(kSelectionSubtractsBit) ? selected && !inBand : selected || inBand;
    }
    // Asked last: the handles pass asks of every graphic, and most show no handles.
    return shows && editingGraphic().get() != &graphic;
}

void CLVDocumentView::loadVisibleLayersForDrawing(bool askForUnloaded)
{
    visibleLayers_.clear();
    if (!document_)
        return;
    document_->loadVisibleLayers(&visibleLayers_);
    if (!askForUnloaded)
        return;
    // Each layer that is not loaded yet is asked for once; one that still is not loaded is left
    // out of this pass rather than asked again, which would hang every repaint.
    for (std::size_t i = visibleLayers_.size(); i-- > 0;) {
        if (i >= visibleLayers_.size() || visibleLayers_[i]->layerLoaded())
            continue;
        document_->checkNeedLayer(visibleLayers_[i]);
        visibleLayers_.clear();
        document_->loadVisibleLayers(&visibleLayers_);
    }
}

bool CLVDocumentView::drawnByGraphicsPass(const CLVGraphic &graphic) const
{
    // The picture of a dragged selection stands in for it; what cannot move stays.
    return overlays_.dragImage.isNull() || !countsAsSelectedForDrawing(graphic)
           || (graphic.clvLock() && graphic.clvLock()->moveLock());
}

void CLVDocumentView::drawGraphicsWithRect(CanvasPaintContext &paint, const Rect &rect)
{
    loadVisibleLayersForDrawing(true);
    for (auto layerIt = visibleLayers_.rbegin(); layerIt != visibleLayers_.rend(); ++layerIt) {
        CLVLayer *layer = *layerIt;
        if (!layer->layerLoaded())
            continue;
        const CLVColorModification *colorMod = layer->layerColorModForDrawing();
        const bool hideDimensions = layer->hideDimensions();
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (!drawnByGraphicsPass(*graphic))
                continue;
            if (hideDimensions && graphic->isDimension())
                continue;
            if (!paint.needsToDrawRect(graphic->visibleBounds()))
                continue;
            graphic->drawWithRect(rect, colorMod, 0);
            if (!hideDimensions)
                drawCentreMarksInArea(*graphic, rect);
        }
    }
}

void CLVDocumentView::drawHandlesPass(CanvasPaintContext &paint)
{
    const auto *tools = controller_ ? dynamic_cast<const CanvasActionToolRole *>(controller_->toolPalette()) : nullptr;
    const int tool = tools ? tools->toolPalletTool() : kArrowActionTool;
    const CLVGraphic *referenceGraphic = selection_.size() >= 2 ? selection_.front().get() : nullptr;
    const std::shared_ptr<CLVGraphic> editing = editingGraphic();
    std::vector<CLVNode> nodes;
    const auto highlightNodes = [&](CLVGraphic &graphic) {
        if (tool != kNodeEditActionTool || selectedNodes_.empty())
            return;
        nodes.clear();
        if (!selectedNodesForGraphicTag(nodes, graphic.graphicTag()) || nodes.empty())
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
            if (!testSelectedForGraphic(*graphic)) {
                // The text being edited shows the markers of its tab stops instead of handles.
                if (graphic == editing && tabMarkers_ && tabMarkers_->tabsOnScreen(*graphic))
                    tabMarkers_->drawTabs(*graphic);
                continue;
            }
            if (hideDimensions && graphic->isDimension())
                continue;
            // A graphic the graphics pass draws in this area has its handles drawn over it.
            if (drawnByGraphicsPass(*graphic) && paint.needsToDrawRect(graphic->visibleBounds())) {
                graphic->drawHandlesInView(this);
                highlightNodes(*graphic);
            } else if (paint.needsToDrawRect(graphic->selectedBounds())) {
                // Handles reach outside the drawn bounds.
                graphic->drawHandlesInView(this);
                highlightNodes(*graphic);
            }
            if (tool == kRotateActionTool)
                graphic->drawCenterHandleInView(this);
            else if (graphic.get() == referenceGraphic)
                graphic->drawSelectReferenceCenterHandleInView(this);
            const std::shared_ptr<const CLVGradientFill> &fill = graphic->gradientFill();
            GradientAdjusterHost *adjuster = appGradientAdjuster();
            if (graphic->shouldDrawOnScreenGradientAdjuster() && fill && fill->onScreenAdjust() && adjuster)
                adjuster->drawOnScreenAdjusterToGraphic(*fill, *graphic);
        }
    }
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List})
        drawSnapFeedback(kind);
}

} // namespace velloran
