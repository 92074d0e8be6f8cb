/*
 * Turns a mouse press into a selection change, a knob, node or link drag, a move of the selection,
 * or a rubber band. Both tools run the same function, and a flag decides whether knobs may be
 * treated as nodes. The function hit-tests, picks a next step, and falls back to another step when
 * a knob turns out not to be draggable. Drags run on as sessions after the press has been handled,
 * so what a click without a drag should do is copied into a callback that reaches the canvas
 * through a weak reference.
 */
#include "canvas/tools/CanvasSelectTool.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/nodes/CanvasNodeDragSession.h"
#include "canvas/tools/CanvasAreaSelection.h"
#include "canvas/tools/CanvasKnobDragSession.h"
#include "canvas/tools/CanvasKnobTracking.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairTangentRole.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/ModifierFlags.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// After a Shift-click has toggled a graphic, the rest of the gesture does nothing: a session
// takes its drags until the release.
class SwallowedSelectGesture final : public CanvasToolDragSession {
public:
    SwallowedSelectGesture(CanvasContext &context, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(context, mouseDown, false)
    {
    }

private:
    void step(const CanvasEvent &event) override { (void)event; }
    void ended(const CanvasEvent &up) override { (void)up; }
};

void swallowSelectGesture(CanvasContext &context, const CanvasEvent &mouseDown)
{
    CanvasToolDragSession::begin(std::make_shared<SwallowedSelectGesture>(context, mouseDown));
}

bool selectToolListHolds(const HitGraphicList &list, const std::shared_ptr<CLVGraphic> &graphic)
{
    return std::find(list.begin(), list.end(), graphic) != list.end();
}

} // namespace

void recordAndClearSelection(CanvasContext &context)
{
    const CanvasContext::GraphicList &ordered = context.selection().orderedSelectedGraphics();
    // The list is held by reference, so its first graphic has to be read before the selection is
    // cleared. With nothing selected, the graphic remembered from an earlier clear is kept.
    if (!ordered.empty())
        context.selection().setLastClearedSelection(ordered.front());
    context.selection().clearSelectionAction();
}

namespace {

// What a click on a knob that dragged nothing does next: with several graphics under the point,
// the one below the selected one is selected in its place.
struct SelectToolCycle {
    // The press point in document coordinates. All these members are copies taken at the press,
    // because the cycle may run only after a drag session has ended.
    Point point;
    std::uint64_t flags = 0;
    HitGraphicList under;
    // Taken from the selection as it was at the press, so a graphic that this press itself selects
    // does not count.
    bool anySelectedUnder = false;
    // The graphic whose knob was found under the press; null when there was none.
    std::shared_ptr<CLVGraphic> knobGraphic;
    bool nodeEdit = false;

    void operator()(CanvasContext &context) const
    {
        // A single graphic has nothing beneath it, and with none selected at the press there is no
        // place in the stack to step down from.
        if (!anySelectedUnder || under.size() < 2)
            return;
        const std::shared_ptr<CLVGraphic> below
            = sortOutHitGraphicAtPoint(context, point, false, under, knobGraphic.get(), flags);
        // The node edit tool leaves the selection alone when the hit test comes back to the
        // graphic whose knob was pressed, whereas the select tool clears the selection and selects
        // that graphic again.
        if (below && !(nodeEdit && below == knobGraphic)) {
            recordAndClearSelection(context);
            context.selection().selectGraphicAction(below);
        }
    }
};

// The canvas after a drag session of the tool, as after any of the tool's gestures.
void afterSelectToolDrag(CanvasContext &context)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : context.selection().orderedSelectedGraphics())
        context.invalidateGraphic(*graphic);
    context.dragHost()->clearSnaps();
    syncManagerFlush();
}

