#include "canvas/tools/CanvasSelectTool.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CanvasHitTest.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasAreaSelection.h"
#include "canvas/tools/CanvasKnobTracking.h"
#include "canvas/tools/CanvasSelectionTools.h"
#include "canvas/nodes/CanvasNodeTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "platform/EventTracking.h"
#include "model/roles/KnobEditingRole.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// After a Shift-click has toggled a graphic, the rest of the gesture does nothing.
void swallowSelectGesture(CLVDocumentView &view)
{
    std::unique_ptr<MouseTrackingSource> source = view.gestures().beginMouseTracking();
    if (!source)
        return;
    std::optional<TrackedMouseEvent> event;
    do {
        event = source->nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask);
    } while (event && !event->isMouseUp());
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
                swallowSelectGesture(view);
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
        if (hit->sizeLock() || hitKnob == 0) {
            next = Next::Move;
        } else if (node) {
            if (view.selection().selectedNode(*node)) {
                if (trackNodesWithEvent(view, mouseDown))
                    return;
                if (!alive)
                    return;
                view.selection().deselectNode(*node);
            } else {
                view.selection().selectNode(*node);
            }
            auto *editing = hit->role<KnobEditingRole>();
            view.setNeedsDisplayInRect(editing ? editing->selectedBoundsRectForNode(*node) : hit->nodeKnobRepaintRect(*node));
            next = Next::Cycle;
        } else {
            if (trackKnob(view, hitKnob, hit, mouseDown, specials))
                return;
            next = Next::Cycle;
        }
    }
    if (!alive)
        return;
    if (next == Next::Move) {
        const bool moved = view.gestures().moveSelectedGraphicsWithEvent(mouseDown);
        if (moved || justSelected || !alive)
            return;
        next = Next::Cycle;
    }
    if (next == Next::Cycle) {
        if (!selectedUnder.empty() && under.size() >= 2) {
            const std::shared_ptr<CLVGraphic> below
                = view.sortOutHitGraphicAtPoint(point, false, under, knobGraphic.get(), flags);
            if (below && !(nodeEdit && below == knobGraphic)) {
                recordAndClearSelection(view);
                view.selection().selectGraphicAction(below);
            }
        }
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
