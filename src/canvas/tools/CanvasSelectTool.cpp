#include "canvas/tools/CanvasSelectTool.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CanvasHitTest.h"
#include "canvas/CanvasViewDragHost.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/nodes/CanvasNodeDragSession.h"
#include "canvas/tools/CanvasAreaSelection.h"
#include "canvas/tools/CanvasKnobDragSession.h"
#include "canvas/tools/CanvasKnobTracking.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "canvas/tools/GridPairTangentRole.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/DocumentGridPair.h"
#include "platform/ModifierFlags.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// After a Shift-click has toggled a graphic, the rest of the gesture does nothing: a session
// takes its drags until the release.
class SwallowedSelectGesture final : public CanvasToolDragSession {
public:
    SwallowedSelectGesture(CLVDocumentView &view, const CanvasEvent &mouseDown) : CanvasToolDragSession(view, mouseDown, false)
    {
    }

private:
    void step(const CanvasEvent &event) override { (void)event; }
    void ended(const CanvasEvent &up) override { (void)up; }
};

void swallowSelectGesture(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    CanvasToolDragSession::begin(std::make_shared<SwallowedSelectGesture>(view, mouseDown));
}

bool selectToolListHolds(const HitGraphicList &list, const std::shared_ptr<CLVGraphic> &graphic)
{
    return std::find(list.begin(), list.end(), graphic) != list.end();
}

} // namespace

void recordAndClearSelection(CLVDocumentView &view)
{
    const CLVDocumentView::GraphicList &ordered = view.selection().orderedSelectedGraphics();
    if (!ordered.empty())
        view.selection().setLastClearedSelection(ordered.front());
    view.selection().clearSelectionAction();
}

namespace {

// What a click on a knob that dragged nothing does next: with several graphics under the point,
// the one below the selected one is selected in its place.
struct SelectToolCycle {
    Point point;
    std::uint64_t flags = 0;
    HitGraphicList under;
    bool anySelectedUnder = false;
    std::shared_ptr<CLVGraphic> knobGraphic;
    bool nodeEdit = false;

