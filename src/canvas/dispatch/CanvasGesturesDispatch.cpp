// The mouse-down dispatch: which one operation a click goes to, and the mouse and modifier entry
// points that feed a running create session.
#include "canvas/dispatch/CanvasGestures.h"

#include "application/CLVAppDelegate.h"
#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/doubleclick/CanvasDoubleClick.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/dispatch/CanvasGesturesHost.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/ModifierFlags.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

namespace velloran {

namespace {

// Null when there is no window, no palette or no creation tool chosen; callers treat all three as
// no creation waiting for a click.
const CLVGraphicClass *chosenCreationClass(const CanvasContext &context)
{
    const CanvasWindowControl *window = context.windowControl();
    const CanvasToolPalette *palette = window ? window->toolPalette() : nullptr;
    return palette ? palette->currentGraphicClass() : nullptr;
}

// A palette that does not implement the action tool role counts as the arrow, as does a missing
// window or palette.
int chosenActionTool(const CanvasContext &context)
{
    const CanvasWindowControl *window = context.windowControl();
    const auto *tools = window ? dynamic_cast<const CanvasActionToolRole *>(window->toolPalette()) : nullptr;
    return tools ? tools->toolPalletTool() : kArrowActionTool;
}

} // namespace

void CanvasGestures::postSelectionDidChange()
{
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &context_.graphicViewHost());
}

void CanvasGestures::mouseDown(const CanvasEvent &event)
{
    if (CanvasToolSession *session = toolSession()) {
        session->mouseDown(event);
        return;
    }
    // The operations below may destroy the canvas and these gestures with it. This local reference
    // is what can still be asked afterwards, before context_ or another member is touched.
    const std::weak_ptr<CanvasContext> alive = context_.weakReference();
    host_.endTrackpadGesture();
    if (ruler_ && ruler_->isRulerOn())
        ruler_->clearRulerStyleEditing();

    bool handled = clickHandledBeforeTools(event);
    // The host is asked first; the operations hear of the double click only when it declines.
    if (event.clickCount >= 2)
        handled = host_.handleDoubleClickWithEvent(event)
                  || (operations_ && operations_->handleDoubleClickWithEvent(event));
    context_.selection().setLastClearedSelection(nullptr);

    // An armed zoom tool goes before the creation, selection and action tools. If both zoom modes
    // are on, the rubber band is the one that runs.
    const bool zoomMode = !handled && zoomPalette_ && (zoomPalette_->zoomDrag() || zoomPalette_->zoomInteractive());
    if (zoomMode) {
        if (operations_) {
            if (zoomPalette_->zoomDrag())
                operations_->rubberbandZoomWithEvent(event);
            else
                operations_->interactiveZoomWithEvent(event);
        }
        if (!alive.expired())
            afterGesture([this] { context_.cursorTracking().resetToolSelection(); });
    } else if (!handled) {
        routeToTool(event);
    }
    // The gesture may have closed the window.
    if (alive.expired())
        return;
    // Queued behind the steps the zoom or routeToTool() registered, so after a drag the tool is
    // reset first and the snaps are cleared and the palettes synced last.
    afterGesture([this] {
        context_.dragHost()->clearSnaps();
        syncManagerFlush();
    });
}

bool CanvasGestures::takesPressBesideCanvas(Point point)
{
    if (toolSession() || context_.docViewFlag(kAbstractFillActiveBit))
        return true;
    if (operations_ && operations_->instantAlphaImageSet())
        return true;
    if (chosenCreationClass(context_))
        return false;
    return !selCheckGraphicsUnderPoint(context_, point).empty();
}

// Answers true when the press is used up and no tool may see it. The modes that take every press
// are checked before text editing, so a press in them does not end the editing here.
bool CanvasGestures::clickHandledBeforeTools(const CanvasEvent &event)
{
    if (context_.docViewFlag(kAbstractFillActiveBit)) {
        if (operations_) {
            operations_->abstractFillWithEvent(event);
            // Asked after the fill has run, so an instant alpha image that is set by then receives
            // the same press.
            if (operations_->instantAlphaImageSet())
                operations_->instantAlphaWithEvent(event);
        }
        // Also true without operations: in this mode a press does not fall through to the tools.
        return true;
    }
    if (operations_ && operations_->instantAlphaImageSet()) {
        operations_->instantAlphaWithEvent(event);
        return true;
    }
    const std::shared_ptr<CLVGraphic> editing = context_.selection().editingGraphic();
    if (!editing)
        return false;
    if (operations_ && operations_->textAreaClickWithEvent(*editing, event))
        return true;
    // A click that ends text editing does nothing else, unless a creation tool waits for it.
    context_.selection().endEditing();
    // With a creation tool chosen, one press both ends the editing and starts the new graphic;
    // otherwise a second press is needed to select or drag.
    return chosenCreationClass(context_) == nullptr;
}

