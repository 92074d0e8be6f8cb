#include "canvas/tools/CanvasSelectionTools.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/tools/CanvasAreaSelection.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"

#include <QPointer>

#include <algorithm>

namespace velloran {

namespace {

constexpr std::uint64_t kPickModifierFlags
    = kShiftKeyModifierFlag | kControlKeyModifierFlag | kOptionKeyModifierFlag | kCommandKeyModifierFlag;

bool graphicIsSelectedIn(const CLVDocumentView &view, const std::shared_ptr<CLVGraphic> &graphic)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = view.selection().selectedGraphics();
    return std::find(selection.begin(), selection.end(), graphic) != selection.end();
}

} // namespace

CanvasAreaTest selectToolAreaTest(int dragSelect, bool optionDown)
{
    const bool enclosing = (dragSelect != 0 && !optionDown) || (dragSelect != 1 && optionDown);
    return enclosing ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting;
}

void setSelectActionWithEvent(CLVDocumentView &view, int selectAction, const CanvasEvent &event)
{
    switch (selectAction) {
    case kSelectActionAdd:
        view.setDocViewFlag(kSelectionSubtractsBit, false);
        break;
    case kSelectActionDeselect:
        view.setDocViewFlag(kSelectionSubtractsBit, true);
        break;
    case kSelectActionSelect:
        if (!(event.modifierFlags & kShiftKeyModifierFlag))
            view.selection().clearSelection();
        view.setDocViewFlag(kSelectionSubtractsBit, (event.modifierFlags & kCommandKeyModifierFlag) != 0);
        break;
    default:
        break;
    }
}

void pickSelectWithEvent(CLVDocumentView &view, int selectAction, const CanvasEvent &event, bool topPick)
{
    const CanvasAreaGraphicList under = view.selCheckGraphicsUnderPoint(view.convertPointFromWindow(event.locationInWindow));
    int action = selectAction;
    if ((event.modifierFlags & kPickModifierFlags) && action == kSelectActionSelect) {
        if (event.modifierFlags & kCommandKeyModifierFlag)
            action = kSelectActionDeselect;
        else if (event.modifierFlags & kShiftKeyModifierFlag)
            action = kSelectActionAdd;
    }
    if (action == kSelectActionSelect || under.empty())
        view.selection().clearSelection();
    if (under.empty())
        return;
    // The list runs from the bottom-most graphic (index 0) up.
    const auto changes = [&](const std::shared_ptr<CLVGraphic> &graphic) {
        const bool selected = graphicIsSelectedIn(view, graphic);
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
        view.selection().deselectGraphicAction(picked);
    else
        view.selection().selectGraphicAction(picked);
}

void selectWithSelectionTool(CLVDocumentView &view, int selectAction, const CanvasEvent &mouseDown, int tool)
{
    QPointer<CLVDocumentView> alive(&view);
    switch (tool) {
    case kRectangleLassoTouchingTool:
    case kRectangleLassoEnclosedTool:
        setSelectActionWithEvent(view, selectAction, mouseDown);
        rubberbandSelectWithEvent(view, mouseDown,
                                  tool == kRectangleLassoEnclosedTool ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting);
        break;
    case kFreeLassoTouchingTool:
    case kFreeLassoEnclosedTool:
        setSelectActionWithEvent(view, selectAction, mouseDown);
        freeLassoSelectWithEvent(view, mouseDown,
                                 tool == kFreeLassoEnclosedTool ? CanvasAreaTest::Inside : CanvasAreaTest::Intersecting);
        break;
    case kTopPickTool:
    case kBottomPickTool:
        pickSelectWithEvent(view, selectAction, mouseDown, tool == kTopPickTool);
        break;
    default:
        break;
    }
    if (!alive) {
        syncManagerFlush();
        return;
    }
    // After the area's drag, when it runs as a session.
    view.gestures().afterGesture([alive] {
        if (alive)
            alive->invalidateGraphics(alive->selection().orderedSelectedGraphics());
        syncManagerFlush();
    });
}

} // namespace velloran
