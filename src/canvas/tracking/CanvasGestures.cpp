#include "canvas/tracking/CanvasGestures.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentView.h"
#include "platform/EventTracking.h"

namespace velloran {

CanvasGestures::CanvasGestures(CLVDocumentView &view) : view_(view) {}

CanvasGestures::~CanvasGestures() = default;

int CanvasGestures::moveImage() const
{
    return appDelegate_ ? appDelegate_->fields().moveImage : kMoveImageLiveGraphic;
}

std::unique_ptr<MouseTrackingSource> CanvasGestures::beginMouseTracking()
{
    if (trackingSourceFactory_)
        return trackingSourceFactory_();
    auto source = std::make_unique<WindowMouseTrackingSource>(view_.viewport());
    // The keys come to the view, which has the focus, not to its viewport.
    source->watchKeyboardOf(&view_);
    QWidget *port = view_.viewport();
    QWidget *top = view_.window();
    source->setLocationMapper([port, top](Point local) {
        const QPointF inWindow = port->mapTo(top, QPointF(local.x, local.y));
        return Point{inWindow.x(), inWindow.y()};
    });
    return source;
}

} // namespace velloran
