/*
 * Keeps one slot for each kind of snap object and fills it when the kind is first asked for.
 * Clearing, the mark check and release look only at what the slots hold, so none of them makes an
 * object.
 */
#include "canvas/snapping/CanvasSnaps.h"

#include "canvas/context/CanvasContext.h"

namespace velloran {

CanvasSnaps::CanvasSnaps(CanvasContext &canvas) : canvas_(canvas) {}

CanvasSnaps::~CanvasSnaps() = default;

CLVSnap *CanvasSnaps::existingSnapObject(SnapObjectKind kind) const
{
    return objects_[std::size_t(kind)].get();
}

CLVSnap *CanvasSnaps::snapObject(SnapObjectKind kind)
{
    std::unique_ptr<CLVSnap> &snap = objects_[std::size_t(kind)];
    CLVDocumentController *controller = canvas_.controller();
    CLVDocument *document = canvas_.document();
    // If any of the three is missing the slot stays empty, null is returned, and the next call
    // tries again.
    if (!snap && factory_ && controller && document)
        snap = factory_->makeSnap(kind, *controller, *document, canvas_);
    return snap.get();
}

void CanvasSnaps::clearSnaps()
{
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List, SnapObjectKind::Drawing}) {
        if (CLVSnap *snap = existingSnapObject(kind))
            snap->snapSnap(false);
    }
}

void CanvasSnaps::snapMarksChanged()
{
    bool shown = false;
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List}) {
        const CLVSnap *snap = existingSnapObject(kind);
        shown = shown || (snap && snap->showSnap());
    }
    // The remembered state gives one more redraw when the last mark disappears, which wipes it off
    // the canvas.
    if (shown || pointMarksShown_)
        canvas_.setNeedsDisplay();
    pointMarksShown_ = shown;
}

void CanvasSnaps::releaseSnapObjects()
{
    for (std::unique_ptr<CLVSnap> &snap : objects_)
        snap.reset();
}

} // namespace velloran
