/*
 * Answers the key chain's questions from the live view on each call and stores nothing; without a
 * window the size is empty.
 */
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

} // namespace velloran
