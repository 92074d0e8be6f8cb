#include "model/path/freehand/FreehandCreation.h"

#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/FreehandStroke.h"

namespace velloran {

double freehandFitLimit(double fitValue, bool dynamic, double zoomPercent)
{
    if (dynamic && zoomPercent > 1.0)
        return fitValue / (zoomPercent * 0.01);
    return fitValue;
}

bool freehandCreateWithEvent(CLVBezier &graphic, const CreationEvent &mouseDown, BezierCreationHost *view,
                             FreehandFitQueue &queue, FreehandWaitClock &clock, double errorLimit, int fitMethod)
{
    if (!view)
        return false;
    // Mouse-moved events flow while the source lives.
    std::unique_ptr<CreationEventSource> source = view->beginCreationEvents();
    if (!source)
        return false;
    graphic.setGraphicDocument(view->graphicDocument());
    const Point press = view->convertPointFromWindow(mouseDown.locationInWindow);
    FreehandStroke stroke(graphic, queue, clock, press, errorLimit, fitMethod);
    for (;;) {
        const std::optional<CreationEvent> event = source->nextEventMatchingMask(kFreehandCreationEventMask);
        if (!event) {
            // The window went away: nothing more is asked of the view and nothing is added.
            return false;
        }
        const Point q = view->checkEdgesAndGetPointFromEvent(*event);
        const bool mouseUp = event->type == CreationEventType::LeftMouseUp;
        if (view->showCursorTape())
            view->loadCursorTapePoint(q);
        if (mouseUp)
            return stroke.finishAt(q, view);
        stroke.dragTo(q);
        view->checkAndUpdateCursor(q);
    }
}

bool freehandViewCanDraw(BezierCreationHost *view)
{
    return view && view->graphicDocument() && view->asFreehandToolHost();
}

bool freehandKindCreate(CLVBezier &graphic, FreehandKind kind, const CreationEvent &mouseDown, BezierCreationHost *view)
{
    if (!freehandViewCanDraw(view))
        return false;
    FreehandToolHost &tools = *view->asFreehandToolHost();
    CLVDocument &document = *view->graphicDocument();
    if (kind == FreehandKind::Silhouette) {
        // The silhouette tool stays chosen after use.
        tools.setHoldButtonOnUse(true);
        tools.externalDoubleClick();
    }
    const bool brush = kind == FreehandKind::Brush;
    const double limit = brush ? freehandFitLimit(tools.brushFit(), tools.brushDynamic(), document.zoomPercent())
                               : freehandFitLimit(tools.pencilFit(), tools.pencilDynamic(), document.zoomPercent());
    DocFreehandFitQueue queue(document.docOperationQueue());
    SteadyFreehandWaitClock clock;
    const bool created = freehandCreateWithEvent(graphic, mouseDown, view, queue, clock, limit,
                                                 brush ? kBrushTrailFitSmooth : kBrushTrailFitCorners);
    return accreteSilhouette(graphic, document, tools, kind == FreehandKind::Silhouette, created);
}

} // namespace velloran
