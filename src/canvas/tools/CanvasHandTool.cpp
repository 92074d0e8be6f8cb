#include "canvas/tools/CanvasHandTool.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/ModifierFlags.h"

#include <algorithm>

namespace velloran {

namespace {

// The canvas follows the pointer: window pixels become document points; y runs down in both.
class PanSession final : public CanvasToolDragSession {
public:
    PanSession(CLVDocumentView &view, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(view, mouseDown, false), origin_(view.canvasGeometry().scrollOrigin()),
          zoom_(view.canvasGeometry().zoomPercent() / 100)
    {
        view.cursorTracking().clearCursor(0);
    }

private:
    void step(const CanvasEvent &event) override
    {
        const Point moved = event.locationInWindow - mouseDown().locationInWindow;
        if (zoom_ > 0)
            view().setScrollOrigin(origin_ - moved * (1 / zoom_));
    }
    void ended(const CanvasEvent &up) override
    {
        (void)up;
        if (const std::optional<Point> mouse = view().mouseLocationOutsideOfEventStream())
            context().cursorTracking().checkAndUpdateCursor(0, *mouse);
    }

    Point origin_;
    double zoom_;
};

} // namespace

void panWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    if (view.graphicDocument() && view.graphicController() && !view.gestures().toolSession())
        CanvasToolDragSession::begin(std::make_shared<PanSession>(view, mouseDown));
}

void selectAndMoveWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    const std::uint64_t flags = mouseDown.modifierFlags;
    if (flags & kOptionKeyModifierFlag) {
        panWithEvent(view, mouseDown);
        return;
    }
    const std::size_t selectedCount = view.selection().selectedGraphics().size();
    const bool plain = selectedCount < 2 || !(flags & kCommandKeyModifierFlag);
    if (selectedCount > 0 && !(flags & kShiftKeyModifierFlag) && plain) {
        view.gestures().beginMoveSelectionWithEvent(mouseDown);
        return;
    }
    const CLVDocumentView::GraphicList under
        = view.selCheckGraphicsUnderPoint(view.convertPointFromWindow(mouseDown.locationInWindow));
    // From the bottom-most graphic up: the first one whose state the click changes.
    const auto found = std::find_if(under.begin(), under.end(), [&](const std::shared_ptr<CLVGraphic> &graphic) {
        return plain ? !graphic->selected() : graphic->selected();
    });
    if (found == under.end())
        return;
    if (plain)
        view.selection().selectGraphicAction(*found);
    else
        view.selection().deselectGraphicAction(*found);
    view.gestures().beginMoveSelectionWithEvent(mouseDown);
}

} // namespace velloran
