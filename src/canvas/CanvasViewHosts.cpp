/*
 * While the canvas is drawn, the drawing and the on-screen lists read their state through these
 * calls and hand back marks to paint. The answers come from the view, its flags word and its
 * collaborators. The window controller is fetched on each call and may be null; then commands are
 * dropped and questions get a fixed answer. Guides, snaps and cursors paint only if they already
 * exist and are showing.
 */
#include "canvas/CanvasViewHosts.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/graphic/CLVSnap.h"

#include <QPalette>

namespace velloran {

namespace {

void drawSnapOfKind(CLVDocumentView &view, SnapObjectKind kind)
{
    // Painting never makes a snap object; one not made yet has nothing to show.
    CLVSnap *snap = view.snaps().existingSnapObject(kind);
    if (snap && snap->showSnap())
        snap->drawSnap();
}

} // namespace

const CanvasGeometry &CanvasViewHosts::canvasGeometry() const
{
    return view_.canvasGeometry();
}

void CanvasViewHosts::setScrollOrigin(Point origin)
{
    view_.setScrollOrigin(origin);
}

QColor CanvasViewHosts::canvasWindowColor() const
{
    return view_.palette().color(QPalette::Window);
}

GraphicViewHost &CanvasViewHosts::handlesView()
{
    return view_;
}

void CanvasViewHosts::setDrawingOnScreen(bool onScreen)
{
    if (CLVDocumentController *controller = view_.graphicController())
        controller->setDrawingOnScreen(onScreen);
}

// Each true must be followed by one false, since one pushes a hold and the other pops it, and
// nothing here counts them. A path that leaves drawing early still owes the pop.
void CanvasViewHosts::holdOffSyncWhileDrawing(bool hold)
{
    CLVDocumentController *controller = view_.graphicController();
    if (!controller)
        return;
    if (hold)
        controller->pushHoldOffSync(HoldOffLevel::Full);
    else
        controller->popHoldOffSync();
}

bool CanvasViewHosts::windowIsMain() const
{
    const CLVDocumentController *controller = view_.graphicController();
    // A view without a controller is treated as being in the main window.
    return controller ? controller->windowIsMain() : true;
}

CanvasHandlesTool CanvasViewHosts::handlesTool() const
{
    const CLVDocumentController *controller = view_.graphicController();
    // Without a controller, or with a palette that lacks the role, the tool counts as the arrow,
    // which ends as Other below. Only node editing and rotating have handles of their own kind
    // here, so a new tool is Other until it gets a branch.
    const auto *tools = controller ? dynamic_cast<const CanvasActionToolRole *>(controller->toolPalette()) : nullptr;
    const int tool = tools ? tools->toolPalletTool() : kArrowActionTool;
    if (tool == kNodeEditActionTool)
        return CanvasHandlesTool::NodeEdit;
    if (tool == kRotateActionTool)
        return CanvasHandlesTool::Rotate;
    return CanvasHandlesTool::Other;
}

bool CanvasViewHosts::knobsHidden() const
{
    return view_.knobsHidden();
}

bool CanvasViewHosts::rubberBandSubtracts() const
{
    return view_.docViewFlag(kSelectionSubtractsBit);
}

std::span<const CLVNode> CanvasViewHosts::selectedNodes() const
{
    return view_.selection().selectedNodes();
}

const CLVGraphic *CanvasViewHosts::textEditingGraphic() const
{
    return view_.textEditing().textEditingGraphic();
}

const std::shared_ptr<CLVGraphic> &CanvasViewHosts::creatingGraphic() const
{
    // A reference to the view's own pointer, which can be empty and follows later changes; copy it
    // to keep the graphic.
    return view_.creatingGraphic();
}

bool CanvasViewHosts::inspectHighlightShown() const
{
    return view_.docViewFlag(kInspectHighlightShownBit);
}

void CanvasViewHosts::setInspectHighlightShown(bool shown)
{
    view_.setDocViewFlag(kInspectHighlightShownBit, shown);
}

void CanvasViewHosts::drawFieldEditor(const Rect &rect)
{
    view_.textEditing().drawFieldEditor(rect);
}

void CanvasViewHosts::drawGuideSnapFeedback()
{
    // The order is that of painting, so a later kind lies over an earlier one where they meet. The
    // Drawing kind is left out because drawDrawingSnapFeedback paints it in a separate step.
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List})
        drawSnapOfKind(view_, kind);
}

void CanvasViewHosts::drawDrawingSnapFeedback()
{
    drawSnapOfKind(view_, SnapObjectKind::Drawing);
}

void CanvasViewHosts::drawExtendedCursors(CanvasPaintContext &paint)
{
    if (view_.cursorTracking().cursorSlots().mode != kNoExtendedCursor)
        view_.clvDrawCursor(paint);
}

void CanvasViewHosts::markTapeViewForRect(const Rect &rect)
{
    CanvasTapeView *tapeView = view_.cursorTracking().tapeView();
    // Non-null only if the tape view exists, is on screen and has a widget. The test below thus
    // covers tapeView as well, which the last line uses.
    const QWidget *tapeWidget = tapeView && tapeView->tapeViewOnScreen() ? tapeView->tapeViewWidget() : nullptr;
    if (!tapeWidget)
        return;
    const QRect device = view_.canvasGeometry().alignedDeviceRect(rect);
    // The tape is a widget of its own, so the rectangle goes from the viewport to the screen and
    // from there to the tape. With the viewport at (100, 200) and the tape at (100, 180) on the
    // screen, a corner at (10, 5) becomes (110, 205) and then (10, 25). The size is kept.
    const QPoint topLeft = tapeWidget->mapFromGlobal(view_.viewport()->mapToGlobal(device.topLeft()));
    tapeView->setNeedsDisplayInRect(QRect(topLeft, device.size()));
}

bool CanvasViewHosts::onScreenListsValid() const
{
    return view_.docViewFlag(kOnScreenGraphicsValidBit);
}

void CanvasViewHosts::setOnScreenListsValid(bool valid)
{
    // The lists' validity lives in the view's flags word, so other code that clears the same bit
    // makes them invalid too.
    view_.setDocViewFlag(kOnScreenGraphicsValidBit, valid);
}

GraphicViewHost *CanvasViewHosts::noticeView()
{
    // A deactivated view shows nothing and tells nothing.
    return view_.graphicDocument() ? &view_ : nullptr;
}

double CanvasViewHosts::halfHandleBoundsWidth() const
{
    const CLVDocumentController *controller = view_.graphicController();
    // The fallback of 5 is for the knob's bounds; CanvasViewCursorHost::halfHandleWidth measures
    // the knob itself and falls back to 4.
    return controller ? controller->graphicHalfHandleBoundsWidth() : 5;
}

} // namespace velloran
