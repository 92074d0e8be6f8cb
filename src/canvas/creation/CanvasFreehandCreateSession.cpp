/*
 * Feeds the pointer's points to a stroke while the button is down and copies the resulting path
 * into the graphic after each step. The press builds the fit queue on the document's operation
 * queue, then the stroke on top of it, with a fit limit that stays fixed until the release. The
 * release lets the stroke finish and then decides from its path whether to keep it. Without a
 * document no stroke exists: drags do nothing and the release is rejected.
 */
#include "canvas/creation/CanvasFreehandCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasCreateSessions.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/FreehandCreation.h"

namespace velloran {

double freehandFitTolerance(const FreehandFitSettings &settings, bool brush, double zoomPercent)
{
    return brush ? freehandFitLimit(settings.brushFit, settings.brushDynamic, zoomPercent)
                 : freehandFitLimit(settings.pencilFit, settings.pencilDynamic, zoomPercent);
}

FreehandFitSettings freehandFitSettingsOf(const FreehandToolHost &host)
{
    return {.pencilFit = host.pencilFit(),
            .pencilDynamic = host.pencilDynamic(),
            .brushFit = host.brushFit(),
            .brushDynamic = host.brushDynamic()};
}

// The brush is recognised by the identity of its class object, so any other class, a subclass of
// the brush included, is fitted with the pencil's settings.
CanvasFreehandCreateSession::CanvasFreehandCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                                         const CLVGraphicClass &graphicClass)
    : CanvasPathCreateSession(context, std::move(graphic), graphicClass),
      brush_(&graphicClass == &freehandStrokeClass(true))
{
}

// A fit still running keeps its own trail and finishes on it alone.
CanvasFreehandCreateSession::~CanvasFreehandCreateSession() = default;

void CanvasFreehandCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasPathCreateSession::beginWithEvent(event);
    CanvasContext *context = sessionContext();
    CLVDocument *document = context ? context->document() : nullptr;
    if (!document)
        return;
    const FreehandToolHost *host = freehandToolHost();
    // With no host the struct's own defaults apply: a fit of 7 for the pencil or 6 for the brush,
    // neither dynamic.
    const FreehandFitSettings settings = host ? freehandFitSettingsOf(*host) : FreehandFitSettings{};
    const double limit = freehandFitTolerance(settings, brush_, context->zoomPercent());
    // The stroke is given references to the queue and the clock, so both must outlive it. The
    // members are declared in that order, which destroys the stroke first.
    queue_ = std::make_unique<DocFreehandFitQueue>(document->docOperationQueue());
    stroke_ = std::make_unique<FreehandStroke>(sessionGraphic(), *queue_, clock_, strokePoint(event), limit,
                                               brush_ ? kBrushTrailFitSmooth : kBrushTrailFitCorners);
    setGraphicPath(stroke_->collectingTrail().bezPath());
}

void CanvasFreehandCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished() || !stroke_)
        return;
    stroke_->dragTo(strokePoint(event));
    setGraphicPath(sessionGraphic().bezPath());
}

void CanvasFreehandCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    finishSessionAccepted(finishStrokeAt(event));
}

bool CanvasFreehandCreateSession::finishStrokeAt(const CanvasEvent &event)
{
    if (!stroke_)
        return false;
    CanvasContext *context = sessionContext();
    BezierCreationHost *view = context ? context->graphicViewHost().asBezierCreationHost() : nullptr;
    const bool enough = stroke_->finishAt(strokePoint(event), view);
    // Read only after finishAt, so that the path judged and shown is the one the stroke ended
    // with.
    const BezierPath path = sessionGraphic().bezPath();
    setGraphicPath(path);
    // A click draws nothing: every point of it lies on one spot.
    const Rect bounds = path.isEmpty() ? Rect{} : path.bounds();
    return enough && (bounds.width() > 0 || bounds.height() > 0);
}

// Each link may be missing: the context, its path creation side, or that side's freehand tools.
FreehandToolHost *CanvasFreehandCreateSession::freehandToolHost() const
{
    CanvasContext *context = sessionContext();
    BezierCreationHost *creation = context ? context->graphicViewHost().asBezierCreationHost() : nullptr;
    return creation ? creation->asFreehandToolHost() : nullptr;
}

Point CanvasFreehandCreateSession::strokePoint(const CanvasEvent &event) const
{
    CanvasContext *context = sessionContext();
    // A release never scrolls; every other event scrolls as a drag would.
    return context ? context->trackedPointFromEvent(event) : Point{};
}

} // namespace velloran
