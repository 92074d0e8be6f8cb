/*
 * Applies the selection tools, which add to, take from or replace the selection by rectangle, free
 * lasso or a single pick. The area tools first store in a flag of the view whether they subtract
 * and then start their drag, while a pick settles its modifiers and changes one graphic at once.
 * The closing repaint and panel sync are queued behind the gesture, because a lasso may still be
 * running as a session when the call returns.
 */
#include "canvas/tools/CanvasSelectionTools.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tools/CanvasAreaSelection.h"
#include "foundation/PanelSync.h"
#include "platform/EventTracking.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr std::uint64_t kPickModifierFlags
    = kShiftKeyModifierFlag | kControlKeyModifierFlag | kOptionKeyModifierFlag | kCommandKeyModifierFlag;

bool graphicIsSelectedIn(const CanvasContext &context, const std::shared_ptr<CLVGraphic> &graphic)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = context.selection().selectedGraphics();
    return std::find(selection.begin(), selection.end(), graphic) != selection.end();
}

} // namespace

CanvasAreaTest selectToolAreaTest(int dragSelect, bool optionDown)
{
    // Preference 0 takes what the band touches, and with Option only what it encloses; preference
    // 1 does the reverse.
    const bool enclosing = (dragSelect != 0 && !optionDown) || (dragSelect != 1 && optionDown);
    return enclosing ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting;
}

void setSelectActionWithEvent(CanvasContext &context, int selectAction, const CanvasEvent &event)
{
    // The three known actions each set the flag outright, so none inherits it from the gesture
    // before. Any other value leaves both the flag and the selection as they are.
    switch (selectAction) {
    case kSelectActionAdd:
        context.setDocViewFlag(kSelectionSubtractsBit, false);
        break;
    case kSelectActionDeselect:
        context.setDocViewFlag(kSelectionSubtractsBit, true);
        break;
    case kSelectActionSelect:
        // Shift keeps the present selection, so that the lasso extends it instead of starting
        // afresh.
        if (!(event.modifierFlags & kShiftKeyModifierFlag))
            context.selection().clearSelection();
        context.setDocViewFlag(kSelectionSubtractsBit, (event.modifierFlags & kCommandKeyModifierFlag) != 0);
        break;
    default:
        break;
    }
}

void pickSelectWithEvent(CanvasContext &context, int selectAction, const CanvasEvent &event, bool topPick)
{
    const CanvasAreaGraphicList under = selCheckGraphicsUnderPoint(context, context.documentPointFromWindow(event.locationInWindow));
    int action = selectAction;
    // Modifiers matter only to the plain select action; add and deselect ignore them. Command wins
    // over Shift when both are down, and Control or Option alone changes nothing.
    if ((event.modifierFlags & kPickModifierFlags) && action == kSelectActionSelect) {
        if (event.modifierFlags & kCommandKeyModifierFlag)
            action = kSelectActionDeselect;
        else if (event.modifierFlags & kShiftKeyModifierFlag)
            action = kSelectActionAdd;
    }
    // A pick on empty canvas clears the selection for every action, add and deselect included.
    if (action == kSelectActionSelect || under.empty())
        context.selection().clearSelection();
    if (under.empty())
        return;
    // The list runs from the bottom-most graphic (index 0) up.
    const auto changes = [&](const std::shared_ptr<CLVGraphic> &graphic) {
        const bool selected = graphicIsSelectedIn(context, graphic);
        return action == kSelectActionDeselect ? selected : !selected;
    };
    std::shared_ptr<CLVGraphic> picked;
    if (topPick) {
        const auto found = std::find_if(under.rbegin(), under.rend(), changes);
        if (found != under.rend())
            picked = *found;
    } else {
        const auto found = std::find_if(under.begin(), under.end(), changes);
        if (found != under.end())
            picked = *found;
    }
    if (!picked)
        return;
    if (action == kSelectActionDeselect)
        context.selection().deselectGraphicAction(picked);
    else
        context.selection().selectGraphicAction(picked);
}

void selectWithSelectionTool(CanvasContext &context, int selectAction, const CanvasEvent &mouseDown, int tool)
{
    const std::weak_ptr<CanvasContext> alive = context.weakReference();
    switch (tool) {
    case kRectangleLassoTouchingTool:
    case kRectangleLassoEnclosedTool:
        setSelectActionWithEvent(context, selectAction, mouseDown);
        rubberbandSelectWithEvent(context, mouseDown,
                                  tool == kRectangleLassoEnclosedTool ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting);
        break;
    case kFreeLassoTouchingTool:
    case kFreeLassoEnclosedTool:
        setSelectActionWithEvent(context, selectAction, mouseDown);
        freeLassoSelectWithEvent(context, mouseDown,
                                 tool == kFreeLassoEnclosedTool ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting);
        break;
    case kTopPickTool:
    case kBottomPickTool:
        pickSelectWithEvent(context, selectAction, mouseDown, tool == kTopPickTool);
        break;
    default:
        break;
    }
    // With the canvas gone there is nothing left to repaint, but the panels are still brought up
    // to date.
    if (alive.expired()) {
        syncManagerFlush();
        return;
    }
    // After the area's drag, when it runs as a session.
    context.sessions().afterGesture([alive] {
        if (const std::shared_ptr<CanvasContext> canvas = alive.lock()) {
            for (const std::shared_ptr<CLVGraphic> &graphic : canvas->selection().orderedSelectedGraphics())
                canvas->invalidateGraphic(*graphic);
        }
        syncManagerFlush();
    });
}

} // namespace velloran
