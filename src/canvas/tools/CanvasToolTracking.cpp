#include "canvas/tools/CanvasToolTracking.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/tracking/CanvasGestures.h"

namespace velloran {

CanvasToolTracking::CanvasToolTracking(CLVDocumentView &view)
    : view_(&view), document_(view.graphicDocument()), controller_(view.graphicController())
{
}

bool CanvasToolTracking::open()
{
    if (view_)
        source_ = view_->gestures().beginMouseTracking();
    return source_ != nullptr;
}

std::optional<TrackedMouseEvent> CanvasToolTracking::next(TrackedEventMask mask)
{
    return source_ ? source_->nextEventMatchingMask(mask) : std::nullopt;
}

} // namespace velloran