    void operator()(CLVDocumentView &view) const
    {
        if (!anySelectedUnder || under.size() < 2)
            return;
        const std::shared_ptr<CLVGraphic> below
            = view.sortOutHitGraphicAtPoint(point, false, under, knobGraphic.get(), flags);
        if (below && !(nodeEdit && below == knobGraphic)) {
            recordAndClearSelection(view);
            view.selection().selectGraphicAction(below);
        }
    }
};

// The canvas after a drag session of the tool, as after any of the tool's gestures.
void afterSelectToolDrag(CLVDocumentView &view)
{
    view.invalidateGraphics(view.selection().orderedSelectedGraphics());
    view.clearSnaps();
    syncManagerFlush();
}

// A press on a text area's link handle pulls a link out of it, as a drag session; false when none
// could start. A pull that adds no link cycles.
bool beginLinkKnobDrag(CLVDocumentView &view, Index knob, CLVGraphic &graphic, const CanvasEvent &mouseDown,
                       CanvasSpecialKnobs *specials, const SelectToolCycle &cycle)
{
    CLVDocumentController *controller = view.graphicController();
    CLVDocument *document = view.graphicDocument();
    if (!controller || !document || view.gestures().toolSession())
        return false;
    // A group's link knob is its member text's: the link is pulled out of that text.
    const LinkKnobOwner owner = graphic.role<TextLinkKnobRole>()->linkKnobOwner(knob);
    if (!specials || !owner.graphic || !specials->textLinkAllowedToKnob(graphic, knob))
        return false;
    controller->pushHoldOffSync(HoldOffLevel::Attributes);
    UndoManager &undo = document->undoManager();
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    QPointer<CLVDocumentView> weakView(&view);
    // The drag closes the group and releases the hold-off when it ends, whatever it made.
    const auto close = [weakView, controller, document] {
        document->undoManager().endUndoGrouping();
        if (auto *tangents = document->gridPair() ? document->gridPair()->gridPairTangent() : nullptr)
            tangents->setTangentFound(false);
        controller->popHoldOffSync();
        syncManagerFlush();
    };
    const bool begun = specials->outLinkTextTrackKnob(view, *owner.graphic, owner.knob, mouseDown,
                                                      [weakView, close, cycle](bool added) {
                                                          close();
                                                          if (!added && weakView)
                                                              cycle(*weakView);
                                                      });
    if (!begun)
        close();
    return begun;
}

bool isLinkKnob(CLVGraphic &graphic, Index knob)
{
    auto *links = graphic.role<TextLinkKnobRole>();
    return graphic.acceptsTextLink() && links && links->isLinkKnob(knob);
}

// Starts the drag of the knob; false when none could start. A drag that changes nothing cycles.
bool beginKnobDrag(CLVDocumentView &view, Index knob, const std::shared_ptr<CLVGraphic> &graphic,
                   const CanvasEvent &mouseDown, CanvasSpecialKnobs *specials, const SelectToolCycle &cycle)
{
    QPointer<CLVDocumentView> weakView(&view);
    auto session = std::make_shared<CanvasKnobDragSession>(
        view.canvasContext(), std::make_shared<CanvasViewDragHost>(view), knob, graphic, mouseDown, specials,
        [weakView, cycle](bool changed) {
            if (!weakView)
                return;
            if (!changed)
                cycle(*weakView);
            afterSelectToolDrag(*weakView);
        });
    if (view.gestures().toolSession() || !session->begin())
        return false;
    view.gestures().beginDragSession(session);
    return true;
}

// Starts the drag of the selected nodes; false when none could start. A press on a selected
// node that drags nothing deselects it and cycles.
bool beginNodeDrag(CLVDocumentView &view, const CanvasEvent &mouseDown, const std::shared_ptr<CLVGraphic> &hit,
                   const CLVNode &node, const SelectToolCycle &cycle)
{
    QPointer<CLVDocumentView> weakView(&view);
    auto session = std::make_shared<CanvasNodeDragSession>(
        view.canvasContext(), std::make_shared<CanvasViewDragHost>(view), mouseDown,
        [weakView, hit, node, cycle](bool dragged) {
            if (!weakView)
                return;
            if (!dragged) {
                weakView->selection().deselectNode(node);
                auto *editing = hit->role<KnobEditingRole>();
                weakView->setNeedsDisplayInRect(editing ? editing->selectedBoundsRectForNode(node)
                                                        : hit->nodeKnobRepaintRect(node));
                cycle(*weakView);
            }
            afterSelectToolDrag(*weakView);
        });
    if (view.gestures().toolSession() || !session->begin())
        return false;
    view.gestures().beginDragSession(session);
    return true;
}

// The select tool and the node edit tool, which follows it step by step but selects and drags
// the nodes of knobs that may be edited together.
void selectOrEditNodesWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, int dragSelect,
                                CanvasSpecialKnobs *specials, bool nodeEdit)
{
    CLVDocument *document = view.graphicDocument();
    if (!document)
        return;
    QPointer<CLVDocumentView> alive(&view);
    const Point point = view.convertPointFromWindow(mouseDown.locationInWindow);
    const std::uint64_t flags = mouseDown.modifierFlags;
    const bool shift = flags & kShiftKeyModifierFlag;
    const HitGraphicList under = view.selCheckGraphicsUnderPoint(point);
    const HitGraphicList selectedUnder = selectedGraphicsInArray(under);
    Index knob = 0;
    std::shared_ptr<CLVGraphic> knobGraphic;
    const bool knobFound = knobsAtPoint(point, selectedUnder, &knob, &knobGraphic, flags);
    std::optional<CLVNode> node;
    if (nodeEdit && knobFound && knobGraphic) {
        std::optional<CLVNode> conflict;
        const auto *editing = std::as_const(*knobGraphic).role<KnobEditingRole>();
        if (editing && editing->editKnobAllowedWithNodes(knob, view.selection().selectedNodes(), &conflict)) {
            if (conflict)
                view.selection().deselectNode(*conflict);
            node = CLVNode(knobGraphic->graphicTag(), knob);
        }
    }
    const CanvasRuler *ruler = view.gestures().ruler();
    const bool rulerOn = ruler && ruler->isRulerOn();
    view.setLastFocusClickPoint(point);
    view.setLastFocusClickValid(true);

    enum class Next { Area, Knob, Move, Cycle, Done };
    Next next = Next::Done;
    std::shared_ptr<CLVGraphic> hit;
    bool justSelected = false;
    if (!(flags & (kCommandKeyModifierFlag | kShiftKeyModifierFlag)) && !selectedUnder.empty() && !knobFound) {
        next = Next::Move;
    } else {
        hit = view.sortOutHitGraphicAtPoint(point, shift, under, knobGraphic.get(), flags);
        if (hit && shift) {
            if (hit->selected())
                view.selection().deselectGraphicAction(hit);
            else
                view.selection().selectGraphicAction(hit);
            if (alive)
                swallowSelectGesture(view, mouseDown);
            return;
        }
        if (!hit && shift) {
            next = Next::Area;
        } else {
            const bool wasSelected = hit && hit->selected();
            if (selectedUnder.size() == 1 && view.selection().selectedGraphics().size() == 1 && hit && hit != knobGraphic)
                knob = hit->knobUnderPoint(point);
            if (knob == 0)
                recordAndClearSelection(view);
            const HitGraphicList layerGraphics = document->graphicsForAllInstanciatedUnlockedLayersIncludeGuides(rulerOn);
            if (layerGraphics.empty() || !hit || !selectToolListHolds(layerGraphics, hit)) {
                next = Next::Area;
            } else {
                if (knob == 0) {
                    view.selection().selectGraphicAction(hit);
                    justSelected = true;
                }
                next = wasSelected ? Next::Knob : Next::Move;
            }
        }
    }

    if (next == Next::Knob) {
        const Index hitKnob = hit == knobGraphic ? knob : hit->knobUnderPoint(point);
        const SelectToolCycle cycle{point, flags, under, !selectedUnder.empty(), knobGraphic, nodeEdit};
        if (hit->sizeLock() || hitKnob == 0) {
            next = Next::Move;
        } else if (node) {
            if (view.selection().selectedNode(*node)) {
                if (beginNodeDrag(view, mouseDown, hit, *node, cycle))
                    return;
                view.selection().deselectNode(*node);
            } else {
                view.selection().selectNode(*node);
            }
            auto *editing = hit->role<KnobEditingRole>();
            view.setNeedsDisplayInRect(editing ? editing->selectedBoundsRectForNode(*node) : hit->nodeKnobRepaintRect(*node));
            next = Next::Cycle;
        } else if (isLinkKnob(*hit, hitKnob)) {
            if (beginLinkKnobDrag(view, hitKnob, *hit, mouseDown, specials, cycle))
                return;
            next = Next::Cycle;
        } else {
            if (beginKnobDrag(view, hitKnob, hit, mouseDown, specials, cycle))
                return;
            next = Next::Cycle;
        }
    }
    if (!alive)
        return;
    const SelectToolCycle cycle{point, flags, under, !selectedUnder.empty(), knobGraphic, nodeEdit};
    if (next == Next::Move) {
        // The move runs as a drag session; the cycle waits for its end.
        const auto afterMove = [cycle, alive, justSelected](bool moved) {
            if (!moved && !justSelected && alive)
                cycle(*alive);
        };
        if (!view.gestures().beginMoveSelectionWithEvent(mouseDown, afterMove))
            afterMove(false);
        return;
    }
    if (next == Next::Cycle) {
        cycle(view);
        return;
    }
    if (next == Next::Area)
        rubberbandSelectWithEvent(view, mouseDown, selectToolAreaTest(dragSelect, flags & kOptionKeyModifierFlag));
}

} // namespace

void selectAndTrackMouseWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, int dragSelect,
                                  CanvasSpecialKnobs *specials)
{
    selectOrEditNodesWithEvent(view, mouseDown, dragSelect, specials, false);
}

void nodeEditAndTrackMouseWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown, int dragSelect,
                                    CanvasSpecialKnobs *specials)
{
    selectOrEditNodesWithEvent(view, mouseDown, dragSelect, specials, true);
}

} // namespace velloran