// A press on a text area's link handle pulls a link out of it, as a drag session; false when none
// could start. A pull that adds no link cycles.
bool beginLinkKnobDrag(CanvasContext &context, Index knob, CLVGraphic &graphic, const CanvasEvent &mouseDown,
                       CanvasSpecialKnobs *specials, const SelectToolCycle &cycle)
{
    SyncHoldOffRole *controller = context.syncHoldOff();
    CLVDocument *document = context.document();
    // Everything that can be refused is checked before the hold-off is pushed and the undo group
    // is opened, so these early returns have nothing to undo.
    if (!context.controller() || !controller || !document || context.sessions().toolSession())
        return false;
    // A group's link knob is its member text's: the link is pulled out of that text.
    const LinkKnobOwner owner = graphic.role<TextLinkKnobRole>()->linkKnobOwner(knob);
    // Permission is asked for the pressed graphic and its own knob number, while the pull below
    // starts from the owner and the owner's number. For a group the two differ.
    if (!specials || !owner.graphic || !specials->textLinkAllowedToKnob(graphic, knob))
        return false;
    // From here the hold-off and the undo group are both open, and close balances the two: through
    // the finished callback when the pull began, directly below when it did not.
    controller->pushHoldOffSync(HoldOffLevel::Attributes);
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    const std::weak_ptr<CanvasContext> weakContext = context.weakReference();
    // The drag closes the group and releases the hold-off when it ends, whatever it made.
    const auto close = [controller, document] {
        documentContextOf(document)->undoManager().endUndoGrouping();
        if (auto *tangents = documentContextOf(document)->gridPair() ? documentContextOf(document)->gridPair()->gridPairTangent() : nullptr)
            tangents->setTangentFound(false);
        controller->popHoldOffSync();
        syncManagerFlush();
    };
    const bool begun = specials->outLinkTextTrackKnob(context, *owner.graphic, owner.knob, mouseDown,
                                                      [weakContext, close, cycle](bool added) {
                                                          // Closing comes before the cycle, so that a
                                                          // selection change made by the cycle stays out of
                                                          // the link's undo group.
                                                          close();
                                                          if (added)
                                                              return;
                                                          if (const auto canvas = weakContext.lock())
                                                              cycle(*canvas);
                                                      });
    if (!begun)
        close();
    return begun;
}

bool isLinkKnob(CLVGraphic &graphic, Index knob)
{
    // The role is optional, and a graphic without it has no link knobs.
    auto *links = graphic.role<TextLinkKnobRole>();
    return graphic.acceptsTextLink() && links && links->isLinkKnob(knob);
}

// Starts the drag of the knob; false when none could start. A drag that changes nothing cycles.
bool beginKnobDrag(CanvasContext &context, Index knob, const std::shared_ptr<CLVGraphic> &graphic,
                   const CanvasEvent &mouseDown, CanvasSpecialKnobs *specials, const SelectToolCycle &cycle)
{
    const std::weak_ptr<CanvasContext> weakContext = context.weakReference();
    auto session = std::make_shared<CanvasKnobDragSession>(
        context, context.dragHost(), knob, graphic, mouseDown, specials,
        [weakContext, cycle](bool changed) {
            const std::shared_ptr<CanvasContext> canvas = weakContext.lock();
            if (!canvas)
                return;
            // The cycle runs before the repaint below, so the graphic it selects is among those
            // invalidated.
            if (!changed)
                cycle(*canvas);
            afterSelectToolDrag(*canvas);
        });
    // A running tool session rules the drag out before begin is called, and the session is handed
    // to the host only once begin has succeeded. On false the caller does the cycling itself.
    if (context.sessions().toolSession() || !session->begin())
        return false;
    context.sessions().beginDragSession(session);
    return true;
}

// Starts the drag of the selected nodes; false when none could start. A press on a selected
// node that drags nothing deselects it and cycles.
bool beginNodeDrag(CanvasContext &context, const CanvasEvent &mouseDown, const std::shared_ptr<CLVGraphic> &hit,
                   const CLVNode &node, const SelectToolCycle &cycle)
{
    const std::weak_ptr<CanvasContext> weakContext = context.weakReference();
    auto session = std::make_shared<CanvasNodeDragSession>(
        context, context.dragHost(), mouseDown,
        [weakContext, hit, node, cycle](bool dragged) {
            const std::shared_ptr<CanvasContext> canvas = weakContext.lock();
            if (!canvas)
                return;
            // The node was already selected when it was pressed, so a click without a drag is what
            // takes it out of the selection. Only its own area is repainted here; the selected
            // graphics follow below.
            if (!dragged) {
                canvas->selection().deselectNode(node);
                auto *editing = hit->role<KnobEditingRole>();
                canvas->setNeedsDisplayInRect(editing ? editing->selectedBoundsRectForNode(node)
                                                      : hit->nodeKnobRepaintRect(node));
                cycle(*canvas);
            }
            afterSelectToolDrag(*canvas);
        });
    if (context.sessions().toolSession() || !session->begin())
        return false;
    context.sessions().beginDragSession(session);
    return true;
}

