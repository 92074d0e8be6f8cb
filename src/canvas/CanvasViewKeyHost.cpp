#include "canvas/CanvasViewKeyHost.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

std::optional<Point> CanvasViewKeyHost::mouseLocationInWindow() const
{
    return view_.eventAdapter().mouseLocation();
}

std::optional<Size> CanvasViewKeyHost::windowSize() const
{
    const QWidget *window = view_.window();
    if (!window)
        return std::nullopt;
    return Size{double(window->width()), double(window->height())};
}

CLVEditTextView *CanvasViewKeyHost::fieldEditor()
{
    return view_.fieldEditor();
}

std::optional<QCursor> CanvasViewKeyHost::viewCursor() const
{
    return view_.graphicViewCursor();
}

void CanvasViewKeyHost::setViewCursor(std::optional<QCursor> cursor)
{
    view_.setGraphicViewCursor(std::move(cursor));
}

CLVSnap *CanvasViewKeyHost::listSnapGuide()
{
    return view_.listSnapGuide();
}

const CLVSnap *CanvasViewKeyHost::existingHorizontalGuideSnap() const
{
    return view_.existingSnapObject(SnapObjectKind::HorizontalGuide);
}

void CanvasViewKeyHost::clearSnaps()
{
    view_.clearSnaps();
}

} // namespace velloran
