// The opening that the tools' tracking loops share: the drawing and its window controller, the
// mark that a drag is in progress, a watch on the view (the nested event loop can close the
// window under the drag) and the view's source of the drag's events.
#pragma once

#include "platform/EventTracking.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;

class CanvasToolTracking {
public:
    explicit CanvasToolTracking(CLVDocumentView &view);
    CanvasToolTracking(const CanvasToolTracking &) = delete;
    CanvasToolTracking &operator=(const CanvasToolTracking &) = delete;

    // The view has a drawing and a controller: a loop can run.
    [[nodiscard]] bool ready() const { return document_ && controller_; }
    [[nodiscard]] CLVDocument &document() const { return *document_; }
    [[nodiscard]] CLVDocumentController &controller() const { return *controller_; }
    [[nodiscard]] bool viewAlive() const { return !view_.isNull(); }

    // Opens the view's source of the drag's events; false when it has none.
    bool open();
    [[nodiscard]] MouseTrackingSource *source() const { return source_.get(); }
    // The next event of the mask; none when no source is open or the drag can go on no longer.
    [[nodiscard]] std::optional<TrackedMouseEvent> next(TrackedEventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask);
    // Ends the source, so that the input it held back runs again.
    void close() { source_.reset(); }

private:
    QPointer<CLVDocumentView> view_;
    TrackingInProgressGuard tracking_;
    CLVDocument *document_;
    CLVDocumentController *controller_;
    std::unique_ptr<MouseTrackingSource> source_;
};

} // namespace velloran
