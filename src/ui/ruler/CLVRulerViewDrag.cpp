/*
 * Runs a press-and-drag on a ruler, which either moves the active layer's scale origin or pulls a
 * new guide out onto the canvas. mouseDragged pulls events from the tracking source until the
 * release; the predicates decide once which of the two the drag is, and the other helpers turn
 * points into an origin or a guide position. An origin drag changes the layer live and settles the
 * undoable change after the loop, while a guide is created at its first valid canvas point and
 * moved from then on.
 */
#include "ui/ruler/CLVRulerView.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/ruler/RulerGuideMaker.h"
#include "platform/EventTracking.h"
#include "ui/ruler/CLVDocumentRuler.h"

namespace velloran {

namespace {

constexpr char kDragOriginUndoName[] = "Drag Origin";

enum class RulerDragMode { Undecided, Origin, Guide };

// The ruler's extent across its axis.
double rulerThickness(const QWidget &ruler, RulerAxis axis)
{
    return axis == RulerAxis::Horizontal ? ruler.height() : ruler.width();
}

} // namespace

// Measures y upwards from the bottom edge on a horizontal ruler: at height 20 a widget y of 5
// gives 15, and a point below the ruler gives a negative y. Otherwise the widget coordinates are
// kept.
Point CLVRulerView::dragPointFromWidgetPoint(QPointF point) const
{
    if (rulerAxis() == RulerAxis::Horizontal)
        return {point.x(), height() - point.y()};
    return {point.x(), point.y()};
}

bool CLVRulerView::scaleDragWithStartPoint(Point start, Point current) const
{
    const std::optional<RulerAxis> axis = rulerAxis();
    return axis && rulerScaleDrag(*axis, rulerThickness(*this, *axis), start, current);
}

bool CLVRulerView::guideDragWithStartPoint(Point start, Point current) const
{
    const std::optional<RulerAxis> axis = rulerAxis();
    return axis && rulerGuideDrag(*axis, rulerThickness(*this, *axis), start, current);
}

// Adds the whole movement since the press to the origin held at the press, so repeated events
// cannot pile up rounding. Only the coordinate along the ruler changes: at 200 % a drag from 50 to
// 80 moves it by 15. Without an axis or a document the origin comes back unchanged.
Point CLVRulerView::originFromStartOrigin(Point origin, Point start, Point current) const
{
    const std::optional<RulerAxis> axis = rulerAxis();
    const CLVDocument *document = owner_ ? owner_->graphicDocument() : nullptr;
    if (!axis || !document)
        return origin;
    // The distance moved on screen, as it measures at 100 %.
    if (*axis == RulerAxis::Horizontal)
        origin.x += document->screenLengthFromZoomLength(current.x - start.x);
    else
        origin.y += document->screenLengthFromZoomLength(current.y - start.y);
    return origin;
}

std::shared_ptr<CLVGraphic> CLVRulerView::nuGuideLineWithPosition(Point position) const
{
    const std::optional<RulerAxis> axis = rulerAxis();
    const CanvasContext *canvas = owner_ ? owner_->canvasContext() : nullptr;
    if (!axis || !canvas)
        return nullptr;
    return owner_->guideMaker().nuGuideLineWithPosition(*axis, position, canvas->geometry().canvasRect());
}

// Goes through global coordinates, because the ruler and the canvas viewport are separate widgets
// and the canvas geometry maps viewport points.
std::optional<Point> CLVRulerView::canvasPointFromWidgetPoint(QPointF point) const
{
    const CanvasContext *canvas = owner_ ? owner_->canvasContext() : nullptr;
    if (!canvas)
        return std::nullopt;
    const QWidget *viewport = canvas->eventWidget();
    const QPointF inViewport = viewport->mapFromGlobal(mapToGlobal(point));
    return canvas->geometry().deviceToDocument({inViewport.x(), inViewport.y()});
}

void CLVRulerView::mouseDragged(QPointF press, std::uint64_t modifierFlags, MouseTrackingSource &source)
{
    CLVDocument *document = owner_ ? owner_->graphicDocument() : nullptr;
    CLVLayer *layer = owner_ ? owner_->activeLayer() : nullptr;
    CanvasContext *canvas = owner_ ? owner_->canvasContext() : nullptr;
    // The canvas may still be null past this point: an origin drag works without one, and a guide
    // drag is then not chosen.
    if (!rulerAxis() || !document || !layer)
        return;
    const Point start = dragPointFromWidgetPoint(press);
    // Copied before the first live change, as the step made at the release needs the scale from
    // before the drag.
    const CLVScale baseline = layer->clvScale();
    const Point startOrigin = baseline.origin();
    const bool commandUp = (modifierFlags & kCommandKeyModifierFlag) == 0;

    RulerDragMode mode = RulerDragMode::Undecided;
    Point lastMoved = start;
    bool originMoved = false;
    std::shared_ptr<CLVGraphic> guide;
    RulerGuideMaker &maker = owner_->guideMaker();
    while (const std::optional<TrackedMouseEvent> event = source.nextEvent()) {
        if (event->isMouseUp())
            break;
        if (event->type != TrackedMouseEventType::LeftMouseDragged)
            continue;
        // Taken as a point in this widget, like the press, so the source has to deliver it in that
        // space.
        const QPointF widgetPoint(event->locationInWindow.x, event->locationInWindow.y);
        const Point current = dragPointFromWidgetPoint(widgetPoint);
        if (current == lastMoved)
            continue;
        if (mode == RulerDragMode::Undecided) {
            // The origin test goes first and wins if both match. Until one matches the drag stays
            // undecided; once set, the mode holds to the end.
            if (scaleDragWithStartPoint(start, current))
                mode = RulerDragMode::Origin;
            else if (guideDragWithStartPoint(start, current) && canvas)
                mode = RulerDragMode::Guide;
            else
                continue;
        }
        if (mode == RulerDragMode::Origin) {
            // Live, without undo: the one undoable step is made at the release.
            CLVScale moved = layer->clvScale();
            moved.setOrigin(originFromStartOrigin(startOrigin, start, current));
            layer->setCLVScale(moved);
            refreshRulerView();
            const DocumentGridPair *grids = document->gridPair();
            if (canvas && grids && (grids->showsMajorGrid() || grids->showsMinorGrid()) && !grids->linkGridToRulers())
                canvas->setNeedsDisplay();
            lastMoved = current;
            originMoved = true;
            continue;
        }
        const std::optional<Point> position = canvasPointFromWidgetPoint(widgetPoint);
        if (!position)
            continue;
        if (!guide) {
            // The guide flags are set before syncGuidesLayer, and that runs before guidesLayer is
            // asked for below.
            if (DocumentGridPair *grids = document->gridPair()) {
                grids->setSnapGuidelines(true);
                grids->setGuidesLayer(true);
            }
            document->syncGuidesLayer();
            guide = nuGuideLineWithPosition(*position);
            if (!guide)
                break;
            guide->setGraphicDocument(document);
            document->createTagForGraphic(*guide);
            // Without a guides layer (a document with no grid pair) the guide joins the active layer.
            CLVLayer *guides = document->guidesLayer();
            (guides ? guides : layer)->addGraphic(guide);
        } else {
            // Invalidated at the old position here and at the new one below, so that the guide
            // leaves no trail.
            canvas->invalidateGraphic(*guide);
            maker.setGuidePosition(*guide, *position);
        }
        canvas->invalidateGraphic(*guide);
        guide->didChange();
        syncManagerFlush();
        canvas->invalidateGraphic(*guide);
    }

    if (guide && canvas)
        canvas->onScreen().add(*guide);
    // A plain click or a guide drag ends here and names no undo step.
    if (!originMoved)
        return;
    // The layer already has this scale; it is set again with the baseline so that the undoable
    // change spans the whole drag.
    const CLVScale finalScale = layer->clvScale();
    if (document->independentLayerScales()) {
        layer->setCLVScale(finalScale, baseline, true);
    } else {
        // Copies: a layer's change may touch the document's list.
        const auto layers = document->layers();
        for (const std::shared_ptr<CLVLayer> &each : layers)
            each->setCLVScale(finalScale, baseline, commandUp);
    }
    document->undoManager().setActionName(QObject::tr(kDragOriginUndoName));
}

} // namespace velloran