// The select tool and the node edit tool, which follows it step by step but selects and drags
// the nodes of knobs that may be edited together.
void selectOrEditNodesWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, int dragSelect,
                                CanvasSpecialKnobs *specials, bool nodeEdit)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    // Checked again after the selection changes below, before the context is used any further,
    // since the canvas may be gone by then.
    const std::weak_ptr<CanvasContext> alive = context.weakReference();
    const Point point = context.documentPointFromWindow(mouseDown.locationInWindow);
    const std::uint64_t flags = mouseDown.modifierFlags;
    const bool shift = flags & kShiftKeyModifierFlag;
    const HitGraphicList under = selCheckGraphicsUnderPoint(context, point);
    // Fixed before anything changes the selection; the cycle later relies on this state from the
    // time of the press.
    const HitGraphicList selectedUnder = selectedGraphicsInArray(under);
    Index knob = 0;
    std::shared_ptr<CLVGraphic> knobGraphic;
    // Only graphics that are already selected are searched, so a press where an unselected graphic
    // would have a knob counts as a press on the graphic itself.
    const bool knobFound = knobsAtPoint(point, selectedUnder, &knob, &knobGraphic, flags, context.services().gradientAdjuster);
    std::optional<CLVNode> node;
    if (nodeEdit && knobFound && knobGraphic) {
        std::optional<CLVNode> conflict;
        const auto *editing = std::as_const(*knobGraphic).role<KnobEditingRole>();
        // The role may allow the knob and still name a selected node that cannot stay selected
        // with it, and that one is dropped first. If the knob is not allowed, node stays empty and
        // the press is handled as an ordinary knob drag.
        if (editing && editing->editKnobAllowedWithNodes(knob, context.selection().selectedNodes(), &conflict)) {
            if (conflict)
                context.selection().deselectNode(*conflict);
            node = CLVNode(knobGraphic->graphicTag(), knob);
        }
    }
    const CanvasRuler *ruler = context.sessions().ruler();
    const bool rulerOn = ruler && ruler->isRulerOn();
    context.setLastFocusClick(point);

    enum class Next { Area, Knob, Move, Cycle, Done };
    Next next = Next::Done;
    std::shared_ptr<CLVGraphic> hit;
    bool justSelected = false;
    // A plain press on the selection away from its knobs goes straight to the move. No hit test is
    // made and the selection is not touched, so several selected graphics can be dragged together.
    if (!(flags & (kCommandKeyModifierFlag | kShiftKeyModifierFlag)) && !selectedUnder.empty() && !knobFound) {
        next = Next::Move;
    } else {
        hit = sortOutHitGraphicAtPoint(context, point, shift, under, knobGraphic.get(), flags);
        // The toggle is complete at the press. The swallowing session then takes the rest of the
        // gesture, so that dragging on moves nothing.
        if (hit && shift) {
            if (hit->selected())
                context.selection().deselectGraphicAction(hit);
            else
                context.selection().selectGraphicAction(hit);
            if (!alive.expired())
                swallowSelectGesture(context, mouseDown);
            return;
        }
        // Shift on empty canvas skips the clearing below, so the rubber band starts with the
        // selection still in place.
        if (!hit && shift) {
            next = Next::Area;
        } else {
            // Read before the selection is cleared below, which would make it false for a graphic
            // that was selected.
            const bool wasSelected = hit && hit->selected();
            if (selectedUnder.size() == 1 && context.selection().selectedGraphics().size() == 1 && hit && hit != knobGraphic)
                knob = hit->knobUnderPoint(point);
            // Zero stands for no knob. With a knob held the selection stays, because it is about
            // to be reshaped rather than replaced.
            if (knob == 0)
                recordAndClearSelection(context);
            // Guides count only while the ruler is on. With it off, a press that hits a guide
            // finds it missing from this list and starts a rubber band instead.
            const HitGraphicList layerGraphics = editContextOf(document)->graphicsForAllInstanciatedUnlockedLayersIncludeGuides(rulerOn);
            if (layerGraphics.empty() || !hit || !selectToolListHolds(layerGraphics, hit)) {
                next = Next::Area;
            } else {
                // A Command-click on the body of a selected graphic comes through here: it is
                // cleared and selected again, goes on to the knob step, finds knob 0 and ends as a
                // move. Without a drag it does not cycle, because justSelected is set.
                if (knob == 0) {
                    context.selection().selectGraphicAction(hit);
                    justSelected = true;
                }
                next = wasSelected ? Next::Knob : Next::Move;
            }
        }
    }

    if (next == Next::Knob) {
        const Index hitKnob = hit == knobGraphic ? knob : hit->knobUnderPoint(point);
        const SelectToolCycle cycle{point, flags, under, !selectedUnder.empty(), knobGraphic, nodeEdit};
        // A size-locked graphic cannot be reshaped, so a press on its knob drags the selection
        // like a press on its body.
        if (hit->sizeLock() || hitKnob == 0) {
            next = Next::Move;
        } else if (node) {
            // The first press on a node only selects it; a drag starts from a press that finds it
            // selected already. If that drag cannot start, the node is deselected just as a click
            // without a drag would do.
            if (context.selection().selectedNode(*node)) {
                if (beginNodeDrag(context, mouseDown, hit, *node, cycle))
                    return;
                context.selection().deselectNode(*node);
            } else {
                context.selection().selectNode(*node);
            }
            auto *editing = hit->role<KnobEditingRole>();
            context.setNeedsDisplayInRect(editing ? editing->selectedBoundsRectForNode(*node) : hit->nodeKnobRepaintRect(*node));
            next = Next::Cycle;
        } else if (isLinkKnob(*hit, hitKnob)) {
            if (beginLinkKnobDrag(context, hitKnob, *hit, mouseDown, specials, cycle))
                return;
            next = Next::Cycle;
        } else {
            if (beginKnobDrag(context, hitKnob, hit, mouseDown, specials, cycle))
                return;
            next = Next::Cycle;
        }
    }
    if (alive.expired())
        return;
    const SelectToolCycle cycle{point, flags, under, !selectedUnder.empty(), knobGraphic, nodeEdit};
    // Take a stack of A above B: the first click selects A and must stop there, which justSelected
    // ensures. The second click finds A selected, moves nothing, and the cycle goes on to B.
    if (next == Next::Move) {
        // The move runs as a drag session; the cycle waits for its end.
        const auto afterMove = [cycle, alive, justSelected](bool moved) {
            if (moved || justSelected)
                return;
            if (const std::shared_ptr<CanvasContext> canvas = alive.lock())
                cycle(*canvas);
        };
        // When no move session could start, the callback is run by hand so that the click still
        // cycles.
        if (!context.sessions().beginMoveSelectionWithEvent(mouseDown, afterMove))
            afterMove(false);
        return;
    }
    if (next == Next::Cycle) {
        cycle(context);
        return;
    }
    if (next == Next::Area)
        rubberbandSelectWithEvent(context, mouseDown, selectToolAreaTest(dragSelect, flags & kOptionKeyModifierFlag));
}

} // namespace

void selectAndTrackMouseWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, int dragSelect,
                                  CanvasSpecialKnobs *specials)
{
    selectOrEditNodesWithEvent(context, mouseDown, dragSelect, specials, false);
}

void nodeEditAndTrackMouseWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, int dragSelect,
                                    CanvasSpecialKnobs *specials)
{
    selectOrEditNodesWithEvent(context, mouseDown, dragSelect, specials, true);
}

} // namespace velloran
