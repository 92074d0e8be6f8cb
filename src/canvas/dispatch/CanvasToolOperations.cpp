/*
 * Carries the canvas's mouse operations over to the free functions that do the work. The context
 * is fetched from the view again at each use, and a call gathers what its tool needs beside the
 * event, such as the palette's chosen action or the drag-select setting. What must outlast a call
 * lives in the object, such as the fill mode, the special knobs handed to the select tools and the
 * starter for system drags.
 */
#include "canvas/dispatch/CanvasToolOperations.h"

#include "application/CLVAppDelegate.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/drag/CanvasDragOut.h"
#include "canvas/knife/CanvasCutTools.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/tools/CanvasHandTool.h"
#include "canvas/tools/CanvasSelectTool.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "canvas/tools/CanvasZoomTools.h"
#include "canvas/tracking/CanvasTextLinkHandles.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

void CanvasToolOperations::selectWithEvent(const CanvasEvent &event, int selectionTool)
{
    // Without a palette the tool falls back to the plain select action.
    const CanvasSelectionToolsPalette *palette = canvasContextOf(view_).sessions().selectionToolsPalette();
    const int action = palette ? palette->selectAction() : kSelectActionSelect;
    selectWithSelectionTool(canvasContextOf(view_), action, event, selectionTool);
}

void CanvasToolOperations::paintBucketWithEvent(const CanvasEvent &event)
{
    // The click starts the fill and then waits for the map like any early click.
    abstractFill_.abstractFill();
    // The flag is read after abstractFill() has run, so the click goes on only if the fill mode is
    // active by then.
    if (canvasContextOf(view_).docViewFlag(kAbstractFillActiveBit))
        abstractFill_.abstractFillWithEvent(event);
}

void CanvasToolOperations::rubberbandZoomWithEvent(const CanvasEvent &event)
{
    // Qualified because the member of the same name hides the free function inside the class.
    velloran::rubberbandZoomWithEvent(canvasContextOf(view_), event);
}

void CanvasToolOperations::interactiveZoomWithEvent(const CanvasEvent &event)
{
    velloran::interactiveZoomWithEvent(canvasContextOf(view_), event);
}

void CanvasToolOperations::actionToolWithEvent(int tool, const CanvasEvent &event)
{
    if (tool == kHandActionTool) {
        selectAndMoveWithEvent(canvasContextOf(view_), event);
        return;
    }
    if (tool == kRotateActionTool) {
        clvRotateWithEvent(canvasContextOf(view_), event);
        return;
    }
    if (tool == kKnifeActionTool) {
        knifeWithEvent(canvasContextOf(view_), event);
        return;
    }
    if (tool == kInsertActionTool) {
        bezInsertPointWithEvent(canvasContextOf(view_), event);
        return;
    }
    // Past the four tools above, only the arrow and node edit tools are known; another number
    // leaves the event unused.
    if (tool != kArrowActionTool && tool != kNodeEditActionTool)
        return;
    // The delegate may be absent, and drag-select is then 0.
    const CLVAppDelegate *delegate = canvasContextOf(view_).sessions().appDelegate();
    const int dragSelect = delegate ? delegate->fields().dragSelect : 0;
    if (tool == kNodeEditActionTool)
        nodeEditAndTrackMouseWithEvent(canvasContextOf(view_), event, dragSelect, specials_);
    else
        selectAndTrackMouseWithEvent(canvasContextOf(view_), event, dragSelect, specials_);
}

bool CanvasToolOperations::textAreaClickWithEvent(CLVGraphic &editing, const CanvasEvent &event)
{
    // A free area's handles are knobs of the selected area, which the select tool tracks; only
    // the text in a shape, whose knobs are its shape's, is asked here.
    auto *area = textAreaGraphicOf(&editing);
    // An area with no containing graphic is turned away here, so the press stays free for the
    // select tool.
    if (!area || !area->acceptsTextLink() || !area->containingGraphicO())
        return false;
    return checkLinkHandlesWithEvent(canvasContextOf(view_), *area, event);
}

std::optional<CanvasDragImage> CanvasToolOperations::buildDragImage(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                                    const Rect &visibleBounds, const Rect &hiddenBounds,
                                                                    int moveImage)
{
    // The hidden bounds play no part: the picture shows what is drawn.
    (void)hiddenBounds;
    // The adjusted rectangle, not the caller's, is the one the picture's offset is measured from.
    return buildDragImageWithGraphics(graphics, canvasContextOf(view_).geometry().centerScanRect(visibleBounds), moveImage,
                                      dragImageSettingsOf(canvasContextOf(view_)));
}

int CanvasToolOperations::mouseDraggedOffOurWindow(const CanvasEvent &mouseDown, int edgeCode,
                                                   const CanvasDragOutContext &context)
{
    // One default starter serves every canvas, built at the first call, and steps in only while
    // setDragStarter has given none.
    static QtCanvasDragStarter qtStarter;
    return velloran::mouseDraggedOffOurWindow(canvasContextOf(view_), mouseDown, edgeCode, context,
                                              dragStarter_ ? *dragStarter_ : qtStarter);
}

} // namespace velloran
