#include "canvas/creation/CanvasLabelCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/ModifierFlags.h"
#include "text/labels/CLVLabelText.h"

namespace velloran {

namespace {

// Repainted around the line so that its handles and antialiased labels are covered.
constexpr double kLabelCreateRepaintOutset = 2;

} // namespace

CanvasLabelCreateSession::CanvasLabelCreateSession(CanvasContext &context, std::shared_ptr<CLVLabelText> labels,
                                                   const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, labels, graphicClass, std::move(finish)), labels_(*labels)
{
}

void CanvasLabelCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    pointer_ = canvas.documentPointFromWindow(event.locationInWindow);
    (void)labels_.beginDragCreation(canvas.document(), &canvas.graphicViewHost(), pointer_,
                                    canvas.visibleDocumentRect(),
                                    [&canvas, this](Point point) { return canvas.snappedPoint(point, labels_); });
}

void CanvasLabelCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    pointer_ = context().trackedPointFromEvent(event);
    moveEndTo(pointer_, event.modifierFlags);
}

void CanvasLabelCreateSession::flagsChanged(const CanvasEvent &event)
{
    if (!isFinished())
        moveEndTo(pointer_, event.modifierFlags);
}

void CanvasLabelCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    mouseDragged(event);
    finishLine();
}

void CanvasLabelCreateSession::moveEndTo(Point point, std::uint64_t modifierFlags)
{
    CanvasContext &canvas = context();
    GraphicViewHost &host = canvas.graphicViewHost();
    const auto repaint = [&] {
        canvas.setNeedsDisplayInRect(rectInset(host.centerScanRect(labels_.selectedBounds()), -kLabelCreateRepaintOutset,
                                               -kLabelCreateRepaintOutset));
    };
    repaint();
    const bool turned = (modifierFlags & kShiftKeyModifierFlag) != 0;
    const Point end = turned ? point : canvas.snappedPoint(point, labels_);
    labels_.labelCreationTo(end, turned);
    labels_.didChange();
    if (host.showCursorTape()) {
        TapeMarkInfo mark;
        const Point vector = labels_.endLabelPoint() - labels_.startLabelPoint();
        mark.width = vector.x;
        mark.height = vector.y;
        host.loadCursorTapePoint(labels_.endLabelPoint(), kTapeFoundStraightSegment, mark);
    }
    host.checkAndUpdateCursor(kCreationCornerCursorSlot, labels_.endLabelPoint());
    repaint();
}

void CanvasLabelCreateSession::finishLine()
{
    if (isFinished())
        return;
    const bool created = labels_.endDragCreation();
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kCreationCornerCursorSlot);
    if (const std::optional<Point> mouse = host.mouseLocationOutsideOfEventStream())
        host.checkAndUpdateCursor(kPointerCursorSlot, *mouse);
    finishSession(created);
}

} // namespace velloran