// The first match wins: creation tool, paint bucket, another selection tool, then the action tool
// of the palette. An action tool is therefore reached only while the selection tool is 0.
void CanvasGestures::routeToTool(const CanvasEvent &event)
{
    if (const CLVGraphicClass *graphicClass = chosenCreationClass(context_)) {
        runCreationTool(*graphicClass, event);
        return;
    }
    if (selectionTools_ && selectionTools_->selectionTool() == kPaintBucketSelectionTool) {
        // The bucket stays chosen until the fill it starts is done.
        if (operations_)
            operations_->paintBucketWithEvent(event);
        return;
    }
    if (selectionTools_ && selectionTools_->selectionTool() != 0) {
        const std::weak_ptr<CanvasContext> alive = context_.weakReference();
        const int tool = selectionTools_->selectionTool();
        if (operations_)
            operations_->selectWithEvent(event, tool);
        if (!alive.expired())
            afterGesture([this] {
                // Read when the work runs, not when it is queued, so after a drag the reset
                // follows the tape state at the release.
                const bool tape = context_.docViewFlag(kTapeCursorActiveBit);
                if (selectionTools_)
                    selectionTools_->selectionToolWasUsedResetTool(tape ? kTapeActionTool : kArrowActionTool);
            });
        return;
    }
    // The tape works without operations, because the gestures handle it themselves. Other tools
    // need them, and a number outside the arrow to node edit range starts nothing.
    const int tool = chosenActionTool(context_);
    if (tool == kTapeActionTool)
        tapeToolSelectAndTrackMouseWithEvent(event);
    else if (tool >= kArrowActionTool && tool <= kNodeEditActionTool && operations_)
        operations_->actionToolWithEvent(tool, event);
    // The selection is read when this runs, so after a drag the graphics selected at its end are
    // the ones repainted.
    afterGesture([this] {
        for (const std::shared_ptr<CLVGraphic> &graphic : context_.selection().orderedSelectedGraphics())
            context_.invalidateGraphic(*graphic);
    });
}

// Opens the undo group of the press, clears the selection in it and begins the session. The group
// is closed at the end of this method, or by createSessionDidFinishAccepted() when a drag keeps it
// open; exactly one of them may do it, and pressStepOpen_ tells which.
void CanvasGestures::runCreationTool(const CLVGraphicClass &graphicClass, const CanvasEvent &event)
{
    CLVDocument *document = context_.document();
    SyncHoldOffRole *controller = context_.controller() ? context_.syncHoldOff() : nullptr;
    if (!document || !controller)
        return;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The clearing of the selection belongs to the creation's undo step.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    // The full hold-off covers the clearing alone and is popped before the session begins, which
    // pushes its own, weaker level for as long as it runs.
    controller->pushHoldOffSync(HoldOffLevel::Full);
    context_.selection().clearSelection();
    controller->popHoldOffSync();
    const std::weak_ptr<CanvasContext> alive = context_.weakReference();
    if (!beginCreateSessionOfClass(graphicClass, event)) {
        if (!alive.expired()) {
            context_.cursorTracking().resetToolSelection();
            postSelectionDidChange();
        }
    } else if (!alive.expired() && createSession_ && createSession_->keepsPressInItsStep()) {
        // A drag: the group stays open until its release, so that the press and the new graphic
        // are one undo step.
        pressStepOpen_ = true;
        return;
    }
    // Reached when no session began, when it finished within the press, or when it goes on without
    // keeping the press. In the last case its finish records a group of its own.
    undo.endUndoGrouping();
}

// Serves drag sessions as well as create sessions, since toolSession() answers whichever runs;
// false leaves the event to the caller.
bool CanvasGestures::mouseDragged(const CanvasEvent &event)
{
    CanvasToolSession *session = toolSession();
    if (!session)
        return false;
    session->mouseDragged(event);
    return true;
}

bool CanvasGestures::mouseUp(const CanvasEvent &event)
{
    CanvasToolSession *session = toolSession();
    if (!session)
        return false;
    session->mouseUp(event);
    return true;
}

void CanvasGestures::flagsChanged(const CanvasEvent &event)
{
    if (CanvasToolSession *session = toolSession())
        session->flagsChanged(event);
    // The cursor follows the modifiers during a session too. While a creation tool is chosen the
    // method ends here, and the drag-select flag keeps its last value.
    if (const CLVGraphicClass *graphicClass = chosenCreationClass(context_)) {
        context_.setDocumentCursor(graphicClass->creationCursorWithModifierFlags(documentServicesOf(context_.document()),
                                                                                   event.modifierFlags));
        return;
    }
    // Option inverts the drag-select preference for the next rubber band.
    if (appDelegate_)
        appDelegate_->fields().alternateDragSelect = (event.modifierFlags & kOptionKeyModifierFlag) != 0;
}

// Only a create session that keeps its press blocks the menu; during other create sessions and
// during drag sessions it still opens.
void CanvasGestures::rightMouseDown(const CanvasEvent &event)
{
    // A shape being dragged out holds the mouse until its release: no menu opens over it.
    if (createSession_ && createSession_->keepsPressInItsStep())
        return;
    if (menuPresenter_)
        menuPresenter_->popUpContextMenu(event);
}

} // namespace velloran
