/*
 * A drag session drives the canvas through this host and may hold it longer than the view exists.
 * The view is therefore kept in a QPointer, which turns null when the view is destroyed, and each
 * call tests it before use. With the view gone, commands do nothing and questions answer false or
 * empty. While it lives, calls go on to its gestures, selection, cursor tracking and model roles.
 */
#include "canvas/CanvasViewDragHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/roles/TapeRole.h"

namespace velloran {

CanvasViewDragHost::CanvasViewDragHost(CLVDocumentView &view) : view_(&view) {}

CanvasViewDragHost::~CanvasViewDragHost() = default;

bool CanvasViewDragHost::canvasAlive() const
{
    return !view_.isNull();
}

bool CanvasViewDragHost::beginDragSession(std::shared_ptr<CanvasToolSession> session)
{
    // The view is tested first because the later conditions use it. A session is refused while
    // another tool session runs, so a second one never replaces the first. On false nothing has
    // started, and the caller must not expect dragSessionDidFinish to follow.
    if (!view_ || !session || !view_->graphicDocument() || !view_->graphicController() || view_->gestures().toolSession())
        return false;
    view_->gestures().beginDragSession(std::move(session));
    return true;
}

void CanvasViewDragHost::dragSessionDidFinish()
{
    if (view_)
        view_->gestures().dragSessionDidFinish();
}

void CanvasViewDragHost::popUpContextMenu(const CanvasEvent &mouseDown)
{
    if (!view_)
        return;
    // The gestures may have no menu presenter, in which case the press opens no menu.
    if (CanvasMenuPresenter *menus = view_->gestures().menuPresenter())
        menus->popUpContextMenu(mouseDown);
}

void CanvasViewDragHost::replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic,
                                        const std::shared_ptr<CLVGraphic> &newGraphic)
{
    if (view_)
        view_->modelRoles().replaceGraphic(oldGraphic, newGraphic);
}

void CanvasViewDragHost::invalidateGraphic(CLVGraphic &graphic)
{
    if (!view_)
        return;
    view_->invalidateGraphic(graphic);
    // Connected graphics are repainted with the one that changed. Only direct connections count:
    // if A connects to B and B to C, changing A repaints A and B. Empty entries are skipped.
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected)
            view_->invalidateGraphic(*connected);
    }
}

void CanvasViewDragHost::clearSnaps()
{
    if (view_)
        view_->clearSnaps();
}

void CanvasViewDragHost::updateTrackingCursor(Point point)
{
    if (view_)
        view_->cursorTracking().checkAndUpdateCursor(0, point);
}

void CanvasViewDragHost::followPointWithCursorTape(Point point)
{
    if (view_ && view_->cursorTracking().showCursorTape())
        view_->cursorTracking().loadCursorTapePoint(point);
}

void CanvasViewDragHost::followPointWithCursorTape(Point point, CLVGraphic &edited)
{
    // Tested before the mark is prepared, so a tape that is not shown costs no work and the edited
    // graphic is not asked.
    if (!view_ || !view_->cursorTracking().showCursorTape())
        return;
    TapeMarkInfo mark;
    // This call must come before the load: it fills mark and returns the state that goes with it,
    // and the tape takes both together with the point.
    const std::int64_t state = prepareEditingCursorTapePointOf(edited, point, &mark);
    view_->cursorTracking().loadCursorTapePoint(point, state, mark);
}

std::span<const CLVNode> CanvasViewDragHost::selectedNodes() const
{
    if (!view_)
        return {};
    // Borrowed from the selection, so copy the nodes before calling setSelectedNodes.
    return view_->selection().selectedNodes();
}

CanvasDragHost::GraphicList CanvasViewDragHost::graphicsWithSelectedNodes()
{
    GraphicList owners;
    if (view_)
        view_->selection().loadGraphicsWithSelectedNodes(owners);
    return owners;
}

void CanvasViewDragHost::setSelectedNodes(std::vector<CLVNode> nodes)
{
    // The list is taken by value and moved on, so a caller that is done with its own can move it
    // in and avoid a copy.
    if (view_)
        view_->selection().setSelectedNodesList(std::move(nodes));
}

} // namespace velloran
