#include "canvas/CanvasViewTextEditingHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/CanvasViewDragHost.h"
#include "canvas/tracking/CanvasGestures.h"

namespace velloran {

void CanvasViewTextEditingHost::setTakesTextInput(bool takes)
{
    view_.setAttribute(Qt::WA_InputMethodEnabled, takes);
    view_.viewport()->setAttribute(Qt::WA_InputMethodEnabled, takes);
    if (takes)
        view_.setFocus(Qt::OtherFocusReason);
}

const CLVGraphic *CanvasViewTextEditingHost::creatingGraphic() const
{
    return view_.creatingGraphic().get();
}

CanvasTextEditingHost::GraphicList CanvasViewTextEditingHost::selectableGraphicsUnderPoint(Point point)
{
    return view_.selCheckGraphicsUnderPoint(point);
}

std::shared_ptr<CanvasDragHost> CanvasViewTextEditingHost::dragHost()
{
    return std::make_shared<CanvasViewDragHost>(view_);
}

std::vector<EditTextMenuItem> CanvasViewTextEditingHost::editTextMenuItems(CLVTextArea &area)
{
    CanvasMenuPresenter *presenter = view_.gestures().menuPresenter();
    return presenter ? presenter->editTextMenuItems(area) : std::vector<EditTextMenuItem>{};
}

} // namespace velloran
