/*
 * Decides what a press with the hand tool starts: a pan of the canvas or a move of the selection.
 * selectAndMoveWithEvent reads the modifiers and the selection count, changes at most one
 * graphic's selected state, then hands the press to the session host. Panning runs as a drag
 * session that keeps the scroll origin and zoom found at the press and works out each new origin
 * from those.
 */
#include "canvas/tools/CanvasHandTool.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/ModifierFlags.h"

#include <algorithm>

namespace velloran {

namespace {

// The canvas follows the pointer: window pixels become document points; y runs down in both.
class PanSession final : public CanvasToolDragSession {
public:
    PanSession(CanvasContext &context, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(context, mouseDown, false), origin_(context.geometry().scrollOrigin()),
          zoom_(context.geometry().zoomPercent() / 100)
    {
        context.cursorTracking().clearCursor(0);
    }

private:
    // The offset is measured from the press, not from the previous event, so steps don't
    // accumulate error. At 200 percent zoom_ is 2, and a drag 100 pixels right lowers the origin's
    // x by 50 points.
    void step(const CanvasEvent &event) override
    {
        const Point moved = event.locationInWindow - mouseDown().locationInWindow;
        if (zoom_ > 0)
            context().setScrollOrigin(origin_ - moved * (1 / zoom_));
    }
    void ended(const CanvasEvent &up) override
    {
        (void)up;
        if (const std::optional<Point> mouse = context().graphicViewHost().mouseLocationOutsideOfEventStream())
            context().cursorTracking().checkAndUpdateCursor(0, *mouse);
    }

    Point origin_;
    double zoom_;
};

} // namespace

void panWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    // A running tool session is left alone: the press then starts no pan.
    if (context.document() && context.controller() && !context.sessions().toolSession())
        CanvasToolDragSession::begin(std::make_shared<PanSession>(context, mouseDown));
}

void selectAndMoveWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    const std::uint64_t flags = mouseDown.modifierFlags;
    if (flags & kOptionKeyModifierFlag) {
        panWithEvent(context, mouseDown);
        return;
    }
    const std::size_t selectedCount = context.selection().selectedGraphics().size();
    const bool plain = selectedCount < 2 || !(flags & kCommandKeyModifierFlag);
    // With something selected and no Shift, the selection moves without a hit test, wherever the
    // press lands. Of three selected graphics, Shift adds a fourth, while Command without Shift
    // drops one and moves the other two.
    if (selectedCount > 0 && !(flags & kShiftKeyModifierFlag) && plain) {
        context.sessions().beginMoveSelectionWithEvent(mouseDown);
        return;
    }
    const HitGraphicList under
        = selCheckGraphicsUnderPoint(context, context.documentPointFromWindow(mouseDown.locationInWindow));
    // From the bottom-most graphic up: the first one whose state the click changes.
    const auto found = std::find_if(under.begin(), under.end(), [&](const std::shared_ptr<CLVGraphic> &graphic) {
        return plain ? !graphic->selected() : graphic->selected();
    });
    // Nothing under the pointer can change state, so no move begins either.
    if (found == under.end())
        return;
    if (plain)
        context.selection().selectGraphicAction(*found);
    else
        context.selection().deselectGraphicAction(*found);
    context.sessions().beginMoveSelectionWithEvent(mouseDown);
}

} // namespace velloran
